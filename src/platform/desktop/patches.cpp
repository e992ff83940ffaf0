#include "platform/desktop/patches.h"

#include <algorithm>

namespace desktop {
namespace {

constexpr int cell = 32;  // pixels

enum class Cover { clear, mixed, solid };

// Filtering reaches one pixel beyond the cell.
Cover cover_of_cell(const Bitmap& bitmap, int left, int top) {
  const int first = std::max(left - 1, 0), end = std::min(left + cell + 1, bitmap.width);
  const std::uint8_t alpha = bitmap.row(top)[left].a;
  if (alpha != 0 && alpha != 255) return Cover::mixed;
  for (int y = std::max(top - 1, 0); y < std::min(top + cell + 1, bitmap.height); ++y) {
    const Bitmap::Pixel* row = bitmap.row(y);
    if (std::any_of(row + first, row + end, [&](Bitmap::Pixel pixel) { return pixel.a != alpha; })) return Cover::mixed;
  }
  return alpha == 0 ? Cover::clear : Cover::solid;
}

void add_or_extend(std::vector<Patch>& patches, const Patch& strip) {
  const auto above = std::ranges::find_if(patches, [&](const Patch& patch) {
    return patch.bottom == strip.top && patch.left == strip.left && patch.right == strip.right &&
           patch.solid == strip.solid;
  });
  if (above == patches.end()) {
    patches.push_back(strip);
  } else {
    above->bottom = strip.bottom;
  }
}

}  // namespace

std::vector<Patch> find_patches(const Bitmap& bitmap) {
  const auto share = [](int pixels, int of) { return std::min(static_cast<float>(pixels) / of, 1.0f); };
  std::vector<Patch> patches;
  for (int y = 0; y < bitmap.height; y += cell) {
    std::vector<Cover> row;
    for (int x = 0; x < bitmap.width; x += cell) row.push_back(cover_of_cell(bitmap, x, y));
    for (int first = 0, end = 0; first < std::ssize(row); first = end) {
      while (end < std::ssize(row) && row[end] == row[first]) ++end;
      if (row[first] == Cover::clear) continue;
      add_or_extend(patches,
                    {share(first * cell, bitmap.width), share(y, bitmap.height), share(end * cell, bitmap.width),
                     share(y + cell, bitmap.height), row[first] == Cover::solid});
    }
  }
  return patches;
}

}  // namespace desktop
