// Reads a skeleton's JSON file. What cannot be shown is passed over and noted; what makes no sense is an error.
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/rig.h"

namespace engine {
namespace {

using nlohmann::json;
using Names = std::map<std::string, int>;

constexpr std::size_t most_parts = 1000;
constexpr double largest_number = 1e6;

// A missing key gives a shared null, which iterates as empty, so optional lists need no check of
// their own. Anything that is not an object also counts as lacking the key.
const json& part(const json& object, const char* key) {
  static const json nothing;
  return object.contains(key) ? object[key] : nothing;
}

// A value that is not a number throws in `get`.
double checked(const json& value) {
  const double number = value.get<double>();
  if (std::abs(number) > largest_number) throw std::runtime_error("an absurd number");
  return number;
}

double number(const json& object, const char* key, double otherwise = 0) {
  return object.contains(key) ? checked(object[key]) : otherwise;
}

// Iterating a list would make names of its indices, and a number would give one entry with no name.
const json& named_entries(const json& value, const std::string& where) {
  if (value.is_object() || value.is_null()) return value;
  const std::string type = value.type_name();
  // Gives "an array" but "a number".
  const char* article = type.find_first_of("aeiou") == 0 ? "an " : "a ";
  throw std::runtime_error(where + " is " + article + type + ", not named entries");
}

int index_of(const Names& names, const std::string& name, const char* kind) {
  const auto found = names.find(name);
  if (found == names.end()) throw std::runtime_error(std::string("unknown ") + kind + " " + name);
  return found->second;
}

Rig::Joint joint_of(const json& object) {
  return {{number(object, "x"), number(object, "y")},
          number(object, "rotation"),
          {number(object, "scaleX", 1), number(object, "scaleY", 1)}};
}

// A missing colour is opaque white. The digits are checked first because `std::stoi` would also
// take a sign or a space, or stop early at a bad digit. "ff8000ff" gives 255, 128, 0, 255.
Color color_of(const json& object) {
  const std::string hex = object.value("color", "ffffffff");
  if (hex.size() != 8 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
    throw std::runtime_error("not a colour: " + hex);
  }
  const auto byte = [&](std::size_t at) {
    return static_cast<std::uint8_t>(std::stoi(hex.substr(at, 2), nullptr, 16));
  };
  return {byte(0), byte(2), byte(4), byte(6)};
}

// Builds the whole rig in its constructor. The order matters: slots look up bones by name, skins
// look up slots, and animations look up all three, so each must be read before what refers to it.
class Reader {
 public:
  Reader(const json& file, const Atlas& atlas) : atlas_(atlas) {
    read_bones(file.at("bones"));
    read_slots(part(file, "slots"));
    read_skins(part(file, "skins"));
    // A second pass over the slots, since their pieces have indices only once the skins are read.
    for (const json& slot : part(file, "slots")) {
      const int index = slots_.at(slot.at("name"));
      rig_.setup.slots[index].piece = piece_named(index, part(slot, "attachment"));
    }
    for (const auto& [name, animation] : named_entries(part(file, "animations"), "animations").items()) {
      read_animation(name, animation);
    }
    // An empty list of constraints changes nothing and is not worth a note.
    for (const char* constraints : {"ik", "transform", "path"}) {
      if (!part(file, constraints).empty()) pass_over(constraints);
    }
  }

  // Moves the rig out, so it can be called only once.
  Rig take() { return std::move(rig_); }

 private:
  // Keeps the first feature only; later ones do not replace it.
  void pass_over(const std::string& feature) {
    if (rig_.unsupported.empty()) rig_.unsupported = feature;
  }

