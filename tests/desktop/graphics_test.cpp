#include <SDL_image.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <array>
#include <functional>
#include <random>

#include "desktop/support.h"
#include "platform/desktop/bitmap.h"
#include "platform/desktop/message_box.h"
#include "platform/desktop/patches.h"
#include "platform/desktop/sdl_graphics.h"
#include "platform/desktop/viewport.h"

namespace desktop {
namespace {

using engine::Blend;
using Surface = Owned<SDL_Surface, SDL_FreeSurface>;

constexpr Uint32 black = 0xff000000, red = 0xffff0000, blue = 0xff0000ff, clear = 0;

std::uint32_t number_at(const std::string& bytes, std::size_t at, int length = 4) {
  std::uint32_t number = 0;
  for (const char byte : bytes.substr(at, length)) number = number << 8 | static_cast<unsigned char>(byte);
  return number;
}

void set_number_at(std::string& bytes, std::size_t at, std::uint32_t number, int length = 4) {
  for (int i = length - 1; i >= 0; --i, number >>= 8) bytes[at + i] = static_cast<char>(number & 0xff);
}

// Where each of a font's tables starts, by the place of that number in its directory.
std::vector<std::size_t> table_starts(const std::string& font) {
  std::vector<std::size_t> places;
  for (std::uint32_t table = 0; table < number_at(font, 4, 2); ++table) places.push_back(12 + 16 * table + 8);
  return places;
}

// The font as the one face of a collection, whose tables are found from the start of the collection.
std::string collection(std::string font) {
  const std::string header("ttcf\0\1\0\0\0\0\0\1\0\0\0\x10", 16);
  for (const std::size_t place : table_starts(font)) {
    set_number_at(font, place, number_at(font, place) + header.size());
  }
  return header + font;
}

// The font with a table of control values, which nothing checks against its other tables, that makes it `size` bytes.
std::string padded(std::string font, std::size_t size) {
  for (const std::size_t place : table_starts(font)) {
    if (font.substr(place - 8, 4) != "cvt ") continue;
    set_number_at(font, place, font.size());
    set_number_at(font, place + 4, size - font.size());
  }
  font.resize(size);
  return font;
}

void limit_memory_to(rlim_t more) {
  long pages = 0;
  std::ifstream("/proc/self/statm") >> pages;
  const rlim_t room = pages * sysconf(_SC_PAGESIZE) + more;
  const rlimit limit{room, room};
  setrlimit(RLIMIT_AS, &limit);
}

long figure_in(const std::string& file, const std::string& figure) {
  std::ifstream lines(file);
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with(figure + ':')) return std::stol(line.substr(figure.size() + 1));
  }
  return -1;
}

long kibibytes_of(const std::string& figure) { return figure_in("/proc/self/status", figure); }

std::string png_chunk(const std::string& type, const std::string& data) {
  const auto number = [](uLong value) {
    return std::string{static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
                       static_cast<char>(value)};
  };
  const std::string body = type + data;
  return number(data.size()) + body + number(crc32(0, reinterpret_cast<const Bytef*>(body.data()), body.size()));
}

std::string deflated(const std::string& text) {
  uLongf size = compressBound(text.size());
  std::string packed(size, '\0');
  compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(text.data()), text.size(),
            Z_BEST_COMPRESSION);
  packed.resize(size);
  return packed;
}

// The canvas is 96 by 128 pixels, with a bar of 52 on either side.
struct GraphicsTest : testing::Test {
  fs::path png(const std::string& name, int width, std::vector<Uint32> pixels) {
    const int height = static_cast<int>(pixels.size()) / width;
    const Surface picture(
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_ARGB8888));
    IMG_SavePNG(picture.get(), (scratch / name).c_str());
    return scratch / name;
  }

  void draw(Uint32 color, engine::Rect box, std::uint8_t opacity = 255, Blend blend = Blend::normal,
            std::optional<engine::Rect> clip = {}) {
    const auto textures = graphics.decode(std::vector{png("plain.png", 2, {color, color, color, color})});
    const auto corner = [&](float u, float v) {
      return engine::Vertex{static_cast<float>(box.x + u * box.width), static_cast<float>(box.top() - v * box.height),
                            u, v, engine::Color{.a = opacity}};
    };
    graphics.draw({*textures[0], blend, clip, std::vector{corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 1)}});
  }

  Uint32 pixel(int x, int y) {
    SDL_RenderFlush(renderer.get());
    return static_cast<const Uint32*>(screen->pixels)[y * screen->w + x] | black;
  }

  Scratch scratch;
  Surface screen{SDL_CreateRGBSurfaceWithFormat(0, 200, 128, 32, SDL_PIXELFORMAT_RGB888)};
  Owned<SDL_Renderer, SDL_DestroyRenderer> renderer{SDL_CreateSoftwareRenderer(screen.get())};
  Warnings warnings;
  SdlGraphics graphics{renderer.get(), letterbox(200, 128), &warnings};
};

