// Finds, checks and shares the asset files. Internal to the engine.
#pragma once

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "engine/host.h"
#include "engine/particle_recipe.h"
#include "engine/rig.h"

namespace engine {

// Decoded pictures are held within this many bytes, those being decoded counted too, so that a set of huge ones cannot
// use up the memory; and what reading their files takes, so that no frame reads much longer than the largest picture
// takes. The game's own need 31 MB at the most, and counted by their files too under 1% more.
inline constexpr double picture_budget = 512 << 20;

// Text files are parsed whole into trees of many times their size, so each kind is read only up to its limit. The
// game's own largest are a skeleton of 86 KB, an atlas of 1.4 KB and a particle file of 2.4 KB.
inline constexpr std::size_t skeleton_limit = 2 << 20;
inline constexpr std::size_t atlas_limit = 256 << 10;
inline constexpr std::size_t particles_limit = 256 << 10;

struct Picture {
  std::string name;
  std::filesystem::path path;
  Size size;              // from the file's header
  double file_bytes = 0;  // when it was checked
  bool broken = false;
  std::unique_ptr<Texture> texture;  // decoded when it is first drawn
  int idle_frames = 0;               // since it was last drawn

  double bytes() const { return size.width * size.height * 4; }  // decoded
  // Decoding it, as the bytes of pixels that take as long. A file of tiny chunks takes libpng as long as four times
  // its size in pixels, so the largest file counts as the largest picture: 0.7 s for 64 MiB of one-byte chunks, 0.3 to
  // 1 s for 8192 by 8192 pixels. Opening any file, 0.02 ms, takes as long as 64 by 64 pixels of one colour.
  double cost() const { return std::max({bytes(), 4 * file_bytes, 64.0 * 64 * 4}); }
};

class Assets {
 public:
  Assets(std::filesystem::path folder, Console& console) : folder_(std::move(folder)), console_(console) {}

  // A missing or broken file gives one warning, and something that shows nothing.
  std::optional<std::filesystem::path> locate(const std::string& name);
  std::shared_ptr<Picture> picture(const std::string& name);
  std::shared_ptr<const Rig> rig(const std::string& json, const std::string& atlas);
  const ParticleRecipe& particles(const std::string& name);
  void warn(const std::string& name, const std::string& reason);
  bool warned(const std::string& name) const;  // for any reason

  void forget_unused();
  void forget_textures();
  void count_frame();  // lets go of the large textures that have long been out of sight
  // Of the pictures that are new in sight, those that fit the budget beside the others in sight. For them it lets go
  // of what is out of sight, what has been so longest first. The rest give a warning and show nothing for now.
  std::vector<Picture*> make_room(std::span<Picture* const> wanted);
  // A label's texture counts within the same budget, as in sight for as long as it is held. Whether one of so many
  // bytes would fit; taking one in, or giving a warning for its font and false.
  bool fits_text(double bytes);
  bool make_room(const std::shared_ptr<const Texture>& text, const std::string& font);

 private:
  double text_bytes();

  template <class Parse>
  auto parsed(const std::string& name, std::size_t limit, Parse parse) -> std::optional<decltype(parse(std::string{}))>;

  std::filesystem::path folder_;
  Console& console_;
  std::map<std::string, std::optional<std::filesystem::path>> located_;
  std::map<std::string, std::shared_ptr<Picture>> pictures_;
  std::map<std::pair<std::string, std::string>, std::shared_ptr<const Rig>> rigs_;
  std::map<std::string, ParticleRecipe> recipes_;
  std::vector<std::weak_ptr<const Texture>> texts_;
  std::set<std::pair<std::string, std::string>> warned_;
};

}  // namespace engine
