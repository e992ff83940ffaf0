// Level 10: blow up the tub and fill it, wash the baby and its hair, float its toys, then powder and dress it.
#include "newborn/frame/tool_scene.h"

namespace newborn {
namespace {

// The order carries meaning. The three toys must stay together, as goal_of subtracts duck and
// Tool14_Action adds 1 to reach the next toy. The numbers also appear in picture names: duck is 14
// and becomes BV_Use_Tool_14.png.
enum {
  tub = 1,
  pump,
  bucket,
  baby,
  mop,
  bubble_bath,
  bubbles,  // never enter the tray
  soap,
  shower,
  towel,
  visor,
  shampoo,
  dryer,
  duck,
  boat,
  whale,
  clean_baby,
  powder,
  nappy
};

// Further tags of thumbnails.
enum { shower_ready = 10, emptied = 20, afloat = 100 };

constexpr Point above_finger{0, 100};
constexpr Tool_Plan tool_plans[] = {
    {tub, "BV_Anim_Tool_1.png", nullptr, {470.4, 372.28}},
    {pump, "BV_Thumb_Tool_2.png", nullptr, {312, 150}},
    {bucket, "BV_Thumb_Tool_3.png", "BV_Thumb_Tool_3.png", {138, 120.79}, {0, 50}},
    {baby, "BV_Thumb_Tool_4.png", "BV_Thumb_Tool_4.png", {217.2, 337.13}},
    {mop, "BV_Thumb_Tool_5.png", "BV_Thumb_Tool_5.png", {111.6, 428.17}, {0, 0}, {0, -200}},
    {bubble_bath, "BV_Thumb_Tool_6.png", "BV_Thumb_Tool_6.png", {96, 195.61}, above_finger, {40, 110}},
    {bubbles, "BV_Thumb_Tool_7.png", nullptr, {228, 93.75}},
    {soap, "BV_Thumb_Tool_8.png", "BV_Thumb_Tool_8.png", {147.6, 80.23}, above_finger},
    {shower, "BV_Thumb_Tool_9.png", nullptr, {487.2, 937.46}},
    {towel, "BV_Thumb_Tool_10.png", "BV_Thumb_Tool_10.png", {103.2, 165.86}, above_finger},
    {visor, "BV_Thumb_Tool_11.png", "BV_Thumb_Tool_11.png", {157.2, 144.23}, above_finger},
    {shampoo, "BV_Thumb_Tool_12.png", "BV_Thumb_Tool_12.png", {81.6, 197.41}, {0, 130}, {40, 60}},
    {dryer, "BV_Thumb_Tool_13.png", "BV_Thumb_Tool_13.png", {123.6, 118.08}, {-80, 130}, {-100, -20}},
    {duck, "BV_Thumb_Tool_14.png", "BV_Thumb_Tool_14.png", {104.4, 168.56}, above_finger},
    {boat, "BV_Thumb_Tool_15.png", "BV_Thumb_Tool_15.png", {108, 161.35}, above_finger},
    {whale, "BV_Thumb_Tool_16.png", "BV_Thumb_Tool_16.png", {104.4, 165.86}, above_finger},
    {clean_baby, "BV_Thumb_Tool_4.png", "BV_Thumb_Tool_4.png", {108, 161.35}},
    {powder, "BV_Thumb_Tool_18.png", "BV_Use_Tool_18.png", {74.4, 173.07}, above_finger},
    {nappy, "BV_Thumb_Tool_19.png", "BV_Thumb_Tool_19.png", {130.8, 146.93}, above_finger},
};

constexpr Point Spill_Spot_Pos[] = {{626.4, 76.62}, {147.6, 93.75}, {420, 164.96}};
// No more homes than there are tools may be listed, since touch_began tests the bubbles in its
// loop over the tool numbers.
constexpr Point Bubble_Home[] = {{260.4, 800.45}, {466.8, 791.44}, {674.4, 772.51}, {136.8, 640.9},
                                 {321.6, 641.8},  {686.4, 636.39}, {112.8, 439.89}, {319.2, 514.7},
                                 {298.8, 353.35}, {505.2, 374.99}, {698.4, 378.59}, {523.2, 241.58}};
// Twelve spots go with the 8.33 that Tool8_Action adds for each, 99.96 in all. Changing their
// number means changing that step.
constexpr Point Soap_Spot_Pos[] = {{420, 449.8},    {502.8, 447.1},  {418.8, 520.11}, {357.6, 569.69},
                                   {543.6, 538.14}, {404.4, 662.54}, {450, 752.68},   {528, 631.89},
                                   {490.8, 729.24}, {550.8, 780.62}, {426, 800},      {364.8, 810}};
// Five drops at 20 each fill the progress bar. The first is also the goal of the dryer's hint.
constexpr Point Drop_Home[] = {{457.2, 750.87}, {362.4, 650.82}, {558, 622.87}, {417.6, 529.13}, {504, 491.27}};
constexpr Point Tool_Target[] = {{463.2, 419.15}, {303.6, 440.79}, {627.6, 429.97}};  // duck, boat, whale

constexpr Point water_point{476.4, 420.06};
constexpr Point seat_in_tub{466.8, 585};
constexpr Point wet_point{468, 548.96};
constexpr Point foam_point{471, 758};
constexpr Point mat_point{458.4, 278.54};
constexpr Point nappy_point{435, 270};
constexpr Rect forehead{356, 726, 200, 30};
constexpr Rect mat{325, 180, 150, 30};
constexpr Rect tummy{371, 253, 190, 100};

// The tub's pictures follow this count: it starts with picture 1, and the third press shows
// picture 4.
constexpr int pump_presses = 3;
// Each counted move adds 2 to the progress, so 50 of them make 100.
constexpr int powder_shakes = 50;

// Where the hints of a tool lead, before any of its work is done.
Point goal_of(int index) {
  switch (index) {
    case bucket:
    case baby: return {454.8, 451.61};
    case mop: return Spill_Spot_Pos[0];
    case bubble_bath:
    case soap: return {457.2, 498.48};
    case towel: return wet_point;
    case visor: return {474, 740.06};
    case shampoo: return foam_point;
    case dryer: return Drop_Home[0];
    case clean_baby: return mat_point;
    case powder: return {430.8, 276.73};
    case nappy: return {433.2, 264.11};
    // Meant for the three toys alone: boat, for instance, takes Tool_Target[1]. The tub, pump,
    // bubbles and shower have no goal, and callers must not ask for one.
    default: return Tool_Target[index - duck];
  }
}

class Bath_View : public Tool_Scene {
 public:
  Bath_View() : Tool_Scene("Bath_View", {.icon_spot = 1}, {.exit_x = -500, .thumb_z = 5}) {
    add<Sprite>("BV_Bg.png", canvas_centre);
    // Has to come first, because Tub_Front below takes its position from the tub's slot.
    set_up_tools();

    Bubble_Particle = add_stopped(*this, "BV_Bubble.plist", {454.8, 422.76}, {.z = 4});
    // The tub is layered so that the baby can sit in it: the back of the water at 2, the baby at
    // 3, the front of the water at 4 and the front of the tub at 5.
    Water_Back = add<Sprite>("BV_Water_Back.png", water_point, {.z = 2, .opacity = 0});
    Water_Front = add<Sprite>("BV_Water_Front.png", {471.6, 408.34}, {.z = 4, .opacity = 0});
    Tub_Front = add<Sprite>("BV_Thumb_Tool_1_1.png", tool(tub).slot, {.z = 5, .visible = false});
    Water_Splash = add<Sprite>("BV_water_tub_ani_1.png", water_point, {.z = 6, .visible = false});

    Spill_Spot = add_spots(*this, "BV_Tool_Dirt_5_%d.png", Spill_Spot_Pos, {.z = 4, .opacity = 0});
    for (const Point home : Bubble_Home) {
      const Point start{random_int(300, 600), random_int(420, 435)};
      auto* bubble = add<Sprite>("BV_Thumb_Tool_7.png", start, {.z = 20, .scale = 0});
      // The size before the push is this bubble's index, so the first drifts up, the second to the
      // right, and so on in turn. All start at scale 0 at random points near the water.
      bubble->run(drifting(Bubble.size() % 2 == 0 ? Drift::up : Drift::right, home));
      Bubble.push_back(bubble);
    }
    Soap_Spot = add_spots(*this, "BV_soap_bubble.png", Soap_Spot_Pos, {.z = 4, .visible = false});
    Soap_Particle = add_stopped(*this, "RC_bubblesSoap.plist", parked, {.z = 500});
    dye(Soap_Particle, {145, 244, 146});
    Shower_Particle = add_stopped(*this, "BV_showerParticles.plist", {470.4, 908.62}, {.z = 500});
    Wet_Overlay = add<Sprite>("BV_Tool_Dirt_10_1.png", wet_point, {.z = 6, .opacity = 0});
    Foam_Overlay = add<Sprite>("BV_Tool_Dirt_12_1.png", foam_point, {.z = 6, .opacity = 0});
    Drop = add_spots(*this, "water_drop.png", Drop_Home, {.z = 5, .visible = false});

    step_bar = add<Step_Bar>({{716.4, 676.96}}, {1200, 676.96}, {.z = 1});
    // Only the bounds of this enlarged dot matter: they catch the taps of the pump and give the
    // hint a place to blink.
    Pump_Area = add<Sprite>("dummy_dot.png", {132, 202.82}, {.z = -1, .scale = 5});

    Enter_Tool(tub, 1);
    Enter_Tool(pump, 2);
  }