// A thin quad across the canvas and far beyond, as a bone scaled 780 by 0.001 and a child turned by 45 degrees make
// it, `tiles` by `tiles` tiles of 256 pixels. All of them lie along the canvas, and each is high enough to show.
std::vector<engine::Vertex> needle(int tiles, float height) {
  const float reach = 2048.0f * static_cast<float>(tiles) - 100, bottom = 512 - height / 2;
  return {{384, bottom, 0, 0, {}},
          {384 + reach, 512, 1, 0, {}},
          {384, bottom + height, 1, 1, {}},
          {384 - reach, 512, 0, 1, {}}};
}

TEST_F(GraphicsTest, DrawingStaysInsideTheFrameAndTheClip) {
  draw(red, {-500, -500, 2000, 2000});
  draw(blue, engine::canvas, 255, Blend::normal, engine::Rect{-500, 0, 884, 512});
  draw(blue, engine::canvas, 255, Blend::normal, engine::Rect{900, 0, 100, 100});
  EXPECT_EQ(pixel(51, 100), black);
  EXPECT_EQ(pixel(52, 100), blue);
  EXPECT_EQ(pixel(52, 30), red);
  EXPECT_EQ(pixel(147, 100), red);
  EXPECT_EQ(pixel(148, 100), black);
}

TEST_F(GraphicsTest, AnOpaquePictureStillFadesAndAdds) {
  draw(red, engine::canvas);
  draw(blue, {0, 0, 768, 512}, 128);
  draw(blue, {0, 512, 768, 512}, 255, Blend::additive);
  EXPECT_NEAR(pixel(100, 100) >> 16 & 255, 127, 2);
  EXPECT_NEAR(pixel(100, 100) & 255, 128, 2);
  EXPECT_EQ(pixel(100, 30), red | blue);
}

TEST_F(GraphicsTest, ALargeTurnedPictureIsDrawnWhole) {
  std::vector<Uint32> pixels(1'000'000, red);
  std::fill(pixels.begin() + std::ssize(pixels) / 2, pixels.end(), blue);
  const auto textures = graphics.decode(std::vector{png("halves.png", 1000, pixels)});
  const std::vector<engine::Vertex> diamond{
      {-9616, 512, 0, 0, {}}, {384, 10512, 1, 0, {}}, {10384, 512, 1, 1, {}}, {384, -9488, 0, 1, {}}};
  graphics.draw({*textures[0], Blend::normal, {}, diamond});
  EXPECT_EQ(pixel(60, 10), red);
  EXPECT_EQ(pixel(140, 118), blue);
}

TEST_F(GraphicsTest, OfAHugePictureOnlyWhatShowsIsWorkedOut) {
  const auto textures = graphics.decode(std::vector{png("plain.png", 2, {red, red, red, red})});
  const std::vector<engine::Vertex> diamond{
      {-1e8, 0, 0, 0, {}}, {0, 1e8, 1, 0, {}}, {1e8, 0, 1, 1, {}}, {0, -1e8, 0, 1, {}}};
  graphics.draw({*textures[0], Blend::normal, {}, diamond});
  EXPECT_EQ(pixel(53, 1), red);
  EXPECT_EQ(pixel(146, 126), red);
}

TEST_F(GraphicsTest, AQuadTooSkewedToTileIsLeftOutWithOneWarning) {
  const auto textures = graphics.decode(std::vector{png("plain.png", 2, {red, red, red, red})});
  for (int i = 0; i < 2; ++i) graphics.draw({*textures[0], Blend::normal, {}, needle(100, 960)});
  draw(blue, {0, 0, 768, 64});
  EXPECT_EQ(pixel(100, 64), black);
  EXPECT_EQ(pixel(100, 126), blue);
  EXPECT_THAT(warnings.lines, testing::ElementsAre(testing::StartsWith("plain.png: drawn so thin and skewed")));
}

