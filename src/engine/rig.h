// What a skeleton's two files hold. Read once and shared by every skeleton made from them.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/geometry.h"

namespace engine {

struct Picture;

// A rectangle of an atlas page, in pixels from the page's top left.
struct AtlasRegion {
  std::string page;
  Rect area;
  bool rotated = false;  // stored a quarter turn counter-clockwise
  Size original;         // before its empty margins were trimmed
  Point offset;          // of the trimmed part, from the lower left
};
using Atlas = std::map<std::string, AtlasRegion>;

struct Rig {
  struct Joint {
    Point position;
    double rotation = 0;  // degrees, counter-clockwise
    Scale scale;
  };
  // A picture that a slot can show.
  struct Piece {
    AtlasRegion region;
    Transform to_bone;
    Rect shape;
    std::shared_ptr<Picture> page;
  };
  struct Slot {
    int piece = -1;  // none
    Color color;
  };
  struct Pose {
    std::vector<Joint> bones;
    std::vector<Slot> slots;  // in drawing order
  };

  struct Key {
    Seconds time = 0;
    std::array<double, 4> value{};
    bool stepped = false;
    std::optional<std::array<double, 4>> curve;  // the two handles of a cubic, toward the next key
  };
  enum class Channel { rotation, position, scale, piece, color };
  struct Timeline {
    Channel channel;
    int target;  // a bone or a slot
    std::vector<Key> keys;
  };
  struct Animation {
    Seconds duration = 0;
    std::vector<Timeline> timelines;
  };

  Pose setup;
  std::vector<int> bone_parents;  // -1 or an earlier bone
  std::vector<int> slot_bones;
  std::vector<Piece> pieces;
  std::map<std::string, Animation> animations;
  std::string unsupported;  // the first feature of the file that was passed over, if any

  // Writes what the animation keys at that time into the pose; before its first key, a channel is as in the setup.
  void apply(const Animation& animation, Seconds time, Pose& pose) const;
  // Puts all that the animation keys back as in the setup.
  void undo(const Animation& animation, Pose& pose) const;
};

// The skeleton is sound as far as it was read, but the atlas lacks one of its pictures.
struct MissingRegion : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Both throw an std::exception that says what is wrong with the text.
Atlas parse_atlas(std::string_view text);
Rig parse_rig(std::string_view text, const Atlas& atlas);

}  // namespace engine
