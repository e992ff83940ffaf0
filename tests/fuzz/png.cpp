#include <array>
#include <cstdint>
#include <string>

#include "bench.h"
#include "platform/desktop/bitmap.h"
#include "platform/desktop/patches.h"

namespace {

std::uint32_t crc_of(std::string_view bytes) {
  static const auto table = [] {
    std::array<std::uint32_t, 256> made{};
    for (std::uint32_t n = 0; n < made.size(); ++n) {
      std::uint32_t c = n;
      for (int bit = 0; bit < 8; ++bit) c = c & 1 ? 0xedb88320 ^ (c >> 1) : c >> 1;
      made[n] = c;
    }
    return made;
  }();
  std::uint32_t crc = 0xffffffff;
  for (const char byte : bytes) crc = table[(crc ^ static_cast<unsigned char>(byte)) & 0xff] ^ (crc >> 8);
  return crc ^ 0xffffffff;
}

// A mutation nearly always breaks a chunk's checksum, and the decoder would stop there: so each is made right.
std::string with_right_checksums(std::string png) {
  constexpr std::size_t signature = 8;
  for (std::size_t at = signature; at + 12 <= png.size();) {
    std::uint32_t length = 0;
    for (int i = 0; i < 4; ++i) length = length << 8 | static_cast<unsigned char>(png[at + i]);
    if (length > png.size() - at - 12) break;
    const std::uint32_t crc = crc_of(std::string_view(png).substr(at + 4, 4 + length));
    for (int i = 0; i < 4; ++i) png[at + 8 + length + i] = static_cast<char>(crc >> (24 - 8 * i));
    at += 12 + length;
  }
  return png;
}

}  // namespace

// The header check, the decoding and the drawing, as for a sprite; then the patches, which a graphics card would use.
void fuzz::try_input(std::string_view input) {
  write_file(fuzzed_picture, with_right_checksums(std::string(input)));
  {
    Bench bench;
    bench.scene().add<engine::Sprite>(fuzzed_picture, engine::canvas_centre);
    bench.play(1);
  }
  if (const auto bitmap = desktop::read_png(folder() / fuzzed_picture)) desktop::find_patches(*bitmap);
}
