// Particles, skeletons and sounds, from good files and from bad ones.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <sstream>
#include <thread>

#include "engine/assets.h"
#include "engine/painter.h"
#include "stage.h"

namespace engine {
namespace {

using testing::Each;
using testing::Not;

std::string plist(const std::map<std::string, std::string>& changes = {}) {
  std::map<std::string, std::string> values = changes;
  values.insert({{"maxParticles", "60"},
                 {"duration", "0.5"},
                 {"particleLifespan", "1"},
                 {"startParticleSize", "10"},
                 {"finishParticleSize", "-1"},
                 {"startColorAlpha", "1"},
                 {"finishColorAlpha", "1"},
                 {"textureFileName", "b.png"}});
  std::string text = "<plist><dict>";
  for (const auto& [key, value] : values) {
    text += "<key>" + key + "</key>";
    text += "<real>" + value + "</real>";
  }
  return text + "</dict></plist>";
}

const std::string atlas = "a.png\nsize: 100,50\nsmall\n  xy: 0, 0\n  size: 10, 10\nbig\n  xy: 10, 0\n  size: 40, 40\n";
const std::string rig = R"({
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 100}],
  "slots": [{"name": "paw", "bone": "arm", "attachment": "small"}],
  "skins": {"default": {"paw": {"small": {}, "big": {}}}},
  "animations": {
    "rise": {"bones": {"arm": {"translate": [{"time": 0}, {"time": 1, "y": 100}]}}},
    "eased": {"bones": {"arm": {"translate": [{"time": 0, "curve": [1, 0, 1, 0]}, {"time": 1, "y": 100}]}}},
    "turn": {"bones": {"root": {"rotate": [{"time": 0, "angle": 90}]}}},
    "grow": {"slots": {"paw": {"attachment": [{"time": 0, "name": "big"}]}}}}})";

std::string with(std::string text, const std::string& old, const std::string& replacement) {
  return text.replace(text.find(old), old.size(), replacement);
}

class Files : public Stage {
 protected:
  Files() {
    write("p.plist", plist());
    write("s.atlas", atlas);
    write("s.json", rig);
    write("s.mp3", "sound");
  }
  static Skeleton* skeleton(const std::string& json = "s.json", const std::string& pages = "s.atlas") {
    return running_scene()->add<Skeleton>({json, pages});
  }
  Point first_quad() {
    draw();
    const auto& vertices = notes.drawn.at(0).vertices;
    return {std::round((vertices[0].x + vertices[2].x) / 2), std::round((vertices[0].y + vertices[2].y) / 2)};
  }
  // Both at the loader's own caps, and endless; the first covers the canvas many times over.
  void write_heavy_effects() {
    const std::map<std::string, std::string> heavy{
        {"maxParticles", "10000"}, {"emissionRate", "1e7"}, {"particleLifespan", "1e7"}, {"duration", "-1"}};
    auto huge = heavy;
    huge.insert({{"startParticleSize", "2000"}, {"finishParticleSize", "2000"}});
    write("huge.plist", plist(huge));
    write("crowded.plist", plist(heavy));
  }
  // In canvases, each quad counted up to the whole canvas.
  double drawn_fill() {
    draw();
    const double canvas_area = canvas.width * canvas.height;
    double fill = 0;
    for (const auto& batch : notes.drawn) {
      for (auto quad = batch.vertices.begin(); quad != batch.vertices.end(); quad += 4) {
        const double area = std::abs((quad[1].x - quad[0].x) * (quad[3].y - quad[0].y) -
                                     (quad[1].y - quad[0].y) * (quad[3].x - quad[0].x));
        fill += std::min(area, canvas_area) / canvas_area;
      }
    }
    return fill;
  }
};

TEST_F(Files, ParticlesEmitFromTheirMakingUntilTheirTimeIsUpAndCanRestart) {
  auto* hidden = running_scene()->add<Particles>("p.plist", {}, {.visible = false});
  auto* stopped = running_scene()->add<Particles>("p.plist");
  stopped->stop();
  pass(0.75);
  EXPECT_NEAR(hidden->living(), 30, 1);
  EXPECT_EQ(stopped->living(), 0);

  stopped->set_duration(-1);
  stopped->restart();
  pass(5);
  EXPECT_EQ(hidden->living(), 0);
  EXPECT_NEAR(stopped->living(), 60, 2);
}

