// Activity 2, the bath: the tub is drained, scrubbed and filled, and then the kitten is washed in it.
#include <algorithm>

#include "kitty/frame/bathroom_scene.h"

namespace kitty {
namespace {

// What the scene waits for, in the order of play.
enum class Step {
  pull_plug,
  bring_cleaner,
  pour_cleaner,
  // The first touch of the brush, which sets up the scrubbing. Every later one falls under scrub
  // and only picks the brush up again.
  take_brush,
  scrub,
  rinse_tub,
  put_plug_back,
  open_tap,
  pour_bubbles,
  jump_in,
  wet_kitten,
  bring_wash,
  pour_wash,
  lather,
  rinse_kitten,
  jump_out,
  // No row of the table in touched has this step, so while it is set a touch can only pop bubbles.
  nothing,
};

// What `Change_Animation` shows when it next runs: a look that is asked for, or the same look once shown.
enum Kitten_Look {
  // Nothing is asked for. lather also reads it as a sign that the sponge hasn't met the kitten
  // since it was picked up.
  idle = 0,
  bath_look = 1,
  bath_shown = 2,
  normal_look = 3,
  normal_shown = 4,
  foamy_look = 5,
  foamy_shown = 6
};

constexpr Point tub{447.6, 232.56};
constexpr Point drain{363.6, 221.75};
// Where the two layers of water belong when the tub is full. pull_plug shrinks them towards the
// drain and open_tap brings them back here.
constexpr Point far_water{373.2, 296.56};
constexpr Point near_water{355.2, 219.04};
constexpr Point cleaner_target{283.2, 241.58};
constexpr Point kitten_on_floor{583.2, -15};
constexpr Point kitten_in_tub{361.2, 64};

constexpr Point cleaner_home{609.6, 153.24};
constexpr Point brush_thumb_home{172.8, 184.79};
constexpr Point brush_home{178.8, 197.41};
constexpr Point bubble_bottle_home{655.2, 165.86};
constexpr Point sponge_home{163.2, 228.96};
constexpr Point wash_home{615.6, 171.27};
constexpr Point bristles{80, 20};  // from the finger

constexpr Point down{0, -20};
constexpr Point right{20, 0};

constexpr const char* small_burst = "All_tool_final_pa.plist";

// The place in this list, counted from 1, is the number in the picture's name and the spot that a
// Foam_Plan refers to.
constexpr Point dirt_places[] = {{159.6, 383.1},  {180, 276.73},   {615.6, 365.07}, {460.8, 356.96},
                                 {304.8, 301.07}, {568.8, 319.1},  {543.6, 337.13}, {288, 360.56},
                                 {478.8, 236.17}, {637.2, 311.89}, {357.6, 395.72}};

// One patch of foam in the tub, unseen at first, and the dirt spot whose brushing brings it out.
struct Foam_Plan {
  // The first kind grows only while its spot still loses dirt; the second goes on for as long as
  // the place is brushed, even when it is clean.
  enum Growth { while_dirty, while_brushed };
  int spot;  // the dirt spot that it grows with, from 1
  Point at;
  Scale scale;
  double rotation;
  // The patch swells and shrinks between these two scales for ever, also while it is still
  // transparent.
  Scale pulse_a, pulse_b;
  Growth growth = while_dirty;
};
// A spot can have one patch of each kind at most, as spot 2 and spot 9 do, because Spot holds one
// pointer for each. A second of the same kind would take the first one's place and leave it
// without growth.
constexpr Foam_Plan foam_plans[] = {
    {1, {177.6, 387}, 0.7, 0, 0.7, 0.6},
    {2, {237.6, 308.28}, 1, 0, 1, 0.9},
    {3, {612, 333.52}, 0.4, 90, 0.4, 0.3},
    {4, {472.8, 387.61}, {0.3, 1}, 90, {0.3, 1}, {0.2, 0.9}},
    {6, {572.4, 319.1}, 0.3, 0, 0.2, 0.3},
    {7, {489.6, 385.8}, {0.6, 1}, 0, {0.6, 1}, {0.5, 0.9}},
    {8, {279.6, 365.97}, 0.5, 90, 0.5, 0.6},
    {9, {481.2, 241.58}, 0.3, 0, 0.3, 0.4},
    {10, {590.4, 322.7}, {0.6, 1.1}, 0, {0.6, 1.1}, {0.5, 1}},
    {2, {256, 230.5}, 0.7, 0, 1, 0.9, Foam_Plan::while_brushed},
    {5, {443.5, 226}, 0.7, 0, 1, 0.9, Foam_Plan::while_brushed},
    {9, {576.5, 268.5}, 0.7, 0, 1, 0.9, Foam_Plan::while_brushed},
    {11, {359, 393.5}, 0.7, 0, 1, 0.9, Foam_Plan::while_brushed},
};

constexpr Point bubble_places[] = {{170.4, 189.3},  {105.6, 274.93}, {667.2, 208.23}, {400.8, 154.14},
                                   {519.6, 244.28}, {474, 338.03},   {606, 332.62},   {234, 358.76},
                                   {116.4, 361.46}, {345.6, 394.82}, {266.4, 244.28}};

// Puts a pointer somewhere, hidden, and lets it bob there.
void bob(Sprite* pointer, Point at, Point by) {
  stop_hint(pointer);
  pointer->set_position(at);
  pointer->run(forever(move_to(0.5, at + by), move_to(0.5, at)));
}

// Pausing keeps the pointer's movement, so that resume_actions can carry on with it later; after
// stop_hint it would have to be set up anew.
void pause_hint(Sprite* pointer) {
  pointer->pause_actions();
  pointer->set_visible(false);
}

void add_opacity(Sprite* sprite, int amount) { sprite->set_opacity(sprite->opacity() + amount); }

// Plays the bath as a chain of steps. touched looks for the method that answers the current step
// at the touched place, and that method starts its animations and sets the step to come, at once
// or after a delay. The kitten is drawn by two skeletons, one outside the tub and one in it, which
// Change_Animation swaps.
class kitty_Bath_View : public Bathroom_Scene {
 public:
  kitty_Bath_View() : Bathroom_Scene("kitty_Bath_View") {
    preload_effects({"shower.mp3", "dog_happy.mp3", "5.cat.mp3", "splash_on_water.mp3", "water_out.mp3",
                     "tap_water_sound.mp3", "drop.mp3", "brush_brushing_hair.mp3", "bubble_bootle_pour.mp3",
                     "rubbing_cream.mp3"});
    add<Sprite>("bath_view_bg.png", canvas_centre);
    add_top_bar();
    // The tub has to come first: the kittens and their tools take their z from its water and its
    // front.
    add_tub();
    add_bar(bar_home.y);
    add_tub_tools();
    add_kittens();
    add_kitten_tools();

    bob(Plug_Pointer, {370.8, 323.61}, down);
    // bob leaves the pointer hidden, so the first hint has to be shown here; the later ones are
    // mostly shown by point_out.
    Plug_Pointer->set_visible(true);
  }

