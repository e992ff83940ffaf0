// Activity 4, the kitten that fell into a thorn bush: tweezers, cream, cotton and an injection, then a close look at
// its head and its paw, and a drop for each eye.
#include "kitty/treatment/head_popup.h"
#include "kitty/treatment/kit.h"
#include "kitty/treatment/leg_popup.h"

namespace kitty::treatment {
namespace {

// The picture numbers follow the order of this array: the first point gets pluck_1.png and the
// ninth pluck_9.png, so moving an entry also changes the picture at that spot.
constexpr Point thorn_spots[] = {{291.6, 300.17}, {577.2, 619.27}, {462, 433.58},   {297.6, 209.13}, {573.6, 504.79},
                                 {278.4, 417.35}, {349.2, 343.44}, {501.6, 716.62}, {349.2, 724.73}};

// One point serves both the graze and the cream laid over it. The circle has its own point, a few
// units away or, as in the fourth entry, the same.
struct Injury_Plan {
  Point at;
  Point cream_circle;
};
constexpr Injury_Plan injury_plans[] = {{{326.4, 246.99}, {328.8, 245.18}},
                                        {{542.4, 499.38}, {546, 494.87}},
                                        {{427.2, 210.03}, {424.8, 202.82}},
                                        {{337.2, 420.96}, {337.2, 420.96}},
                                        {{408, 686.87}, {405.6, 689.58}}};

// Here box is the hidden target for the dropper, and dropper is where the tool is parked while it
// drips. The drop first grows at drop_first, falls to drop_falls_to and begins its second fall at
// drop_again.
struct Eye_Plan {
  Point at, box, dropper;
  Point drop_first, drop_falls_to, drop_again;
  Point sparkle;
};
// clang-format off
constexpr Eye_Plan eye_plans[] = {
    {{252, 602.14}, {255.6, 598.54}, {256.8, 729.24}, {253.2, 731.04}, {259.2, 567.89}, {256.8, 609.35}, {255.6, 603.04}},
    {{438, 596.73}, {439.2, 602.14}, {438, 730.14},   {441.6, 625.58}, {441.6, 572.39}, {441.6, 625.58}, {441.6, 598.54}},
};
// clang-format on

constexpr Point tray_rest{574.8, 60.39};
// The waiting places keep the y of the resting places, so a slide between the two is level.
constexpr Point tray_away{waiting_x, tray_rest.y};
constexpr Point tool_rest{579.6, 88.34};
constexpr Point tool_away{waiting_x, tool_rest.y};
constexpr Point tweezers_rest{615.6, 73.92};
constexpr Point dropper_rest{574.8, 175.77};
// With the layer of the eye tools at (0, 0), its children share the scene's coordinates, and a
// touch point can be used for the dropper as it is.
constexpr Point eye_tools_in{0, 0};
constexpr Point eye_tools_away{waiting_x, 0};
// Added to the pouch's position to place contact_box: a finger at (500, 300) puts the box at (370,
// 270).
constexpr Point cream_tip{-130, -30};

// The cream fades as it is rubbed in; one more rub on a faded patch marks it as done.
enum Overlay_Opacity { rub_step = 5, faded = 5, rubbed_in = 4 };

// After the injection, its opacity and that of the target circle say which close-up a tap on the circle opens.
enum Close_Up_Mark { head_opened = 249, leg_offered = 245, leg_opened = 244 };

// The steps run in a fixed order: thorns, cream, cotton, injection, head, paw, eye drops. The
// method that ends a step sends its tool off and brings in the next with delayed actions. A tool's
// opacity doubles as its state: set_opacity() writes it and is() tests it against a Tool_State or
// a Close_Up_Mark. Fading a tool, or giving it some other opacity for looks, would therefore upset
// the order of play.
class kittyTreatment : public Kitty_Scene {
 public:
  // add_patient has to come before add_tools and add_eye_tools, which go through the injuries and
  // eyes it fills. The close-ups are built here at scale 0 because touches are handed to them from
  // the start.
  kittyTreatment() : Kitty_Scene("kittyTreatment", {670, 910}) {
    preload_effects({"cheer.mp3", "Change_Sound.mp3", "kill_blue.mp3", "kill_green.mp3", "kill_purple.mp3"});
    preload_effects({"kill_yellow.mp3", "5.cat.mp3", "amezing.mp3", "wonderful.mp3", "great.mp3", "wow.mp3"});
    preload_effects({"fantastic.mp3", "welldone.mp3", "awesome.mp3", "perfect.mp3", "button_touch.mp3"});
    preload_effects({"particals_sound2_FINAL.mp3", "toolPickUp.mp3", "towel_use.mp3", "popup_open.mp3"});
    preload_effects({"cleaningSpray.mp3", "drop1.mp3", "button_tap.mp3", "wateradd.mp3", "ouch.mp3"});
    add_patient();
    add_tools();
    head_popup = add<Head_Popup>({}, {}, {.scale = 0});
    leg_popup = add<Leg_Popup>({}, {}, {.scale = 0});
    bar_frame = add<Bar_Frame>({}, Bar_Frame::out_of_view);
    hand_pointer = add<Sprite>("pointer.png", {631.2, 228.06}, {.rotation = -40, .visible = false});
    add_eye_tools();
    head_pointer = add_hint("pointer.png", {340.8, 816.68}, slow_pulse(), -90);
    add_top_bar();
    add_next_button(5);

    tray->run(move_to(1.2, tray_rest, back_in_out));
    tweezers->run(move_to(1.2, tweezers_rest, back_in_out));
    hand_pointer->run(forever(move_to(0.5, {337.2, 232.56}), wait(0.3), move_to(0.5, {555.6, 118.99})));
    // The child may have taken the tweezers within these 0.8 s, and then the pointer stays hidden.
    run(wait(0.8), [this] { hand_pointer->set_visible(is(tweezers, ready)); });
  }

