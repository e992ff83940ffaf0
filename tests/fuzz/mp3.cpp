#include <cstdlib>

#include "bench.h"
#include "platform/desktop/cut_off.h"

// Besides what the sanitizers catch: a file that is whole, short of its last byte, is cut off.
void fuzz::try_input(std::string_view input) {
  const auto file = folder() / "fuzzed.mp3";
  if (!desktop::mp3_frames(input)) return;
  write_file(file.filename().string(), input.substr(0, input.size() - 1));
  if (!desktop::is_cut_off_mp3(file)) std::abort();
}