 private:
  struct Spot {
    Sprite* dirt;
    Sprite* foam = nullptr;        // grows as the dirt fades
    Sprite* extra_foam = nullptr;  // grows for as long as the place is brushed
  };

  // Setting up.

  Sprite* add_pointer(Point at, Look look) {
    look.visible = false;
    return add<Sprite>("bv_pointer.png", at, look);
  }

  Sprite* add_wiggle(Point at, int z) {
    // Anchored at the middle of its right edge, so the picture rocks about that end. It rocks
    // unseen until a step shows it.
    Sprite* pointer = add_pointer(at, {.z = z, .anchor = Point{1, 0.5}});
    pointer->run(forever(rotate_to(0.3, 10), rotate_to(0.3, 0)));
    return pointer;
  }

  void add_tub() {
    add<Sprite>("bv_tub_back.png", tub);
    Shower_Head = add<Sprite>("bv_shower.png", {360, 934.76});
    add_dirt();
    add<Sprite>("bv_out_going_water_hole_back.png", drain);
    Tub_Plug = add<Sprite>("bv_dhakkan.png", drain);
    add<Sprite>("bv_out_going_water_hole_front.png", drain);
    Drain_Stream = add<Sprite>("bv_out_going_water.png", {343.2, 253.3}, {.visible = false});
    Water_Back = add<Sprite>("bv_tub_water_back.png", far_water);
    Shower_Spray = add<Particles>("kitty_head_shower_new_particle.plist", {349.2, 838.31}, {.z = 6, .visible = false});
    // The layers of the tub rise from the far water through the near water at 2 and the bubbles at
    // 3 to the front wall at 4. A kitten in the tub has to fit in between these.
    Water_Centre = add<Sprite>("bv_tub_water_centre.png", near_water, {.z = 2});
    Tap_Stream = add<Particles>("tap_water.plist", {699.6, 411.94}, {.z = 2, .visible = false});
    for (const Point at : bubble_places)
      Float_Bubble.push_back(add<Sprite>("bv_bubble_6.png", at, {.z = 3, .visible = false}));
    Tub_Front = add<Sprite>("bv_tub_front.png", tub, {.z = 4});
    Tap_Hit = add_hit_box({708, 381.3}, 2);
    Plug_Pointer = add_pointer({}, {.z = 4, .rotation = -90});
  }

