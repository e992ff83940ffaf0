// Activity 3, the grooming: nails, ears, a hair cut, teeth and brushing, each in its own close-up, and then a meal.
#include <algorithm>
#include <array>
#include <optional>

#include "kitty/frame/kitty_scene.h"
#include "kitty/grooming/food_game.h"

namespace kitty {
namespace {

// The order is the order of play, and it is also an index: plans, parts and the strokes table in
// touch_moved are all read with these values. hand_over goes to the next part by adding one, so a
// new part needs its row in the same place in each table.
enum Part_Name { nails, ears, hair_cut, teeth, brushing, part_count };

// The fixed data of one part. What changes during play lives in Part.
struct Plan {
  const char* thumb;
  // The height at which the thumb rests in the tray; bring_in_tray sends it there and clear_tray
  // slides it out at the same height.
  double slot_y;
  const char* hint;
  const char* close_up;
  Point close_up_at;  // in the popup
  const char* tool;
  // The tool glides back here when the finger lifts, and is then hidden.
  Point home;
  bool taken_by_tool;  // as well as by its thumb
  Point tip;           // counted from the finger
  // Scales the unseen box that does the touching, so a larger value makes the tool reach further
  // around its tip.
  double tip_scale;
  // Null for the nails, which have a single snip per cut instead of a loop; pick_up then leaves
  // sound_id as it is.
  const char* loop;
  const char* reaction;
};
// clang-format off
constexpr Plan plans[part_count] = {
    {"thum_nail_cutter.png", 729, "hint_frame_nail_cut.png", "popup_nail_cut_cheractor.png", {300, 329},
     "cutter_close.png", {73, 737}, true, {-100, -100}, 0.3, nullptr, "after_nail_cut_spine"},
    {"thum_earburn.png", 591, "hint_frame_ear_clean.png", "popup_ear_cleaning_cheractor.png", {302, 262},
     "ear_burn.png", {75, 592}, false, {-70, 70}, 0.7, "clean_floor.mp3", "after_ear_clean_spine"},
    {"thum_hair_cutter.png", 485, "hint_frame_hair_cut.png", "popup_hair_cut_cheractor.png", {315, 298},
     "trimber.png", {75, 469}, true, {120, 70}, 0.7, "hair_dryer_on.mp3", "after_extra_hair_remone_spine"},
    {"thum_brush.png", 359, "hint_frame_brushing.png", "popup_brushing_cheractor.png", {300, 298},
     "tooth_brush.png", {83, 365}, false, {-120, 30}, 1, "teeth_clean.mp3", "after_teeth_clean_spine"},
    {"thum_hair_brush.png", 225, "hint_frame_hair_brushing.png", "popup_hair_brushing_cheractor.png", {329, 298},
     "hair_brush.png", {68, 233}, true, {-30, -30}, 0.7, "brush_brushing_hair.mp3", "after_hair_brushing_part"},
};
// clang-format on

struct Nail {
  Point at;
  // Both the closed and the open cutter are put here for the cut, so that swapping them looks like
  // one tool moving.
  Point cutter_at;
  Point clipping_at;
  bool meows = false;
};
// Entry i belongs to targets[i] of the part and to the pictures numbered i + 1, so the order can't
// change without renaming pictures.
constexpr Nail nail_spots[] = {{{602, 279}, {709, 395}, {603, 265}, true}, {{558, 272}, {664, 392}, {558, 262}},
                               {{512, 274}, {612, 393}, {509, 265}},       {{449, 276}, {555, 393}, {451, 264}},
                               {{397, 276}, {497, 394}, {397, 264}, true}, {{361, 275}, {464, 393}, {359, 268}}};

struct Hair {
  Point at;
  Point burst_at;
  bool meows = false;
};
// Each of the six adds 16.6 to the bar, 99.6 in all; celebrate rounds that up to 100.
constexpr Hair tufts[] = {{{596, 330}, {585, 329}, true}, {{587, 233}, {577, 241}},
                          {{637, 494}, {629, 499}, true}, {{378, 274}, {383, 288}},
                          {{460, 713}, {456, 708}, true}, {{311, 312}, {320, 307}}};
// Eleven tangles at 9 percent each bring the bar to 99 before celebrate fills it.
constexpr Hair tangles[] = {
    {{488, 681}, {491, 676}, true}, {{501, 687}, {491, 676}},      {{603, 605}, {604, 599}},
    {{314, 525}, {312, 520}, true}, {{305, 516}, {312, 520}},      {{404, 652}, {406, 651}, true},
    {{525, 318}, {523, 321}},       {{372, 352}, {372, 352}},      {{612, 546}, {612, 546}, true},
    {{418, 278}, {418, 278}},       {{495, 277}, {495, 277}, true}};

constexpr Point mouth_spot{468, 439};
// Brushing counts only while the box at the brush's tip covers this point.
constexpr Point front_teeth{464, 351};
constexpr Point bar_spot{401, 828};
constexpr Point panel_away{-200, 479};
constexpr Seconds popup_time = 0.7;

// Opacities. That of a nail or a hair also tells whether the tool has been there.
constexpr int untouched = 255;
// One below untouched: the eye sees no difference, but reaches_untouched no longer accepts the
// sprite, so a nail or hair can't be taken twice.
constexpr int just_hit = 254;
constexpr int clean_ear = 5;
constexpr int clean_teeth = 55;
constexpr int dimmed = 100;

constexpr const char* meow = "cat-sd.mp3";
constexpr const char* praise[] = {"amazing_app.mp3", "awesome_app.mp3", "cool_app.mp3",      "excellent_app.mp3",
                                  "great_app.mp3",   "perfect_app.mp3", "well_done_app.mp3", "well_done_app.mp3"};

// Plays the five parts one after another. A touch picks up the tool of the current part, each move
// runs that part's stroke method, and the stroke that completes the part celebrates and hands over
// to the next. The last part opens the food game instead, which reports back through end_check.
class kitty_care : public Kitty_Scene {
 public:
  kitty_care() : Kitty_Scene("kitty_care", {680, 940}) {
    preload_effects({"eating.mp3", "particle_Sd.mp3", "button_touch.mp3", "particals_sound2_FINAL.mp3", "bubble.mp3"});
    preload_effects({"tool_pick_up.mp3", "clean_floor.mp3", "hair_dryer_on.mp3", "teeth_clean.mp3"});
    preload_effects({"brush_brushing_hair.mp3", "category_change3.mp3", "cheer.mp3", "No_sd.mp3", "cat-sd.mp3"});
    preload_effects({"cutter.mp3", "popup_open.mp3", "item_jump.mp3", "pop_up_close.mp3", "add.mp3", "p38_jump4.mp3"});
    preload_effects({"tool_fly_back.mp3"});
    preload_voices(praise);
    set_touches(Touches::swallowed);
    // The order of these calls matters: add_room makes the hint_frame that every add_part hangs a
    // hint on, add_bar makes the bar that the food game is given, and bring_in_tray moves the
    // panel and all the thumbs.
    add_room();
    add_nails();
    panel = add<Sprite>("panel.png", panel_away);
    add_ears();
    add_hair(hair_cut, "extra_hair_cut_%d.png", tufts);
    add_teeth();
    add_hair(brushing, "extra_hair_%d.png", tangles);
    add_bar();
    food_game.emplace(*this, *progress_bar, Food_Game::Hooks{[this] { random(0.5); }, [this] { end_check(); }});
    bring_in_tray();
  }

