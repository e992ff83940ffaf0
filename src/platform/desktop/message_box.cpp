/*
 * Breaks a message into lines once, when it is shown, and queues them with their textures, sizes
 * and colours. Drawing takes only the front message and lays its lines out afresh from the stored
 * sizes; dismissing removes it, so that the next in the queue appears.
 */
#include "platform/desktop/message_box.h"

#include <sstream>

namespace desktop {
namespace {

using engine::canvas_centre;

constexpr double text_width = 540;
constexpr double margin = 40;
constexpr double border = 6;
constexpr double line_gap = 10;
constexpr engine::Color dimmer{87, 20, 46, 150};
constexpr engine::Color paper{255, 250, 240};
constexpr engine::Color candy{255, 127, 170};
constexpr engine::Color berry{194, 64, 106};
constexpr engine::Color ink{87, 20, 46};

engine::Rect centred(double width, double height) {
  return {canvas_centre.x - width / 2, canvas_centre.y - height / 2, width, height};
}

}  // namespace

void MessageBox::show(const std::string& title, const std::string& text) {
  Message& message = messages_.emplace_back();
  add_wrapped(message, title, 42, berry);
  add_wrapped(message, text, 32, ink);
  add_wrapped(message, " \nOK", 32, berry);
}

bool MessageBox::dismiss() {
  if (messages_.empty()) return false;
  messages_.pop_front();
  return true;
}

void MessageBox::add_wrapped(Message& message, const std::string& text, double size, engine::Color color) {
  const auto measure = [&](const std::string& line) {
    return graphics_.measure({line, font_, size}).value_or(engine::Size{});
  };
  // The texture may be rendered larger than this for a big window, while the measured size stays
  // in canvas units, so layout and drawing go by the latter.
  const auto add = [&](const std::string& line) {
    message.push_back({graphics_.typeset({line, font_, size}), measure(line), color});
  };

  std::istringstream paragraphs(text);
  for (std::string paragraph; std::getline(paragraphs, paragraph);) {
    std::istringstream words(paragraph);
    std::string line;
    words >> line;
    for (std::string word; words >> word;) {
      std::string longer = line + ' ';
      longer += word;
      // A single word wider than the limit still gets a line of its own, since words are not
      // split.
      if (measure(longer).width <= text_width) {
        line = std::move(longer);
      } else {
        add(std::exchange(line, word));
      }
    }
    add(line);
  }
}

void MessageBox::draw() {
  if (messages_.empty()) return;
  // Starts one gap short because the loop adds a gap after the last line too: heights of 50, 40
  // and 40 give -10 + 60 + 50 + 50 = 150.
  double height = -line_gap;
  for (const Line& line : messages_.front()) height += line.size.height + line_gap;

  const engine::Rect panel = centred(text_width + 2 * margin, height + 2 * margin);
  graphics_.fill(engine::canvas, dimmer);
  graphics_.fill(centred(panel.width + 2 * border, panel.height + 2 * border), candy);
  graphics_.fill(panel, paper);

  double top = panel.top() - margin;
  for (const Line& line : messages_.front()) {
    if (line.texture) draw_line(line, top);
    top -= line.size.height + line_gap;
  }
}

void MessageBox::draw_line(const Line& line, double top) {
  const auto corner = [&](float u, float v) {
    return engine::Vertex{static_cast<float>(canvas_centre.x + (u - 0.5) * line.size.width),
                          static_cast<float>(top - v * line.size.height), u, v, line.color};
  };
  // Top left, top right, bottom right, bottom left: the graphics cut each four into triangles 0,
  // 1, 2 and 0, 2, 3.
  const engine::Vertex quad[] = {corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 1)};
  graphics_.draw({*line.texture, engine::Blend::normal, std::nullopt, quad});
}

}  // namespace desktop
