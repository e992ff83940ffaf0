/*
 * Plays DoctorKit_View: rubs or carries the dirt away kind by kind, then packs what the bubble
 * asks for through pack().
 */
#include "walkthroughs/packing.h"

namespace walkthrough {
namespace {

// Both the target of a rub and the gate for the next step: DK_Tool_Dirt_6_* is tapped once this
// has gone.
constexpr const char* cobweb = "DK_Tool_Dirt_5_1.png";

const Walkthrough kit{"DoctorKit_View",
                      {
                          rub("DK_Thumb_Tool_1.png", "DK_Tool_Dirt_1_*", {.tip = {60, 160}}),
                          when("RC_Thumb_Tool_1.png", carry("DK_Tool_Dirt_2_*", {364, 178}, {.tip = {0, 110}})),
                          rub("RC_Thumb_Tool_5.png", "DK_Tool_Dirt_3_*", {.tip = {0, -110}}),
                          rub("PC_Thumb_Tool_2.png", "DK_Tool_Dirt_4_1.png", {.tip = {0, 130}}),
                          rub("RC_Thumb_Tool_2.png", cobweb, {.tip = {-95, 140}}),
                          when(gone(cobweb), tap("DK_Tool_Dirt_6_*")),
                          tap("BP_Thumb_Tool_7.png"),
                          pack("DK_Tool_Dirt_7_*", {466.8, 197.41}),
                      }};

}  // namespace
}  // namespace walkthrough
