/*
 * Runs the requests of a packing level. `Popup_Open` arms the wanted item and shows its picture,
 * and `accept` closes the bubble and steps to the next request, so the two alternate.
 * `add_items_and_bubble` must come before either.
 */
#include "newborn/frame/packing_scene.h"

#include <utility>

#include "app/state.h"

namespace newborn {
namespace {

constexpr Point item_in_bubble{96, 92.22};

// The requests come in the order of the shuffle.
Frame shuffling(Frame frame, std::size_t items) {
  frame.shuffled = static_cast<int>(items);
  return frame;
}

}  // namespace

Packing_Scene::Packing_Scene(std::string class_name, const Frame& frame, const Tray& tray, const Packing_Plan& plan)
    : Tool_Scene(std::move(class_name), shuffling(frame, plan.homes.size()), tray), plan_(plan) {}

void Packing_Scene::add_items_and_bubble() {
  // Tagged as used, so no item is armed until the bubble asks for it.
  const Spots items = add_spots(*this, plan_.picture, plan_.homes, {.z = plan_.item_z, .tag = used});
  add_loose_tools(item_base + 1, items, plan_.finger_offset);
  Popup_Bg =
      add<Sprite>("BP_Beg_Popup.png", plan_.bubble_tip, {.z = plan_.bubble_z, .scale = 0, .anchor = Point{0.9, 0.1}});
  // A first picture only; `Popup_Open` swaps in that of the wanted item.
  Popup_Item = Popup_Bg->add<Sprite>(item(1).thumb->picture(), item_in_bubble);
}

void Packing_Scene::tool_picked(Tool& picked) {
  if (is_item(picked.number)) picked.thumb->set_z(plan_.carried_z);
}

void Packing_Scene::tool_returned(Tool& returned) {
  if (is_item(returned.number)) returned.thumb->set_z(plan_.item_z);
}

// Both count from 1: with 8 homes, request 8 reads entry 8 and request 9 gives 0.
int Packing_Scene::wanted() const { return all_packed() ? 0 : app::state.random_no.at(request_); }

bool Packing_Scene::take_tap(Tool& tool, Point at) {
  if (tool.thumb->tag() != armed || !tool.thumb->contains(at)) return false;
  play_effect("tapbutton.mp3");
  tool.thumb->set_tag(used);
  return true;
}

void Packing_Scene::Popup_Open() {
  // Not to be called once all are packed: 0 would look up tool 100, which is no item.
  Sprite* thing = item(wanted()).thumb;
  thing->set_tag(armed);
  Popup_Item->set_picture(thing->picture());
  Popup_Bg->run(wait(0.1), together(scale_to(0.5, 1), sound("Entry_SFX.mp3")), [this] { popup_opened(); });
}

void Packing_Scene::accept() {
  ++request_;
  Popup_Bg->stop_actions();  // a quick child is done while it is still growing
  Popup_Bg->set_scale(0);
}

}  // namespace newborn
