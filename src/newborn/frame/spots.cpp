/*
 * Lays out numbered sprites, finds the first that passes a test, and fades or carries them.
 */
#include "newborn/frame/spots.h"

#include <algorithm>

#include "newborn/frame/effects.h"

namespace newborn {

Spots add_spots(Node& parent, const char* picture, std::span<const Point> points, const Look& look) {
  Spots spots;
  for (const Point point : points) {
    const int number = static_cast<int>(spots.size()) + 1;
    spots.push_back(parent.add<Sprite>(formatted(picture, number), point, look));
  }
  return spots;
}

Sprite* first_of(const Spots& spots, const Spot_Test& test) {
  const auto found = std::ranges::find_if(spots, test);
  return found == spots.end() ? nullptr : *found;
}

bool rub_off(Sprite* spot, int step, int gone_below) {
  // With opacity 30, a step of 20 and a limit of 15, 10 is left, which counts as gone and becomes
  // 0.
  const int opacity = spot->opacity() - step;
  const bool gone = opacity < gone_below;
  spot->set_opacity(gone ? 0 : opacity);
  return gone;
}

bool rub_on(Sprite* spot, int step, int whole_above) {
  const int opacity = spot->opacity() + step;
  // From 200, a step of 20 with a limit of 210 gives 220, which jumps to 255.
  const bool whole = opacity > whole_above;
  spot->set_opacity(whole ? 255 : opacity);
  return whole;
}

void lay_down(Sprite* piece, int z) {
  piece->set_z(z);
  piece->run(throbbing());
}

void lift(Sprite* piece, int z) {
  piece->stop_actions();
  // Stopping can catch a throb halfway, at 1.03 say, so the size is put back.
  piece->set_scale(1);
  piece->set_z(z);
}

}  // namespace newborn
