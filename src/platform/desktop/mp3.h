#pragma once

#include <filesystem>

namespace desktop {

// True for an MP3 file that ends in the middle of a frame. The decoder would play what is left and say nothing.
bool is_cut_off_mp3(const std::filesystem::path& file);

}  // namespace desktop
