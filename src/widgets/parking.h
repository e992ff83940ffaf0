#pragma once

#include "engine/geometry.h"

namespace widgets {

// Where a node waits while it must be neither seen nor hit.
inline constexpr engine::Point parked{10000, 10000};

}  // namespace widgets
