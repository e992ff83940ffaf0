/*
 * Free functions through which scenes reach the running engine; they act on the core that `core()`
 * returns, so a runtime must exist. Many only set a flag or queue a request that the runtime heeds
 * later: scene changes wait in `changes` until the end of the step, and the flags for pausing,
 * stopping and ending are read there too.
 */
#include "engine/services.h"

#include <cstdarg>
#include <cstdio>

#include "engine/core.h"

namespace engine {
namespace {

std::string formatted_list(const char* pattern, std::va_list arguments) {
  // Formatting uses up a `va_list`, and the text is formatted twice: once to learn its length,
  // once to write it.
  std::va_list again;
  va_copy(again, arguments);
  const int length = std::vsnprintf(nullptr, 0, pattern, again);
  va_end(again);
  // A negative length means that the pattern could not be formatted; the text is then empty.
  std::string text(std::max(length, 0), '\0');
  std::vsnprintf(text.data(), text.size() + 1, pattern, arguments);
  return text;
}

// Not the standard distributions: they differ between libraries, and a seed must give the same game everywhere.
double random_share() { return static_cast<double>(core().chance()) / (std::mt19937::max() + 1.0); }

}  // namespace

namespace {

void ask_replace(ScenePtr scene, bool ends_covered) {
  auto& changes = core().changes;
  // Only a replace directly before this one is merged. `replace_all_scenes(a)` and then
  // `replace_scene(b)` leave one request, for b, that still ends the covered scenes; with a push
  // in between both stay and are applied in turn.
  if (!changes.empty() && changes.back().kind == SceneChange::replace) {
    ends_covered = ends_covered || changes.back().ends_covered;  // the winner takes the loser's place whole
    changes.pop_back();
  }
  changes.push_back({SceneChange::replace, std::move(scene), ends_covered});
}

}  // namespace

void replace_scene(ScenePtr scene) { ask_replace(std::move(scene), false); }

void replace_all_scenes(ScenePtr scene) { ask_replace(std::move(scene), true); }

void push_scene(ScenePtr scene) { core().changes.push_back({SceneChange::push, std::move(scene)}); }

void pop_scene() { core().changes.push_back({SceneChange::pop, nullptr}); }

Scene* running_scene() { return core().running(); }

// The step under way runs to its end; later ones return at once.
void end_app() { core().ended = true; }

void pause_game() { core().paused = true; }

void resume_game() { core().paused = false; }

void stop_frames() { core().frames_stopped = true; }

void start_frames() { core().frames_stopped = false; }

void set_input_enabled(bool enabled) { core().input_enabled = enabled; }

bool stored_bool(const std::string& key) { return stored_int(key) != 0; }

int stored_int(const std::string& key) {
  return std::visit([](auto value) -> int { return value; }, core().store.read(key).value_or(0));
}

void store_value(const std::string& key, Store::Value value) { core().store.write(key, value); }

void flush_store() { core().store.flush(); }

// The share is below 1, so `highest` is reached but not passed: for 1 to 6, a share of 0.5 gives 1
// + 3 = 4 and one of 0.99 gives 6. The count of values must fit an int.
int random_int(int lowest, int highest) { return lowest + static_cast<int>(random_share() * (highest - lowest + 1)); }

double random_real(double lowest, double highest) { return lowest + random_share() * (highest - lowest); }

// Follows the game's age, not the wall clock: it stands still while frames are stopped and lags
// when long frames are cut short.
unsigned clock_seconds() { return core().host.clock_at_start + static_cast<unsigned>(core().age); }

std::string formatted(const char* pattern, ...) {
  std::va_list arguments;
  va_start(arguments, pattern);
  std::string text = formatted_list(pattern, arguments);
  va_end(arguments);
  return text;
}

void log_line(const char* pattern, ...) {
  std::va_list arguments;
  va_start(arguments, pattern);
  core().console.log("", formatted_list(pattern, arguments));
  va_end(arguments);
}

void log_tagged(const std::string& tag, const std::string& text) { core().console.log(tag, text); }

void show_message(const std::string& title, const std::string& text) { core().console.show_message(title, text); }

Size frame_size() { return core().host.frame; }

JavaCalls& java() { return core().java; }

}  // namespace engine
