/*
 * Plays eight toys in Baby_Play_View, with a small game for those that need more than watching.
 * play_with takes a toy out and runs its Condition, which answers whether the game went well; a
 * false answer leaves the toy to be tried again. What must outlast one call, such as finished toys
 * and cards seen, is kept in the hand's memory, and the scene moves on once "all toys" is set
 * there.
 */
#include <algorithm>

#include "replay/walkthrough.h"

namespace walkthrough {
namespace {

// Must equal the number of play_with entries in play_room, or "all toys" is not set when the last
// one is done.
constexpr int toy_count = 8;
constexpr Seconds guard_time = 1.1;
const Grip above_finger{.tip = {0, 100}};

std::string picture(const std::string& stem, int number) { return stem + std::to_string(number) + ".png"; }

void turn_page(Hand& hand) {
  for (const Thing& arrow : hand.at_rest("PV_Next_Button.png")) {
    // A faded arrow is passed over; the wait below happens either way.
    if (arrow.opacity == 255) hand.tap(arrow.centre());
  }
  hand.wait(0.5);
}

// Takes a toy from the tray and plays with it, until that has once gone well. `sign` shows while the toy is out.
Gesture play_with(int toy, const char* sign, const Condition& game) {
  return [=](Hand& hand) {
    const std::string thumb = picture("PV_Thumb_", toy);
    if (hand.memory(thumb)) return;
    // If the sign already shows, the toy is still out from an earlier try, and the game resumes
    // without taking it again.
    if (!hand.look().shows(sign)) {
      // Puts away another toy that is still out before reaching for this one.
      when("NB_Close.png", in_turn({tap("NB_Close.png"), pause(guard_time)}))(hand);
      if (!hand.look().shows(thumb)) turn_page(hand);
      tap(thumb)(hand);
      hand.wait(guard_time);
    }
    if (!hand.look().shows(sign)) return turn_page(hand);  // which wakes a thumbnail that still pulses
    if (!game(hand)) return;
    hand.memory(thumb) = 1;
    // The count rises first and is then compared, so this stores 0 for the first seven toys and 1
    // for the eighth.
    hand.memory("all toys") = ++hand.memory("toys") == toy_count;
  };
}

bool watch(Hand& hand) {
  hand.wait(5);
  return true;
}

// A toy that is won puts itself away.
bool sit_out_cheer(Hand& hand) {
  if (!hand.look().shows("NB_Close.png")) return false;
  hand.wait(4.5);
  // A close button that is still there means the toy has not put itself away, so the game does not
  // count as won yet.
  return !hand.look().shows("NB_Close.png");
}

Condition solve(const char* piece, const char* place, int pieces) {
  return [=](Hand& hand) {
    for (int number = 1; number <= pieces; ++number) {
      const std::string name = picture(piece, number);
      // Pieces that do not show are skipped, so a second try takes up just those left over. Piece
      // 3 of "PV_Thumb_Shape_" goes to "PV_Shape_Shadow_3.png".
      when(name, in_turn({carry(name, even_hidden(picture(place, number)), above_finger), pause(guard_time)}))(hand);
    }
    return !hand.look().shows(std::string(piece) + '*') && sit_out_cheer(hand);
  };
}

Condition play_scale(const char* keys, Seconds rest) {
  return [=](Hand& hand) {
    for (const Thing& key : hand.at_rest(keys)) {
      // The list of keys was made before the first tap, so this notices when the toy has gone in
      // the meantime.
      if (!hand.look().shows(keys)) return false;
      hand.tap(key.centre());
      hand.wait(rest);
    }
    return true;
  };
}

// The object that was seen at a card's place, or 0.
int& seen_at(Hand& hand, const Thing& card) {
  const Point at = card.centre();
  // Places are told apart by squares of 50: a centre at {120, 260} gives "card 2 5". A cover and
  // its face must fall in the same square to share an entry.
  return hand.memory("card " + std::to_string(int(at.x / 50)) + ' ' + std::to_string(int(at.y / 50)));
}

// Learns the cards that lie face up; returns the object of one of them, or 0.
int note_faces(Hand& hand) {
  constexpr double readable_width = 60;
  int face_up = 0;
  for (int object = 1; object <= 6; ++object) {
    for (const Thing& face : hand.look().in_sight(picture("PV_Card_Object_", object))) {
      // A face that is still narrow from turning is not learned. With several faces up, the
      // highest object number is returned.
      if (face.box.width > readable_width) face_up = seen_at(hand, face) = object;
    }
  }
  return face_up;
}

bool find_pairs(Hand& hand) {
  while (hand.look().shows("PV_*_card.png")) {
    const int wanted = note_faces(hand);
    const std::vector<Thing> covers = hand.look().in_sight("PV_front_card.png");
    const auto known_as = [&](int object) {
      return std::ranges::find_if(covers, [&](const Thing& cover) { return seen_at(hand, cover) == object; });
    };
    // With object 3 face up, this looks for a cover where a 3 was seen. With no face up, wanted is
    // 0 and finds a place not seen yet, as does the next line when the partner is unknown.
    auto choice = known_as(wanted);
    if (choice == covers.end()) choice = known_as(0);
    if (choice == covers.end()) choice = covers.begin();
    if (choice != covers.end()) hand.tap(choice->centre());
    hand.wait(0.25);
    // Noted between the two waits, so that a readable face is learned even if it has turned back
    // by the next round of the loop.
    note_faces(hand);
    hand.wait(0.5);
  }
  return sit_out_cheer(hand);
}

const Walkthrough play_room{"Baby_Play_View",
                            {
                                once(pause(3)),  // the tray comes in
                                play_with(1, "PV_Shape_*", solve("PV_Thumb_Shape_", "PV_Shape_Shadow_", 5)),
                                play_with(2, "PV_Tool_2.png", watch),
                                play_with(3, "PV_Guitar.png", play_scale("PV_Guitar_Button_*", guard_time)),
                                play_with(4, "PV_Ring_Stand.png", solve("PV_Toy_Thumb_4_", "PV_Toy_Use_4_", 8)),
                                play_with(5, "PV_Piano_Up.png", play_scale("PV_Switch_*", 0.55)),
                                play_with(6, "PV_*_card.png", find_pairs),
                                play_with(7, "PV_Tool_7.png", watch),
                                play_with(8, "PV_Tool_8.png", watch),
                            },
                            {.next_when = remembered("all toys")}};

}  // namespace
}  // namespace walkthrough
