// Where the canvas lies in a window, and the way between design units and pixels.
#pragma once

#include <SDL_rect.h>

#include "engine/geometry.h"

namespace desktop {

// The largest area of the canvas's shape, centred in one of this size.
SDL_Rect letterbox(int width, int height);

// Pixels count from the top left. A point outside the viewport lies outside the canvas.
engine::Point to_canvas(const SDL_Rect& viewport, SDL_FPoint pixel);
SDL_FPoint to_pixels(const SDL_Rect& viewport, engine::Point point);
SDL_Rect to_pixels(const SDL_Rect& viewport, const engine::Rect& box);

}  // namespace desktop
