/*
 * Plays Baby_Born_View as a table of carries and rubs that goes through the numbered tools. Most
 * tools name a fixed point on the baby, and three rubs end on a picture that comes or goes rather
 * than on the movement itself.
 */
#include "replay/walkthrough.h"

namespace walkthrough {
namespace {

constexpr Point arm{226, 180};
constexpr Point tummy{469, 320};
constexpr Point mouth{180, 475};

// Tools 7 to 10 share this target and tip. Tools 11 and 13 also go to the mouth, but with tips of
// 170 and 80, so they call carry themselves.
Gesture feed(const char* food) { return carry(food, mouth, {.tip = {0, 120}}); }

const Walkthrough birth{"Baby_Born_View",
                        {
                            carry("BB_Thumb_Tool_1.png", {289, 403}, {.tip = {-40, 214}}),
                            carry("BB_Thumb_Tool_2.png", {70, 165}, {.tip = {0, 75}}),
                            rub("BB_Thumb_Tool_2_1.png", arm, {.tip = {0, 75}, .until = shows("BB_Thumb_Tool_2.png")}),
                            carry("BB_Thumb_Tool_3.png", arm, {.tip = {-120, -20}}),
                            carry("BB_Thumb_Tool_4.png", {217, 169}),
                            when("BB_Use_Tool_4*", in_turn({tap_at({142, 95}), pause(0.5)})),
                            rub("BB_Thumb_Tool_5.png", tummy, {.tip = {-135, -61}, .until = gone("BB_Use_Tool_5.png")}),
                            rub("BB_Thumb_Tool_6.png", tummy, {.tip = {-10, 184}, .until = gone("BB_Use_Tool_6.png")}),
                            feed("BB_Thumb_Tool_7.png"),
                            feed("BB_Thumb_Tool_8.png"),
                            feed("BB_Thumb_Tool_9.png"),
                            feed("BB_Thumb_Tool_10.png"),
                            carry("BB_Thumb_Tool_11.png", mouth, {.tip = {0, 170}}),
                            carry("BB_Thumb_Tool_13.png", mouth, {.tip = {0, 80}}),
                        }};

}  // namespace
}  // namespace walkthrough
