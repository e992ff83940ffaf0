package com.sdk.trovada;

import java.util.ArrayList;
import java.util.List;

/** Loads the library as an app would. Arguments: the kind of bridge on the class path, the library, the probe. */
final class Host {
  private static final List<String> calls = new ArrayList<>();
  private static String answer = "";

  private static native void launch();
  private static native void step();
  private static native void callEverything(int rounds);
  private static native int bannerHeight();
  private static native boolean iconLoaded();
  private static native void listen();
  private static native String heard();
  private static native boolean videoLoaded();

  static void note(String call) {
    calls.add(call);
  }

  static String answer(String question) {
    note(question);
    return answer;
  }

  public static void main(String[] arguments) throws InterruptedException {
    System.load(arguments[1]);
    System.load(arguments[2]);
    launch();
    switch (arguments[0]) {
      case "whole" -> {
        expect("the first screen's question", List.of("bannerHeight"), calls);
        expectCalls("isIconLoaded", "bannerHeight", "ShowAlertAD", "moreApps", "RewardVideoAD", "bannerAdTop",
            "hideBanner", "interstitialAd", "showRectangleBanner 1", "rectangleBannerHide",
            "showIconAd 620 174 100 80", "showIconAd 0 1024 0 0");
        expectReading("YES", 0, true);
        expectReading("YES ", 0, false);
        expectReading("yes", 0, false);
        expectReading(" +120px", 120, false);
        expectReading("50.5", 50, false);
        expectReading("99999999999999999999", 0, false);
        expectReading("\u00e9\u4e16", 0, false);
        expectReading("", 0, false);
        expectReading(null, 0, false);
      }
      case "partial" -> {
        expectCalls("rectangleBannerHide");
        expectReading("YES", 0, false);
      }
      default -> {
        expectCalls();
        expectReading("YES", 0, false);
      }
    }
    answer = "YES";
    callEverything(200); // enough for the checker to notice a leaked reference
    expectRewardsOnTheMainThread();
  }

  private static void expectCalls(String... expected) {
    calls.clear();
    callEverything(1);
    expect("calls", List.of(expected), calls);
  }

  private static void expectReading(String text, int height, boolean loaded) {
    answer = text;
    expect("height read from " + text, height, bannerHeight());
    expect("icon read from " + text, loaded, iconLoaded());
  }

  private static void expectRewardsOnTheMainThread() throws InterruptedException {
    listen();
    Thread video = new Thread(() -> {
      TrovadaRewardedAdmob.TrovadaOnRewardAdFailedToLoad();
      TrovadaRewardedAdmob.TrovadaOnRewardADLoaded();
      TrovadaRewardedAdmob.TrovadaOnUserEarnedReward();
    });
    video.start();
    video.join();
    expect("heard before the frame", "", heard());
    expect("loaded before the frame", false, videoLoaded());
    step();
    expect("heard", "failed loaded earned ", heard());
    expect("loaded", true, videoLoaded());
  }

  private static void expect(String what, Object expected, Object actual) {
    if (!expected.equals(actual)) throw new AssertionError(what + ": expected " + expected + ", got " + actual);
  }
}
