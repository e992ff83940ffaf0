/*
 * Runs the game one frame at a time and works it by text commands. perform() turns a line into a
 * deed and then does it; deeds that take time go through run(), which drops the cached sight,
 * steps the runtime and takes the film's pictures. look() builds the sight afresh when it is next
 * asked for. The runtime reports scene changes to scene_changed(), which together with open()
 * keeps the journal positions where the scene and the level began.
 */
#include "replay/stage.h"

#include <cmath>
#include <functional>
#include <utility>

#include "ads/trovada.h"
#include "app/game_app.h"
#include "engine/engine.h"
#include "replay/scenes.h"

namespace replay {
namespace {

constexpr Seconds frame_time = 1.0 / frames_a_second;

engine::Host host_for(const Options& options, engine::Host back_ends) {
  back_ends.assets = options.assets.empty() ? MARVENDO_ASSETS : options.assets;
  back_ends.frame = options.frame;
  back_ends.seed = options.seed;
  // Seeds 1 and 2 start their clocks at 100003 and 200006.
  back_ends.clock_at_start = options.seed * 100003;  // far apart, so that two seeds never shuffle by the same second
  return back_ends;
}

// Keeps three decimals, so 1.23456 becomes 1.235. Adding 0.0 turns a negative zero, such as
// -0.0004 rounds to, into a plain 0, and infinities and NaN become 0 too, so the reported numbers
// stay printable.
double rounded(double value) { return std::isfinite(value) ? std::round(value * 1000) / 1000 + 0.0 : 0; }

std::optional<Thing> as_thing(const engine::Node& node) {
  Thing thing;
  if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&node)) {
    thing.picture = sprite->picture();
    // A bar is a sprite as well, so it keeps its picture and gets a percentage on top.
    if (const auto* bar = dynamic_cast<const engine::ProgressBar*>(sprite)) thing.percent = rounded(bar->percent());
  } else if (const auto* skeleton = dynamic_cast<const engine::Skeleton*>(&node)) {
    thing.picture = skeleton->file();
  } else if (const auto* label = dynamic_cast<const engine::Label*>(&node)) {
    thing.text = label->text();
  } else {
    // Nodes of other kinds are left out of the sight.
    return std::nullopt;
  }
  const Rect box = node.box_on_screen();
  thing.box = {rounded(box.x), rounded(box.y), rounded(box.width), rounded(box.height)};
  thing.visible = node.shown();
  thing.opacity = node.opacity();
  return thing;
}

std::string as_json(const Thing& thing) {
  const Rect& box = thing.box;
  std::string json = json_fields({
      {"picture", json_text(thing.picture)},
      {"box", json_list({json_number(box.x), json_number(box.y), json_number(box.width), json_number(box.height)})},
      {"visible", thing.visible ? "true" : "false"},
      {"opacity", std::to_string(thing.opacity)},
  });
  if (thing.text) json += ',' + json_fields({{"text", json_text(*thing.text)}});
  if (thing.percent) json += ',' + json_fields({{"percent", json_number(*thing.percent)}});
  return '{' + json + '}';
}

engine::Key key_named(std::string_view name) {
  if (name == "back") return engine::Key::back;
  if (name == "other") return engine::Key::other;
  throw BadCommand("no such key: " + std::string(name));
}

std::function<void()> reward_named(std::string_view name) {
  if (name == "loaded") return ads::reward_loaded;
  if (name == "failed") return ads::reward_failed;
  if (name == "earned") return ads::reward_earned;
  throw BadCommand("no such reward callback: " + std::string(name));
}

}  // namespace

// Members are built in the order of their declaration, not of this list. runtime_ comes after the
// back ends because it is given pointers to them, and so it is also destroyed before them.
Stage::Stage(const Options& options)
    : journal_(options.output),
      camera_(options.frame, console_),
      store_(journal_, options.data_dir, console_),
      runtime_(host_for(options, {&camera_, &speakers_, &store_, &console_, &java_})) {
  runtime_.on_scene_change([this](const engine::Scene& scene) { scene_changed(scene); });
}

void Stage::perform(Words words) {
  // Each branch reads its words first, so that nothing is done for a line that turns out to be bad.
  std::function<void()> deed;
  // The words are taken while each lambda is being made, in the order in which they stand on the
  // line. Some deeds keep views into that line, which is fine because the deed runs before this
  // function returns.
  const std::string_view verb = words.word();
  if (verb == "launch") {
    deed = [this] {
      launch();
      run();
    };
  } else if (verb == "open") {
    deed = [this, scene = std::string(words.word())] { open(scene); };
  } else if (verb == "wait") {
    deed = [this, frames = words.frames()] { run(frames); };
  } else if (verb == "down") {
    const Point at = words.point();
    deed = [this, at, finger = words.finger()] { down(at, finger); };
  } else if (verb == "move") {
    const Point to = words.point();
    deed = [this, to, finger = words.finger()] { move(to, finger); };
  } else if (verb == "up") {
    deed = [this, finger = words.finger()] { up(finger); };
  } else if (verb == "tap") {
    // With 0 frames the drag makes no moves, so a tap takes two frames: one down, one up.
    deed = [this, at = words.point()] { drag(at, at, 0); };
  } else if (verb == "drag") {
    const Point from = words.point();
    const Point to = words.point();
    // At least one frame, because drag() divides by the number and needs a move to reach the end
    // point.
    deed = [this, from, to, frames = std::max(words.frames(), 1L)] { drag(from, to, frames); };
  } else if (verb == "key") {
    deed = [this, key = key_named(words.word())] {
      runtime_.release_key(key);
      run();
    };
  } else if (verb == "background" || verb == "foreground") {
    deed = [this, verb] { set_background(verb == "background"); };
  } else if (verb == "answer") {
    const std::string method(words.word());
    deed = [this, method, answer = std::string(words.rest())] { java_.answer(method, answer); };
  } else if (verb == "reward") {
    deed = [this, callback = reward_named(words.word())] {
      callback();
      run();
    };
  } else if (verb == "look") {
    deed = [this] { report_nodes(); };
  } else if (verb == "shot") {
    deed = [this, file = words.rest()] { shoot(file); };
  } else if (verb == "film") {
    const std::string_view folder = words.word();
    deed = [this, folder, frames = words.frames()] { start_film(folder, frames); };
  } else {
    throw BadCommand("no such command: " + std::string(verb));
  }
  words.end();
  deed();
}

