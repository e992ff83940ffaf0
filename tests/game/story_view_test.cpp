#include "game/support.h"

namespace {

// On the cloud, beside the letter that it shows.
constexpr Point thought_beside_letter{620, 760};

TEST(StoryView, TheThoughtLeadsOnOnceItIsOpenAndOnlyOnce) {
  Driver game;
  game.open("Story_View");
  game.wait(0.5);
  game.tap(thought_beside_letter);  // not open yet
  game.wait(1.6);
  EXPECT_EQ(picks(game), 0);

  game.tap(thought_beside_letter);
  game.tap(thought_beside_letter);
  game.wait(1);
  EXPECT_EQ(picks(game), 1);
  EXPECT_EQ(game.count("scene", "Invitation_Card_View"), 1);
  EXPECT_EQ(game.scene(), "Invitation_Card_View");
}

}  // namespace