TEST_F(GraphicsTest, AFrameTakesItsMostTilesAndTheNextFrameAsMany) {
  constexpr int tiles = 32;
  const auto red_one = graphics.decode(std::vector{png("red.png", 2, {red, red, red, red})});
  const auto blue_one = graphics.decode(std::vector{png("blue.png", 2, {blue, blue, blue, blue})});
  std::vector<engine::Vertex> needles;
  for (long i = 0; i < SdlGraphics::most_tiles_a_frame / (long{tiles} * tiles); ++i) {
    std::ranges::copy(needle(tiles, 512), std::back_inserter(needles));
  }
  graphics.draw({*red_one[0], Blend::normal, {}, needles});
  graphics.draw({*blue_one[0], Blend::normal, {}, needle(tiles, 512)});
  EXPECT_EQ(pixel(100, 64), red);

  graphics.clear();
  graphics.draw({*blue_one[0], Blend::normal, {}, needle(tiles, 512)});
  EXPECT_EQ(pixel(100, 64), blue);
  EXPECT_THAT(warnings.lines, testing::ElementsAre(testing::StartsWith("blue.png: drawn when the frame")));
}

// Sides of billions of tiles, so nearly parallel that the canvas spans billions of their rows: more than an int counts.
TEST_F(GraphicsTest, AQuadOfUncountableTilesIsLeftOutAndTheFrameKeepsItsBound) {
  const auto red_one = graphics.decode(std::vector{png("red.png", 2, {red, red, red, red})});
  const auto blue_one = graphics.decode(std::vector{png("blue.png", 2, {blue, blue, blue, blue})});
  constexpr float far = 4.8e12f;
  const std::vector<engine::Vertex> quad{
      {-416, 1024, 0, 0, {}}, {far, 1024, 1, 0, {}}, {2 * far, 512, 1, 1, {}}, {far, 512, 0, 1, {}}};
  graphics.draw({*red_one[0], Blend::normal, {}, quad});
  for (long tiles = 0; tiles <= SdlGraphics::most_tiles_a_frame; tiles += long{32} * 32) {
    graphics.draw({*blue_one[0], Blend::normal, {}, needle(32, 512)});
  }
  EXPECT_THAT(warnings.lines, testing::ElementsAre(testing::StartsWith("red.png: drawn so thin"),
                                                   testing::StartsWith("blue.png: drawn when the frame")));
}

TEST_F(GraphicsTest, ClearPixelsTakeTheColourBesideThem) {
  const auto bitmap = read_png(png("dot.png", 3, {clear, clear, clear, clear, red, clear, clear, clear, clear}));
  ASSERT_TRUE(bitmap);
  EXPECT_FALSE(bitmap->opaque);
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(bitmap->pixels[i].r, 255) << i;
    EXPECT_EQ(bitmap->pixels[i].a, i == 4 ? 255 : 0) << i;
  }
}

TEST_F(GraphicsTest, ALargePictureOfOneColourFadesLikeAnyOther) {
  draw(red, engine::canvas);
  const auto textures =
      graphics.decode(std::vector{png("dimmer.png", 300, std::vector<Uint32>(std::size_t{300} * 300, 0x800000ff))});
  const engine::Color faded{.a = 128};
  const std::vector<engine::Vertex> quad{
      {0, 1024, 0, 0, faded}, {768, 1024, 1, 0, faded}, {768, 0, 1, 1, faded}, {0, 0, 0, 1, faded}};
  graphics.draw({*textures[0], Blend::normal, {}, quad});
  EXPECT_NEAR(pixel(100, 100) >> 16 & 255, 191, 2);
  EXPECT_NEAR(pixel(100, 100) & 255, 64, 2);
}

TEST(Patches, CoverAllPaintOnceAndCallSolidOnlyWhatIs) {
  const auto bitmap = read_png(baked / "BB_Mom.png");
  ASSERT_TRUE(bitmap);
  const std::vector<Patch> patches = find_patches(*bitmap);
  int left_out = 0, solid = 0;
  for (int y = 1; y < bitmap->height - 1; ++y) {
    for (int x = 1; x < bitmap->width - 1; ++x) {
      const auto alpha = [&](int right, int down) { return bitmap->pixels[(y + down) * bitmap->width + x + right].a; };
      const auto [least, most] = std::minmax({alpha(0, 0), alpha(-1, 0), alpha(1, 0), alpha(0, -1), alpha(0, 1)});
      const auto holds_it = [u = (x + 0.5) / bitmap->width, v = (y + 0.5) / bitmap->height](const Patch& patch) {
        return patch.left < u && u < patch.right && patch.top < v && v < patch.bottom;
      };
      const auto patch = std::ranges::find_if(patches, holds_it);
      if (patch == patches.end()) {
        ++left_out;
        ASSERT_EQ(most, 0) << x << ' ' << y;
      } else {
        solid += patch->solid;
        ASSERT_TRUE(!patch->solid || least == 255) << x << ' ' << y;
        ASSERT_TRUE(std::none_of(patch + 1, patches.end(), holds_it)) << x << ' ' << y;
      }
    }
  }
  EXPECT_GT(left_out, 0);
  EXPECT_GT(solid, 0);
}

