/*
 * Draws pictures, buttons, progress bars and text. Sprites and bars share `paint_part`, which
 * paints a cut-out of the picture. A button also passes its touches to the scroll list around it,
 * and a label measures its text at once but has it typeset only when it is first painted in view.
 */
#include "engine/sprite.h"

#include <algorithm>

#include "engine/core.h"
#include "engine/scroll_list.h"

namespace engine {
namespace {

// Takes a copy, since a handler may put another in its place.
void call(std::function<void()> handler) {  // NOLINT(performance-unnecessary-value-param)
  if (handler) handler();
}

}  // namespace

const std::string& Sprite::picture() const { return picture_->name; }

void Sprite::set_picture(const std::string& file) {
  picture_ = core().assets.picture(file);
  // The node takes the picture's size, so a size set earlier is lost.
  set_size(picture_->size);
}

void Sprite::paint(Painter& painter, const Transform& to_screen) const { paint_part(painter, to_screen, {0, 0, 1, 1}); }

void Sprite::paint_part(Painter& painter, const Transform& to_screen, const Rect& share) const {
  const auto [width, height] = size();
  const Rect shape{share.x * width, share.y * height, share.width * width, share.height * height};
  // Shares count from the bottom of the node, but the picture's rows from its top: the lowest
  // quarter, y 0 and height 0.25, starts at 0.75 in the picture. Flipped, it is read from right to
  // left by a negative width.
  const Rect source{flipped() ? 1 - share.x : share.x, 1 - share.top(), flipped() ? -share.width : share.width,
                    share.height};
  painter.add(*picture_, {shape, to_screen, color(), source});
}

Button::Button(const std::string& file) : Sprite(file) { set_touches(Touches::swallowed); }

ScrollList* Button::list() const {
  for (Node* node = parent(); node; node = node->parent()) {
    if (auto* list = dynamic_cast<ScrollList*>(node)) return list;
  }
  return nullptr;
}

bool Button::is_under(const Touch& touch) const {
  // A button in a list may be scrolled out of the window, where it is clipped but still has its
  // box; the list must hold the point too.
  return shown() && extent().contains(touch.at) && (!list() || list()->reaches(touch.on_screen));
}

bool Button::touch_began(const Touch& touch) {
  if (!is_under(touch)) return false;
  // The list hears first, which clears its `scrolled` from the touch before and stops its
  // coasting.
  if (list()) list()->touch_began(touch);
  call(on_press_);
  return true;
}

void Button::touch_moved(const Touch& touch) {
  if (list()) list()->touch_moved(touch);
}

void Button::touch_ended(const Touch& touch) {
  const bool scrolled = list() && list()->scrolled();
  if (list()) list()->touch_ended(touch);
  // A touch that became a drag of the list is no press of the button, even if the finger is still
  // on it.
  if (!scrolled && is_under(touch)) call(on_release_);
}

void ProgressBar::set_percent(double percent) { percent_ = std::clamp(percent, 0.0, 100.0); }

void ProgressBar::paint(Painter& painter, const Transform& to_screen) const {
  const double empty = 1 - percent_ / 100;
  const Point cut = fill_.change_rate * empty;
  // At 25 % with a change rate of (1, 0), `cut.x` is 0.75 and the part shown is 0.25 wide. It
  // starts at 0 for a midpoint of 0, at 0.75 for 1, and at 0.375, centred, for 0.5.
  paint_part(painter, to_screen, {fill_.midpoint.x * cut.x, fill_.midpoint.y * cut.y, 1 - cut.x, 1 - cut.y});
}

Label::Label(const Source& source) : font_(source.font), font_size_(source.size) {
  set_tint(source.color);
  set_text(source.text);
}

Label::~Label() = default;

void Label::set_text(const std::string& text) {
  text_ = text;
  texture_.reset();
  refused_bytes_ = 0;
  given_nothing_ = false;
  const auto font = core().assets.locate(font_);
  // A font that was not located gives an empty size and not a failed measurement, so the warning
  // below is not added for it.
  auto measured = font ? core().graphics.measure({text_, *font, font_size_}) : Size{};
  if (!measured) core().assets.warn(font_, "not a readable font");
  // A legal font can still draw each letter many times its size.
  if (measured && std::max(measured->width, measured->height) > largest_text) {
    core().assets.warn(font_, "draws text too large to show");
    measured.reset();
  }
  set_size(measured.value_or(Size{}));
}

void Label::paint(Painter& painter, const Transform& to_screen) const {
  if (!to_screen.around(extent()).meets(canvas)) return;
  // One that was refused waits for room, and one that the back end gave nothing for a new text, rather than be typeset
  // again in every frame.
  if (!texture_ && !given_nothing_ && (refused_bytes_ == 0 || core().assets.fits_text(refused_bytes_))) {
    texture_ = core().graphics.typeset({text_, core().assets.locate(font_).value_or(""), font_size_});
    given_nothing_ = !texture_;
    // The size of a refused texture is remembered when the texture is let go, so later frames can
    // ask whether it would fit without typesetting it again.
    refused_bytes_ = texture_ && !core().assets.make_room(texture_, font_) ? texture_->bytes() : 0;
    if (refused_bytes_ > 0) texture_.reset();
  }
  if (texture_) painter.add(*texture_, {extent(), to_screen, color()});
}

}  // namespace engine