  // The state decides which tool follows the finger. Once a step puts its tool down as in_use, the
  // next move no longer reaches it, even with the finger still on the screen. The thorns and the
  // paw close-up get each move and decide for themselves.
  void touch_moved(const Touch& touch) override {
    if (is(dropper, held)) move_dropper(touch.at);
    pull_thorns(touch.at);
    if (is(cream, held)) move_cream(touch.at);
    if (is(cotton, held)) move_cotton(touch.at);
    if (is(injection, held)) move_injection(touch.at);
    leg_popup->dragged(touch.at);
  }

  // The tweezers, the cream and the dropper stay in the hand, and follow the next finger that moves.
  void touch_ended(const Touch&) override {
    leg_popup->released();
    // A lifted finger makes these two ready again, so they must be picked up anew. After they have
    // done their work they are no longer held, and this leaves them alone.
    if (is(injection, held)) lay_injection_down({576, 268.62}, ready);
    if (is(cotton, held)) {
      stop_effect(loop_sound_id);  // a paused one would be resumed by the exit popup
      put_down(cotton, tool_rest, ready);
    }
  }

 private:
  // The creamed flag keeps a second touch of the pouch from counting the same graze twice.
  struct Injury {
    Sprite *graze{}, *cream_overlay{}, *cream_circle{}, *cotton_circle{};
    bool creamed = false;
  };
  // The plan pointer leads into eye_plans, which lives as long as the program.
  struct Eye {
    const Eye_Plan* plan{};
    Sprite *dust{}, *circle{}, *box{};
    bool treated = false;
  };

  // Setting up.

  void add_patient() {
    add<Sprite>("bg90.png", canvas_centre);
    kitten = add<Skeleton>({"view_4_kitty.json", "view_4_kitty.atlas"}, {355.2, 127.1});
    kitten->set_time_scale(0.2);
    kitten->play("normal_kitty");
    for (const Eye_Plan& plan : eye_plans) {
      // The name is built before the entry is stored, so size() + 1 gives 1 for the first eye and
      // 2 for the second.
      eyes.push_back({.plan = &plan, .dust = add<Sprite>(formatted("eye_dust_%zu.png", eyes.size() + 1), plan.at)});
    }
    for (const Injury_Plan& plan : injury_plans) {
      injuries.push_back({.graze = add<Sprite>(formatted("injury_%zu.png", injuries.size() + 1), plan.at),
                          .cream_overlay = add<Sprite>("cream_1.png", plan.at, {.opacity = 0})});
    }
  }