  // The food game hears of every move, whatever the state. The tool follows the finger only while
  // it is held.
  void touch_moved(const Touch& touch) override {
    food_game->moved(touch.at);
    if (state != State::held) return;
    part().tool->set_position(touch.at);
    part().tool->set_visible(true);
    // Until the popup has grown to its full size the tool can be carried about but does no work.
    // The same holds when it was picked up before the tray was laid, as the popup is then still at
    // scale 0.
    if (part().popup->scale() != 1) return;
    // The box runs ahead of the finger by the plan's tip. For the nails that is {-100, -100}, so a
    // finger at {702, 379} puts the box on the first nail at {602, 279}.
    part().hand->set_position(touch.at + plans[current].tip);
    constexpr std::array strokes{&kitty_care::stroke_nails, &kitty_care::stroke_ears, &kitty_care::stroke_tufts,
                                 &kitty_care::stroke_teeth, &kitty_care::stroke_tangles};
    (this->*strokes[current])();
  }

  void touch_ended(const Touch&) override {
    food_game->released();
    // A release during a cut or after the end of a part changes nothing here, so the cutter stays
    // at its nail and a finished tool keeps to its own way out.
    if (state != State::held) return;
    state = State::available;
    part().tool->run(move_to(0.5, plans[current].home), hide());
    play_effect("tool_fly_back.mp3");
    stop_effect(sound_id);
    teeth_particle->set_position(parked);
  }