  // The pump and the shower are tapped, and the rest is popped or picked up. The pump stops
  // listening after its third press, and the shower answers only while it is tagged as ready.
  bool touch_began(const Touch& touch) override {
    if (presses < pump_presses && Pump_Area->contains(touch.at) && input_guard.idle()) Tool2_Action();
    if (tool(shower).thumb->tag() == shower_ready && tool(shower).thumb->contains(touch.at)) run_shower();
    // k is a tool number and, up to the number of bubbles, also points to bubble k - 1. The loop
    // ends as soon as something is carried, and popping a bubble leaves it too, so one touch
    // doesn't pop two.
    for (int k = tub; k <= nappy && !carried(); ++k) {
      if (k <= std::ssize(Bubble) && is_untagged(Bubble[k - 1]) && Bubble[k - 1]->contains(touch.at)) {
        pop(Bubble[k - 1]);
        break;
      }
      // The tub and the pump can't be carried. They have to pass through the loop all the same,
      // for the sake of the first two bubbles.
      if (k < bucket) continue;
      log_line("Thumb tool %d %d", k, tool(k).thumb->tag());
      if (k != shower) try_pick(tool(k), touch.at);
    }
    return true;
  }

 private:
  void set_up_tools() {
    add_tools(tool_plans);
    tool(tub).thumb->set_z(2);
    tool(baby).thumb->set_z(6);
    tool(shower).thumb->set_position(tool(shower).slot);
    // Its home lies in the tub, five above seat_in_tub, and not at its tray slot, because this
    // twin is picked up from the water.
    tool(clean_baby).home = {466.8, 590};

    // The bottles are drawn as they pour, and turned upright for the tray.
    for (const auto& [index, turn] : {std::pair{bubble_bath, -30}, {shampoo, -45}}) {
      tool(index).thumb->set_rotation(turn);
      tool(index).in_hand->set_rotation(turn);
    }
    const char* drops = "BV_Dettol_drop_part.plist";
    // The particles hang on the picture in the hand, so they move and turn with the tool.
    Drop6_Particle = add_stopped(*tool(bubble_bath).in_hand, drops, {210.05, 196.2}, {.z = 1, .scale = 2});
    Drop12_Particle = add_stopped(*tool(shampoo).in_hand, drops, {175.7, 85.28}, {.z = 1, .scale = 2});
    dye(Drop12_Particle, {75, 246, 230});
    Dryer_Particle = add_stopped(*tool(dryer).in_hand, "CF_dryer.plist", {8.7, 116.26}, {.z = -1});
    Powder_Particle = add_stopped(*tool(powder).in_hand, "BV_Powder.plist", {24.1, 23.19});
  }

