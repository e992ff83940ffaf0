/*
 * Fits the canvas into a window and converts points and boxes between the two. The conversions
 * take the viewport that letterbox returns: they scale by its size, shift by its corner and turn y
 * over, since canvas y grows upwards.
 */
#include "platform/desktop/viewport.h"

#include <algorithm>
#include <cmath>

namespace desktop {

using engine::canvas;

namespace {

int rounded(double value) { return static_cast<int>(std::lround(value)); }

}  // namespace

SDL_Rect letterbox(int width, int height) {
  const double scale = std::min(width / canvas.width, height / canvas.height);
  // At least one pixel a side, or to_canvas would divide by zero for a window of no size.
  const int inner_width = std::max(rounded(canvas.width * scale), 1);
  const int inner_height = std::max(rounded(canvas.height * scale), 1);
  return {(width - inner_width) / 2, (height - inner_height) / 2, inner_width, inner_height};
}

engine::Point to_canvas(const SDL_Rect& viewport, SDL_FPoint pixel) {
  return {(pixel.x - viewport.x) * canvas.width / viewport.w,
          canvas.height - (pixel.y - viewport.y) * canvas.height / viewport.h};
}

SDL_FPoint to_pixels(const SDL_Rect& viewport, engine::Point point) {
  return {static_cast<float>(viewport.x + point.x * viewport.w / canvas.width),
          static_cast<float>(viewport.y + (canvas.height - point.y) * viewport.h / canvas.height)};
}

SDL_Rect to_pixels(const SDL_Rect& viewport, const engine::Rect& box) {
  const SDL_FPoint first = to_pixels(viewport, engine::Point{box.x, box.top()});
  const SDL_FPoint last = to_pixels(viewport, engine::Point{box.right(), box.y});
  // Edges are rounded rather than sizes, so that boxes sharing an edge still meet: edges at 10.4
  // and 20.6 give 10 and 21, a width of 11.
  return {rounded(first.x), rounded(first.y), rounded(last.x) - rounded(first.x), rounded(last.y) - rounded(first.y)};
}

}  // namespace desktop
