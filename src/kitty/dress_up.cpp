// Activity 5: the kitten tries on dresses, glasses, ribbons and shoes.
#include <array>

#include "kitty/frame/kitty_scene.h"

namespace kitty {
namespace {

struct Category_Plan {
  const char* name;  // how the names of its pictures begin
  Point worn_at;
  double burst_scale;  // 0 where the change is silent
  Point button_start;
  Point button_home;
  const char* button_trail;
};
// Each button_start repeats the button_home of the row above, so a button hops out of its
// neighbour: glass sets out from 200, 65, where dress came to rest. Row order also picks
// icon_button_1.png to icon_button_4.png, and wardrobe copies the rows by index, so a new row
// needs an entry there as well.
constexpr std::array<Category_Plan, 4> plans{{
    {"dress", {430, 335}, 0, {200, -100}, {200, 65}, "doneParticles.plist"},
    {"glass", {527, 496}, 0.5, {200, 65}, {350, 65}, "doneParticles_2.plist"},
    {"ribbon", {527, 570}, 0.5, {350, 65}, {500, 65}, "doneParticles_3.plist"},
    {"shoes", {434, 203}, 0.8, {500, 65}, {650, 65}, "doneParticles_4.plist"},
}};

constexpr std::array<Point, 5> slots{{{70, 765}, {70, 630}, {70, 495}, {70, 360}, {70, 225}}};
constexpr int page_size = slots.size();
// Two pages of five: items 0 to 4 are page 0, items 5 to 9 page 1. The arrows know just these two.
constexpr int item_count = 2 * page_size;
constexpr Point thumb_park{-200, 765};
constexpr double kitten_scale = 0.8;
// Shared by the trail, the flying picture, the change of clothes and the praise, so that they meet
// at the moment of landing.
constexpr Seconds flight = 0.7;

constexpr const char* appreciation[] = {"amazing.mp3",
                                        "awesome.mp3",
                                        "perfect.mp3",
                                        "fantastic.mp3",
                                        "great.mp3",
                                        "perfect.mp3",
                                        "welldone.mp3",
                                        "wonderful.mp3",
                                        "you_are_very_telented.mp3",
                                        "you_have_got_skills.mp3",
                                        "excellent.mp3"};

struct Category : Category_Plan {
  Sprite *button{}, *worn{}, *fly{};
  std::array<Sprite*, item_count> thumbs{};

  // Items count from 0 and pictures from 1: item 9 of dress with "_thumb" gives
  // dress_10_thumb.png.
  std::string picture(int item, const char* suffix = "") const {
    return formatted("%s_%d%s.png", name, item + 1, suffix);
  }
};

// Two seconds in all: a high jump that grows the node to 0.8 on its way, then a low bounce on the
// spot. A button and its trail both run it after the same wait, which keeps them together.
Action hop_in(Point home) { return sequence(together(scale_to(1, 0.8), jump_to(1, home, 200)), jump_to(1, home, 30)); }

class kitty_dressup : public Kitty_Scene {
 public:
  kitty_dressup() : Kitty_Scene("kitty_dressup", {670, 910}) {
    preload_effects({"panel_come.mp3", "particals_sound2_FINAL.mp3", "button_touch.mp3", "woosh-03.mp3",
                     "starTouch.mp3", "coloring_selected.mp3"});
    preload_voices(appreciation);

    add<Sprite>("bg51.png", canvas_centre);
    auto* kitten = add<Skeleton>({"view_5_kitty.json", "view_5_kitty.atlas"}, {410, 155}, {.scale = kitten_scale});
    kitten->set_time_scale(0.3);
    kitten->play("animation");
    Panel_Sprite = add<Sprite>("panel__.png", {-100, 500});
    for (Category& category : wardrobe) {
      category.worn = add<Sprite>(category.picture(0), category.worn_at, {.scale = kitten_scale});
      category.fly = add<Sprite>(category.picture(0), {-500, category.worn_at.y}, {.scale = kitten_scale});
    }
    Page_Next_Button = add<Sprite>("next_1.png", {65, 130}, {.visible = false});
    add_next_button(6);
    Page_Back_Button = add<Sprite>("back_1.png", {65, 865}, {.visible = false});
    bring_category_buttons();
    for (Category& category : wardrobe) {
      for (int item = 0; item < item_count; ++item) {
        category.thumbs[item] = add<Sprite>(category.picture(item, "_thumb"), thumb_park, {.visible = false});
      }
    }
    add_top_bar();
  }

 private:
  void touched(Point at) override {
    for (Category& category : wardrobe) {
      if (&category != opened && category.button->contains(at)) open(category);
    }
    // show_page hides one arrow and shows the other a second later, so one touch cannot turn the
    // page and at once turn it back.
    if (Page_Next_Button->visible() && Page_Next_Button->contains(at)) turn_to(1);
    if (Page_Back_Button->visible() && Page_Back_Button->contains(at)) turn_to(0);
    for (const Category& category : wardrobe) {
      for (int item = 0; item < item_count; ++item) {
        if (category.thumbs[item]->contains(at)) pick(category, item);
      }
    }
  }

