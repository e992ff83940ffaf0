// Without a graphics card every pixel of a picture costs time, a clear one too, and a blended one most. So a large
// picture is drawn in patches, which leave out what is clear and tell apart what needs no blending.
#pragma once

#include <vector>

#include "platform/desktop/bitmap.h"

namespace desktop {

struct Patch {
  float left, top, right, bottom;  // in shares of the picture, from its top left
  bool solid;
  bool operator==(const Patch&) const = default;
};

// They do not overlap, and drawn with linear filtering they look just as the whole picture does. `compared` counts
// the patches that a strip of cells was held against, which tells the work done.
std::vector<Patch> find_patches(const Bitmap& bitmap, std::size_t* compared = nullptr);

}  // namespace desktop
