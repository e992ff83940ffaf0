/*
 * Turns the command line into Options: parses what was given, fills in the folders left empty, and
 * refuses to go on without an assets folder.
 */
#include "platform/desktop/options.h"

#include <CLI/CLI.hpp>
#include <stdexcept>

#include "platform/desktop/file_store.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;

// Found from the program's own place, so that neither the working directory nor moving the tree matters.
fs::path default_assets() {
  const fs::path bin = fs::read_symlink("/proc/self/exe").parent_path();
  const fs::path installed = (bin / MARVENDO_INSTALLED_ASSETS).lexically_normal();
  // With the program at /a/build/marvendo and no installed folder this gives /a/assets; whether
  // that exists is checked only in parse_options.
  return fs::is_directory(installed) ? installed : bin.parent_path() / "assets";
}

}  // namespace

std::optional<Options> parse_options(int argc, const char* const* argv) {
  Options options;
  CLI::App parser("A touch game for young children. Escape goes back.", "marvendo");
  parser.add_option("--assets", options.assets, "Take pictures and sounds from this folder")->type_name("DIR");
  parser.add_option("--data-dir", options.data_directory, "Keep progress here (default: ~/.local/share/marvendo)")
      ->type_name("DIR");
  parser.add_flag("--fullscreen", options.fullscreen, "Fill the screen");
  parser.add_flag("--verbose", options.verbose, "Print the game's log");
  parser.set_version_flag("--version", "Marvendo " MARVENDO_VERSION);
  try {
    parser.parse(argc, argv);
  } catch (const CLI::Success& request) {
    // Requests for help or the version arrive as exceptions too, and CLI::Success derives from
    // CLI::ParseError, so this handler has to come first.
    parser.exit(request);
    return std::nullopt;
  } catch (const CLI::ParseError& fault) {
    throw std::runtime_error(std::string(fault.what()) + " (see --help)");
  }

  if (options.assets.empty()) options.assets = default_assets();
  // This may still be empty, when there is no home; the store then writes nothing, so only the
  // assets folder is required.
  if (options.data_directory.empty()) options.data_directory = default_data_directory();
  if (!fs::is_directory(options.assets)) throw std::runtime_error("no assets folder at " + options.assets.string());
  return options;
}

}  // namespace desktop
