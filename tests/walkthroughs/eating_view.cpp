/*
 * Plays Eating_View by answering the requests in a thought bubble. The table holds the steps for
 * all the dishes together, and the pictures in sight decide which of them apply. count_requests
 * watches the bubble and adds to "served" in the hand's memory, which next_when reads to end the
 * scene.
 */
#include "replay/walkthrough.h"

namespace walkthrough {
namespace {

// The bubble must change its picture this many times before the scene may move on.
constexpr int requests = 11;
constexpr Point mouth{421, 445};
constexpr Point bowl{404.4, 174.87};

// A request has been served when the thought bubble changes its picture.
Gesture count_requests() {
  // The last picture lives in the lambda itself, which is why it is mutable; the count lives in
  // the hand, where next_when can reach it.
  return [last = std::string()](Hand& hand) mutable {
    const std::string bubble = hand.look().all("EV_Thinking_Popup_*").at(0).picture;
    // The first look has nothing to compare with and counts nothing. Pictures A, A, B give one
    // served request.
    if (!last.empty() && bubble != last) ++hand.memory("served");
    last = bubble;
  };
}

// The finger goes just where the hints lead it.
const Walkthrough feeding{"Eating_View",
                          {
                              count_requests(),
                              when(shows_at("EV_Tool_1.png", {187, 157}), carry("EV_Tool_1.png", {403, 324})),
                              carry("EV_Plate_Item_?_1.png", mouth),
                              carry("EV_Knife.png", {409.2, 192.9}),

                              when("EV_Milk_Thumb.png", tap("EV_Milk_Bottle_Cap.png", {.grab = {12, 85}})),
                              carry("EV_Milk_Thumb.png", {396, 237.07}),
                              tap("EV_Milk_Bottle_Cap_Thumb.png"),
                              when(gone("EV_Milk_Thumb.png"), carry("EV_Milk_Bottle_Front.png", mouth)),

                              carry("EV_pillar.png", {382.8, 149.63}),
                              carry("EV_Mix_tool_thumb.png", bowl),
                              when("EV_Bowl_ani_2_5.png", carry("EV_Spoon.png", bowl)),

                              tap("EV_packet_1.png"),
                              carry("EV_packet_2.png", bowl),
                              when("EV_Bowel_back.png", carry("EV_Spoon.png", {378, 196.51})),

                              when("EV_mixer_down.png", tap_at({430.8, 163.16})),
                              carry("EV_Orange_Glass.png", mouth),
                          },
                          {.next_when = [](Hand& hand) { return hand.memory("served") >= requests; }}};

}  // namespace
}  // namespace walkthrough
