// The passing of time in a scene: running actions and scheduled callbacks. Internal to the engine.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/node.h"

namespace engine {

// Frame times do not add up exactly; something due within this much is due now.
inline constexpr Seconds time_tolerance = 1e-7;

// A running action, or a scheduled callback.
struct Task {
  Node* node = nullptr;
  std::uint64_t serial = 0;
  bool stopped = false;

  std::unique_ptr<Player> player{};
  bool paused = false;

  std::string key{};
  std::function<void(Seconds)> callback{};
  Seconds interval = 0;  // 0: every frame
  Seconds due_in = 0;
  int calls_left = -1;
};

class Tasks {
 public:
  // Numbers that only grow: they order tasks and steps by their start, and tell one frame from the next.
  static std::uint64_t next_serial() { return ++serial_; }
  static std::uint64_t frame() { return frame_; }

  void advance(Node& root, Seconds time);

 private:
  void gather(Node& node, Seconds time);
  static void play(const std::shared_ptr<Task>& task, Seconds time);
  static void count_down(const std::shared_ptr<Task>& task, Seconds time);

  inline static std::uint64_t serial_ = 0;
  inline static std::uint64_t frame_ = 0;

  // Copies, so that a callback may change any node's own lists.
  std::vector<std::shared_ptr<Task>> actions_;
  std::vector<std::shared_ptr<Task>> callbacks_;
};

}  // namespace engine
