// The sound and font libraries make do with what is left of a cut-off file and say nothing, so we look for ourselves.
// A file of another format does not count as cut off.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace desktop {

bool is_cut_off_mp3(const std::filesystem::path& file);  // it ends in the middle of a frame
bool is_cut_off_font(std::string_view bytes);  // they end before the directory of TrueType tables or one of its tables

// How long it lasts by its frames, when it is all frames and tags to its last byte; none for any other bytes.
std::optional<double> mp3_seconds(std::string_view bytes);

}  // namespace desktop
