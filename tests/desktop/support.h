// Scratch folders, damaged files and a console that listens.
#pragma once

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/host.h"

namespace desktop {

namespace fs = std::filesystem;

inline const fs::path baked = MARVENDO_ASSETS;

// A copy would remove the folder while the first owner still uses it, so there is none. The folder
// and all in it go when the object does.
class Scratch {
 public:
  Scratch() {
    std::string pattern = fs::temp_directory_path() / "marvendo-XXXXXX";
    // mkdtemp writes the unique name over the six X's, so it needs a mutable string.
    path_ = mkdtemp(pattern.data());
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  ~Scratch() { fs::remove_all(path_); }

  const fs::path& path() const { return path_; }
  fs::path operator/(const fs::path& name) const { return path_ / name; }

 private:
  fs::path path_;
};

// A file that can't be opened reads as "", just like an empty one.
inline std::string read_file(const fs::path& file) {
  std::ostringstream content;
  content << std::ifstream(file).rdbuf();
  return content.str();
}

inline fs::path write_file(const fs::path& file, const std::string& content) {
  std::ofstream(file) << content;
  return file;
}

// The file absent, empty, cut off early and late, and garbled.
inline std::vector<fs::path> damaged_copies(const fs::path& good, const Scratch& scratch) {
  // The names depend only on damage and extension, so a second call with the same folder and
  // extension writes over the first one's copies.
  const auto named = [&](const std::string& damage) { return scratch / (damage + good.extension().string()); };
  const std::string content = read_file(good);
  EXPECT_FALSE(content.empty()) << good;
  std::string garbled = content;
  // The first 16 bytes stay, so a signature there survives. Byte 16 becomes 112 and byte 40
  // becomes 29, the same in each run.
  for (std::size_t i = 16; i < garbled.size(); ++i) garbled[i] = static_cast<char>(i * 7 % 251);
  // "absent" is only a path and is never written. Of 1000 bytes, "cut" keeps 100 and "half" 520.
  return {named("absent"), write_file(named("empty"), ""), write_file(named("cut"), content.substr(0, 100)),
          write_file(named("half"), content.substr(0, content.size() / 2 + 20)), write_file(named("garbled"), garbled)};
}

struct Warnings : engine::Console {
  void warn(const std::string& file, const std::string& reason) override { lines.push_back(file + ": " + reason); }
  std::vector<std::string> lines;
};

}  // namespace desktop
