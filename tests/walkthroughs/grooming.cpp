/*
 * Plays kitty_care: five grooming tools, then a game of catching food with a bowl, then BOWL3.png,
 * whose going ends the scene. The tools share groom(), which lets the brightness of a thumb decide
 * when to start and stop. The food game runs in its own loop until the bowl is gone.
 */
#include <algorithm>

#include "replay/walkthrough.h"

namespace walkthrough {
namespace {

// A thumb is dimmed before and after its turn.
Gesture groom(const std::string& thumb, const Places& over, Point tip) {
  const Condition lit = [=](Hand& hand) {
    const auto seen = hand.look().find(thumb);
    // A thumb that is not found counts as unlit, so it neither starts a rub nor keeps one going.
    return seen && seen->opacity == 255;
  };
  return when(lit, rub(thumb, over, {.tip = tip, .stays = true, .until = std::not_fn(lit)}));
}

// Keeps the bowl under the lowest piece that has not passed it.
void catch_food(Hand& hand) {
  hand.down({384, 168});
  while (const auto bowl = hand.look().find("bowl_back.png")) {
    std::vector<Thing> pieces = hand.look().in_sight("food_piece_*");
    // y grows upwards, so a centre below the bowl's box.y has been missed or caught.
    std::erase_if(pieces, [&](const Thing& piece) { return piece.centre().y < bowl->box.y; });
    const double way = pieces.empty() ? 0 : pieces.front().centre().x - bowl->centre().x;
    // Moves by at most 30 at a time: a piece 80 to the right gives a step of 30, one 12 away a
    // step of 12.
    hand.move(bowl->centre() + Point{std::clamp(way, -30.0, 30.0), 0});
  }
  hand.up();
}

const Walkthrough grooming{"kitty_care",
                           {
                               groom("thum_nail_cutter.png", "nail_?.png", {-100, -100}),
                               groom("thum_earburn.png", {{248, 577}, {670, 580}}, {-70, 70}),
                               groom("thum_hair_cutter.png", even_hidden("extra_hair_cut_*"), {120, 70}),
                               groom("thum_brush.png", {464, 351}, {-120, 30}),
                               groom("thum_hair_brush.png", Rect{290, 260, 340, 440}, {-30, -30}),
                               tap("revozedu_part_play_button.png"),
                               when("bowl_back.png", catch_food),
                               carry("BOWL3.png", {425, 440}),
                           },
                           {.next_when = gone("BOWL3.png")}};

}  // namespace
}  // namespace walkthrough
