/*
 * Answers a touch on a guitar button or piano key with a sound, a pulse and a burst of coloured
 * notes. Each play method looks for the part under the touch and uses its index for the sound, the
 * place of the notes and their colour, then ends in the shared show_note. A touch that hits no
 * part leaves Touch_Guard alone, so Toy_Layer::press can still try it on the close button.
 */
#include "newborn/play/instruments.h"

namespace newborn {
namespace {

constexpr Point guitar_buttons[] = {{334.8, 552.56}, {380.4, 585.92}, {428.4, 618.37}, {472.8, 651.72}};
constexpr Color Guitar_Colour[] = {{255, 80, 104}, {238, 225, 90}, {34, 206, 97}, {228, 152, 227}};

// From right to left.
constexpr Point piano_keys[] = {{583.2, 435.38}, {530.4, 434.48}, {470.4, 435.38}, {410.4, 434.48},
                                {352.8, 435.38}, {294, 434.48},   {238.8, 433.58}, {177.6, 431.77}};
// Matched to piano_keys by index, not by position on the board: the rightmost key, index 0, has
// its light at {644.4, 527.32} and the first colour below. The three tables must keep the same
// length and order.
constexpr Point piano_lights[] = {{644.4, 527.32}, {440.4, 594.93}, {339.6, 538.14}, {417.6, 539.94},
                                  {556.8, 561.58}, {583.2, 502.08}, {492, 529.13},   {290.4, 602.14}};
constexpr Color Piano_Colour[] = {{186, 88, 220}, {255, 124, 82},  {238, 225, 90}, {73, 129, 228},
                                  {74, 204, 229}, {185, 238, 103}, {38, 206, 97},  {255, 96, 118}};

}  // namespace

Instrument::Instrument(const Play_Room& play_room, Point hint)
    : Toy_Layer(play_room), hint_(hint), notes_(add_stopped(*this, "PV_music.plist", board_centre, {.z = 5})) {}

void Instrument::start() { room.hand->Blink(hint_, 0, 1); }

void Instrument::show_note(Point from, Color colour, Seconds rest) {
  room.hand->HideHand();
  room.Touch_Guard->hold(rest);
  run(pulse(1.01, 1, 0.1));
  // One emitter serves all notes, so it is moved and dyed before the restart that begins the new
  // burst.
  notes_->set_position(from);
  dye(notes_, colour);
  notes_->restart();
}

Guitar::Guitar(const Play_Room& play_room) : Instrument(play_room, {345, 561}) {
  add<Sprite>("PV_Guitar.png", {376.8, 547.15});
  Guitar_Btn = add_spots(*this, "PV_Guitar_Button_%d.png", guitar_buttons);
}

void Guitar::play(Point at) {
  for (int i = 0; i < std::ssize(Guitar_Btn); ++i) {
    if (!Guitar_Btn[i]->contains(at)) continue;
    Guitar_Btn[i]->run(repeat(2, pulse()));
    // The id of the last sound is kept so that a new one cuts it off. The third button has i = 2
    // and plays PV_Guitar_Sound_3.mp3.
    stop_effect(Guitar_Sound_Id);
    Guitar_Sound_Id = play_effect(formatted("PV_Guitar_Sound_%d.mp3", i + 1));
    return show_note(guitar_buttons[i], Guitar_Colour[i], 1);
  }
}

// Runs when the close button is used; put_away does not call it.
void Guitar::closed_by_hand() { stop_effect(Guitar_Sound_Id); }

Piano::Piano(const Play_Room& play_room) : Instrument(play_room, {595, 401.13}) {
  add<Sprite>("PV_Piano_Back.png", board_centre);
  Piano_Key = add_spots(*this, "PV_Switch_%d.png", piano_keys);
  add<Sprite>("PV_Piano_Up.png", board_centre);
  Piano_Btn = add_spots(*this, "PV_Button_%d.png", piano_lights);
}

void Piano::play(Point at) {
  for (int i = 0; i < std::ssize(Piano_Key); ++i) {
    if (!Piano_Key[i]->contains(at)) continue;
    // These PV_Guitar_%d files are the piano's sounds; the guitar plays PV_Guitar_Sound_%d. No id
    // is kept, so a new note does not stop the one before.
    play_effect(formatted("PV_Guitar_%d.mp3", i + 1));
    Piano_Key[i]->run(pulse());
    Piano_Btn[i]->run(pulse());
    return show_note(piano_lights[i], Piano_Colour[i], 0.5);
  }
}

}  // namespace newborn
