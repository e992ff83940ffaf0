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
