#pragma once

#include <SDL.h>

#include <filesystem>

#include "engine/runtime.h"
#include "platform/desktop/owned.h"

namespace desktop {

// A resizable window that opens in the canvas's shape, with its renderer. SDL is running while it lives.
class Window {
 public:
  Window(const engine::Surface& surface, bool fullscreen);  // throws std::runtime_error without a display

  bool set_icon(const std::filesystem::path& png);  // false for a broken file
  SDL_Renderer* renderer() const { return renderer_.get(); }
  SDL_Rect viewport() const;  // in pixels
  SDL_Point size() const;     // in the mouse's units, which on a dense screen are larger than pixels
  bool minimised() const;

 private:
  struct Video {
    Video();
    ~Video() { SDL_Quit(); }
  };

  Video video_;
  Owned<SDL_Window, SDL_DestroyWindow> window_;
  Owned<SDL_Renderer, SDL_DestroyRenderer> renderer_;
};

}  // namespace desktop
