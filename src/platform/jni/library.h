// libmarvendo.so. Loading it into a Java machine makes the runtime and the application; the host's own native code
// then launches `app::application()` on that runtime and hands it time and input, all on one Java thread.
#pragma once

#include "engine/runtime.h"

namespace platform {

engine::Runtime& library_runtime();  // once the library is loaded

}  // namespace platform
