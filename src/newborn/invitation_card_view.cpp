// The invitation of level 1: decorate a card, put it into its envelope, glue that, stamp it and post it.
#include <algorithm>
#include <map>

#include "newborn/frame/tool_scene.h"

namespace newborn {
namespace {

enum { glue = 1, post_card };
// The values are used as numbers: they go into the picture names and set the place and delay of
// the thumbnails. `no_category` is the key of no list and no picture.
enum Category { no_category, cards, garlands, toys, ornaments, greetings, stamps };
// Nothing sets the button's tag before the first press, so `unpressed` has to equal the tag that a
// new sprite starts with.
enum Done_Tag { unpressed = -1, card_done = 10, stamp_done = 20 };

struct Category_Plan {
  Category category;
  int items;
  Point picture_point;  // in the card's own space for what decorates it
  Point burst_point;
};
// `cards` has to stay first, because the card's picture becomes the parent of the decorations. The
// list buttons keep references to these rows, which is sound as the table lives as long as the
// program.
constexpr Category_Plan category_plans[] = {
    {cards, 7, {391.2, 608.45}, {391.2, 608.45}},   {garlands, 7, {310.1, 415.13}, {387.6, 758.08}},
    {toys, 7, {200.9, 270.91}, {276, 617.46}},      {ornaments, 7, {554.9, 456.6}, {627.6, 794.14}},
    {greetings, 7, {209.3, 178.06}, {282, 519.21}}, {stamps, 5, {360, 448.9}, {360, 448.9}},
};

constexpr Point first_thumb_slot{114, 277.63};
constexpr Point thumb_spacing{138, 0};
// Anything other than 255 locks a thumbnail, since `touch_began` asks for exactly that opacity.
constexpr int locked_opacity = 150;

constexpr Point panel_in{384, 103};
constexpr Point panel_out{384, -500};
constexpr Point list_corner{67.2, 40};
constexpr Size list_window{600, 200};
constexpr Point done_in{550, 958};
constexpr Point done_out{550, 1500};

constexpr Point envelope_point{374.4, 538.14};
constexpr Point glue_mark_point{363.6, 413.75};
constexpr Point glue_waits{396, -500};
constexpr Point glue_slot{396, 114};
constexpr Point post_card_home{578.4, 343.44};
constexpr Rect letter_slot{314.4, 599.44, 100, 100};

std::string button_picture(Category category, int item) {
  return formatted("IC_Panal_Thumb_%d_%d.png", category, item);
}

std::string chosen_picture(Category category, int item) {
  return category == stamps ? button_picture(stamps, item) : formatted("IC_Use_Item_%d_%d.png", category, item);
}

// Leads through the steps by letting each one bring on what the next one needs. Choosing a card
// unlocks the other categories and calls the Done button; its first press brings the envelope, a
// tap on that the glue, and the finished glue mark the list of stamps. A stamp calls the button
// back, and its second press opens the post box, where dropping the letter into the slot ends the
// level.
class Invitation_Card_View : public Tool_Scene {
 public:
  Invitation_Card_View() : Tool_Scene("Invitation_Card_View", {.icon_spot = 1}, {.exit_x = 1300}) {
    add<Sprite>("IC_Bg.png", canvas_centre);
    panel = add<Sprite>("IC_Panal.png", panel_out);
    envelope_back = add<Sprite>("IC_EP_1.png", envelope_point, {.visible = false});
    for (const Category_Plan& plan : category_plans) {
      if (plan.category != stamps) add_thumb(plan.category);
      add_chosen_picture(plan);
      add_list(plan);
    }
    envelope_front = add<Sprite>("IC_EP_2.png", envelope_point, {.visible = false});
    closed_envelope = add<Sprite>("IC_EP_3.png", {374.4, 539.94}, {.visible = false});
    glue_mark = add<Sprite>("IC_envelop_glue.png", glue_mark_point, {.opacity = 0});
    done_button = add<Sprite>("NB_Done.png", done_out);
    // The glue is created where it waits, below its slot, so the home taken from that position is
    // replaced. Otherwise letting go would send it back there.
    add_loose_tool(glue, add<Sprite>("IC_Glue_Thumb.png", glue_waits), {0, 20}, {-100, -40}).home = glue_slot;

    post_popup = add<Layer>({}, {}, {.z = 1, .scale = 0});
    post_popup->add<Sprite>("IC_Popup.png", {canvas_centre.x, 455});
    post_popup->add<Sprite>("IC_postbox.png", canvas_centre);
    auto* letter = add<Sprite>("IC_post_card_1.png", post_card_home + Point{500, 0}, {.z = 20, .rotation = 75});
    // Turned by -75 against the letter's 75, so the stamp stands upright on the tilted letter.
    card_stamp = letter->add<Sprite>(chosen_picture(stamps, 1), {72.18, 79.41}, {.scale = 0.5, .rotation = -75});
    add_loose_tool(post_card, letter, {0, 100}).home = post_card_home;
    postbox_front = add<Sprite>("IC_postbox_up.png", canvas_centre, {.z = 3, .visible = false});

    thumbs[cards]->run(forever(pulse()));
    Panal_Enter();
  }