  void add_dirt() {
    // Sized before the foam is made, as the plans write straight into the spots by number. The
    // dirt sprites follow in the second loop.
    Tub_Dirt.resize(std::size(dirt_places));
    for (const Foam_Plan& plan : foam_plans) {
      auto* foam =
          add<Sprite>("bv_tub_bubble.png", plan.at, {.scale = plan.scale, .rotation = plan.rotation, .opacity = 0});
      foam->run(forever(scale_to(0.5, plan.pulse_a), scale_to(0.5, plan.pulse_b)));
      Tub_Bubble.push_back(foam);
      Spot& spot = Tub_Dirt[plan.spot - 1];
      (plan.growth == Foam_Plan::while_dirty ? spot.foam : spot.extra_foam) = foam;
    }
    for (int i = 0; i < std::ssize(Tub_Dirt); ++i)
      Tub_Dirt[i].dirt = add<Sprite>(formatted("bv_dirt_%d.png", i + 1), dirt_places[i]);
  }

  void add_tub_tools() {
    Brush_Thumb = add<Sprite>("bv_tub_clean_brush_1.png", {off_left, brush_thumb_home.y}, {.z = 4});
    Cleaner_Bottle = add<Sprite>("bv_tub_clean_bottle.png", {off_right, cleaner_home.y}, {.z = 4});
    Cleaner_Drop = add<Sprite>("bv_tub_clean_bottle_drop.png", {312, 294.76}, {.z = 4, .scale = 0, .rotation = 30});
    Cleaner_Pointer = add_pointer({592.8, 97.35}, {.z = 4, .rotation = -30, .flipped = true});
    Cleaner_Wiggle = add_wiggle({595.2, 199.21}, 4);
    Tub_Hit = add_hit_box(cleaner_target);
    Brush_Dust = add<Particles>("GreenDust_Particle.plist", parked, {.z = 4});
    // Stands hidden almost exactly where the thumb is, and serves as the touch area for taking the
    // brush before it is ever seen.
    Brush = add<Sprite>("bv_tub_clean_brush_2.png", brush_home, {.z = 4, .visible = false});
    Brush_Pointer = add_pointer({165.6, 213.63}, {.z = 4, .flipped = true});
  }

  void add_kittens() {
    Kitten_Main = add_kitten({off_right, kitten_on_floor.y}, {.z = 4});
    Kitten_Main->play("normal_kitty");
    // Shares the z of the near water and stays hidden until a bath look is asked for.
    Kitten_Bath = add_kitten(kitten_in_tub, {.z = Water_Centre->z(), .visible = false});
    Body_Foam = add<Sprite>("bv_kitty_body_bubble.png", {362.4, 464.23}, {.z = 7, .opacity = 0});
    Jump_Pointer = add_pointer({}, {.z = 15, .flipped = true});
    bob(Jump_Pointer, {434.4, 155.94}, right);
    Shower_Pointer = add_pointer({}, {.flipped = true});
    bob(Shower_Pointer, {196.8, 861.75}, right);
    Kitten_Drop =
        add_drops(*Kitten_Main, {-360, -60}, {3, 2.5, 2, 3.3, 2.8, 2.2, 2.5, 1.8, 2.3}, {.z = 3, .visible = false});
  }

  void add_kitten_tools() {
    Bubble_Bottle = add<Sprite>("bv_bubble_bottle.png", {off_right, bubble_bottle_home.y}, {.z = 10});
    // Hung on the bottle, so the stream moves along with it while it pours.
    Bubble_Pour = Bubble_Bottle->add<Particles>("bubble_bottle_particle.plist", {1.2, 291.16}, {.visible = false});
    Bubble_Pointer = add_pointer({597.6, 70.31}, {.z = 10, .flipped = true});
    Bubble_Hit = add_hit_box({133.2, 318.2}, 2);
    Sponge = add<Sprite>("bv_body_wash_sponge.png", {off_left, sponge_home.y}, {.z = 10});
    Wash_Bottle = add<Sprite>("bv_body_wash_bottle.png", {off_right, wash_home.y}, {.z = 10});
    Wash_Drop = add<Sprite>("bv_body_wash_bottle_drop.png", {231.6, 334.42}, {.z = 10, .scale = 0, .rotation = 20});
    Wash_Pointer = add_pointer({579.6, 121.69}, {.z = 10, .flipped = true});
    Sponge_Pointer = add_pointer({244.8, 237.97}, {.z = 10});
    Wash_Wiggle = add_wiggle({501.6, 206.42}, 10);
    Tub_Foam = add<Particles>("Bubble.plist", {417.6, 269.52}, {.z = Tub_Front->z(), .visible = false});
  }

  // From step to step.

