// For tests that play the advertising host.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "replay/driver.h"

inline void offer_adverts(replay::Driver& game, int banner_height) {
  game.command("answer isIconLoaded YES\nanswer bannerHeight " + std::to_string(banner_height));
}

// What the host would be showing after the calls so far.
struct Adverts {
  bool top_banner = false;
  bool rectangle = false;
  std::vector<int> icon{};  // left, top, width and height in pixels; empty while it is hidden

  explicit Adverts(const replay::Driver& game) {
    for (const replay::Event& event : game.events()) {
      if (event.kind != "java") continue;
      if (event.subject == "bannerAdTop") top_banner = true;
      if (event.subject == "hideBanner") top_banner = false;
      if (event.subject == "showRectangleBanner") rectangle = true;
      if (event.subject == "rectangleBannerHide") rectangle = false;
      if (event.subject != "showIconAd") continue;
      nlohmann::json::parse('{' + event.fields + '}')["args"].get_to(icon);
      if (icon[2] == 0) icon.clear();
    }
  }
};