TEST_F(Files, ParticlesStayWhereTheyWereEmittedUnlessGrouped) {
  auto* particles = running_scene()->add<Particles>("p.plist", {100, 100});
  pass(0.1);
  particles->set_position({300, 100});
  EXPECT_EQ(first_quad(), Point(100, 100));
  particles->set_grouped(true);
  EXPECT_EQ(first_quad(), Point(300, 100));
}

TEST_F(Files, ParticlesFlyOrCircle) {
  write("fly.plist", plist({{"angle", "90"}, {"speed", "100"}, {"gravityx", "400"}}));
  write("circle.plist",
        plist({{"emitterType", "1"}, {"maxRadius", "80"}, {"minRadius", "20"}, {"rotatePerSecond", "180"}}));
  for (const auto& [file, where] : {std::pair{"fly.plist", Point{152, 150}}, {"circle.plist", Point{100, 150}}}) {
    auto* particles = running_scene()->add<Particles>(file, {100, 100});
    pass(0.5);
    EXPECT_EQ(first_quad(), where) << file;
    particles->remove();
  }
}

TEST_F(Files, AnEffectTooHeavyToDrawIsCutDownWithOneWarning) {
  write_heavy_effects();
  for (const std::string file : {"huge.plist", "crowded.plist"}) {
    notes.warned.clear();
    auto* first = running_scene()->add<Particles>(file, canvas_centre);
    auto* second = running_scene()->add<Particles>(file, canvas_centre);
    pass(1);
    EXPECT_LE(first->living(), most_living_particles) << file;
    EXPECT_GT(first->living(), 0) << file;
    EXPECT_LE(drawn_fill(), 2 * most_particle_fill) << file;
    EXPECT_THAT(notes.warned, ElementsAre(file));
    first->remove();
    second->remove();
  }
}

// As on a map where each tap of an activity adds its sparkle, and the sparkles live until the scene changes.
TEST_F(Files, EffectsAliveTogetherShareTheCapsWithOneWarning) {
  write_heavy_effects();
  const std::vector<std::pair<std::string, int>> files{{"huge.plist", 8}, {"crowded.plist", most_living_particles}};
  for (const auto& [file, cut_to] : files) {
    notes.warned.clear();
    std::vector<Particles*> sparkles;
    int living = 0;
    for (int taps = 0; taps < 10; ++taps) {
      sparkles.push_back(running_scene()->add<Particles>(file, canvas_centre));
      pass(0.1);
      living = 0;
      for (const Particles* sparkle : sparkles) living += sparkle->living();
      EXPECT_LE(living, most_living_particles) << file << " after " << taps + 1 << " taps";
    }
    EXPECT_EQ(living, cut_to) << file;
    EXPECT_LE(drawn_fill(), most_particle_fill) << file;
    EXPECT_THAT(notes.warned, ElementsAre(file));

    // What they held is free again once they are gone.
    for (Particles* sparkle : sparkles) sparkle->remove();
    pass(frame);
    auto* next = running_scene()->add<Particles>(file, canvas_centre);
    pass(0.1);
    EXPECT_EQ(next->living(), cut_to) << file;
    next->remove();
  }
}

// A light file that finds no room left is named too, since it shows as less than it is; but once.
TEST_F(Files, AnEffectLeftNoRoomByTheOthersIsNamedOnce) {
  write_heavy_effects();
  running_scene()->add<Particles>("crowded.plist", canvas_centre);
  pass(0.1);
  notes.warned.clear();
  auto* first = running_scene()->add<Particles>("p.plist", canvas_centre);
  auto* second = running_scene()->add<Particles>("p.plist", canvas_centre);
  pass(0.3);
  EXPECT_EQ(first->living() + second->living(), 0);
  EXPECT_THAT(notes.warned, ElementsAre("p.plist"));
}

// Particles that die give back their share to those emitted after them.
TEST_F(Files, AnEffectAtTheCapsGoesOnEmittingAsItsParticlesDie) {
  write("crowded.plist", plist({{"maxParticles", "10000"}, {"particleLifespan", "0.5"}, {"duration", "-1"}}));
  auto* sparkle = running_scene()->add<Particles>("crowded.plist", canvas_centre);
  const double slack = 0.1 * most_living_particles;  // those that die in a frame
  pass(2);
  EXPECT_NEAR(sparkle->living(), most_living_particles, slack);
  sparkle->restart();
  pass(0.25);
  EXPECT_NEAR(sparkle->living(), most_living_particles, slack);
}