  void touched(Point at) override {
    // Comes before the steps and doesn't use up the touch, so bubbles can be popped at any time
    // and the same touch can still play a step.
    pop_bubbles(at);

    using Self = kitty_Bath_View;
    const struct {
      Step step;
      const Node* touch_area;
      void (Self::*play)();
    } answers[] = {
        {Step::pull_plug, Tub_Plug, &Self::pull_plug},
        {Step::pull_plug, Plug_Pointer, &Self::pull_plug},
        {Step::bring_cleaner, Cleaner_Bottle, &Self::take_cleaner},
        {Step::pour_cleaner, Cleaner_Bottle, &Self::pour_cleaner},
        {Step::take_brush, Brush, &Self::start_scrubbing},
        {Step::scrub, Brush, &Self::take_brush},
        {Step::rinse_tub, Shower_Head, &Self::rinse_tub},
        {Step::put_plug_back, Tub_Plug, &Self::put_plug_back},
        {Step::open_tap, Tap_Hit, &Self::open_tap},
        {Step::pour_bubbles, Bubble_Bottle, &Self::take_bubble_bottle},
        {Step::jump_in, Kitten_Main, &Self::jump_in},
        {Step::wet_kitten, Shower_Head, &Self::wet_kitten},
        {Step::bring_wash, Wash_Bottle, &Self::take_wash},
        {Step::pour_wash, Wash_Bottle, &Self::pour_wash},
        {Step::lather, Sponge, &Self::take_sponge},
        {Step::rinse_kitten, Shower_Head, &Self::rinse_kitten},
        {Step::jump_out, Kitten_Main, &Self::jump_out},
    };
    for (const auto& answer : answers) {
      // Returning after the first match matters, because the method may change step. After
      // start_scrubbing the step is scrub, and the next row would take the same brush a second
      // time.
      if (answer.step == step && answer.touch_area->contains(at)) return (this->*answer.play)();
    }
  }

  // A step that is a tap can be done only once its pointer shows.
  void point_out(Step next, Sprite* pointer, Seconds delay) {
    // Nothing can be tapped while the animation before it runs. Steps that are drags set their
    // step at once instead, as their tool only has to slide into reach.
    step = Step::nothing;
    run(wait(delay), [=, this] {
      pointer->set_visible(true);
      step = next;
    });
  }

  // What several steps show.

  void cheer(Seconds delay, const char* burst = big_burst, Point at = tub) {
    Particle_Method(delay, burst, at);
    Sound_Play(delay + 0.2);
  }

  // The bottle is carried until it meets its target, hops into place there and waits for a tap.
  void carry_bottle(Sprite* bottle, Point home, Sprite* target, Sprite* pointer, Point place, Sprite* wiggle,
                    Step next) {
    pick_up({bottle, home, [=, this](Point at) {
               bottle->set_position(at);
               // Until the bottle meets its target the step stays as it was, so a bottle that was
               // let go can simply be picked up again.
               if (!bottle->meets(target)) return;
               play_effect("bubble_pop.mp3");
               tool_done(0.5);
               stop_hint(pointer);
               bottle->run(jump_to(0.5, place, 100));
               Sound_Play(0.2);
               // The half second matches the hop, so the pointer appears as the bottle lands.
               point_out(next, wiggle, 0.5);
             }});
  }

  void squeeze(Sprite* bottle, Sprite* wiggle, Sprite* drop, Point lands_at) {
    play_effect("drop.mp3");
    // Set here, so a caller must choose the next step after this call, as pour_wash does; earlier
    // it would be overwritten.
    step = Step::nothing;
    wiggle->set_visible(false);
    bottle->run(scale_to(0.2, 0.9), scale_to(0.2, 1), wait(0.3), glide({off_right, bottle->position().y}));
    drop->run(together(scale_to(0.5, 1), move_to(0.5, lands_at)));
  }

  void shower() {
    loop_effect("shower.mp3");
    // Only hidden and not stopped: its bobbing goes on, so point_out can show it again for the
    // next shower.
    Shower_Pointer->set_visible(false);
    Shower_Spray->run(show(), wait(3), hide());
    silence_after(3);
    cheer(3);
  }

  void shower_kitten() {
    shower();
    // The kitten starts to drip 1 second into the shower.
    run(wait(1), sound("dog_happy.mp3"), [this] {
      for (const Drop& drop : Kitten_Drop) drop.sprite->run(drop.dripping);
    });
    Anim_Select = bath_look;
    Change_Animation(0.3);
  }

  // Each run stills the kitten that stands outside the tub, whatever else it does.
  void Change_Animation(Seconds delay) {
    // Anim_Select is read when the delay is over, not when the call is made, so the look may still
    // be asked for in between. When the look has already been shown, or none is asked for, only
    // the track is cleared.
    run(wait(delay), [this] {
      Kitten_Main->clear_track(0);
      if (Anim_Select == bath_look) {
        Anim_Select = bath_shown;
        Kitten_Bath->set_visible(true);
        Kitten_Bath->play("bath_time_animation");
        Kitten_Main->set_visible(false);
      } else if (Anim_Select == normal_look || Anim_Select == foamy_look) {
        Kitten_Main->set_visible(true);
        Kitten_Bath->set_visible(false);
        Kitten_Main->play(Anim_Select == normal_look ? "normal_kitty" : "after_bath_animation");
        Anim_Select = Anim_Select == normal_look ? normal_shown : foamy_shown;
      }
    });
  }

