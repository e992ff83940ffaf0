#pragma once

#include <SDL_events.h>

#include <map>
#include <set>

#include "engine/runtime.h"
#include "platform/desktop/message_box.h"

namespace desktop {

// Turns the mouse, the touch screen and the keyboard into the engine's touches and keys. While a message shows, a
// new touch or a key dismisses it and goes no further.
class Controls {
 public:
  Controls(engine::Runtime& runtime, MessageBox& messages) : runtime_(runtime), messages_(messages) {}

  void handle(const SDL_Event& event, SDL_Point window_size);

 private:
  using Pointer = std::pair<SDL_TouchID, SDL_FingerID>;
  static constexpr Pointer mouse{SDL_MOUSE_TOUCHID, 0};

  void press(Pointer pointer, engine::Point at);
  void move(Pointer pointer, engine::Point at);
  void lift(Pointer pointer);
  void press_key(const SDL_KeyboardEvent& key);
  void release_key(const SDL_KeyboardEvent& key);
  void let_go();

  engine::Runtime& runtime_;
  MessageBox& messages_;
  std::map<Pointer, int> fingers_;  // those that are down, with the number that the engine knows them by
  std::set<SDL_Keycode> keys_;      // those that are down and will count when released
};

}  // namespace desktop
