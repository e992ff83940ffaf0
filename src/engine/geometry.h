// Points, boxes and transforms, in design units: a 768 by 1024 canvas whose origin is at the bottom left.
#pragma once

#include <cstdint>
#include <optional>

namespace engine {

using Seconds = double;

struct Point {
  double x = 0;
  double y = 0;

  constexpr Point() = default;
  // Takes any mix of whole and real numbers, so that braces never complain of narrowing.
  template <class X, class Y>
  constexpr Point(X x_, Y y_) : x(static_cast<double>(x_)), y(static_cast<double>(y_)) {}

  constexpr Point operator+(Point other) const { return {x + other.x, y + other.y}; }
  constexpr Point operator-(Point other) const { return {x - other.x, y - other.y}; }
  constexpr Point operator*(double factor) const { return {x * factor, y * factor}; }
  constexpr bool operator==(const Point&) const = default;
};

struct Size {
  double width = 0;
  double height = 0;

  constexpr Point middle() const { return {width / 2, height / 2}; }
  constexpr bool operator==(const Size&) const = default;
};

// A factor for each axis; one number stands for both.
struct Scale {
  double x = 1;
  double y = 1;

  constexpr Scale(double both = 1) : x(both), y(both) {}
  constexpr Scale(double x_, double y_) : x(x_), y(y_) {}
  constexpr bool operator==(const Scale&) const = default;
};

// An upright box, given by its lower-left corner. Edges count as inside; an empty box contains and meets nothing.
struct Rect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;

  constexpr double right() const { return x + width; }
  constexpr double top() const { return y + height; }
  constexpr Point centre() const { return {x + width / 2, y + height / 2}; }
  constexpr bool empty() const { return !(width > 0 && height > 0); }
  constexpr bool contains(Point p) const { return !empty() && p.x >= x && p.x <= right() && p.y >= y && p.y <= top(); }
  constexpr bool meets(const Rect& other) const {
    return !empty() && !other.empty() && x <= other.right() && other.x <= right() && y <= other.top() &&
           other.y <= top();
  }
  constexpr bool operator==(const Rect&) const = default;
};

struct Color {
  std::uint8_t r = 255;
  std::uint8_t g = 255;
  std::uint8_t b = 255;
  std::uint8_t a = 255;

  constexpr bool operator==(const Color&) const = default;
};

inline constexpr Rect canvas{0, 0, 768, 1024};
inline constexpr Point canvas_centre = canvas.centre();

// Maps (x, y) to (a x + c y + tx, b x + d y + ty).
struct Transform {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  // Scales, then turns counter-clockwise, then moves to `origin`.
  static Transform placing(Point origin, double degrees, Scale scale);

  constexpr Point operator()(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // The upright box around the transformed one.
  Rect around(const Rect& box) const;
  // Applies `inner` first.
  Transform operator*(const Transform& inner) const;
  // None when the transform flattens the plane.
  std::optional<Transform> inverse() const;
};

double radians(double degrees);
// The smallest box that holds both; an empty one adds nothing.
Rect joined(const Rect& first, const Rect& second);

}  // namespace engine