  // A parent must come before its children, which rules out cycles.
  void read_bones(const json& bones) {
    if (bones.empty() || bones.size() > most_parts) throw std::runtime_error("an absurd number of bones");
    for (const json& bone : bones) {
      // The bone's own name is entered only after this lookup, so a bone that names itself as its
      // parent is refused too.
      rig_.bone_parents.push_back(bone.contains("parent") ? index_of(bones_, bone["parent"], "parent bone") : -1);
      // The size before the bone is added is its index, so this has to come before the
      // `push_back`.
      bones_[bone.at("name")] = static_cast<int>(rig_.setup.bones.size());
      rig_.setup.bones.push_back(joint_of(bone));
      if (number(bone, "shearX") != 0 || number(bone, "shearY") != 0) pass_over("shear");
    }
  }

  void read_slots(const json& slots) {
    if (slots.size() > most_parts) throw std::runtime_error("an absurd number of slots");
    for (const json& slot : slots) {
      rig_.slot_bones.push_back(index_of(bones_, slot.at("bone"), "bone"));
      slots_[slot.at("name")] = static_cast<int>(rig_.setup.slots.size());
      rig_.setup.slots.push_back({-1, color_of(slot)});
    }
    // `read_skin` and `piece_named` index this by slot, so it needs an entry for each, even one
    // without pieces.
    pieces_.resize(rig_.setup.slots.size());
  }

  // Takes two layouts: a list of skins that carry their names, or an object with the names as
  // keys. Only the default skin is read from either.
  void read_skins(const json& skins) {
    if (!skins.is_array()) return read_skin(part(skins, "default"));
    for (const json& skin : skins) {
      if (part(skin, "name") == "default") read_skin(part(skin, "attachments"));
    }
  }

  void read_skin(const json& skin) {
    for (const auto& [slot, attachments] : skin.items()) {
      for (const auto& [name, attachment] : attachments.items()) {
        // An attachment without a type is a region. The others get no entry in `pieces_`, so a
        // slot or key that names one shows nothing.
        if (const std::string type = attachment.value("type", "region"); type != "region") {
          pass_over(type);
          continue;
        }
        // Slots and keys find the piece by its entry's name, but its region goes by the path, then
        // the inner name, then the entry's name. So "head" with the path "cat/head" is called
        // "head" and shows the region "cat/head".
        pieces_[index_of(slots_, slot, "slot")][name] = static_cast<int>(rig_.pieces.size());
        rig_.pieces.push_back(piece_of(attachment.value("path", attachment.value("name", name)), attachment));
      }
    }
  }

  Rig::Piece piece_of(const std::string& name, const json& attachment) const {
    const auto found = atlas_.find(name);
    if (found == atlas_.end()) throw MissingRegion("lacks the region " + name);
    const AtlasRegion& region = found->second;
    const double width = number(attachment, "width", region.original.width);
    const double height = number(attachment, "height", region.original.height);
    const Scale per_pixel{width / region.original.width, height / region.original.height};
    const Rig::Joint joint = joint_of(attachment);
    // The rectangle is that of the trimmed part, placed about the centre of the untrimmed picture.
    // With an original 100 pixels wide shown at a width of 50, a part 60 wide at offset 10 runs
    // from 10 * 0.5 - 25 = -20 and is 30 wide.
    return {region,
            Transform::placing(joint.position, joint.rotation, joint.scale),
            {region.offset.x * per_pixel.x - width / 2, region.offset.y * per_pixel.y - height / 2,
             region.area.width * per_pixel.x, region.area.height * per_pixel.y},
            nullptr};
  }

  // Answers -1, for showing nothing, both for null and for a name the slot does not have, rather
  // than throwing.
  int piece_named(int slot, const json& name) const {
    if (name.is_null()) return -1;
    const auto found = pieces_[slot].find(name);
    return found == pieces_[slot].end() ? -1 : found->second;
  }

