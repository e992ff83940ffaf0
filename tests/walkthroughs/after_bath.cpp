/*
 * Plays After_Bath_View: rubs the blower over the drops, carries the dress to the kitten if it
 * shows at {577, 138}, and rubs the perfume over a fixed area.
 */
#include "replay/walkthrough.h"

namespace walkthrough {
namespace {

constexpr Point on_kitten{368, 314};

const Walkthrough after_bath{"After_Bath_View",
                             {
                                 rub("bv_blower.png", "bv_water_drope.png", {.tip = {-150, 110}}),
                                 when(shows_at("bv_dress.png", {577, 138}), carry("bv_dress.png", on_kitten)),
                                 rub("bv_popup_perfume.png", Rect{440, 280, 120, 240}, {.at_most = 4}),
                             }};

}  // namespace
}  // namespace walkthrough
