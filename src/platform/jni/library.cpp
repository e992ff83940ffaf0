#include "platform/jni/library.h"

#include <jni.h>

#include <ctime>
#include <iostream>
#include <random>

#include "ads/trovada.h"
#include "app/game_app.h"
#include "platform/desktop/file_store.h"
#include "platform/jni/jni_calls.h"

namespace platform {
namespace {

class StandardError : public engine::Console {
 public:
  void log(const std::string& tag, const std::string& text) override {
    std::clog << (tag.empty() ? text : tag + ": " + text) << '\n';
  }
  void warn(const std::string& file, const std::string& reason) override { log(file, reason); }
  void show_message(const std::string& title, const std::string& text) override { log(title, text); }
};

// The host names the folder in the property before it loads the library: an Android app gives its files folder.
// Without one, progress is kept where the desktop game keeps it.
std::filesystem::path data_folder(JniCalls& java) {
  const std::string named = java.property("marvendo.data.dir");
  return named.empty() ? desktop::default_data_directory() : std::filesystem::path(named);
}

struct Library {
  explicit Library(JavaVM& machine)
      : java(machine),
        store(data_folder(java), console, app::store_keys()),
        runtime({.store = &store,
                 .console = &console,
                 .java = &java,
                 .assets = "assets",
                 .seed = std::random_device()(),
                 .clock_at_start = static_cast<unsigned>(std::time(nullptr))}) {}

  StandardError console;
  JniCalls java;
  desktop::FileStore store;
  engine::Runtime runtime;
};

// Never destroyed: a Java thread may still send a reward while the process ends.
Library* library = nullptr;

}  // namespace

engine::Runtime& library_runtime() { return library->runtime; }

}  // namespace platform

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* machine, void*) {
  if (!platform::library) {
    platform::library = new platform::Library(*machine);
    app::app_init();
  }
  return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL Java_com_sdk_trovada_TrovadaRewardedAdmob_TrovadaOnRewardADLoaded(JNIEnv*, jobject) {
  ads::reward_loaded();
}

JNIEXPORT void JNICALL Java_com_sdk_trovada_TrovadaRewardedAdmob_TrovadaOnRewardAdFailedToLoad(JNIEnv*, jobject) {
  ads::reward_failed();
}

JNIEXPORT void JNICALL Java_com_sdk_trovada_TrovadaRewardedAdmob_TrovadaOnUserEarnedReward(JNIEnv*, jobject) {
  ads::reward_earned();
}
}
