/*
 * Takes a tool from its slot into the hand and back again. `carried_` ties the touch handlers
 * together: `pick_up` sets it, `touch_moved` moves the picture and the contact dot before the
 * scene hears of it in `tool_moved`, and `release` or `complete` clears it. A step completed in
 * mid-carry therefore leaves nothing for the later end of the touch to do. The thumbnail's tag
 * decides what can be picked, and the scene's virtual methods decide what the work is.
 */
#include "newborn/frame/tool_scene.h"

#include <cmath>
#include <utility>

namespace newborn {
namespace {

constexpr Seconds glide_time = 0.2;
constexpr double fingertip = 30;

}  // namespace

Tool_Scene::Tool_Scene(std::string class_name, const Frame& frame, const Tray& tray)
    : Newborn_Scene(std::move(class_name), frame),
      Contact_Dot(add<Sprite>("dummy_dot.png", {1200, 92}, {.z = -100})),
      tray_(tray) {}

void Tool_Scene::add_tools(std::span<const Tool_Plan> plans) {
  for (const Tool_Plan& plan : plans) {
    auto* thumb = add<Sprite>(plan.thumb, {tray_.exit_x, plan.slot.y}, {.z = tray_.thumb_z});
    Tool& added = add_loose_tool(plan.number, thumb, plan.finger_offset, plan.dot_offset);
    // The thumbnail was created at `exit_x`, so the home that `add_loose_tool` read from it has to
    // be replaced by the slot.
    added.slot = added.home = plan.slot;
    if (plan.in_hand) added.in_hand = add<Sprite>(plan.in_hand, parked, {.z = tray_.in_hand_z});
  }
}

Tool& Tool_Scene::add_loose_tool(int number, Sprite* thing, Point finger_offset, Point dot_offset) {
  const Point home = thing->position();
  const Tool added{number, thing, thing, home, home, finger_offset, dot_offset, Guard(*this)};
  // A number used again replaces the earlier tool. Entries of a map stay where they are when
  // others are added, so references to tools and `carried_` remain valid.
  return tools_.insert_or_assign(number, added).first->second;
}

void Tool_Scene::add_loose_tools(int first_number, const Spots& things, Point finger_offset) {
  for (Sprite* thing : things) add_loose_tool(first_number++, thing, finger_offset);
}

void Tool_Scene::install(int index) {
  tool(index).thumb->set_position(tool(index).slot);
  tool(index).thumb->set_tag(waiting);
}

void Tool_Scene::add_step_bar(int z) { step_bar = add<Step_Bar>({}, Step_Bar::usual_start, {.z = z}); }

void Tool_Scene::Enter_Tool(int index, Seconds delay) {
  tool(index).thumb->run(wait(delay), slide(tool(index).slot), arrival(index));
}

void Tool_Scene::Exit_Tool(int index, Seconds delay) {
  tool(index).thumb->run(wait(delay), slide({tray_.exit_x, tool(index).slot.y}));
}

Action Tool_Scene::arrival(int index) {
  // A tool can be caught on its way in. Its hint would then come too late for the pick-up to hide it.
  return [this, index, tag = tool(index).thumb->tag()] {
    // The captured tag is the one from when the entry was ordered, this one from when the tool has
    // arrived. Armed (-1) then and `used` (10) now means the step is over, so no hint; `waiting`
    // (20) both times still gets one.
    const int tag_now = tool(index).thumb->tag();
    const bool done_already = tag == armed && tag_now != armed;
    if (carried_ != &tool(index) && !done_already) show_hand_hint(index);
  };
}

bool Tool_Scene::touch_began(const Touch& touch) {
  pick_up_at(touch.at);
  return true;
}

bool Tool_Scene::can_pick(const Tool& tool, Point at) const {
  return !carried_ && input_guard.idle() && tool.gliding.idle() && tool.thumb->tag() == armed &&
         tool.thumb->contains(at);
}

bool Tool_Scene::try_pick(Tool& tool, Point at, Seconds guard_time) {
  if (!can_pick(tool, at)) return false;
  pick_up(tool, at, guard_time);
  return true;
}

bool Tool_Scene::pick_up_at(Point at) {
  for (auto& [number, candidate] : tools_) {
    if (try_pick(candidate, at)) return true;
  }
  return false;
}

void Tool_Scene::pick_up(Tool& tool, Point at, Seconds guard_time) {
  accept_tap(guard_time);
  Touch_Pos = at;
  Current_Tool = tool.number;
  carried_ = &tool;
  // The picture starts right under the finger; its offset, and the contact dot, follow only with
  // the first move. A thumbnail that is carried itself stays put until then.
  if (tool.in_hand != tool.thumb) {
    tool.thumb->set_visible(false);
    tool.in_hand->set_visible(true);
    tool.in_hand->set_position(at);
  }
  show_arrow_hint();
  tool_picked(tool);
}

void Tool_Scene::touch_moved(const Touch& touch) {
  Touch_Pos = touch.at;
  if (!carried_) return;
  carried_->in_hand->set_position(touch.at + carried_->finger_offset);
  // The dot is reckoned from the picture's new position, so this comes second. With offsets {0,
  // 50} and {-120, -70}, a touch at (400, 300) puts the picture at (400, 350) and the dot at (280,
  // 280).
  Contact_Dot->set_position(carried_->in_hand->position() + carried_->dot_offset);
  tool_moved(*carried_);
}

void Tool_Scene::touch_ended(const Touch& touch) {
  Touch_Pos = touch.at;
  release();
}

// No release will come for a finger that is still down, and the tool's sound would outlive the scene.
void Tool_Scene::scene_left() { release(); }

void Tool_Scene::release() {
  if (!carried_) return;
  Tool& released = *carried_;
  empty_hand();
  // Read before the scene is told, because `tool_released` may move the picture, and the
  // comparison below needs to know where it was.
  const Point let_go_at = released.in_hand->position();
  tool_released(released);
  const bool put_back_by_scene = let_go_at != released.home && released.in_hand->position() == released.home;
  // Only a thumbnail that is carried itself can skip the glide. A separate picture needs it even
  // when it is home already, since `glide_home` also hides it and brings the thumbnail back.
  if (put_back_by_scene && released.in_hand == released.thumb) return tool_returned(released);
  released.in_hand->run(glide_home(released), [this, &released] { tool_returned(released); });
  released.gliding.hold(glide_time);  // picked up now, it would be hidden in the hand when the glide ends
}

void Tool_Scene::empty_hand() {
  carried_ = nullptr;
  hand->HideArrow1();
  tool_sound.stop();
  Contact_Dot->set_position(parked);
}

Tool* Tool_Scene::first_armed(int first, int last) {
  for (int number = first; number <= last; ++number) {
    if (tool(number).thumb->tag() == armed) return &tool(number);
  }
  return nullptr;
}

void Tool_Scene::hint_first_armed(int first, int last, Point target) {
  if (carried_) return;  // the hint would outlast what is in the hand
  hand->HideHand();
  if (const Tool* next = first_armed(first, last)) hand->OneWayMove(next->home, target);
}

Sprite* Tool_Scene::spot_under_dot(const Spots& spots, const Spot_Test& test) const {
  return first_of(spots, [&](const Sprite* spot) { return Contact_Dot->meets(spot) && test(spot); });
}

void Tool_Scene::point_arrow_at(const Sprite* spot) {
  if (spot) hand->Arrow1Indi(spot->position());
}

bool Tool_Scene::finger_reached(Point hint_end) const {
  // The limit is included: a finger off by 18 and 24 is exactly 30 away and has reached the end.
  return std::hypot(Touch_Pos.x - hint_end.x, Touch_Pos.y - hint_end.y) <= fingertip;
}

void Tool_Scene::make_progress(double percent) {
  hand->HideArrow1();
  step_bar->add_percent(percent);
}

void Tool_Scene::count_stroke(double percent) {
  make_progress(percent);
  log_line("temp_cnt %d", ++temp_cnt);
}

bool Tool_Scene::wear_away(Sprite* spot, int step, int gone_below, Seconds burst_delay) {
  if (!rub_off(spot, step, gone_below)) return false;
  hand->Particle(spot->position(), burst_delay);
  show_arrow_hint();
  return true;
}

void Tool_Scene::complete(Tool& tool, int tag) {
  tool.thumb->set_tag(tag);
  // A tool that is not in the hand changes only its tag, and whatever is carried stays carried.
  // The carried picture is left where it was, so the caller has to send it home, place it or hide
  // it.
  if (carried_ == &tool) empty_hand();
}

void Tool_Scene::put_down(Tool& tool, int tag) {
  complete(tool, tag);
  play_effect("HS_Put_Sound.mp3");
}

void Tool_Scene::put_down(Tool& tool, Point at, int tag) {
  put_down(tool, tag);
  tool.in_hand->set_position(at);
}

void Tool_Scene::drop_in(Tool& thing, Point mouth, int inside_z, Action then) {
  put_down(thing, mouth);
  input_guard.hold(1);
  // Changed between the hop and the fall: the thing rises in front of the bag or bin and comes
  // down behind its front. It rises 80 and falls 200, so it ends 120 below the mouth.
  const auto go_behind_front = [&thing, inside_z] { thing.in_hand->set_z(inside_z); };
  const Action fall = together(move_by(0.5, {0, -200}), rotate_to(0.5, 720), scale_to(0.5, 0.5), catch_sound());
  thing.in_hand->run(move_by(0.2, {0, 80}), go_behind_front, fall, hide(), std::move(then));
}

Action Tool_Scene::glide_home(Tool& tool) {
  if (tool.in_hand == tool.thumb) return move_to(glide_time, tool.home);
  // The thumbnail appears only after the carried picture has arrived and is hidden, so the two are
  // not seen together.
  return sequence(move_to(glide_time, tool.home), hide(), [&tool] { tool.thumb->set_visible(true); });
}

void Tool_Scene::put_away(Tool& tool, Action then) {
  complete(tool);
  const auto bar_leaves = [this] { step_bar->Exit_Progress_Bar(); };
  // The bar leaves after the glide, and `then` follows without waiting for the bar to be gone.
  tool.in_hand->run(glide_home(tool), bar_leaves, std::move(then));
}

void Tool_Scene::complete_rubbing(Tool& tool, Seconds pause) {
  // The number is copied, so the hand-over does not depend on `Current_Tool`, which changes with
  // the next pick.
  complete_rubbing(tool, pause, [this, index = tool.number] { hand_over(index, 0, 1); });
}

void Tool_Scene::complete_rubbing(Tool& tool, Seconds pause, Action next) {
  step_bar->set_percent(100);
  put_away(tool, sequence(wait(pause), std::move(next)));
}

void Tool_Scene::hand_over(int index, Seconds exit_delay, Seconds entry_delay) {
  Exit_Tool(index, exit_delay);
  // There has to be a tool numbered one higher, as `tool` throws for an unknown number. The last
  // tool of a scene needs the `complete_rubbing` that takes its own `next`.
  Enter_Tool(index + 1, entry_delay);
}

}  // namespace newborn
