// What a particle plist holds.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/host.h"

namespace engine {

// Each particle draws its own value from `middle` give or take `spread`.
struct Varying {
  double middle = 0;
  double spread = 0;
};

struct ParticleRecipe {
  std::string picture;
  Blend blend = Blend::normal;
  int most_alive = 0;
  double per_second = 0;
  Seconds duration = 0;  // -1: endless
  Varying life, angle, x, y;
  Varying start_size, end_size;  // an end size of -1 keeps the size
  Varying start_rotation, end_rotation;
  std::array<Varying, 4> start_color, end_color;  // red, green, blue, alpha: 0 to 1

  bool radial = false;
  // Particles that fly and fall.
  Point gravity;
  Varying speed, outward_pull, sideways_pull;
  // Particles that circle.
  Varying start_radius, end_radius, turn_per_second;
};

// Throws an std::exception that says what is wrong with the text.
ParticleRecipe parse_particles(std::string_view text);

// Without a graphics card every particle's pixels cost time, so the effects alive at once, in all scenes together,
// may hold no more than these. The game's own hold 463 particles and 1.42 canvases at the most (the kitten's bath).
inline constexpr int most_living_particles = 2000;
inline constexpr double most_particle_fill = 8;  // canvases, each particle counted as its largest size shows

// What one of the recipe's particles covers at its largest, in whole pixels of the canvas so that sums are exact, and
// at most the canvas, since what lies beyond it is not drawn.
double particle_pixels(const ParticleRecipe& recipe);

// Holds fewer particles at once if the recipe asks for more than the caps. Answers why, or nothing if it was light.
std::string cut_down(ParticleRecipe& recipe);

}  // namespace engine
