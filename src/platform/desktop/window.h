#pragma once

#include <SDL.h>

#include <filesystem>
#include <string>

#include "platform/desktop/owned.h"

namespace desktop {

// A resizable window that opens in the canvas's shape, with its renderer. SDL is running while it lives.
class Window {
 public:
  Window(const std::string& title, bool fullscreen);  // throws std::runtime_error without a display

  void set_icon(const std::filesystem::path& png);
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
