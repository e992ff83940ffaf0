#pragma once

#include <map>

#include "engine/host.h"

namespace desktop {

// The store as `store.json` in a directory, which is made when there is something to keep. A garbled file is moved to
// `store.json.garbled`. Trouble is told to the console, once, and the values then last as long as the process.
class FileStore : public engine::Store {
 public:
  FileStore(const std::filesystem::path& directory, engine::Console& console);
  FileStore(const FileStore&) = delete;
  FileStore& operator=(const FileStore&) = delete;
  ~FileStore() override;  // flushes

  std::optional<Value> read(const std::string& key) override;
  void write(const std::string& key, Value value) override;
  void flush() override;

 private:
  std::filesystem::path file_;
  engine::Console& console_;
  std::map<std::string, Value> values_;
  bool changed_ = false;
  bool warned_of_writing_ = false;
};

}  // namespace desktop
