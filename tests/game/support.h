// What the tests of the game share. They play it through replay::Driver, by touches and by looking.
#pragma once

#include <gtest/gtest.h>

#include "replay/driver.h"

using replay::Driver;
using replay::Outcome;
using replay::Point;

using Names = std::vector<std::string>;

// A large screen whose top banner squeezes every scene.
inline constexpr engine::Size tablet{1200, 1600};
inline void show_banner(Driver& game) { game.command("answer bannerHeight 90\nanswer isIconLoaded YES"); }

// Plays the running level to its end, which must come with every asset found and no sound left looping.
inline void expect_finishes(Driver& game) {
  ASSERT_EQ(game.finish(), Outcome::finished) << "in " << game.scene();
  game.wait(5);
  EXPECT_EQ(game.missing(), Names{});
  EXPECT_EQ(game.loops(), Names{});
  EXPECT_EQ(game.subjects("error"), Names{});
}

// Watches the newborn game's hand slide once, then drags a finger the same way. False if no hand slid.
inline bool follow_hint(Driver& game) {
  const auto fingertip_at_next = [&](bool sliding) -> std::optional<Point> {
    for (int frame = 0; frame < 600; ++frame) {
      const auto hand = game.look().find("Hand_Indication.png");
      const bool slides = hand && hand->opacity == 255;  // it fades where it stops
      if (slides == sliding)
        return hand ? Point{hand->box.x + 0.3 * hand->box.width, hand->box.y + hand->box.height} : Point{};
      game.wait(1.0 / 60);
    }
    return std::nullopt;
  };
  fingertip_at_next(true);  // this slide may have begun already, or before the thing was in its place
  fingertip_at_next(false);
  const auto from = fingertip_at_next(true), to = fingertip_at_next(false);
  if (from && to) game.drag(*from, *to, 1);
  return from && to;
}

// The commands that `finish` and `fumble` have given, as a script.
inline std::string inputs_of(const Driver& game) {
  std::string script;
  for (const std::string& command : game.subjects("input")) script += command + '\n';
  return script;
}

// What the game itself has done, a line an event.
inline Names doings_of(const Driver& game) {
  Names lines;
  for (const auto& [t, kind, subject, fields] : game.events()) {
    const bool drivers_own = kind == "input" || kind == "done" || kind == "finished" || kind == "lost";
    if (!drivers_own) lines.push_back(std::to_string(t) + ' ' + kind + ' ' + fields);
  }
  return lines;
}
