// The scene graph. A parent owns its children; everyone else keeps plain pointers.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/action.h"
#include "engine/geometry.h"

namespace engine {

class Painter;
struct Task;

// How a node starts out, where that differs from the usual: `{.z = 2, .scale = 0}`. Keep this order.
struct Look {
  int z = 0;
  Scale scale = 1;
  std::optional<Point> anchor{};
  double rotation = 0;
  bool flipped = false;
  int opacity = 255;
  bool visible = true;
  int tag = -1;
};

// When a repeating callback is called: first after `delay` (one interval if 0), `count` times in all (-1: for ever).
struct Rhythm {
  Seconds interval = 0;
  Seconds delay = 0;
  int count = -1;
};

struct Touch {
  int finger = 0;
  Point at;         // in the listening node's own space
  Point on_screen;  // on the canvas
};

enum class Key { back, other };

class Node {
 public:
  Node() = default;
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;
  virtual ~Node();

  // The tree. `add<Sprite>("hat.png", {10, 20}, {.z = 2})` makes a child; its point counts from this node's corner.
  template <class T>
  T* add(const typename T::Source& source, Point position = {}, const Look& look = {}) {
    return adopt(std::make_unique<T>(source), position, look);
  }
  template <class T>
  T* adopt(std::unique_ptr<T> child, Point position = {}, const Look& look = {}) {
    T* plain = child.get();
    plain->dress(position, look);
    attach(std::move(child));
    return plain;
  }
  void move_into(Node& new_parent, int z = 0);  // keeps its actions, and its position as a number
  void remove();                                // drops all it had pending; it is destroyed at the end of the frame
  Node* parent() const { return parent_; }
  const std::vector<std::unique_ptr<Node>>& children() const { return children_; }  // in drawing order
  Node* child_tagged(int tag) const;                                                // null when there is none

  // Properties; each reads back as it was set.
  Point position() const { return ground_ + Point{0, hop_}; }
  void set_position(Point position);
  Point anchor() const { return anchor_; }
  void set_anchor(Point anchor) { anchor_ = anchor; }
  Scale scale() const { return scale_; }
  void set_scale(Scale scale) { scale_ = scale; }
  double rotation() const { return rotation_; }  // degrees, clockwise
  void set_rotation(double degrees) { rotation_ = degrees; }
  double spin() const { return spin_; }  // degrees about the vertical axis
  void set_spin(double degrees) { spin_ = degrees; }
  bool flipped() const { return flipped_; }  // mirrors the picture left to right, not the children
  void set_flipped(bool flipped) { flipped_ = flipped; }
  int opacity() const { return color_.a; }  // a byte, which wraps; children do not inherit it
  void set_opacity(int opacity) { color_.a = static_cast<std::uint8_t>(opacity); }
  Color color() const { return color_; }
  void set_tint(Color tint) { color_ = {tint.r, tint.g, tint.b, color_.a}; }
  bool visible() const { return visible_; }
  void set_visible(bool visible) { visible_ = visible; }
  int z() const { return z_; }
  void set_z(int z);  // puts the node last among its equals
  double global_z() const { return global_z_; }
  void set_global_z(double z) { global_z_ = z; }  // overrides the tree, for this node alone
  int tag() const { return tag_; }
  void set_tag(int tag) { tag_ = tag; }
  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }
  Size size() const { return size_; }

  // Geometry. A hidden node keeps its box.
  Rect box() const { return to_parent().around(extent()); }  // in the parent's space, without children
  bool contains(Point in_parent) const { return box().contains(in_parent); }
  bool meets(const Rect& in_parent) const { return box().meets(in_parent); }
  bool meets(const Node* other) const { return box().meets(other->box()); }
  Rect box_on_screen() const { return to_screen().around(extent()); }
  Point from_screen(Point on_screen) const;  // far from everything when the node has scale 0
  Transform to_parent() const;
  Transform to_screen() const;
  bool shown() const;  // it and all its parents are visible

  // Actions. The steps of one call play in a row; separate calls play side by side.
  template <class... Steps>
  void run(Steps... steps) {
    start(sequence(std::move(steps)...));
  }
  bool busy() const;  // it runs an action
  void stop_actions();
  void pause_actions();
  void resume_actions();

  // Callbacks under a key. Scheduling a pending key again keeps its callback; a repeating one takes the new interval.
  void schedule_once(const std::string& key, Seconds delay, std::function<void()> callback);
  void schedule(const std::string& key, Rhythm rhythm, std::function<void()> callback);
  void schedule_every_frame(const std::string& key, std::function<void(Seconds)> callback);
  void unschedule(const std::string& key);
  void unschedule_all();

  // Input. Touches go from the topmost listener down; those that claim one get its moves and its end.
  enum class Touches { ignored, shared, swallowed };
  void set_touches(Touches touches) { touches_ = touches; }
  Touches touches() const { return touches_; }
  void set_hears_keys(bool hears) { hears_keys_ = hears; }
  bool hears_keys() const { return hears_keys_; }
  virtual bool touch_began(const Touch&) { return true; }  // true claims the touch
  virtual void touch_moved(const Touch&) {}
  virtual void touch_ended(const Touch&) {}
  virtual void key_released(Key) {}

  // The node's scene was replaced, popped or covered; the next one is running already.
  virtual void scene_left() {}

  // For kinds of node.
  virtual Rect extent() const { return {0, 0, size_.width, size_.height}; }  // what it shows, in its own space
  virtual bool clips_children() const { return false; }
  virtual void advance(Seconds) {}
  virtual void paint(Painter&, const Transform& /*to_screen*/) const {}

 protected:
  void set_size(Size size) { size_ = size; }
  void place_by_corner() { placed_by_corner_ = true; }

 private:
  friend class Tasks;
  friend class Motions;

  // Which "to" step last wrote a property: within one frame the step that started latest has the say.
  struct Claim {
    std::uint64_t frame = 0;
    std::uint64_t step = 0;
  };
  enum Property { moving, scaling, rotating, spinning, fading, filling, property_count };

  void dress(Point position, const Look& look);
  void attach(std::unique_ptr<Node> child);
  std::unique_ptr<Node> detach();
  void start(const Action& action);

  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::shared_ptr<Task>> actions_;
  std::vector<std::shared_ptr<Task>> callbacks_;
  std::array<Claim, property_count> claims_{};
  std::string name_;
  Point ground_;    // the position, less the hop
  double hop_ = 0;  // a jump's height, kept apart so that it rides on top of any move
  Point anchor_{0.5, 0.5};
  Size size_;
  Scale scale_;
  double rotation_ = 0;
  double spin_ = 0;
  double global_z_ = 0;
  Color color_;
  int z_ = 0;
  int tag_ = -1;
  Touches touches_ = Touches::ignored;
  bool hears_keys_ = false;
  bool flipped_ = false;
  bool visible_ = true;
  bool placed_by_corner_ = false;
};

// As large as the canvas; placed by its corner, scaled about its anchor. `add<Layer>({})` makes one.
class Layer : public Node {
 public:
  struct Source {};
  explicit Layer(Source = {});
};

// The root of one screen. It is built whole by its constructor; its time starts when it is shown.
class Scene : public Layer {
 public:
  explicit Scene(std::string name) { set_name(std::move(name)); }
};
using ScenePtr = std::unique_ptr<Scene>;

// Every node from `root` down, hidden ones too, from the bottom to the top of the picture.
std::vector<Node*> in_drawing_order(Node& root);

}  // namespace engine
