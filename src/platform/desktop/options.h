#pragma once

#include <filesystem>
#include <optional>

namespace desktop {

struct Options {
  std::filesystem::path assets;
  std::filesystem::path data_directory;
  bool fullscreen = false;
  bool verbose = false;
};

// Fills in the default folders. None when --help or --version has been answered; throws std::runtime_error for a
// wrong option or an absent assets folder.
std::optional<Options> parse_options(int argc, const char* const* argv);

}  // namespace desktop