  bool touch_began(const Touch& touch) override {
    for (const auto& [category, thumb] : thumbs) {
      // The thumbnail of the current category pulses forever and so counts as busy: tapping it
      // again does nothing. `switch_to` holds the guard, so one touch cannot switch twice, nor
      // pick up a tool as well.
      const bool open_to_taps = input_guard.idle() && !thumb->busy() && thumb->opacity() == 255;
      if (open_to_taps && thumb->contains(touch.at)) switch_to(category);
    }
    if (done_button->contains(touch.at)) done_tapped();
    if (envelope_back->visible() && envelope_back->contains(touch.at)) close_flap();
    for (const int index : {glue, post_card}) try_pick(tool(index), touch.at, 1);
    return true;
  }

 private:
  void add_thumb(Category category) {
    // Cards sit at x = 114, and greetings, four places on, at 114 + 4 × 138 = 666.
    const Point slot = first_thumb_slot + thumb_spacing * (category - cards);
    thumbs[category] = add<Sprite>(formatted("IC_Thumb_%d.png", category), slot - Point{0, 500},
                                   {.opacity = category == cards ? 255 : locked_opacity});
    // The delay grows with the category, from 0.2 seconds for cards to 1 for greetings, so they
    // come up one after another.
    thumbs[category]->run(wait(0.2 * static_cast<int>(category)), swoop(slot), pulse());
  }

  void add_chosen_picture(const Category_Plan& plan) {
    // Decorations are children of the card, so they shrink, move and vanish with it when it goes
    // into the envelope. The card itself and the stamp belong to the scene.
    const bool on_card = plan.category != cards && plan.category != stamps;
    Node* parent = on_card ? static_cast<Node*>(chosen[cards]) : this;
    chosen[plan.category] = parent->add<Sprite>(chosen_picture(plan.category, 1), plan.picture_point,
                                                {.z = plan.category == stamps ? 2 : 0, .visible = false});
  }

  // The items run from right to left.
  void add_list(const Category_Plan& plan) {
    // This sprite is made only to measure the button and is gone at the end of the line.
    const double button_width = Sprite(button_picture(plan.category, 1)).size().width;
    const double spacing = button_width + (plan.category == cards ? 30 : 0);
    const double width = std::max(list_window.width, button_width * (plan.category == cards ? 8.5 : plan.items));
    lists[plan.category] = add<ScrollList>({list_window, width}, list_corner, {.visible = false});
    for (int item = 1; item <= plan.items; ++item) {
      // Counted from the right end of the content. With buttons 100 wide, five stamps need only
      // 500, so the window's 600 is used: the first stands at 550 and the fifth at 150.
      const int x = static_cast<int>(width - button_width / 2 - spacing * (item - 1));
      auto* button = lists[plan.category]->content()->add<Button>(button_picture(plan.category, item), {x, 85});
      button->on_release([this, &plan, item] { OnButtonClick(plan, item); });
    }
  }

