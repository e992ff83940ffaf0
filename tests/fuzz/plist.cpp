/*
 * Fuzzes a particle file: loads and plays it, then groups and restarts the running particles.
 */
#include "bench.h"

void fuzz::try_input(std::string_view input) {
  write_file("fuzzed.plist", input);
  Bench bench;
  auto* particles = bench.scene().add<engine::Particles>("fuzzed.plist", engine::canvas_centre);
  bench.play(1);
  bench.play(5);
  particles->set_grouped(true);
  particles->restart();
  bench.play(2);
}
