// The replay driver's own interface.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/engine.h"
#include "game/support.h"

namespace {

namespace fs = std::filesystem;

// Gives each test a folder of its own, named by the process id so that test processes running side
// by side do not share one, and removes it with its contents afterwards. Tests either drive the
// game in this process through a Driver or run the built program on a script with run_program.
class Replay : public testing::Test {
 protected:
  struct Result {
    int status;
    std::string output;
  };

  Replay() { fs::create_directories(folder); }
  ~Replay() override { fs::remove_all(folder); }

  static std::string contents(const fs::path& file) {
    // Binary mode keeps the bytes as they are, which the comparisons of pictures and of whole
    // outputs rely on.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  Result run_program(const std::string& arguments, const std::string& script) const {
    // The unnamed stream closes at the end of this statement, so the script is wholly on disk
    // before the shell reads it.
    std::ofstream(folder / "script") << script;
    // The program runs inside the folder, so relative names in the arguments, such as "data" or
    // "script", are found there. Its error stream goes to a separate file and does not mix with
    // the events that the tests compare.
    const std::string line =
        "cd '" + folder.string() + "' && '" MARVENDO_REPLAY "' " + arguments + " <script >output 2>errors";
    const int status = std::system(line.c_str());
    // std::system gives a wait status, from which the exit code still has to be taken.
    return {WEXITSTATUS(status), contents(folder / "output")};
  }

  const fs::path folder = fs::temp_directory_path() / ("marvendo-replay-" + std::to_string(getpid()));
};

TEST_F(Replay, ReportsABadCommandByItsLineAndGoesOn) {
  const Result result = run_program("", "# nothing yet\n\njump\nwait 0.5  # half a second\n");
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.output, R"({"t":0,"event":"error","text":"line 3: no such command: jump","line":3}
{"t":0,"event":"done"}
{"t":0.5,"event":"done"}
)");
}

TEST_F(Replay, DoesNothingForABadCommand) {
  Driver game;
  int errors = 0;
  // Among these are missing, negative, malformed and surplus arguments, and names that do not
  // exist.
  for (const char* line : {"wait", "wait -1", "wait nan", "wait 1s", "tap 1", "tap 1 2 3", "down 1 2 0.5", "key home",
                           "drag 1 2 3 4", "open Attic", "reward", "answer", "launch now", "finish it", "shot"}) {
    game.command(line);
    // The expected count grows by one for each line, so a line that gives no error, or two, fails
    // here under its own name.
    EXPECT_EQ(game.count("error"), ++errors) << line;
  }
  // With the clock still at zero and no scene open, none of the lines was carried out in part.
  EXPECT_EQ(game.now(), 0);
  EXPECT_EQ(game.scene(), "");
}

// Programs outside this repository read each event's fields by these names.
TEST_F(Replay, GivesEachEventItsFields) {
  const std::map<std::string, Names> published{
      {"done", {}},
      {"scene", {"name"}},
      {"sound", {"file", "loop", "id"}},
      {"sound_stop", {"file", "loop", "id"}},
      {"music", {"file"}},
      {"java", {"method", "args"}},
      {"store", {"key", "value"}},
      {"log", {"text"}},
      {"message", {"title", "text"}},
      {"missing", {"file"}},
      {"nodes", {"scene", "nodes", "picture", "box", "visible", "opacity", "text", "percent"}},
      {"input", {"command"}},
      {"finished", {"scene"}},
      {"lost", {"scene"}},
      {"stuck", {"scene"}},
      {"exit", {}},
      {"error", {"text", "line"}},
  };
  // Collects the kinds met in both runs below. As each event must be in the table, equal sizes at
  // the end mean that all 17 kinds were met; a new kind has to be added to the table and also
  // provoked here.
  std::set<std::string> seen;
  const auto read = [&](const Driver& game) {
    for (const replay::Event& event : game.events()) {
      const auto fields = published.find(event.kind);
      ASSERT_NE(fields, published.end()) << event.kind;
      for (const std::string& name : fields->second) {
        // The name is sought with its quotes and the colon, so a value that happens to hold the
        // same word does not pass for the field.
        EXPECT_NE(event.fields.find('"' + name + "\":"), std::string::npos) << event.kind << ": " << event.fields;
      }
      seen.insert(event.kind);
    }
  };
  {
    Driver game;
    game.open("Gift_View");
    game.finish();
    game.command("wait 4\nlook\njump");  // the loading screen shows a bar and a label
    // A picture without a file, to bring about a "missing" event.
    engine::running_scene()->add<engine::Sprite>("nowhere.png");
    game.open("Gift_View");
    engine::show_message("Fail", "Level Fail");
    game.finish();
    read(game);
  }
  Driver game;
  game.open("Main_Screen");
  game.finish();
  game.key_back();
  read(game);
  EXPECT_EQ(seen.size(), published.size());
}

