// The floor: a bare SDL program with the game's window and sound device, which draws one background and 60 sprites.
// Prints its frames' times and its peak memory as JSON.
#include <SDL_mixer.h>

#include <iostream>

#include "gauges.h"

namespace {

// A sprite must be smaller than the window both ways, as main takes remainders by the difference.
constexpr int width = 768;
constexpr int height = 1024;
constexpr int sprites = 60;
constexpr int frames = 600;

// Only video is started by hand, as Mix_OpenAudio starts the audio subsystem itself.
SDL_Renderer* open_window_and_sound() {
  SDL_Init(SDL_INIT_VIDEO);
  // Has to come before the window is created, as the attributes are read then.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_Window* window = SDL_CreateWindow("Floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_OPENGL);
  // Without flags no vsync is asked for, which would stretch the frames' times to the display's
  // rate.
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  if (!renderer || Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) throw std::runtime_error(SDL_GetError());
  return renderer;
}

SDL_Texture* load(SDL_Renderer* renderer, const char* file, SDL_BlendMode blend) {
  const auto picture = bench::decode_plainly(file);
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_BGRA32, SDL_TEXTUREACCESS_STATIC, picture.width, picture.height);
  // The pitch is in bytes: four to a pixel with no padding between rows, just as decode_plainly
  // packs them.
  SDL_UpdateTexture(texture, nullptr, picture.pixels.data(), picture.width * 4);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  SDL_SetTextureBlendMode(texture, blend);
  return texture;
}

}  // namespace

int main(int argc, char** argv) try {
  if (argc != 3) throw std::runtime_error("usage: bench_floor BACKGROUND.png SPRITE.png");
  SDL_Renderer* renderer = open_window_and_sound();
  // The background covers the whole window, so it is copied without blending; the sprites keep
  // their transparency.
  SDL_Texture* background = load(renderer, argv[1], SDL_BLENDMODE_NONE);
  SDL_Texture* sprite = load(renderer, argv[2], SDL_BLENDMODE_BLEND);
  SDL_Rect place{};
  SDL_QueryTexture(sprite, nullptr, nullptr, &place.w, &place.h);

  std::string times;
  for (int frame = 0; frame < frames; ++frame) {
    const auto start = bench::Clock::now();
    SDL_PumpEvents();
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, background, nullptr, nullptr);
    for (int i = 0; i < sprites; ++i) {
      // Each sprite moves a pixel a frame and wraps before it would leave the window. With a
      // sprite 100 wide, number 7 in frame 10 is at 689 % 668 = 21.
      place.x = (i * 97 + frame) % (width - place.w);
      place.y = (i * 151 + frame) % (height - place.h);
      SDL_RenderCopy(renderer, sprite, nullptr, &place);
    }
    // Comes before the present, after which the contents of the back buffer are undefined.
    bench::complete_drawing(renderer);
    SDL_RenderPresent(renderer);
    // Gathered in a string, so that no printing falls between the frames.
    times += (frame > 0 ? "," : "") + std::to_string(bench::milliseconds_since(start));
  }
  std::cout << R"({"frames":[)" << times << R"(],"peak":)" << bench::megabytes("VmHWM:") << "}\n";
} catch (const std::exception& fault) {
  std::cerr << fault.what() << '\n';
  return EXIT_FAILURE;
}