  void read_animation(const std::string& name, const json& source) {
    using enum Rig::Channel;
    static const std::map<std::pair<std::string, std::string>, Rig::Channel> channels{
        {{"bones", "rotate"}, rotation},
        {{"bones", "translate"}, position},
        {{"bones", "scale"}, scale},
        {{"slots", "attachment"}, piece},
        {{"slots", "color"}, color}};

    // Creates the entry even if nothing below adds a timeline, so an empty animation still exists,
    // with a duration of 0.
    Rig::Animation& animation = rig_.animations[name];
    const std::string where = "animations." + name;
    for (const auto& [group, targets] : named_entries(source, where).items()) {
      // Has to come before the targets are looked up, since any group but the bones would be
      // searched among the slots.
      if (group != "bones" && group != "slots") {
        pass_over(group);
        continue;
      }
      for (const auto& [target, timelines] : named_entries(targets, where + '.' + group).items()) {
        const int index = group == "bones" ? index_of(bones_, target, "bone") : index_of(slots_, target, "slot");
        for (const auto& [kind, keys] : named_entries(timelines, where + '.' + group + '.' + target).items()) {
          // The group is part of the lookup, so a "scale" under the slots is passed over.
          const auto channel = channels.find({group, kind});
          if (channel == channels.end()) {
            pass_over(kind);
          } else if (!keys.empty()) {
            // Empty timelines never get here, so `back()` on the keys is valid. The keys are in
            // order, so the last has the latest time; timelines that end at 0.8 and 1.2 make a
            // duration of 1.2.
            animation.timelines.push_back(timeline_of(channel->second, index, keys));
            animation.duration = std::max(animation.duration, animation.timelines.back().keys.back().time);
          }
        }
      }
    }
  }

  Rig::Timeline timeline_of(Rig::Channel channel, int target, const json& keys) const {
    Rig::Timeline timeline{channel, target, {}};
    for (const json& source : keys) {
      const json& curve = part(source, "curve");
      Rig::Key& key = timeline.keys.emplace_back();
      key.time = number(source, "time");
      key.value = value_of(channel, target, source);
      // Pieces are indices and cannot be blended: halfway from 3 to 7 would show the unrelated
      // piece 5.
      key.stepped = channel == Rig::Channel::piece || curve == "stepped";
      // Any other form of curve leaves the way to the next key straight. A list with fewer than
      // four numbers throws in `at`.
      if (curve.is_array()) {
        key.curve = {checked(curve.at(0)), checked(curve.at(1)), checked(curve.at(2)), checked(curve.at(3))};
      }
    }
    // `value_at` searches the keys by halving, which needs them in order. Equal times are allowed.
    if (!std::ranges::is_sorted(timeline.keys, {}, &Rig::Key::time)) throw std::runtime_error("keys out of order");
    return timeline;
  }

  // Unused places stay 0. The defaults leave the setup as it is: 0 for the angle and position,
  // which are added, and 1 for the scale, which is multiplied.
  std::array<double, 4> value_of(Rig::Channel channel, int target, const json& key) const {
    switch (channel) {
      case Rig::Channel::rotation: return {number(key, "angle")};
      case Rig::Channel::position: return {number(key, "x"), number(key, "y")};
      case Rig::Channel::scale: return {number(key, "x", 1), number(key, "y", 1)};
      case Rig::Channel::piece: return {static_cast<double>(piece_named(target, part(key, "name")))};
      case Rig::Channel::color: break;
    }
    const Color color = color_of(key);
    // The factor makes doubles of the bytes, since a braced list refuses the narrowing from an
    // integer.
    return {1.0 * color.r, 1.0 * color.g, 1.0 * color.b, 1.0 * color.a};
  }

  const Atlas& atlas_;
  Rig rig_;
  Names bones_;
  Names slots_;
  std::vector<Names> pieces_;  // of each slot
};

}  // namespace

// Malformed JSON throws in `parse`. The reader is done with the parsed file and the atlas once it
// is built, so the rig refers to neither.
Rig parse_rig(std::string_view text, const Atlas& atlas) { return Reader(json::parse(text), atlas).take(); }

}  // namespace engine