 private:
  // pick_up goes from available to held, and a release goes back. A nail goes from held to cutting
  // and back to held in end_nail. The end of a part sets finished, which lasts until hand_over has
  // moved current on.
  enum class State { available, held, cutting, finished };

  struct Part {
    Sprite *thumb{}, *hint{}, *popup{}, *tool{};
    Sprite* hand{};                // the unseen box at the tool's tip
    std::vector<Sprite*> targets;  // shown once the popup is open
    // Keeps later pick-ups of the same tool from opening the popup again.
    bool popup_shown = false;
  };

  struct Ear {
    Sprite *dirt{}, *low{};  // the second is a faint smear
    Point burst_at;
    // Lets the burst and the praise for this ear come only once, though wiping may go on.
    bool done = false;
  };

  // Reads current at the moment of the call. A delayed callback that uses it may get the next
  // part, since hand_over moves current on after 2 seconds.
  Part& part() { return parts[current]; }

  // Setting up.

  void add_room() {
    add<Sprite>("bg_care.png", canvas_centre);
    add_top_bar();
    add_next_button(4);
    kitty_spine = add<Skeleton>({"view_2_kitty_spine.json", "view_2_kitty_spine.atlas"}, {421, 114});
    kitty_spine->set_time_scale(0.15);
    kitty_spine->play("view_start_spine");
    hint_frame = add<Sprite>("hint_frame.png", {653, 103}, {.scale = 0.7, .visible = false});
    hint_frame->run(forever(scale_to(0.5, 0.6), scale_to(0.5, 0.7)));
  }

  void add_part(Part_Name name) {
    const Plan& plan = plans[name];
    Part& added = parts[name];
    // Only the first part's thumb starts bright; hand_over brightens each of the others in its
    // turn. All start at scale 0 and grow as they fly into the tray.
    added.thumb = add<Sprite>(plan.thumb, {74, 150}, {.z = 20, .scale = 0, .opacity = name == nails ? 255 : dimmed});
    added.hint = hint_frame->add<Sprite>(plan.hint, {116, 116}, {.visible = false});
    added.popup = add<Sprite>("popup_frame.png", {143, 177}, {.scale = 0});
    added.popup->add<Sprite>(plan.close_up, plan.close_up_at);
    added.tool = add<Sprite>(plan.tool, parked, {.z = 21});
    added.hand = add<Sprite>("hand.png", parked, {.scale = plan.tip_scale, .visible = false});
  }

  // Targets are added to the scene and not to the popup, so they don't shrink with it: each part
  // has to hide or fade its own when it ends.
  Sprite* add_target(Part_Name name, const std::string& picture, Point at) {
    return parts[name].targets.emplace_back(add<Sprite>(picture, at, {.visible = false}));
  }

  void add_nails() {
    add_part(nails);
    int number = 0;
    for (const Nail& nail : nail_spots) add_target(nails, formatted("nail_%d.png", ++number), nail.at);
    parts[nails].targets[4]->set_flipped(true);
    // One clipping serves all six cuts. It is hidden again 0.9 seconds into a cut, before the next
    // can begin at 1 second.
    falling_nail = add<Sprite>("nail_1_cut.png", parked, {.scale = {1, -1}});
    cutter_open = add<Sprite>("cutter_open.png", parked, {.visible = false});
  }

  void add_ears() {
    add_part(ears);
    left_ear = {add_target(ears, "ear_durt_left.png", {248, 577}),
                add_target(ears, "ear_durt_left_law_opacity.png", {246, 576}),
                {233, 576}};
    right_ear = {add_target(ears, "ear_durt_right.png", {670, 580}),
                 add_target(ears, "ear_durt_right_law_opacity.png", {670, 580}),
                 {685, 578}};
  }

  // Serves both the hair cut and the brushing. Target i gets picture i + 1 and must keep matching
  // spots[i], because the stroke methods walk the two side by side.
  void add_hair(Part_Name name, const char* pictures, std::span<const Hair> spots) {
    add_part(name);
    int number = 0;
    for (const Hair& hair : spots) add_target(name, formatted(pictures, ++number), hair.at);
  }

  void add_teeth() {
    add_part(teeth);
    // Both mouths share one spot, so the clean one is what remains to be seen as the dirty one
    // fades.
    clean_mouth = add_target(teeth, "popup_brushing_cheractor_clean_mouth.png", mouth_spot);
    dirty_mouth = add_target(teeth, "popup_brushing_cheractor_dirty_mouth.png", mouth_spot);
    paste_bubbles = {add<Sprite>("popup_brushing_paste_bubble_2.png", {470, 363}, {.opacity = 0}),
                     add<Sprite>("popup_brushing_paste_bubble_1.png", {467, 323}, {.opacity = 0})};
    teeth_particle = add<Particles>("teeth_particle_2.plist", parked);
  }