  // Only notes the wish; it takes a Change_Animation due a little later to show it. wet_kitten
  // asks at 3 seconds and shows at 3.3.
  void ask_for_normal_look(Seconds delay) {
    run(wait(delay), [this] { Anim_Select = normal_look; });
  }

  // Getting the tub ready.

  void pull_plug() {
    play_effect("button_touch.mp3");
    // The pointer is moved, hidden, to where the plug will lie, ready for put_plug_back several
    // steps later.
    bob(Plug_Pointer, {685.2, 163.16}, down);
    Tub_Plug->run(jump_to(0.5, {686.4, 45.07}, 300));
    add<Particles>("waterSplash1.plist", {367.2, 239.77});
    run(wait(0.5), [] { loop_effect("water_out.mp3"); });
    // The water starts to sink at 0.5 seconds, when the plug has landed, and is gone at 3.5, when
    // the sound is silenced and the cheer comes.
    for (Sprite* water : {Water_Back, Water_Centre})
      water->run(wait(0.5), together(scale_to(3, 0), move_to(2, drain + Point{0, 10})));
    Drain_Stream->run(wait(0.5), show(), scale_to(3, 0), hide());
    silence_after(3.5);
    cheer(3.5);

    Brush_Thumb->run(slide_in(3.5, brush_thumb_home));
    Cleaner_Bottle->run(slide_in(4.5, cleaner_home));
    cue(Tool_Come_Sound, {.interval = 1, .delay = 4, .count = 2});
    hint_drag(5.5, Cleaner_Pointer, {202.8, 201.92});
    // Can be set at once, since the bottle waits at off_right and isn't in reach until it slides
    // in at 4.5 seconds.
    step = Step::bring_cleaner;
  }

  void take_cleaner() {
    carry_bottle(Cleaner_Bottle, cleaner_home, Tub_Hit, Cleaner_Pointer, {440.8, 217.24}, Cleaner_Wiggle,
                 Step::pour_cleaner);
  }

  void pour_cleaner() {
    squeeze(Cleaner_Bottle, Cleaner_Wiggle, Cleaner_Drop, {271.2, 235.27});
    cheer(0.5, small_burst, cleaner_target);
    run(wait(1.2), [this] { step = Step::take_brush; });
    // The pointer that showed where to tap the bottle now moves to the brush. start_scrubbing
    // cancels the hint, in case the brush is taken in the moment between the step at 1.2 seconds
    // and the hint at 1.3.
    Cleaner_Wiggle->set_position({403.2, 207.32});
    hint_after(1.3, [this] { Cleaner_Wiggle->run(show()); });
  }

  void start_scrubbing() {
    play_effect("button_touch.mp3");
    step = Step::scrub;
    cancel_hint();
    for (Sprite* done : {Cleaner_Wiggle, Brush_Thumb, Cleaner_Bottle, Cleaner_Drop}) done->set_visible(false);
    Brush->set_visible(true);
    // The box that was the bottle's target becomes the reach of the bristles: larger from now on,
    // and moved by scrub along with the brush.
    Tub_Hit->set_scale(3.5);
    bar->run(move_to(0.5, bar_home));
    Brush_Pointer->run(pointer_loop(Brush_Pointer->position(), {222, 396.62}, hint_pace));
    // The touch that ends the waiting also takes hold of the brush, so the child can scrub without
    // lifting the finger.
    take_brush();
  }

  void take_brush() {
    // The first callback runs as the brush is moved. The second, for when it is let go, quiets it
    // and brings the hint back.
    pick_up({Brush, brush_home, [this](Point at) { scrub(at); },
             [this] {
               rest_brush();
               Brush_Pointer->resume_actions();
               Brush_Pointer->set_visible(true);
             }});
    // Paused until the bristles meet a spot; scrub_spot resumes it.
    Brush_Sound_Id = paused_loop("brush_brushing_hair.mp3");
  }

  void rest_brush() {
    Brush_Dust->set_position(parked);
    pause_effect(Brush_Sound_Id);
    Rub_Sound_On = false;
  }

  void scrub(Point at) {
    Brush->set_position(at);
    Tub_Hit->set_position(at + bristles);
    Brush_Dust->set_position(at + bristles);
    // Every spot under the bristles is worked on in the same move, so places that lie close
    // together come clean together.
    for (const Spot& spot : Tub_Dirt) {
      if (spot.dirt->meets(Tub_Hit)) scrub_spot(spot);
    }
    if (std::ranges::all_of(Tub_Dirt, [](const Spot& spot) { return spot.dirt->opacity() == 0; })) finish_scrubbing();
  }

