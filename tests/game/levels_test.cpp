// What holds for every row of the table of levels.
#include "app/levels.h"

#include <set>
#include <sstream>

#include "game/support.h"

namespace app {
void PrintTo(const Level& level, std::ostream* out) { *out << level.name; }
}  // namespace app

namespace {

// What a person can do: touch the screen, wait, press back, leave the app and return. Nothing opens a scene for them.
void expect_a_persons_doings(const std::string& script) {
  const std::set<std::string> plain{"wait", "down", "move", "up", "tap", "drag", "key", "background", "foreground"};
  std::istringstream lines(script);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string verb;
    words >> verb;
    ASSERT_TRUE(plain.contains(verb)) << line;
    int points = verb == "drag" ? 2 : verb == "down" || verb == "move" || verb == "tap" ? 1 : 0;
    for (Point at; points-- > 0;) {
      ASSERT_TRUE(words >> at.x >> at.y) << line;
      ASSERT_TRUE(engine::canvas.contains(at)) << line;
    }
  }
}

class EveryLevel : public testing::TestWithParam<app::Level> {
 protected:
  const std::string level = GetParam().name;
};

TEST_P(EveryLevel, IsPlayedToItsEnd) {
  Driver game;
  game.open(level);
  expect_finishes(game);
}

TEST_P(EveryLevel, IsPlayedToItsEndUnderABanner) {
  Driver game({.seed = 2, .frame = tablet});
  show_banner(game);
  game.open(level);
  expect_finishes(game);
}

// The host's answer comes from outside; one that leaves no room to play counts as no banner. A quarter still squeezes.
TEST_P(EveryLevel, IsPlayedToItsEndWhateverBannerTheHostReports) {
  for (const char* banner : {"-5000", "1024", "2000", "99999", "256"}) {
    SCOPED_TRACE(std::string("bannerHeight ") + banner);
    Driver game;
    game.command(std::string("answer isIconLoaded YES\nanswer bannerHeight ") + banner);
    game.open(level);
    expect_finishes(game);
  }
}

TEST_P(EveryLevel, SurvivesFumbling) {
  unsigned seed = 0;
  for (const int seconds : {20, 60, 150, 400}) {
    SCOPED_TRACE("--seed " + std::to_string(++seed) + ", fumble " + std::to_string(seconds));
    Driver game({.seed = seed});
    game.open(level);
    game.fumble(seconds);
    const bool can_be_lost = level == "Bag_Packing";  // its second half is against the clock
    if (can_be_lost && game.finish() == Outcome::lost) continue;
    expect_finishes(game);
  }
}

TEST_P(EveryLevel, PlaysTheSameFromItsRecordedInput) {
  std::string script;
  Names doings;
  {
    Driver game({.seed = 5});
    game.open(level);
    game.fumble(20);
    ASSERT_NE(game.finish(), Outcome::stuck);
    game.command("look");
    script = inputs_of(game);
    doings = doings_of(game);
  }
  expect_a_persons_doings(script);
  Driver again({.seed = 5});
  again.open(level);
  again.command(script + "look");
  EXPECT_EQ(doings_of(again), doings);
}

INSTANTIATE_TEST_SUITE_P(, EveryLevel, testing::ValuesIn(app::levels().begin(), app::levels().end()),
                         testing::PrintToStringParamName());
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(EveryLevel);

}  // namespace
