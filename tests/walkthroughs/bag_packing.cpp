#include "walkthroughs/packing.h"

namespace walkthrough {
namespace {

// Every drag ends where the hint hand does.
const Walkthrough bag{"Bag_Packing",
                      {
                          tap("BP_Thumb_Tool_1.png"),
                          pack("BP_Object_*", {680.4, 300.17}),
                          when(gone("BP_Use_Tool_1.png"), tap("BP_Thumb_Tool_2.png")),
                          carry("BP_Thumb_Tool_3.png", {627.6, 661.63}),
                          carry("BP_Thumb_Tool_4.png", {721.6, 490.37}),
                      }};

}  // namespace
}  // namespace walkthrough
