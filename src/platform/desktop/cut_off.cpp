#include "platform/desktop/cut_off.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <span>
#include <streambuf>
#include <string>
#include <string_view>

namespace desktop {
namespace {

using Header = std::array<unsigned char, 10>;  // long enough for a tag's; a frame's takes four bytes

// 0 when the bytes begin no ID3v2 tag of a known version: 2.2, 2.3 or 2.4, whose size is seven bits a byte.
int tag_length(const Header& header) {
  constexpr int has_footer = 0x10, footer = 10;  // of version 2.4 only
  if (header[0] != 'I' || header[1] != 'D' || header[2] != '3') return 0;
  if (header[3] < 2 || header[3] > 4 || header[4] == 0xff) return 0;
  if (std::ranges::any_of(std::span(header).subspan(6), [](unsigned char byte) { return byte >= 0x80; })) return 0;
  const int length = 10 + (header[6] << 21 | header[7] << 14 | header[8] << 7 | header[9]);
  return header[3] == 4 && header[5] & has_footer ? length + footer : length;
}

struct Frame {
  int bytes = 0;  // none when the bytes begin no layer III frame
  double seconds = 0;
  int kind = 0;  // its version, its sample rate and whether it is mono
};

Frame frame_at(const Header& header) {
  constexpr int mpeg1_kilobits[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
  constexpr int mpeg2_kilobits[16] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
  constexpr int sample_rates[4][4] = {{11025, 12000, 8000}, {}, {22050, 24000, 16000}, {44100, 48000, 32000}};
  constexpr int mpeg1 = 3;

  const int version = header[1] >> 3 & 3;
  const int sample_rate = sample_rates[version][header[2] >> 2 & 3];
  const int bit_rate = header[2] >> 4;
  const int kilobits = version == mpeg1 ? mpeg1_kilobits[bit_rate] : mpeg2_kilobits[bit_rate];
  if (header[0] != 0xff || (header[1] & 0xe6) != 0xe2 || sample_rate == 0 || kilobits == 0) return {};
  const int samples = version == mpeg1 ? 1152 : 576;
  const int padding = header[2] >> 1 & 1;
  const int mono = header[3] >> 6 == 3;
  return {samples / 8 * kilobits * 1000 / sample_rate + padding, static_cast<double>(samples) / sample_rate,
          (header[1] & 0xfe) << 8 | (header[2] & 0x0c) | mono};
}

enum class Mp3 { whole, cut_off, other };

struct Walk {
  Mp3 kind = Mp3::other;
  double seconds = 0;
};

// The frames alone are copied to `frames`, without the tags, and frames of another kind than the first are not taken
// for frames: a decoder takes a frame that the next does not match for bytes that only look like one, and looks for
// frames inside it.
Walk follow_frames(std::istream& stream, std::string& frames) {
  constexpr std::streamsize closing_tag = 128;  // ID3v1, which has no length of its own
  Walk walk;
  int kind = 0;
  for (Header header; stream.read(reinterpret_cast<char*>(header.data()), header.size());) {
    if (std::string_view(reinterpret_cast<const char*>(header.data()), 3) == "TAG") {
      if (stream.ignore(closing_tag - std::ssize(header)).gcount() < closing_tag - std::ssize(header)) {
        return {Mp3::cut_off};
      }
      if (stream.peek() != std::ifstream::traits_type::eof()) return {Mp3::other};
      break;
    }
    const Frame frame = frame_at(header);
    const auto rest = tag_length(header) + frame.bytes - std::ssize(header);
    if (rest < 0) return {Mp3::other};
    if (frame.bytes > 0 && kind == 0) kind = frame.kind;
    if (frame.bytes > 0 && frame.kind != kind) return {Mp3::other};
    if (frame.bytes > 0) {
      frames.append(reinterpret_cast<const char*>(header.data()), header.size());
      const auto at = frames.size();
      frames.resize(at + rest);
      if (stream.read(frames.data() + at, rest).gcount() < rest) return {Mp3::cut_off};
    } else if (stream.ignore(rest).gcount() < rest) {
      return {Mp3::cut_off};
    }
    walk.seconds += frame.seconds;
  }
  if (stream.gcount() > 0) return {Mp3::cut_off};
  if (walk.seconds > 0) walk.kind = Mp3::whole;
  return walk;
}

struct Bytes : std::streambuf {
  explicit Bytes(std::string_view bytes) {
    char* begin = const_cast<char*>(bytes.data());  // only ever read
    setg(begin, begin, begin + bytes.size());
  }
};

}  // namespace

std::optional<Mp3Frames> mp3_frames(std::string_view bytes) {
  Bytes buffer(bytes);
  std::istream stream(&buffer);
  Mp3Frames mp3;
  mp3.frames.reserve(bytes.size());
  const Walk walk = follow_frames(stream, mp3.frames);
  if (walk.kind != Mp3::whole) return std::nullopt;
  mp3.frames.shrink_to_fit();  // room was kept for the whole file, which a tag may be most of
  mp3.seconds = walk.seconds;
  return mp3;
}

bool is_cut_off_font(std::string_view bytes) {
  constexpr std::uintmax_t truetype = 0x00010000, spelt_true = 0x74727565, old_truetype = 0x00020000;
  constexpr std::uintmax_t collection = 0x74746366;  // "ttcf"
  // None past the end.
  const auto number_at = [&](std::uintmax_t at, std::size_t length) -> std::optional<std::uintmax_t> {
    if (at > bytes.size() || bytes.size() - at < length) return std::nullopt;
    std::uintmax_t number = 0;
    for (const char byte : bytes.substr(at, length)) number = number << 8 | static_cast<unsigned char>(byte);
    return number;
  };
  std::uintmax_t font = 0;
  auto tag = number_at(font, 4);
  if (tag == collection) {
    // The first font, the only one that is opened.
    const auto first = number_at(12, 4);
    if (!first) return true;
    font = *first;
    tag = number_at(font, 4);
    if (!tag) return true;
  }
  const std::uintmax_t kind = tag.value_or(0);  // 0 for too few bytes, which are no font
  if (kind != truetype && kind != spelt_true && kind != old_truetype) return false;
  const auto tables = number_at(font + 4, 2);
  if (!tables) return true;
  for (std::uintmax_t table = 0; table < *tables; ++table) {
    const std::uintmax_t entry = font + 12 + 16 * table;  // its name and checksum first
    const auto start = number_at(entry + 8, 4), length = number_at(entry + 12, 4);
    if (!start || !length || *start + *length > bytes.size()) return true;
  }
  return false;
}

}  // namespace desktop