  void add_tools() {
    tray = add<Sprite>(tray_picture, {waiting_x, 60});
    std::vector<Sprite*> thorns;
    for (const Point spot : thorn_spots)
      thorns.push_back(add<Sprite>(formatted("pluck_%zu.png", thorns.size() + 1), spot));
    // injuries was filled from injury_plans in order, so one index fits both.
    for (std::size_t i = 0; i < injuries.size(); ++i) {
      injuries[i].cream_circle =
          add_circle(injury_plans[i].cream_circle, forever(scale_to(0.5, 0.9), wait(0.3), scale_to(1, 1)));
      injuries[i].cream_circle->set_flipped(true);
    }
    tray_pointer = add_hint("pointer.png", {585.6, 180.28}, slow_pulse(), -90);
    contact_box = add<Sprite>("CloseSelected.png", {285.6, 212.73}, {.visible = false});
    auto* tray_drop_box = add<Sprite>("CloseSelected.png", {544.8, 99.16}, {.scale = 3, .visible = false});
    tweezers = add<Tweezers>({.thorns = thorns,
                              .contact_box = contact_box,
                              .drop_box = tray_drop_box,
                              .jaw_at = {146.4, 57.69},
                              .carried_at = Tweezers::tip,
                              .heap = {582, 82.03}},
                             {waiting_x, tweezers_rest.y}, Tweezers::look);
    cream = add<Sprite>("cream_pouch.png", {waiting_x, 60}, {.rotation = 20});
    cotton = add<Sprite>("cotton.png", tray_away);
    for (Injury& injury : injuries) injury.cotton_circle = add_circle(injury.graze->position(), slow_pulse());
    injection = add<Sprite>("injuction_1.png");
    // Laying it down, instead of just placing it, also gives it the scale and tilt of a resting
    // injection.
    lay_injection_down(tool_away, ready);
    target_circle = add_circle({286.8, 210.03}, quick_pulse());
  }

  void add_eye_tools() {
    for (Eye& eye : eyes) eye.circle = add_circle(eye.plan->at, slow_pulse());
    drop = add<Sprite>("drope.png", {255.6, 609.35}, {.scale = 0});
    eye_tools = add<Layer>({}, eye_tools_away);
    dropper = eye_tools->add<Sprite>("drope_applier.png", dropper_rest);
    eye_tools->add<Sprite>("bottle_half.png", {574.8, 164.96});
    for (Eye& eye : eyes) eye.box = eye_tools->add<Sprite>("CloseNormal.png", eye.plan->box, {.visible = false});
  }

  // The motion runs from the start while the hint is hidden, so showing it later takes no more
  // than set_visible(true).
  Sprite* add_hint(const char* picture, Point at, const Action& motion, double rotation = 0) {
    auto* hint = add<Sprite>(picture, at, {.rotation = rotation, .visible = false});
    hint->run(motion);
    return hint;
  }

  Sprite* add_circle(Point at, const Action& pulse) { return add_hint("circle_indicatore.png", at, pulse); }

  // Taking a tool.

  void touched(Point at) override {
    // Being ready is not enough for the dropper: its layer must have arrived and an eye must still
    // be waiting.
    if (dropper_is_needed() && is(dropper, ready) && dropper->contains(at)) {
      dropper->set_opacity(held);
      start_work("cryng_kitty2");
    }
    if (pick_up(tweezers, at)) start_work("sad_kitty");
    if (pick_up(cream, at)) start_work("sad_kitty2");
    if (pick_up(cotton, at)) {
      // The loop starts paused. rub() resumes it when the cotton meets a graze.
      loop_sound_id = paused_loop("towel_use.mp3");
      start_work("sad_kitty");
    }
    if (pick_up(injection, at)) {
      injection->set_scale(0.5);
      injection->set_rotation(0);
      start_work("sad_kitty2");
    }
    // One circle opens both close-ups. Opening one overwrites the mark tested here, so another tap
    // can't open it again. The touch then goes on to both close-ups, including one it has just
    // opened.
    if (target_circle->contains(at)) {
      if (is(injection, finished)) open_head();
      if (is(target_circle, leg_offered)) open_leg();
    }
    head_popup->touched(at);
    leg_popup->touched(at);
  }

  void start_work(const char* mood) {
    stop_hint(hand_pointer);
    set_mood(mood);
  }

  // The slots are reset first so that nothing the last animation changed in them is carried into
  // the next.
  void set_mood(const char* animation) {
    kitten->reset_slots();
    kitten->play(animation);
  }