  void next_button_pressed() override {}  // one click is enough

  // One a second, each out of the one before.
  void bring_category_buttons() {
    for (int i = 0; const Category& category : wardrobe) {
      auto* trail = add<Particles>(category.button_trail, category.button_start, {.scale = 0});
      // The waits are 0.5, 1.5, 2.5 and 3.5. The dress button lands on 200, 65 at 1.5, just as the
      // glass button leaves from there.
      trail->run(wait(0.5 + i++), hop_in(category.button_home));
    }
    for (int i = 0; Category & category : wardrobe) {
      category.button = add<Sprite>(formatted("icon_button_%d.png", i + 1), category.button_start, {.scale = 0});
      category.button->run(wait(0.5 + i++), sound("panel_come.mp3"), hop_in(category.button_home));
    }
    // The last button starts at 3.5 and lands at 4.5; only its low bounce is still running when
    // touches are let in.
    lock_for(4.5);
  }

  // The wardrobe.

  void open(Category& category) {
    opened = &category;
    category.button->run(sound("woosh-03.mp3"), spin_to(0.5, 720));
    Panel_Sprite->run(sound("panel_come.mp3"), move_to(0.5, {70, 500}));
    show_page(0);
  }

  void turn_to(int page) {
    play_effect("button_touch.mp3");
    show_page(page);
  }

  void show_page(int page) {
    // Outlasts the thumbs' two moves of 0.5 and the arrow's wait of 1. A page turned sooner would
    // park thumbs whose moves were still running, and these would carry them back.
    lock_for(1.1);
    (page == 0 ? Page_Back_Button : Page_Next_Button)->set_visible(false);
    (page == 0 ? Page_Next_Button : Page_Back_Button)->run(wait(1), show());
    run(wait(0.5), sound("woosh-03.mp3"));
    Next_Move();

    // The first slides in, and the others fan out from under it.
    const auto thumbs = std::span(opened->thumbs).subspan(page * slots.size());
    thumbs[0]->run(show(), move_to(0.5, slots[0]));
    // page_size ends the loop, as the span of page 0 goes on into page 1 and is ten long.
    for (int slot = 1; slot < page_size; ++slot) {
      thumbs[slot]->run(move_to(0.5, slots[0]), show(), move_to(0.5, slots[slot], back_in_out));
    }
  }

  void Next_Move() {
    for (const Category& category : wardrobe) {
      for (Sprite* thumb : category.thumbs) {
        thumb->set_position(thumb_park);
        thumb->set_visible(false);
      }
    }
  }

  // Trying on.

  void pick(const Category& category, int item) {
    Sprite* thumb = category.thumbs[item];
    Top_Next_Btn->set_visible(true);
    // Longer than the flight of 0.7, so category.fly is not sent off again in mid-air and
    // texture_change has its turn before the next pick.
    lock_for(0.8);
    play_effect("starTouch.mp3");
    auto* trail = add<Particles>("doneParticles.plist", thumb->position(), {.z = 10});
    trail->run(move_to(flight, category.worn_at), remove_self());

    category.fly->set_picture(category.picture(item));
    category.fly->set_position(thumb->position());
    category.fly->set_scale(0);
    category.fly->run(show(), together(move_to(flight, category.worn_at), scale_to(flight, kitten_scale)), hide());
    thumb->run(spin_to(0.5, 180), spin_to(0.5, 0));

    // category refers to an element of wardrobe, a member of the scene, so the reference still
    // holds when the flight is over.
    schedule_once("texture_change", flight, [this, &category, item] { texture_change(category, item); });
    cue_one_of("appreciate_sound", appreciation, flight);
  }

  void texture_change(const Category& category, int item) {
    category.worn->set_picture(category.picture(item));
    if (category.burst_scale == 0) return;
    play_effect("coloring_selected.mp3");
    auto* burst = add<Particles>("FINAL_DONUT_MAIN.plist", category.worn_at, {.z = 10, .scale = category.burst_scale});
    burst->set_duration(0.5);
    burst->run(wait(2), remove_self());  // its last star has gone out by then
  }

  std::array<Category, plans.size()> wardrobe{{{plans[0]}, {plans[1]}, {plans[2]}, {plans[3]}}};
  // Null until a category button is touched. show_page reads it unchecked, which holds because
  // open sets it first and the arrows stay hidden until then.
  const Category* opened = nullptr;
  Sprite *Panel_Sprite{}, *Page_Next_Button{}, *Page_Back_Button{};
};

}  // namespace

ScenePtr create_kitty_dressup() { return std::make_unique<kitty_dressup>(); }

}  // namespace kitty