// The largest pictures that the loader takes, each 256 MiB when decoded.
TEST_F(Files, DecodedPicturesStayWithinTheirBudgetAndWhatIsOutOfSightGoesFirst) {
  // Each takes a quarter of the budget, and twice that while it is decoded.
  ASSERT_EQ(8192.0 * 4096 * 4, picture_budget / 4);
  const auto name = [](int i) { return "huge_" + std::to_string(i) + ".png"; };
  std::vector<Sprite*> sprites;
  for (int i = 0; i < 5; ++i) {
    picture(name(i), 8192, 4096);
    sprites.push_back(running_scene()->add<Sprite>(name(i), canvas_centre, {.visible = i < 3}));
  }
  const auto shown = [&](std::initializer_list<int> which) {
    std::vector<std::string> names;
    for (const int i : which) names.push_back(name(i));
    return names;
  };
  EXPECT_EQ(draw(), shown({0, 1}));
  EXPECT_THAT(notes.warned, ElementsAre(name(2)));
  EXPECT_EQ(draw(), shown({0, 1, 2}));  // one at a time, three fit

  sprites[0]->set_visible(false);
  sprites[3]->set_visible(true);
  EXPECT_EQ(draw(), shown({1, 2, 3}));
  EXPECT_EQ(notes.textures_alive, 3);

  sprites[4]->set_visible(true);
  EXPECT_EQ(draw(), shown({1, 2, 3}));
  EXPECT_EQ(draw(), shown({1, 2, 3}));
  EXPECT_EQ(notes.textures_alive, 3);
  EXPECT_THAT(notes.warned, ElementsAre(name(2), name(4)));

  sprites[1]->set_visible(false);
  EXPECT_EQ(draw(), shown({2, 3, 4}));
  EXPECT_EQ(notes.textures_alive, 3);

  // Of two out of sight, the one unseen for longer makes room.
  sprites[3]->set_visible(false);
  draw();
  sprites[4]->set_visible(false);
  draw();
  notes.decoded.clear();
  sprites[0]->set_visible(true);
  draw();
  sprites[4]->set_visible(true);
  EXPECT_EQ(draw(), shown({0, 2, 4}));
  EXPECT_THAT(notes.decoded, ElementsAre(name(0)));
}

TEST_F(Files, ALabelTooLargeToShowIsOneWarningAndNeverTypeset) {
  write("f.ttf", "font");
  for (const double size : {largest_text / 2, largest_text / 2 + 1, largest_text / 2 + 1}) {
    running_scene()->add<Label>({"ab", "f.ttf", size}, canvas_centre);
  }
  EXPECT_EQ(draw(), std::vector<std::string>{"ab"});
  EXPECT_EQ(notes.typeset_lines, std::vector<std::string>{"ab"});
  EXPECT_THAT(notes.warned, ElementsAre("f.ttf"));
}

TEST_F(Files, ALabelThatTheBackEndGivesNothingForIsTypesetAgainOnlyForANewText) {
  write("f.ttf", "font");
  notes.untypesettable = {"ab"};
  auto* label = running_scene()->add<Label>({"ab", "f.ttf", 10}, canvas_centre);
  draw();
  EXPECT_THAT(draw(), IsEmpty());
  label->set_text("cd");
  EXPECT_EQ(draw(), std::vector<std::string>{"cd"});
  EXPECT_EQ(notes.typeset_lines, (std::vector<std::string>{"ab", "cd"}));
}