  // The thorns.

  void pull_thorns(Point at) {
    if (!tweezers->follow(at)) return;
    // This runs for later thorns too; it is the final place() that keeps the pointer out of sight
    // by then.
    tray_pointer->set_visible(true);
    tray_pointer->run(wait(1.5), hide(), place({waiting_x, 1200}));  // the way to the tray is shown only once
    if (tweezers->all_out()) end_thorns();
  }

  // The delays count from the moment the last thorn is out. The tray leaves at 1.5 s, is gone by
  // 2.2 s and returns with the cream at 3 s. Both slides act on the same sprite, so the second
  // must not start before the first has ended.
  void end_thorns() {
    set_mood("normal_kitty");
    celebrate(*this);
    tray_pointer->set_visible(false);
    tweezers->run(wait(0.5), place(tweezers_rest));
    tweezers->send_thorns_off(0.5, {waiting_x, 321.8});
    slide(tweezers, 1.5, 0.7, {waiting_x, 73});
    slide(tray, 1.5, 0.7, {waiting_x, 60});

    // The box passes from the tweezers to the cream here, at half its size, and keeps that scale
    // for the injection.
    contact_box->set_scale(0.5);
    slide(cream, 3, 0.7, tool_rest);
    slide(tray, 3, 0.5, tray_rest);
    for (const Injury& injury : injuries) injury.cream_circle->run(wait(3), show());
  }

  // The cream.

  void move_cream(Point at) {
    cream->set_position(at);
    contact_box->set_position(at + cream_tip);
    // The box stays where it is during this loop, although a squeeze moves the pouch, so a move
    // that touches two patches creams both.
    for (Injury& injury : injuries) {
      if (!injury.creamed && contact_box->meets(injury.cream_overlay)) squeeze_cream_on(injury);
    }
    if (all_creamed()) end_cream();
  }

  bool all_creamed() const { return creamed_count == injuries.size(); }

  // The graze counts at once, but the pouch is locked as in_use for 2.5 s while the cream fades
  // in. Then it becomes ready for the next graze, unless this was the last; end_cream takes over
  // in that case.
  void squeeze_cream_on(Injury& injury) {
    play_effect("wateradd.mp3");
    injury.creamed = true;
    ++creamed_count;
    injury.cream_circle->set_visible(false);
    injury.cream_overlay->run(fade_in(2.5));
    // For the first graze at (326.4, 246.99) the pouch goes to (476.4, 266.99). With cream_tip
    // added that gives (346.4, 236.99), close to the middle of the patch.
    put_down(cream, injury.cream_overlay->position() + Point{150, 20}, in_use);
    cream->run(repeat(3, throb(0.95, 0.3, 0.2)));
    cream->run(wait(2.4), place({580.8, 83.83}));
    run(wait(2.5), [this] {
      if (!all_creamed()) cream->set_opacity(ready);
    });
  }

  // Nothing moves until the last squeeze is over at 2.5 s. The tray leaves at 3.5 s, takes 0.7 s,
  // and is back at 4.5 s with the cotton, just when the circles appear.
  void end_cream() {
    set_mood("normal_kitty");
    celebrate(*this, 2.5);
    cream->run(wait(2.5), place(tray_rest));
    run(wait(3), [this] { cream->set_opacity(finished); });
    slide(cream, 3.5, 0.7, tool_away);
    slide(tray, 3.5, 0.7, tray_away);

    slide(bar_frame, 3.5, 0.7, Bar_Frame::in_view);
    for (const Injury& injury : injuries) injury.cotton_circle->run(wait(4.5), show());
    slide(cotton, 4.5, 0.7, tool_rest);
    slide(tray, 4.5, 0.7, tray_rest);
    hand_pointer->run(wait(4.5), pointer_loop({572.4, 138.82}, {409.2, 455.21}, hint_pace));
  }

  // The cotton.

  void move_cotton(Point at) {
    cotton->set_position(at);
    for (const Injury& injury : injuries) {
      if (cotton->meets(injury.graze)) rub(injury);
    }
    if (bar_frame->rubbed_enough()) end_cotton();
  }

