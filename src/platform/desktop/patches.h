// Without a graphics card every pixel of a picture costs time, a clear one too, and a blended one most. So a large
// picture is drawn in patches, which leave out what is clear and tell apart what needs no blending.
#pragma once

#include <vector>

#include "platform/desktop/bitmap.h"

namespace desktop {

struct Patch {
  float left, top, right, bottom;  // in shares of the picture, from its top left
  bool solid;
};

// They do not overlap, and drawn with linear filtering they look just as the whole picture does.
std::vector<Patch> find_patches(const Bitmap& bitmap);

}  // namespace desktop