// Two of the largest pictures fill the budget, as sixteen of the largest labels fill half of it.
TEST_F(Files, LabelsCountWithinThePictureBudget) {
  write("f.ttf", "font");
  // A quarter of the budget each, so that both fit while they are decoded, when each counts twice.
  picture("huge_0.png", 8192, 4096);
  picture("huge_1.png", 8192, 4096);
  running_scene()->add<Sprite>("huge_0.png", canvas_centre);
  auto* unseen = running_scene()->add<Sprite>("huge_1.png", canvas_centre);
  draw();
  unseen->set_visible(false);
  draw();
  std::vector<Label*> labels(25);
  for (Label*& label : labels) label = running_scene()->add<Label>({"a", "f.ttf", largest_text}, canvas_centre);
  EXPECT_EQ(draw().size(), 25);  // the picture, and all but the last label, whose room the unseen picture gave up
  EXPECT_EQ(notes.textures_alive, 25);
  unseen->set_visible(true);
  EXPECT_EQ(draw().size(), 25);
  EXPECT_THAT(notes.warned, ElementsAre("f.ttf", "huge_1.png"));

  // The last label is typeset again only once there is room for it.
  draw();
  EXPECT_EQ(notes.typeset_lines.size(), 25);
  labels[0]->remove();
  pass(frame);
  draw();
  EXPECT_EQ(draw().size(), 25);
  EXPECT_EQ(notes.typeset_lines.size(), 26);

  for (Label* label : std::span(labels).subspan(1)) label->remove();
  pass(frame);
  EXPECT_EQ(draw(), (std::vector<std::string>{"huge_0.png", "huge_1.png"}));
  EXPECT_THAT(notes.warned, ElementsAre("f.ttf", "huge_1.png"));
}

// An 8 by 8 picture in a file of just under 64 MiB: chunks of one byte each, which take as long to read as the
// pixels of the largest picture. The others are links to it, to spare the disk.
void write_many_chunks(const std::filesystem::path& folder, const std::vector<std::string>& names) {
  using namespace std::string_literals;
  const std::string head = "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x08\0\0\0\x08\x08\x06\0\0\0...."s;
  const std::string chunk = "\0\0\0\x01IDAT\x78...."s;
  const std::string end = "\0\0\0\0IEND\xae\x42\x60\x82"s;
  {
    std::ofstream file(folder / names.at(0), std::ios::binary);  // a chunk at a time, so as not to hold it all
    file << head;
    for (std::size_t size = head.size() + end.size(); size + chunk.size() < std::size_t{64} << 20;) {
      file << chunk;
      size += chunk.size();
    }
    file << end;
  }
  for (const auto& name : std::span(names).subspan(1)) {
    std::filesystem::create_hard_link(folder / names[0], folder / name);
  }
}

std::vector<std::string> numbered(const std::string& stem, int count) {
  std::vector<std::string> names(count);
  for (int i = 0; i < count; ++i) names[i] = stem + std::to_string(i) + ".png";
  return names;
}

// Twelve pictures, each such a file, opened the kitty map in one frame of up to two seconds. One of them takes the
// whole budget, as the largest picture does: the first fits alone, and none of the others beside it. Only its pixels
// are held, so a picture out of sight is not let go for it.
TEST_F(Files, APictureCountsWhatItsFileTakesToReadBesideItsPixels) {
  picture("huge.png", 8192, 4096);
  auto* unseen = running_scene()->add<Sprite>("huge.png", canvas_centre);
  draw();
  unseen->set_visible(false);
  draw();
  const auto names = numbered("chunks_", 12);
  write_many_chunks(folder, names);
  for (const auto& name : names) running_scene()->add<Sprite>(name, canvas_centre);
  for (int frames = 0; frames < 3; ++frames) draw();
  EXPECT_THAT(notes.decoded, ElementsAre("huge.png", names[0]));
  EXPECT_EQ(notes.textures_alive, 2);
  EXPECT_EQ(notes.warned, std::vector(names.begin() + 1, names.end()));
  EXPECT_THAT(notes.reasons, Each("too long to read beside the pictures in sight"));
}

// A skeleton of 200 small pieces, each on a page of its own that is such a picture, from an atlas of 11 KB.
TEST_F(Files, TheBudgetHoldsOverThePagesOfAnAtlas) {
  const auto pages = numbered("page_", 200);
  write_many_chunks(folder, pages);
  std::string atlas_text;
  std::ostringstream slots, pieces;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const std::string piece = "piece" + std::to_string(i), comma = i > 0 ? "," : "";
    atlas_text += pages[i] + "\nsize: 8,8\n" + piece + "\n  xy: 0, 0\n  size: 8, 8\n\n";
    slots << comma << R"({"name": ")" << piece << R"(", "bone": "root", "attachment": ")" << piece << R"("})";
    pieces << comma << '"' << piece << R"(": {")" << piece << R"(": {"width": 8, "height": 8}})";
  }
  write("pages.atlas", atlas_text);
  write("pages.json", R"({"bones": [{"name": "root"}], "slots": [)" + slots.str() + R"(], "skins": {"default": {)" +
                          pieces.str() + "}}}");
  skeleton("pages.json", "pages.atlas");
  for (int frames = 0; frames < 3; ++frames) {
    notes.decoded.clear();
    draw();
    EXPECT_LE(notes.decoded.size(), 1U);
  }
  EXPECT_EQ(notes.warned.size(), pages.size() - 1);
}

