#include <cstdlib>

#include "bench.h"
#include "platform/desktop/file_store.h"

// Whatever was in the file, what is written next must come back from a file that is sound.
void fuzz::try_input(std::string_view input) {
  struct Strict : engine::Console {
    void warn(const std::string&, const std::string&) override { std::abort(); }
  } strict;
  engine::Console lenient;
  const engine::Store::Value value = 7;

  write_file("store.json", input);
  desktop::FileStore(folder(), lenient).write("fuzzed", value);
  if (desktop::FileStore(folder(), strict).read("fuzzed") != value) std::abort();
  // Each garbled one is kept aside under a name of its own: they would pile up.
  for (const auto& entry : std::filesystem::directory_iterator(folder())) {
    if (entry.path().filename().string().starts_with("store.json.garbled")) std::filesystem::remove(entry.path());
  }
}