  // From 255, fifty rubs of 5 bring the cream down to 5 and add 50 times 0.35, or 17.5, to the
  // bar. One more rub sets it to 4 and marks the patch as done. At 4 neither branch applies, so
  // the bar can't be filled by rubbing one patch for ever.
  void rub(const Injury& injury) {
    resume_effect(loop_sound_id);
    Sprite* overlay = injury.cream_overlay;
    if (overlay->opacity() > faded) {
      for (Sprite* layer : {overlay, injury.graze}) layer->set_opacity(layer->opacity() - rub_step);
      bar_frame->progress->add_percent(0.35);
      injury.cotton_circle->set_visible(false);
    } else if (overlay->opacity() == faded) {
      overlay->set_opacity(rubbed_in);
      mark_done(*this, overlay->position());
    }
  }

  // The bar ends this step, not the patches, so some may still show; the loop clears what is left
  // of them.
  void end_cotton() {
    set_mood("normal_kitty");
    stop_effect(loop_sound_id);
    celebrate(*this, 0.5);
    for (const Injury& injury : injuries) {
      injury.graze->set_opacity(0);
      injury.cream_overlay->set_opacity(0);
      injury.cotton_circle->set_visible(false);
    }
    cotton->stop_actions();
    // The finger may still be down. As the cotton is no longer held, touch_ended won't lay it back
    // as ready.
    put_down(cotton, tool_rest, in_use);
    slide(cotton, 1.5, 0.9, {waiting_x, 88}, back_in_out);
    slide(tray, 1.5, 0.7, tray_away);
    bar_frame->fill_and_leave(1.5);

    contact_box->set_position({283.2, 211.83});
    slide(injection, 2.5, 0.9, tool_rest, back_in_out);
    slide(tray, 2.5, 0.7, tray_rest);
    target_circle->run(wait(2.5), show());
    hand_pointer->run(wait(2.5), pointer_loop({541.2, 127.1}, {300, 233.46}, hint_pace));
  }

  // The injection.

  void lay_injection_down(Point at, Tool_State state) {
    put_down(injection, at, state);
    injection->set_scale(0.7);
    injection->set_rotation(120);
  }

  // Nothing happens until the injection meets the box. It is then in_use, so further moves can't
  // repeat the jab. It is laid down at 2 s and becomes finished at 2.5 s, the state touched()
  // looks for before it opens the head.
  void move_injection(Point at) {
    injection->set_position(at);
    if (!injection->meets(contact_box)) return;
    play_effect("ouch.mp3");
    celebrate(*this, 2.5);
    put_down(injection, {165.6, 345.24}, in_use);
    injection->run(wait(0.5), animate(numbered("injuction_%d.png", 1, 3), 0.2));
    run(wait(2), [this] { lay_injection_down(tool_rest, in_use); });
    run(wait(2.5), [this] { injection->set_opacity(finished); });
    slide(injection, 2.5, 0.8, tool_away);
    slide(tray, 2.5, 0.8, {waiting_x, 60});
    target_circle->run(wait(3), place({348, 741.86}));
    point_at_close_up(3, finished);
  }

  // The two close-ups.

  // A quick child may have opened it by then, and nothing would hide the pointer again.
  void point_at_close_up(Seconds delay, int mark_until_opened) {
    // The state is read when the delay is over. The mark is the value the injection keeps while
    // the close-up is unopened: finished for the head, head_opened for the paw.
    run(wait(delay), [=, this] { head_pointer->set_visible(is(injection, mark_until_opened)); });
  }

  void open_head() {
    injection->set_opacity(head_opened);
    head_pointer->set_visible(false);
    head_popup->open(bar_frame, [this] { offer_leg(); });
  }

  // Only the circle gets the new mark. The injection stays at head_opened until the paw is opened,
  // which is what the delayed pointer checks.
  void offer_leg() {
    target_circle->set_opacity(leg_offered);
    target_circle->set_position({307.2, 188.39});
    head_pointer->set_position({295.2, 258.7});
    point_at_close_up(1.8, head_opened);
  }

  void open_leg() {
    // Both marks must change: the injection's holds back the delayed pointer, and the circle's
    // stops another tap from opening the paw again.
    injection->set_opacity(leg_opened);
    target_circle->set_opacity(leg_opened);
    target_circle->set_position({waiting_x, 200});
    target_circle->set_visible(false);
    head_pointer->set_visible(false);
    leg_popup->open(bar_frame,
                    {.thorns_out = [this] { set_mood("normal_kitty"); }, .clean = [this] { bring_eye_drops(); }});
  }

