/*
 * Spells out the Phone_Clean scene as a list of gestures: numbered tools are rubbed over the dirt
 * of the same number, and dirt 5, which has no tool, is tapped.
 */
#include "replay/walkthrough.h"

namespace walkthrough {
namespace {

// Tool 1 goes for these even while they are hidden, tool 2 only when they show.
constexpr const char* drops = "PC_Tool_Dirt_1_1.png";

const Walkthrough phone{"Phone_Clean",
                        {
                            rub("PC_Thumb_Tool_1.png", even_hidden(drops), {.tip = {-90, 180}}),
                            when(drops, rub("PC_Thumb_Tool_2.png", drops, {.tip = {0, 110}})),
                            rub("PC_Thumb_Tool_2.png", "PC_Tool_Dirt_2_*", {.tip = {0, 110}}),
                            rub("PC_Thumb_Tool_3.png", "PC_Tool_Dirt_3_1.png", {.tip = {40, 210}}),
                            rub("PC_Thumb_Tool_4.png", "PC_Tool_Dirt_4_*", {.tip = {-70, 60}}),
                            tap("PC_Tool_Dirt_5_*"),
                        }};

}  // namespace
}  // namespace walkthrough
