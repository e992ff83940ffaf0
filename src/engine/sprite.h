// Nodes that show one picture or one line of text.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/node.h"

namespace engine {

struct Picture;
class ScrollList;
class Texture;

class Sprite : public Node {
 public:
  using Source = std::string;
  explicit Sprite(const std::string& file) { set_picture(file); }

  const std::string& picture() const;
  void set_picture(const std::string& file);  // brings its own size and changes nothing else

  void paint(Painter& painter, const Transform& to_screen) const override;

 protected:
  // Paints the part of the picture that `share` gives, in shares of its size from the lower left.
  void paint_part(Painter& painter, const Transform& to_screen, const Rect& share) const;

 private:
  std::shared_ptr<Picture> picture_;
};

// Swallows the touches that land on it, with or without a handler.
class Button : public Sprite {
 public:
  explicit Button(const std::string& file);

  void on_press(std::function<void()> handler) { on_press_ = std::move(handler); }      // as the finger lands
  void on_release(std::function<void()> handler) { on_release_ = std::move(handler); }  // lifted inside the button

  bool touch_began(const Touch& touch) override;
  void touch_moved(const Touch& touch) override;
  void touch_ended(const Touch& touch) override;

 private:
  bool is_under(const Touch& touch) const;
  ScrollList* list() const;

  std::function<void()> on_press_;
  std::function<void()> on_release_;
};

// How a bar grows: from its midpoint outward, along the axes whose change rate is 1.
struct Fill {
  Point midpoint;
  Point change_rate;
};
inline constexpr Fill upward{{0.5, 0}, {0, 1}};
inline constexpr Fill rightward{{0, 0.5}, {1, 0}};

// Shows a share of its picture: `add<ProgressBar>({"juice.png", upward}, ...)`.
class ProgressBar : public Sprite {
 public:
  struct Source {
    std::string file;
    Fill fill;
  };
  explicit ProgressBar(const Source& source) : Sprite(source.file), fill_(source.fill) {}

  double percent() const { return percent_; }
  void set_percent(double percent);  // kept within 0 and 100
  void add_percent(double amount) { set_percent(percent_ + amount); }

  void paint(Painter& painter, const Transform& to_screen) const override;

 private:
  Fill fill_;
  double percent_ = 0;
};

// One line of text: `add<Label>({"10", "arial.ttf", 100, green}, ...)`.
class Label : public Node {
 public:
  struct Source {
    std::string text;
    std::string font;
    double size;
    Color color{};
  };
  explicit Label(const Source& source);
  ~Label() override;

  const std::string& text() const { return text_; }
  void set_text(const std::string& text);

  void paint(Painter& painter, const Transform& to_screen) const override;

 private:
  std::string text_;
  std::string font_;
  double font_size_;
  mutable std::shared_ptr<const Texture> texture_;  // made when first drawn
  mutable double refused_bytes_ = 0;                // of a texture that the picture budget had no room for
  mutable bool given_nothing_ = false;              // as for a text larger than the window's size allows
};

}  // namespace engine
