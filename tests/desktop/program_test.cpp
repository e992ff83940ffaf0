// The real program, from the outside.
#include <SDL_image.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "desktop/virtual_screen.h"
#include "platform/desktop/file_store.h"
#include "platform/desktop/owned.h"
#include "platform/desktop/viewport.h"

namespace desktop {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;
using testing::MatchesRegex;
using testing::Not;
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

// A common size for an icon, but more than X takes in one request.
TEST_F(ProgramTest, AnIconTooLargeForTheWindowSystemIsShrunk) {
  const Owned<SDL_Surface, SDL_FreeSurface> icon(
      SDL_CreateRGBSurfaceWithFormat(0, 2048, 2048, 32, SDL_PIXELFORMAT_ARGB8888));
  SDL_FillRect(icon.get(), nullptr, 0xffff0000);
  fs::create_directory(scratch / "assets");
  ASSERT_EQ(IMG_SavePNG(icon.get(), (scratch / "assets/marvendo.png").c_str()), 0);

  const VirtualScreen screen{1000, 700};
  Process game = start(
      {screen.display_setting(), "ASAN_OPTIONS=detect_leaks=0", MARVENDO_PROGRAM, "--assets", scratch / "assets"});
  const auto icon_shown = [&] {
    const std::string window = screen.xdotool("search --name ^Marvendo$");
    Process property(
        {screen.display_setting(), "xprop", "-id", window.substr(0, window.find('\n')), "-len", "8", "_NET_WM_ICON"});
    property.wait();
    return property.output().find("Icon (1024 x 1024)") != std::string::npos;
  };
  bool shown = false;
  eventually([&] { return (shown = icon_shown()) || game.ended(); });  // a game ended by the icon is not waited for
  EXPECT_TRUE(shown) << game.errors();
  game.terminate();
  EXPECT_EQ(game.wait(), 0) << game.errors();
  EXPECT_THAT(game.errors(), Not(HasSubstr("marvendo.png")));
}

// The game on a screen of its own, and ways to see it and touch it.
struct OnScreen : ProgramTest {
  // The OpenGL driver leaks, and is unloaded before a suppression could name it.
  Process start_game() { return start({screen.display_setting(), "ASAN_OPTIONS=detect_leaks=0", MARVENDO_PROGRAM}); }

  bool shows(const char* file, engine::Point centre) const {
    const Bitmap picture = read_png(baked / file).value();
    const engine::Rect box{centre.x - picture.width / 2.0, centre.y - picture.height / 2.0, 1.0 * picture.width,
                           1.0 * picture.height};
    return screen.share_seen(picture, to_pixels(frame, box)) > 0.5;
  }
  bool comes_to_show(const char* file, engine::Point centre) const {
    return eventually([&] { return shows(file, centre); });
  }

  // Presses the mouse's button at the first point and lets go at the last.
  void stroke(const std::vector<engine::Point>& points) const {
    std::string commands;
    for (const engine::Point& point : points) {
      const SDL_FPoint pixel = to_pixels(frame, point);
      commands += "mousemove " + std::to_string(std::lround(pixel.x)) + ' ' + std::to_string(std::lround(pixel.y));
      commands += &point == points.data() ? " mousedown 1 sleep 0.1 " : " sleep 0.1 ";
    }
    screen.xdotool(commands + "mouseup 1");
  }

  // As a window manager marks a minimised window, or one no longer minimised. With none, a request to be minimised
  // (xdotool's windowminimize) changes nothing.
  void mark_minimised(bool minimised) const {
    std::string window = screen.xdotool("search --name ^Marvendo$");
    Words command{screen.display_setting(), "xprop", "-id", window.substr(0, window.find('\n'))};
    const Words change = minimised
                             ? Words{"-f", "_NET_WM_STATE", "32a", "-set", "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN"}
                             : Words{"-remove", "_NET_WM_STATE"};
    command.insert(command.end(), change.begin(), change.end());
    EXPECT_EQ(Process(command).wait(), 0);
  }

  const VirtualScreen screen{1000, 700};
  SDL_Rect frame{258, 28, 483, 644};  // the game's, on the screen
};

struct WindowTest : OnScreen {
  Process game = start_game();
};

TEST_F(WindowTest, PlayLeadsToTheTitleInAResizedWindowAndEscapeQuits) {
  const std::string window = "search --name ^Marvendo$ ";
  ASSERT_TRUE(comes_to_show("Loading_Screen_Portrait_BG.png", engine::canvas_centre)) << game.errors();
  EXPECT_THAT(screen.xdotool(window + "getwindowgeometry"), HasSubstr("483x644"));

  screen.xdotool(window + "windowmove 0 0 windowsize 1000 600 windowfocus");
  frame = {275, 0, 450, 600};
  ASSERT_TRUE(comes_to_show("Loading_Screen_Play_Button.png", {657, 405}));
  screen.xdotool("mousemove 660 363 click 1");
  ASSERT_TRUE(comes_to_show("kitty_main_screen_title_board.png", {278.4, 737.35}));

  screen.xdotool("key Escape");
  EXPECT_EQ(game.wait(), 0);
  EXPECT_EQ(game.errors(), "");
  EXPECT_TRUE(fs::exists(scratch / "marvendo/store.json"));
}

// The first screen's bar takes five seconds, and then the play button comes in.
TEST_F(WindowTest, WhileMinimisedTheGameStandsStill) {
  ASSERT_TRUE(comes_to_show("Loading_Screen_Portrait_BG.png", engine::canvas_centre)) << game.errors();
  mark_minimised(true);
  std::this_thread::sleep_for(std::chrono::seconds(12));
  mark_minimised(false);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));  // for a fresh frame
  EXPECT_FALSE(shows("Loading_Screen_Play_Button.png", {657, 405}));
  EXPECT_TRUE(comes_to_show("Loading_Screen_Play_Button.png", {657, 405}));
  EXPECT_EQ(game.errors(), "");
}

