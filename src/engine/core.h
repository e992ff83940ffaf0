// Everything that a runtime owns. Internal to the engine.
#pragma once

#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "engine/assets.h"
#include "engine/input.h"
#include "engine/painter.h"
#include "engine/runtime.h"
#include "engine/tasks.h"

namespace engine {

struct SceneChange {
  enum Kind { replace, push, pop } kind;
  ScenePtr scene;
  bool ends_covered = false;  // a replace that also ends the scenes under the top
};

struct Runtime::Core {
  explicit Core(Host given);

  Scene* running() const { return stack.empty() ? nullptr : stack.back().get(); }
  void deliver_input();
  void change_scenes();

  Host host;
  Graphics& graphics;
  Speakers& speakers;
  Store& store;
  Console& console;
  JavaCalls& java;

  Assets assets;
  Painter painter;
  Input input;
  Tasks tasks;
  Application* application = nullptr;
  std::function<void(const Scene&)> scene_observer;

  std::mt19937 chance;
  std::minstd_rand particle_chance;  // apart, so that a change of looks does not change a game
  // Of every effect alive, so that many light ones cannot add up to a heavy one.
  int particles_alive = 0;
  double particle_pixels = 0;
  Seconds age = 0;

  std::vector<SoundId> effects;  // those that may still be playing
  SoundId last_effect = 0;
  bool music_playing = false;

  bool paused = false;
  bool frames_stopped = false;
  bool input_enabled = true;
  bool ended = false;

  // Nodes come last: they may use all of the above until they are gone.
  std::vector<ScenePtr> stack;
  std::vector<SceneChange> changes;
  std::vector<std::unique_ptr<Node>> removed;  // alive to the end of the frame
};

Runtime::Core& core();

}  // namespace engine
