/*
 * Makes the game's one application object and takes it from start-up to the splash. app_init()
 * must come first: it resets the shared state and makes the object that application()
 * dereferences. launch() then records the frame's size, settles the stored level number and puts
 * up the first scene. Later, screens hand themselves to GetBannerHeight(), which relies on the
 * height recorded at launch.
 */
#include "app/game_app.h"

#include <memory>

#include "ads/trovada.h"
#include "app/screens.h"
#include "app/state.h"
#include "engine/services.h"

using namespace engine;
using ads::Trovada;

namespace app {
namespace {

std::unique_ptr<GameApp> the_app;

// The launch's stored keys; `store_keys()` names them to the store too.
constexpr const char* first_start_key = "isFirst";
constexpr const char* open_level_key = "OpenLevelNo";

// Each key is flushed on its own, the marker before the level number.
void write_first_start_keys() {
  store_value(first_start_key, true);
  flush_store();
  store_value(open_level_key, state.Open_Level_No);
  flush_store();
}

}  // namespace

void app_init() {
  log_tagged("main", "app_init");
  state = State();
  // The listener is a process-wide pointer outside State, so resetting the state does not clear
  // it.
  Trovada::removeTrovadaRewardListener();
  the_app = std::make_unique<GameApp>();
}

Application& application() { return *the_app; }

std::set<std::string> store_keys() {
  std::set<std::string> keys{first_start_key, open_level_key};
  for (int activity = 1; activity <= kitty_activities; ++activity) keys.insert(unlock_key(activity));
  return keys;
}

Surface GameApp::surface() const {
  return {.title = "Marvendo",
          .frame_interval = 1.0 / 60,
          .red_bits = 8,
          .green_bits = 8,
          .blue_bits = 8,
          .alpha_bits = 8,
          .depth_bits = 24,
          .stencil_bits = 8,
          .samples = 0};
}

void GameApp::launch() {
  state.ResolutionSize = frame_size();
  // Set before any scene is made, since the banner code compares with this height and divides by
  // it.
  state.Device_Resosultion_Height = state.ResolutionSize.height;

  // On a first run the default level number is stored before it is read back, so the read below
  // finds 1.
  if (!stored_bool(first_start_key)) write_first_start_keys();
  state.Open_Level_No = stored_int(open_level_key);
  log_line("Open s No %d", state.Open_Level_No);

  play_music("NB_Bg.mp3");
  set_volumes(0.2, 1.3);
  replace_scene(create_lodingscreen());
}

// The music plays on.
void GameApp::enter_background() { stop_frames(); }

void GameApp::enter_foreground() { start_frames(); }

void GameApp::GetBannerHeight(Node& screen) {
  if (!music_is_playing()) {
    play_music("DD_bg.mp3");
    set_volumes(0.1, 1.2);
  }
  // A vertical scale other than 1 marks a screen already squeezed. While the banner has no height
  // the scale stays 1, so a later call tries again.
  const bool squeezed = screen.scale().y != 1;
  if (squeezed) return;
  screen.set_anchor({0.5, 0});
  // A banner of 120 pixels in a frame of 1200 gives 1 - 0.1 = 0.9. The anchor at the foot keeps
  // the bottom edge still, so the room opens at the top.
  screen.set_scale({screen.scale().x, 1 - Trovada::getBannerHeight() / state.Device_Resosultion_Height});
}

}  // namespace app
