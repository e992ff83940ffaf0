#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory_resource>
#include <optional>
#include <vector>

namespace desktop {

// A decoded picture, row by row from the top. Its colours are not multiplied by their alpha.
struct Bitmap {
  struct Pixel {
    std::uint8_t b, g, r, a;
    bool operator==(const Pixel&) const = default;
  };

  int width = 0;
  int height = 0;
  bool opaque = false;
  std::pmr::vector<Pixel> pixels;

  Pixel* row(std::ptrdiff_t y) { return &pixels[y * width]; }
  const Pixel* row(std::ptrdiff_t y) const { return &pixels[y * width]; }
};

// None for a file that is absent, broken or absurdly large. Safe on any thread.
std::optional<Bitmap> read_png(const std::filesystem::path& file);

// Fits within `longest_side` pixels each way, keeping its shape. Each pixel is the mean of those that it covers,
// weighted by their alpha, so that clear ones lend it no colour.
Bitmap shrunk(const Bitmap& bitmap, int longest_side);

}  // namespace desktop
