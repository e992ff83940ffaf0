/*
 * Plays Care_View as a table of rubs, carries and one tap. Some tools aim at a dirt picture and
 * others at a fixed point. Tools 2 and 12 take two steps, since their picture changes from
 * CV_Thumb to CV_Use once they are taken: tool 2 is carried to {80, 145} and then rubbed over its
 * dirt.
 */
#include "replay/walkthrough.h"

namespace walkthrough {
namespace {

// Shared by tools 3 and 12, whose tips differ: {-65, 140} and {40, 115}.
constexpr Point mouth{420, 425};
constexpr Point arm{263, 322};

const Walkthrough care{"Care_View",
                       {
                           rub("CV_Thumb_Tool_1.png", "CV_Tool_Dirt_1_1.png", {.tip = {0, 110}, .stays = true}),
                           carry("CV_Thumb_Tool_2.png", {80, 145}, {.tip = {0, 100}}),
                           rub("CV_Use_Tool_2.png", "CV_Tool_Dirt_2_*", {.tip = {0, 100}}),
                           carry("CV_Thumb_Tool_3.png", mouth, {.tip = {-65, 140}}),
                           rub("CV_Thumb_Tool_4.png", "CV_Tool_Dirt_4_1.png", {.tip = {-100, 30}}),
                           carry("CV_Thumb_Tool_5.png", "CV_Tool_Dirt_5_1.png", {.tip = {0, 110}}),
                           carry("CV_Thumb_Tool_6.png", "CV_Tool_Dirt_6_*", {.tip = {0, 210}}),
                           carry("BB_Thumb_Tool_1.png", {464, 308}, {.tip = {-40, 214}}),
                           carry("BB_Thumb_Tool_3.png", arm, {.tip = {-120, -20}}),
                           carry("CV_Thumb_Tool_11.png", arm, {.tip = {0, 50}}),
                           tap("CV_Thumb_Tool_12.png"),
                           carry("CV_Use_Tool_12.png", mouth, {.tip = {40, 115}}),
                           carry("CV_Thumb_Tool_13.png", {450, 165}),
                       }};

}  // namespace
}  // namespace walkthrough
