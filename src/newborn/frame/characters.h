// The mother and the baby, where several scenes show them alike.
#pragma once

#include "engine/engine.h"

namespace newborn {

// A rig that loops an animation at the family's calm pace.
inline engine::Skeleton* add_rig(engine::Node& parent, const engine::Skeleton::Source& rig, const char* animation,
                                 engine::Point at, const engine::Look& look = {}) {
  auto* character = parent.add<engine::Skeleton>(rig, at, look);
  character->play(animation);
  character->set_time_scale(0.2);
  return character;
}

// The baby as it is nursed and in the washroom.
class Sitting_Baby : public engine::Sprite {
 public:
  struct Source {};
  static constexpr const char* happy_mouth = "TV_Happy_Mouth.png";
  static constexpr const char* closed_mouth = "TV_Normal_Face.png";

  explicit Sitting_Baby(Source) : Sprite("TV_Character.png") {}

  Sprite* const Eye_Blink = add<Sprite>("TV_Eye_Blink.png", {287.6, 488.98}, {.visible = false});
  Sprite* const Face = add<Sprite>(happy_mouth, {291.2, 388.02});
};

}  // namespace newborn