// The output has every event already; kept too, a soak of many levels in one process would grow without end.
TEST_F(Replay, WithAnOutputKeepsOnlyTheEventsSinceTheLevelBegan) {
  std::ostringstream output;
  Driver game({.output = &output});
  game.command("jump");
  game.open("Gift_View");
  ASSERT_EQ(game.finish(), Outcome::finished);
  // The time at which the second level is opened; the oldest event kept must not be earlier.
  const Seconds second_level = game.now();
  game.open("Gift_View");
  ASSERT_EQ(game.finish(), Outcome::finished);

  ASSERT_FALSE(game.events().empty());
  EXPECT_GE(game.events().front().t, second_level);
  // The error of the first command has been dropped from the list by now, yet failed() still
  // remembers it.
  EXPECT_EQ(game.count("error"), 0);
  EXPECT_TRUE(game.failed());  // for the line that was let go
  const std::string text = output.str();
  EXPECT_NE(text.find(R"("event":"error")"), std::string::npos);
  // The first and the last match lie at different places, so the text holds the ends of both
  // levels.
  EXPECT_NE(text.find(R"("event":"finished")"), text.rfind(R"("event":"finished")"));
}

// The last scene of level 13 lies over the other two. Were they left under the next scene opened, its end would lead
// back into the laundry.
TEST_F(Replay, OpeningASceneEndsAllThatWereOpen) {
  Driver game;
  game.open("Cloth_Clining_View");
  ASSERT_EQ(game.finish(), Outcome::finished);
  // The level began in another scene. This makes sure that its last one is on top before the next
  // is opened.
  ASSERT_EQ(game.scene(), "cloth_iron_view");
  game.open("Phone_Clean");
  EXPECT_EQ(game.finish(), Outcome::finished);
  EXPECT_EQ(game.scene(), "Phone_Clean");
  EXPECT_FALSE(game.failed());
}

TEST_F(Replay, RefusesBadUsage) {
  // An unknown option, values that do not parse, and names of things that are not there. They give
  // status 2, apart from the 1 of a script with a bad command, and the empty output shows that the
  // script was not begun.
  for (const char* arguments : {"--fast", "--seed x", "--frame 768", "--frame 0x10", "--assets nowhere", "no-script"}) {
    const Result result = run_program(arguments, "launch\n");
    EXPECT_EQ(result.status, 2) << arguments;
    EXPECT_EQ(result.output, "") << arguments;
  }
}

TEST_F(Replay, GivesTheSameBytesForTheSameSeed) {
  const std::string script = "open Kitty_Level_Screen\nfumble 30\nlook\n";
  const Result first = run_program("--seed 7", script);
  EXPECT_EQ(first.status, 0);
  // This run also names the script as an argument, and must give the same bytes as the one that
  // read it from standard input. The other seed then shows that the seed does matter.
  EXPECT_EQ(run_program("--seed 7 script", script).output, first.output);
  EXPECT_NE(run_program("--seed 8", script).output, first.output);
}

