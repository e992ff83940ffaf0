package com.sdk.trovada;

/** Most methods are missing, two throw, one has the wrong signature and one is sound. */
final class TrovadaBridge {
  static String bannerHeight() { throw new IllegalStateException("no banner"); }
  static void moreApps() { throw new IllegalStateException("no store"); }
  static void showRectangleBanner() { Host.note("showRectangleBanner"); }
  static void rectangleBannerHide() { Host.note("rectangleBannerHide"); }
}
