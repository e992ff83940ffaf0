#include "bench.h"
#include "platform/desktop/sdl_graphics.h"

// What a label does with its font: the check for a cut-off file, then measuring and drawing its text.
void fuzz::try_input(std::string_view input) {
  static SDL_Renderer* const renderer =
      SDL_CreateSoftwareRenderer(SDL_CreateRGBSurfaceWithFormat(0, 48, 64, 32, SDL_PIXELFORMAT_BGRA32));
  const auto file = folder() / "fuzzed.ttf";
  write_file(file.filename().string(), input);
  desktop::SdlGraphics graphics(renderer);  // a fresh one, since it keeps the fonts that it has opened
  for (const double size : {9.0, 50.0}) {
    const engine::TextLine line{"Level 10 100% \xc3\xa9", file, size};
    if (graphics.measure(line)) graphics.typeset(line);
  }
}
