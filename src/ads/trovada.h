// The bridge to the Java host's advertising code. With no such host every call does nothing.
#pragma once

namespace ads {

// Hears how the rewarded video fares, on the main thread.
class TrovadaRewardListener {
 public:
  virtual void onRewardAdLoaded() {}
  virtual void onRewardAdFailedToLoad() {}
  virtual void onUserEarnedReward() = 0;

 protected:
  ~TrovadaRewardListener();  // gives up its place, if it is the one registered
};

// Main thread only.
class Trovada {
 public:
  enum rectangleBannerPostion { standard_position = 1 };

  Trovada() = delete;

  static void showBannerAdsTop();
  static void hideBannerAds();
  // Pixels; 0 unless the host's answer starts with a number that fits an int and leaves most of the frame to play in.
  static int getBannerHeight();
  static void showRectangleBanner(rectangleBannerPostion position = standard_position);
  static void hideRectangleBanner();

  static bool isIconADLoaded();
  static void showIconAd(double x, double y, double width, double height);  // design units, centred on (x, y)
  static void hideIconAd();

  static void ShowOverlayAD();
  static void showInterstitialAds();
  static void showMoreApps();

  static void showRewardAds();
  static void setTrovadaRewardListener(TrovadaRewardListener* listener);  // in place of any other
  static void removeTrovadaRewardListener();
};

// The host's news of the rewarded video. Callable from any thread: the work is done at the next frame.
void reward_loaded();
void reward_failed();
void reward_earned();

}  // namespace ads
