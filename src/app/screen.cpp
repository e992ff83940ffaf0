/*
 * Gives each new screen a common start, with touches shared and no reward listener, so a video
 * asked for earlier cannot report to the screen being replaced.
 */
#include "app/screen.h"

#include <utility>

#include "ads/trovada.h"
#include "widgets/banner.h"
#include "widgets/icon_advert.h"

namespace app {

Screen::Screen(std::string class_name) : Scene(std::move(class_name)) {
  ads::Trovada::removeTrovadaRewardListener();
  set_touches(Touches::shared);
}

void Screen::restore_adverts() {
  widgets::switch_to_top_banner();
  widgets::restore_stored_icon_advert();
}

void Screen::EnabledKeyBack() {
  schedule_once("EnabledKeyBack", keypad_delay, [this] { set_hears_keys(true); });
}

}  // namespace app
