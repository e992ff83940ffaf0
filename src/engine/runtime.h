// The engine as a platform sees it: hand it a host, an application, input and time.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/host.h"
#include "engine/node.h"

namespace engine {

// What the application wants of the surface that it is drawn on.
struct Surface {
  std::string title;
  Seconds frame_interval = 0;
  int red_bits = 0, green_bits = 0, blue_bits = 0, alpha_bits = 0, depth_bits = 0, stencil_bits = 0, samples = 0;
};

class Application {
 public:
  virtual ~Application() = default;
  virtual Surface surface() const = 0;  // asked before the surface is made
  virtual void launch() = 0;
  virtual void enter_background() = 0;
  virtual void enter_foreground() = 0;
};

// Logged when the only scene asks to be popped; it stays.
inline constexpr const char* nothing_to_pop_to = "no scene to return to";

// There is one at a time; the functions of services.h work on it.
class Runtime {
 public:
  explicit Runtime(Host host);
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;
  ~Runtime();

  void launch(Application& application);  // its first scene is running when this returns
  void enter_background();
  void enter_foreground();

  // Input is queued for the next frame. Points are on the canvas.
  void touch_down(int finger, Point at);
  void touch_move(int finger, Point at);
  void touch_up(int finger);
  void cancel_touches();  // every finger counts as lifted
  void release_key(Key key);

  // Runs posted work, input and `time` (0.1 s at the most) of the game, then changes the scene if that was asked for.
  void step(Seconds time);
  void draw();  // through Graphics::draw; clearing and presenting are the platform's

  bool ended() const;  // the game has ended the app
  void on_scene_change(std::function<void(const Scene&)> observer);

  struct Core;

 private:
  std::unique_ptr<Core> core_;
};

}  // namespace engine