// However small their files, each new picture takes the opening of its file, as long as 64 by 64 pixels take.
TEST_F(Files, ManyNewPicturesCountAtLeastTheOpeningOfTheirFiles) {
  picture("large.png", 8192, 8188);  // all but 256 KiB of the budget while it is decoded: room for eight
  running_scene()->add<Sprite>("large.png", canvas_centre);
  for (const auto& name : numbered("dot_", 20)) {
    picture(name, 1, 1);
    running_scene()->add<Sprite>(name, canvas_centre);
  }
  draw();
  EXPECT_EQ(notes.decoded.size(), 9U);
  draw();  // the large one now counts once
  EXPECT_EQ(notes.decoded.size(), 21U);
}

TEST_F(Files, ASkeletonsBoxIsThatOfItsPose) {
  Skeleton* cat = skeleton();
  EXPECT_EQ(cat->box(), (Rect{95, -5, 10, 10}));
  EXPECT_EQ(cat->size(), Size{});

  cat->set_time_scale(0.5);
  cat->queue("rise");
  cat->play("grow", {.track = 1});
  pass(3);
  EXPECT_NEAR(cat->box().centre().y, 50, 1e-6);
  EXPECT_EQ(cat->box().width, 40);

  cat->clear_tracks();
  pass(0.5);
  EXPECT_NEAR(cat->box().centre().y, 50, 1e-6);
  cat->reset_bones();
  EXPECT_EQ(cat->box(), (Rect{80, -20, 40, 40}));
  cat->reset_slots();
  EXPECT_EQ(cat->box().width, 10);
}

TEST_F(Files, AnimationsQueueEaseAndOverlay) {
  Skeleton* cat = skeleton();
  cat->play("rise", {.loop = false});
  cat->queue("turn");
  pass(0.9);
  EXPECT_NEAR(cat->box().centre().x, 100, 1e-6);
  pass(0.2);
  EXPECT_NEAR(cat->box().centre().x, 0, 1e-6);
  EXPECT_NEAR(cat->box().centre().y, 100, 1e-6);

  cat->play("eased", {.track = 1});
  cat->play("rise");
  pass(0.5);
  EXPECT_LT(cat->box().centre().y, 5);
}

TEST_F(Files, EachBadFileGivesOneWarningAndAHarmlessNode) {
  const std::pair<std::string, std::optional<std::string>> cases[] = {
      {"absent.png", std::nullopt},
      {"empty.png", ""},
      {"cut.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\1\0\0\0\1 and no end", 35)},
      {"absent.plist", std::nullopt},
      {"cut.plist", plist().substr(0, 90)},
      {"crowded.plist", plist({{"maxParticles", "2000000"}})},
      {"huge.plist", plist({{"startParticleSizeVariance", "-9000000"}})},
      {"nan.plist", plist({{"speed", "nan"}})},
      {"absent.json", std::nullopt},
      {"cut.json", rig.substr(0, 90)},
      {"cycle.json", with(rig, R"("root"})", R"("root", "parent": "arm"})")},
      {"mistyped.json", with(rig, "100", R"("far")")},
      {"mesh.json", with(rig, R"("big": {})", R"("big": {"type": "mesh"})")},
      {"empty.atlas", ""},
      {"cut.atlas", atlas.substr(0, atlas.find("big"))},
      {"garbled.atlas", with(atlas, "10, 10", "ten")},
      {"absent.ttf", std::nullopt},
      {"absent.mp3", std::nullopt},
  };
  for (const auto& [file, bytes] : cases) {
    if (bytes) write(file, *bytes);
    notes.warned.clear();
    for (int twice = 0; twice < 2; ++twice) {
      if (file.ends_with(".png")) running_scene()->add<Sprite>(file, canvas_centre);
      if (file.ends_with(".plist")) running_scene()->add<Particles>(file, canvas_centre);
      if (file.ends_with(".json")) skeleton(file)->play("rise");
      if (file.ends_with(".atlas")) skeleton("s.json", file)->play("rise");
      if (file.ends_with(".ttf")) running_scene()->add<Label>({"text", file, 20}, canvas_centre);
      if (file.ends_with(".mp3")) stop_effect(play_effect(file));
    }
    pass(0.1);
    draw();
    EXPECT_THAT(notes.warned, ElementsAre(file));
  }
}

