// Queues what the platform reports and hands it to a scene's listeners. Internal to the engine.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/node.h"

namespace engine {

class Input {
 public:
  void touch_down(int finger, Point at);
  void touch_move(int finger, Point at);
  void touch_up(int finger);
  void cancel_touches();
  void release_key(Key key);

  // `receiver` is asked afresh for each event; it gives null while no scene may be reached.
  void deliver(const std::function<Scene*()>& receiver);
  // Must be called before a node that may have claimed a touch is destroyed.
  void keep_claims_within(const Scene* scene);

 private:
  enum class Kind { down, move, up, key };
  struct Event {
    Kind kind;
    int finger = 0;
    Point at{};
    Key key = Key::other;
  };

  void begin_touch(Scene& scene, const Event& event);

  std::vector<Event> queue_;
  std::map<int, Point> fingers_;  // those that are down, and where
  std::map<int, std::vector<Node*>> claims_;
};

}  // namespace engine
