// Activity 2, after the bath: the kitten is blown dry, dressed and perfumed.
#include "kitty/frame/bathroom_scene.h"

namespace kitty {
namespace {

// Names the tool that may be taken now. Only step_done moves it on, and `nothing` matches no
// branch of touched, so the activity ends there.
enum class Step { blow_dry, dress, perfume, nothing };
// Marks a drop that has been counted, so that a later hit does not count it twice.
enum Drop_Tag { blown_off = 1 };

constexpr Point kitten_place{363.6, 134.79};
constexpr Point burst_place{361.2, 456.11};
constexpr Point blower_home{643.2, 153.24};
constexpr Point dress_home{577.2, 137.92};
constexpr Point panel_home{662.4, 77.52};
constexpr Point perfume_home{643.2, 112.68};

// From the finger.
constexpr Point reach{-150, 110};
constexpr Point perfume_nozzle{-7, 84};

constexpr Color magenta{255, 0, 255};

// Three tools follow one another. touched takes up the tool of the current step, its move handler
// tests it against the goal, and reaching the goal leads through step_done to the next step.
class After_Bath_View : public Bathroom_Scene {
 public:
  After_Bath_View() : Bathroom_Scene("After_Bath_View") {
    preload_effects({"dryer.mp3", "spray.mp3", "particals_sound2_FINAL.mp3"});
    add<Sprite>("bv_bg_2.png", canvas_centre);
    add_top_bar();
    add_next_button(3);
    Dry_Kitten = add_kitten(kitten_place);
    Dry_Kitten->play("normal_kitty");
    // Stands on the same spot as Dry_Kitten; ruffle_kitten swaps the two by visibility.
    Blow_Kitten = add_kitten(kitten_place, {.visible = false});
    Blow_Kitten->play("blower_animation", {.track = 1});
    Dry_Drop = add_drops(*this, {0, 78}, {4, 4, 4, 4, 2.8, 2.2, 2.5, 1.8, 2.3}, {});

    // Waits at its home height, so that it slides in level.
    Blower = add<Sprite>("bv_blower.png", {off_right, blower_home.y}, {.flipped = true});
    Blower_Hit = add_hit_box(parked, {5, 2});
    Dryer_Air = add<Particles>("dryer_particle.plist", parked);
    Dress = add<Sprite>("bv_dress.png", {off_right, dress_home.y});
    Dress_Hit = add_hit_box(parked);
    Dress_Target = add_hit_box({367.5, 314.5});
    Dress_Pointer = add<Sprite>("bv_pointer.png", {376.8, 55.89}, {.flipped = true, .visible = false});
    add_bar(374.4);
    Perfume_Panel = add<Sprite>("bv_popup_perfume.png", {off_right, panel_home.y});
    // Already at home but hidden: the panel stands for it until take_perfume swaps the two.
    Perfume_Spray = add<Sprite>("bv_use_perfume.png", perfume_home, {.visible = false});
    Spray_Mist = add<Particles>("spray.plist", parked, {.rotation = -30});
    Spray_Mist->set_start_color(magenta);
    Spray_Mist->set_end_color(magenta);

    for (const Drop& drop : Dry_Drop) drop.sprite->run(drop.dripping);
    Blower->run(slide_in(0.5, blower_home));
    cue(Tool_Come_Sound, 1);
  }

 private:
  void touched(Point at) override {
    if (step == Step::blow_dry && Blower->contains(at)) take_blower();
    if (step == Step::dress && Dress->contains(at)) take_dress();
    if (step == Step::perfume && Perfume_Panel->contains(at)) take_perfume();
  }

  void step_done(Step next, Seconds praise_delay) {
    step = next;
    tool_done(0.5);
    Particle_Method(0.5, big_burst, burst_place);
    Sound_Play(praise_delay);
  }

  // Blowing dry.

  void take_blower() {
    pick_up({Blower, blower_home, [this](Point at) { blow(at); }, [this] { rest_blower(); }});
    loop_effect("dryer.mp3");
  }

  // Shows one kitten and hides the other, so that the two are not seen on top of each other.
  void ruffle_kitten(bool ruffled) {
    Blow_Kitten->set_visible(ruffled);
    Dry_Kitten->set_visible(!ruffled);
  }

  void rest_blower() {
    Dryer_Air->set_position(parked);
    ruffle_kitten(false);
  }

  void blow(Point at) {
    Blower->set_position(at);
    // The hit box and the air lie ahead of the finger: a touch at (500, 200) puts them at (350,
    // 310).
    Blower_Hit->set_position(at + reach);
    Dryer_Air->set_position(at + reach);
    for (const Drop& drop : Dry_Drop) {
      if (drop.sprite->visible() && drop.sprite->meets(Blower_Hit)) blow_away(drop.sprite);
    }
    if (Drops_Blown == std::ssize(Dry_Drop)) finish_blowing();
  }