  void show_hand_hint(int index) override {
    if (index == tub) return;
    if (index != pump) return hand->OneWayMove(tool(index).slot, goal_of(index));
    if (presses < pump_presses) hand->Blink(Pump_Area->position());  // a quick child is done before the pump is in
  }

  // For work in several spots the arrow points to the first one left, so it moves on as the spots
  // are done. Other tools get the fixed goal of their hint.
  void show_arrow_hint() override {
    switch (Current_Tool) {
      case bucket:
      case baby:
      case bubble_bath: return hand->Arrow1Indi({456, 447.1});
      case mop: return point_arrow_at(first_of(Spill_Spot, is_dirty));
      case soap: return point_arrow_at(first_of(Soap_Spot, is_hidden));
      case dryer:
        for (std::size_t k = 0; k < Drop.size(); ++k) {
          // Points to the drop's home and not to its present position, since the drop is in motion
          // while it drips.
          if (is_untagged(Drop[k])) return hand->Arrow1Indi(Drop_Home[k]);
        }
        return;
      default: return hand->Arrow1Indi(goal_of(Current_Tool));
    }
  }

  // Cases that break go on to bring in the progress bar, and those that return do without it. The
  // towel has nothing to start, but needs its empty case to get the bar.
  void tool_picked(Tool& picked) override {
    switch (picked.number) {
      case mop: Contact_Dot->set_scale({3, 2}); break;  // and so it stays, which makes the later tools forgiving
      case soap:
        Soap_Particle->set_position(Touch_Pos);
        show_afresh(Soap_Particle);
        break;
      case towel: break;
      case dryer:
        show_afresh(Dryer_Particle);
        tool_sound.loop("CF_Hair_dryer.mp3");
        break;
      case powder: show_afresh(Powder_Particle); break;
      case clean_baby: return tool(visor).in_hand->set_visible(false);  // or it would hang in the air
      default: return;
    }
    step_bar->Enter_Progress_Bar();
  }

