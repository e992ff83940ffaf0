/*
 * Lays the Home, Next and More buttons over a scene and answers taps and the back key. Home and
 * the back key both open the exit popup, while Next raises the level number and goes to the
 * loading scene. Next stays out of reach until Enter_Next_Btn moves it into place.
 */
#include "widgets/coin_panal.h"

#include <cstdlib>
#include <random>
#include <utility>

#include "ads/trovada.h"
#include "app/screen.h"
#include "app/screens.h"
#include "app/state.h"
#include "widgets/exit_popup_ad_view.h"

using namespace engine;
using app::state;

namespace widgets {
namespace {

constexpr Point home_spot{60, 960};
constexpr Point more_spot{180, 960};
constexpr Point next_spot{542, 960};
constexpr Point next_waiting_spot{542, -300};
constexpr Seconds back_key_rest = 2;

// Takes 0.4 seconds in all. The button is busy meanwhile, so touch_began ignores further taps on
// it, and what the tap asked for follows the pulse.
Action press_pulse() { return sequence(scale_to(0.2, 1.1, back_out), scale_to(0.2, 1, back_out)); }

// Both draw a number from 0 to i - 1.
int twister_random(int i) { return std::uniform_int_distribution(0, i - 1)(state.shuffle_twister); }
int myrandom1(int i) { return std::rand() % i; }

void shuffle_with(int (*draw)(int), std::vector<int>& list) {
  const int size = static_cast<int>(list.size());
  // Each slot swaps with itself or a later one, so numbers are moved but never lost or doubled.
  // With five numbers the first draw is from 0 to 4 and the last from 0 to 1; the fifth slot has
  // nothing left to swap with.
  for (int i = 0; i + 1 < size; ++i) std::swap(list[i], list[i + draw(size - i)]);
}

}  // namespace

coin_panal::coin_panal(Source) {
  // Drawn at scale 0, so never seen: it is there to run the wait that key_released checks.
  Back_Key_Guard = add<Sprite>("NB_Next.png", {}, {.scale = 0});
  Next_Btn = add<Sprite>("kitty_next.png", next_waiting_spot);
  Home_Btn = add<Sprite>("level_button.png", home_spot);
  More_Btn = add<Sprite>("kitty_more.png", more_spot);
  set_touches(Touches::shared);
  schedule_once("EnabledKeyBack", app::keypad_delay, [this] { set_hears_keys(true); });
}

void coin_panal::Enter_Next_Btn() { Next_Btn->set_position(next_spot); }

bool coin_panal::touch_began(const Touch& touch) {
  const auto tapped = [&](const Sprite* button) { return button->contains(touch.at) && !button->busy(); };
  if (tapped(Home_Btn)) {
    play_effect("tapbutton.mp3");
    Home_Btn->run(press_pulse(), [this] { Replace_Level(); });
  } else if (tapped(Next_Btn)) {
    play_effect("tapbutton.mp3");
    Next_Btn->run(press_pulse(), Replace_Next);
  } else if (tapped(More_Btn)) {
    play_effect("tapbutton.mp3");
    ads::Trovada::showMoreApps();
  }
  return true;
}

void coin_panal::key_released(Key key) {
  if (key != Key::back || Back_Key_Guard->busy()) return;
  Replace_Level();
  Back_Key_Guard->run(wait(back_key_rest));
}

void coin_panal::Replace_Level() { add<Exit_PopUp_Ad_View>({}, {}, {.z = 100}); }

void coin_panal::Replace_Next() {
  ++state.which_level;
  replace_scene(app::create_Loading_AD());
}

void coin_panal::generate_random(int n) {
  // Seeds only the draws of myrandom1; the twister carries on from the state it was left in.
  std::srand(clock_seconds());
  for (int number = 1; number <= n; ++number) Random_List.push_back(number);
  shuffle_with(twister_random, Random_List);
  shuffle_with(myrandom1, Random_List);
  for (int slot = 1; slot <= n; ++slot) {
    // Slots count from 1 and the list from 0: a list of 2, 3, 1 puts 2 in slot 1 and 1 in slot 3.
    state.random_no.at(slot) = Random_List[slot - 1];
    log_line("random_no %d", state.random_no[slot]);
  }
}

}  // namespace widgets