  void scrub_spot(const Spot& spot) {
    // The flag keeps a running loop from being resumed at every move.
    if (!Rub_Sound_On) resume_effect(Brush_Sound_Id);
    Rub_Sound_On = true;
    // Grows by 2 a move, and once past 240 it goes straight to 255 and stays there: 240, 242, 255.
    if (Sprite* foam = spot.extra_foam) foam->set_opacity(foam->opacity() > 240 ? 255 : foam->opacity() + 2);

    // From 255 the dirt falls by 2 a move to 19, which takes 118 moves and gives the bar about 9.3
    // percent; eleven spots fill it. The next move wipes out the rest with a burst, and a spot at
    // 0 takes neither branch, so the burst comes once.
    if (spot.dirt->opacity() >= 20) {
      add_opacity(spot.dirt, -2);
      if (spot.foam) add_opacity(spot.foam, 2);
      pause_hint(Brush_Pointer);
      progress->add_percent(0.079);
    } else if (spot.dirt->opacity() > 0) {
      spot.dirt->set_opacity(0);
      rest_brush();
      play_effect("Change_Sound.mp3");
      add<Particles>(small_burst, spot.dirt->position(), {.scale = 0.5});
      Sound_Play(0.2);
    }
  }

  void finish_scrubbing() {
    stop_all_effects();
    play_effect("button_mathutaru_2.mp3");
    tool_done(1.5);
    rest_brush();
    stop_hint(Brush_Pointer);
    progress->set_percent(100);
    // Emptied only after it has slid out of sight, ready for the lathering, which uses the same
    // bar.
    bar->run(wait(0.5), glide({off_left, bar_home.y}), [this] { progress->set_percent(0); });
    Brush->run(glide(brush_home), wait(0.5), glide({off_left, brush_home.y}));
    point_out(Step::rinse_tub, Shower_Pointer, 1.5);
  }

  void rinse_tub() {
    shower();
    // The foam fades from 1 to 3 seconds, so it is gone just as the spray stops.
    for (Sprite* foam : Tub_Bubble) foam->run(wait(1), fade_to(2, 0));
    // No look has been asked for yet, so these two runs change nothing but the track of the kitten
    // outside.
    Change_Animation(0.3);
    Change_Animation(3.3);
    point_out(Step::put_plug_back, Plug_Pointer, 4);
  }

  void put_plug_back() {
    play_effect("button_touch.mp3");
    Tub_Plug->run(jump_to(0.5, drain, 300));
    cheer(0.5, small_burst, drain);
    // The same pointer is turned and mirrored to show the tap next.
    bob(Plug_Pointer, {631.2, 443.49}, down);
    Plug_Pointer->set_rotation(45);
    Plug_Pointer->set_flipped(true);
    point_out(Step::open_tap, Plug_Pointer, 0.7);
  }

  void open_tap() {
    play_effect("button_touch.mp3");
    loop_effect("tap_water_sound.mp3");
    stop_hint(Plug_Pointer);
    Tap_Stream->run(show(), wait(3.5), hide());
    // Undoes pull_plug: each layer grows back to full size and returns to its own place, again
    // between 0.5 and 3.5 seconds.
    Water_Back->run(wait(0.5), together(scale_to(3, 1), move_to(2, far_water)));
    Water_Centre->run(wait(0.5), together(scale_to(3, 1), move_to(2, near_water)));
    silence_after(3.5);
    cheer(3.5);

    Bubble_Bottle->run(slide_in(4, bubble_bottle_home));
    cue(Tool_Come_Sound, 4.5);
    hint_drag(5, Bubble_Pointer, {104.4, 317.3});
    step = Step::pour_bubbles;
  }

  void take_bubble_bottle() {
    pick_up({Bubble_Bottle, bubble_bottle_home, [this](Point at) {
               Bubble_Bottle->set_position(at);
               // Unlike the two bottles of carry_bottle, this one needs no tap: it pours as soon
               // as it reaches its target.
               if (Bubble_Bottle->meets(Bubble_Hit)) pour_bubbles();
             }});
  }

