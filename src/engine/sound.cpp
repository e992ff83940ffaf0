/*
 * Starts and steers sounds by way of the speakers, for game code that holds only ids. Files are
 * located and their failures reported in one place, `with_sound_file`. The ids of sounding effects
 * are kept in the core, and functions that act on effects go through `playing_effects`, which
 * first drops those that have finished.
 */
#include <algorithm>
#include <utility>

#include "engine/core.h"
#include "engine/services.h"

namespace engine {
namespace {

// Hands the file's path to `use`, which answers why it could not use it, if it could not.
bool with_sound_file(const std::string& file, const std::function<std::string(const std::filesystem::path&)>& use) {
  const auto path = core().assets.locate(file);
  // Without a path `use` is not called, and nothing is logged here.
  if (!path) return false;
  const std::string why = use(*path);
  if (!why.empty()) core().assets.warn(file, why);
  return why.empty();
}

std::vector<SoundId>& playing_effects() {
  // Cleaned at each call and not when a sound ends, so the list is up to date only just after
  // calling this.
  std::erase_if(core().effects, [](SoundId id) { return !core().speakers.is_playing(id); });
  return core().effects;
}

SoundId start_effect(const std::string& file, bool loop) {
  // The id is used up even if the sound cannot start. The caller then holds one that is not in the
  // list, and stopping or pausing it does nothing.
  const SoundId id = ++core().last_effect;
  if (with_sound_file(file, [&](const auto& path) { return core().speakers.play(id, path, loop); })) {
    playing_effects().push_back(id);
  }
  return id;
}

void set_effect_paused(SoundId id, bool paused) {
  if (std::ranges::count(playing_effects(), id) > 0) core().speakers.set_paused(id, paused);
}

}  // namespace

void preload_effects(std::initializer_list<const char*> files) {
  for (const char* file : files) with_sound_file(file, [](const auto& path) { return core().speakers.preload(path); });
}

SoundId play_effect(const std::string& file) { return start_effect(file, false); }

SoundId loop_effect(const std::string& file) { return start_effect(file, true); }

void stop_effect(SoundId id) {
  if (std::erase(playing_effects(), id) > 0) core().speakers.stop(id);
}

void pause_effect(SoundId id) { set_effect_paused(id, true); }

void resume_effect(SoundId id) { set_effect_paused(id, false); }

void stop_all_effects() {
  // The list is emptied before the first stop, and the loop walks the copy taken out.
  for (const SoundId id : std::exchange(playing_effects(), {})) core().speakers.stop(id);
}

void pause_all_effects() {
  for (const SoundId id : playing_effects()) core().speakers.set_paused(id, true);
}

void resume_all_effects() {
  for (const SoundId id : playing_effects()) core().speakers.set_paused(id, false);
}

void play_music(const std::string& file) {
  // A file that cannot be played leaves the flag alone, so music started earlier still counts as
  // playing.
  if (with_sound_file(file, [](const auto& path) { return core().speakers.play_music(path); })) {
    core().music_playing = true;
  }
}

void pause_music() { core().speakers.set_music_paused(true); }

void resume_music() { core().speakers.set_music_paused(false); }

bool music_is_playing() { return core().music_playing; }

void set_volumes(double music, double effects) { core().speakers.set_volumes(music, effects); }

}  // namespace engine
