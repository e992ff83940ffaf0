#pragma once

#include <chrono>
#include <map>
#include <set>
#include <system_error>

#include "engine/host.h"

namespace desktop {

// Where progress is kept unless a folder is named: $XDG_DATA_HOME/marvendo, else ~/.local/share/marvendo, with the home
// from $HOME or else the password database. Empty when there is no home.
std::filesystem::path default_data_directory();

// The store as `store.json` in a directory, which is made 0700 when there is something to keep. Copies of the game may
// share the directory: a flush takes the lock of `store.lock`, which only the store's owner can open, reads what the
// others wrote and puts this process's own changes over that. A flush that does not get the lock within
// `lock_patience`, or that fails, keeps its changes waiting and tries again at a later step, which does not wait for
// the lock again until it has had it; at the end it waits a few seconds for the lock. A garbled file, one with values
// that the game never writes, or one larger than `size_limit`, is kept aside as `store.json.garbled` (then
// `.garbled.2` and so on), and what can be used of it is kept. It is kept aside only by the flush that replaces it,
// once the replacement is whole, so that until then the next start still finds it; what was read of it counts as a
// change until that flush is done. A file that cannot be read at the start or is not a regular file (nor, for another
// user than the directory's owner, a link), or one that cannot be kept aside, is left as it is, and nothing is written
// in that run; so too without a directory (an empty path). One that cannot be read in a flush fails that flush only.
// Trouble is told to the console, once, and the values then last as long as the process. What replaces a file keeps
// its owner, group and mode. Each folder and file is made under a draft's name (its own, `.draft-` and six letters) in
// the folder that was opened and checked, given to the folder's owner, or the store's, by its descriptor, and only then
// given its name; what root cannot give away is not put in place, and the flush waits as a failed one does.
class FileStore : public engine::Store {
 public:
  static constexpr std::size_t size_limit = 65536;  // bytes; a real store is a few hundred
  // How long a flush waits for another copy's lock before it defers: a healthy flush holds the lock for some
  // milliseconds, and for 85 at the most seen on a loaded machine, so this waits out any but a stuck one.
  static constexpr std::chrono::milliseconds lock_patience{300};
  static constexpr engine::Seconds retry_after_lock = 0.25;
  static constexpr engine::Seconds retry_after_fault = 3;
  static constexpr std::chrono::milliseconds lock_patience_at_exit{5000};

  // `own_keys` are those that the game itself writes: kept first should the file grow too large.
  FileStore(const std::filesystem::path& directory, engine::Console& console, std::set<std::string> own_keys = {});
  FileStore(const FileStore&) = delete;
  FileStore& operator=(const FileStore&) = delete;
  ~FileStore() override;  // flushes, waiting a while for another copy's lock

  std::optional<Value> read(const std::string& key) override;
  void write(const std::string& key, Value value) override;
  void flush() override;
  void step(engine::Seconds time) override;

  // What kept a flush from being done.
  struct Fault {
    std::filesystem::path where;
    std::string what;
    bool busy = false;            // another copy holds the lock
    std::string left_as_it_is{};  // said first in place of `what` when a file to be put aside stays
  };

 private:
  // Why the file has to be put aside, and what is kept of it.
  struct Aside {
    std::string why, then;
  };

  static std::optional<Fault> make_folders(const std::filesystem::path& directory);
  std::optional<std::map<std::string, Value>> load(int folder, std::optional<Fault>* unread = nullptr);
  std::optional<std::string> keep_aside(int folder, const std::string& why);
  void try_to_flush(std::chrono::milliseconds patience, bool at_the_end = false);
  std::optional<Fault> merge_and_write(std::chrono::milliseconds patience);
  void keep_hands_off(const std::string& why);

  std::filesystem::path directory_, file_;
  engine::Console& console_;
  std::set<std::string> own_keys_;
  std::map<std::string, Value> values_;
  std::map<std::string, Value> changes_;  // since the last flush; they win over what other copies wrote
  std::set<std::string> used_;            // read or written here: kept first when the file would grow too large
  std::optional<Aside> aside_;            // of the file read last: a flush is due even without changes
  bool hands_off_ = false;
  bool warned_of_writing_ = false;  // and not yet said that it was written after all
  bool waiting_ = false;            // a flush could not be done: it is tried again
  bool lock_was_busy_ = false;      // and the lock was held all the while that it waited
  engine::Seconds until_retry_ = 0;
};

}  // namespace desktop