  // The default stands for the duck, the boat and the whale, which share one action.
  void tool_moved(Tool& moved) override {
    switch (moved.number) {
      case bucket: return Tool3_Action(moved);
      case baby: return Tool4_Action(moved);
      case mop: return Tool5_Action(moved);
      case bubble_bath: return Tool6_Action(moved);
      case soap: return Tool8_Action(moved);
      case towel: return Tool10_Action(moved);
      case visor: return Tool11_Action(moved);
      case shampoo: return Tool12_Action(moved);
      case dryer: return Tool13_Action(moved);
      case clean_baby: return Tool17_Action(moved);
      case powder: return Tool18_Action(moved);
      case nappy: return Tool19_Action(moved);
      default: return Tool14_Action(moved);
    }
  }

  void tool_released(Tool&) override {
    // All three are put out whichever tool was let go, so this doesn't depend on what was carried.
    for (Particles* particles : {Soap_Particle, Dryer_Particle, Powder_Particle}) put_out(particles);
    shower_sound.lift();
  }

  // The counterpart of the hiding in tool_picked: if the twin goes back to the tub, the visor must
  // show on its head again.
  void tool_returned(Tool& returned) override {
    if (returned.number == clean_baby) tool(visor).in_hand->set_visible(true);
  }

  // A bottle that has been tipped drips for a while, and goes home.
  Action squeeze(Tool& bottle, Particles* drops) {
    // Made to be set into a longer sequence: what the caller puts after it runs once the bottle
    // has glided home. The five drips take 1.8 seconds and fit into the two seconds of pouring.
    // The bottle is held by reference and must outlast the action.
    const auto drip = [drops] {
      drops->restart();
      drops->run(repeat(5, SoundAction::create("PC_Drop.mp3", 0.36)));
    };
    return sequence(
        drip, wait(2), [drops] { put_out(drops); }, rotate_to(0.2, -25), glide_home(bottle),
        [this, &bottle] { Exit_Tool(bottle.number, 1); });
  }

  // The pump blows up the tub.

  void Tool2_Action() {
    accept_tap(1);
    tool(pump).thumb->run(repeat(2, animate({"BV_Thumb_Tool_2_1.png", "BV_Thumb_Tool_2.png"}, 0.1)));
    play_effect("DT_Air_Blow.mp3");
    // One ahead of the count, because picture 1 is the tub before any press. The first press gives
    // stage 2 and the third gives stage 4.
    const int stage = ++presses + 1;
    tool(tub).thumb->set_picture(formatted("BV_Anim_Tool_%d.png", stage));
    log_line("counter %d", stage);
    if (presses < pump_presses) return;
    hand->Particle(tool(tub).slot, 1);
    hand_over(pump, 1, 2);
    Tub_Front->run(wait(1.5), show());  // once the hose is out of the way
  }

  // The bucket fills it.

