#include "platform/desktop/heap.h"

#include <malloc.h>
#include <sys/mman.h>

#include <new>

namespace desktop {
namespace {

class HugePages : public std::pmr::memory_resource {
  static constexpr std::size_t page = 2 << 20;
  static bool is_large(std::size_t bytes) { return bytes >= page / 2; }
  static std::size_t whole_pages(std::size_t bytes) { return (bytes + page - 1) / page * page; }

  void* do_allocate(std::size_t bytes, std::size_t /*alignment*/) override {
    if (!is_large(bytes)) return operator new(bytes);
    // Not from the heap, where the advice would outlast the block.
    void* block = mmap(nullptr, whole_pages(bytes), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED) throw std::bad_alloc();
    madvise(block, whole_pages(bytes), MADV_HUGEPAGE);
    return block;
  }
  void do_deallocate(void* block, std::size_t bytes, std::size_t /*alignment*/) override {
    if (!is_large(bytes)) return operator delete(block);
    munmap(block, whole_pages(bytes));
  }
  bool do_is_equal(const memory_resource& other) const noexcept override { return this == &other; }
};

}  // namespace

void tune_heap() {
#ifdef __GLIBC__
  mallopt(M_MMAP_THRESHOLD, 256 << 10);  // a block this large gets pages of its own, which go back when it is freed
  mallopt(M_TRIM_THRESHOLD, 4 << 20);    // but what each frame takes and frees stays at hand
  mallopt(M_ARENA_MAX, 1);               // and the decoding threads keep no heaps of their own
#endif
}

void return_free_memory() {
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

std::pmr::memory_resource* huge_pages() {
  static HugePages pages;
  return &pages;
}

}  // namespace desktop