TEST_F(Replay, KeepsTheStoreOnlyInADataDirectory) {
  // Tells a first start by the value that launch writes to the store.
  const auto is_first_start = [&](const std::string& arguments) {
    return run_program(arguments, "launch\n").output.find(R"("key":"isFirst","value":true)") != std::string::npos;
  };
  EXPECT_TRUE(is_first_start("--data-dir data"));
  EXPECT_FALSE(is_first_start("--data-dir data"));
  // The directory filled by the runs before is still there, but without the option it is not used,
  // so this counts as a first start again.
  EXPECT_TRUE(is_first_start(""));
}

TEST_F(Replay, ShootsWhatIsOnTheScreenAtTheFramesSize) {
  Driver game({.frame = {300, 400}});
  game.open("Sub_Level_Screen");
  game.shot(folder / "menu.png");
  game.command("open Loading_AD\nfilm " + (folder / "film").string() + " 2\nwait 5");
  const std::string menu = contents(folder / "menu.png");
  // A PNG holds its width and height from byte 16 on, four bytes each with the highest first:
  // 0x012c is 300 and 0x0190 is 400. The length is given because the literal contains zero bytes,
  // at the first of which the string would otherwise end.
  EXPECT_EQ(menu.substr(16, 8), std::string("\0\0\x01\x2c\0\0\x01\x90", 8));
  EXPECT_EQ(std::distance(fs::directory_iterator(folder / "film"), {}), 2);
  EXPECT_NE(contents(folder / "film/0002-Loading_AD.png"), menu);
  EXPECT_FALSE(game.failed());
}

TEST_F(Replay, ReportsOnlyTheSoundsThatAreCut) {
  Driver game;
  game.open("Loading_AD");
  // This one has played out before the cut, so it must not be among the stops. The cheer is still
  // sounding, the next is paused and the last loops, and those three are reported.
  engine::play_effect("tapbutton.mp3");
  engine::play_effect("RC_cheer.mp3");
  engine::pause_effect(engine::play_effect("Entry_SFX.mp3"));
  engine::loop_effect("tapbutton.mp3");
  game.wait(2);
  EXPECT_EQ(game.loops(), Names{"tapbutton.mp3"});
  engine::stop_all_effects();
  EXPECT_EQ(game.subjects("sound_stop"), (Names{"RC_cheer.mp3", "Entry_SFX.mp3", "tapbutton.mp3"}));
  // The loop was the fourth effect started, hence its id; the id tells it from the first playing
  // of the same file.
  EXPECT_EQ(game.events().back().fields, R"("file":"tapbutton.mp3","loop":true,"id":4)");
}

TEST_F(Replay, ReportsBrokenSoundsAsMissing) {
  const std::string whole = contents(fs::path(MARVENDO_ASSETS) / "RC_cheer.mp3");
  std::ofstream(folder / "whole.mp3") << whole;
  // Only the last 7 bytes are gone, so the file begins like a proper sound and is broken at its
  // very end.
  std::ofstream(folder / "cut.mp3") << whole.substr(0, whole.size() - 7);
  std::ofstream(folder / "text.mp3") << "not a sound";
  std::ofstream(folder / "empty.mp3") << "";
  Driver game({.assets = folder});
  for (const char* file : {"whole.mp3", "cut.mp3", "text.mp3", "empty.mp3"}) engine::play_effect(file);
  // A broken file must be reported as missing and not as a sound too, so the two lists share no
  // name.
  EXPECT_EQ(game.subjects("sound"), Names{"whole.mp3"});
  EXPECT_EQ(game.missing(), (Names{"cut.mp3", "text.mp3", "empty.mp3"}));
}

