#pragma once

#include <deque>

#include "platform/desktop/sdl_graphics.h"

namespace desktop {

// Messages drawn over the game, one at a time, while it goes on underneath.
class MessageBox {
 public:
  MessageBox(SdlGraphics& graphics, std::filesystem::path font) : graphics_(graphics), font_(std::move(font)) {}

  void show(const std::string& title, const std::string& text);
  bool dismiss();  // false when none was showing
  void draw();

 private:
  struct Line {
    std::unique_ptr<engine::Texture> texture;  // null for a blank line
    engine::Size size;
    engine::Color color;
  };
  using Message = std::vector<Line>;

  void add_wrapped(Message& message, const std::string& text, double size, engine::Color color);
  void draw_line(const Line& line, double top);

  SdlGraphics& graphics_;
  std::filesystem::path font_;
  std::deque<Message> messages_;
};

}  // namespace desktop
