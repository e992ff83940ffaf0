/*
 * Turns the text of a particle plist into a recipe and works out what that recipe may cost. The
 * dictionary's values are first gathered under their keys and then read by name, so the order in
 * the file does not matter and a missing number takes a default. Parsing refuses absurd values by
 * throwing. Capping the particle count is a separate step, which changes the recipe in place and
 * rests on the largest size a particle can reach.
 */
#include "engine/particle_recipe.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <pugixml.hpp>
#include <stdexcept>

namespace engine {
namespace {

constexpr double most_particles = 10000;
constexpr double largest_number = 1e7;
constexpr double largest_size = 2048;  // twice the canvas
constexpr double additive_blending = 1;

class Plist {
 public:
  explicit Plist(std::string_view text) {
    if (!document_.load_buffer(text.data(), text.size())) throw std::runtime_error("not a readable plist");
    // A plist dictionary puts each value right after its key, as the next sibling. Text without
    // such a dictionary leaves the map empty and fails later, as `maxParticles` then reads 0.
    for (const pugi::xml_node key : document_.child("plist").child("dict").children("key")) {
      values_[key.child_value()] = key.next_sibling().text();
    }
  }

  std::string text(const std::string& key) { return values_[key].as_string(); }

  double number(const std::string& key, double otherwise = 0) {
    const double value = values_[key].as_double(otherwise);
    // The negated comparison also catches NaN, which would pass a plain `>`.
    if (!(std::abs(value) <= largest_number)) throw std::runtime_error("absurd " + key);
    return value;
  }

  Varying varying(const std::string& key) { return {number(key), number(key + "Variance")}; }

  Varying size(const std::string& key) {
    const Varying value = varying(key);
    // Only the upper end counts: 1500 give or take 600 may reach 2100 and is refused, while the -1
    // that keeps the size passes.
    if (value.middle + std::abs(value.spread) > largest_size) throw std::runtime_error("absurd " + key);
    return value;
  }

  std::array<Varying, 4> color(const std::string& key) {
    // The variance goes before the colour's name here, as in `startColorVarianceRed`, so `varying`
    // would not find it.
    const auto part = [&](const char* name) { return Varying{number(key + name), number(key + "Variance" + name)}; };
    return {part("Red"), part("Green"), part("Blue"), part("Alpha")};
  }

 private:
  // Owns the nodes that the handles in `values_` point into, so it has to live as long as they do.
  pugi::xml_document document_;
  std::map<std::string, pugi::xml_text> values_;
};

}  // namespace

ParticleRecipe parse_particles(std::string_view text) {
  Plist plist(text);
  ParticleRecipe recipe;

  const double most_alive = plist.number("maxParticles");
  // Checked before the cast, so that the number fits an int; 12.7 becomes 12.
  if (most_alive < 1 || most_alive > most_particles) throw std::runtime_error("absurd maxParticles");
  recipe.most_alive = static_cast<int>(most_alive);
  recipe.picture = plist.text("textureFileName");
  if (recipe.picture.empty()) throw std::runtime_error("names no picture");
  recipe.blend = plist.number("blendFuncDestination") == additive_blending ? Blend::additive : Blend::normal;

  recipe.duration = plist.number("duration");
  recipe.life = plist.varying("particleLifespan");
  recipe.per_second = plist.number("emissionRate");
  // Without a rate, the emitter keeps itself full: 100 particles that live 2 seconds make 50 a
  // second. The floor of 0.01 avoids dividing by a life of zero.
  if (recipe.per_second <= 0) recipe.per_second = most_alive / std::max(recipe.life.middle, 0.01);

  recipe.angle = plist.varying("angle");
  recipe.x.spread = plist.number("sourcePositionVariancex");
  recipe.y.spread = plist.number("sourcePositionVariancey");
  recipe.start_size = plist.size("startParticleSize");
  recipe.end_size = plist.size("finishParticleSize");
  recipe.start_rotation = plist.varying("rotationStart");
  recipe.end_rotation = plist.varying("rotationEnd");
  recipe.start_color = plist.color("startColor");
  recipe.end_color = plist.color("finishColor");

  recipe.radial = plist.number("emitterType") != 0;
  recipe.gravity = {plist.number("gravityx"), plist.number("gravityy")};
  recipe.speed = plist.varying("speed");
  recipe.outward_pull = {plist.number("radialAcceleration"), plist.number("radialAccelVariance")};
  recipe.sideways_pull = {plist.number("tangentialAcceleration"), plist.number("tangentialAccelVariance")};
  recipe.start_radius = plist.varying("maxRadius");
  recipe.end_radius = plist.varying("minRadius");
  recipe.turn_per_second = plist.varying("rotatePerSecond");
  return recipe;
}

double particle_pixels(const ParticleRecipe& recipe) {
  const auto largest = [](Varying size) { return std::max(size.middle + std::abs(size.spread), 0.0); };
  // A start of 30 give or take 10 and an end of -1 give a side of 40, thus 1600 pixels; the
  // negative end counts as 0.
  const double side = std::max(largest(recipe.start_size), largest(recipe.end_size));
  return std::ceil(std::min(side * side, canvas.width * canvas.height));
}

std::string cut_down(ParticleRecipe& recipe) {
  const double pixels = particle_pixels(recipe);
  const double most_pixels = most_particle_fill * canvas.width * canvas.height;
  // Particles that each cover the whole canvas leave room for 8. Those without any size cost no
  // pixels, so only the cap on their number holds, and nothing is divided by zero.
  const double most =
      std::min<double>(most_living_particles, pixels > 0 ? most_pixels / pixels : most_living_particles);
  if (recipe.most_alive <= most) return {};
  recipe.most_alive = static_cast<int>(std::max(most, 1.0));
  return "too heavy; cut down to " + std::to_string(recipe.most_alive) + " particles at once";
}

}  // namespace engine