  void add_bar() {
    progress_back = add<Sprite>("progress_back51.png", {426, 1500}, {.z = 15});
    progress_bar = progress_back->add<ProgressBar>({"progress_middle.png", upward}, {0, 66},
                                                   {.anchor = Point{0.1, 0}, .rotation = 90});
    progress_back->add<Sprite>("progress_front.png", {214, 37});
  }

  // Thumb i sets off at 1.9 + 0.4 * i seconds and flies for 1 second. The last one, at 3.5, lands
  // at 4.5, which is just when start_ready lets a popup open.
  void bring_in_tray() {
    slide(panel, 1.2, 0.7, {71, 479});
    for (int i = 0; i < part_count; ++i) {
      parts[i].thumb->run(wait(1.9 + 0.4 * i), sound("item_jump.mp3"),
                          together(move_to(1, {70, plans[i].slot_y}), scale_to(1, 1)), rotate_by(0.5, 360));
    }
    run(wait(4.5), [this] { start_ready = true; });
    for (Sprite* hint : {hint_frame, parts[nails].hint}) hint->run(wait(5.5), show());
  }

  // What the parts share.

  void touched(Point at) override {
    // Only some tools can be caught by themselves, for instance while gliding home; the thumb
    // works for all. A touch while a tool is held, cutting or finished picks up nothing.
    const bool on_tool = plans[current].taken_by_tool && part().tool->contains(at);
    if (state == State::available && (on_tool || part().thumb->contains(at))) pick_up();
    food_game->touched(at);
  }

  void pick_up() {
    state = State::held;
    part().tool->stop_actions();  // it may still be on its way back, at the end of which it would vanish
    play_effect("tool_pick_up.mp3");
    // The loop starts paused, and the stroke methods resume it once the tool really meets
    // something.
    if (plans[current].loop) sound_id = paused_loop(plans[current].loop);
    if (start_ready && !part().popup_shown) open_popup();
  }

  void open_popup() {
    part().popup_shown = true;
    part().popup->run(sound("popup_open.mp3"), together(move_to(popup_time, {455, 484}), scale_to(popup_time, 1)));
    // The targets wait until the popup has finished growing, or they would hang in the air around
    // it.
    for (Sprite* target : part().targets) target->run(wait(popup_time), show());
    if (current == nails) return;
    // The bar is shared and was left at 100 by the part before.
    progress_bar->set_percent(0);
    slide(progress_back, popup_time, 0.5, bar_spot);
  }

  void random(Seconds delay) { cue_one_of("random", praise, delay); }

  void burst(const char* file, Point at, Seconds duration = 1) {
    add<Particles>(file, at, {.z = 50})->set_duration(duration);
  }

  void sparkle(const char* file, Point at, Seconds duration = 1) {
    burst(file, at, duration);
    play_effect("particle_Sd.mp3");
  }

  // Each part's reaction has a track of its own, 1 for the nails up to 5 for the brushing, so none
  // has to queue behind another.
  void anim_change(int finished) {
    kitty_spine->queue(plans[finished].reaction, {.track = finished + 1});
    play_effect(meow);
  }

  // Ends a part that has a bar.
  void celebrate() {
    // This stops further strokes, and also keeps touch_ended from sending the tool home while the
    // caller sends it elsewhere.
    state = State::finished;
    progress_bar->set_percent(100);
    progress_back->run(move_to(0.5, bar_spot + Point{0, 1000}));
    stop_effect(sound_id);
    sparkle("popup_bud.plist", {455, 494}, 1.5);
    anim_change(current);
    random(0.5);
  }

  void close_popup(Seconds delay, const char* effect = "pop_up_close.mp3", Seconds time = popup_time) {
    part().popup->run(wait(delay), sound(effect), scale_to(time, 0));
  }

  void send_tool_off(Seconds delay) { part().tool->run(wait(delay), move_by(0.5, {1200, 0})); }

