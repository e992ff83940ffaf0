// The real program, from the outside.
#include "desktop/virtual_screen.h"
#include "platform/desktop/viewport.h"

namespace desktop {
namespace {

using testing::HasSubstr;
using testing::MatchesRegex;
using Words = std::vector<std::string>;

struct ProgramTest : testing::Test {
  // Silent, and with no display unless the words begin by setting one.
  Process start(const Words& words) {
    Words command{"-i", "XDG_DATA_HOME=" + scratch.path().string(), "SDL_AUDIODRIVER=dummy",
                  "LSAN_OPTIONS=print_suppressions=0:suppressions=" MARVENDO_KNOWN_LEAKS};
    command.insert(command.end(), words.begin(), words.end());
    return Process(command);
  }

  Scratch scratch;
};

TEST_F(ProgramTest, BadInputGetsOneClearLine) {
  const std::pair<Words, std::string> cases[] = {
      {{MARVENDO_PROGRAM, "--colour"}, "--colour"},
      {{MARVENDO_PROGRAM, "--data-dir"}, "--data-dir"},
      {{MARVENDO_PROGRAM, "--assets", "nowhere"}, "no assets folder at nowhere"},
      {{MARVENDO_PROGRAM}, "no display"},
      {{"DISPLAY=:9876", MARVENDO_PROGRAM}, "no display"},
  };
  for (const auto& [words, complaint] : cases) {
    Process game = start(words);
    EXPECT_EQ(game.wait(), 1) << complaint;
    EXPECT_THAT(game.errors(), MatchesRegex("marvendo: [^\n]*" + complaint + "[^\n]*\n"));
  }
}

TEST_F(ProgramTest, HelpAndVersionNeedNoDisplay) {
  for (const auto& [option, answer] : {std::pair{"--help", "--fullscreen"}, std::pair{"--version", "Marvendo 1."}}) {
    Process game = start({MARVENDO_PROGRAM, option});
    EXPECT_EQ(game.wait(), 0);
    EXPECT_THAT(game.output(), HasSubstr(answer));
  }
}

TEST_F(ProgramTest, AnInstalledCopyFindsItsAssetsAndEndsCleanlyWhenAsked) {
  Process install({CMAKE_PROGRAM, "--install", MARVENDO_BUILD, "--prefix", scratch / "prefix"});
  ASSERT_EQ(install.wait(), 0) << install.errors();

  Process game = start({"SDL_VIDEODRIVER=dummy", scratch / "prefix/bin/marvendo", "--data-dir", scratch / "data"});
  ASSERT_TRUE(eventually([&] { return fs::exists(scratch / "data/store.json"); })) << game.errors();
  game.terminate();
  EXPECT_EQ(game.wait(), 0);
  EXPECT_EQ(game.errors(), "");
}

TEST_F(ProgramTest, WithNoAssetsAtAllItWarnsOfEachOnceAndPlaysOn) {
  Process game = start({"SDL_VIDEODRIVER=dummy", MARVENDO_PROGRAM, "--assets", scratch.path()});
  ASSERT_TRUE(eventually([&] { return game.errors().find("Play_Button.png") != std::string::npos; }));
  game.terminate();
  EXPECT_EQ(game.wait(), 0);
  const std::string errors = game.errors();
  for (const char* file : {"marvendo.png", "ARLRDBD.TTF", "NB_Bg.mp3", "DD_bg.mp3"}) {
    EXPECT_THAT(errors, HasSubstr(file));
    EXPECT_EQ(errors.find(file), errors.rfind(file)) << file;
  }
}

TEST_F(ProgramTest, PlayLeadsToTheTitleInAResizedWindowAndEscapeQuits) {
  const VirtualScreen screen(1000, 700);
  const auto comes_to_show = [&](const char* file, const SDL_Rect& frame, engine::Point centre) {
    const Bitmap picture = read_png(baked / file).value();
    const engine::Rect box{centre.x - picture.width / 2.0, centre.y - picture.height / 2.0, 1.0 * picture.width,
                           1.0 * picture.height};
    return eventually([&] { return screen.share_seen(picture, to_pixels(frame, box)) > 0.5; });
  };
  // The OpenGL driver leaks, and is unloaded before a suppression could name it.
  Process game = start({screen.display_setting(), "ASAN_OPTIONS=detect_leaks=0", MARVENDO_PROGRAM});

  const std::string window = "search --name ^Marvendo$ ";
  const SDL_Rect opening_frame{258, 28, 483, 644};
  ASSERT_TRUE(comes_to_show("Loading_Screen_Portrait_BG.png", opening_frame, engine::canvas_centre)) << game.errors();
  EXPECT_THAT(screen.xdotool(window + "getwindowgeometry"), HasSubstr("483x644"));

  screen.xdotool(window + "windowmove 0 0 windowsize 1000 600 windowfocus");
  const SDL_Rect wide_frame{275, 0, 450, 600};
  ASSERT_TRUE(comes_to_show("Loading_Screen_Play_Button.png", wide_frame, {657, 405}));
  screen.xdotool("mousemove 660 363 click 1");
  ASSERT_TRUE(comes_to_show("kitty_main_screen_title_board.png", wide_frame, {278.4, 737.35}));

  screen.xdotool("key Escape");
  EXPECT_EQ(game.wait(), 0);
  EXPECT_EQ(game.errors(), "");
  EXPECT_TRUE(fs::exists(scratch / "marvendo/store.json"));
}

}  // namespace
}  // namespace desktop
