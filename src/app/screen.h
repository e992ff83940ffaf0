#pragma once

#include <string>

#include "engine/node.h"

namespace app {

// Keys are not heard at first, so that a hasty second press does not go back two screens.
inline constexpr engine::Seconds keypad_delay = 1.5;

// The base of every menu and level. It hears touches from the start, and no keys until it asks for them.
class Screen : public engine::Scene {
 public:
  // Puts up the adverts that this screen expects, after another screen's exit popup has changed them. Unless
  // overridden: the top banner, and the icon advert at the spot that a menu or kitty scene stored.
  virtual void restore_adverts();

 protected:
  explicit Screen(std::string class_name);  // clears the reward listener

  void EnabledKeyBack();  // keys are heard from `keypad_delay` on
};

}  // namespace app
