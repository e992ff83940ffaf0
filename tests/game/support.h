// What the tests of the game share. They play it through replay::Driver, by touches and by looking.
#pragma once

#include <gtest/gtest.h>

#include "replay/driver.h"

using replay::Driver;
using replay::Outcome;
using replay::Point;
using replay::Seconds;

using Names = std::vector<std::string>;

inline constexpr Seconds one_frame = 1.0 / 60;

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

// How many things have been picked up or tapped in the newborn game.
inline int picks(const Driver& game) { return game.sounds("tapbutton.mp3"); }

// How full a bar is, whether it shows or not. The usual one is the newborn game's.
inline double bar_percent(const Driver& game, const char* bar = "RC_Progressbar.png") {
  return game.look().all(bar).at(0).percent.value();
}

// Lets time pass until the frame in which the picture comes into sight. False if it never does.
inline bool shows_within(Driver& game, std::string_view picture, Seconds time) {
  for (const Seconds end = game.now() + time; game.now() < end; game.wait(one_frame)) {
    if (game.look().shows(picture)) return true;
  }
  return false;
}

// Plays until the picture comes into sight, and lifts the finger.
inline bool reach(Driver& game, std::string_view picture) {
  const bool reached = game.play_until([&] { return game.look().shows(picture); });
  game.up();
  return reached;
}

// The same, and then lets it arrive.
inline bool reach_at_rest(Driver& game, std::string_view picture) {
  const bool arrived = reach(game, picture) && game.wait_for(picture);
  game.wait(0.5);
  return arrived;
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
    if (!drivers_own) lines.push_back(std::to_string(t).append(" ").append(kind).append(" ").append(fields));
  }
  return lines;
}