// Padded with blank lines to the limit, a file still works; a byte more and it is not read.
TEST_F(Files, ATextFileOverItsKindsLimitIsOneWarningAndShowsNothing) {
  const struct {
    std::string kind, text;
    std::size_t limit;
    std::function<Node*(const std::string&)> show;
  } kinds[] = {
      {".json", rig, skeleton_limit, [](const std::string& file) { return skeleton(file); }},
      {".atlas", atlas, atlas_limit, [](const std::string& file) { return skeleton("s.json", file); }},
      {".plist", plist(), particles_limit,
       [](const std::string& file) { return running_scene()->add<Particles>(file, canvas_centre); }},
  };
  for (const auto& [kind, text, limit, show] : kinds) {
    for (const std::size_t size : {limit, limit + 1}) {
      const std::string file = std::to_string(size) + kind;
      write(file, text + std::string(size - text.size(), '\n'));
      notes.warned.clear();
      notes.reasons.clear();
      Node* node = show(file);
      pass(0.1);
      if (size == limit) {
        EXPECT_THAT(draw(), Not(IsEmpty())) << file;
        EXPECT_THAT(notes.warned, IsEmpty());
      } else {
        EXPECT_THAT(draw(), IsEmpty()) << file;
        EXPECT_THAT(notes.warned, ElementsAre(file));
        EXPECT_THAT(notes.reasons, ElementsAre("larger than " + std::to_string(limit) + " bytes"));
      }
      node->remove();
      pass(frame);
    }
  }
}

// Opening a pipe for reading waits for a writer, which would hold the game for ever.
TEST_F(Files, AFileSwappedForAPipeOnceFoundIsNotWaitedFor) {
  skeleton();
  replace_scene(std::make_unique<Scene>("next"));
  pass(frame);  // lets go of the skeleton, but the file stays found
  std::filesystem::remove(folder / "s.json");
  const auto fifo = folder / "s.json";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // A writer that comes and goes, so that a reader which waits fails here rather than hanging the run.
  std::thread writer([&] { close(open(fifo.c_str(), O_WRONLY)); });
  skeleton();
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);  // lets the writer go if nothing waited for it
  writer.join();
  close(reader);
  EXPECT_THAT(draw(), IsEmpty());
  EXPECT_THAT(notes.warned, ElementsAre("s.json"));
  EXPECT_THAT(notes.reasons, ElementsAre("not a regular file"));
}

TEST_F(Files, AnimationsWithoutNamesAreOneWarningThatSaysWhere) {
  const std::string animations = rig.substr(rig.find(R"("animations")"));
  const std::pair<std::string, std::string> cases[] = {
      {R"("animations": [["rise"]]})", "animations is an array, not named entries"},
      {R"("animations": {"rise": [{"bones": {}}]}})", "animations.rise is an array, not named entries"},
      {R"("animations": {"rise": {"bones": {"arm": [[]]}}}})",
       "animations.rise.bones.arm is an array, not named entries"},
      {R"("animations": {"rise": {"slots": 7}}})", "animations.rise.slots is a number, not named entries"},
  };
  int count = 0;
  for (const auto& [replacement, reason] : cases) {
    const std::string file = "listed" + std::to_string(++count) + ".json";
    write(file, with(rig, animations, replacement));
    notes.warned.clear();
    notes.reasons.clear();
    skeleton(file)->play("rise");
    pass(0.1);
    EXPECT_THAT(notes.warned, ElementsAre(file));
    EXPECT_THAT(notes.reasons, ElementsAre(reason)) << replacement;
  }
}

