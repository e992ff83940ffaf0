// An atlas file lists pages, a blank line between them. A page is its picture's name and some "key: value" lines,
// then its regions: each a name and more such lines.
#include <cmath>
#include <sstream>
#include <stdexcept>

#include "engine/rig.h"

namespace engine {
namespace {

// Strips the carriage return of Windows line ends as well, so a line holding nothing else comes
// out empty and counts as blank in parse_atlas.
std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  return first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

Point pair_of(const std::string& text) {
  constexpr double largest = 65536;
  std::istringstream stream(text);
  Point pair;
  char comma = 0;
  // Spaces around the comma are accepted, as in "64, 128". The bound works on both signs, so
  // negative offsets pass.
  if (!(stream >> pair.x >> comma >> pair.y) || comma != ',' || std::abs(pair.x) > largest ||
      std::abs(pair.y) > largest) {
    throw std::runtime_error("not a pair of pixel counts: " + text);
  }
  return pair;
}

// Unknown keys are passed over without an error, and a key that comes twice takes its last value.
void read_field(AtlasRegion& region, const std::string& key, const std::string& value) {
  if (key == "rotate") {
    region.rotated = value == "true" || value == "90";
  } else if (key == "xy") {
    const Point corner = pair_of(value);
    region.area.x = corner.x;
    region.area.y = corner.y;
  } else if (key == "size") {
    const Point size = pair_of(value);
    region.area.width = size.x;
    region.area.height = size.y;
  } else if (key == "orig") {
    const Point size = pair_of(value);
    region.original = {size.x, size.y};
  } else if (key == "offset") {
    region.offset = pair_of(value);
  }
}

}  // namespace

Atlas parse_atlas(std::string_view text) {
  Atlas atlas;
  std::string page;
  AtlasRegion* region = nullptr;
  std::istringstream lines{std::string(text)};
  for (std::string raw; std::getline(lines, raw);) {
    const std::string line = trimmed(raw);
    const auto colon = line.find(':');
    // One test serves two cases. A blank line empties the page name, and with no page name the
    // next line that is not blank becomes one, even if it holds a colon.
    if (line.empty() || page.empty()) {
      page = line;
      region = nullptr;
    } else if (colon == std::string::npos) {
      // A name that comes again returns to the same entry, and its later lines overwrite the
      // earlier fields.
      region = &atlas[line];
      region->page = page;
    } else if (region) {
      // The "key: value" lines between a page's name and its first region belong to the page;
      // region is still null there, so they are skipped.
      read_field(*region, trimmed(line.substr(0, colon)), trimmed(line.substr(colon + 1)));
    }
  }

  if (atlas.empty()) throw std::runtime_error("holds no regions");
  for (auto& [name, each] : atlas) {
    if (each.area.empty()) throw std::runtime_error("the region " + name + " has no size");
    // Without a usable "orig" line, the region counts as untrimmed and takes its packed size.
    if (each.original.width < 1 || each.original.height < 1) each.original = {each.area.width, each.area.height};
  }
  return atlas;
}

}  // namespace engine
