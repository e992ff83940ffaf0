/*
 * Emits, moves and paints the particles of one effect. Each tick adds to a debt of due particles,
 * pays it off in whole ones as far as the effect's own limit and the allowance shared through
 * `core()` permit, then ages them all and removes the dead. What a particle draws by chance is
 * fixed at its birth; painting only works out where it stands in its life. The shared counters
 * must match the living particles, so whatever removes particles also gives back their share.
 */
#include "engine/particles.h"

#include <algorithm>
#include <cmath>

#include "engine/core.h"

namespace engine {
namespace {

// A value that changes evenly over a particle's life.
struct Ramp {
  double start = 0;
  double end = 0;

  double at(double share) const { return start + (end - start) * share; }
};

// Maps the random number from 0 to 1 onto -1 to 1: with a middle of 10 and a spread of 4, a share
// of 0.75 gives 12. Without a spread no random number is used up.
double draw(Varying value) {
  if (value.spread == 0) return value.middle;
  auto& chance = core().particle_chance;
  return value.middle + value.spread * (2.0 * static_cast<double>(chance()) / std::minstd_rand::max() - 1);
}

Point heading(double degrees) { return {std::cos(radians(degrees)), std::sin(radians(degrees))}; }

// The spread stays as the recipe has it; a byte of 51 becomes 0.2.
void set_middles(std::array<Varying, 4>& parts, Color color) {
  const std::array bytes{color.r, color.g, color.b, color.a};
  for (std::size_t i = 0; i < parts.size(); ++i) parts[i].middle = bytes[i] / 255.0;
}

}  // namespace

// Radial particles use `radius` and `angle`, the others `offset`, `velocity` and the two pulls;
// the rest serves both.
struct Particles::Particle {
  Point origin;  // where on the screen the emitter was
  Seconds age = 0;
  Seconds life = 0;
  Point offset, velocity;
  double outward_pull = 0, sideways_pull = 0;
  Ramp radius, angle;
  Ramp size, rotation;
  std::array<Ramp, 4> color;