Bitmap bitmap_of(int width, int height, const std::function<std::uint8_t(int x, int y)>& alpha) {
  Bitmap bitmap{.width = width, .height = height, .pixels = std::pmr::vector<Bitmap::Pixel>(1ULL * width * height)};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) bitmap.row(y)[x] = {50, 100, 150, alpha(x, y)};
  }
  return bitmap;
}

// Clear and solid squares, as a checker.
Bitmap checker(int width, int height, int side, int offset = 0) {
  return bitmap_of(width, height, [=](int x, int y) -> std::uint8_t {
    return ((x + offset) / side + (y + offset) / side) % 2 ? 255 : 0;
  });
}

// Solid, but for one clear pixel amid every other cell of 32 pixels, as a checker: no strip of cells is as the one
// above it, so each begins a patch.
Bitmap clear_dots(int width, int height) {
  return bitmap_of(width, height, [](int x, int y) -> std::uint8_t {
    return x % 32 == 16 && y % 32 == 16 && (x / 32 + y / 32) % 2 == 0 ? 0 : 255;
  });
}

// The patches as they were first found, each strip of alike cells along a row looked up among all the patches so far.
std::vector<Patch> patches_as_first_found(const Bitmap& bitmap) {
  constexpr int cell = 32;
  enum Cover { clear, mixed, solid };
  // Filtering reaches one pixel beyond the cell.
  const auto cover = [&](int left, int top) {
    bool all_clear = true, all_solid = true;
    for (int y = std::max(top - 1, 0); y < std::min(top + cell + 1, bitmap.height); ++y) {
      for (int x = std::max(left - 1, 0); x < std::min(left + cell + 1, bitmap.width); ++x) {
        all_clear = all_clear && bitmap.row(y)[x].a == 0;
        all_solid = all_solid && bitmap.row(y)[x].a == 255;
      }
    }
    return all_clear ? clear : all_solid ? solid : mixed;
  };
  const auto share = [](int pixels, int of) { return std::min(static_cast<float>(pixels) / of, 1.0f); };
  std::vector<Patch> patches;
  for (int y = 0; y < bitmap.height; y += cell) {
    for (int first = 0, end = 0; first * cell < bitmap.width; first = end) {
      const Cover kind = cover(first * cell, y);
      for (end = first + 1; end * cell < bitmap.width && cover(end * cell, y) == kind;) ++end;
      if (kind == clear) continue;
      const Patch strip{share(first * cell, bitmap.width), share(y, bitmap.height), share(end * cell, bitmap.width),
                        share(y + cell, bitmap.height), kind == solid};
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
  }
  return patches;
}

TEST(Patches, AreTheSameAsFirstFoundForEveryPattern) {
  std::vector<std::pair<std::string, Bitmap>> pictures;
  for (const int side : {1, 31, 32, 33, 64, 96, 100}) {
    pictures.emplace_back("checker of " + std::to_string(side), checker(700, 450, side, side / 3));
  }
  pictures.emplace_back("clear dots", clear_dots(1000, 777));
  std::mt19937 random(7);
  for (int i = 0; i < 4; ++i) {
    // Rectangles that are clear, solid or half see-through, of any size and anywhere, over one another.
    Bitmap bitmap = bitmap_of(1000, 777, [](int, int) { return std::uint8_t{0}; });
    for (int box = 0; box < 60; ++box) {
      const int left = random() % 1000, top = random() % 777, width = random() % 300, height = random() % 300;
      const std::uint8_t alpha = std::array<std::uint8_t, 3>{0, 128, 255}[random() % 3];
      for (int y = top; y < std::min(top + height, 777); ++y) {
        for (int x = left; x < std::min(left + width, 1000); ++x) bitmap.row(y)[x].a = alpha;
      }
    }
    pictures.emplace_back("boxes " + std::to_string(i), std::move(bitmap));
  }
  pictures.emplace_back("BB_Mom.png", *read_png(baked / "BB_Mom.png"));
  for (const auto& [name, bitmap] : pictures) EXPECT_EQ(find_patches(bitmap), patches_as_first_found(bitmap)) << name;
}

// At 8192 by 8192 pixels that took more than twice as long to open as a plain picture of that size.
TEST(Patches, AreFoundInStepsProportionalToThePicture) {
  for (const int side : {1024, 2048}) {
    std::size_t compared = 0;
    const auto patches = find_patches(clear_dots(side, side), &compared);
    const std::size_t cells = std::size_t{1} * (side / 32) * (side / 32);
    EXPECT_LE(compared, 2 * cells) << side << ": " << patches.size() << " patches";
  }
}

TEST_F(GraphicsTest, BrokenPicturesComeBackNullInTheirPlaces) {
  const fs::path good = baked / "marvendo.png";
  auto broken = damaged_copies(good, scratch);
  broken.push_back(png("absurd.png", 20000, std::vector<Uint32>(20000, red)));
  std::vector<fs::path> files;
  for (const auto& file : broken) files.insert(files.end(), {file, good});

  const auto textures = graphics.decode(files);
  ASSERT_EQ(textures.size(), files.size());
  for (std::size_t i = 0; i < files.size(); ++i) EXPECT_EQ(textures[i] != nullptr, files[i] == good) << files[i];
}

// Nor may a pipe put in a picture's place hold the decoder waiting for a writer.
TEST_F(GraphicsTest, APipeInAPicturesPlaceIsBrokenAtOnce) {
  const fs::path pipe = scratch / "pipe.png";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  const auto read_at_once = [&] {
    alarm(10);
    std::exit(read_png(pipe) || read_png(scratch.path()) ? 1 : 0);
  };
  EXPECT_EXIT(read_at_once(), testing::ExitedWithCode(0), "");
}

TEST_F(GraphicsTest, APictureForWhichTheMemoryDoesNotSufficeIsOnlyBroken) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit allows";
#endif
  const fs::path small = baked / "marvendo.png";
  const fs::path huge = scratch / "huge.png";  // 64 MiB when decoded
  const Surface blank(SDL_CreateRGBSurfaceWithFormat(0, 4096, 4096, 8, SDL_PIXELFORMAT_INDEX8));
  IMG_SavePNG(blank.get(), huge.c_str());
  ASSERT_TRUE(read_png(huge));  // without a limit
  const auto decode_within_a_limit = [&] {
    limit_memory_to(32 << 20);
    // The huge one is decoded on another thread.
    const auto textures = graphics.decode(std::vector{small, huge});
    std::exit(textures[0] && !textures[1] ? 0 : 1);
  };
  EXPECT_EXIT(decode_within_a_limit(), testing::ExitedWithCode(0), "");
}

