/*
 * Keeps track of which pointers and keys are down, so that a touch moves or ends only if its press
 * was passed on. SDL events are sorted in handle, which also maps window positions to the canvas.
 * A press gives its pointer a number in fingers_, which later moves and the release look up. Keys
 * are noted in keys_ when pressed and reported only on release. Losing the focus empties both, so
 * releases that come later are ignored.
 */
#include "platform/desktop/controls.h"

#include <algorithm>

#include "platform/desktop/viewport.h"

namespace desktop {
namespace {

using engine::canvas;

bool is_modifier(SDL_Keycode key) {
  return (key >= SDLK_LCTRL && key <= SDLK_RGUI) || key == SDLK_MODE || key == SDLK_CAPSLOCK ||
         key == SDLK_NUMLOCKCLEAR || key == SDLK_SCROLLLOCK;
}

// These belong to the window manager.
bool is_chord(const SDL_Keysym& key) { return key.mod & (KMOD_ALT | KMOD_GUI); }

}  // namespace

void Controls::handle(const SDL_Event& event, SDL_Point window_size) {
  const auto point = [viewport = letterbox(window_size.x, window_size.y)](float x, float y) {
    return to_canvas(viewport, {x, y});
  };
  const auto finger = [&] { return Pointer{event.tfinger.touchId, event.tfinger.fingerId}; };
  // SDL gives a finger's place as a fraction of the window: 0.5 across a window 800 wide is 400.
  const auto finger_point = [&] { return point(event.tfinger.x * window_size.x, event.tfinger.y * window_size.y); };

  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT) press(mouse, point(event.button.x, event.button.y));
      break;
    case SDL_MOUSEMOTION: move(mouse, point(event.motion.x, event.motion.y)); break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT) lift(mouse);
      break;
    case SDL_FINGERDOWN: press(finger(), finger_point()); break;
    case SDL_FINGERMOTION: move(finger(), finger_point()); break;
    case SDL_FINGERUP: lift(finger()); break;
    case SDL_KEYDOWN: press_key(event.key); break;
    case SDL_KEYUP: release_key(event.key); break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST || event.window.event == SDL_WINDOWEVENT_MINIMIZED) let_go();
      break;
  }
}

void Controls::press(Pointer pointer, engine::Point at) {
  lift(pointer);  // in case its release was lost
  // The message is tried first, so a press outside the frame dismisses it too.
  if (messages_.dismiss() || !canvas.contains(at)) return;
  // Takes the lowest free number: with 0 and 2 down, the next finger is 1.
  int number = 0;
  while (std::ranges::any_of(fingers_, [&](const auto& finger) { return finger.second == number; })) ++number;
  fingers_[pointer] = number;
  runtime_.touch_down(number, at);
}

// A drag that leaves the frame slides along its edge, so what it carries stays in sight.
void Controls::move(Pointer pointer, engine::Point at) {
  const auto finger = fingers_.find(pointer);
  if (finger == fingers_.end()) return;
  runtime_.touch_move(finger->second, {std::clamp(at.x, 0.0, canvas.width), std::clamp(at.y, 0.0, canvas.height)});
}

void Controls::lift(Pointer pointer) {
  if (const auto finger = fingers_.extract(pointer)) runtime_.touch_up(finger.mapped());
}

void Controls::press_key(const SDL_KeyboardEvent& key) {
  // A key held through let_go may go on repeating; were repeats taken, its release would count
  // after all.
  if (!key.repeat && !is_modifier(key.keysym.sym) && !is_chord(key.keysym)) keys_.insert(key.keysym.sym);
}

void Controls::release_key(const SDL_KeyboardEvent& key) {
  // Erased first, so that a key is forgotten even when its release only dismisses a message.
  if (!keys_.erase(key.keysym.sym) || messages_.dismiss()) return;
  runtime_.release_key(key.keysym.sym == SDLK_ESCAPE ? engine::Key::back : engine::Key::other);
}

void Controls::let_go() {
  fingers_.clear();
  keys_.clear();
  runtime_.cancel_touches();
}

}  // namespace desktop
