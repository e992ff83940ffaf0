#pragma once

#include "engine/runtime.h"
#include "platform/desktop/controls.h"
#include "platform/desktop/file_store.h"
#include "platform/desktop/options.h"
#include "platform/desktop/window.h"

namespace desktop {

// The engine in a window, with the desktop's back ends around it.
class DesktopApp final : private engine::Console {
 public:
  // Opens the window and starts the engine, with a store that keeps `store_keys` first. Throws std::runtime_error
  // without a display.
  DesktopApp(const Options& options, const engine::Surface& surface, std::set<std::string> store_keys);

  void run(engine::Application& application);  // from its launch until it ends or the window is closed

 private:
  void log(const std::string& tag, const std::string& text) override;
  void warn(const std::string& file, const std::string& reason) override;
  void show_message(const std::string& title, const std::string& text) override;

  engine::Host host();
  void handle(const SDL_Event& event);
  void wait_while_minimised();
  void draw();

  Options options_;
  bool warned_of_font_ = false;
  Window window_;
  SdlGraphics graphics_;
  MessageBox messages_;
  std::unique_ptr<engine::Speakers> speakers_;
  FileStore store_;
  engine::Runtime runtime_;
  Controls controls_;
  bool closed_ = false;
};

}  // namespace desktop
