/*
 * Gets through Story_View with a single tap on the popup's picture.
 */
#include "replay/walkthrough.h"

namespace walkthrough {
namespace {

const Walkthrough story{"Story_View", {tap("SV_Popup_later.png")}};

}  // namespace
}  // namespace walkthrough
