#include "platform/desktop/heap.h"

#include <malloc.h>

namespace desktop {

void tune_heap() {
#ifdef __GLIBC__
  mallopt(M_MMAP_THRESHOLD, 256 << 10);  // a block this large gets pages of its own, which go back when it is freed
  mallopt(M_TRIM_THRESHOLD, 4 << 20);    // but what each frame takes and frees stays at hand
  mallopt(M_ARENA_MAX, 2);               // and the decoding threads do not each keep a heap
#endif
}

void return_free_memory() {
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

}  // namespace desktop
