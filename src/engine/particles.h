#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/node.h"

namespace engine {

struct ParticleRecipe;
struct Picture;

// A particle system from a plist file. It emits from its making, also while hidden.
class Particles : public Node {
 public:
  using Source = std::string;
  explicit Particles(const std::string& file);
  ~Particles() override;

  void restart();  // drops the living particles and emits from the beginning
  void stop();     // emits no more; the living ones live out their time
  int living() const;

  void set_duration(Seconds duration) { duration_ = duration; }  // of the emission; -1 is endless
  void set_start_color(Color color);
  void set_end_color(Color color);
  void set_picture(const std::string& file);
  void set_grouped(bool grouped) { grouped_ = grouped; }  // the particles move with the node

  void advance(Seconds time) override;
  void paint(Painter& painter, const Transform& to_screen) const override;

 private:
  struct Particle;

  void emit(Point origin);
  void give_back(std::size_t count) const;  // of the allowance that all effects share

  std::string file_;
  std::unique_ptr<ParticleRecipe> recipe_;
  double pixels_each_;
  std::shared_ptr<Picture> picture_;
  std::vector<Particle> particles_;
  Seconds duration_;
  Seconds elapsed_ = 0;
  double owed_ = 0;  // particles that are due, in fractions
  bool emitting_ = true;
  bool grouped_ = false;
};

}  // namespace engine
