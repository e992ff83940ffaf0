#pragma once

#include <SDL_rect.h>

#include "desktop/process.h"
#include "platform/desktop/bitmap.h"

namespace desktop {

// An X server of its own, with a mouse, a keyboard and eyes.
class VirtualScreen {
 public:
  VirtualScreen(int width, int height);

  std::string display_setting() const { return "DISPLAY=:" + number_; }
  std::string xdotool(const std::string& arguments) const;  // what it prints

  // How much of the picture's solid part is seen in that area of the screen, from 0 to 1.
  double share_seen(const Bitmap& picture, SDL_Rect area) const;
  std::vector<Bitmap::Pixel> pixels() const;  // the whole screen now, row by row

 private:
  int width_;
  int height_;
  Scratch scratch_;
  Process server_;
  std::string number_;
};

}  // namespace desktop