  void show_arrow_hint() override { hand->Arrow1Indi(Current_Tool == glue ? glue_mark_point : Point{379.2, 615.66}); }

  void tool_picked(Tool& picked) override {
    picked.thumb->stop_actions();  // caught on its way in, it would slide on under the finger
    if (picked.number == glue) picked.thumb->set_picture("IC_Glue_Use.png");
  }

  void tool_moved(Tool& moved) override { moved.number == glue ? Glue_Action() : Popup_Card_Action(); }

  void tool_released(Tool& released) override { put_back(released); }

  // Also called by `Glue_Action`, because a tool that has been completed no longer gets
  // `tool_released`. Jumping home makes `release` skip the glide.
  static void put_back(Tool& tool) {
    tool.jump_home();
    if (tool.number == glue) tool.thumb->set_picture("IC_Glue_Thumb.png");
  }

  // The card is put together from the panel's lists.

  void Panal_Enter() {
    // The list is looked up now, not when the panel arrives, so `Current_Category` has to be set
    // before this is called.
    panel->run(wait(2), swoop(panel_in), [list = lists[Current_Category]] {
      list->set_visible(true);
      list->scroll_to_right_end(1);
    });
  }

  void Panal_Exit() {
    show_only_list(no_category);
    panel->run(swoop(panel_out));
  }

  void show_only_list(Category shown) {
    // For `no_category` no list matches, and all of them are hidden.
    for (const auto& [category, list] : lists) list->set_visible(category == shown);
  }

  void switch_to(Category category) {
    play_effect("tapbutton.mp3");
    for (const auto& [each, thumb] : thumbs) {
      // All are stopped, as the one that was pulsing may be at any size; then only the new
      // category starts to pulse.
      thumb->stop_actions();
      thumb->set_scale(1);
    }
    input_guard.hold(1);
    Current_Category = category;
    show_only_list(category);
    thumbs[category]->run(forever(pulse()));
  }

  void OnButtonClick(const Category_Plan& plan, int item) {
    if (panel->busy() || plan.category != Current_Category) return;
    // The wait does nothing but keep the panel busy, and the check above refuses picks meanwhile.
    // So half a second has to pass between two picks, and none counts while the panel slides.
    panel->run(wait(0.5));
    chosen[plan.category]->set_picture(chosen_picture(plan.category, item));
    chosen[plan.category]->set_visible(true);
    hand->Particle(plan.burst_point, 0.2);
    if (plan.category == cards) set_thumbs_opacity(255);
    // The letter that is posted later is a separate sprite, so its stamp has to follow the choice
    // made for the envelope.
    if (plan.category == stamps) card_stamp->set_picture(chosen_picture(stamps, item));
    // Only these two are required. The other categories can be left out, and their pictures then
    // stay hidden.
    if (plan.category == cards || plan.category == stamps) Enter_Done_Btn();
  }

  void set_thumbs_opacity(int opacity) {
    for (const auto& [category, thumb] : thumbs) thumb->set_opacity(opacity);
  }

  void Enter_Done_Btn() {
    if (done_button->position() != done_in) done_button->run(swoop(done_in));
  }

  // The button serves twice, and its tag tells which press this is. After the second, at
  // `stamp_done`, neither branch applies and further taps do nothing.
  void done_tapped() {
    if (done_button->tag() == unpressed) {
      press_done(card_done);
      Show_Envelop();
    } else if (done_button->tag() == card_done && !done_button->busy()) {  // busy, it is still leaving
      press_done(stamp_done);
      schedule_once("Post_Popup_Open", 1, [this] { Post_Popup_Open(); });
    }
  }

  void press_done(Done_Tag tag) {
    play_effect("tapbutton.mp3");
    Current_Category = no_category;  // a late pick would call the button back for good
    done_button->set_tag(tag);
    done_button->run(pulse(), move_to(0.3, done_out));
  }

  // The card goes into the envelope, which is closed, glued and stamped.

