// The native methods of Keeper.java: a player's taps and a look at the kitty map's locks.
#include <jni.h>

#include <string>

#include "app/game_app.h"
#include "app/screens.h"
#include "engine/engine.h"
#include "platform/jni/library.h"

namespace {

void play(double seconds) {
  for (int frame = 0; frame < seconds * 60; ++frame) platform::library_runtime().step(1.0 / 60);
}

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_com_sdk_trovada_Keeper_launch(JNIEnv*, jclass) {
  platform::library_runtime().launch(app::application());
}

// After a frame, which runs what the Java threads have sent.
JNIEXPORT void JNICALL Java_com_sdk_trovada_Keeper_openKittyMap(JNIEnv*, jclass) {
  play(0.1);
  engine::replace_scene(app::create_Kitty_Level_Screen());
  play(0.1);
}

// Then waits for what the tap does.
JNIEXPORT void JNICALL Java_com_sdk_trovada_Keeper_tap(JNIEnv*, jclass, jint x, jint y, jdouble seconds) {
  platform::library_runtime().touch_down(0, {static_cast<double>(x), static_cast<double>(y)});
  play(0.1);
  platform::library_runtime().touch_up(0);
  play(seconds);
}

JNIEXPORT void JNICALL Java_com_sdk_trovada_Keeper_play(JNIEnv*, jclass, jdouble seconds) { play(seconds); }

// The activities whose lock shows, as "1 2 4".
JNIEXPORT jstring JNICALL Java_com_sdk_trovada_Keeper_locked(JNIEnv* env, jclass) {
  std::string locked;
  int activity = 0;
  for (const engine::Node* node : engine::in_drawing_order(*engine::running_scene())) {
    const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    if (!sprite || sprite->picture() != "level_watch_ad_button.png") continue;
    ++activity;
    if (sprite->visible()) locked += (locked.empty() ? "" : " ") + std::to_string(activity);
  }
  return env->NewStringUTF(locked.c_str());
}
}
