// What a scene may ask of the running engine. Main thread only, except `post_to_main_thread`.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>

#include "engine/host.h"
#include "engine/node.h"

namespace engine {

// The scene stack. Changes take effect between frames; from the asking on, no input reaches the outgoing scene.
void replace_scene(ScenePtr scene);  // swaps the top scene, or starts the first; the last replace wins
// The same, and the covered scenes end too: what is under a level that is left would otherwise stay for good.
void replace_all_scenes(ScenePtr scene);
void push_scene(ScenePtr scene);
void pop_scene();
Scene* running_scene();  // null before the first
void end_app();

void pause_game();  // stops actions, callbacks, particles and skeletons; drawing and input go on
void resume_game();
void stop_frames();  // stops everything, for the background
void start_frames();
void set_input_enabled(bool enabled);  // touches and keys, across scene changes

// Sound. Stopping, pausing or resuming id 0 or a finished effect does nothing.
void preload_effects(std::initializer_list<const char*> files);
SoundId play_effect(const std::string& file);
SoundId loop_effect(const std::string& file);
void stop_effect(SoundId id);
void pause_effect(SoundId id);
void resume_effect(SoundId id);
void stop_all_effects();
void pause_all_effects();  // those started later still sound
void resume_all_effects();
void play_music(const std::string& file);  // in a loop
void pause_music();
void resume_music();
bool music_is_playing();  // also while it is paused
void set_volumes(double music, double effects);

// Values that outlast the process once flushed. An absent one reads as false or 0.
bool stored_bool(const std::string& key);
int stored_int(const std::string& key);
void store_value(const std::string& key, Store::Value value);
void flush_store();

// Chance.
int random_int(int lowest, int highest);  // both included
double random_real(double lowest, double highest);
unsigned clock_seconds();

// Text, in the manner of printf.
[[gnu::format(printf, 1, 2)]] std::string formatted(const char* pattern, ...);
[[gnu::format(printf, 1, 2)]] void log_line(const char* pattern, ...);
void log_tagged(const std::string& tag, const std::string& text);
void show_message(const std::string& title, const std::string& text);

Size frame_size();  // pixels
JavaCalls& java();
void post_to_main_thread(std::function<void()> work);  // runs at the next frame, in order

}  // namespace engine