  void Show_Envelop() {
    envelope_back->set_visible(true);
    envelope_front->set_visible(true);
    chosen[cards]->run(together(scale_to(0.2, 0.75), move_to(0.2, {370.8, 498.48})));
    // Hides the thumbnails and also locks them, because `touch_began` accepts only those at 255.
    set_thumbs_opacity(0);
    hand->Blink({356.4, 722.93}, 0, 0.2);
    Panal_Exit();
  }

  void close_flap() {
    accept_tap();
    // Being hidden also keeps `touch_began` from calling this a second time.
    envelope_back->set_visible(false);
    chosen[cards]->set_visible(false);
    closed_envelope->set_visible(true);
    hand->Particle({357.6, 447.1}, 0.1);
    Enter_Glue();
  }

  void Enter_Glue() {
    tool(glue).thumb->run(wait(1), swoop(glue_slot));
    hand->OneWayMove(glue_waits, glue_mark_point, 0, 1.5);
  }

  void Glue_Action() {
    if (!Contact_Dot->meets(glue_mark)) return;
    hand->HideArrow1();
    log_line("temp_cnt %d", ++glue_count);
    // While the guard or the last rub is still running no new sound starts, but the mark goes on
    // being rubbed below.
    if (input_guard.idle() && tool_sound.rub("SC_color_paint.mp3", 0.65)) input_guard.hold(0.65);
    if (!rub_on(glue_mark, 2, 249)) return;
    hand->Particle(glue_mark_point, 0.5);
    // Completing comes first, so that the coming end of the touch finds an empty hand. Then the
    // glue is put back in its slot, and the slide out starts from there and not from under the
    // finger.
    complete(tool(glue));
    put_back(tool(glue));
    tool(glue).thumb->run(wait(0.1), slide({1300, glue_slot.y}, linear, 0.3), [this] { Enter_Sticker_Scroll(); });
  }

  void Enter_Sticker_Scroll() {
    Current_Category = stamps;
    Panal_Enter();
  }

  // The letter is carried to the post box.

  void Post_Popup_Open() {
    envelope_front->set_visible(false);
    // The stamp lies at 2, above the popup at 1, and would show through it.
    chosen[stamps]->set_visible(false);
    Panal_Exit();
    post_popup->run(together(scale_to(0.2, 1), sound("Entry_SFX.mp3")));
    hand->OneWayMove(post_card_home, {386.4, 616.56}, 0, 0.4);
    tool(post_card).thumb->run(swoop(post_card_home));
    // Waits out the 0.2 seconds in which the popup grows, as this picture is not part of it and
    // would stand there at full size too early.
    postbox_front->run(wait(0.2), show());
  }

  void Popup_Card_Action() {
    Sprite* letter = tool(post_card).thumb;
    // The letter is its own carried picture, and it is the letter itself that has to meet the
    // slot, not the contact dot.
    if (!letter->meets(letter_slot)) return;
    put_down(tool(post_card), {378, 620});
    // Between the popup at 1 and the box's front at 3, so the letter sinks out of sight as it
    // moves down.
    letter->set_z(2);  // behind the box's front
    letter->run(together(move_by(0.5, {0, -30}), catch_sound()), hide());
    hand->Particle({378, 611.15}, 1);
    end_level(2);
  }

  // `thumbs` has no entry for stamps, so that category cannot be tapped; only the finished glue
  // leads to it.
  std::map<Category, Sprite*> thumbs, chosen;
  std::map<Category, ScrollList*> lists;
  Category Current_Category = cards;  // the one that items can be picked from
  Sprite* panel = nullptr;
  Sprite* done_button = nullptr;
  Sprite* envelope_back = nullptr;
  Sprite* envelope_front = nullptr;
  Sprite* closed_envelope = nullptr;
  Sprite* glue_mark = nullptr;
  Layer* post_popup = nullptr;
  Sprite* card_stamp = nullptr;
  Sprite* postbox_front = nullptr;
  int glue_count = 0;  // only logged
};

}  // namespace

ScenePtr create_Invitation_Card_View() { return std::make_unique<Invitation_Card_View>(); }

}  // namespace newborn