  void Tool3_Action(Tool& pail) {
    // The water is still fully transparent at this point. Only its bounds are used, as the area
    // where pouring counts.
    if (!Contact_Dot->meets(Water_Front)) return;
    complete(pail);
    pail.in_hand->set_position({340.8, 690});
    const Action pour = together(animate(numbered("BV_Bucket_%d.png", 1, 7), 0.4), sound("BV_pipe_water.mp3"));
    pail.in_hand->run(wait(0.1), pour, rotate_to(0, -90), glide_home(pail), [this, &pail] {
      // The tray picture changes only after the pail has glided home, when it is laid on its side.
      pail.thumb->set_picture("BV_Thumb_Tool_3_1.png");
      pail.thumb->set_rotation(-75);
      hand_over(bucket, 1, 2);
      hand->Particle({445.2, 440.79});
    });
    // The water has its own actions with the same 0.1 second wait as the pouring, so it rises
    // while the bucket is still being emptied.
    for (Sprite* water : {Water_Back, Water_Front}) water->run(wait(0.1), fade_in(2.1));
  }

  // The baby gets in with a splash.

  void Tool4_Action(Tool& bather) {
    if (!Contact_Dot->meets(Water_Front)) return;
    put_down(bather, {466.8, 629});
    bather.in_hand->set_z(3);  // between the two halves of the water
    bather.in_hand->run(
        move_to(0.2, seat_in_tub), wait(0.1), [this] { Water_Out_Animation(); }, sound("BV_WaterPut.mp3"));
    hand->Particle(seat_in_tub, 0.5);
  }

  // The puddles have been in place since the start, at opacity 0. Making them opaque gives the mop
  // its work, and the mop comes in after that.
  void Water_Out_Animation() {
    Water_Splash->run(show(), animate(numbered("BV_water_tub_ani_%d.png", 1, 2), 0.5), hide(), [this] {
      for (Sprite* spill : Spill_Spot) spill->set_opacity(255);
      Enter_Tool(mop, 1);
    });
  }

  // The mop wipes up the three puddles.

  void Tool5_Action(Tool& wiper) {
    // Works on one puddle per move, the one under the contact dot. The tool is finished only when
    // no puddle is left dirty.
    Sprite* spill = spot_under_dot(Spill_Spot, is_dirty);
    if (!spill) return;
    count_stroke(0.26);
    tool_sound.rub("RC_WaterClean.mp3", 3.37);
    if (!wear_away(spill, 2, 3, 0.5)) return;
    if (!first_of(Spill_Spot, is_dirty)) complete_rubbing(wiper, 1);
  }

  // Bubble bath makes twelve bubbles to pop.

  void Tool6_Action(Tool& bottle) {
    if (!Contact_Dot->meets(Water_Front)) return;
    put_down(bottle, {250, 390});
    // The bottle turns to 0 to pour, because its picture is drawn in that position. The bubbles
    // come after the whole squeeze, when it is back home.
    bottle.in_hand->run(rotate_to(0.2, 0), squeeze(bottle, Drop6_Particle), [this] {
      Bubble_Particle->restart();
      Enter_Bubble();
    });
    hand->Particle({466.8, 439}, 2);
  }

  void Enter_Bubble() {
    for (std::size_t k = 0; k < Bubble.size(); ++k) {
      // The bubbles start 0.1 seconds apart. The first reaches its home after 2.3 seconds, and the
      // twelfth after 1.2 + 0.2 + 2 = 3.4.
      Bubble[k]->run(wait(0.1 * static_cast<double>(k + 1)), scale_to(0.2, 1), move_to(2, Bubble_Home[k]));
    }
    hand->Blink(Bubble_Home[0], 0, 2.5);
  }

  void pop(Sprite* bubble) {
    hand->HideHand();
    // The tag takes the bubble out of the search in touch_began at once, while it is still
    // shrinking. The soap comes when no bubble is left untagged.
    bubble->set_tag(used);
    bubble->run(bounce(), scale_to(0.2, 0, back_out));
    play_effect("BV_Bubble_Tap.mp3");
    if (first_of(Bubble, is_untagged)) return;
    Enter_Tool(soap, 2);
    hand->Particle(canvas_centre, 1);
  }

  // The soap leaves suds wherever it passes.

  void Tool8_Action(Tool& bar) {
    Soap_Particle->set_position(bar.in_hand->position());
    // Takes the first hidden spot whose area of 40 by 40 the dot meets, so a single move brings
    // out at most one. Spots already covered with suds are passed over.
    Sprite* suds = first_of(Soap_Spot, [this](const Sprite* spot) {
      return is_hidden(spot) && Contact_Dot->meets(Rect{spot->position().x, spot->position().y, 40, 40});
    });
    if (!suds) return;
    make_progress(8.33);
    tool_sound.rub("snd_Soap_Rub.mp3", 1.28);
    log_line("counter %d", ++soaped);
    suds->set_visible(true);
    // The suds pulse without end until rinse_soap stops them.
    suds->run(forever(pulse(1, 1.05, 2)));
    if (first_of(Soap_Spot, is_hidden)) return;
    hand->Particle({470.4, 583.21}, 0.5);
    put_out(Soap_Particle);
    // The shower is offered from the callback, so it can't be started before the soap is finished
    // with.
    complete_rubbing(bar, 0, [this] {
      Exit_Tool(soap, 0);
      offer_shower();
    });
  }