  void fly(Point gravity, Seconds time) {
    Point pull = gravity;
    if (outward_pull != 0 || sideways_pull != 0) {
      const double distance = std::sqrt(offset.x * offset.x + offset.y * offset.y);
      // At the emitter itself there is no outward direction, so neither pull acts there and
      // nothing is divided by zero.
      const Point outward = distance > 0 ? offset * (1 / distance) : Point{};
      pull = pull + outward * outward_pull + Point{-outward.y, outward.x} * sideways_pull;
    }
    // The new velocity already moves the offset: from rest, a pull of -100 over 0.1 seconds gives
    // a velocity of -10 and an offset of -1.
    velocity = velocity + pull * time;
    offset = offset + velocity * time;
  }
};

// The recipe is this effect's own object, so the colour setters change no other effect. Members
// are initialised in the order of their declaration, so `recipe_` must stay declared before
// `pixels_each_` and `duration_`, which read it.
Particles::Particles(const std::string& file)
    : file_(file),
      recipe_(std::make_unique<ParticleRecipe>(core().assets.particles(file))),
      pixels_each_(particle_pixels(*recipe_)),
      duration_(recipe_->duration) {
  if (!recipe_->picture.empty()) set_picture(recipe_->picture);
}

Particles::~Particles() { give_back(particles_.size()); }

// Undoes what `advance` adds for each particle. `pixels_each_` never changes after construction,
// so both sides use the same amount.
void Particles::give_back(std::size_t count) const {
  auto& all = core();
  all.particles_alive -= static_cast<int>(count);
  all.particle_pixels -= static_cast<double>(count) * pixels_each_;
}

void Particles::restart() {
  // Comes before the clearing, which would lose the count.
  give_back(particles_.size());
  particles_.clear();
  elapsed_ = 0;
  owed_ = 0;
  emitting_ = true;
}

void Particles::stop() { emitting_ = false; }

int Particles::living() const { return static_cast<int>(particles_.size()); }

// Reaches only particles emitted from now on, since the living ones hold their colours already.
void Particles::set_start_color(Color color) { set_middles(recipe_->start_color, color); }

void Particles::set_end_color(Color color) { set_middles(recipe_->end_color, color); }

void Particles::set_picture(const std::string& file) { picture_ = core().assets.picture(file); }

void Particles::emit(Point origin) {
  const ParticleRecipe& recipe = *recipe_;
  Particle& particle = particles_.emplace_back();
  particle.origin = origin;
  // Kept above zero because `paint` divides by it.
  particle.life = std::max(draw(recipe.life), 0.001);
  particle.size.start = std::max(draw(recipe.start_size), 0.0);
  // A negative end repeats the size just drawn; drawing anew would make the particle grow or
  // shrink.
  particle.size.end = recipe.end_size.middle < 0 ? particle.size.start : std::max(draw(recipe.end_size), 0.0);
  particle.rotation = {draw(recipe.start_rotation), draw(recipe.end_rotation)};
  for (std::size_t i = 0; i < particle.color.size(); ++i) {
    particle.color[i] = {std::clamp(draw(recipe.start_color[i]), 0.0, 1.0),
                         std::clamp(draw(recipe.end_color[i]), 0.0, 1.0)};
  }

  const double angle = draw(recipe.angle);
  if (recipe.radial) {
    particle.radius = {draw(recipe.start_radius), draw(recipe.end_radius)};
    // The ramp spans the whole life, so 90 degrees a second over 2 seconds ends 180 degrees
    // further on.
    particle.angle = {angle, angle + draw(recipe.turn_per_second) * particle.life};
  } else {
    particle.offset = {draw(recipe.x), draw(recipe.y)};
    particle.velocity = heading(angle) * draw(recipe.speed);
    particle.outward_pull = draw(recipe.outward_pull);
    particle.sideways_pull = draw(recipe.sideways_pull);
  }
}

void Particles::advance(Seconds time) {
  if (emitting_) {
    const bool endless = duration_ < 0;
    // A tick that outlasts the emission counts only in part: with 0.1 seconds left, a tick of 0.25
    // at 40 a second adds 4, not 10. `time` must not be negative, as `std::clamp` needs its bounds
    // in order.
    owed_ += recipe_->per_second * (endless ? time : std::clamp(duration_ - elapsed_, 0.0, time));
    elapsed_ += time;
    emitting_ = endless || elapsed_ < duration_;
    if (owed_ >= 1) {
      const Point origin = to_screen()({});
      auto& all = core();
      const double most_pixels = most_particle_fill * canvas.width * canvas.height;
      for (; owed_ >= 1 && living() < recipe_->most_alive; --owed_) {
        if (all.particles_alive >= most_living_particles || all.particle_pixels + pixels_each_ > most_pixels) {
          // A file that was cut down has been named already.
          if (!all.assets.warned(file_)) all.assets.warn(file_, "the other effects alive leave it fewer particles");
          break;
        }
        ++all.particles_alive;
        all.particle_pixels += pixels_each_;
        emit(origin);
      }
      // Whole particles that found no room are dropped, so they do not burst out later. With 3.4
      // due and room for one, 2.4 remain and 0.4 is kept.
      owed_ = std::fmod(owed_, 1);
    }
  }
  for (Particle& particle : particles_) {
    particle.age += time;
    if (!recipe_->radial) particle.fly(recipe_->gravity, time);
  }
  // Leaves only particles younger than their life, so the share that `paint` works out stays below
  // 1.
  give_back(std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.life; }));
}

void Particles::paint(Painter& painter, const Transform& to_screen) const {
  if (!picture_) return;
  for (const Particle& particle : particles_) {
    const double share = particle.age / particle.life;
    Transform emitter = to_screen;
    // Ungrouped particles take the node's present turn and scale but stay where they were emitted,
    // so a moving node leaves a trail.
    if (!grouped_) {
      emitter.tx = particle.origin.x;
      emitter.ty = particle.origin.y;
    }
    const Point at = recipe_->radial ? heading(particle.angle.at(share)) * particle.radius.at(share) : particle.offset;
    const auto part = [&](std::size_t i, int full) {
      return static_cast<std::uint8_t>(particle.color[i].at(share) * full);
    };
    // The unit square is centred on zero, so it turns about its middle and its scale is its size.
    // The rotation is negated because the recipe counts clockwise and `placing` counter-clockwise.
    painter.add(*picture_,
                {.shape = {-0.5, -0.5, 1, 1},
                 .to_screen = emitter * Transform::placing(at, -particle.rotation.at(share), particle.size.at(share)),
                 .color = {part(0, 255), part(1, 255), part(2, 255), part(3, opacity())},
                 .blend = recipe_->blend});
  }
}

}  // namespace engine