  void pour_bubbles() {
    loop_effect("bubble_bootle_pour.mp3");
    silence_after(2);
    tool_done(2.5);
    stop_hint(Bubble_Pointer);
    // Put at a fixed place so that the pouring sweep across the tub looks the same wherever the
    // bottle met the target. The stream lasts for the 2 seconds of that sweep.
    Bubble_Bottle->set_position({225.6, 182.99});
    Bubble_Bottle->run(move_to(2, {681.6, 148.73}), wait(0.3), move_to(0.5, bubble_bottle_home),
                       glide({off_right, bubble_bottle_home.y}));
    Bubble_Pour->run(show(), wait(2), hide());
    Tub_Foam->run(wait(1.3), show(), [this] { Bubble_Move_Method(); });
    cheer(2.3);

    Kitten_Main->run(slide_in(3.8, kitten_on_floor), sound("p13_cat_2.mp3"));
    cue(Tool_Come_Sound, 4.3);
    point_out(Step::jump_in, Jump_Pointer, 5);
  }

  void Bubble_Move_Method() {
    int number = 0;
    for (Sprite* bubble : Float_Bubble) {
      // Whole-number division sends the bubbles up in pairs: the first at once, the second and
      // third after 1 second, and the eleventh after 5.
      const int whole_seconds = ++number / 2;
      bubble->run(wait(whole_seconds), show(), together(move_to(5, {bubble->position().x, 1200}), rotate_by(5, 360)));
    }
  }

  void pop_bubbles(Point at) {
    // Only the entry in the list goes, so a bubble can't be popped twice; its sprite stays to play
    // the popping. Bubbles not yet shown can't be hit.
    std::erase_if(Float_Bubble, [at](Sprite* bubble) {
      if (!bubble->visible() || !bubble->contains(at)) return false;
      play_effect("bubble_pop.mp3");
      // Ends the long rise first, or it would pull against the short hop of the popping.
      bubble->stop_actions();
      bubble->run(together(move_by(0.5, {0, -50}), scale_to(0.5, 0)));
      return true;
    });
  }

  // Washing the kitten.

  void jump_in() {
    play_effect("button_touch.mp3");
    // Set up in advance, hidden, for the jump out of the tub.
    bob(Jump_Pointer, {138, 408.34}, right);
    Kitten_Main->run(jump_to(0.5, kitten_in_tub, 200), sound("5.cat.mp3"));
    // Changed in the middle of the jump, so the kitten passes in front of the tub on its way up
    // and comes down behind the near water.
    run(wait(0.3), [this] { Kitten_Main->set_z(Water_Centre->z() - 1); });
    run(wait(0.5), sound("splash_on_water.mp3"), [this] {
      add<Particles>("waterSplash1.plist", {354, 272.23}, {.z = 3})->run(wait(0.5), hide());
    });
    Particle_Method(0.6, big_burst, tub);
    Sound_Play(0.7);
    point_out(Step::wet_kitten, Shower_Pointer, 0.7);
  }

  void wet_kitten() {
    shower_kitten();
    // The kitten has its bath look for the time of the shower and goes back to the normal one just
    // after the water stops at 3 seconds.
    ask_for_normal_look(3);
    Change_Animation(3.3);
    run(wait(6), [this] {
      for (const Drop& drop : Kitten_Drop) {
        drop.sprite->stop_actions();
        drop.sprite->set_visible(false);
      }
    });

    Sponge->run(slide_in(3, sponge_home));
    Wash_Bottle->run(slide_in(3.5, wash_home));
    slide(bar, 3.5, 1, bar_home);
    cue(Tool_Come_Sound, {.interval = 0.5, .delay = 3.5, .count = 2});
    hint_drag(4.5, Wash_Pointer, {100.8, 233.46});
    step = Step::bring_wash;
  }

  void take_wash() {
    // The sponge itself is the target here, so the wash is carried to it and lands on it.
    carry_bottle(Wash_Bottle, wash_home, Sponge, Wash_Pointer, {356.4, 238.87}, Wash_Wiggle, Step::pour_wash);
  }

  void pour_wash() {
    lock_for(1);
    squeeze(Wash_Bottle, Wash_Wiggle, Wash_Drop, {178.8, 259.61});
    // The drop falls for half a second and then fades away into the sponge.
    Wash_Drop->run(wait(0.5), fade_to(0.5, 0));
    cheer(0.5, small_burst, sponge_home);
    hint_drag(1, Sponge_Pointer, {404.4, 506.59});
    step = Step::lather;
  }

  void take_sponge() {
    // Reset at every pick-up, so that the first contact asks for the bath look again after a
    // release has brought back the normal one.
    Anim_Select = idle;
    pick_up({Sponge, sponge_home, [this](Point at) { lather(at); },
             [this] {
               Rub_Sound_On = false;
               Anim_Select = normal_look;
               Change_Animation(0.3);
               run(wait(0.5), [this] { Sponge_Pointer->resume_actions(); });
             }});
  }

