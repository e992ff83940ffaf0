/*
 * Runs a script from a file or standard input through one driver. Options are parsed first and a
 * bad one ends the run before any game starts; then each line is performed as it is read. The exit
 * code is 0 for a good run, 1 for a failed one or an exception, and 2 for bad usage.
 */
#include <CLI/CLI.hpp>
#include <cstdio>
#include <fstream>
#include <iostream>

#include "app/levels.h"
#include "replay/driver.h"

namespace {

constexpr int bad_usage = 2;
constexpr int largest_side = 16384;

engine::Size frame_from(const std::string& text) {
  int width = 0;
  int height = 0;
  char more = 0;
  // Exactly two conversions must succeed: a third means trailing text, as in 768x1024p. Five
  // digits at most keep the numbers within int, and in 100000x5 the sixth digit stands where the x
  // must be, so it is refused.
  if (std::sscanf(text.c_str(), "%5dx%5d%c", &width, &height, &more) != 2 || std::min(width, height) < 1 ||
      std::max(width, height) > largest_side) {
    throw CLI::ValidationError("--frame", "expected a size such as 768x1024");
  }
  return {static_cast<double>(width), static_cast<double>(height)};
}

}  // namespace

int main(int argc, char** argv) try {
  // Has to come before any input or output on the standard streams.
  std::ios::sync_with_stdio(false);
  replay::Options options{.output = &std::cout};
  std::string script;
  bool list_levels = false;

  CLI::App usage{"Plays Marvendo without a window, from commands; reports events as lines of JSON."};
  usage.add_option("--seed", options.seed, "Feeds every source of chance (default 1)");
  usage.add_option("--assets", options.assets, "The baked assets (default: the build's own)")
      ->check(CLI::ExistingDirectory);
  usage.add_option("--data-dir", options.data_dir, "Keeps the store (default: it is thrown away)");
  usage.add_option_function<std::string>(
      "--frame", [&](const std::string& text) { options.frame = frame_from(text); },
      "WxH in pixels (default 768x1024)");
  usage.add_flag("--levels", list_levels, "Lists the levels and plays nothing");
  usage.add_option("script", script, "Commands, one a line (default: standard input)")->check(CLI::ExistingFile);
  try {
    usage.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // Asking for help also arrives as a ParseError, but with exit code 0.
    return usage.exit(error) == 0 ? 0 : bad_usage;
  }

  if (list_levels) {
    for (const app::Level& level : app::levels()) std::cout << level.name << '\n';
    return 0;
  }

  std::ifstream file(script);
  std::istream& commands = script.empty() ? std::cin : file;
  // The option check only proves that the file exists; opening it can still fail.
  if (!commands) {
    std::cerr << "cannot read " << script << '\n';
    return bad_usage;
  }
  replay::Driver driver(options);
  for (std::string line; std::getline(commands, line);) driver.command(line);
  return driver.failed() ? 1 : 0;
} catch (const std::exception& error) {
  std::cerr << error.what() << '\n';
  return 1;
}
