/*
 * Adds up the playing time of an MP3 by walking from frame header to frame header, without
 * decoding sound. A leading tag and a first frame of encoder notes are skipped. The walk must end
 * at the end of the data or at a trailing tag, otherwise there is no length.
 */
#include "replay/mp3.h"

#include <array>
#include <fstream>
#include <sstream>
#include <string_view>

namespace replay {
namespace {

// Indexed by the header's four bits. The zeros at both ends stand for values that give no usable
// rate, and first_frame refuses them.
constexpr std::array kilobits_mpeg1{0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
constexpr std::array kilobits_mpeg2{0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0};
constexpr std::array sample_rates_mpeg1{44100, 48000, 32000, 0};
constexpr std::array rate_divisors{4, 0, 2, 1};  // by version: MPEG 2.5, none, 2, 1

struct Frame {
  std::size_t bytes;
  double seconds;
};

unsigned byte_at(std::string_view data, std::size_t index) { return static_cast<unsigned char>(data[index]); }

std::string_view without_leading_tag(std::string_view data) {
  constexpr std::size_t header = 10;
  if (data.size() < header || !data.starts_with("ID3")) return data;
  std::size_t size = 0;
  // Each size byte carries seven bits: 0, 0, 2, 1 make 257, so 267 bytes go with the header.
  for (std::size_t i = 6; i < header; ++i) size = size << 7 | (byte_at(data, i) & 0x7f);
  return data.substr(std::min(header + size, data.size()));
}

// The whole layer III frame that the data starts with, if any.
std::optional<Frame> first_frame(std::string_view data) {
  // Checks the sync bits and layer III together; the mask leaves out the version and checksum
  // bits.
  if (data.size() < 4 || byte_at(data, 0) != 0xff || (byte_at(data, 1) & 0xe6) != 0xe2) return std::nullopt;
  const int divisor = rate_divisors[byte_at(data, 1) >> 3 & 3];
  const bool mpeg1 = divisor == 1;
  const int kilobits = (mpeg1 ? kilobits_mpeg1 : kilobits_mpeg2)[byte_at(data, 2) >> 4];
  // The version without a divisor gives rate 0 here, which avoids dividing by zero and is refused
  // below.
  const int rate = divisor ? sample_rates_mpeg1[byte_at(data, 2) >> 2 & 3] / divisor : 0;
  if (kilobits == 0 || rate == 0) return std::nullopt;

  const int samples = mpeg1 ? 1152 : 576;
  const unsigned padding = byte_at(data, 2) >> 1 & 1;
  // 125 is the bytes in a kilobit: 1152 samples at 128 kilobits and 44100 Hz give 417 bytes, plus
  // one if padded.
  const std::size_t bytes = samples * kilobits * 125 / rate + padding;
  if (bytes > data.size()) return std::nullopt;
  return Frame{bytes, static_cast<double>(samples) / rate};
}

// An encoder may put its notes into a first frame, which is not played.
bool starts_with_notes(std::string_view data) {
  // The mark follows a 4-byte header and up to 32 bytes of side information, so it ends by byte
  // 40.
  const std::string_view head = data.substr(0, 40);
  return head.find("Xing") != std::string_view::npos || head.find("Info") != std::string_view::npos;
}

}  // namespace

std::optional<double> mp3_length(const std::filesystem::path& file) {
  std::ostringstream contents;
  contents << std::ifstream(file, std::ios::binary).rdbuf();
  std::string_view data = without_leading_tag(contents.view());
  if (const auto frame = first_frame(data); frame && starts_with_notes(data)) data.remove_prefix(frame->bytes);

  double seconds = 0;
  while (const auto frame = first_frame(data)) {
    seconds += frame->seconds;
    data.remove_prefix(frame->bytes);
  }
  // A frame cut short is not counted and stays in the data, so a truncated file has no length.
  const bool whole = data.empty() || data.starts_with("TAG");
  if (seconds == 0 || !whole) return std::nullopt;
  return seconds;
}

}  // namespace replay
