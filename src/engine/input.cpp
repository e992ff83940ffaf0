/*
 * Queues touches and key releases as they are reported and later hands them, in order, to the
 * scene that the receiver gives. A press is offered to listening nodes from the top down, and
 * those that accept it become the finger's claimants. Its moves and its lift then go to them
 * alone, wherever the finger is.
 */
#include "engine/input.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

bool is_within(const Node* node, const Scene* scene) {
  while (node->parent()) node = node->parent();
  return node == scene;
}

std::vector<Node*> from_the_top(Scene& scene) {
  std::vector<Node*> nodes = in_drawing_order(scene);
  std::ranges::reverse(nodes);
  return nodes;
}

Touch seen_by(const Node& node, int finger, Point on_screen) {
  return {finger, node.from_screen(on_screen), on_screen};
}

}  // namespace

void Input::touch_down(int finger, Point at) {
  // A finger pressed again without a lift gets one first, so its old claimants hear their end.
  touch_up(finger);
  fingers_[finger] = at;
  queue_.push_back({Kind::down, finger, at});
}

void Input::touch_move(int finger, Point at) {
  const auto down = fingers_.find(finger);
  if (down == fingers_.end() || down->second == at) return;
  down->second = at;

  // Rubbing counts moves, so a fast mouse must not send more of them than a finger would.
  const auto latest = std::find_if(queue_.rbegin(), queue_.rend(), [&](const Event& event) {
    return event.kind != Kind::key && event.finger == finger;
  });
  // Only the finger's newest touch event may be overwritten: down, A, B becomes down, B, while a
  // move right after a press gets its own entry.
  if (latest != queue_.rend() && latest->kind == Kind::move) {
    latest->at = at;
  } else {
    queue_.push_back({Kind::move, finger, at});
  }
}

void Input::touch_up(int finger) {
  if (const auto lifted = fingers_.extract(finger)) queue_.push_back({Kind::up, finger, lifted.mapped()});
}

void Input::cancel_touches() {
  while (!fingers_.empty()) touch_up(fingers_.begin()->first);
}

void Input::release_key(Key key) { queue_.push_back({.kind = Kind::key, .key = key}); }

void Input::deliver(const std::function<Scene*()>& receiver) {
  // The queue is emptied first, so what a handler adds waits for the next call.
  for (const Event& event : std::exchange(queue_, {})) {
    // Kept apart from the map, since handlers may change the claims; a lift clears them even when
    // no scene takes it.
    const std::vector<Node*> claimants =
        event.kind == Kind::up ? std::exchange(claims_[event.finger], {}) : claims_[event.finger];
    Scene* scene = receiver();
    if (!scene) continue;

    if (event.kind == Kind::down) {
      begin_touch(*scene, event);
    } else if (event.kind == Kind::key) {
      for (Node* node : from_the_top(*scene)) {
        if (node->hears_keys() && is_within(node, scene)) node->key_released(event.key);
      }
    } else {
      const auto handler = event.kind == Kind::move ? &Node::touch_moved : &Node::touch_ended;
      for (Node* node : claimants) {
        if (is_within(node, scene)) (node->*handler)(seen_by(*node, event.finger, event.at));
      }
    }
  }
}

void Input::begin_touch(Scene& scene, const Event& event) {
  for (Node* node : from_the_top(scene)) {
    // The list was made before any handler ran, and one of them may have removed this node since.
    if (node->touches() == Node::Touches::ignored || !is_within(node, &scene)) continue;
    if (!node->touch_began(seen_by(*node, event.finger, event.at))) continue;
    claims_[event.finger].push_back(node);
    if (node->touches() == Node::Touches::swallowed) break;
  }
}

// Climbs from each claimant, so all must still be alive; a null scene drops every claim.
void Input::keep_claims_within(const Scene* scene) {
  for (auto& [finger, nodes] : claims_) std::erase_if(nodes, [&](const Node* node) { return !is_within(node, scene); });
  std::erase_if(claims_, [](const auto& claim) { return claim.second.empty(); });
}

}  // namespace engine
