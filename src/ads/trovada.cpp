#include "ads/trovada.h"

#include <initializer_list>
#include <sstream>
#include <string>

#include "app/state.h"
#include "engine/services.h"

using namespace engine;

namespace ads {
namespace {

constexpr const char* bridge_class = "com/sdk/trovada/TrovadaBridge";

TrovadaRewardListener* trovadaRewardListener = nullptr;

void call(const char* method, std::initializer_list<int> arguments = {}) {
  java().call(bridge_class, method, arguments);
}

std::string ask(const char* method) { return java().ask(bridge_class, method); }

}  // namespace

TrovadaRewardListener::~TrovadaRewardListener() {
  if (trovadaRewardListener == this) trovadaRewardListener = nullptr;
}

void Trovada::showBannerAdsTop() { call("bannerAdTop"); }

void Trovada::hideBannerAds() { call("hideBanner"); }

// Real banners take a seventh of the frame at the most. A taller one, or one of negative height, is the host's mistake:
// it would squeeze the scene past play or turn it over, so it counts as none.
int Trovada::getBannerHeight() {
  constexpr double tallest_share = 0.25;  // of the frame's height
  std::istringstream answer(ask("bannerHeight"));
  int height = 0;
  if (!(answer >> height)) return 0;
  return height >= 0 && height <= tallest_share * app::state.Device_Resosultion_Height ? height : 0;
}

void Trovada::showRectangleBanner(rectangleBannerPostion position) { call("showRectangleBanner", {position}); }

void Trovada::hideRectangleBanner() { call("rectangleBannerHide"); }

bool Trovada::isIconADLoaded() { return ask("isIconLoaded") == "YES"; }

// The host counts in pixels from the top left of the frame.
void Trovada::showIconAd(double x, double y, double width, double height) {
  const Size frame = frame_size();
  const Scale pixels{frame.width / canvas.width, frame.height / canvas.height};
  const double left = frame.width / 2 + (x - width / 2 - canvas_centre.x) * pixels.x;
  const double top = frame.height / 2 - (y + height / 2 - canvas_centre.y) * pixels.y;
  call("showIconAd", {static_cast<int>(left), static_cast<int>(top), static_cast<int>(width * pixels.x),
                      static_cast<int>(height * pixels.y)});
}

// The host takes a box of no size as the order to hide the advert.
void Trovada::hideIconAd() { showIconAd(0, 0, 0, 0); }

void Trovada::ShowOverlayAD() { call("ShowAlertAD"); }

void Trovada::showInterstitialAds() { call("interstitialAd"); }

void Trovada::showMoreApps() { call("moreApps"); }

void Trovada::showRewardAds() { call("RewardVideoAD"); }

void Trovada::setTrovadaRewardListener(TrovadaRewardListener* listener) { trovadaRewardListener = listener; }

void Trovada::removeTrovadaRewardListener() { trovadaRewardListener = nullptr; }

void reward_loaded() {
  post_to_main_thread([] {
    app::state.LockManage = true;
    if (trovadaRewardListener) trovadaRewardListener->onRewardAdLoaded();
  });
}

void reward_failed() {
  post_to_main_thread([] {
    if (trovadaRewardListener) trovadaRewardListener->onRewardAdFailedToLoad();
  });
}

void reward_earned() {
  post_to_main_thread([] {
    if (trovadaRewardListener) trovadaRewardListener->onUserEarnedReward();
  });
}

}  // namespace ads