const Sight& Stage::look() {
  // Calls within one frame share a sight. The reference goes stale when run() next steps the game,
  // so callers copy what they need for longer.
  if (sight_) return *sight_;
  // Without a running scene the list stays empty.
  sight_ = Sight{scene_, {}};
  if (engine::Scene* scene = engine::running_scene()) {
    const std::vector<engine::Node*> nodes = engine::in_drawing_order(*scene);
    sight_->things.reserve(nodes.size());
    for (const engine::Node* node : nodes) {
      if (std::optional<Thing> thing = as_thing(*node)) sight_->things.push_back(std::move(*thing));
    }
  }
  return *sight_;
}

void Stage::launch() {
  // Both `launch` and `open` come here, and the app must be set up just once.
  if (std::exchange(launched_, true)) return;
  app::app_init();
  runtime_.launch(app::application());
}

void Stage::open(const std::string& name) {
  // Checked before launch(), so that a wrong name does not start the game.
  if (!is_known_scene(name)) throw BadCommand("no such scene: " + name);
  launch();
  engine::resume_game();  // an exit popup may have paused it
  // Covered scenes left by the last level would otherwise be what a sub-scene's end goes back to.
  engine::replace_all_scenes(prepare_scene(name));
  // Set before the first frame is run, so that whatever the scene reports in that frame already
  // belongs to the level.
  level_start_ = journal_.size();
  journal_.let_go_before(level_start_);
  began_in_sub_scene_ = is_sub_scene(name);
  run();
}

void Stage::down(Point at, int finger) {
  // A set, so a second `down` of the same finger leaves one entry, and one `up` clears it.
  fingers_.insert(finger);
  runtime_.touch_down(finger, at);
  run();
}

void Stage::move(Point to, int finger) {
  // A finger that is not down sends nothing to the game, but the command still takes its frame.
  if (fingers_.contains(finger)) runtime_.touch_move(finger, to);
  run();
}

void Stage::up(int finger) {
  if (fingers_.erase(finger)) runtime_.touch_up(finger);
  run();
}

void Stage::drag(Point from, Point to, long frames) {
  down(from, 0);
  // Counts down so that the last move lands exactly on `to`. From x = 0 to 100 in 4 frames, `left`
  // runs 3, 2, 1, 0 and the finger goes to 25, 50, 75 and 100. With the down and the up that makes
  // 6 frames.
  for (long left = frames - 1; left >= 0; --left) {
    move(to + (from - to) * (static_cast<double>(left) / static_cast<double>(frames)), 0);
  }
  up(0);
}

void Stage::set_background(bool background) {
  // Repeating the present state does nothing. The flag is left alone while the game is not
  // running, since the exchange is then not reached.
  if (!running() || std::exchange(in_background_, background) == background) return;
  background ? runtime_.enter_background() : runtime_.enter_foreground();
}

void Stage::report_nodes() {
  std::vector<std::string> nodes;
  for (const Thing& thing : look().things) nodes.push_back(as_json(thing));
  journal_.record("nodes", scene_, {{"scene", json_text(scene_)}, {"nodes", json_list(nodes)}});
}

void Stage::shoot(const std::filesystem::path& file) {
  if (!camera_.shoot(runtime_, file)) throw BadCommand("cannot write \"" + file.string() + '"');
}

void Stage::start_film(const std::filesystem::path& folder, long interval) {
  // The old film ends first, so an interval of 0 just stops filming. It must not be stored,
  // because run() takes a remainder by it.
  film_.reset();
  if (interval == 0) return;
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) throw BadCommand("cannot make " + folder.string());
  film_ = Film{folder, interval};
}

void Stage::run(long frames) {
  for (; frames > 0; --frames) {
    // Counted even before the launch and after the exit, so the journal's time goes on while the
    // game stands still.
    journal_.count_frame();
    if (!running()) continue;
    // The step may move, add or delete nodes, so the old sight no longer holds.
    sight_.reset();
    speakers_.advance(frame_time);
    runtime_.step(frame_time);
    if (runtime_.ended()) {
      // From here on running() is false, and the frames left in this loop are merely counted.
      ended_ = true;
      journal_.record("exit", "", {});
    } else if (film_ && journal_.frames() % film_->interval == 0) {
      // The interval is measured on the journal's frame count: at interval 10, a film begun at
      // frame 13 takes its first picture at frame 20. The number goes up before use, so names
      // start at 0001.
      shoot(film_->folder / engine::formatted("%04d-%s.png", ++film_->shots, scene_.c_str()));
    }
  }
}

void Stage::scene_changed(const engine::Scene& scene) {
  scene_ = scene.name();
  // Taken before the scene event is noted, so that event falls within the new scene.
  scene_start_ = journal_.size();
  // A menu starts a new stretch of its own and lets older events go. A change to any other scene
  // keeps level_start_, so a level's later scenes still count as the same level.
  if (is_menu(scene_)) {
    level_start_ = scene_start_;
    journal_.let_go_before(level_start_);
    began_in_sub_scene_ = false;
  }
  journal_.note("scene", "name", scene_);
}

}  // namespace replay
