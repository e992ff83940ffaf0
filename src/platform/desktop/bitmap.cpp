#include "platform/desktop/bitmap.h"

#include <png.h>

#include <algorithm>

#include "platform/desktop/heap.h"
#include "platform/desktop/owned.h"

namespace desktop {
namespace {

constexpr unsigned longest_side = 8192;

// Linear filtering mixes in the colour of a clear pixel, which is mostly black and would give a dark fringe. So each
// clear pixel next to a painted one takes that one's colour.
void bleed_into_clear_pixels(Bitmap& bitmap) {
  const int width = bitmap.width;
  const auto row = [&](int y) { return bitmap.row(std::clamp(y, 0, bitmap.height - 1)); };
  const auto tint = [](Bitmap::Pixel& pixel, Bitmap::Pixel like) {
    if (pixel.a == 0) pixel = {like.b, like.g, like.r, 0};
  };
  for (int y = 0; y < bitmap.height; ++y) {
    Bitmap::Pixel *const above = row(y - 1), *const here = row(y), *const below = row(y + 1);
    for (int x = 0; x < width; ++x) {
      if (here[x].a == 0) continue;
      const int left = std::max(x - 1, 0), right = std::min(x + 1, width - 1);
      if (above[x].a != 0 && below[x].a != 0 && here[left].a != 0 && here[right].a != 0) continue;
      for (int column = left; column <= right; ++column) {
        // Where paint ends along a row, the rows above and below are tinted too: that covers the diagonal neighbours.
        if (column != x && here[column].a != 0) continue;
        for (Bitmap::Pixel* line : {above, here, below}) tint(line[column], here[x]);
      }
    }
  }
}

}  // namespace

std::optional<Bitmap> read_png(const std::filesystem::path& file) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  const Owned<png_image, png_image_free> reading(&image);
  if (!png_image_begin_read_from_file(&image, file.c_str())) return std::nullopt;
  if (image.width > longest_side || image.height > longest_side) return std::nullopt;

  const bool has_alpha = image.format & PNG_FORMAT_FLAG_ALPHA;
  image.format = PNG_FORMAT_BGRA;
  Bitmap bitmap{.width = static_cast<int>(image.width),
                .height = static_cast<int>(image.height),
                .pixels = std::pmr::vector<Bitmap::Pixel>(std::size_t{image.width} * image.height, huge_pages())};
  if (!png_image_finish_read(&image, nullptr, bitmap.pixels.data(), 0, nullptr)) return std::nullopt;

  bitmap.opaque = !has_alpha || std::ranges::all_of(bitmap.pixels, [](Bitmap::Pixel pixel) { return pixel.a == 255; });
  if (!bitmap.opaque) bleed_into_clear_pixels(bitmap);
  return bitmap;
}

}  // namespace desktop
