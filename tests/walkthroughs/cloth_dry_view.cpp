#include "replay/walkthrough.h"

namespace walkthrough {
namespace {

// The clothes overlap in the basket, and a touch takes the lowest number under it.
Gesture hang(int number) {
  const std::string ending = std::to_string(number) + ".png";
  return carry("CC_Color_cloth_clean_" + ending, "CD_Cloth_Shadow_" + ending, {.tip = {0, 100}});
}

const Walkthrough drying{"cloth_dry_view", {hang(1), hang(2), hang(3), hang(4), hang(5), tap("NB_Next.png")}};

}  // namespace
}  // namespace walkthrough