// Nothing reads it, yet a file of 925 KB here holds 948 MB of text.
TEST_F(GraphicsTest, TextInAPictureIsNeverInflated) {
  std::string file = read_file(png("dot.png", 1, {red}));
  ASSERT_EQ(file.substr(12, 4), "IHDR");
  const std::string text = png_chunk("zTXt", std::string("Comment\0\0", 9) + deflated(std::string(7'900'000, 'a')));
  std::string texts;
  for (int i = 0; i < 120; ++i) texts += text;
  const fs::path picture = write_file(scratch / "texts.png", file.insert(33, texts));  // after the header
  const auto decode_within_a_limit = [&] {
#ifndef __SANITIZE_ADDRESS__  // which reserves more address space than any limit allows
    limit_memory_to(256 << 20);
#endif
    const long before = kibibytes_of("VmRSS");
    std::ofstream("/proc/self/clear_refs") << 5;  // the peak starts afresh
    const auto bitmap = read_png(picture);
    const long grown = kibibytes_of("VmHWM") - before;
    std::exit(bitmap && bitmap->pixels[0].r == 255 && grown < (16 << 10) ? 0 : 1);
  };
  EXPECT_EXIT(decode_within_a_limit(), testing::ExitedWithCode(0), "");
}

// Samples of 8 or 16 bits, the rows in Adam7's seven passes if interlaced, and no gamma: as most tools write them.
std::string rgba_png(
    int width, int height, int depth, bool interlaced, const std::vector<Bitmap::Pixel>& pixels,
    const std::function<std::string(const std::string&)>& chunks = [](const std::string& rows) {
      return png_chunk("IDAT", deflated(rows));
    }) {
  struct Pass {
    int x, y, dx, dy;
  };
  const std::vector<Pass> passes = interlaced
                                       ? std::vector<Pass>{{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                                           {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}
                                       : std::vector<Pass>{{0, 0, 1, 1}};
  std::string rows;
  for (const Pass& pass : passes) {
    if (pass.x >= width) continue;
    for (int y = pass.y; y < height; y += pass.dy) {
      rows += '\0';  // no filter
      for (int x = pass.x; x < width; x += pass.dx) {
        const Bitmap::Pixel pixel = pixels[y * width + x];
        for (const std::uint8_t sample : {pixel.r, pixel.g, pixel.b, pixel.a}) rows.append(depth / 8, char(sample));
      }
    }
  }
  const char header[] = {0, 0, 0, char(width), 0, 0, 0, char(height), char(depth), 6, 0, 0, char(interlaced)};
  return "\x89PNG\r\n\x1a\n" + png_chunk("IHDR", std::string(header, sizeof header)) + chunks(rows) +
         png_chunk("IEND", "");
}

TEST_F(GraphicsTest, EveryDepthAndInterlacingOfAPictureGivesItsPixels) {
  std::vector<Bitmap::Pixel> pixels(15);  // 5 by 3
  for (int i = 0; i < std::ssize(pixels); ++i) {
    pixels[i] = {std::uint8_t(i * 17), std::uint8_t(250 - i * 9), std::uint8_t(i * i), std::uint8_t(255 - i)};
  }
  for (const int depth : {8, 16}) {
    for (const bool interlaced : {false, true}) {
      const auto name = "depth_" + std::to_string(depth) + (interlaced ? "_interlaced.png" : ".png");
      const auto bitmap = read_png(write_file(scratch / name, rgba_png(5, 3, depth, interlaced, pixels)));
      ASSERT_TRUE(bitmap) << name;
      EXPECT_EQ(bitmap->pixels, (std::pmr::vector<Bitmap::Pixel>(pixels.begin(), pixels.end()))) << name;
    }
  }
}

// One stream packed piece by piece, as a writer that flushes it does.
struct Packer {
  explicit Packer(int level) { deflateInit(&stream, level); }
  Packer(const Packer&) = delete;
  Packer& operator=(const Packer&) = delete;
  ~Packer() { deflateEnd(&stream); }

  std::string operator()(const std::string& text, int flush) {
    std::string packed(deflateBound(&stream, text.size()) + 64, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));  // only read
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = static_cast<uInt>(packed.size());
    deflate(&stream, flush);
    packed.resize(packed.size() - stream.avail_out);
    return packed;
  }

  z_stream stream{};
};

// The rows, and after them `mebibytes` MiB of zeros in about as many KB. Once the window is all zeros each mebibyte of
// them packs alike, so it is packed once.
std::string deflated_with_zeros_after(const std::string& rows, int mebibytes) {
  Packer pack(Z_BEST_COMPRESSION);
  const std::string mebibyte(1 << 20, '\0');
  const uLong mebibyte_check = adler32(1, reinterpret_cast<const Bytef*>(mebibyte.data()), mebibyte.size());
  uLong check = adler32(1, reinterpret_cast<const Bytef*>(rows.data()), rows.size());
  std::string packed = pack(rows + mebibyte, Z_SYNC_FLUSH);
  const std::string more = pack(mebibyte, Z_SYNC_FLUSH);
  for (int i = 0; i < mebibytes; ++i) {
    if (i > 0) packed += more;
    check = adler32_combine(check, mebibyte_check, mebibyte.size());
  }
  std::string end = pack("", Z_FINISH);
  for (int i = 0; i < 4; ++i) end[end.size() - 4 + i] = static_cast<char>(check >> (24 - 8 * i));
  return packed + end;
}

long bytes_read_so_far() { return figure_in("/proc/self/io", "rchar"); }

// As in a file of 1 MB that a frame took 2.6 s to decode: a gibibyte of zeros that no row holds.
TEST_F(GraphicsTest, ZerosPackedAfterThePixelsAreLeftUnread) {
  std::vector<Bitmap::Pixel> pixels(64 * 64);
  for (int i = 0; i < std::ssize(pixels); ++i) pixels[i] = {std::uint8_t(i), std::uint8_t(i / 64), 40, 255};
  for (const bool interlaced : {false, true}) {
    const fs::path picture =
        write_file(scratch / "padded.png", rgba_png(64, 64, 8, interlaced, pixels, [](const std::string& rows) {
                     return png_chunk("IDAT", deflated_with_zeros_after(rows, 1024));
                   }));
    const long before = bytes_read_so_far();
    const auto bitmap = read_png(picture);
    const long read = bytes_read_so_far() - before;
    ASSERT_TRUE(bitmap) << interlaced;
    EXPECT_EQ(bitmap->pixels, (std::pmr::vector<Bitmap::Pixel>(pixels.begin(), pixels.end()))) << interlaced;
    EXPECT_LT(read, 64 << 10) << interlaced << ": of " << fs::file_size(picture) << " bytes";
  }
}

// The rows stored as they are in one chunk and the end of their stream in the next, as a writer that puts each flush in
// a chunk of its own does. A bit flipped in the last row showed as a wrong colour, and a file cut after that chunk
// showed as whole, since the chunk's check was never read.
TEST_F(GraphicsTest, DamageInTheChunkOfTheLastRowBreaksAPicture) {
  std::vector<Bitmap::Pixel> pixels(8 * 8, {10, 20, 30, 255});
  pixels.back() = {7, 8, 9, 200};
  const std::string last_pixel = "\x09\x08\x07\xc8";  // as stored
  for (const bool interlaced : {false, true}) {
    const std::string file = rgba_png(8, 8, 8, interlaced, pixels, [](const std::string& rows) {
      Packer pack(Z_NO_COMPRESSION);
      const std::string flushed = pack(rows, Z_SYNC_FLUSH);  // before the end
      return png_chunk("IDAT", flushed) + png_chunk("IDAT", pack("", Z_FINISH));
    });
    std::string flipped = file;
    flipped[flipped.find(last_pixel)] ^= 1;
    const std::size_t end_of_stream = file.rfind("IDAT") - 4;
    for (const auto& [name, content, good] : {std::tuple{"whole", file, true},
                                              {"flipped", flipped, false},
                                              {"cut", file.substr(0, end_of_stream), false}}) {
      const auto bitmap = read_png(write_file(scratch / "damaged.png", content));
      EXPECT_EQ(bitmap.has_value(), good) << name << ' ' << interlaced;
      if (good && bitmap) {
        EXPECT_EQ(bitmap->pixels, (std::pmr::vector<Bitmap::Pixel>(pixels.begin(), pixels.end()))) << interlaced;
      }
    }
  }
}

// Its size is known before it is read, so a long one costs nothing.
TEST_F(GraphicsTest, APictureFileOfMoreThan64MiBIsBroken) {
  const std::string dot = read_file(png("dot.png", 1, {red}));
  for (const auto& [size, good] : {std::pair{64 << 20, true}, {(64 << 20) + 1, false}}) {
    const fs::path file = write_file(scratch / "long.png", dot);
    fs::resize_file(file, size);
    EXPECT_EQ(read_png(file).has_value(), good) << size;
  }
}

TEST(Bitmaps, ShrinkingKeepsTheShapeAndTheColoursOfWhatIsPainted) {
  const auto blank = [](int width, int height) {
    return Bitmap{.width = width, .height = height, .pixels = std::pmr::vector<Bitmap::Pixel>(1ULL * width * height)};
  };
  const std::pair<SDL_Point, SDL_Point> sizes[] = {
      {{3000, 100}, {1024, 34}}, {{100, 3000}, {34, 1024}}, {{8192, 1}, {1024, 1}}, {{2048, 2048}, {1024, 1024}}};
  for (const auto& [from, to] : sizes) {
    const Bitmap small = shrunk(blank(from.x, from.y), 1024);
    EXPECT_EQ(small.width, to.x) << from.x << 'x' << from.y;
    EXPECT_EQ(small.height, to.y) << from.x << 'x' << from.y;
  }

  // Red beside clear blue, and plain blue: clear pixels only thin the red out.
  Bitmap halves = blank(4, 2);
  const Bitmap::Pixel painted{0, 0, 255, 255}, clear_blue{255, 0, 0, 0}, blue_pixel{255, 0, 0, 255};
  for (int y = 0; y < 2; ++y) {
    halves.row(y)[0] = y == 0 ? painted : clear_blue;
    halves.row(y)[1] = y == 0 ? clear_blue : painted;
    halves.row(y)[2] = halves.row(y)[3] = blue_pixel;
  }
  const Bitmap small = shrunk(halves, 2);
  ASSERT_EQ(small.pixels.size(), 2U);
  EXPECT_EQ(small.pixels[0], (Bitmap::Pixel{0, 0, 255, 128}));
  EXPECT_EQ(small.pixels[1], blue_pixel);
}

TEST_F(GraphicsTest, TextMeasuresAlikeWithoutARendererAndBrokenFontsDoNot) {
  const engine::TextLine line{"100%", baked / "arial.ttf", 50};
  const auto size = SdlGraphics().measure(line);
  ASSERT_TRUE(size);
  EXPECT_NEAR(size->width, 128, 3);
  EXPECT_EQ(graphics.measure(line), size);
  const auto texture = graphics.typeset(line);
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->bytes(), size->width * size->height * 4);

  // The tags "true" and 0x00020000 mark a TrueType font as well as 0x00010000 does, and a collection may hold one.
  const std::string font = read_file(line.font);
  const std::string forms[] = {font, "true" + font.substr(4), std::string("\0\2\0\0", 4) + font.substr(4),
                               collection(font)};
  for (const std::string& form : forms) {
    const Scratch folder;
    const fs::path whole = write_file(folder / "whole.ttf", form);
    EXPECT_EQ(graphics.measure({"100%", whole, 50}), size) << form.substr(0, 4);
    for (const auto& damaged : damaged_copies(whole, folder)) {
      EXPECT_FALSE(graphics.measure({"100%", damaged, 50})) << form.substr(0, 4) << ' ' << damaged.filename();
      EXPECT_FALSE(graphics.typeset({"100%", damaged, 50})) << form.substr(0, 4) << ' ' << damaged.filename();
    }
  }
}

