/*
 * Works out the value of each timeline of an animation at a given time and writes it into a pose.
 * Values are combined with the setup rather than with the pose's former content, so applying twice
 * changes nothing and times may come in any order. Parts that the animation does not key stay
 * untouched.
 */
#include "engine/rig.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

using Value = std::array<double, 4>;

// The height of the cubic from (0, 0) to (1, 1) with these handles, at `x`.
double along_curve(const Value& handles, double x) {
  const auto cubic = [](double first, double second, double t) {
    return 3 * (1 - t) * t * ((1 - t) * first + t * second) + t * t * t;
  };
  double low = 0;
  double high = 1;
  // Bisects for the curve's parameter, to within 1/16384. This needs a curve that rises steadily
  // in x.
  for (int halving = 0; halving < 14; ++halving) {
    const double middle = (low + high) / 2;
    (cubic(handles[0], handles[2], middle) < x ? low : high) = middle;
  }
  return cubic(handles[1], handles[3], low);
}

// None before the first key.
std::optional<Value> value_at(const Rig::Timeline& timeline, Seconds time) {
  // Finds the first key later than `time`, so a key counts from its exact moment, the last of
  // several at one time wins, and the division below never meets a zero span.
  const auto next = std::ranges::upper_bound(timeline.keys, time, {}, &Rig::Key::time);
  if (next == timeline.keys.begin()) return std::nullopt;
  const Rig::Key& key = *std::prev(next);
  if (next == timeline.keys.end() || key.stepped) return key.value;

  double share = (time - key.time) / (next->time - key.time);
  if (key.curve) share = along_curve(*key.curve, share);
  Value value = key.value;
  for (std::size_t i = 0; i < value.size(); ++i) {
    const double change = next->value[i] - key.value[i];
    // Turns the shorter way: from 350 to 10 degrees is a change of 20, not -340.
    value[i] += share * (timeline.channel == Rig::Channel::rotation ? std::remainder(change, 360) : change);
  }
  return value;
}

std::uint8_t byte(double value) { return static_cast<std::uint8_t>(std::clamp(value, 0.0, 255.0)); }

}  // namespace

void Rig::apply(const Animation& animation, Seconds time, Pose& pose) const {
  for (const Timeline& timeline : animation.timelines) {
    const auto keyed = value_at(timeline, time);
    // Zeros suit rotation and position, which are added to the setup; the other channels must ask
    // whether there was a key.
    const auto [first, second, third, fourth] = keyed.value_or(Value{});
    const int target = timeline.target;
    switch (timeline.channel) {
      case Channel::rotation: pose.bones[target].rotation = setup.bones[target].rotation + first; break;
      case Channel::position: pose.bones[target].position = setup.bones[target].position + Point{first, second}; break;
      case Channel::scale: {
        const Scale rest = setup.bones[target].scale;
        pose.bones[target].scale = keyed ? Scale{rest.x * first, rest.y * second} : rest;
        break;
      }
      case Channel::piece:
        pose.slots[target].piece = keyed ? static_cast<int>(first) : setup.slots[target].piece;
        break;
      case Channel::color:
        pose.slots[target].color =
            keyed ? Color{byte(first), byte(second), byte(third), byte(fourth)} : setup.slots[target].color;
        break;
    }
  }
}

void Rig::undo(const Animation& animation, Pose& pose) const {
  // No key comes before this time, so each channel falls back to the setup.
  apply(animation, -std::numeric_limits<Seconds>::infinity(), pose);
}

}  // namespace engine