  void lather(Point at) {
    Sponge->set_position(at);
    // The foam on the body marks where the sponge works, even while it is still fully transparent.
    // Off the body all sound stops, and the next contact starts it afresh.
    if (!Sponge->meets(Body_Foam)) {
      stop_all_effects();
      Rub_Sound_On = false;
      return;
    }
    // Happens once for each hold, as the look is then no longer idle.
    if (Anim_Select == idle) {
      Anim_Select = bath_look;
      Change_Animation(0.3);
    }
    if (!Rub_Sound_On) {
      Rub_Sound_On = true;
      pause_hint(Sponge_Pointer);
      loop_effect("rubbing_cream.mp3");
      run(wait(0.3), sound("dog_happy.mp3"), wait(1), sound("p13_cat_2.mp3"));
    }
    // One step a move from 0, so 241 moves take the foam past 240, with the bar at about 98.8
    // percent; the move after that finishes.
    if (Body_Foam->opacity() > 240) return finish_lathering();
    add_opacity(Body_Foam, 1);
    progress->add_percent(0.41);
  }

  void finish_lathering() {
    stop_all_effects();
    tool_done(1.3);
    Body_Foam->set_opacity(255);
    Sponge->run(glide(sponge_home), wait(0.3), glide({off_left, sponge_home.y}));
    bar->run(wait(0.5), glide({off_left, bar_home.y}));
    cheer(0.5);
    // The foamy look shows from 0.3 seconds until the normal one replaces it at 3.8, shortly
    // before the shower's pointer appears at 4.
    Anim_Select = foamy_look;
    Change_Animation(0.3);
    silence_after(3.3);
    ask_for_normal_look(3.3);
    Change_Animation(3.8);
    point_out(Step::rinse_kitten, Shower_Pointer, 4);
  }

  void rinse_kitten() {
    shower_kitten();
    // By now the bath look counts as shown, so this brings no new one; the kitten keeps it until
    // jump_out swaps the skeletons itself.
    Change_Animation(3.3);
    Body_Foam->run(wait(0.5), fade_to(2.5, 0));
    point_out(Step::jump_out, Jump_Pointer, 4);
  }

  void jump_out() {
    play_effect("button_touch.mp3");
    step = Step::nothing;
    stop_hint(Jump_Pointer);
    for (const Drop& drop : Kitten_Drop) {
      // Stops the dripping and sets each drop back at its home, so they are all to be seen on the
      // kitten as it leaps.
      drop.sprite->stop_actions();
      drop.sprite->run(place(drop.home), show());
    }
    // Swapped directly and not through Change_Animation, since the jump has to start with the
    // outer kitten at once.
    Kitten_Bath->set_visible(false);
    Kitten_Main->set_visible(true);
    Kitten_Main->run(jump_to(0.5, kitten_on_floor, 200));
    // Halfway through the jump the kitten is lifted above the tub's front wall, so it lands before
    // the tub.
    run(wait(0.3), [this] { Kitten_Main->set_z(Tub_Front->z() + 1); });
    // The half second is the length of the jump: the next scene takes over as the kitten lands.
    schedule_once("Redirect_Method", 0.5, [] { replace_scene(create_After_Bath_View()); });
  }

  Step step = Step::pull_plug;
  // Shared by the brush and the sponge, which are never in use in the same step; each clears it
  // when let go.
  bool Rub_Sound_On = false;
  Kitten_Look Anim_Select = idle;
  SoundId Brush_Sound_Id = 0;

  std::vector<Spot> Tub_Dirt;
  // Both kinds of foam together, so that rinse_tub can fade them in one loop.
  std::vector<Sprite*> Tub_Bubble;
  std::vector<Sprite*> Float_Bubble;  // those not yet popped
  std::vector<Drop> Kitten_Drop;
  Skeleton *Kitten_Main{}, *Kitten_Bath{};
  Sprite *Shower_Head{}, *Tub_Plug{}, *Drain_Stream{}, *Water_Back{}, *Water_Centre{}, *Tub_Front{}, *Body_Foam{};
  Sprite *Cleaner_Bottle{}, *Cleaner_Drop{}, *Brush_Thumb{}, *Brush{};
  Sprite *Bubble_Bottle{}, *Wash_Bottle{}, *Wash_Drop{}, *Sponge{};
  Sprite *Tap_Hit{}, *Tub_Hit{}, *Bubble_Hit{};
  Sprite *Plug_Pointer{}, *Cleaner_Pointer{}, *Cleaner_Wiggle{}, *Brush_Pointer{}, *Shower_Pointer{};
  Sprite *Bubble_Pointer{}, *Jump_Pointer{}, *Wash_Pointer{}, *Wash_Wiggle{}, *Sponge_Pointer{};
  Particles *Shower_Spray{}, *Tap_Stream{}, *Brush_Dust{}, *Bubble_Pour{}, *Tub_Foam{};
};

}  // namespace

ScenePtr create_kitty_Bath_View() { return std::make_unique<kitty_Bath_View>(); }

}  // namespace kitty
