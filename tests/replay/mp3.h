#pragma once

#include <filesystem>
#include <optional>

namespace replay {

// How many seconds an MP3 file lasts, by its frames' headers; none when it is absent, empty or broken.
std::optional<double> mp3_length(const std::filesystem::path& file);

}  // namespace replay
