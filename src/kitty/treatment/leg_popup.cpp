/*
 * Leads the player through three stages in a fixed order: spraying germs, pulling thorns, wiping
 * wounds. touched picks up a tool, dragged works with the one that is held, and released puts the
 * spray or the cotton back. No stage counter is kept: the method that ends a stage retires its
 * tool and slides in the next, and the tools' opacities decide what a drag does. The owner hears
 * of the end of the last two stages through events.
 */
#include "kitty/treatment/leg_popup.h"

#include <utility>

namespace kitty::treatment {
namespace {

constexpr Point germ_spots[] = {{344.4, 469.63}, {327.6, 701.3},  {478.8, 700.39}, {414, 298.37},
                                {285.6, 604.85}, {375.6, 385.8},  {612, 494.87},   {486, 627.38},
                                {487.2, 347.94}, {172.8, 493.07}, {436.8, 471.44}, {308.4, 329.01}};
constexpr Point thorn_spots[] = {{438, 397.52}, {516, 601.24}, {265.2, 613.86}};
constexpr Point wound_spots[] = {{396, 347.94}, {230.4, 557.07}, {552, 545.35}};

constexpr Point nozzle{0, 120};
constexpr Point spray_let_go{214.8, 261.41};
constexpr Point spray_tray_away{-300, 129.8};
constexpr Point tray_rest{586.8, 149.63};
constexpr Point cotton_rest{582, 180.28};
// The hints lead the finger to the tray, but the thorn trails so far behind it that it would not get there.
constexpr Rect over_the_tray{480, 0, 288, 250};

// Germs and wounds fade as they are rubbed; one more rub on a faded one marks it as done.
enum Germ_Opacity { germ_step = 9, germ_faded = 3, germ_cleared = 4 };
// From 255, fifty rubs of 5 bring a wound exactly to 5, and the next sets it to 2, which matches
// neither test in wipe. A new step has to land on wound_faded just as exactly.
enum Wound_Opacity { wound_step = 5, wound_faded = 5, wound_clean = 2 };

}  // namespace

Leg_Popup::Leg_Popup(Source) {
  add<Sprite>("panel90.png", canvas_centre);
  add<Sprite>("popup_leg.png", canvas_centre);
  spray_tray = add<Sprite>(tray_picture, spray_tray_away);
  add_germs();
  leg_tray = add<Sprite>(tray_picture, {waiting_x, 269.52});
  // One invisible box serves two tools: spray puts it at the nozzle, and the tweezers carry it at
  // their tip.
  leg_contact_box = add<Sprite>("CloseSelected.png", {306, 185.69}, {.visible = false});
  auto* leg_tray_drop_box = add<Sprite>("CloseSelected.png", {615.6, 173.97}, {.visible = false});
  leg_hint_pointer = add<Sprite>("pointer.png", {234, 518.31}, {.rotation = -40, .visible = false});
  const std::vector<Sprite*> leg_thorns = add_thorns_and_wounds();
  leg_spray = add<Sprite>("head_jurm_part_spray.png", {-500, 269.52});
  leg_tweezers = add<Tweezers>({.thorns = leg_thorns,
                                .contact_box = leg_contact_box,
                                .drop_box = leg_tray_drop_box,
                                .jaw_at = {148.8, 56.79},
                                .carried_at = {-170, 0},
                                .heap = {585.6, 169.46},
                                .drop_zone = over_the_tray},
                               {waiting_x, 178.48}, Tweezers::look);
  leg_cotton = add<Sprite>("popup_leg_cotton.png", {waiting_x, cotton_rest.y});
  leg_spray_particle = add<Particles>("leg_sprayParticle.plist", {111.6, 380.39}, {.z = 5, .visible = false});
}

void Leg_Popup::add_germs() {
  int number = 0;
  for (const Point spot : germ_spots) {
    Sprite* germ = leg_germs.emplace_back(add<Sprite>(formatted("jurm_%d.png", ++number), spot));
    // Germs 1 to 5 throb and the rest turn back and forth; 10 to 12 also hop on the spot, as their
    // second action runs beside the first.
    germ->run(number <= 5 ? forever(throb(0.8, 0.3, 0.3))
                          : forever(rotate_to(0.5, -300), wait(0.3), rotate_to(0.5, 300)));
    if (number >= 10) germ->run(forever(jump_to(0.5, spot, 50)));
  }
}

std::vector<Sprite*> Leg_Popup::add_thorns_and_wounds() {
  std::vector<Sprite*> thorns;
  for (int i = 0; i < std::ssize(thorn_spots); ++i) {
    thorns.push_back(add<Sprite>(formatted("leg_pluck_%d.png", i + 1), thorn_spots[i]));
    // A wound and its dust get the same index, which wipe relies on to fade them together.
    leg_injuries.push_back(add<Sprite>("leg_pluck_injury_2.png", wound_spots[i]));
    leg_dust.push_back(add<Sprite>("popup_leg_dust.png", wound_spots[i]));
    if (i == 0) leg_thorn_pointer = add<Sprite>("pointer.png", {}, {.visible = false});
  }
  leg_thorn_pointer->run(forever(move_to(0.4, {451, 411}), wait(0.3), move_to(0.4, {583, 227})));
  return thorns;
}

void Leg_Popup::open(Bar_Frame* bar, Events listener) {
  bar_frame = bar;
  events = std::move(listener);
  play_effect("popup_open.mp3");
  run(wait(0.5), sound("popup_open.mp3"));
  run(scale_to(1, 1));
  bar_frame->progress->set_percent(0);

  // While the popup is small, what waits beside it would be on the screen.
  for (Sprite* waiting : {spray_tray, leg_tray, leg_spray, static_cast<Sprite*>(leg_tweezers), leg_cotton}) {
    waiting->set_visible(false);
    waiting->run(wait(2), show());
  }
  // The popup takes 1 second to grow, the tools set off at 2 and arrive at 2.9, and the hint shows
  // at 3, when the spray is there to be picked up.
  slide(bar_frame, 2, 0.9, Bar_Frame::in_view, back_in_out);
  slide(leg_spray, 2, 0.9, {207.6, 269.52}, back_in_out);
  slide(spray_tray, 2, 0.9, {177.6, spray_tray_away.y}, back_in_out);
  leg_hint_pointer->run(quick_pulse());
  leg_hint_pointer->run(wait(3), show());
}

void Leg_Popup::touched(Point at) {
  if (scale() != 1) return;
  if (pick_up(leg_spray, at)) {
    // The loop starts paused and is resumed once the tool meets a germ, so spraying into the air
    // is silent.
    loop_sound_id = paused_loop("cleaningSpray.mp3");
    leg_spray_particle->set_visible(true);
  }
  if (pick_up(leg_tweezers, at)) leg_thorn_pointer->set_visible(false);
  if (pick_up(leg_cotton, at)) {
    loop_sound_id = paused_loop("towel_use.mp3");
    stop_hint(leg_hint_pointer);
  }
}

void Leg_Popup::dragged(Point at) {
  if (is(leg_spray, held)) spray(at);
  pull_thorns(at);
  if (is(leg_cotton, held)) wipe(at);
}

void Leg_Popup::released() {
  stop_effect(loop_sound_id);  // a paused one would be resumed by the exit popup
  if (is(leg_cotton, held)) put_down(leg_cotton, cotton_rest, ready);
  if (is(leg_spray, held)) {
    put_down(leg_spray, spray_let_go, ready);
    leg_spray_particle->set_visible(false);
    leg_spray_particle->set_position({150, 445.3});
  }
}

void Leg_Popup::spray(Point at) {
  leg_spray->set_position(at);
  leg_contact_box->set_position(at + nozzle);
  leg_spray_particle->set_position(at + nozzle);
  for (Sprite* germ : leg_germs) {
    if (!leg_contact_box->meets(germ)) continue;
    resume_effect(loop_sound_id);
    leg_hint_pointer->set_visible(false);
    // 28 rubs of 9 take a germ from 255 to 3, and one more sets it to 4, which is neither above
    // germ_cleared nor equal to germ_faded, so it is left alone from then on.
    if (germ->opacity() > germ_cleared) {
      germ->set_opacity(germ->opacity() - germ_step);
      // A germ is worth 28 times 0.27, or 7.56, and all twelve 90.72. The stage ends above 85, at
      // about the 315th rub, so a few faint remains are allowed and end_spraying hides them.
      bar_frame->progress->add_percent(0.27);
    } else if (germ->opacity() == germ_faded) {
      setRandom_Sound();
      germ->set_opacity(germ_cleared);
      mark_done(*parent(), germ->position());
    }
  }
  if (bar_frame->rubbed_enough()) end_spraying();
}

void Leg_Popup::end_spraying() {
  stop_effect(loop_sound_id);
  celebrate(*parent(), 0.5);
  for (Sprite* germ : leg_germs) germ->set_opacity(0);
  leg_spray_particle->set_visible(false);
  leg_spray->stop_actions();
  // fill_and_leave sets the bar to 100 at once, so a spray still held would end the stage again at
  // the next drag. in_use keeps dragged, released and pick_up off it.
  put_down(leg_spray, spray_let_go, in_use);
  slide(leg_spray, 1, 0.9, {-200, 307.38}, back_in_out);
  slide(spray_tray, 1, 0.9, spray_tray_away, back_in_out);
  bar_frame->fill_and_leave(1);

  leg_hint_pointer->set_position({614.4, 246.99});
  leg_thorn_pointer->run(wait(2), show());
  slide(leg_tray, 3, 0.7, tray_rest);
  slide(leg_tweezers, 3, 0.7, {626.4, 178.48});
}

void Leg_Popup::pull_thorns(Point at) {
  if (!leg_tweezers->follow(at)) return;
  leg_hint_pointer->set_visible(true);
  run(wait(3.5), [this] {  // the way to the tray is shown only once
    // After that, another thorn does make the pointer visible again, but at x 1200, off the
    // screen.
    leg_hint_pointer->set_visible(false);
    leg_hint_pointer->set_position({waiting_x, 200});
  });
  if (leg_tweezers->all_out()) end_thorns();
}

void Leg_Popup::end_thorns() {
  stop_hint(leg_hint_pointer);
  // The bar still holds the 100 from the spray stage; left so, the first drag of the cotton would
  // end the wiping.
  bar_frame->progress->set_percent(0);
  celebrate(*parent());
  events.thorns_out();
  leg_tweezers->run(wait(0.5), place({645.6, 153.24}));
  // send_thorns_off waits 1.5 seconds itself, so thorns, tweezers and tray leave together. They
  // are gone at 2.2, and the tray comes back at 2.5 with the cotton.
  leg_tweezers->send_thorns_off(0.7, {waiting_x, 258.7});
  slide(leg_tweezers, 1.5, 0.7, {waiting_x, 321.8});
  slide(leg_tray, 1.5, 0.7, {waiting_x, 254.2});

  leg_hint_pointer->run(wait(2.5), pointer_loop({601.2, 247.89}, {452.4, 372.28}, hint_pace));
  slide(bar_frame, 2.5, 0.7, Bar_Frame::in_view);
  slide(leg_cotton, 2.5, 0.7, cotton_rest);
  slide(leg_tray, 2.5, 0.7, tray_rest);
}

void Leg_Popup::wipe(Point at) {
  leg_cotton->set_position(at);
  for (std::size_t i = 0; i < leg_injuries.size(); ++i) {
    Sprite* wound = leg_injuries[i];
    if (!leg_cotton->meets(wound)) continue;
    resume_effect(loop_sound_id);
    if (wound->opacity() > wound_faded) {
      wound->set_opacity(wound->opacity() - wound_step);
      // Fifty rubs make a wound worth 35, so two faded ones give 70 and the third must be partly
      // wiped to pass 85.
      bar_frame->progress->add_percent(0.7);
    } else if (wound->opacity() == wound_faded) {
      wound->set_opacity(wound_clean);
      mark_done(*parent(), wound->position());
    }
    leg_dust[i]->set_opacity(wound->opacity());
  }
  if (bar_frame->rubbed_enough()) end_wiping();
}

void Leg_Popup::end_wiping() {
  stop_effect(loop_sound_id);
  celebrate(*parent(), 0.5);
  for (Sprite* wound : leg_injuries) wound->set_opacity(0);
  for (Sprite* dust : leg_dust) dust->set_opacity(0);
  leg_cotton->stop_actions();
  put_down(leg_cotton, {583.2, 157.75}, in_use);
  slide(leg_cotton, 1.5, 0.9, {waiting_x, 157.75}, back_in_out);
  slide(leg_tray, 1.5, 0.7, {waiting_x, tray_rest.y});
  bar_frame->fill_and_leave(1.5);

  // As the popup shrinks, what has left it would come back onto the screen.
  leg_spray->set_visible(false);
  spray_tray->set_visible(false);
  leg_tweezers->put_away();
  leg_cotton->run(wait(2), hide());
  leg_tray->run(wait(2.2), hide());
  // The tray has left by 2.2 seconds and is hidden as the shrinking starts; at 3 seconds the popup
  // is gone. events.clean() does not wait for that.
  run(wait(2.2), scale_to(0.8, 0));
  play_effect("popup_open.mp3");
  events.clean();
}

}  // namespace kitty::treatment