// Any number of units to the letter's height from 16 on is legal; with 64 each letter draws 32 times its size.
TEST_F(GraphicsTest, TextThatAFontDrawsTooLargeIsNotTypeset) {
  std::string font = read_file(baked / "arial.ttf");
  for (const std::size_t place : table_starts(font)) {
    if (font.substr(place - 8, 4) == "head") set_number_at(font, number_at(font, place) + 18, 64, 2);
  }
  const engine::TextLine line{"100%", write_file(scratch / "huge.ttf", font), 50};
  const auto size = graphics.measure(line);
  ASSERT_TRUE(size);
  EXPECT_GT(size->width, engine::largest_text);
  EXPECT_FALSE(graphics.typeset(line));
  EXPECT_TRUE(graphics.typeset({"1", line.font, 10}));
}

TEST_F(GraphicsTest, AFontLargerThanItsLimitIsNotOpened) {
  const std::string font = read_file(baked / "arial.ttf");
  const fs::path at_limit = write_file(scratch / "at_limit.ttf", padded(font, SdlGraphics::font_limit));
  const fs::path past_limit = write_file(scratch / "past_limit.ttf", padded(font, SdlGraphics::font_limit + 1));
  EXPECT_TRUE(graphics.measure({"100%", at_limit, 50}));
  EXPECT_TRUE(graphics.typeset({"100%", at_limit, 50}));
  EXPECT_FALSE(graphics.measure({"100%", past_limit, 50}));
  EXPECT_FALSE(graphics.typeset({"100%", past_limit, 50}));
}

