// The game as a platform sees it: make a Runtime, call app_init(), then launch application().
#pragma once

#include <set>
#include <string>

#include "engine/runtime.h"

namespace app {

// It holds nothing, and `surface` needs no runtime: a platform may ask `GameApp().surface()` before all else.
class GameApp : public engine::Application {
 public:
  engine::Surface surface() const override;
  void launch() override;
  void enter_background() override;
  void enter_foreground() override;

  // Restarts the music if it has stopped, and squeezes `screen` to clear the top banner once that has a height.
  static void GetBannerHeight(engine::Node& screen);
};

void app_init();                     // makes a new application, with all process-wide state as it is at load
engine::Application& application();  // the one that app_init() made last
// Every key that the game writes to its store, for a platform to hand to the store: they are kept before any other.
std::set<std::string> store_keys();

}  // namespace app
