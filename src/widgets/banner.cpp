/*
 * Swaps the rectangle banner for the top one, and repeats the banner check on a screen.
 */
#include "widgets/banner.h"

#include "ads/trovada.h"
#include "app/game_app.h"

using namespace engine;
using ads::Trovada;

namespace widgets {

void switch_to_top_banner() {
  Trovada::hideRectangleBanner();
  Trovada::showBannerAdsTop();
}

void viewScale(Node& screen) {
  const auto check = [&screen] { app::GameApp::GetBannerHeight(screen); };
  check();
  // The wait comes first, hence the separate check above.
  screen.run(forever(wait(1), check));
}

}  // namespace widgets
