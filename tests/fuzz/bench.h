// What the fuzz targets share.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/engine.h"
#include "engine/runtime.h"

namespace fuzz {

// Each target defines this.
void try_input(std::string_view input);

inline const std::string fuzzed_picture = "fuzzed.png";  // the one picture that the bench decodes as it is

const std::filesystem::path& folder();  // a copy of the baked assets, which goes with the process
void write_file(const std::string& name, std::string_view bytes);  // into that folder

// An empty scene among the baked assets, drawn by the game's own code.
class Bench {
 public:
  Bench();

  engine::Scene& scene() { return *engine::running_scene(); }
  void play(int long_frames);  // and draws the last

 private:
  engine::Runtime runtime_;
};

// The input's first line names a baked skeleton, and the rest stands in for its file with this extension.
void try_skeleton(std::string_view input, const std::string& extension);

}  // namespace fuzz
