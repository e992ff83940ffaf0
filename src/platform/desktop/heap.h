// Left alone, the C library keeps the memory of a scene's pictures and sounds after they are freed.
#pragma once

#include <memory_resource>

namespace desktop {

void tune_heap();  // before any thread starts
void return_free_memory();

// For large, short-lived blocks. Touching a picture's worth of fresh small pages can take longer than decoding it.
std::pmr::memory_resource* huge_pages();

}  // namespace desktop