// A face holds copies of the font's tables, so one serves every size: a size asked for after its file has gone is
// still measured and drawn, as a fresh face measures it whatever size came before, and takes no more memory.
TEST_F(GraphicsTest, OneFaceOfAFontServesEverySize) {
  const double sizes[] = {30, 100, 32, 42, 50, 300, 30, 126, 42};  // the game's own, typeset at up to 3 times, mixed
  const std::string text = "100% Wavy, OK?";
  for (const std::string name : {"arial.ttf", "GROBOLD.ttf", "ARLRDBD.TTF"}) {
    const fs::path file = write_file(scratch / name, read_file(baked / name));
    ASSERT_TRUE(graphics.measure({"100%", file, 25})) << name;
    fs::remove(file);
    for (const double size : sizes) {
      EXPECT_EQ(graphics.measure({text, file, size}), SdlGraphics().measure({text, baked / name, size}))
          << name << ' ' << size;
    }
    EXPECT_TRUE(graphics.typeset({"100%", file, 40})) << name;
  }

  // At the limit a face takes some 25 MB.
  const fs::path large =
      write_file(scratch / "large.ttf", padded(read_file(baked / "arial.ttf"), SdlGraphics::font_limit));
  ASSERT_TRUE(graphics.measure({"100%", large, 25}));
  const long before = kibibytes_of("VmRSS");
  for (const double size : sizes) EXPECT_TRUE(graphics.measure({"100%", large, size}));
  EXPECT_LT(kibibytes_of("VmRSS") - before, 4 << 10);
}

TEST_F(GraphicsTest, ALongMessageIsWrappedOntoItsPanel) {
  const auto panel_height = [&](const std::string& text) {
    MessageBox messages(graphics, baked / "arial.ttf");
    messages.show("Title", text);
    graphics.clear();
    messages.draw();
    int height = 0;
    for (int y = 0; y < screen->h; ++y) height += pixel(63, y) != pixel(53, y);
    return height;
  };
  EXPECT_GT(panel_height("Many more words than there is room for on a single line of it"), panel_height("Short"));
}

}  // namespace
}  // namespace desktop
