#pragma once

#include <memory>

namespace desktop {

template <auto destroy>
struct Destroyer {
  void operator()(auto* handle) const { destroy(handle); }
};

// A handle from a C library, with the function that frees it.
template <typename Handle, auto destroy>
using Owned = std::unique_ptr<Handle, Destroyer<destroy>>;

}  // namespace desktop
