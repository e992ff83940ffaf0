// Plays recorded touches on the desktop's own window, graphics and speakers, as fast as they go, and reports times and
// memory as lines of JSON. Beside the replay driver's `wait`, `down`, `move`, `up` and `tap`, its input may say:
//
//   expect CLASS    fail unless this scene is running
//   sample CLASS N  in that scene, draw and time one stretch of frames in every N
//   rest            a play-through has ended: report the memory, and forget what was to be sampled
//
// A frame that is not sampled does everything but put pixels on the screen, so its pictures are decoded all the same.
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <utility>

#include "app/game_app.h"
#include "gauges.h"
#include "platform/desktop/heap.h"
#include "platform/desktop/sdl_graphics.h"
#include "platform/desktop/sdl_speakers.h"
#include "platform/desktop/window.h"
#include "replay/words.h"

namespace bench {
namespace {

namespace fs = std::filesystem;

constexpr engine::Seconds frame_time = 1.0 / 60;
constexpr long stretch = 5;         // frames
constexpr long sparse_sample = 60;  // for a scene that is not being timed

void report(const nlohmann::json& line) { std::cout << line << '\n'; }

class WatchedGraphics : public desktop::SdlGraphics {
 public:
  using SdlGraphics::SdlGraphics;

  std::vector<std::unique_ptr<engine::Texture>> decode(std::span<const fs::path> files) override {
    decoded.insert(decoded.end(), files.begin(), files.end());
    return SdlGraphics::decode(files);
  }
  void draw(const engine::Batch& batch) override {
    if (drawing) SdlGraphics::draw(batch);
  }

  bool drawing = true;
  std::vector<fs::path> decoded;
};

// The game's own assets must give none, or the figures would be worthless.
class ReportingConsole : public engine::Console {
  void warn(const std::string& file, const std::string& reason) override {
    report({{"warning", file}, {"reason", reason}});
  }
};

class Play {
 public:
  explicit Play(const fs::path& assets)
      // The seed and the clock are those of the replay driver, on which the touches were recorded.
      : runtime_({.graphics = &graphics_,
                  .speakers = speakers_.get(),
                  .console = &console_,
                  .assets = assets,
                  .seed = 1,
                  .clock_at_start = 100003}) {
    runtime_.on_scene_change([this](const engine::Scene& scene) {
      graphics_.release_old_frames();
      desktop::return_free_memory();
      scene_ = scene.name();
      scene_is_new_ = true;
    });
    app::app_init();
    runtime_.launch(app::application());
    run();
  }

  void perform(replay::Words words) {
    const std::string verb(words.word());
    if (verb == "wait") {
      for (long left = words.frames(); left > 0; --left) run();
    } else if (verb == "down" || verb == "tap") {
      runtime_.touch_down(0, words.point());
      run();
      if (verb == "tap") perform(replay::Words("up"));
    } else if (verb == "move") {
      runtime_.touch_move(0, words.point());
      run();
    } else if (verb == "up") {
      runtime_.touch_up(0);
      run();
    } else if (verb == "expect") {
      if (words.word() != scene_) throw std::runtime_error("the game has strayed from the recording in " + scene_);
    } else if (verb == "sample") {
      const std::string scene(words.word());
      samples_[scene] = std::stol(std::string(words.word()));
    } else if (verb == "rest") {
      samples_.clear();
      report({{"resident", megabytes("VmRSS:")}, {"peak", megabytes("VmHWM:")}});
    } else {
      throw std::runtime_error("no such command: " + verb);
    }
    words.end();
  }

 private:
  void run() {
    const auto start = Clock::now();
    runtime_.step(frame_time);
    const bool opening = std::exchange(scene_is_new_, false);
    const auto sample = samples_.find(scene_);
    const bool timed = sample != samples_.end();
    graphics_.drawing = !opening && ++frames_ / stretch % (timed ? sample->second : sparse_sample) == 0;
    if (graphics_.drawing) {
      SDL_PumpEvents();
      graphics_.clear();
      runtime_.draw();
      complete_drawing(window_.renderer());
      SDL_RenderPresent(window_.renderer());
    } else {
      runtime_.draw();
    }
    const double time = milliseconds_since(start);

    if (opening) report({{"scene", scene_}, {"opening", time}});
    if (timed && graphics_.drawing) report({{"scene", scene_}, {"frame", time}});
    for (const fs::path& file : std::exchange(graphics_.decoded, {})) {
      report({{"scene", scene_}, {"picture", file}, {"at_opening", opening}});
    }
  }

  ReportingConsole console_;
  desktop::Window window_{app::GameApp().surface(), false};
  WatchedGraphics graphics_{window_.renderer(), window_.viewport(), &console_};
  std::unique_ptr<engine::Speakers> speakers_ = desktop::open_speakers(console_);
  engine::Runtime runtime_;

  std::string scene_;
  bool scene_is_new_ = false;
  long frames_ = 0;
  std::map<std::string, long> samples_;
};

}  // namespace
}  // namespace bench

int main(int argc, char** argv) try {
  if (argc != 2) throw std::runtime_error("usage: bench_play ASSETS <TOUCHES");
  std::ios::sync_with_stdio(false);
  std::cin.tie(nullptr);
  desktop::tune_heap();
  bench::Play play(argv[1]);
  for (std::string line; std::getline(std::cin, line);) play.perform(replay::Words(line));
} catch (const std::exception& fault) {
  std::cerr << fault.what() << '\n';
  return EXIT_FAILURE;
}
