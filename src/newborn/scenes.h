// The scenes of the newborn game, in the order of play. Each class lives in its own source file.
#pragma once

#include "engine/node.h"

namespace newborn {

engine::ScenePtr create_Story_View();
engine::ScenePtr create_Invitation_Card_View();
engine::ScenePtr create_Room_Cleaning();
engine::ScenePtr create_Room_Ballon_Glow();
engine::ScenePtr create_cake_making();
engine::ScenePtr create_Gift_View();
engine::ScenePtr create_Bag_Packing();
engine::ScenePtr create_Phone_Clean();
engine::ScenePtr create_DoctorKit_View();
engine::ScenePtr create_Baby_Born_View();
engine::ScenePtr create_Care_View();
engine::ScenePtr create_Toilet_Main_View();
engine::ScenePtr create_Toilet_Brush_View();
engine::ScenePtr create_Toilet_View();
engine::ScenePtr create_Toilet_Hand_Wash_View();
engine::ScenePtr create_Bath_View();
engine::ScenePtr create_Eating_View();
engine::ScenePtr create_Baby_Play_View();
engine::ScenePtr create_Cloth_Clining_View();
engine::ScenePtr create_cloth_dry_view();
engine::ScenePtr create_cloth_iron_view();

}  // namespace newborn
