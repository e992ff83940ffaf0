#include "replay/walkthrough.h"

namespace walkthrough {
namespace {

// Where a mouse stands when it is right up, and its face from there.
constexpr Point stands[] = {{165, 453}, {154, 319}, {125, 164}, {428, 454}, {410, 325}, {389, 164}};
constexpr Point face{0, 215};

std::vector<Point> faces_in(const Sight& sight) {
  std::vector<Point> faces;
  for (const Thing& mouse : sight.in_sight("mouse_spine.json")) {
    for (const Point stand : stands) {
      if (replay::distance({mouse.centre().x, mouse.box.y}, stand) < 25) faces.push_back(stand + face);
    }
  }
  return faces;
}

// Keeps its nerve: a tap too early or too late would only find a bomb.
void bop_mice(Hand& hand) {
  for (;; hand.wait(0.1)) {
    if (faces_in(hand.look()).empty()) continue;
    hand.wait(0.1);
    for (const Point at : faces_in(hand.look())) hand.tap(at);
    hand.wait(0.9);
  }
}

const Walkthrough mice{"mouse_view", {bop_mice}, {.cheer = "cheer.mp3"}};

}  // namespace
}  // namespace walkthrough