TEST_F(Files, AnAbsurdlyLargePictureDoesNotReachTheBackEnd) {
  write("huge.json", with(rig, R"("x": 100)", R"("scaleX": 1e6, "scaleY": 1e6, "rotation": 30)"));
  skeleton("huge.json");
  EXPECT_THAT(draw(), IsEmpty());
}

// Faint pieces far larger than the canvas, each in a slot of its own, as one file could lay them over a scene. A
// negative width mirrors them.
std::string layered_rig(int layers, int width = 3000) {
  std::ostringstream slots, pieces;
  for (int layer = 0; layer < layers; ++layer) {
    const char* comma = layer > 0 ? "," : "";
    slots << comma << R"({"name": "layer)" << layer
          << R"(", "bone": "root", "color": "ffffff08", "attachment": "big"})";
    pieces << comma << R"("layer)" << layer << R"(": {"big": {"width": )" << width << R"(, "height": 3000}})";
  }
  return R"({"bones": [{"name": "root"}], "slots": [)" + slots.str() + R"(], "skins": {"default": {)" + pieces.str() +
         "}}}";
}

// All the skeletons of a frame share the bound, as the effects alive share theirs; each frame has it whole again.
TEST_F(Files, TheSkeletonsOfAFrameFillTheCanvasAFewTimesAtTheMostWithOneWarningEach) {
  write("layers.json", layered_rig(1000));
  Skeleton* first = skeleton("layers.json");
  Skeleton* second = skeleton("layers.json");
  for (int frames = 0; frames < 2; ++frames) {
    EXPECT_EQ(drawn_fill(), most_skeleton_fill);
    EXPECT_THAT(notes.warned, ElementsAre("layers.json"));
  }

  // One drawn after them is left out too, and named; once they are gone it is drawn whole.
  skeleton();
  EXPECT_EQ(drawn_fill(), most_skeleton_fill);
  EXPECT_THAT(notes.warned, ElementsAre("layers.json", "s.json"));
  first->remove();
  second->remove();
  pass(frame);
  EXPECT_THAT(draw(), ElementsAre("a.png"));
  EXPECT_EQ(notes.warned.size(), 2U);

  // Mirrored pieces count as much, up to the last whole piece that fits.
  write("mirrored.json", layered_rig(1000, -3000));
  skeleton("mirrored.json");
  const double fill = drawn_fill();
  EXPECT_LE(fill, most_skeleton_fill);
  EXPECT_GT(fill, most_skeleton_fill - 1);
  EXPECT_THAT(notes.warned, ElementsAre("layers.json", "s.json", "mirrored.json"));
}

TEST_F(Files, AnUnknownAnimationOrAPathOutOfTheFolderIsOnlyAWarning) {
  Skeleton* cat = skeleton();
  cat->play("dance");
  cat->queue("dance");
  const std::string outside = "../" + folder.filename().string() + "/b.png";
  write("outside.plist", plist({{"textureFileName", outside}}));
  running_scene()->add<Particles>("outside.plist");
  EXPECT_THAT(notes.warned, ElementsAre("s.json", outside));
}

TEST_F(Files, EffectsHaveIdsOfTheirOwnAndFinishedOnesAreLeftAlone) {
  const SoundId finished = play_effect("s.mp3");
  const SoundId looping = loop_effect("s.mp3");
  notes.playing.erase(finished);
  for (const SoundId id : {SoundId{0}, finished}) {
    pause_effect(id);
    stop_effect(id);
  }
  pause_all_effects();
  const SoundId later = play_effect("s.mp3");
  EXPECT_THAT(notes.playing, ElementsAre(looping, later));
  EXPECT_THAT(notes.paused, ElementsAre(looping));
  EXPECT_NE(later, finished);
  stop_all_effects();
  EXPECT_THAT(notes.playing, IsEmpty());
}

// The screens start their own tune whenever none plays, so a paused one must still count.
TEST_F(Files, MusicCountsAsPlayingWhilePausedAndWithoutASoundDevice) {
  play_music("absent.mp3");
  EXPECT_FALSE(music_is_playing());
  play_music("s.mp3");  // the notes play no music, as a machine without a sound device does not
  pause_music();
  EXPECT_TRUE(music_is_playing());
}

}  // namespace
}  // namespace engine
