// The sound and font libraries make do with what is left of a cut-off file and say nothing, so we look for ourselves.
// A file of another format does not count as cut off.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace desktop {

bool is_cut_off_font(std::string_view bytes);  // they end before the directory of TrueType tables or one of its tables

// When the bytes are all frames and tags to the last byte: the frames alone, which are all that a decoder should be
// given, since one looks for frames inside tags too; and how long they last. None for any other bytes.
struct Mp3Frames {
  std::string frames;
  double seconds = 0;
};
std::optional<Mp3Frames> mp3_frames(std::string_view bytes);

}  // namespace desktop
