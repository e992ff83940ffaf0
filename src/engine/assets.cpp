#include "engine/assets.h"

#include <algorithm>
#include <fstream>

#include "engine/files.h"

namespace engine {
namespace {

// Reads only the file's two ends: its size stands at the start, and a file that was cut off lacks the end mark.
std::optional<Size> png_size(const std::filesystem::path& path, double& file_bytes) {
  constexpr double largest_side = 8192;
  std::ifstream file(path, std::ios::binary);
  std::string head(24, '\0');
  std::string tail(8, '\0');
  file.read(head.data(), std::ssize(head));
  file.seekg(-std::ssize(tail), std::ios::end).read(tail.data(), std::ssize(tail));
  if (!file || !head.starts_with("\x89PNG") || head.substr(12, 4) != "IHDR" || !tail.starts_with("IEND")) return {};
  file_bytes = static_cast<double>(file.tellg());

  const auto number_at = [&](std::size_t offset) {
    double number = 0;
    for (const char byte : head.substr(offset, 4)) number = number * 256 + static_cast<unsigned char>(byte);
    return number;
  };
  const Size size{number_at(16), number_at(20)};
  if (size.width < 1 || size.height < 1 || size.width > largest_side || size.height > largest_side) return {};
  return size;
}

// Of the pictures out of sight, those so longest first, until what is held fits the budget.
void let_go(std::vector<Picture*>& unseen, double held) {
  std::ranges::sort(unseen, std::greater(), &Picture::idle_frames);
  for (auto next = unseen.begin(); held > picture_budget; ++next) {
    held -= (*next)->bytes();
    (*next)->texture.reset();
  }
}

}  // namespace

std::optional<std::filesystem::path> Assets::locate(const std::string& name) {
  const auto [entry, is_new] = located_.try_emplace(name);
  if (is_new) {
    // Atlases and particle files name other files; none may lead out of the folder.
    const bool plain = name.find_first_of(std::string_view("/\\\0", 3)) == std::string::npos;
    std::error_code ignored;
    if (plain && std::filesystem::is_regular_file(folder_ / name, ignored)) {
      entry->second = folder_ / name;
    } else {
      warn(name, "not found");
    }
  }
  return entry->second;
}

std::shared_ptr<Picture> Assets::picture(const std::string& name) {
  auto& picture = pictures_[name];
  if (picture) return picture;
  picture = std::make_shared<Picture>();
  picture->name = name;
  picture->broken = true;
  if (const auto path = locate(name)) {
    if (const auto size = png_size(*path, picture->file_bytes)) {
      picture->path = *path;
      picture->size = *size;
      picture->broken = false;
    } else {
      warn(name, "not a readable picture");
    }
  }
  return picture;
}

template <class Parse>
auto Assets::parsed(const std::string& name, std::size_t limit, Parse parse)
    -> std::optional<decltype(parse(std::string{}))> {
  const auto path = locate(name);
  if (!path) return std::nullopt;
  try {
    return parse(read_file(*path, limit));
  } catch (const std::exception& error) {
    warn(name, error.what());
    return std::nullopt;
  }
}

std::shared_ptr<const Rig> Assets::rig(const std::string& json, const std::string& atlas) {
  auto& shared = rigs_[{json, atlas}];
  if (shared) return shared;
  const auto regions = parsed(atlas, atlas_limit, parse_atlas);
  if (!regions) locate(json);  // it may be absent too
  const auto parse = [&](const std::string& text) {
    try {
      return parse_rig(text, *regions);
    } catch (const MissingRegion& missing) {
      warn(atlas, missing.what() + (" of " + json));  // a cut-off atlas looks whole by itself
      return Rig();
    }
  };
  auto rig = regions ? parsed(json, skeleton_limit, parse) : std::nullopt;
  if (!rig) return shared = std::make_shared<const Rig>();

  if (!rig->unsupported.empty()) warn(json, "not supported: " + rig->unsupported);
  for (Rig::Piece& piece : rig->pieces) piece.page = picture(piece.region.page);
  return shared = std::make_shared<const Rig>(std::move(*rig));
}

const ParticleRecipe& Assets::particles(const std::string& name) {
  const auto [entry, is_new] = recipes_.try_emplace(name);
  if (!is_new) return entry->second;
  entry->second = parsed(name, particles_limit, parse_particles).value_or(ParticleRecipe{});
  if (const std::string why = cut_down(entry->second); !why.empty()) warn(name, why);
  return entry->second;
}

void Assets::warn(const std::string& name, const std::string& reason) {
  if (warned_.emplace(name, reason).second) console_.warn(name, reason);
}

bool Assets::warned(const std::string& name) const {
  const auto first = warned_.lower_bound({name, {}});
  return first != warned_.end() && first->first == name;
}

void Assets::forget_unused() {
  const auto unused = [](const auto& entry) { return entry.second.use_count() == 1; };
  std::erase_if(rigs_, unused);  // first, since rigs hold pictures
  std::erase_if(pictures_, unused);
}

void Assets::forget_textures() {
  for (const auto& [name, picture] : pictures_) picture->texture.reset();
}

void Assets::count_frame() {
  constexpr int longest_idle = 300;    // frames
  constexpr double large = 256 * 256;  // pixels
  for (const auto& [name, picture] : pictures_) {
    if (!picture->texture) continue;
    picture->idle_frames = std::min(picture->idle_frames + 1, longest_idle + 1);
    if (picture->idle_frames > longest_idle && picture->size.width * picture->size.height >= large) {
      picture->texture.reset();
    }
  }
}

std::vector<Picture*> Assets::make_room(std::span<Picture* const> wanted) {
  double held = text_bytes(), in_sight = held;
  std::vector<Picture*> unseen;
  for (const auto& [name, picture] : pictures_) {
    if (!picture->texture) continue;
    held += picture->bytes();
    if (picture->idle_frames > 0) {
      unseen.push_back(picture.get());
    } else {
      in_sight += picture->bytes();
    }
  }
  std::vector<Picture*> fitting;
  for (Picture* picture : wanted) {
    // Until its texture is made, the decoded pixels are held beside it, and those of the others may be too. What
    // reading its file takes counts too, so that no frame reads much longer than the largest picture takes.
    const double decoding = 2 * picture->cost();
    if (in_sight + decoding > picture_budget) {
      warn(picture->name, picture->cost() > picture->bytes() ? "too long to read beside the pictures in sight"
                                                             : "too large for the memory left for pictures");
      continue;
    }
    in_sight += decoding;
    held += 2 * picture->bytes();
    fitting.push_back(picture);
  }
  let_go(unseen, held);
  return fitting;
}

bool Assets::fits_text(double bytes) {
  // Labels are typeset while a frame is painted, before its pictures are marked: those of the last frame are in sight.
  double in_sight = text_bytes() + bytes;
  for (const auto& [name, picture] : pictures_) {
    if (picture->texture && picture->idle_frames <= 1) in_sight += picture->bytes();
  }
  return in_sight <= picture_budget;
}

bool Assets::make_room(const std::shared_ptr<const Texture>& text, const std::string& font) {
  if (!fits_text(text->bytes())) {
    warn(font, "text too large for the memory left for pictures");
    return false;
  }
  texts_.push_back(text);
  double held = text_bytes();
  std::vector<Picture*> unseen;
  for (const auto& [name, picture] : pictures_) {
    if (!picture->texture) continue;
    held += picture->bytes();
    if (picture->idle_frames > 1) unseen.push_back(picture.get());
  }
  let_go(unseen, held);
  return true;
}

double Assets::text_bytes() {
  std::erase_if(texts_, [](const auto& text) { return text.expired(); });
  double bytes = 0;
  for (const auto& text : texts_) bytes += text.lock()->bytes();
  return bytes;
}

}  // namespace engine
