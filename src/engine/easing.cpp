/*
 * Maps the share of time gone to the share of the way gone with plain functions that keep no
 * state. The in-out curves play the "in" curve at half size, then its mirror image, and the halves
 * meet at 0.5.
 */
#include <cmath>
#include <numbers>

#include "engine/action.h"

namespace engine {
namespace {

// Dips below zero first: with the usual overshoot, t = 0.5 gives about -0.088.
double backing(double t, double overshoot) { return t * t * ((overshoot + 1) * t - overshoot); }

constexpr double usual_overshoot = 1.70158;  // a tenth of the way

}  // namespace

double linear(double t) { return t; }

double back_in(double t) { return backing(t, usual_overshoot); }

double back_out(double t) { return 1 - back_in(1 - t); }

double back_in_out(double t) {
  constexpr double overshoot = usual_overshoot * 1.525;  // still a tenth, over half the way
  return t < 0.5 ? backing(2 * t, overshoot) / 2 : 1 - backing(2 - 2 * t, overshoot) / 2;
}

double elastic_in(double t) {
  constexpr double period = 0.3;
  // The formula gives about -0.0005 at 0, so the start is pinned to exactly 0.
  return t <= 0 ? 0 : std::exp2(10 * (t - 1)) * std::cos((t - 1) * 2 * std::numbers::pi / period);
}

double elastic_in_out(double t) { return t < 0.5 ? elastic_in(2 * t) / 2 : 1 - elastic_in(2 - 2 * t) / 2; }

}  // namespace engine