  // Must not be called for the last part, as it reads parts[current + 1]. The thumbs change over
  // at 2 seconds together with current, while the hint waits for its own delay, so that it can
  // follow the closing of the popup.
  void hand_over(Seconds hint_delay) {
    const Part& next = parts[current + 1];
    part().thumb->run(wait(2), fade_to(0.1, dimmed));
    next.thumb->run(wait(2), fade_in(0.1));
    hint_frame->run(wait(hint_delay), scale_to(0.7, 0.7));
    part().hint->run(wait(hint_delay), hide());
    next.hint->run(wait(hint_delay), show(), sound("add.mp3"));
    run(wait(2), [this] {
      ++current;
      state = State::available;
    });
  }

  // The exact comparison with 255 is what makes a hit count once.
  bool reaches_untouched(const Sprite* target) { return target->opacity() == untouched && part().hand->meets(target); }

  // Nails.

  void stroke_nails() {
    for (int i = 0; i < std::ssize(nail_spots); ++i) {
      // One nail at a time: the first that the box reaches is cut, and the state it sets blocks
      // the others until the cut is over.
      if (reaches_untouched(part().targets[i])) return cut_nail(i);
    }
  }

  void cut_nail(int index) {
    const Nail& spot = nail_spots[index];
    Sprite* nail = part().targets[index];
    Sprite* cutter_close = part().tool;
    // While this state lasts, touch_moved leaves the cutter alone, so it stays at the nail even if
    // the finger wanders.
    state = State::cutting;
    nail->set_opacity(just_hit);
    for (Sprite* cutter : {cutter_close, cutter_open}) cutter->set_position(spot.cutter_at);
    cutter_close->run(wait(0.5), hide(), wait(0.5), show());
    // The closed cutter gives way to the open one at 0.5 seconds and comes back at 1, when the
    // snip sounds, the nail gets its cut picture and end_nail decides whether to go on.
    cutter_open->run(wait(0.5), show(), wait(0.5), hide(), sound("cutter.mp3"), [=, this] {
      nail->set_picture(formatted("nail_%d_cut.png", index + 1));
      end_nail();
    });
    falling_nail->run(place(spot.clipping_at), show(), wait(0.2), move_by(0.7, {0, -30}), hide());
    if (spot.meows) run(wait(0.2), sound(meow));
    random(3);
  }

  void end_nail() {
    state = State::held;
    // The first five cuts end here with the cutter back in the hand; the sixth goes on to finish
    // the part.
    if (++nail_cut_count < std::ssize(nail_spots)) return;
    state = State::finished;
    sparkle("oven_part_cutter.plist", {483, 279});
    // Passes nails by name, since hand_over moves current on at this same 2 second mark.
    for (Sprite* nail : part().targets) nail->run(wait(2), hide(), [this] { anim_change(nails); });
    part().tool->run(wait(2), hide());
    close_popup(2);
    run(wait(2 + popup_time), sound(meow));
    hand_over(2);
  }

  // Ears.

  void stroke_ears() {
    wipe(left_ear, 1);
    wipe(right_ear, 0);
    // Both smears must be down to 5 or less, so the ears can be wiped in any order or by turns.
    if (std::max(left_ear.low->opacity(), right_ear.low->opacity()) > clean_ear) return;
    play_effect(meow);
    celebrate();
    for (Sprite* dirt : part().targets) dirt->set_opacity(0);
    part().tool->run(wait(0.5), hide());
    close_popup(2, "item_jump.mp3");
    hand_over(2.1);
  }

  // The smear fades `lead` steps ahead of the dirt.
  void wipe(Ear& ear, int lead) {
    if (!part().hand->meets(ear.dirt) && !part().hand->meets(ear.low)) return;
    resume_effect(sound_id);
    // A clean ear no longer fades or feeds the bar. Each ear is done after 250 wipes, when its
    // dirt has gone from 255 to 5; at 0.2 percent a wipe, the two together make 100.
    if (ear.low->opacity() < clean_ear) return;
    ear.dirt->set_opacity(ear.dirt->opacity() - 1);
    ear.low->set_opacity(ear.dirt->opacity() - lead);
    progress_bar->add_percent(0.2);
    if (ear.done || ear.dirt->opacity() > clean_ear) return;
    ear.done = true;
    sparkle("face_part.plist", ear.burst_at);
    random(0.5);
  }

  // The hair cut and the brushing.

  bool remove_hair(Sprite* hair, const Hair& spot, double percent) {
    // Tells whether this very stroke took the hair, which stroke_tangles needs for its count. The
    // hair stays for half a second and then fades for 2.
    if (!reaches_untouched(hair)) return false;
    hair->set_opacity(just_hit);
    hair->run(wait(0.5), fade_out(2));
    resume_effect(sound_id);
    progress_bar->add_percent(percent);
    burst("hairCuttingwhite.plist", spot.burst_at);
    if (spot.meows) play_effect(meow);
    random(0.5);
    return true;
  }

