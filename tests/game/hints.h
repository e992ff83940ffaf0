// Following the hint hand with a finger, as a child does.
#pragma once

#include "game/support.h"

struct Hint {
  const char* after;  // the picture whose coming is waited for
  Point from, to;
  const char* sign;  // the sound or the log line which tells that the step is done, or the rubbing begun
};

// The hints are in the order of play. The walkthrough does whatever lies between them.
inline void expect_hints_work(const char* level, std::initializer_list<Hint> hints) {
  Driver game;
  game.open(level);
  for (const Hint& hint : hints) {
    ASSERT_TRUE(game.play_until([&] { return game.look().shows(hint.after); })) << hint.after;
    game.up();
    game.wait(3);
    const auto signs = [&] { return game.sounds(hint.sign) + game.logs(hint.sign); };
    const int before = signs();
    game.drag(hint.from, hint.to, 1);
    game.wait(1);
    EXPECT_GT(signs(), before) << hint.after << " to " << hint.to.x << ", " << hint.to.y;
  }
}
