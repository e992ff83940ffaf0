#include "platform/desktop/file_store.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "platform/desktop/owned.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;
using Values = std::map<std::string, engine::Store::Value>;

constexpr const char* store_name = "store.json";
constexpr const char* lock_name = "store.lock";
constexpr std::string_view draft_mark = ".draft-";
constexpr std::size_t draft_letters = 6;

std::error_code last_error() { return {errno, std::generic_category()}; }

// What is made is made under a name of this form, and takes its own once it is whole and its owner's.
std::string draft_name(std::string_view of) {
  constexpr std::string_view letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  unsigned char random[draft_letters] = {};
  if (getrandom(random, sizeof random, 0) != sizeof random) {  // an old kernel: the clock and the process
    auto seed = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count()) ^ getpid();
    for (unsigned char& byte : random) byte = static_cast<unsigned char>(seed >>= 6);
  }
  std::string name = std::string(of) + std::string(draft_mark);
  for (const unsigned char byte : random) name += letters[byte % letters.size()];
  return name;
}

bool is_draft_of(std::string_view name, std::string_view of) {
  const std::size_t prefix = of.size() + draft_mark.size();
  return name.size() == prefix + draft_letters && name.starts_with(of) &&
         name.substr(of.size()).starts_with(draft_mark) &&
         std::all_of(name.begin() + prefix, name.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
}

// Only root may give away what it makes. A run as another user makes its own, as it always did; but what root cannot
// give to the folder's owner would be root's in a user's folder, and is not put in place.
bool give(int made, const struct stat& owner) {
  if (owner.st_uid == geteuid() && owner.st_gid == getegid()) return true;
  return fchown(made, owner.st_uid, owner.st_gid) == 0 || geteuid() != 0;
}

class Descriptor {
 public:
  explicit Descriptor(int descriptor = -1) : descriptor_(descriptor) {}
  Descriptor(Descriptor&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}
  Descriptor& operator=(Descriptor&&) = delete;
  ~Descriptor() {
    if (descriptor_ >= 0) close(descriptor_);
  }
  int get() const { return descriptor_; }
  int release() { return std::exchange(descriptor_, -1); }
  explicit operator bool() const { return descriptor_ >= 0; }

 private:
  int descriptor_;
};

Descriptor open_folder(const fs::path& directory) {
  return Descriptor(open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

struct Lock {
  enum State { held, busy, unsupported, unopened } state;
  Descriptor file;
  int error = 0;  // when unopened
};

// Drafts of the store are made only under the lock, so while it is held, those left are a killed copy's; a draft of
// the lock or of a folder is another copy's only for a moment, and that copy makes another. With AT_REMOVEDIR only
// empty folders go. Nothing else is touched: a parent may keep copies of their own beside the store.
void tidy_drafts(int folder, std::initializer_list<std::string_view> of, int how = 0) {
  const int listed = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const Owned<DIR, closedir> listing(listed < 0 ? nullptr : fdopendir(listed));
  if (!listing) {
    if (listed >= 0) close(listed);
    return;
  }
  while (const dirent* entry = readdir(listing.get())) {
    if (std::any_of(of.begin(), of.end(), [&](std::string_view name) { return is_draft_of(entry->d_name, name); })) {
      unlinkat(folder, entry->d_name, how);
    }
  }
}

// A new file of this process's own under a draft's name of `of`, made in the folder that was checked, where no link
// can lead it; its name is given.
Descriptor make_draft(int folder, std::string_view of, int flags, std::string& name) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = draft_name(of);
    const int made = openat(folder, name.c_str(), flags | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (made >= 0 || errno != EEXIST) return Descriptor(made);
  }
  return Descriptor();
}

// 0 or the error. What is at `to` is never replaced. A file is linked, so that it stays where it was until it is no
// longer needed there; a file system without links has it moved.
int link_unless_taken(int folder, const char* from, const char* to) {
  if (linkat(folder, from, folder, to, 0) == 0) return 0;
  if (errno != EPERM && errno != EOPNOTSUPP) return errno;
  return renameat2(folder, from, folder, to, RENAME_NOREPLACE) == 0 ? 0 : errno;
}

// A new file at `name` that is the owner's from the moment any other process can open it: made under a draft's name,
// given away, then linked into place. Its descriptor, or -1 and errno, which is EEXIST when another copy made it
// first and ENOENT when another copy tidied the draft. A file system that can neither link nor rename without
// replacing has it made in place, as ever.
int make_in_place(int folder, const char* name, int flags, const struct stat& owner) {
  std::string draft;
  Descriptor made = make_draft(folder, name, flags, draft);
  if (!made) return -1;
  int error = give(made.get(), owner) ? link_unless_taken(folder, draft.c_str(), name) : errno;
  unlinkat(folder, draft.c_str(), 0);
  if (error == EINVAL) {
    const int in_place = openat(folder, name, flags | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (in_place >= 0) give(in_place, owner);
    return in_place;
  }
  errno = error;
  return error == 0 ? made.release() : -1;
}

// What is locked against the other copies of the game is a file that only the store's owner can open, so that no one
// else who can read the folder can hold the game back. A run as root makes it theirs; of a lock that stood, only one
// of the owner's with no other name is changed: a hard link to anyone else's file is used as it is.
Lock take_lock(int folder, const struct stat& owner, std::chrono::milliseconds patience) {
  constexpr int flags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  int descriptor = -1;
  for (int attempt = 0; attempt < 3 && descriptor < 0; ++attempt) {
    descriptor = openat(folder, lock_name, flags);
    if (descriptor < 0 && errno == ENOENT) descriptor = make_in_place(folder, lock_name, flags, owner);
    if (descriptor < 0 && errno != EEXIST && errno != ENOENT) break;  // else another copy was making it: again
  }
  Descriptor file(descriptor);
  if (!file) return {Lock::unopened, std::move(file), errno};
  struct stat status {};
  if (fstat(file.get(), &status) == 0 && status.st_nlink == 1 && status.st_uid == owner.st_uid) {
    if (status.st_gid != owner.st_gid) {
      [[maybe_unused]] const int ignored = fchown(file.get(), owner.st_uid, owner.st_gid);
    }
    if ((status.st_mode & 077) != 0) fchmod(file.get(), 0600);
  }
  const auto give_up = std::chrono::steady_clock::now() + patience;
  while (flock(file.get(), LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK && errno != EINTR) return {Lock::unsupported, std::move(file)};  // no locks there
    if (std::chrono::steady_clock::now() >= give_up) return {Lock::busy, std::move(file)};
    std::this_thread::sleep_for(std::chrono::milliseconds(1));  // a healthy flush holds it a millisecond or two
  }
  return {Lock::held, std::move(file)};
}

// At most one byte more than `limit`; none when the file cannot be read.
std::optional<std::string> read_up_to(int file, std::size_t limit) {
  std::string text(limit + 1, '\0');
  std::size_t length = 0;
  while (length < text.size()) {
    const ssize_t got = read(file, text.data() + length, text.size() - length);
    if (got == 0) break;
    if (got < 0 && errno != EINTR) return std::nullopt;
    if (got > 0) length += got;
  }
  text.resize(length);
  return text;
}

struct Parsed {
  Values values;
  std::vector<std::string> unusable;  // keys whose values the game never writes
};

// None unless the text is a JSON object.
std::optional<Parsed> parse(const std::string& text) {
  const auto document = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!document.is_object()) return std::nullopt;
  Parsed parsed;
  for (const auto& [key, value] : document.items()) {
    if (value.is_boolean()) {
      parsed.values[key] = value.get<bool>();
    } else if (value.is_number_integer() && value.get<double>() == value.get<int>()) {
      parsed.values[key] = value.get<int>();
    } else {
      parsed.unusable.push_back(key);
    }
  }
  return parsed;
}

// The first few, so that a line stays a line.
std::string joined(const std::vector<std::string>& keys) {
  constexpr std::size_t named = 5;
  std::string text;
  for (std::size_t i = 0; i < std::min(keys.size(), named); ++i) text += (i == 0 ? "" : ", ") + keys[i];
  return keys.size() > named ? text + " and " + std::to_string(keys.size() - named) + " more" : text;
}

nlohmann::json to_json(const engine::Store::Value& value) {
  return std::visit([](auto plain) { return nlohmann::json(plain); }, value);
}

// The length of `"key":value,`.
std::size_t entry_size(const std::string& key, const nlohmann::json& value) {
  return nlohmann::json(key).dump().size() + value.dump().size() + 2;
}

// Indented while that fits under the limit that a start reads, else compact. Where even that would not fit, the
// game's own keys come first, then those that this process used, and as many of the others follow as leave room for
// each of the game's own to take its longest value, so that no later write of the run has to cut again; those left
// out are named.
std::string to_text(const Values& values, const std::set<std::string>& own, const std::set<std::string>& used,
                    std::vector<std::string>& left_out) {
  auto document = nlohmann::json::object();
  for (const auto& [key, value] : values) document[key] = to_json(value);
  if (std::string text = document.dump(2) + '\n'; text.size() <= FileStore::size_limit) return text;
  if (std::string text = document.dump() + '\n'; text.size() <= FileStore::size_limit) return text;

  std::vector<std::pair<std::string, std::size_t>> entries;
  for (const auto& [key, value] : values) entries.emplace_back(key, entry_size(key, to_json(value)));
  const auto rank = [&](const auto& entry) {
    return own.contains(entry.first) ? 0 : used.contains(entry.first) ? 1 : 2;
  };
  std::ranges::stable_sort(entries, {}, rank);
  std::size_t room = 0;
  for (const std::string& key : own) {
    const auto found = values.find(key);
    const std::size_t now = found == values.end() ? 0 : entry_size(key, to_json(found->second));
    room += entry_size(key, std::numeric_limits<int>::min()) - now;
  }
  auto kept = nlohmann::json::object();
  std::size_t length = 2;  // the braces and the line's end, less the last comma
  for (const auto& entry : entries) {
    const auto& [key, size] = entry;
    if (rank(entry) == 2 && length + size + room > FileStore::size_limit) {
      left_out.push_back(key);
    } else {
      length += size;
      kept[key] = to_json(values.at(key));
    }
  }
  return kept.dump() + '\n';
}

// Whether `name` is another name of the store.
bool same_file(int folder, const char* name) {
  struct stat store {};
  struct stat other {};
  return fstatat(folder, store_name, &store, AT_SYMLINK_NOFOLLOW) == 0 &&
         fstatat(folder, name, &other, AT_SYMLINK_NOFOLLOW) == 0 && store.st_dev == other.st_dev &&
         store.st_ino == other.st_ino;
}

// A write that makes no progress fails, as a full disk by the usual reading: trying it again would spin.
bool write_all(int file, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = write(file, text.data(), text.size());
    if (written == 0) errno = ENOSPC;
    if (written == 0 || (written < 0 && errno != EINTR)) return false;
    if (written > 0) text.remove_prefix(written);
  }
  return true;
}

struct Draft {
  std::string name;  // empty when none could be made
  std::error_code error;
};

// The text goes into a new draft, synced; it is removed unless it is whole and has the owner, group and mode of the
// store that it is to replace, or else those of the folder's owner, so that a run as root leaves the user a store that
// they can use.
Draft write_draft(int folder, const std::string& text, const struct stat& folder_status) {
  std::string name;
  const Descriptor file = make_draft(folder, store_name, O_RDWR, name);
  if (!file) return {"", last_error()};
  struct stat old {};
  if (fstatat(folder, store_name, &old, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(old.st_mode)) {
    old = folder_status;
    old.st_mode = 0600;
  }
  std::error_code error;
  if ((old.st_mode & 07777) != 0600 && fchmod(file.get(), old.st_mode & 0777) != 0) error = last_error();
  if (!error && !give(file.get(), old)) error = last_error();
  if (error || !write_all(file.get(), text) || fsync(file.get()) != 0) {
    if (!error) error = last_error();
    unlinkat(folder, name.c_str(), 0);
  }
  return {name, error};
}

// The whole draft is renamed over the store, so a reader finds all of the old or of the new. The folder is synced so
// that the rename, too, outlasts a crash.
std::error_code put_in_place(int folder, const std::string& draft) {
  if (renameat(folder, draft.c_str(), folder, store_name) != 0) {
    const std::error_code error = last_error();
    unlinkat(folder, draft.c_str(), 0);
    return error;
  }
  return fsync(folder) == 0 ? std::error_code() : last_error();
}

// A folder made 0700 under a draft's name, given to the owner of the one that it is made in by its descriptor, and only
// then renamed to `name`, so that no other process ever meets it as root's. 0 once a folder, or anything else, stands
// at the name, made here or by another copy meanwhile; ELOOP when the draft was swapped for something else.
int make_folder(int in, const char* name) {
  struct stat parent {};
  if (fstat(in, &parent) != 0) return errno;
  for (int attempt = 0; attempt < 3; ++attempt) {
    struct stat there {};
    if (fstatat(in, name, &there, AT_SYMLINK_NOFOLLOW) == 0) return 0;
    const std::string draft = draft_name(name);
    if (mkdirat(in, draft.c_str(), 0700) != 0) {
      if (errno == EEXIST) continue;
      return errno;
    }
    const Descriptor made(openat(in, draft.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!made && errno == ENOENT) continue;  // tidied by another copy, which has made the folder
    if (!made) return ELOOP;
    int error = give(made.get(), parent) ? 0 : errno;
    if (error == 0 && renameat2(in, draft.c_str(), in, name, RENAME_NOREPLACE) == 0) {
      tidy_drafts(in, {name}, AT_REMOVEDIR);  // a killed run's
      return 0;
    }
    if (error == 0) error = errno;
    unlinkat(in, draft.c_str(), AT_REMOVEDIR);
    if (error == EINVAL) {  // a file system that cannot rename without replacing: made in place, as ever
      if (mkdirat(in, name, 0700) != 0) return errno == EEXIST ? 0 : errno;
      const Descriptor in_place(openat(in, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
      if (!in_place) return ELOOP;
      return give(in_place.get(), parent) ? 0 : errno;
    }
    if (error != EEXIST && error != ENOTEMPTY && error != ENOENT) return error;  // else another copy made it first
  }
  return 0;  // and what stands there is looked at
}

fs::path absolute_in_environment(const char* name) {
  const char* value = std::getenv(name);
  return value && fs::path(value).is_absolute() ? value : "";
}

fs::path home_directory() {
  if (fs::path home = absolute_in_environment("HOME"); !home.empty()) return home;
  std::vector<char> buffer(std::max(sysconf(_SC_GETPW_R_SIZE_MAX), 16384L));
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found) return {};
  return fs::path(found->pw_dir).is_absolute() ? found->pw_dir : "";
}

}  // namespace

fs::path default_data_directory() {
  if (fs::path chosen = absolute_in_environment("XDG_DATA_HOME"); !chosen.empty()) return chosen / "marvendo";
  const fs::path home = home_directory();
  return home.empty() ? home : home / ".local/share/marvendo";
}

// Each one that is missing is made as a folder of a user's own data should be, and the user's, so that a run as root
// leaves nothing that the user cannot use.
std::optional<FileStore::Fault> FileStore::make_folders(const fs::path& directory) {
  std::optional<Descriptor> in;  // the folder in which the next is made
  in.emplace(open(directory.is_absolute() ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
  fs::path made;
  for (const fs::path& part : directory) {
    made /= part;
    if (!*in) return Fault{made.parent_path(), "cannot be looked at (" + last_error().message() + ")"};
    if (part.empty() || part == directory.root_path()) continue;
    if (const int error = make_folder(in->get(), part.c_str()); error == ELOOP) {
      return Fault{made, "was swapped for something else as it was made"};
    } else if (error != 0) {
      return Fault{made, "cannot be made as a folder (" + std::generic_category().message(error) + ")"};
    }
    in.emplace(openat(in->get(), part.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));  // a link of the user's is followed
    if (*in) continue;
    const std::error_code why = last_error();
    if (why == std::errc::not_a_directory) return Fault{made, "is not a folder"};
    std::error_code unread;
    const fs::path target = fs::read_symlink(made, unread);
    if (why == std::errc::no_such_file_or_directory && !unread) {
      return Fault{made, "is a link to " + target.string() + ", which is not there"};
    }
    return Fault{made, "cannot be looked at (" + why.message() + ")"};
  }
  return std::nullopt;
}

FileStore::FileStore(const fs::path& directory, engine::Console& console, std::set<std::string> own_keys)
    : directory_(directory), file_(directory / store_name), console_(console), own_keys_(std::move(own_keys)) {
  if (directory.empty()) {
    keep_hands_off("there is no home folder to keep it in");
    return;
  }
  const Descriptor folder = open_folder(directory);
  struct stat owner {};
  if (!folder || fstat(folder.get(), &owner) != 0) return;  // nothing kept yet, or a flush will say why not
  const Lock lock = take_lock(folder.get(), owner, std::chrono::milliseconds(0));
  // Without the lock, a draft of the store may be another copy's.
  if (lock.state == Lock::held) tidy_drafts(folder.get(), {store_name, lock_name});
  // A file that has to be put aside is put aside by a flush, under the lock.
  if (auto values = load(folder.get())) values_ = std::move(*values);
}

FileStore::~FileStore() {
  try {
    try_to_flush(lock_patience_at_exit, /*at_the_end=*/true);
  } catch (const std::exception&) {  // no memory left, say: what is lost is what a kill would lose
  }
}

// What can be used of the folder's file: empty when there is none. None when it is to be left alone, which has been
// said, or, in a flush, when it cannot be read now, which is given as `unread`. Nothing is changed here: a file that
// has to be put aside is noted, for the next write to put it aside.
std::optional<Values> FileStore::load(int folder, std::optional<Fault>* unread) {
  std::optional<Aside> before = std::exchange(aside_, std::nullopt);
  const auto refuse = [this](const std::string& why) -> std::optional<Values> {
    keep_hands_off(why + ": left as it is");
    return std::nullopt;
  };
  // In a flush, one fault of a flaky disk fails the flush as a write would: what was made of the file before stands,
  // and the flush is tried again.
  const auto cannot_read = [&] {
    const std::string why = "cannot be read (" + last_error().message() + ")";
    if (!unread) return refuse(why);
    aside_ = std::move(before);
    *unread = Fault{file_, why};
    return std::optional<Values>();
  };
  // A run as another user than the folder's owner (root, say) follows no link there: it could lead to a file that only
  // the one who runs it may read, whose values would then be written into the owner's store.
  struct stat status {};
  const bool as_another = fstat(folder, &status) != 0 || status.st_uid != geteuid();
  const int no_link = as_another ? O_NOFOLLOW : 0;
  // The type comes first, since opening a pipe may wait for a writer and opening a device may do anything.
  const bool found = fstatat(folder, store_name, &status, as_another ? AT_SYMLINK_NOFOLLOW : 0) == 0;
  if (!found && errno == ENOENT) return Values{};
  if (found && S_ISLNK(status.st_mode)) {
    std::error_code unread;
    const std::string target = fs::read_symlink(file_, unread).string();
    return refuse("a link to " + target + ", which is not followed in a folder of another user's");
  }
  if (found && !S_ISREG(status.st_mode)) return refuse("not a regular file");
  const Descriptor file(found ? openat(folder, store_name, O_RDONLY | O_NONBLOCK | O_CLOEXEC | no_link) : -1);
  if (!file || fstat(file.get(), &status) != 0) return cannot_read();
  if (!S_ISREG(status.st_mode)) return refuse("not a regular file");  // it was swapped meanwhile

  const std::string too_large = "larger than " + std::to_string(size_limit) + " bytes";
  const auto start_afresh = [&](const std::string& why) {
    aside_ = Aside{why, "starting afresh"};
    return std::optional(Values{});
  };
  if (static_cast<std::size_t>(status.st_size) > size_limit) return start_afresh(too_large);
  const std::optional<std::string> text = read_up_to(file.get(), size_limit);
  if (!text) return cannot_read();
  if (text->size() > size_limit) return start_afresh(too_large);
  std::optional<Parsed> parsed = parse(*text);
  if (!parsed) return start_afresh("garbled");
  // The parent keeps the whole of the original; the game keeps what it can use.
  if (!parsed->unusable.empty()) {
    aside_ = Aside{"holds values that the game cannot use (" + joined(parsed->unusable) + ")", "the others are kept"};
  }
  return std::move(parsed->values);
}

// Each file kept aside keeps its own name, which is given; empty when the file was gone meanwhile, so there is nothing
// to keep. None when the file has to stay where it is, which has been said.
std::optional<std::string> FileStore::keep_aside(int folder, const std::string& why) {
  std::string aside;
  int error = EEXIST;
  for (int number = 1; error == EEXIST && number <= 1000; ++number) {
    aside = std::string(store_name) + ".garbled" + (number == 1 ? "" : '.' + std::to_string(number));
    error = link_unless_taken(folder, store_name, aside.c_str());  // it stays until its replacement is renamed over it
    if (error == EEXIST && same_file(folder, aside.c_str())) return aside;  // linked by a flush that was cut short
  }
  if (error == ENOENT) return "";
  if (error == EEXIST) {
    keep_hands_off(why + ", and cannot be kept aside, since store.json.garbled up to " + aside +
                   " are all taken: left as it is");
    return std::nullopt;
  }
  if (error != 0) {
    keep_hands_off(why + ", and cannot be kept aside (" + std::generic_category().message(error) + "): left as it is");
    return std::nullopt;
  }
  return aside;
}

void FileStore::keep_hands_off(const std::string& why) {
  hands_off_ = true;
  console_.warn(file_.string(), why + "; progress is not kept this time");
}

std::optional<engine::Store::Value> FileStore::read(const std::string& key) {
  used_.insert(key);
  const auto found = values_.find(key);
  return found == values_.end() ? std::nullopt : std::optional(found->second);
}

void FileStore::write(const std::string& key, Value value) {
  used_.insert(key);
  if (read(key) == value) return;
  values_[key] = value;
  changes_[key] = value;
}

void FileStore::flush() { try_to_flush(lock_patience); }

void FileStore::step(engine::Seconds time) {
  if (!waiting_ || hands_off_) return;
  until_retry_ -= time;
  if (until_retry_ <= 0) try_to_flush(lock_patience);
}

// A flush that cannot be done keeps its changes waiting for a later one: soon when another copy holds the lock, after
// a few seconds when something is wrong, which is said once. Once a wait for the lock has been in vain, no flush waits
// again until the lock is had, so that a stuck copy costs one short wait and not one at every retry.
void FileStore::try_to_flush(std::chrono::milliseconds patience, bool at_the_end) {
  if ((changes_.empty() && !aside_) || hands_off_) return;  // what was read from a file to be put aside is a change
  if (lock_was_busy_ && !at_the_end) patience = std::chrono::milliseconds(0);
  std::vector<std::string> waiting;
  for (const auto& [key, value] : changes_) waiting.push_back(key);
  const std::optional<Fault> fault = merge_and_write(patience);
  if (hands_off_) return;  // which has been said
  waiting_ = fault.has_value();
  lock_was_busy_ = fault && fault->busy;
  if (!fault) {
    if (std::exchange(warned_of_writing_, false)) {
      console_.warn(file_.string(), "written after all: what was waiting is kept");
    }
    return;
  }
  // That a file to be put aside stays as it is, is said in the first warning; at the end only what is lost is.
  const bool first = !warned_of_writing_;
  const std::string what = first && !fault->left_as_it_is.empty() ? fault->left_as_it_is : fault->what;
  if (at_the_end && !waiting.empty()) {
    console_.warn(fault->where, what + ", so these are not kept: " + joined(waiting));
  } else if (at_the_end) {
    if (first && !fault->left_as_it_is.empty()) console_.warn(fault->where, what);
  } else if (!fault->busy && !std::exchange(warned_of_writing_, true)) {
    const std::string not_kept = waiting.empty() ? "" : ", so these are not kept yet: " + joined(waiting);
    console_.warn(fault->where, what + not_kept + "; tried again every few seconds");
  }
  until_retry_ = fault->busy ? retry_after_lock : retry_after_fault;
}

// Under the lock: what the file holds now, over what this process knew, with this process's changes over both. So
// nothing it knew is lost if the file has gone or been kept aside meanwhile.
std::optional<FileStore::Fault> FileStore::merge_and_write(std::chrono::milliseconds patience) {
  if (auto fault = make_folders(directory_)) return fault;
  const Descriptor folder = open_folder(directory_);
  struct stat owner {};
  if (!folder || fstat(folder.get(), &owner) != 0) {
    return Fault{directory_, "cannot be opened (" + last_error().message() + ")"};
  }
  // Where there are locks, nothing is written without one.
  const Lock lock = take_lock(folder.get(), owner, patience);
  if (lock.state == Lock::busy) {
    const std::string how_long = std::to_string(patience.count() / 1000);
    return Fault{directory_ / lock_name, "held by another copy of the game for " + how_long + " s", true};
  }
  if (lock.state == Lock::unopened) {
    const std::string why = lock.error == ELOOP
                                ? "is a link, which is not followed"
                                : "cannot be opened (" + std::generic_category().message(lock.error) + ")";
    if (aside_) {  // nothing is put aside without the lock
      keep_hands_off(aside_->why + ", and cannot be kept aside, since " + lock_name + " " + why + ": left as it is");
      return std::nullopt;
    }
    return Fault{directory_ / lock_name, why};
  }
  std::optional<Fault> unread;
  const std::optional<Values> written = load(folder.get(), &unread);
  if (unread) return unread;
  if (!written) return std::nullopt;  // it is to be left alone, which has been said
  Values merged = values_;
  for (const auto& [key, value] : *written) merged[key] = value;
  for (const auto& [key, value] : changes_) merged[key] = value;
  std::vector<std::string> left_out;
  const std::string text = to_text(merged, own_keys_, used_, left_out);
  std::optional<Aside> aside = aside_;
  if (!left_out.empty()) {
    const std::string why = "would grow larger than " + std::to_string(size_limit) + " bytes";
    const std::string others = left_out.size() == 1 ? " other is" : " others are";
    const std::string then = "the game's own values and those that this run used are kept, and " +
                             std::to_string(left_out.size()) + others + " left out (" + joined(left_out) + ")";
    aside = Aside{aside ? aside->why + ", and " + why : why, then};
    for (const std::string& key : left_out) merged.erase(key);
  }

  // The file that the next start reads is never gone before its replacement is whole: the draft is written first,
  // then the file is kept aside under its other name, and only then is the draft renamed over it.
  const Draft draft = write_draft(folder.get(), text, owner);
  if (draft.error) {
    const std::string why = draft.error.message();
    // A folder that refuses a new file refuses to keep one aside too; one that has no room now may have some later.
    const bool refused = draft.error == std::errc::permission_denied ||
                         draft.error == std::errc::operation_not_permitted ||
                         draft.error == std::errc::read_only_file_system;
    if (aside && draft.name.empty() && refused) {
      keep_hands_off(aside->why + ", and cannot be kept aside (" + why + "): left as it is");
      return std::nullopt;
    }
    Fault fault{file_, "cannot be written (" + why + ")"};
    if (aside) {
      fault.left_as_it_is = aside->why + ", and what replaces it cannot be written (" + why + "): left as it is";
    }
    return fault;
  }
  std::optional<std::string> kept_as;
  if (aside && !(kept_as = keep_aside(folder.get(), aside->why))) {
    unlinkat(folder.get(), draft.name.c_str(), 0);
    return std::nullopt;
  }
  if (const std::error_code error = put_in_place(folder.get(), draft.name)) {
    return Fault{file_, "cannot be written (" + error.message() + ")"};
  }
  if (aside) {
    console_.warn(file_.string(), aside->why + (kept_as->empty() ? "" : "; kept as " + *kept_as) + "; " + aside->then);
  }
  values_ = std::move(merged);
  changes_.clear();
  aside_.reset();
  return std::nullopt;
}

}  // namespace desktop