  void stroke_tufts() {
    // A single stroke may take several tufts, as the loop doesn't stop at the first.
    for (int i = 0; i < std::ssize(tufts); ++i) remove_hair(part().targets[i], tufts[i], 16.6);
    // Found done by a stroke of the held trimmer, once the last tuft has faded.
    if (std::ranges::any_of(part().targets, &Sprite::opacity)) return;
    play_effect(meow);
    celebrate();
    send_tool_off(0.5);
    close_popup(1.5);
    hand_over(2.6);
  }

  void stroke_tangles() {
    for (int i = 0; i < std::ssize(tangles); ++i) {
      if (!remove_hair(part().targets[i], tangles[i], 9)) continue;
      ++brushed_count;
      if (i == 2) burst("hairCuttingwhite.plist", tufts[2].burst_at);  // the cheek below it sheds too
    }
    // Counted and not read from the opacities, so the part ends with the stroke that takes the
    // last tangle. That one needs 2.5 seconds to fade, which is why the popup stays for 3.
    if (brushed_count < std::ssize(tangles)) return;
    celebrate();
    send_tool_off(3);
    close_popup(3, "pop_up_close.mp3", 0.5);
    clear_tray(3);
    // The panel and the thumbs have left by 4 seconds, so the meal gets an empty scene.
    food_game->open(4);
  }

  // Teeth.

  void stroke_teeth() {
    teeth_particle->set_position(part().hand->position());
    if (!part().hand->contains(front_teeth)) return;
    resume_effect(sound_id);
    // The dirt loses one step a move and the foam gains one. From 255 it takes 201 moves to fall
    // below 55, and at 0.5 percent each the bar is full by then.
    dirty_mouth->set_opacity(dirty_mouth->opacity() - 1);
    progress_bar->add_percent(0.5);
    for (Sprite* foam : paste_bubbles) foam->set_opacity(foam->opacity() + 1);
    if (dirty_mouth->opacity() >= clean_teeth) return;
    celebrate();
    for (Sprite* gone : {dirty_mouth, paste_bubbles[0], paste_bubbles[1]}) gone->set_opacity(0);
    teeth_particle->set_visible(false);
    // The clean mouth isn't part of the popup, so it is shrunk with the same delay and time.
    clean_mouth->run(wait(1.5), scale_to(popup_time, 0));
    send_tool_off(0.5);
    close_popup(1.5);
    hand_over(2.6);
  }

  // The end.

  void clear_tray(Seconds delay) {
    hint_frame->run(wait(delay), hide());
    panel->run(wait(delay), sound("item_jump.mp3"), move_to(0.7, panel_away));
    for (int i = 0; i < part_count; ++i) {
      slide(parts[i].thumb, delay, i < teeth ? 0.7 : 1, {panel_away.x, plans[i].slot_y});
    }
  }

  // Called by the food game through its hook when the meal is over; it brings out the button that
  // leads on.
  void end_check() {
    play_effect("cheer.mp3");
    burst("end_part.plist", canvas_centre, 3);
    Top_Next_Btn->set_visible(true);
  }

  std::array<Part, part_count> parts;
  // An int and not a Part_Name, so that it can be incremented and used as an index.
  int current = nails;
  State state = State::available;  // of the current part
  bool start_ready = false;        // no popup opens before the tray is laid
  SoundId sound_id = 0;            // the loop of the tool in the hand
  int nail_cut_count = 0;
  int brushed_count = 0;

  Skeleton* kitty_spine{};
  Sprite *hint_frame{}, *panel{}, *progress_back{};
  ProgressBar* progress_bar{};
  Sprite *cutter_open{}, *falling_nail{};
  // These point to the same sprites as the targets of the ears, grouped here by ear.
  Ear left_ear, right_ear;
  Sprite *clean_mouth{}, *dirty_mouth{};
  std::array<Sprite*, 2> paste_bubbles{};
  Particles* teeth_particle{};
  // Optional because it needs the scene and its progress bar, which exist only partway through the
  // constructor. The touch methods use it without a check, so it must be filled before the
  // constructor ends.
  std::optional<Food_Game> food_game;
};

}  // namespace

ScenePtr create_kitty_care() { return std::make_unique<kitty_care>(); }

}  // namespace kitty
