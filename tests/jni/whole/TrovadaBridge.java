package com.sdk.trovada;

/** Has every method, and notes each call. */
final class TrovadaBridge {
  static String isIconLoaded() { return Host.answer("isIconLoaded"); }
  static String bannerHeight() { return Host.answer("bannerHeight"); }
  static void ShowAlertAD() { Host.note("ShowAlertAD"); }
  static void moreApps() { Host.note("moreApps"); }
  static void RewardVideoAD() { Host.note("RewardVideoAD"); }
  static void bannerAdTop() { Host.note("bannerAdTop"); }
  static void hideBanner() { Host.note("hideBanner"); }
  static void interstitialAd() { Host.note("interstitialAd"); }
  static void showRectangleBanner(int position) { Host.note("showRectangleBanner " + position); }
  static void rectangleBannerHide() { Host.note("rectangleBannerHide"); }
  static void showIconAd(int left, int top, int width, int height) {
    Host.note("showIconAd " + left + " " + top + " " + width + " " + height);
  }
}
