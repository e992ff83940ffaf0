// Preloaded into an SDL program, this prints the monotonic clock when its first picture is up, and ends it.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

#include "gauges.h"

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
  bench::complete_drawing(renderer);
  reinterpret_cast<decltype(&SDL_RenderPresent)>(dlsym(RTLD_NEXT, "SDL_RenderPresent"))(renderer);
  std::printf("%f\n", bench::milliseconds_since({}));
  std::fflush(stdout);
  std::_Exit(EXIT_SUCCESS);
}
