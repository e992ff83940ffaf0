/*
 * Moves a scene on by one frame: gathers the tasks of the node tree, sorts them by serial number,
 * then runs the actions before the callbacks. A task added while these run waits for the next
 * frame. One that is stopped meanwhile is still visited, and its flag makes it do nothing.
 */
#include "engine/tasks.h"

#include <algorithm>

namespace engine {

void Tasks::advance(Node& root, Seconds time) {
  ++frame_;
  gather(root, time);
  const auto serial = [](const std::shared_ptr<Task>& task) { return task->serial; };
  std::ranges::sort(actions_, {}, serial);
  std::ranges::sort(callbacks_, {}, serial);
  for (const auto& task : actions_) play(task, time);
  for (const auto& task : callbacks_) count_down(task, time);
  actions_.clear();
  callbacks_.clear();
}

void Tasks::gather(Node& node, Seconds time) {
  node.advance(time);
  for (const auto& task : node.actions_) actions_.push_back(task);
  for (const auto& task : node.callbacks_) callbacks_.push_back(task);
  for (const auto& child : node.children_) gather(*child, time);
}

void Tasks::play(const std::shared_ptr<Task>& task, Seconds time) {
  if (task->stopped || task->paused) return;
  if (task->player->advance(time, task->stopped)) std::erase(task->node->actions_, task);
}

void Tasks::count_down(const std::shared_ptr<Task>& task, Seconds time) {
  task->due_in -= time;
  // Catches up after a long frame: with interval and due_in at 0.1, a frame of 0.25 leaves -0.15,
  // then -0.05, then 0.05, so two calls.
  while (!task->stopped && task->due_in <= time_tolerance) {
    const bool every_frame = task->interval <= 0;
    task->due_in = every_frame ? 0 : task->due_in + task->interval;
    // The key is free again before the last call, which may schedule it anew.
    if (task->calls_left > 0 && --task->calls_left == 0) task->node->unschedule(task->key);
    task->callback(time);
    if (every_frame) break;
  }
}

}  // namespace engine
