#pragma once

#include "engine/runtime.h"

namespace replay {

// The desktop's own drawing, into memory. Until the first shot it only measures text. What it cannot draw is said to
// the console, which must outlive it.
class Camera : public engine::Graphics {
 public:
  Camera(engine::Size frame, engine::Console& console);
  ~Camera() override;

  bool shoot(engine::Runtime& runtime, const std::filesystem::path& file);  // false if it cannot be written

  std::optional<engine::Size> measure(const engine::TextLine& line) override { return ruler_->measure(line); }
  // The engine asks for these three only while it draws.
  std::vector<std::unique_ptr<engine::Texture>> decode(std::span<const std::filesystem::path> files) override;
  std::unique_ptr<engine::Texture> typeset(const engine::TextLine& line) override;
  void draw(const engine::Batch& batch) override;

 private:
  struct Studio;

  engine::Size frame_;
  engine::Console& console_;
  std::unique_ptr<engine::Graphics> ruler_;
  std::unique_ptr<Studio> studio_;
};

}  // namespace replay