// A bone scaled 780 by 0.001 and a child of it turned by 45 degrees squash every picture on them into a skewed quad
// thinner than a pixel and tens of thousands of pixels long, which would take 37,600 tiles in the game's window.
TEST_F(Replay, ReportsPicturesDrawnTooSkewedAsMissingOnce) {
  for (const char* file : {"level_6.atlas", "level_6.atlas.png"}) fs::copy(fs::path(MARVENDO_ASSETS) / file, folder);
  // Builds 200 slots on the turned bone, each with its own attachment but all with the same
  // picture. Over two shots that makes 400 chances to report it, of which one may be taken.
  std::ostringstream slots, skins;
  for (int i = 0; i < 200; ++i) {
    const char* comma = i ? ", " : "";
    slots << comma << R"({"name": ")" << i << R"(", "bone": "turned", "attachment": "a"})";
    skins << comma << '"' << i << R"(": {"a": {"path": "kitten-body-2", "width": 100, "height": 100}})";
  }
  std::ofstream(folder / "level_6.json")
      << R"({"bones": [{"name": "root"}, {"name": "wide", "parent": "root", "scaleX": 780, "scaleY": 0.001},
                       {"name": "turned", "parent": "wide", "rotation": 45}],
             "slots": [)"
      << slots.str() << R"(], "skins": {"default": {)" << skins.str() << R"(}}, "animations": {"animation": {}}})";
  Driver game({.frame = {384, 512}, .assets = folder});  // drawn at twice that size
  game.open("Kitty_Level_Screen");
  for (int i = 0; i < 2; ++i) game.shot(folder / "map.png");
  EXPECT_EQ(std::ranges::count(game.missing(), "level_6.atlas.png"), 1);
}

// Another program filled the store to just under the size that a start reads, with keys that sort before the one unlock
// of the game's beside them. The game's values are kept over any other when its first start grows the file, and the run
// puts the original aside once.
TEST_F(Replay, KeepsTheGamesOwnValuesWhenTheStoreWouldGrowTooLarge) {
  std::string crowded = R"({"ElephantLockOpen3":1)";
  // Adding 10000 and dropping the first digit pads the number to four places, so key 7 becomes
  // "A0007". Each entry is 11 bytes long: 22 for the beginning, 5955 times 11 and 2 for the end
  // make 65529.
  for (int key = 0; key < 5955; ++key) crowded += ",\"A" + std::to_string(10000 + key).substr(1) + "\":10";
  crowded += "}\n";
  // The test depends on this exact size, so a change to the text above must keep it.
  ASSERT_EQ(crowded.size(), 65529);
  fs::create_directory(folder / "data");
  std::ofstream(folder / "data/store.json") << crowded;

  const Result result = run_program("--data-dir data",
                                    "launch\nreward loaded\nopen Kitty_Level_Screen\n"
                                    "tap 206 781\nwait 1\ntap 384 340\nwait 0.5\nreward earned\n");
  ASSERT_EQ(result.status, 0) << result.output;
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder / "data")) names.push_back(entry.path().filename());
  // A directory is listed in no set order, so the names are sorted before they are compared.
  std::ranges::sort(names);
  EXPECT_EQ(names, (Names{"store.json", "store.json.garbled", "store.lock"}));
  // What was put aside must be the crowded file byte for byte, not the shortened one.
  EXPECT_EQ(contents(folder / "data/store.json.garbled"), crowded);
  const std::string kept = contents(folder / "data/store.json");
  // The first of these was in the file from the start; the others come from this run. All must
  // outlast the filler keys.
  for (const char* value :
       {R"("ElephantLockOpen3":1)", R"("ElephantLockOpen1":1)", R"("isFirst":true)", R"("OpenLevelNo":1)"}) {
    EXPECT_NE(kept.find(value), std::string::npos) << value;
  }
  // Counts how often a text occurs in the output, going on one character after each match.
  const auto warned = [&](const std::string& what) {
    std::size_t count = 0;
    for (std::size_t at = 0; (at = result.output.find(what, at)) != std::string::npos; ++at) ++count;
    return count;
  };
  // One warning for the whole run, however often the store is written, and the unlock that was
  // kept must not be named in the output.
  EXPECT_EQ(warned(R"("event":"missing")"), 1) << result.output;
  EXPECT_EQ(warned("ElephantLockOpen3"), 0) << "named as left out";
}

}  // namespace
