#include "platform/desktop/bitmap.h"

#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>

#include "platform/desktop/heap.h"
#include "platform/desktop/owned.h"

namespace desktop {
namespace {

constexpr png_uint_32 longest_side = 8192;
// Longer files are refused: 240 times the game's own longest, of 279 KB.
constexpr std::size_t largest_file = std::size_t{64} << 20;
// The compressed pixels are read so many bytes at a time, so that little past the last row is inflated.
constexpr std::size_t compressed_piece = 1024;
// Once the rows are in, so much more may be read to reach the end of their stream and check the chunk that holds
// them: 50 times the most that the game's own pictures take, 20 bytes.
constexpr std::size_t past_the_rows = 1024;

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

struct Reader {
  png_structp png = png_create_read_struct(
      PNG_LIBPNG_VER_STRING, nullptr, [](png_structp png, png_const_charp) { png_longjmp(png, 1); },
      [](png_structp, png_const_charp) {});
  png_infop info = png ? png_create_info_struct(png) : nullptr;

  Reader() = default;
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;
  ~Reader() { png_destroy_read_struct(&png, &info, nullptr); }
};

// Of the chunks beside the pixels only the gamma changes what is drawn. The others, text above all, would be inflated
// and kept for nothing, and a small file can hold gigabytes of them.
void skip_unused_chunks(png_structp png) {
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
  static constexpr png_byte used[] = "gAMA\0sRGB";
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_AS_DEFAULT, used, 2);
}

// The file as libpng reads it. After the last row libpng inflates the rest of the pixels' stream, which a file of 1 MB
// can make a gigabyte of zeros, so reading ends soon after. Until then the chunk that holds the last row is checked,
// so that a damaged one still breaks the picture. Nor does a file that grows meanwhile get past the limit.
struct Source {
  FILE* stream;
  std::size_t left = largest_file;
  png_uint_32 height = 0;  // once the rows are being read
  std::size_t after_rows = 0;
  bool stopped = false;  // with all the rows in, which is no fault
};

void read_from(png_structp png, png_bytep bytes, std::size_t length) {
  auto& source = *static_cast<Source*>(png_get_io_ptr(png));
  const bool all_rows_in =
      source.height != 0 && (png_get_current_pass_number(png) > 6 || png_get_current_row_number(png) >= source.height);
  if (all_rows_in && (source.after_rows += length) > past_the_rows) {
    source.stopped = true;
    png_error(png, "all rows are in");
  }
  if (length > source.left || std::fread(bytes, 1, length, source.stream) != length) png_error(png, "cut off");
  source.left -= length;
}

// libpng reports an error by a long jump back to the start, which must pass over no destructor: none is here.
bool decode(png_structp png, png_infop info, Source& source, Bitmap& bitmap) {
  if (setjmp(png_jmpbuf(png))) return source.stopped;
  png_set_read_fn(png, &source, read_from);
  png_set_compression_buffer_size(png, compressed_piece);
  png_set_user_limits(png, longest_side, longest_side);
  skip_unused_chunks(png);
  png_read_info(png, info);

  const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
  const int type = png_get_color_type(png, info);
  bitmap.opaque = !(type & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS);
  png_set_expand(png);
  png_set_scale_16(png);
  png_set_gray_to_rgb(png);
  png_set_bgr(png);
  png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
  // A file without a gamma is taken to be in the screen's.
  png_set_alpha_mode(png, PNG_ALPHA_PNG, PNG_DEFAULT_sRGB);
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != width * sizeof(Bitmap::Pixel)) return false;

  bitmap.width = static_cast<int>(width);
  bitmap.height = static_cast<int>(height);
  bitmap.pixels.resize(std::size_t{width} * height);
  source.height = height;
  for (int pass = 0; pass < passes; ++pass) {
    for (int y = 0; y < bitmap.height; ++y) png_read_row(png, reinterpret_cast<png_bytep>(bitmap.row(y)), nullptr);
  }
  return true;
}

// A pipe swapped in for the file must not hold a decoder waiting for a writer.
FILE* open_regular_file(const std::filesystem::path& file) {
  const int descriptor = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) return nullptr;
  struct stat status {};
  const bool fits = fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) &&
                    static_cast<std::uintmax_t>(status.st_size) <= largest_file;
  FILE* const stream = fits ? fdopen(descriptor, "rb") : nullptr;
  if (!stream) close(descriptor);
  return stream;
}

}  // namespace

std::optional<Bitmap> read_png(const std::filesystem::path& file) {
  const Owned<FILE, std::fclose> stream(open_regular_file(file));
  if (!stream) return std::nullopt;
  Reader reader;
  if (!reader.png || !reader.info) return std::nullopt;
  Bitmap bitmap{.pixels = std::pmr::vector<Bitmap::Pixel>(huge_pages())};
  Source source{stream.get()};
  if (!decode(reader.png, reader.info, source, bitmap)) return std::nullopt;

  bitmap.opaque =
      bitmap.opaque || std::ranges::all_of(bitmap.pixels, [](Bitmap::Pixel pixel) { return pixel.a == 255; });
  if (!bitmap.opaque) bleed_into_clear_pixels(bitmap);
  return bitmap;
}

Bitmap shrunk(const Bitmap& bitmap, int longest_side) {
  const double scale = std::min(1.0, 1.0 * longest_side / std::max(bitmap.width, bitmap.height));
  const auto side = [&](int length) { return std::max(1, static_cast<int>(std::lround(length * scale))); };
  const int width = side(bitmap.width), height = side(bitmap.height);
  Bitmap small{.width = width,
               .height = height,
               .opaque = bitmap.opaque,
               .pixels = std::pmr::vector<Bitmap::Pixel>(std::size_t{1} * width * height)};
  const auto first = [](std::int64_t place, int length, int small_length) {
    return static_cast<int>(place * length / small_length);
  };
  for (int y = 0; y < small.height; ++y) {
    for (int x = 0; x < small.width; ++x) {
      std::uint64_t b = 0, g = 0, r = 0, a = 0, count = 0;
      for (int from_y = first(y, bitmap.height, small.height); from_y < first(y + 1, bitmap.height, small.height);
           ++from_y) {
        const Bitmap::Pixel* const row = bitmap.row(from_y);
        for (int from_x = first(x, bitmap.width, small.width); from_x < first(x + 1, bitmap.width, small.width);
             ++from_x) {
          const Bitmap::Pixel pixel = row[from_x];
          b += std::uint64_t{pixel.b} * pixel.a;
          g += std::uint64_t{pixel.g} * pixel.a;
          r += std::uint64_t{pixel.r} * pixel.a;
          a += pixel.a;
          ++count;
        }
      }
      if (a == 0) continue;
      const auto mean = [&](std::uint64_t sum) { return static_cast<std::uint8_t>((sum + a / 2) / a); };
      small.row(y)[x] = {mean(b), mean(g), mean(r), static_cast<std::uint8_t>((a + count / 2) / count)};
    }
  }
  return small;
}

}  // namespace desktop
