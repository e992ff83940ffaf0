/*
 * Places the icon advert, which the host draws, and the pulsing frame around it, which is a sprite
 * of the screen. The spot last asked for is kept in the shared state, so that the restore
 * functions can show the advert there again without adding a second frame.
 */
#include "widgets/icon_advert.h"

#include <array>

#include "ads/trovada.h"
#include "app/state.h"
#include "engine/engine.h"

using namespace engine;
using ads::Trovada;
using app::state;

namespace widgets {
namespace {

constexpr std::array<Point, 3> newborn_spots{{{690, 954}, {673.2, 944.84}, {687, 111}}};
constexpr int lowest_banner = 21;  // pixels

// The host draws the advert, so it is lowered here by as much as the squeeze lowers its frame.
bool show_if_on_offer(Point spot) {
  if (!Trovada::isIconADLoaded() || Trovada::getBannerHeight() < lowest_banner) return false;
  // The higher the spot, the larger the drop: at y 954, with a banner of 100 pixels on a screen of
  // 2000, it is 47.7.
  const double drop = spot.y * Trovada::getBannerHeight() / state.Device_Resosultion_Height;
  Trovada::showIconAd(spot.x, spot.y - drop, icon_advert_side, icon_advert_side);
  return true;
}

bool show_or_hide_newborn(int spot) {
  // Kept even when no advert is on offer, so a later restore can try this spot again. Spots count
  // from 1 to 3, and `at` throws for others.
  state.icon_ad_pos_type = spot;
  if (show_if_on_offer(newborn_spots.at(spot - 1))) return true;
  Trovada::hideIconAd();
  return false;
}

void add_frame(Node& screen, Point spot, int z) {
  auto* frame = screen.add<Sprite>("Frame.png", spot + icon_frame_offset, {.z = z});
  frame->run(forever(scale_to(0.5, {1.1, 1}), scale_to(0.5, 1)));
}

}  // namespace

void add_icon_advert(Node& screen, Point spot) {
  if (show_if_on_offer(spot)) add_frame(screen, spot, 1);
  state.StoreiconadX = spot.x;
  state.StoreiconadY = spot.y;
}

void add_newborn_icon_advert(Node& screen, int spot, int frame_z) {
  if (show_or_hide_newborn(spot)) add_frame(screen, newborn_spots.at(spot - 1), frame_z);
}

void place_newborn_icon_advert(int spot) { show_or_hide_newborn(spot); }

void restore_stored_icon_advert() { show_if_on_offer({state.StoreiconadX, state.StoreiconadY}); }

void restore_newborn_icon_advert() {
  const int spot = state.icon_ad_pos_type;
  // Unlike placing, this passes over a number outside 1 to 3, and hides nothing when there is no
  // advert to show.
  if (spot >= 1 && spot <= std::ssize(newborn_spots)) show_if_on_offer(newborn_spots[spot - 1]);
}

}  // namespace widgets
