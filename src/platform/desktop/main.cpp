/*
 * Parses the options, tunes the heap before the app object exists, then starts and runs the game;
 * a std::exception becomes one line on stderr and a failing exit status.
 */
#include <cstdlib>
#include <iostream>

#include "app/game_app.h"
#include "platform/desktop/desktop_app.h"
#include "platform/desktop/heap.h"

int main(int argc, char** argv) try {
  const auto options = desktop::parse_options(argc, argv);
  if (!options) return EXIT_SUCCESS;
  desktop::tune_heap();
  desktop::DesktopApp desktop(*options, app::GameApp().surface(), app::store_keys());
  app::app_init();
  desktop.run(app::application());
  return EXIT_SUCCESS;
} catch (const std::exception& fault) {
  std::cerr << "marvendo: " << fault.what() << '\n';
  return EXIT_FAILURE;
}
