#include "replay/player.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace replay {
namespace {

constexpr Seconds patience = 30 * 60;
constexpr Seconds breather = 0.25;  // between rounds, and the longest wait without a look at how things stand
constexpr Seconds button_pulse = 0.5;

// The banner squeezes a scene toward the bottom edge; its background shows by how much.
std::optional<double> squeeze_of(const Sight& sight) {
  using engine::canvas;
  for (const Thing& thing : sight.things) {
    const Point middle = thing.centre();
    const double squeeze = middle.y / canvas.centre().y;
    const bool fills_screen = thing.box.width > canvas.width - 1 && thing.box.y < 1;
    if (fills_screen && std::abs(middle.x - canvas.centre().x) < 1 && squeeze > 0.5 && squeeze <= 1) return squeeze;
  }
  return std::nullopt;
}

double to_hundredths(double value) { return std::round(value * 100) / 100; }

}  // namespace

Outcome Player::finish() {
  play([this] { return outcome().has_value(); }, patience, true);
  const Outcome result = outcome().value_or(Outcome::stuck);
  lift_fingers();
  return result;
}

bool Player::play_until(const std::function<bool()>& reached, Seconds limit) {
  bool came = false;
  play([&] { return (came = came || reached()) || has_left_level(); }, limit, false);
  return came;
}

const Sight& Player::look() {
  if (std::exchange(looked_at_, stage_.journal().frames()) == stage_.journal().frames()) return sight_;
  sight_ = stage_.look();
  squeeze_ = squeeze_of(sight_).value_or(squeeze_);
  for (Thing& thing : sight_.things) {
    thing.box.y /= squeeze_;
    thing.box.height /= squeeze_;
  }
  return sight_;
}

void Player::down(Point at) {
  check(true);  // a popup's yes button may have come to lie there
  give_touch("down", at);
}

void Player::move(Point to) {
  check();
  give_touch("move", to);
}

void Player::up() {
  check();
  give_up(0);
}

void Player::wait(Seconds time) {
  while (time > 0) {
    check();
    give_wait(std::min(time, breather));
    time -= breather;
  }
}

void Player::give(const std::string& command) {
  stage_.journal().note("input", "command", command);
  stage_.perform(Words(command));
}

void Player::give_touch(std::string_view verb, Point at, int finger) {
  const double x = to_hundredths(std::clamp(at.x, 1.0, engine::canvas.width - 1));
  const double y = to_hundredths(std::clamp(at.y * squeeze_, 1.0, engine::canvas.height - 1));
  give(finger == 0 ? command_line(verb, {x, y}) : command_line(verb, {x, y, static_cast<double>(finger)}));
}

void Player::give_up(int finger) { give(finger == 0 ? "up" : "up " + std::to_string(finger)); }

void Player::give_wait(Seconds time) { give(command_line("wait", {std::max(to_hundredths(time), 0.02)})); }

bool Player::has_left_level() const { return !stage_.running() || stage_.level_start() != level_; }

void Player::play(std::function<bool()> over, Seconds limit, bool may_leave) {
  over_ = std::move(over);
  deadline_ = now() + limit;
  while (!is_over()) {
    gesture_scene_ = stage_.scene_start();
    try {
      take_turn(may_leave);
    } catch (const Interrupted&) {
      // The next turn starts from how things stand now.
    }
  }
}

void Player::take_turn(bool may_leave) {
  if (stage_.in_background()) return give("foreground");
  if (!stage_.fingers().empty()) return lift_fingers();
  if (const auto no = look().find(no_button)) return give_tap(no->handle());

  Round& current = round();
  if (current.turn < current.gestures.size()) return current.gestures[current.turn++](*this);
  current.turn = 0;
  wait(breather);
  if (may_leave && look().shows(next_button) && (!current.ending.next_when || current.ending.next_when(*this))) {
    for (const Thing& button : at_rest(next_button)) {
      tap(button.handle());
      wait(button_pulse);
    }
  }
}

void Player::lift_fingers() {
  while (!stage_.fingers().empty()) give_up(*stage_.fingers().begin());
}

void Player::check(bool look_for_popup) {
  if (is_over() || stage_.scene_start() != gesture_scene_) throw Interrupted{};
  // Looking is the dearest thing that a player does, so not at every frame.
  const long frame = stage_.journal().frames();
  if (!look_for_popup && frame < popup_checked_at_ + frames_a_second / 2) return;
  popup_checked_at_ = frame;
  if (look().shows(no_button)) throw Interrupted{};
}

Player::Round& Player::round() {
  const auto [entry, is_new] = rounds_.try_emplace(stage_.scene());
  if (const auto* known = is_new ? walkthrough::Walkthrough::of(stage_.scene()) : nullptr) {
    entry->second = {known->gestures, known->ending};
  }
  return entry->second;
}

// Reads from the level's start, since the end may have come before this player did.
std::optional<Outcome> Player::outcome() {
  if (stage_.scene() == "Loading_AD") return Outcome::finished;
  const Journal& journal = stage_.journal();
  for (events_read_ = std::max(events_read_, stage_.level_start()); events_read_ < journal.size(); ++events_read_) {
    const Event& event = journal.at(events_read_);
    if (event.kind == "message") return Outcome::lost;
    // A sub-scene that was opened by itself has come to its end. In a level opened whole, the same pop is a fault.
    if (event.kind == "log" && event.subject == engine::nothing_to_pop_to && stage_.began_in_sub_scene()) {
      return Outcome::finished;
    }
    if (event.kind == "sound" && events_read_ >= stage_.scene_start() && event.subject == round().ending.cheer) {
      return Outcome::finished;
    }
  }
  return std::nullopt;
}

}  // namespace replay
