/*
 * Taps the air tank, then carries three balloons, each to a fixed point of its own.
 */
#include "replay/walkthrough.h"

namespace walkthrough {
namespace {

// All three carries share this grip, so a change to its tip alters each.
const Grip held{.tip = {0, 100}};

const Walkthrough balloons{"Room_Ballon_Glow",
                           {
                               tap("RC_Air_tank_1.png"),
                               carry("RC_small_balloon_1.png", {460, 567}, held),
                               carry("RC_small_balloon_2.png", {558, 602}, held),
                               carry("RC_small_balloon_3.png", {656, 542}, held),
                           }};

}  // namespace
}  // namespace walkthrough
