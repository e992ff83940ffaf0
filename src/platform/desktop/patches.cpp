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

// A run of alike cells along a row of them, in the patch that it extends or begins.
struct Strip {
  int first, end;
  bool solid;
  std::size_t patch;
};

}  // namespace

// A strip extends the patch of the same strip in the row above, if there is one. Those of a row run from left to
// right, so the row above is looked through once for all of them.
std::vector<Patch> find_patches(const Bitmap& bitmap, std::size_t* compared) {
  std::size_t ignored = 0;
  std::size_t& count = compared ? *compared : ignored;
  const auto share = [](int pixels, int of) { return std::min(static_cast<float>(pixels) / of, 1.0f); };
  std::vector<Patch> patches;
  std::vector<Strip> above, here;
  for (int y = 0; y < bitmap.height; y += cell) {
    std::vector<Cover> row;
    for (int x = 0; x < bitmap.width; x += cell) row.push_back(cover_of_cell(bitmap, x, y));
    auto next = above.begin();
    for (int first = 0, end = 0; first < std::ssize(row); first = end) {
      while (end < std::ssize(row) && row[end] == row[first]) ++end;
      if (row[first] == Cover::clear) continue;
      const bool solid = row[first] == Cover::solid;
      for (; next != above.end() && next->first < first; ++next) ++count;
      ++count;  // and the one that it is held against
      const bool extends = next != above.end() && next->first == first && next->end == end && next->solid == solid;
      if (extends) {
        patches[next->patch].bottom = share(y + cell, bitmap.height);
      } else {
        patches.push_back({share(first * cell, bitmap.width), share(y, bitmap.height), share(end * cell, bitmap.width),
                           share(y + cell, bitmap.height), solid});
      }
      here.push_back({first, end, solid, extends ? next->patch : patches.size() - 1});
    }
    std::swap(above, here);
    here.clear();
  }
  return patches;
}

}  // namespace desktop
