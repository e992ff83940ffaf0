/*
 * Does the arithmetic of placing boxes and points: a Transform maps (x, y) to (a x + c y + tx, b x
 * + d y + ty). Transforms are built from a node-like placement, chained by multiplication and
 * undone by inverse.
 */
#include "engine/geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

double radians(double degrees) { return degrees * std::numbers::pi / 180; }

// Scales first, then turns, then moves to the origin.
Transform Transform::placing(Point origin, double degrees, Scale scale) {
  if (degrees == 0) return {scale.x, 0, 0, scale.y, origin.x, origin.y};
  const double cos = std::cos(radians(degrees));
  const double sin = std::sin(radians(degrees));
  return {cos * scale.x, sin * scale.x, -sin * scale.y, cos * scale.y, origin.x, origin.y};
}

// Negative parts of the two edges pull the corner back. A 10 by 20 box at the origin, turned by 90
// degrees, has edges (0, 10) and (-20, 0), so the result starts at x -20 and measures 20 by 10.
Rect Transform::around(const Rect& box) const {
  const Point corner = (*this)({box.x, box.y});
  const Point across{a * box.width, b * box.width};
  const Point up{c * box.height, d * box.height};
  return {corner.x + std::min(across.x, 0.0) + std::min(up.x, 0.0),
          corner.y + std::min(across.y, 0.0) + std::min(up.y, 0.0), std::abs(across.x) + std::abs(up.x),
          std::abs(across.y) + std::abs(up.y)};
}

// The inner transform is applied first, so the order matters.
Transform Transform::operator*(const Transform& inner) const {
  const Point origin = (*this)({inner.tx, inner.ty});
  return {a * inner.a + c * inner.b,
          b * inner.a + d * inner.b,
          a * inner.c + c * inner.d,
          b * inner.c + d * inner.d,
          origin.x,
          origin.y};
}

std::optional<Transform> Transform::inverse() const {
  const double det = a * d - b * c;
  // Written as a negation so that a NaN determinant is refused along with one near zero, such as a
  // scale of 0 gives.
  if (!(std::abs(det) > 1e-12)) return std::nullopt;
  return Transform{d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
}

Rect joined(const Rect& first, const Rect& second) {
  // An empty box adds nothing, so its position must not stretch the result.
  if (first.empty()) return second;
  if (second.empty()) return first;
  const double x = std::min(first.x, second.x);
  const double y = std::min(first.y, second.y);
  return {x, y, std::max(first.right(), second.right()) - x, std::max(first.top(), second.top()) - y};
}

}  // namespace engine
