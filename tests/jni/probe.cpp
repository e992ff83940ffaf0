// The native methods of Host.java: they stand in for a host's frame loop, and reach the bridge as the game does.
#include <jni.h>

#include <string>
#include <thread>

#include "ads/trovada.h"
#include "app/game_app.h"
#include "app/state.h"
#include "platform/jni/library.h"

using ads::Trovada;

namespace {

// Writes down each reward event as a word with a space after it, in the order of arrival. An event
// that comes on another thread than the one that called `listen` is marked, as in "loaded
// earned-astray ".
struct Listener : ads::TrovadaRewardListener {
  void onRewardAdLoaded() override { note("loaded"); }
  void onRewardAdFailedToLoad() override { note("failed"); }
  void onUserEarnedReward() override { note("earned"); }
  void note(const std::string& news) { heard += news + (std::this_thread::get_id() == main_thread ? " " : "-astray "); }

  std::thread::id main_thread;
  std::string heard;
} listener;

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_com_sdk_trovada_Host_launch(JNIEnv*, jclass) {
  platform::library_runtime().launch(app::application());
}

// Runs a single frame; the Java side decides how many follow and when.
JNIEXPORT void JNICALL Java_com_sdk_trovada_Host_step(JNIEnv*, jclass) { platform::library_runtime().step(1.0 / 60); }

// All in one native frame, so that local references which are not deleted pile up.
JNIEXPORT void JNICALL Java_com_sdk_trovada_Host_callEverything(JNIEnv*, jclass, jint rounds) {
  // Each round makes 12 calls, so 100 rounds make 1200 before this method returns and the local
  // references of its frame are released.
  for (int round = 0; round < rounds; ++round) {
    Trovada::isIconADLoaded();
    Trovada::getBannerHeight();
    Trovada::ShowOverlayAD();
    Trovada::showMoreApps();
    Trovada::showRewardAds();
    Trovada::showBannerAdsTop();
    Trovada::hideBannerAds();
    Trovada::showInterstitialAds();
    Trovada::showRectangleBanner();
    Trovada::hideRectangleBanner();
    Trovada::showIconAd(670, 810, 100, 80);
    Trovada::hideIconAd();
  }
}

JNIEXPORT jint JNICALL Java_com_sdk_trovada_Host_bannerHeight(JNIEnv*, jclass) { return Trovada::getBannerHeight(); }

JNIEXPORT jboolean JNICALL Java_com_sdk_trovada_Host_iconLoaded(JNIEnv*, jclass) { return Trovada::isIconADLoaded(); }

JNIEXPORT void JNICALL Java_com_sdk_trovada_Host_listen(JNIEnv*, jclass) {
  // Set before the listener is handed over, so that even the first event is compared with the
  // right thread.
  listener.main_thread = std::this_thread::get_id();
  // The listener is a static object, so the pointer stays good after this call.
  Trovada::setTrovadaRewardListener(&listener);
}

// The text grows for as long as the library is loaded; nothing here empties it, so a caller sees
// earlier events too.
JNIEXPORT jstring JNICALL Java_com_sdk_trovada_Host_heard(JNIEnv* env, jclass) {
  return env->NewStringUTF(listener.heard.c_str());
}

// Asks the game's own state instead of the bridge, and so tells whether the news has got through
// to the game.
JNIEXPORT jboolean JNICALL Java_com_sdk_trovada_Host_videoLoaded(JNIEnv*, jclass) { return app::state.LockManage; }
}
