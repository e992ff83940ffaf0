#include "platform/desktop/bitmap.h"

#include <png.h>

#include <algorithm>

#include "platform/desktop/owned.h"

namespace desktop {
namespace {

constexpr unsigned longest_side = 8192;

// Linear filtering mixes in the colour of a clear pixel, which is mostly black and would give a dark fringe. So each
// clear pixel next to a painted one takes that one's colour.
void bleed_into_clear_pixels(Bitmap& bitmap) {
  const auto at = [&](int x, int y) -> Bitmap::Pixel& { return bitmap.pixels[y * bitmap.width + x]; };
  const auto tint = [](Bitmap::Pixel& pixel, Bitmap::Pixel like) { pixel = {like.b, like.g, like.r, 0}; };
  // Where paint ends along a row, the rows above and below are tinted too: that covers the diagonal neighbours.
  const auto tint_column = [&](int x, int y, Bitmap::Pixel like) {
    for (int row = std::max(y - 1, 0); row <= std::min(y + 1, bitmap.height - 1); ++row) {
      if (at(x, row).a == 0) tint(at(x, row), like);
    }
  };
  for (int y = 0; y < bitmap.height; ++y) {
    for (int x = 0; x < bitmap.width; ++x) {
      const Bitmap::Pixel pixel = at(x, y);
      if (pixel.a == 0) continue;
      tint_column(x, y, pixel);
      if (x > 0 && at(x - 1, y).a == 0) tint_column(x - 1, y, pixel);
      if (x + 1 < bitmap.width && at(x + 1, y).a == 0) tint_column(x + 1, y, pixel);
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
                .pixels = std::vector<Bitmap::Pixel>(image.width * image.height)};
  if (!png_image_finish_read(&image, nullptr, bitmap.pixels.data(), 0, nullptr)) return std::nullopt;

  bitmap.opaque = !has_alpha || std::ranges::all_of(bitmap.pixels, [](Bitmap::Pixel pixel) { return pixel.a == 255; });
  if (!bitmap.opaque) bleed_into_clear_pixels(bitmap);
  return bitmap;
}

}  // namespace desktop