// Another copy holds the store's lock when the game first writes it.
struct LockHeldAtStart : OnScreen {
  static int held_lock(const fs::path& folder) {
    fs::create_directory(folder);
    fs::permissions(folder, fs::perms::owner_all);
    const int lock = open((folder / "store.lock").c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0600);
    EXPECT_EQ(flock(lock, LOCK_EX), 0);
    return lock;
  }
  ~LockHeldAtStart() override { close(lock); }

  // The screen, if it stays so for 0.7 s. While frames are drawn, the first screen's title, bar or more-games button
  // moves within that, from its first second on.
  std::optional<std::vector<Bitmap::Pixel>> standing_still() const {
    const std::vector<Bitmap::Pixel> first = screen.pixels();
    for (int look = 0; look < 7; ++look) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      if (screen.pixels() != first) return std::nullopt;
    }
    return first;
  }

  // Minimised, the game stops drawing at once and tries the store again within a second or so. Far longer for a busy
  // machine, but not minutes when it never does.
  static constexpr std::chrono::seconds soon{15};

  const fs::path folder = scratch / "marvendo";
  const int lock = held_lock(folder);
  Process game = start_game();
};

// What waits for the lock is written once it is let go, minimised or not, since a kill would lose it; but no frame is
// drawn for it.
TEST_F(LockHeldAtStart, WhatWaitsIsWrittenWhileMinimised) {
  ASSERT_TRUE(comes_to_show("Loading_Screen_Portrait_BG.png", engine::canvas_centre)) << game.errors();
  ASSERT_TRUE(eventually([&] { return !standing_still(); }));  // its title turns after a second, then its bar fills
  mark_minimised(true);
  std::optional<std::vector<Bitmap::Pixel>> still;
  ASSERT_TRUE(eventually([&] { return (still = standing_still()).has_value(); }, soon));
  EXPECT_FALSE(fs::exists(folder / "store.json"));

  flock(lock, LOCK_UN);
  ASSERT_TRUE(eventually([&] { return fs::exists(folder / "store.json"); }, soon));
  EXPECT_TRUE(screen.pixels() == *still);
  Warnings warnings;
  EXPECT_EQ(FileStore(folder, warnings).read("isFirst"), engine::Store::Value(true));
  EXPECT_THAT(warnings.lines, IsEmpty());

  mark_minimised(false);
  EXPECT_TRUE(comes_to_show("Loading_Screen_Play_Button.png", {657, 405}));
  EXPECT_EQ(game.errors(), "");
}

TEST_F(WindowTest, TheCheckUpIsPlayedToItsEndWithTheMouse) {
  ASSERT_TRUE(comes_to_show("Loading_Screen_Play_Button.png", {657, 405})) << game.errors();
  stroke({{657, 405}});
  ASSERT_TRUE(comes_to_show("kitty_main_screen_play_button.png", {126.2, 316.39}));
  stroke({{126, 316}});
  ASSERT_TRUE(comes_to_show("SL_Ls_Level_2.png", {384, 241}));
  stroke({{384, 241}});
  ASSERT_TRUE(comes_to_show("kitty_level_screen_bg_front_trees.png", engine::canvas_centre));
  stroke({{200, 780}});
  ASSERT_TRUE(comes_to_show("panel15.png", {384, 87.44}));

  // Whichever tool is on the panel passes every target; then the hand, the scanner, the mask and the drip get a try.
  constexpr engine::Point next_button{308, 962.13};
  ASSERT_TRUE(eventually([&] {
    stroke({{420, 125}, {563, 546}, {366, 629}, {589, 383}, {344, 364}, {404, 455}});
    stroke({{463, 416}});
    stroke({{230, 554}});
    stroke({{340, 617}, {576, 631}});
    stroke({{700, 360}, {541, 350}});
    return shows("kitty_next.png", next_button);
  }));
  stroke({next_button});
  EXPECT_TRUE(comes_to_show("bath_view_bg.png", engine::canvas_centre));
  EXPECT_EQ(game.errors(), "");
}

}  // namespace
}  // namespace desktop