  // The shower rinses off the soap, and later the shampoo.

  void offer_shower() {
    tool(shower).thumb->set_tag(shower_ready);
    hand->Blink({466.8, 928.45});
  }

  void run_shower() {
    // Changed before anything else, so a second tap during the rinse doesn't start it over.
    tool(shower).thumb->set_tag(emptied);
    Bubble_Particle->stop();
    hand->HideHand();
    // Two rounds of 2.64 seconds last 5.28 in all, longer than the four seconds until the towel
    // comes in.
    shower_sound.hold(repeat(2, SoundAction::create("CR_Shower.mp3", 2.64)));
    Shower_Particle->restart();
    // The same shower serves both rinses, and the current tool tells them apart: while it is still
    // the soap, the towel has not had its turn.
    if (Current_Tool == soap) {
      rinse_soap();
    } else {
      rinse_shampoo();
    }
    hand->Particle({462, 694.08}, 4.2);
  }

  void rinse_soap() {
    Seconds delay = 0;
    for (Sprite* suds : Soap_Spot) {
      // The endless pulse would go on setting the scale and bring the suds back, so it has to stop
      // first.
      suds->stop_actions();
      // The suds vanish 0.2 seconds apart, the last after 2.4 seconds, well before the towel
      // arrives.
      suds->run(wait(delay += 0.2), scale_to(0, 0));
    }
    Wet_Overlay->run(fade_in(2));
    Enter_Tool(towel, 4);
  }

  void rinse_shampoo() {
    for (Sprite* drop : Drop) {
      // Two actions run side by side: the drop is already dripping while it waits two seconds to
      // be shown.
      drop->run(wait(2), show());
      drop->run(dripping(drop->position()));
    }
    Foam_Overlay->run(fade_out(2));
    Enter_Tool(dryer, 5);
  }

  // The towel dries the baby.

  void Tool10_Action(Tool& cloth) {
    if (!Contact_Dot->meets(Wet_Overlay)) return;
    count_stroke(0.39);
    // The towel may be in use before the shower has fallen silent, and its own sound holds back
    // until then.
    if (shower_sound.idle()) tool_sound.rub("HS_towel_rub.mp3", 0.79);
    // Each stroke wears the overlay down a little. The rest is for the stroke that finishes it.
    if (!rub_off(Wet_Overlay, 1, 2)) return;
    hand->Particle(wet_point, 0.5);
    complete_rubbing(cloth, 1);
  }

  // The visor keeps the shampoo out of its eyes.

  void Tool11_Action(Tool& brim) {
    if (!Contact_Dot->meets(forehead)) return;
    put_down(brim, {469, 726});
    hand->Particle(brim.in_hand->position(), 0.5);
    Enter_Tool(shampoo, 1);
  }

  void Tool12_Action(Tool& bottle) {
    if (!Contact_Dot->meets(Foam_Overlay)) return;
    put_down(bottle, {384, 805});
    // The foam fades in through its own action, so it doesn't hold up the bottle. The shower is
    // offered at the very end, with the bottle back home.
    bottle.in_hand->run(
        rotate_to(0.5, 0), [this] { Foam_Overlay->run(fade_in(2)); }, squeeze(bottle, Drop12_Particle),
        [this] { offer_shower(); });
    hand->Particle(foam_point, 2.5);
  }

  // The dryer blows the last five drops away.

  void Tool13_Action(Tool& blower) {
    Sprite* drop = spot_under_dot(Drop, is_untagged);
    // The first drop is easier to hit: if the dot meets no drop, it also counts when the finger
    // has reached the goal of the hint. This stops applying once that drop is gone.
    if (!drop && is_untagged(Drop[0]) && finger_reached(goal_of(dryer))) drop = Drop[0];
    if (!drop) return;
    // Ends the dripping. The tag, and not the visibility, is what keeps the drop from being
    // counted twice.
    drop->stop_actions();
    drop->set_visible(false);
    drop->set_tag(used);
    make_progress(20);
    // Moves the arrow on to the next drop that is left.
    show_arrow_hint();
    if (first_of(Drop, is_untagged)) return;
    put_out(Dryer_Particle);
    hand->Particle({459.6, 532}, 0.1);
    complete_rubbing(blower, 0);
  }