  void blow_away(Sprite* drop) {
    drop->stop_actions();
    drop->run(together(move_to(1, {off_left, drop->position().y}), rotate_by(1, 360)));
    ruffle_kitten(true);
    // A drop stays visible for its one-second flight and can meet the hit box again. That restarts
    // the flight and ruffles the kitten, but must not raise the count, on which the end of the
    // step depends.
    if (drop->tag() == blown_off) return;
    drop->set_tag(blown_off);
    play_effect("bubble_pop.mp3");
    // The count goes up for every new drop, but the cat is heard after the first one alone.
    if (++Drops_Blown == 1) run(wait(0.5), sound("p13_cat_2.mp3"));
  }

  void finish_blowing() {
    // Ends the dryer's loop, which take_blower started.
    stop_all_effects();
    rest_blower();
    step_done(Step::dress, 0.7);
    Blower->run(glide(blower_home), wait(0.3), glide({off_right, blower_home.y}));
    Dress->run(slide_in(1.3, dress_home));
    cue(Tool_Come_Sound, 1.8);
    hint_drag(2.3, Dress_Pointer, {281.5, 318});
  }

  // Dressing.

  void take_dress() {
    pick_up({Dress, dress_home, [this](Point at) {
               Dress->set_position(at);
               Dress_Hit->set_position(at + reach);
               // A finger that follows the hint brings the dress itself there, and the hit box past it.
               if (Dress_Hit->meets(Dress_Target) || Dress->meets(Dress_Target)) put_dress_on();
             }});
  }

  void put_dress_on() {
    play_effect("bubble_pop.mp3");
    step_done(Step::perfume, 0.7);
    stop_hint(Dress_Pointer);
    // Settles on the kitten from wherever the drag met the target.
    Dress->run(jump_to(0.5, {368, 314.5}, 100));
    Perfume_Panel->run(slide_in(1, panel_home));
    slide(bar, 1, 1, bar_home);
    cue(Tool_Come_Sound, 1.5);
  }

  // Perfume.

  void take_perfume() {
    pick_up({Perfume_Spray, perfume_home, [this](Point at) { spray(at); }, [this] { rest_perfume(); }});
    loop_effect("spray.mp3");
    Perfume_Panel->set_visible(false);
    Perfume_Spray->set_visible(true);
  }

  // Both waits are equal, so that the spray vanishes at the moment its panel comes back.
  void rest_perfume() {
    Spray_Mist->set_position(parked);
    Perfume_Spray->run(wait(0.5), hide());
    Perfume_Panel->run(wait(0.5), show());
  }

  void spray(Point at) {
    if (!Perfume_Spray->meets(Dry_Kitten)) return;
    Perfume_Spray->set_position(at);
    Spray_Mist->set_position(at + perfume_nozzle);
    // Two moves make one percent. From an empty bar, 99 is not yet enough, so the step ends at
    // 100, with the 200th move.
    if (++Spray_Moves % 2 == 0) progress->add_percent(1);
    if (progress->percent() > 99) finish_spraying();
  }

  void finish_spraying() {
    stop_all_effects();
    // Comes after stop_all_effects, which would cut it off.
    play_effect("button_mathutaru_2.mp3");
    rest_perfume();
    step_done(Step::nothing, 0.5);
    Perfume_Spray->run(glide(perfume_home));
    // rest_perfume shows the panel at 0.5 seconds, so it is in view again before it leaves at 0.8.
    Perfume_Panel->run(wait(0.8), glide({off_right, perfume_home.y}));
    slide(bar, 0.5, 1, {off_left, bar_home.y});
    schedule_once("View_Cmplt", 1.5, [this] { View_Cmplt(); });
  }

  void View_Cmplt() {
    play_effect("win.mp3");
    add<Particles>("paperparticle.plist", {384, 1024})->set_global_z(12);
    Top_Next_Btn->set_visible(true);
  }

  Step step = Step::blow_dry;
  int Drops_Blown = 0;
  // Kept when the spray is let go, so a new try goes on from the progress already made.
  int Spray_Moves = 0;

  Skeleton *Dry_Kitten{}, *Blow_Kitten{};
  std::vector<Drop> Dry_Drop;
  Sprite *Blower{}, *Blower_Hit{};
  Sprite *Dress{}, *Dress_Hit{}, *Dress_Target{}, *Dress_Pointer{};
  Sprite *Perfume_Panel{}, *Perfume_Spray{};
  Particles *Dryer_Air{}, *Spray_Mist{};
};

}  // namespace

// The class is local to its file; other code gets the scene through this function.
ScenePtr create_After_Bath_View() { return std::make_unique<After_Bath_View>(); }

}  // namespace kitty
