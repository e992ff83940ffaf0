#include "platform/desktop/desktop_app.h"

#include <chrono>
#include <ctime>
#include <iostream>
#include <random>
#include <thread>
#include <utility>

#include "platform/desktop/heap.h"
#include "platform/desktop/sdl_speakers.h"

namespace desktop {
namespace {

using Clock = std::chrono::steady_clock;
using Duration = std::chrono::duration<engine::Seconds>;

// While minimised no frame runs, but what the store could not write yet is still tried, or a kill would lose it. The
// store tries again a quarter of a second after meeting a held lock, and a few seconds after a fault.
constexpr int wake_while_minimised = 1000;  // ms

constexpr const char* icon = "marvendo.png";
constexpr const char* message_font = "ARLRDBD.TTF";

}  // namespace

DesktopApp::DesktopApp(const Options& options, const engine::Surface& surface, std::set<std::string> store_keys)
    : options_(options),
      window_(surface, options.fullscreen),
      graphics_(window_.renderer(), window_.viewport(), this),
      messages_(graphics_, options.assets / message_font),
      speakers_(open_speakers(*this)),
      store_(options.data_directory, *this, std::move(store_keys)),
      runtime_(host()),
      controls_(runtime_, messages_) {
  if (!window_.set_icon(options.assets / icon)) warn(icon, "not a readable picture");
  if (!graphics_.measure({"OK", options.assets / message_font, 32})) warn(message_font, "not a readable font");
  runtime_.on_scene_change([this](const engine::Scene&) {
    graphics_.release_old_frames();
    return_free_memory();
  });
}

engine::Host DesktopApp::host() {
  const SDL_Rect frame = window_.viewport();
  return {.graphics = &graphics_,
          .speakers = speakers_.get(),
          .store = &store_,
          .console = this,
          .assets = options_.assets,
          .frame = {static_cast<double>(frame.w), static_cast<double>(frame.h)},
          .seed = std::random_device()(),
          .clock_at_start = static_cast<unsigned>(std::time(nullptr))};
}

void DesktopApp::run(engine::Application& application) {
  const auto interval = std::chrono::duration_cast<Clock::duration>(Duration(application.surface().frame_interval));
  runtime_.launch(application);
  auto last_step = Clock::now();
  auto next_frame = last_step;
  while (!closed_ && !runtime_.ended()) {
    for (SDL_Event event; SDL_PollEvent(&event);) handle(event);
    if (window_.minimised()) {
      wait_while_minimised();
      last_step = Clock::now();
      continue;
    }

    const auto now = Clock::now();
    runtime_.step(Duration(now - std::exchange(last_step, now)).count());
    draw();

    // The display may be faster than the game, or not hold it back at all. A late frame is not made up for.
    next_frame = std::max(next_frame + interval, Clock::now());
    std::this_thread::sleep_until(next_frame);
  }
}

void DesktopApp::handle(const SDL_Event& event) {
  if (event.type == SDL_QUIT) closed_ = true;
  controls_.handle(event, window_.size());
}

void DesktopApp::wait_while_minimised() {
  runtime_.enter_background();
  // The store's clock goes on with the wall clock; the game's stands still.
  for (auto last_step = Clock::now(); window_.minimised() && !closed_;) {
    if (SDL_Event event; SDL_WaitEventTimeout(&event, wake_while_minimised)) handle(event);
    const auto now = Clock::now();
    store_.step(Duration(now - std::exchange(last_step, now)).count());
  }
  if (!closed_) runtime_.enter_foreground();
}

void DesktopApp::draw() {
  graphics_.set_viewport(window_.viewport());
  graphics_.clear();
  runtime_.draw();
  messages_.draw();
  SDL_RenderPresent(window_.renderer());
}

void DesktopApp::log(const std::string& tag, const std::string& text) {
  if (options_.verbose) std::cerr << (tag.empty() ? "" : tag + ": ") + text + '\n';
}

void DesktopApp::warn(const std::string& file, const std::string& reason) {
  if (file == message_font && std::exchange(warned_of_font_, true)) return;  // labels use it too
  std::cerr << "marvendo: warning: " + file + ": " + reason + '\n';
}

void DesktopApp::show_message(const std::string& title, const std::string& text) { messages_.show(title, text); }

}  // namespace desktop
