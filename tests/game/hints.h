// Following a hint with a finger, as a child does.
#pragma once

#include <optional>

#include "game/support.h"

inline constexpr const char* hint_hand = "Hand_Indication.png";

// The kitty game's pointers are turned every which way, so its tests list their ways. The newborn game's are watched.
struct Way {
  Point from, to;
};

inline Point fingertip_of(const replay::Thing& hand) { return {hand.box.x + 0.3 * hand.box.width, hand.box.top()}; }

// Watches the hand slide once. Nothing if no hand slid.
inline std::optional<Way> watch_hint(Driver& game) {
  const auto fingertip_at_next = [&](bool sliding) -> std::optional<Point> {
    for (int frame = 0; frame < 600; ++frame) {
      const auto hand = game.look().find(hint_hand);
      const bool slides = hand && hand->opacity == 255;  // it fades where it stops
      if (slides == sliding) return hand ? fingertip_of(*hand) : Point{};
      game.wait(one_frame);
    }
    return std::nullopt;
  };
  fingertip_at_next(true);  // this slide may have begun already, or before the thing was in its place
  fingertip_at_next(false);
  const auto from = fingertip_at_next(true), to = fingertip_at_next(false);
  if (!from || !to) return std::nullopt;
  return Way{*from, *to};
}

// A sign is the sound or the log line which tells that a step is done, or a rubbing begun.
inline int signs(const Driver& game, const char* sign) { return game.sounds(sign) + game.logs(sign); }

struct Hint {
  const char* sign;
  std::optional<Way> way{};  // the hand is watched if there is none
  Seconds patience = 0;      // how long after the finger is lifted the sign may come
};

// Drags a finger along the hint, which must bring its sign.
inline testing::AssertionResult follow_hint(Driver& game, const Hint& hint) {
  const auto way = hint.way ? hint.way : watch_hint(game);
  if (!way) return testing::AssertionFailure() << "no hand slid for " << hint.sign;
  const int before = signs(game, hint.sign);
  game.drag(way->from, way->to, 1);
  if (hint.patience > 0) game.wait(hint.patience);
  if (signs(game, hint.sign) > before) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "no " << hint.sign << " on the way to " << way->to.x << ", " << way->to.y;
}

struct Hinted_Step {
  const char* after;  // the picture whose coming is waited for
  const char* sign;
  std::optional<Way> way{};
};

// The steps are in the order of play. The walkthrough does whatever lies between them.
inline void expect_hints_work(const char* level, std::initializer_list<Hinted_Step> steps) {
  Driver game;
  game.open(level);
  for (const auto& [after, sign, way] : steps) {
    ASSERT_TRUE(reach(game, after)) << after;
    game.wait(3);
    EXPECT_TRUE(follow_hint(game, {sign, way, 1})) << after;
  }
}

// The same for tools that fill the bar.
inline void expect_hints_begin_rubbing(const char* level, const Names& tools) {
  Driver game;
  game.open(level);
  for (const std::string& tool : tools) {
    SCOPED_TRACE(tool);
    ASSERT_TRUE(reach(game, tool));
    game.wait(1);
    ASSERT_EQ(bar_percent(game), 0);
    ASSERT_TRUE(follow_hint(game, {"tapbutton.mp3"}));
    EXPECT_GT(bar_percent(game), 0);
  }
}
