#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>

#include "bench.h"
#include "platform/desktop/cut_off.h"

namespace {

constexpr double bytes_per_second = 44100 * 2 * 2;  // as the game's device plays: stereo, 16 bits

bool open_device() {
  setenv("SDL_AUDIODRIVER", "dummy", true);
  return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
}

}  // namespace

// Besides what the sanitizers catch: a file that is whole, short of its last byte, is refused; and the frames that the
// game gives the decoder last no longer than they were counted, so that no frames can hide from the count. A tenth of
// a second more stands for what the resampling may add.
void fuzz::try_input(std::string_view input) {
  static const bool opened = open_device();
  if (!opened) std::abort();
  const auto mp3 = desktop::mp3_frames(input);
  if (!mp3) return;
  if (desktop::mp3_frames(input.substr(0, input.size() - 1))) std::abort();

  const auto frames = static_cast<int>(mp3->frames.size());
  Mix_Chunk* decoded = Mix_LoadWAV_RW(SDL_RWFromConstMem(mp3->frames.data(), frames), SDL_TRUE);
  const double foretold = (mp3->seconds + 0.1) * bytes_per_second;
  if (decoded && decoded->alen > foretold) std::abort();
  Mix_FreeChunk(decoded);
}