  // Three toys are set afloat.

  void Tool14_Action(Tool& toy) {
    const Point target = goal_of(toy.number);
    if (!toy.in_hand->contains(target)) return;
    put_down(toy, target, afloat);
    toy.in_hand->set_picture(formatted("BV_Use_Tool_%d.png", toy.number));
    toy.in_hand->set_z(5);
    toy.in_hand->run(drifting(Drift::up, target));
    hand->Particle(target, 1);
    // The duck brings in the boat and the boat the whale. After the whale the tray gets nothing,
    // and the way leads on to lifting out the baby.
    if (toy.number != whale) return Enter_Tool(toy.number + 1, 1);

    // A twin that can be picked up takes the baby's place.
    tool(baby).in_hand->set_visible(false);
    // The same height as the bathing baby had, so the twin also sits between the two halves of the
    // water.
    tool(clean_baby).thumb->set_z(3);
    tool(clean_baby).thumb->set_position(seat_in_tub);
    hand->OneWayMove({458.4, 499.38}, mat_point, 0, 1);
  }

  // The baby is lifted out, powdered and given a fresh nappy.

  void Tool17_Action(Tool& bather) {
    // Here the whole picture has to touch the mat, not just the contact dot.
    if (!bather.in_hand->meets(mat)) return;
    put_down(bather, {438, 461.52});
    bather.in_hand->set_z(6);
    hand->Particle({422.4, 312.79}, 0.5);
    BathTub_Out();
    Enter_Tool(powder, 1);
  }

  void BathTub_Out() {
    // The tub consists of two sprites, which must move by the same distance in the same time or it
    // would come apart. The water and the toys don't travel with it and are hidden at once.
    for (Sprite* half : {tool(tub).thumb, Tub_Front}) half->run(move_by(1, {-1000, 0}));
    for (Sprite* water : {Water_Back, Water_Front}) water->set_visible(false);
    for (const int toy : {duck, boat, whale}) tool(toy).in_hand->set_visible(false);
  }

  void Tool18_Action(Tool& shaker) {
    if (!Contact_Dot->meets(tummy)) return;
    make_progress(2);
    tool_sound.rub("NB_Powder_Sfx.mp3", 0.16);
    // Counts the moves over the tummy, not real shakes. Fewer than 50 leave the powder in use.
    if (++shakes < powder_shakes) return;
    put_out(Powder_Particle);
    hand->Particle({442.8, 289.35}, 0.1);
    complete_rubbing(shaker, 0);
    shaker.thumb->set_tag(emptied);
  }

  void Tool19_Action(Tool& fresh) {
    // The picture must cover the point itself, which asks for more care than touching an area.
    // Putting the nappy down there ends the level.
    if (!fresh.in_hand->contains(nappy_point)) return;
    put_down(fresh, nappy_point);
    hand->Particle(nappy_point, 0.5);
    end_level(2);
  }

  // Held by run_shower while the water sounds, and asked by Tool10_Action before it plays the
  // towel.
  Guard shower_sound{*this};
  Sprite* Pump_Area = nullptr;
  Sprite* Tub_Front = nullptr;
  Sprite* Water_Back = nullptr;
  Sprite* Water_Front = nullptr;
  Sprite* Water_Splash = nullptr;
  Sprite* Wet_Overlay = nullptr;
  Sprite* Foam_Overlay = nullptr;
  Spots Spill_Spot, Bubble, Soap_Spot, Drop;
  Particles* Bubble_Particle = nullptr;
  Particles* Drop6_Particle = nullptr;
  Particles* Drop12_Particle = nullptr;
  Particles* Dryer_Particle = nullptr;
  Particles* Powder_Particle = nullptr;
  Particles* Soap_Particle = nullptr;
  Particles* Shower_Particle = nullptr;
  // Counts up to pump_presses. While it is lower, the pump takes taps and its hint may blink.
  int presses = 0;
  int shakes = 0;
  int soaped = 0;  // only logged
};

}  // namespace

ScenePtr create_Bath_View() { return std::make_unique<Bath_View>(); }

}  // namespace newborn
