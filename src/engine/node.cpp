/*
 * Keeps the tree of nodes, works out where each one lies, and holds its actions and callbacks as
 * tasks. Children stay sorted by z, and both the drawing order and the insertion of a child build
 * on that. A removed subtree loses its tasks at once but is handed to the core instead of being
 * destroyed on the spot, so code still running on one of its nodes can finish.
 */
#include "engine/node.h"

#include <algorithm>
#include <cmath>

#include "engine/core.h"

namespace engine {
namespace {

// Tasks are shared, so another holder may outlast the clearing; the mark tells it that the task is
// over.
void drop(std::vector<std::shared_ptr<Task>>& tasks) {
  for (const auto& task : tasks) task->stopped = true;
  tasks.clear();
}

Task* find_task(const std::vector<std::shared_ptr<Task>>& tasks, const std::string& key) {
  const auto found = std::ranges::find_if(tasks, [&](const auto& task) { return task->key == key; });
  return found == tasks.end() ? nullptr : found->get();
}

void list_in_tree_order(Node& node, std::vector<Node*>& list) {
  auto child = node.children().begin();
  const auto end = node.children().end();
  // Relies on the children being sorted: those below 0 come before their parent, the rest after
  // it, as in -1, parent, 0, 2.
  for (; child != end && (*child)->z() < 0; ++child) list_in_tree_order(**child, list);
  list.push_back(&node);
  for (; child != end; ++child) list_in_tree_order(**child, list);
}

}  // namespace

Node::~Node() = default;

void Node::dress(Point position, const Look& look) {
  // Only what the look names is set, so that it does not undo a constructor's work.
  const Look usual;
  if (position != Point{}) set_position(position);
  if (look.scale != usual.scale) scale_ = look.scale;
  if (look.anchor) anchor_ = *look.anchor;
  if (look.rotation != usual.rotation) rotation_ = look.rotation;
  if (look.flipped) flipped_ = true;
  if (look.opacity != usual.opacity) set_opacity(look.opacity);
  if (!look.visible) visible_ = false;
  if (look.tag != usual.tag) tag_ = look.tag;
  // Taken even when it is 0, and needed before `attach`, which sorts by it.
  z_ = look.z;
}

void Node::attach(std::unique_ptr<Node> child) {
  child->parent_ = this;
  // The upper bound puts a newcomer after its equals: a 0 added to 0, 0, 1 becomes the third.
  const auto place = std::ranges::upper_bound(children_, child->z_, {}, [](const auto& other) { return other->z_; });
  children_.insert(place, std::move(child));
}

// Needs a parent. The caller becomes the owner, and dropping the result destroys the node.
std::unique_ptr<Node> Node::detach() {
  auto& siblings = parent_->children_;
  const auto place = std::ranges::find(siblings, this, &std::unique_ptr<Node>::get);
  auto self = std::move(*place);
  siblings.erase(place);
  parent_ = nullptr;
  return self;
}

// Does nothing for a root, which no parent owns. `new_parent` must not lie within this node, or
// the two would own each other.
void Node::move_into(Node& new_parent, int z) {
  if (!parent_) return;
  auto self = detach();
  z_ = z;
  new_parent.attach(std::move(self));
}

void Node::remove() {
  if (!parent_) return;
  for (Node* node : in_drawing_order(*this)) {
    node->stop_actions();
    node->unschedule_all();
  }
  core().removed.push_back(detach());
}

Node* Node::child_tagged(int tag) const {
  const auto found = std::ranges::find_if(children_, [&](const auto& child) { return child->tag_ == tag; });
  return found == children_.end() ? nullptr : found->get();
}

void Node::set_position(Point position) {
  ground_ = position;
  // Without this, a hop under way would be added and the position would not read back as set.
  hop_ = 0;
}

void Node::set_z(int z) {
  z_ = z;
  // Goes through the parent even when z is unchanged, which puts the node after its equals. This
  // reorders the parent's children, so it must not happen while looping over them.
  if (parent_) move_into(*parent_, z);
}

Transform Node::to_parent() const {
  const Point pivot{anchor_.x * size_.width, anchor_.y * size_.height};
  const Scale seen{spin_ == 0 ? scale_.x : scale_.x * std::cos(radians(spin_)), scale_.y};
  // The angle is negated because `placing` turns counter-clockwise. A node placed by its corner is
  // shifted by the pivot, so it still scales and turns about its anchor.
  Transform transform = Transform::placing(placed_by_corner_ ? position() + pivot : position(), -rotation_, seen);
  // Finds where the node's own corner lands once the anchor is at its place. A box of 100 by 50 at
  // (200, 100), anchored in its middle at scale 2, has its corner at (100, 50).
  const Point corner = transform(pivot * -1);
  transform.tx = corner.x;
  transform.ty = corner.y;
  return transform;
}

Transform Node::to_screen() const { return parent_ ? parent_->to_screen() * to_parent() : to_parent(); }

Point Node::from_screen(Point on_screen) const {
  constexpr Point nowhere{1e9, 1e9};
  const auto inverse = to_screen().inverse();
  return inverse ? (*inverse)(on_screen) : nowhere;
}

bool Node::shown() const { return visible_ && (!parent_ || parent_->shown()); }

void Node::start(const Action& action) {
  actions_.push_back(
      std::make_shared<Task>(Task{.node = this, .serial = Tasks::next_serial(), .player = action.start(*this)}));
}

bool Node::busy() const { return !actions_.empty(); }

void Node::stop_actions() {
  drop(actions_);
  set_position(position());  // a jump stops in mid-air
}

void Node::pause_actions() {
  for (const auto& task : actions_) task->paused = true;
}

void Node::resume_actions() {
  for (const auto& task : actions_) task->paused = false;
}

void Node::schedule_once(const std::string& key, Seconds delay, std::function<void()> callback) {
  // Checked here because `schedule` would set a pending callback's interval to 0.
  if (!find_task(callbacks_, key)) schedule(key, {.delay = delay, .count = 1}, std::move(callback));
}

void Node::schedule(const std::string& key, Rhythm rhythm, std::function<void()> callback) {
  if (Task* pending = find_task(callbacks_, key)) {
    // A pending callback keeps its delay and its remaining count as well.
    pending->interval = rhythm.interval;
  } else if (rhythm.count != 0) {
    schedule_every_frame(key, [callback = std::move(callback)](Seconds) { callback(); });
    // The key was not pending, so the call above has just added this task at the back.
    Task& task = *callbacks_.back();
    task.interval = rhythm.interval;
    task.due_in = rhythm.delay > 0 ? rhythm.delay : rhythm.interval;
    task.calls_left = rhythm.count;
  }
}

void Node::schedule_every_frame(const std::string& key, std::function<void(Seconds)> callback) {
  if (find_task(callbacks_, key)) return;
  callbacks_.push_back(std::make_shared<Task>(
      Task{.node = this, .serial = Tasks::next_serial(), .key = key, .callback = std::move(callback)}));
}

void Node::unschedule(const std::string& key) {
  if (Task* task = find_task(callbacks_, key)) {
    // A callback may unschedule itself while it runs, so the mark is set before the list lets go
    // of the task.
    task->stopped = true;
    std::erase_if(callbacks_, [](const auto& each) { return each->stopped; });
  }
}

void Node::unschedule_all() { drop(callbacks_); }

Layer::Layer(Source) {
  set_size({canvas.width, canvas.height});
  place_by_corner();
}

std::vector<Node*> in_drawing_order(Node& root) {
  std::vector<Node*> list;
  list_in_tree_order(root, list);
  // The stable sort keeps tree order among equals. A node raised to 1 goes above all those at 0,
  // while its children stay where the tree put them.
  if (!std::ranges::is_sorted(list, {}, &Node::global_z)) std::ranges::stable_sort(list, {}, &Node::global_z);
  return list;
}

}  // namespace engine
