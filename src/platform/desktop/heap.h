// Left alone, the C library keeps the memory of a scene's pictures and sounds after they are freed.
#pragma once

namespace desktop {

void tune_heap();  // before any thread starts
void return_free_memory();

}  // namespace desktop
