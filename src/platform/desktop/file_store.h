#pragma once

#include <map>
#include <set>
#include <system_error>

#include "engine/host.h"

namespace desktop {

// Where progress is kept unless a folder is named: $XDG_DATA_HOME/marvendo, else ~/.local/share/marvendo, with the home
// from $HOME or else the password database. Empty when there is no home.
std::filesystem::path default_data_directory();

// The store as `store.json` in a directory, which is made when there is something to keep. Copies of the game may share
// the directory: a flush locks it, reads what the others wrote and puts this process's own changes over that. A garbled
// file, or one larger than `size_limit`, is kept aside as `store.json.garbled` (then `.garbled.2` and so on). A file
// that cannot be read or is not a regular file, or a garbled one that cannot be kept aside, is left as it is, and
// nothing is written in that run; so too without a directory (an empty path). Trouble is told to the console, once,
// and the values then last as long as the process.
class FileStore : public engine::Store {
 public:
  static constexpr std::size_t size_limit = 65536;  // bytes; a real store is a few hundred

  FileStore(const std::filesystem::path& directory, engine::Console& console);
  FileStore(const FileStore&) = delete;
  FileStore& operator=(const FileStore&) = delete;
  ~FileStore() override;  // flushes

  std::optional<Value> read(const std::string& key) override;
  void write(const std::string& key, Value value) override;
  void flush() override;

 private:
  std::optional<std::map<std::string, Value>> load(int folder);
  bool keep_aside(int folder, const std::string& why, const std::string& then = "starting afresh");
  std::error_code merge_and_write();
  void keep_hands_off(const std::string& why);

  std::filesystem::path directory_, file_;
  engine::Console& console_;
  std::map<std::string, Value> values_;
  std::map<std::string, Value> changes_;  // since the last flush; they win over what other copies wrote
  std::set<std::string> used_;            // read or written here: kept first when the file would grow too large
  bool hands_off_ = false;
  bool warned_of_writing_ = false;
};

}  // namespace desktop