  // The eye drops.

  void bring_eye_drops() {
    // These wait 3 s because the paw close-up is still on its way out when this is called.
    slide(tray, 3, 0.7, {573.6, 61.3});
    slide(eye_tools, 3, 0.7, eye_tools_in);
    run(wait(3), setRandom_Sound);
    for (const Eye& eye : eyes) eye.circle->run(wait(3.1), show());
    hand_pointer->set_position({313.2, 553.46});
    hand_pointer->run(wait(3.1), pointer_loop({537.6, 261.41}, {339.6, 594.03}, hint_pace));
  }

  // The exact comparison holds once the slide has ended on (0, 0). Counting the eyes keeps the
  // dropper from being taken after the last one, although it turns ready again.
  bool dropper_is_needed() const { return eye_tools->position() == eye_tools_in && eyes_treated < eyes.size(); }

  void move_dropper(Point at) {
    dropper->set_position(at);
    for (Eye& eye : eyes) {
      if (!eye.treated && dropper->meets(eye.box)) drip_into(eye);
    }
    if (eyes_treated == eyes.size()) end_treatment();
  }

  // One pass of the drop takes 0.5 + 0.2 + 0.3 + 0.3 + 0.01 + 0.1 = 1.41 s and two take 2.82 s, so
  // it is done before the dropper is ready at 3.5 s. The first landing comes after 0.5 + 0.2 + 0.3
  // = 1 s, which is when the sound plays. Change these times together.
  void drip_into(Eye& eye) {
    const Eye_Plan& plan = *eye.plan;
    eye.treated = true;
    ++eyes_treated;
    eye.circle->set_visible(false);
    put_down(dropper, plan.dropper, in_use);
    dropper->run(repeat(3, throb(0.9, 0.3, 0.3)));
    drop->stop_actions();
    drop->set_position(plan.drop_first);
    drop->run(repeat(2, sequence(show(), scale_to(0.5, 1), wait(0.2), move_to(0.3, plan.drop_falls_to), wait(0.3),
                                 hide(), scale_to(0.01, 0), move_to(0.1, plan.drop_again))));
    run(wait(1), sound("drop1.mp3"));
    eye.dust->run(wait(3.5), hide());
    run(wait(3.5), [this] { dropper->set_opacity(ready); });
    run(wait(4), [this, sparkle = plan.sparkle] {
      if (!is(dropper, in_use)) dropper->set_position(dropper_rest);  // it may be over the other eye by now
      add<Particles>("eye.plist", sparkle, {.z = 5});
      setRandom_Sound();
      play_effect("Change_Sound.mp3");
    });
  }

  // The last eye gets its sparkle at 4 s, so the tools leave and the next button appears after
  // that.
  void end_treatment() {
    run(wait(4), [this] { set_mood("happy_kitty"); });
    slide(eye_tools, 4.5, 0.7, eye_tools_away);
    slide(tray, 4.5, 0.7, {waiting_x, 61.3});
    schedule_once("setEndParticle", 4.5, [this] { setEndParticle(); });
  }

  void setEndParticle() {
    add<Particles>("End_Background.plist", {384, 1001.46}, {.z = 5});
    Top_Next_Btn->set_visible(true);
    play_effect("cheer.mp3");
  }

  std::vector<Injury> injuries;
  std::vector<Eye> eyes;
  std::size_t creamed_count = 0;
  std::size_t eyes_treated = 0;
  SoundId loop_sound_id = 0;

  Skeleton* kitten{};
  Tweezers* tweezers{};
  Sprite *tray{}, *cream{}, *cotton{}, *injection{}, *dropper{}, *drop{};
  Sprite* contact_box{};  // the tip of the tweezers, then that of the cream, then the spot for the injection
  Sprite *target_circle{}, *tray_pointer{}, *hand_pointer{}, *head_pointer{};
  Bar_Frame* bar_frame{};
  Head_Popup* head_popup{};
  Leg_Popup* leg_popup{};
  Layer* eye_tools{};
};

}  // namespace
}  // namespace kitty::treatment

engine::ScenePtr kitty::create_kittyTreatment() { return std::make_unique<treatment::kittyTreatment>(); }
