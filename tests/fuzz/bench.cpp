/*
 * Runs engine scenes in a real runtime over a private copy of the baked assets, so that fuzzed
 * files are loaded beside sound ones. The folder is made at its first use and the graphics are
 * shared by every Bench. A target writes its bytes into the folder, then makes a Bench, adds an
 * object that loads them and plays some long frames.
 */
#include "bench.h"

#include <unistd.h>

#include <cstdint>
#include <fstream>

#include "engine/core.h"
#include "platform/desktop/sdl_graphics.h"

namespace fuzz {
namespace {

namespace fs = std::filesystem;
using namespace engine;

constexpr SDL_Rect viewport{0, 0, 48, 64};

// Decoding would take nearly all the time, so every picture but the fuzzed one looks like one small one.
class QuickGraphics : public desktop::SdlGraphics {
 public:
  QuickGraphics()
      : SdlGraphics(SDL_CreateSoftwareRenderer(
                        SDL_CreateRGBSurfaceWithFormat(0, viewport.w, viewport.h, 32, SDL_PIXELFORMAT_BGRA32)),
                    viewport) {}

  std::vector<std::unique_ptr<Texture>> decode(std::span<const fs::path> files) override {
    std::vector<fs::path> quick;
    for (const fs::path& file : files) {
      quick.push_back(file.filename() == fuzzed_picture ? file : folder() / "particle_confetti.png");
    }
    return SdlGraphics::decode(quick);
  }
};

struct Folder {
  Folder() {
    fs::create_directory(path);
    fs::copy(MARVENDO_ASSETS, path);
  }
  ~Folder() { fs::remove_all(path); }

  // The process id keeps apart the folders of fuzzers that run side by side.
  const fs::path path = fs::temp_directory_path() / ("marvendo-fuzz-" + std::to_string(getpid()));
};

Host host() {
  static Graphics* const graphics = new QuickGraphics;
  return {.graphics = graphics, .assets = folder()};
}

}  // namespace

const fs::path& folder() {
  static const Folder made;
  return made.path;
}

void write_file(const std::string& name, std::string_view bytes) {
  fs::remove(folder() / name);  // some file systems wait for the disk when a file is overwritten
  std::ofstream(folder() / name, std::ios::binary) << bytes;
}

Bench::Bench() : runtime_(host()) {
  replace_scene(std::make_unique<Scene>("bench"));
  runtime_.step(0);
}

void Bench::play(int long_frames) {
  while (long_frames-- > 0) runtime_.step(0.1);
  runtime_.draw();
}

void try_skeleton(std::string_view input, const std::string& extension) {
  const auto line_end = input.find('\n');
  // Without a line end there is no name to split off, so the input is passed over.
  if (line_end == input.npos) return;
  const std::string baked(input.substr(0, line_end));
  // With the extension ".json" and the first line "cat", the pair is fuzzed.json and cat.atlas.
  const auto file = [&](const std::string& kind) { return (kind == extension ? "fuzzed" : baked) + kind; };
  write_file(file(extension), input.substr(line_end + 1));

  Bench bench;
  auto* skeleton = bench.scene().add<Skeleton>({file(".json"), file(".atlas")}, canvas_centre);
  bench.play(1);
  int count = 0;
  for (const auto& entry : core().assets.rig(file(".json"), file(".atlas"))->animations) {
    // Eight animations at most, the first played for 3 long frames and the eighth for 24. The
    // count also varies track and loop: the third goes on track 1 without looping, the fourth on
    // track 0 with it.
    if (++count > 8) break;
    skeleton->play(entry.first, {.track = count % 2, .loop = count % 3 != 0});
    skeleton->queue(entry.first);
    bench.play(count * 3);
    skeleton->box();
  }
}

}  // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::try_input({reinterpret_cast<const char*>(data), size});
  return 0;
}
