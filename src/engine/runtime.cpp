/*
 * Runs the one engine instance behind the platform's calls. Input is queued as it comes; `step`
 * then runs posted work, delivers the input, advances the running scene's tasks, frees removed
 * nodes and at last applies the scene changes asked for on the way. Those requests wait in
 * `changes`, so a scene is not destroyed under its own handler. State sits in the core that
 * `current` points to, but the posted work has its own mutex, since other threads add to it.
 */
#include "engine/runtime.h"

#include <algorithm>
#include <cassert>
#include <iterator>
#include <mutex>
#include <utility>

#include "engine/core.h"
#include "engine/services.h"

namespace engine {
namespace {

// A frame that took 0.5 s moves the game by 0.1 s, so after a hitch it slows down instead of
// jumping.
constexpr Seconds longest_step = 0.1;

Runtime::Core* current = nullptr;

// Apart from the runtime, since other threads cannot know whether there is one.
std::mutex posted_mutex;
std::vector<std::function<void()>> posted;

std::vector<std::function<void()>> take_posted_work() {
  const std::lock_guard lock(posted_mutex);
  // The work is taken out under the lock and run without it. A function that posts again therefore
  // does not deadlock, and what it posts waits for the next step.
  return std::exchange(posted, {});
}

template <class BackEnd>
BackEnd& or_idle(BackEnd* given) {
  static BackEnd idle;
  return given ? *given : idle;
}

}  // namespace

Runtime::Core& core() {
  assert(current);
  return *current;
}

void post_to_main_thread(std::function<void()> work) {
  const std::lock_guard lock(posted_mutex);
  posted.push_back(std::move(work));
}

Runtime::Core::Core(Host given)
    : host(std::move(given)),
      graphics(or_idle(host.graphics)),
      speakers(or_idle(host.speakers)),
      store(or_idle(host.store)),
      console(or_idle(host.console)),
      java(or_idle(host.java)),
      assets(host.assets, console),
      painter(graphics, assets),
      chance(host.seed),
      particle_chance(host.seed) {}

void Runtime::Core::deliver_input() {
  // A function and not a scene, so that its answer can change: once a handler has asked for
  // another scene, `changes` is no longer empty and this gives null.
  input.deliver([this] { return input_enabled && changes.empty() && !ended ? running() : nullptr; });
}

void Runtime::Core::change_scenes() {
  // Requests made by the calls in this loop land in a fresh list and wait for the next step, so
  // the list being walked does not change.
  for (auto& [kind, scene, ends_covered] : std::exchange(changes, {})) {
    if (kind == SceneChange::pop && stack.size() < 2) {
      console.log("engine", nothing_to_pop_to);
      continue;
    }
    Scene* left = running();
    std::vector<ScenePtr> ending;
    if (left && kind != SceneChange::push) {
      // With A, B and C on the stack and D coming, a plain replace ends C and leaves A, B, D; one
      // that ends the covered scenes leaves D alone.
      const auto first_ending = ends_covered ? stack.begin() : stack.end() - 1;
      ending.assign(std::make_move_iterator(first_ending), std::make_move_iterator(stack.end()));
      stack.erase(first_ending, stack.end());
    }
    if (scene) stack.push_back(std::move(scene));

    input.keep_claims_within(nullptr);
    if (left) {
      // The nodes hear of it after the stack has changed but while they still exist: `ending`
      // keeps the scenes alive until it is cleared. A scene covered by a push is told too.
      for (Node* node : in_drawing_order(*left)) node->scene_left();
    }
    // Must come before `forget_unused`, or the ended scenes would still hold their pictures.
    ending.clear();
    assets.forget_unused();
    // The scenes under a replaced one may stay there for good; they need not keep their pictures decoded.
    if (kind == SceneChange::replace && stack.size() > 1) assets.forget_textures();
    speakers.trim();
    if (scene_observer) scene_observer(*running());
  }
}

Runtime::Runtime(Host host) : core_(std::make_unique<Core>(std::move(host))) {
  assert(!current);
  // Set only when the core is complete, so nothing in the core's own construction may call
  // `core()`.
  current = core_.get();
}

// Nodes go while `current` is still set, so their destructors can reach `core()`. Leftover posted
// work is dropped, as its queue outlives the runtime and the next one would run it.
Runtime::~Runtime() {
  core_->removed.clear();
  core_->changes.clear();
  core_->stack.clear();
  take_posted_work();
  current = nullptr;
}

void Runtime::launch(Application& application) {
  core_->application = &application;
  application.launch();
  // Applied here, not in the first step, so that a `draw` before any step has a scene.
  core_->change_scenes();
}

void Runtime::enter_background() {
  // No frame may come to deliver the release, and a tool's sound would loop on meanwhile.
  cancel_touches();
  if (!core_->frames_stopped) core_->deliver_input();
  if (core_->application) core_->application->enter_background();
  core_->store.flush();  // a host in the background may be ended without a word
}

void Runtime::enter_foreground() {
  if (core_->application) core_->application->enter_foreground();
}

void Runtime::touch_down(int finger, Point at) {
  if (!core_->frames_stopped) core_->input.touch_down(finger, at);
}

void Runtime::touch_move(int finger, Point at) { core_->input.touch_move(finger, at); }

// Unlike a new touch, moves and lifts are queued even while frames are stopped, so a finger that
// was already down can still be let go.
void Runtime::touch_up(int finger) { core_->input.touch_up(finger); }

void Runtime::cancel_touches() { core_->input.cancel_touches(); }

void Runtime::release_key(Key key) {
  if (!core_->frames_stopped) core_->input.release_key(key);
}

void Runtime::step(Seconds time) {
  Core& self = *core_;
  if (self.frames_stopped || self.ended) return;
  time = std::clamp(time, 0.0, longest_step);
  self.age += time;
  self.store.step(time);

  for (const auto& work : take_posted_work()) work();
  self.deliver_input();
  // Input may just have asked for another scene; the outgoing one then gets no more time.
  if (self.running() && !self.paused && self.changes.empty()) self.tasks.advance(*self.running(), time);

  if (!self.removed.empty()) {
    // Removed nodes live until here, since a task or handler may still be running in one when it
    // is removed. Claims are narrowed to the running scene before the nodes are destroyed.
    self.input.keep_claims_within(self.running());
    self.removed.clear();
  }
  self.change_scenes();
}

void Runtime::draw() {
  if (core_->running()) core_->painter.draw(*core_->running());
}

bool Runtime::ended() const { return core_->ended; }

void Runtime::on_scene_change(std::function<void(const Scene&)> observer) {
  core_->scene_observer = std::move(observer);
}

}  // namespace engine
