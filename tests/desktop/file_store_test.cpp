#include "platform/desktop/file_store.h"

#include <fcntl.h>
#include <grp.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <pwd.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/ucontext.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <thread>

#include "desktop/support.h"
#include "platform/desktop/options.h"

namespace desktop {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::UnorderedElementsAreArray;
using Value = engine::Store::Value;
using Lines = std::vector<std::string>;

struct FileStoreTest : testing::Test {
  Scratch scratch;
  Warnings warnings;
};

// But the lock, which stays.
std::vector<std::string> names_in(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().filename() != "store.lock") names.push_back(entry.path().filename());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Runs `work` in a child process, which has ten seconds for it. The child's warnings come back, or none when it did
// not finish. A child that is `traced` stops before its work for `traced`, which follows it to its end and gives back
// how it ended.
std::optional<Lines> in_child(const std::function<void(engine::Console&)>& work, bool held_back = false,
                              const std::function<int(pid_t)>& traced = {}) {
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) return std::nullopt;
  const pid_t child = fork();
  if (child == 0) {
    close(pipe_ends[0]);
    alarm(10);
    if (traced && (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0 || raise(SIGSTOP) != 0)) _exit(4);
    const passwd* nobody = getpwnam("nobody");
    if (held_back && geteuid() == 0 &&
        (!nobody || setgroups(0, nullptr) != 0 || setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0)) {
      _exit(2);
    }
    Warnings heard;
    work(heard);
    std::string text;
    for (const std::string& line : heard.lines) text += line + '\n';
    const bool sent = write(pipe_ends[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
    _exit(sent ? 0 : 3);
  }
  close(pipe_ends[1]);
  int status = traced ? traced(child) : 0;  // a traced child writes its few lines into the pipe without waiting
  std::string text;
  char buffer[4096];
  for (ssize_t got; (got = read(pipe_ends[0], buffer, sizeof buffer)) > 0;) text.append(buffer, got);
  close(pipe_ends[0]);
  if (!traced) waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  Lines lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

// Permissions hold back any user but root, who becomes `nobody` in a child that is held back: the folder is made
// theirs. False when that cannot be done.
bool can_be_held_back(const fs::path& folder) {
  if (geteuid() != 0) return true;
  const passwd* nobody = getpwnam("nobody");
  if (!nobody) return false;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (lchown(entry.path().c_str(), nobody->pw_uid, nobody->pw_gid) != 0) return false;
  }
  return chown(folder.c_str(), nobody->pw_uid, nobody->pw_gid) == 0;
}

// For the rest of this process, each call of `number` gets `action` from a seccomp filter; with `flags`, only a call
// whose third argument holds them all (its low half, as on a little-endian machine).
bool filter_call(long number, std::uint32_t action, std::uint32_t flags = 0) {
  sock_filter filter[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<std::uint32_t>(number), 0, 4),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[2])),
      BPF_STMT(BPF_ALU | BPF_AND | BPF_K, flags),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, flags, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, action),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  const sock_fprog program{std::size(filter), filter};
  return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

int sleeps = 0, let_go_at_first_sleep = -1;

// For the rest of this process each sleep is counted and cut short, and the first lets go of the lock of
// `let_go_at_first_sleep`, if any. False on a machine whose registers this does not know.
bool count_sleeps() {
#if defined(__x86_64__)
  struct sigaction action {};
  action.sa_flags = SA_SIGINFO;
  action.sa_sigaction = [](int, siginfo_t*, void* context) {
    if (sleeps++ == 0 && let_go_at_first_sleep >= 0) flock(let_go_at_first_sleep, LOCK_UN);
    static_cast<ucontext_t*>(context)->uc_mcontext.gregs[REG_RAX] = 0;  // as if it had slept
  };
  return sigaction(SIGSYS, &action, nullptr) == 0 && filter_call(SYS_nanosleep, SECCOMP_RET_TRAP) &&
         filter_call(SYS_clock_nanosleep, SECCOMP_RET_TRAP);
#else
  return false;
#endif
}

#if defined(__x86_64__)
// Follows a traced child to its end: `at_call` sees each entry to a call and each return from one, with the child's
// registers (the call in orig_rax; on leaving, the result in rax), which it may change, until it answers false. How
// the child ended.
int follow_calls(pid_t child, const std::function<bool(bool inside, user_regs_struct& registers)>& at_call) {
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFSTOPPED(status)) return status;  // at its SIGSTOP
  ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
  bool inside = false, watching = true;
  int passed_on = 0;
  for (;;) {
    ptrace(watching ? PTRACE_SYSCALL : PTRACE_CONT, child, nullptr, passed_on);
    passed_on = 0;
    if (waitpid(child, &status, 0) != child || !WIFSTOPPED(status)) return status;
    if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
      passed_on = WSTOPSIG(status);
      continue;
    }
    inside = !inside;
    user_regs_struct registers{};
    ptrace(PTRACE_GETREGS, child, nullptr, &registers);
    watching = at_call(inside, registers);
    ptrace(PTRACE_SETREGS, child, nullptr, &registers);
  }
}

// Whether the call that was left made a folder or a file.
bool made(const user_regs_struct& call) {
  const auto number = static_cast<long>(call.orig_rax);
  const bool creating =
      (number == SYS_openat && (call.rdx & O_CREAT) != 0) || (number == SYS_open && (call.rsi & O_CREAT) != 0);
  return (number == SYS_mkdir || number == SYS_mkdirat || creating) && static_cast<long>(call.rax) >= 0;
}
#endif

// Where calls are not followed: the traced child is ended. How it ended.
[[maybe_unused]] int end_untraced(pid_t child) {
  int status = 0;
  kill(child, SIGKILL);
  waitpid(child, &status, 0);
  return status;
}

// Follows a traced child to its end, and calls `then` once, right after the `nth` call that made a folder or a file.
// How the child ended.
int after_made(pid_t child, int nth, const std::function<void()>& then) {
#if defined(__x86_64__)
  return follow_calls(child, [&](bool inside, const user_regs_struct& call) {
    if (inside || !made(call) || --nth > 0) return true;
    then();
    return false;
  });
#else
  (void)nth, (void)then;
  return end_untraced(child);
#endif
}

TEST_F(FileStoreTest, FlushedValuesAreThereForTheNextStart) {
  FileStore store(scratch / "not/yet/made", warnings);
  store.write("seen", true);
  store.write("level", -7);
  store.flush();

  FileStore next(scratch / "not/yet/made", warnings);
  EXPECT_EQ(next.read("seen"), Value(true));
  EXPECT_EQ(next.read("level"), Value(-7));
  EXPECT_EQ(next.read("other"), std::nullopt);
  EXPECT_THAT(warnings.lines, IsEmpty());
  for (const char* made : {"not", "not/yet", "not/yet/made"}) {
    EXPECT_EQ(fs::status(scratch / made).permissions(), fs::perms::owner_all) << made;  // a user's own data
  }
}

// Each one is kept, as is one far larger than a store could be, before it is read whole.
TEST_F(FileStoreTest, AGarbledFileIsKeptAsideWithOneWarning) {
  const std::string padded = R"({"level": 3)" + std::string(1 << 20, ' ') + '}';
  std::vector<std::string> garbled_ones{"", "\xff\xfe", R"({"level": 3)", "[3]", padded};
  for (const std::string& garbled : garbled_ones) {
    SCOPED_TRACE(garbled.substr(0, 20));
    warnings.lines.clear();
    write_file(scratch / "store.json", garbled);

    EXPECT_EQ(FileStore(scratch.path(), warnings).read("level"), std::nullopt);
    FileStore(scratch.path(), warnings).write("level", 1);
    EXPECT_EQ(FileStore(scratch.path(), warnings).read("level"), Value(1));
    EXPECT_THAT(warnings.lines, ElementsAre(HasSubstr("store.json")));
  }

  std::vector<std::string> kept;
  for (const std::string& name : names_in(scratch.path())) {
    if (name != "store.json") kept.push_back(read_file(scratch / name));
  }
  EXPECT_THAT(kept, UnorderedElementsAreArray(garbled_ones));
}

// The parent keeps the whole file aside, and the game keeps what it can use of it.
TEST_F(FileStoreTest, AValueThatTheGameNeverWritesCostsNoOtherValue) {
  const std::string odd_ones[] = {R"("yes")", "1.5", "null", "99999999999", "-2147483649", "[1]", R"({"a": 1})"};
  for (const std::string& odd : odd_ones) {
    SCOPED_TRACE(odd);
    warnings.lines.clear();
    const fs::path folder = scratch / std::to_string(&odd - odd_ones);
    fs::create_directory(folder);
    const std::string text = R"({"ElephantLockOpen3": 1, "odd": )" + odd + R"(, "isFirst": true})";
    write_file(folder / "store.json", text);

    FileStore(folder, warnings).write("OpenLevelNo", 1);
    FileStore next(folder, warnings);
    EXPECT_EQ(next.read("ElephantLockOpen3"), Value(1));
    EXPECT_EQ(next.read("isFirst"), Value(true));
    EXPECT_EQ(next.read("OpenLevelNo"), Value(1));
    EXPECT_EQ(next.read("odd"), std::nullopt);
    EXPECT_EQ(read_file(folder / "store.json.garbled"), text);
    EXPECT_THAT(warnings.lines, ElementsAre(AllOf(HasSubstr("store.json:"), HasSubstr("odd"),
                                                  HasSubstr("kept as store.json.garbled"))));
  }
}

// A compact file of others' keys after `text`, just under the limit that a start reads. The padding's key sorts last.
std::string crowded_store(std::size_t size, std::string text = R"({"ElephantLockOpen1":1)") {
  for (int key = 0; text.size() + 40 < size; ++key) text += R"(,"k)" + std::to_string(key) + R"(":1)";
  const std::string end = R"(":1})";
  return text + R"(,"padding)" + std::string(size - text.size() - end.size() - 9, '.') + end;
}

// A start refuses a file over the limit, so none is ever written: the game's values come through whatever else the
// file holds, and the parent keeps the original when something has to be left out.
TEST_F(FileStoreTest, AStoreNearTheLimitIsNeverWrittenLarger) {
  const struct {
    std::size_t size;
    bool others_kept;
  } cases[] = {{64003, true}, {FileStore::size_limit - 10, false}};
  for (const auto& [size, others_kept] : cases) {
    SCOPED_TRACE(size);
    warnings.lines.clear();
    const fs::path folder = scratch / std::to_string(size);
    fs::create_directory(folder);
    const std::string original = crowded_store(size);
    ASSERT_EQ(original.size(), size);
    write_file(folder / "store.json", original);

    {
      FileStore store(folder, warnings);
      ASSERT_EQ(store.read("ElephantLockOpen1"), Value(1));  // as the kitty map reads its locks
      store.write("ElephantLockOpen3", 1);
      store.flush();
      store.write("OpenLevelNo", 1);
    }
    EXPECT_LE(fs::file_size(folder / "store.json"), FileStore::size_limit);
    FileStore next(folder, warnings);
    for (const char* key : {"ElephantLockOpen1", "ElephantLockOpen3", "OpenLevelNo"}) {
      EXPECT_EQ(next.read(key), Value(1)) << key;
    }
    if (others_kept) {
      EXPECT_EQ(next.read("k5000"), Value(1));
      EXPECT_THAT(warnings.lines, IsEmpty());
    } else {
      EXPECT_EQ(read_file(folder / "store.json.garbled"), original);
      EXPECT_THAT(warnings.lines, ElementsAre(AllOf(HasSubstr("larger than"), HasSubstr("left out"))));
    }
  }
}

// Stores that a run has to put aside: one for a value that the game never writes, and one that the run's unlock cuts
// at the limit. Both hold the unlocks of activities 2 and 4.
struct PutAside {
  const char* name;
  std::string text;
  bool put_aside_unchanged;  // by a run that changes nothing, at its end
};
std::vector<PutAside> stores_put_aside() {
  const std::string opening = R"({"ElephantLockOpen2":1,"ElephantLockOpen4":1,"OpenLevelNo":1,"isFirst":true)";
  return {{"an odd value",
           R"({"isFirst": true, "OpenLevelNo": 1, "ElephantLockOpen2": 1, "ElephantLockOpen4": 1, )"
           R"("volume": 0.5})",
           true},
          {"a store cut at the limit", crowded_store(65530, opening), false}};
}

// As the game plays on the kitty map: the unlocks are read, and one more is flushed unless the run changes nothing.
// Retried as play goes on, then ended.
void unlock_one_more(const fs::path& folder, engine::Console& console, bool changes) {
  FileStore store(folder, console);
  for (const char* key : {"isFirst", "OpenLevelNo", "ElephantLockOpen2", "ElephantLockOpen4"}) {
    if (!store.read(key)) std::abort();
  }
  if (!changes) return;
  store.write("ElephantLockOpen3", 1);
  store.flush();
  for (int retry = 0; retry < 20; ++retry) store.step(FileStore::retry_after_fault);
}

// The file that the next start reads is never gone before its replacement is whole, however the run that puts it
// aside ends.
TEST_F(FileStoreTest, AStoreIsNeverPutAsideBeforeItsReplacementIsWhole) {
  const rlimit ten_bytes{10, RLIM_INFINITY};
  enum End { unchanged, no_links, killed_at_fsync, killed_at_rename, disk_full, no_room, lock_unopened };
  const char* end_names[] = {
      "nothing changed", "on a file system without links", "killed at the first fsync", "killed before the rename",
      "disk full",       "no room for a new file",         "lock cannot be opened"};
  for (const PutAside& start : stores_put_aside()) {
    for (const End end : {unchanged, no_links, killed_at_fsync, killed_at_rename, disk_full, no_room, lock_unopened}) {
      SCOPED_TRACE(std::string(start.name) + ", " + end_names[end]);
      const fs::path folder = scratch / (std::string(start.name) + ", " + end_names[end]);
      fs::create_directory(folder);
      write_file(folder / "store.json", start.text);
      if (end == lock_unopened) fs::create_symlink(folder / "gone", folder / "store.lock");

      if (end == killed_at_fsync || end == killed_at_rename) {
        const auto killed = [&] {
          const rlimit no_core{0, 0};
          setrlimit(RLIMIT_CORE, &no_core);
          const long call = end == killed_at_fsync ? SYS_fsync : SYS_renameat;
          if (!filter_call(call, SECCOMP_RET_KILL_PROCESS)) std::abort();
          engine::Console quiet;
          unlock_one_more(folder, quiet, true);
        };
        EXPECT_EXIT(killed(), testing::KilledBySignal(SIGSYS), "");
      } else {
        const auto lines = in_child([&](engine::Console& console) {
          std::signal(SIGXFSZ, SIG_IGN);
          if (end == disk_full) setrlimit(RLIMIT_FSIZE, &ten_bytes);
          // as when the disk has no inode left for a draft, which is made for writing with O_EXCL (the lock is made
          // for reading)
          if (end == no_room && !filter_call(SYS_openat, SECCOMP_RET_ERRNO | ENOSPC, O_EXCL | O_RDWR)) {
            std::abort();
          }
          if (end == no_links && !filter_call(SYS_linkat, SECCOMP_RET_ERRNO | EPERM)) std::abort();
          unlock_one_more(folder, console, end != unchanged);
        });
        ASSERT_TRUE(lines) << "it did not end";
        if (end == disk_full || end == no_room) {
          EXPECT_THAT(*lines, testing::Contains(HasSubstr("tried again every few seconds")).Times(1));
          EXPECT_THAT(*lines, testing::Contains(HasSubstr("larger than")).Times(testing::Le(1)));
          EXPECT_THAT(*lines, testing::Contains(HasSubstr("left as it is")).Times(1));
          EXPECT_THAT(*lines, testing::Each(Not(HasSubstr("ElephantLockOpen2"))));
        }
      }
      const bool put_aside =
          end == no_links || end == killed_at_rename || (end == unchanged && start.put_aside_unchanged);
      EXPECT_EQ(fs::exists(folder / "store.json.garbled"), put_aside);
      if (put_aside) {
        EXPECT_EQ(read_file(folder / "store.json.garbled"), start.text);
      }

      {
        FileStore next(folder, warnings);
        EXPECT_EQ(next.read("ElephantLockOpen2"), Value(1));
        EXPECT_EQ(next.read("ElephantLockOpen4"), Value(1));
      }
      if (end == killed_at_rename) {  // what the killed run kept aside is not kept again
        EXPECT_THAT(names_in(folder), ElementsAre("store.json", "store.json.garbled"));
      }
    }
  }
}

// What replaces a store that is put aside or cut is the user's store as before.
TEST_F(FileStoreTest, AStorePutAsideOrCutKeepsItsOwnerGroupAndMode) {
  const passwd* nobody = getpwnam("nobody");
  for (const PutAside& start : stores_put_aside()) {
    SCOPED_TRACE(start.name);
    warnings.lines.clear();
    const fs::path folder = scratch / start.name, file = folder / "store.json";
    fs::create_directory(folder);
    write_file(file, start.text);
    chmod(file.c_str(), 0644);
    if (geteuid() == 0 && nobody) {
      ASSERT_EQ(chown(file.c_str(), nobody->pw_uid, nobody->pw_gid), 0);  // so that a run as root has to give it back
    }
    struct stat before {
    }, after{};
    ASSERT_EQ(stat(file.c_str(), &before), 0);

    unlock_one_more(folder, warnings, true);
    ASSERT_EQ(stat(file.c_str(), &after), 0);
    EXPECT_NE(before.st_ino, after.st_ino) << "not replaced";
    EXPECT_EQ(after.st_mode & 07777, 0644);
    EXPECT_EQ(std::pair(after.st_uid, after.st_gid), std::pair(before.st_uid, before.st_gid));
    EXPECT_THAT(warnings.lines, ElementsAre(HasSubstr("kept as store.json.garbled")));
  }
  EXPECT_THAT(warnings.lines, ElementsAre(HasSubstr("and 1 other is left out (padding")));
}

// Each is said once, naming what is wrong and what is not kept; what waits is tried again every few seconds of play,
// and said to be kept once it is.
TEST_F(FileStoreTest, WhatCannotBeWrittenWaitsAndIsTriedAgain) {
  const rlimit ten_bytes{10, RLIM_INFINITY}, no_limit{RLIM_INFINITY, RLIM_INFINITY};
  const struct {
    const char* name;
    std::function<void(const fs::path&)> spoil, mend;
    const char* said;
  } cases[] = {
      {"a file where the folder should be", [](const fs::path& at) { write_file(at, "x"); },
       [](const fs::path& at) { fs::remove(at); }, "data: is not a folder"},
      {"a link to nothing", [](const fs::path& at) { fs::create_symlink(at.parent_path() / "gone", at); },
       [](const fs::path& at) { fs::create_directory(at.parent_path() / "gone"); }, "data: is a link to"},
      {"a full disk", [&](const fs::path&) { setrlimit(RLIMIT_FSIZE, &ten_bytes); },
       [&](const fs::path&) { setrlimit(RLIMIT_FSIZE, &no_limit); }, "store.json: cannot be written (File too large)"},
      {"a link at the lock's name",
       [](const fs::path& at) {
         fs::create_directory(at);
         fs::create_symlink(write_file(at / "elsewhere", ""), at / "store.lock");
       },
       [](const fs::path& at) { fs::remove(at / "store.lock"); }, "store.lock: is a link, which is not followed"},
  };
  for (const auto& one : cases) {
    SCOPED_TRACE(one.name);
    const fs::path data = scratch / one.name / "data";
    fs::create_directory(data.parent_path());
    const auto lines = in_child([&](engine::Console& console) {
      std::signal(SIGXFSZ, SIG_IGN);
      one.spoil(data);
      FileStore store(data, console);
      for (int level : {1, 2}) {
        store.write("level", level);
        store.flush();
      }
      store.step(FileStore::retry_after_fault);
      if (store.read("level") != Value(2)) std::abort();
      one.mend(data);
      for (int frame = 0; frame < 60 * 5; ++frame) store.step(1.0 / 60);
      if (FileStore(data, console).read("level") != Value(2)) std::abort();
    });
    ASSERT_TRUE(lines) << "not written after the mend";
    EXPECT_THAT(*lines, ElementsAre(AllOf(HasSubstr(one.said), HasSubstr("not kept yet: level")),
                                    HasSubstr("store.json: written after all")));
  }
}

// A kill may also come between the draft and its rename: the next start clears what is left.
TEST_F(FileStoreTest, AKillInMidWriteLeavesTheOldValuesAndNoDraft) {
  FileStore(scratch.path(), warnings).write("level", 1);

  const auto die_at_the_tenth_byte = [&] {
    const rlimit no_core{0, 0}, ten_bytes{10, 10};
    setrlimit(RLIMIT_CORE, &no_core);
    setrlimit(RLIMIT_FSIZE, &ten_bytes);
    std::signal(SIGXFSZ, SIG_DFL);
    FileStore(scratch.path(), warnings).write("level", 2);
  };
  EXPECT_EXIT(die_at_the_tenth_byte(), testing::KilledBySignal(SIGXFSZ), "");
  ASSERT_EQ(names_in(scratch.path()).size(), 2);

  EXPECT_EQ(FileStore(scratch.path(), warnings).read("level"), Value(1));
  EXPECT_THAT(names_in(scratch.path()), ElementsAre("store.json"));
  EXPECT_THAT(warnings.lines, IsEmpty());
}

// A parent's copies beside the store stay, whatever number they end in: only the names that the game gives its own
// drafts are tidied, and of a folder's drafts only empty folders.
TEST_F(FileStoreTest, AStartRemovesOnlyTheGamesOwnDrafts) {
  const pid_t ended = fork();
  if (ended == 0) _exit(0);
  waitpid(ended, nullptr, 0);
  const fs::path data = scratch / "data";
  fs::create_directory(data);
  const std::vector<std::string> theirs{"store.json.20241229", "store.json.7", "store.json." + std::to_string(ended),
                                        "store.json.draft-mine", "store.lock.draft-mine"};
  for (const std::string& name : theirs) write_file(data / name, "{");
  write_file(data / "store.json.draft-Ab12Cd", "{");
  write_file(data / "store.lock.draft-Ab12Cd", "");
  fs::create_directory(scratch / "data.draft-Empty1");
  fs::create_directory(scratch / "data.draft-Full01");
  write_file(scratch / "data.draft-Full01/theirs", "{");
  write_file(scratch / "data.draft-File01", "{");
  const FileStore start(data, warnings);
  EXPECT_THAT(names_in(data), UnorderedElementsAreArray(theirs));
  EXPECT_THAT(names_in(scratch.path()),
              ElementsAre("data", "data.draft-Empty1", "data.draft-File01", "data.draft-Full01"));

  fs::remove_all(data);  // the run that makes it again tidies the empty drafts beside it
  FileStore(data, warnings).write("level", 1);
  EXPECT_THAT(names_in(scratch.path()), ElementsAre("data", "data.draft-File01", "data.draft-Full01"));
  EXPECT_TRUE(fs::exists(scratch / "data.draft-Full01/theirs"));
  EXPECT_THAT(warnings.lines, IsEmpty());
}

TEST_F(FileStoreTest, ALinkAtAnyDraftsNameIsNotFollowed) {
  const fs::path precious = write_file(scratch / "precious", "someone else's");
  for (const pid_t pid : {getpid(), getpid() + 1}) {
    fs::create_symlink(precious, scratch / ("store.json." + std::to_string(pid)));
  }
  FileStore(scratch.path(), warnings).write("level", 1);
  EXPECT_EQ(read_file(precious), "someone else's");
  EXPECT_EQ(FileStore(scratch.path(), warnings).read("level"), Value(1));
  EXPECT_THAT(warnings.lines, IsEmpty());
}

// Where the folder cannot be locked, a draft found at the start may be another copy's, in the middle of its flush.
TEST_F(FileStoreTest, WithoutLocksALiveCopysDraftIsLeftAlone) {
  const fs::path draft = write_file(scratch / "store.json.draft-Ab12Cd", "{");
  const auto lines = in_child([&](engine::Console& console) {
    // flock fails in this process as it does on a file system without locks
    if (!filter_call(SYS_flock, SECCOMP_RET_ERRNO | ENOLCK) || flock(STDIN_FILENO, LOCK_EX) == 0) std::abort();
    FileStore(scratch.path(), console).write("level", 1);
  });
  ASSERT_TRUE(lines);
  EXPECT_THAT(*lines, IsEmpty());
  EXPECT_TRUE(fs::exists(draft));
  EXPECT_EQ(FileStore(scratch.path(), warnings).read("level"), Value(1));
}

// Copies that start, write and end at once, each for its own keys. How many of those keys are lost; none when a copy
// failed, which is told.
int lost_by_copies_at_once(const fs::path& folder) {
  constexpr int copies = 4, writes = 25;
  std::vector<pid_t> children;
  for (int copy = 0; copy < copies; ++copy) {
    if (const pid_t child = fork(); child != 0) {
      children.push_back(child);
      continue;
    }
    alarm(20);
    Warnings heard;
    for (int n = 0; n < writes; ++n) FileStore(folder, heard).write(std::to_string(copy * writes + n), n);
    _exit(heard.lines.empty() ? 0 : 1);
  }
  for (const pid_t child : children) {
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a copy was warned, or did not end";
  }
  Warnings heard;
  FileStore all(folder, heard);
  int lost = 0;
  for (int key = 0; key < copies * writes; ++key) lost += all.read(std::to_string(key)) != Value(key % writes);
  return lost;
}

// Whoever can read the folder (one made by hand is 0755) may lock it, and every file in it that they can open, but
// can neither hold the game back nor make it lose a value.
TEST_F(FileStoreTest, AnotherUserCanNeitherHoldTheStoreBackNorMakeItLoseAValue) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can be another user here";
  const passwd* nobody = getpwnam("nobody");
  if (!nobody) GTEST_SKIP() << "there is no user 'nobody' to be";
  const fs::path folder = scratch / "made by hand";
  fs::create_directory(folder);
  chmod(scratch.path().c_str(), 0755);
  chmod(folder.c_str(), 0755);
  FileStore(folder, warnings).write("isFirst", true);

  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t holder = fork();
  if (holder == 0) {
    if (setgroups(0, nullptr) != 0 || setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0) _exit(2);
    std::vector<int> held{open(folder.c_str(), O_RDONLY | O_DIRECTORY)};
    for (const auto& entry : fs::directory_iterator(folder)) {
      held.push_back(open(entry.path().c_str(), O_RDONLY | O_NONBLOCK));
    }
    for (const int file : held) {
      if (file >= 0) flock(file, LOCK_EX);
    }
    if (write(ready[1], "x", 1) != 1) _exit(3);
    pause();
    _exit(0);
  }
  close(ready[1]);  // so that a holder that failed is read as an end, not waited for
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1) << "the other user could not lock the folder";
  EXPECT_EQ(lost_by_copies_at_once(folder), 0);
  kill(holder, SIGKILL);
  waitpid(holder, nullptr, 0);
  EXPECT_THAT(warnings.lines, IsEmpty());
}

// Anyone who can read the folder can lock it, but cannot hold the game back.
TEST_F(FileStoreTest, AFolderLockedForEverHoldsNoStartBack) {
  const int folder = open(scratch.path().c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_EQ(flock(folder, LOCK_EX), 0);
  const auto lines = in_child([&](engine::Console& console) { FileStore(scratch.path(), console).write("level", 1); });
  close(folder);
  ASSERT_TRUE(lines) << "it did not end";
  EXPECT_THAT(*lines, IsEmpty());
  EXPECT_EQ(FileStore(scratch.path(), warnings).read("level"), Value(1));
}

int stuck_ready = -1, stuck_release = -1;

// A copy of the game that stops in its flush's fsync, with the lock held, until it is let go. Its pid, or none where
// no seccomp filter can be set or on a machine whose registers this does not know.
std::optional<pid_t> stuck_in_a_flush(const fs::path& folder) {
#if defined(__x86_64__)
  int ready[2], release[2];
  if (pipe(ready) != 0 || pipe(release) != 0) return std::nullopt;
  const pid_t child = fork();
  if (child != 0) {
    close(ready[1]);
    close(release[0]);
    stuck_release = release[1];
    char byte = 0;
    if (read(ready[0], &byte, 1) == 1) return child;
    int status = 0;
    waitpid(child, &status, 0);
    // Anything but a filter refused is a fault, not a reason to skip.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 5) << "the copy ended before it was stuck";
    return std::nullopt;
  }
  stuck_ready = ready[1];
  stuck_release = release[0];
  struct sigaction action {};
  action.sa_flags = SA_SIGINFO;
  action.sa_sigaction = [](int, siginfo_t*, void* context) {
    static bool once = false;
    char byte = 0;
    if (!std::exchange(once, true) && (write(stuck_ready, "x", 1) != 1 || read(stuck_release, &byte, 1) != 1)) {
      _exit(4);
    }
    static_cast<ucontext_t*>(context)->uc_mcontext.gregs[REG_RAX] = 0;  // as if it had synced
  };
  alarm(10);
  if (sigaction(SIGSYS, &action, nullptr) != 0 || !filter_call(SYS_fsync, SECCOMP_RET_TRAP)) _exit(5);
  engine::Console quiet;
  FileStore store(folder, quiet);
  store.write("theirs", 1);
  store.flush();
  _exit(store.read("theirs") == Value(1) ? 0 : 6);
#else
  (void)folder;
  return std::nullopt;
#endif
}

// No flush writes without the lock while another copy holds it: what waits is written at a later step, over the stuck
// copy's own write.
TEST_F(FileStoreTest, ACopyStuckInAFlushLosesNothing) {
  FileStore(scratch.path(), warnings).write("isFirst", true);
  const std::optional<pid_t> stuck = stuck_in_a_flush(scratch.path());
  if (!stuck) GTEST_SKIP() << "a stuck fsync is made only on x86-64, with a seccomp filter";
  FileStore mine(scratch.path(), warnings);
  mine.write("ElephantLockOpen3", 1);
  mine.flush();
  mine.step(1);
  const std::string while_stuck = read_file(scratch / "store.json");

  ASSERT_EQ(write(stuck_release, "x", 1), 1);
  int status = 0;
  waitpid(*stuck, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the stuck copy failed";
  for (int frame = 0; frame < 60; ++frame) mine.step(1.0 / 60);

  EXPECT_THAT(while_stuck, Not(HasSubstr("ElephantLockOpen3")));
  FileStore next(scratch.path(), warnings);
  for (const char* key : {"isFirst", "theirs", "ElephantLockOpen3"}) EXPECT_TRUE(next.read(key)) << key;
  EXPECT_THAT(warnings.lines, IsEmpty());
}

// Another copy's flush holds the lock a moment: a flush that meets it waits, and is on the disk when it returns.
TEST_F(FileStoreTest, AFlushWaitsForAnotherCopysShortHold) {
#if !defined(__x86_64__)
  GTEST_SKIP() << "sleeps are counted only on x86-64";
#endif
  FileStore(scratch.path(), warnings).write("isFirst", true);
  let_go_at_first_sleep = open((scratch / "store.lock").c_str(), O_RDONLY);
  ASSERT_EQ(flock(let_go_at_first_sleep, LOCK_EX), 0);
  const auto lines = in_child([&](engine::Console& console) {
    if (!count_sleeps()) std::abort();
    FileStore store(scratch.path(), console);
    store.write("ElephantLockOpen3", 1);
    store.flush();
    if (read_file(scratch / "store.json").find("ElephantLockOpen3") == std::string::npos) std::abort();
  });
  close(let_go_at_first_sleep);
  let_go_at_first_sleep = -1;
  ASSERT_TRUE(lines) << "not on the disk when the flush returned";
  EXPECT_THAT(*lines, IsEmpty());
}

// A copy stuck with the lock costs the first flush that meets it one wait of `lock_patience`; neither the retries nor
// the next flush wait again while it holds the lock.
TEST_F(FileStoreTest, ACopyStuckInAFlushCostsOneShortWaitAndNotOneAtEachRetry) {
  FileStore(scratch.path(), warnings).write("isFirst", true);
  const std::optional<pid_t> stuck = stuck_in_a_flush(scratch.path());
  if (!stuck) GTEST_SKIP() << "a stuck fsync is made only on x86-64, with a seccomp filter";
  const auto lines = in_child([&](engine::Console& console) {
    if (!count_sleeps()) std::abort();
    FileStore mine(scratch.path(), console);
    const auto began = std::chrono::steady_clock::now();
    mine.write("ElephantLockOpen3", 1);
    mine.flush();
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - began);
    const int at_first = std::exchange(sleeps, 0);
    for (int retry = 0; retry < 4; ++retry) mine.step(FileStore::retry_after_lock);
    mine.write("ElephantLockOpen4", 1);
    mine.flush();
    console.warn("waited", std::to_string(waited.count()) + " ms, slept " + std::to_string(at_first) + " times, then " +
                               std::to_string(sleeps) + " times");
    const bool unwritten = read_file(scratch / "store.json").find("ElephantLockOpen") == std::string::npos;

    if (write(stuck_release, "x", 1) != 1) std::abort();
    const int lock = open((scratch / "store.lock").c_str(), O_RDONLY);
    if (flock(lock, LOCK_EX) != 0 || flock(lock, LOCK_UN) != 0) std::abort();  // the stuck copy is done
    close(lock);
    mine.step(FileStore::retry_after_lock);
    if (!unwritten || !FileStore(scratch.path(), console).read("ElephantLockOpen4")) std::abort();
  });
  int status = 0;
  waitpid(*stuck, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the stuck copy failed";
  ASSERT_TRUE(lines) << "written while stuck, or not written after";
  ASSERT_EQ(lines->size(), 1) << testing::PrintToString(*lines);
  long waited = -1;
  int at_first = -1, then = -1;
  ASSERT_EQ(
      std::sscanf(lines->front().c_str(), "waited: %ld ms, slept %d times, then %d times", &waited, &at_first, &then),
      3)
      << lines->front();
  EXPECT_GE(waited, FileStore::lock_patience.count());
  // Far above any overshoot of a busy machine, and below the wait at the end, which a flush must not take.
  EXPECT_LT(waited, FileStore::lock_patience_at_exit.count()) << "waited as long as at the end";
  EXPECT_GT(at_first, 0);
  EXPECT_EQ(then, 0);
  FileStore next(scratch.path(), warnings);
  for (const char* key : {"isFirst", "theirs", "ElephantLockOpen3", "ElephantLockOpen4"}) {
    EXPECT_TRUE(next.read(key)) << key;
  }
  EXPECT_THAT(warnings.lines, IsEmpty());
}

// At the end a flush waits a while for the lock; one not had by then is said, with what is not kept.
TEST_F(FileStoreTest, AtTheEndTheLockIsWaitedForAWhile) {
  for (const bool let_go : {true, false}) {
    SCOPED_TRACE(let_go ? "let go" : "held");
    const fs::path folder = scratch / (let_go ? "let go" : "held");
    FileStore(folder, warnings).write("isFirst", true);
    const int lock = open((folder / "store.lock").c_str(), O_RDONLY);
    ASSERT_EQ(flock(lock, LOCK_EX), 0);
    int at_end[2];
    ASSERT_EQ(pipe(at_end), 0);
    std::thread letting_go([&] {
      char byte = 0;
      if (read(at_end[0], &byte, 1) == 1 && let_go) flock(lock, LOCK_UN);
    });
    const auto lines = in_child([&](engine::Console& console) {
      FileStore store(folder, console);
      store.write("ElephantLockOpen3", 1);
      store.flush();
      if (write(at_end[1], "x", 1) != 1) std::abort();
    });
    if (write(at_end[1], "x", 1) != 1) std::abort();  // should the child not have
    letting_go.join();
    close(lock);
    ASSERT_TRUE(lines) << "it did not end";
    if (let_go) {
      EXPECT_THAT(*lines, IsEmpty());
    } else {
      EXPECT_THAT(*lines, ElementsAre(AllOf(HasSubstr("store.lock: held by another copy"),
                                            HasSubstr("not kept: ElephantLockOpen3"))));
    }
    EXPECT_EQ(FileStore(folder, warnings).read("ElephantLockOpen3").has_value(), let_go);
  }
}

// Each copy keeps what the other wrote; for a key that both wrote, the last to write it wins.
TEST_F(FileStoreTest, TwoCopiesOnOneFolderKeepWhatEachWrote) {
  FileStore first(scratch.path(), warnings), second(scratch.path(), warnings);
  first.write("ElephantLockOpen1", 1);
  first.write("ElephantLockOpen2", 1);
  first.flush();
  second.write("ElephantLockOpen2", 2);
  second.write("ElephantLockOpen3", 1);
  second.flush();
  EXPECT_EQ(second.read("ElephantLockOpen1"), Value(1));

  FileStore next(scratch.path(), warnings);
  for (const auto& [key, value] :
       {std::pair{"ElephantLockOpen1", 1}, {"ElephantLockOpen2", 2}, {"ElephantLockOpen3", 1}}) {
    EXPECT_EQ(next.read(key), Value(value)) << key;
  }
  EXPECT_THAT(warnings.lines, IsEmpty());
}

TEST_F(FileStoreTest, CopiesThatStartAndFlushAtOnceLoseNothing) {
  EXPECT_EQ(lost_by_copies_at_once(scratch.path()), 0);
  EXPECT_THAT(names_in(scratch.path()), ElementsAre("store.json"));
}

// A run as root (`su` without a dash keeps HOME) leaves the user a store, and folders, that they can use as before.
TEST_F(FileStoreTest, ARunAsRootLeavesAllItMakesToTheFoldersOwner) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can run as root";
  for (const bool had_a_store : {true, false}) {
    SCOPED_TRACE(had_a_store ? "with the user's store" : "before the user's first start");
    const fs::path home = scratch / (had_a_store ? "with" : "before"), data = home / ".local/share/marvendo";
    fs::create_directories(had_a_store ? data : home);
    if (had_a_store) write_file(data / "store.json", R"({"isFirst": true})");
    if (!can_be_held_back(scratch.path())) GTEST_SKIP() << "there is no user 'nobody' to be";
    if (had_a_store) chmod((data / "store.json").c_str(), 0640);
    {
      FileStore as_root(data, warnings);
      as_root.write("ElephantLockOpen3", 1);
      as_root.flush();
      as_root.write("OpenLevelNo", 1);
    }
    struct stat user {
    }, status{};
    ASSERT_EQ(stat(home.c_str(), &user), 0);
    for (const auto& entry : fs::recursive_directory_iterator(home)) {
      ASSERT_EQ(lstat(entry.path().c_str(), &status), 0);
      EXPECT_EQ(std::pair(status.st_uid, status.st_gid), std::pair(user.st_uid, user.st_gid)) << entry.path();
    }
    EXPECT_EQ(fs::status(data / "store.json").permissions(),
              had_a_store ? fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read
                          : fs::perms::owner_read | fs::perms::owner_write);

    const auto lines = in_child(
        [&](engine::Console& console) {
          FileStore as_user(data, console);
          if (as_user.read("ElephantLockOpen3") != Value(1)) std::abort();
          as_user.write("level", 2);
        },
        /*held_back=*/true);
    ASSERT_TRUE(lines);
    EXPECT_THAT(*lines, IsEmpty());
    EXPECT_EQ(FileStore(data, warnings).read("level"), Value(2));
  }
  EXPECT_THAT(warnings.lines, IsEmpty());
}

struct Ownership {
  uid_t uid;
  gid_t gid;
  mode_t mode;
  bool operator==(const Ownership&) const = default;
  friend std::ostream& operator<<(std::ostream& out, const Ownership& it) {
    return out << it.uid << ':' << it.gid << " mode " << std::oct << it.mode << std::dec;
  }
};

Ownership ownership_of(const fs::path& file) {
  struct stat status {};
  if (lstat(file.c_str(), &status) != 0) return {};
  return {status.st_uid, status.st_gid, status.st_mode & 07777};
}

// The folder's owner may have made `store.lock` another name of a file that is not the lock: that file keeps its
// owner and mode, and is used as the lock as it is. A lock of the owner's with no other name is made theirs alone to
// open.
TEST_F(FileStoreTest, ARunAsRootChangesNoFileThatTheLockIsAnotherNameOf) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can run as root";
  const fs::path folder = scratch / "data", lock = folder / "store.lock";
  fs::create_directory(folder);
  const fs::path owners = write_file(folder / "notes", "the owner's own");
  if (!can_be_held_back(scratch.path())) GTEST_SKIP() << "there is no user 'nobody' to be";
  chmod(owners.c_str(), 0644);
  const Ownership owner = ownership_of(owners);
  const fs::path thirds = write_file(scratch / "theirs", "a third account's");
  ASSERT_EQ(chown(thirds.c_str(), 54321, 54321), 0);
  chmod(thirds.c_str(), 0666);
  const fs::path alone = write_file(scratch / "alone", "");
  ASSERT_EQ(chown(alone.c_str(), owner.uid, owner.gid), 0);
  chmod(alone.c_str(), 0644);
  const std::pair<fs::path, Ownership> cases[] = {
      {thirds, ownership_of(thirds)}, {owners, owner}, {alone, {owner.uid, owner.gid, 0600}}};
  for (const auto& [file, after] : cases) {
    SCOPED_TRACE(file.filename().string());
    fs::remove(lock);
    ASSERT_EQ(file == alone ? rename(file.c_str(), lock.c_str()) : link(file.c_str(), lock.c_str()), 0);
    FileStore(folder, warnings).write("ElephantLockOpen3", 1);
    EXPECT_EQ(ownership_of(lock), after);
    EXPECT_EQ(FileStore(folder, warnings).read("ElephantLockOpen3"), Value(1));
    fs::remove(folder / "store.json");
  }
  EXPECT_THAT(warnings.lines, IsEmpty());
}

// A folder that a run as root makes is given to its owner by what was made, not by its name: what the folder's owner
// swaps in for it at once stays as it is.
TEST_F(FileStoreTest, ARunAsRootGivesAwayOnlyTheFolderThatItMade) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can run as root";
#if !defined(__x86_64__)
  GTEST_SKIP() << "a run is paused at its mkdir only on x86-64";
#endif
  const fs::path home = scratch / "home", data = home / "marvendo";
  fs::create_directory(home);
  if (!can_be_held_back(scratch.path())) GTEST_SKIP() << "there is no user 'nobody' to be";
  const fs::path secret = write_file(scratch / "root's own", "only root reads this");
  chmod(secret.c_str(), 0600);
  const Ownership before = ownership_of(secret);
  fs::path made_at;
  const auto swap = [&] {
    made_at = fs::directory_iterator(home)->path();  // by whatever name it is made
    fs::rename(made_at, home / "made");
    fs::create_symlink(secret, made_at);
  };
  const auto lines = in_child([&](engine::Console& console) { FileStore(data, console).write("ElephantLockOpen3", 1); },
                              /*held_back=*/false, [&](pid_t child) { return after_made(child, 1, swap); });
  ASSERT_TRUE(lines) << "it did not end";
  EXPECT_EQ(ownership_of(secret), before);
  EXPECT_EQ(read_file(secret), "only root reads this");
  ASSERT_TRUE(fs::is_symlink(made_at)) << "not paused at the mkdir";
  EXPECT_THAT(*lines, Not(IsEmpty()));
  EXPECT_THAT(*lines, testing::Each(HasSubstr("marvendo: ")));
}

// In a folder of another user's, a link at the store's name is not followed: its file is neither read nor copied into
// a store that the folder's owner could read.
TEST_F(FileStoreTest, ARunAsRootFollowsNoLinkAtTheStore) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can run as root";
  const fs::path folder = scratch / "data";
  fs::create_directory(folder);
  if (!can_be_held_back(scratch.path())) GTEST_SKIP() << "there is no user 'nobody' to be";
  const std::string text = R"({"ElephantLockOpen3": 1})";
  const fs::path secret = write_file(scratch / "root's own", text);
  chmod(secret.c_str(), 0600);
  fs::create_symlink(secret, folder / "store.json");
  {
    FileStore store(folder, warnings);
    EXPECT_EQ(store.read("ElephantLockOpen3"), std::nullopt);
    store.write("isFirst", true);
    store.flush();
  }
  ASSERT_TRUE(fs::is_symlink(folder / "store.json"));
  EXPECT_EQ(fs::read_symlink(folder / "store.json"), secret);
  EXPECT_EQ(read_file(secret), text);
  EXPECT_THAT(names_in(folder), ElementsAre("store.json"));
  EXPECT_THAT(warnings.lines, ElementsAre(AllOf(HasSubstr("store.json: a link to"), HasSubstr("left as it is"))));
}

// What cannot be read, or kept aside, is left exactly as it was, and nothing is written over it in that run.
TEST_F(FileStoreTest, AStoreThatCannotBeReadOrKeptAsideIsLeftAsItWas) {
  struct Case {
    const char* name;
    std::string content;
    mode_t file_mode, folder_mode;
    const char *said, *also_said;
    int taken = 0;                      // of the names that it would be kept aside as
    std::optional<mode_t> lock_mode{};  // of a lock made by an earlier run
  };
  const Case cases[] = {
      {"unreadable", R"({"ElephantLockOpen3": 1})", 0, 0755, "cannot be read", "left as it is"},
      {"garbled in a folder that cannot be written", R"({"ElephantLockOpen3)", 0644, 0555, "garbled",
       "cannot be kept aside, since store.lock cannot be opened (Permission denied)"},
      {"garbled with every name taken", R"({"ElephantLockOpen3)", 0644, 0755, "garbled",
       "store.json.garbled up to store.json.garbled.1000 are all taken", 1000},
      {"garbled in a folder that cannot be written, with its lock", R"({"ElephantLockOpen3)", 0644, 0555, "garbled",
       "cannot be kept aside (Permission denied)", 0, 0600},
      {"garbled with a lock that cannot be opened", R"({"ElephantLockOpen3)", 0644, 0755, "garbled",
       "cannot be kept aside, since store.lock cannot be opened (Permission denied)", 0, 0},
  };
  for (const Case& one : cases) {
    SCOPED_TRACE(one.name);
    const fs::path folder = scratch / one.name, file = folder / "store.json";
    fs::create_directory(folder);
    write_file(file, one.content);
    for (int number = 1; number <= one.taken; ++number) {
      write_file(folder / ("store.json.garbled" + (number == 1 ? "" : '.' + std::to_string(number))), "");
    }
    if (one.lock_mode) write_file(folder / "store.lock", "");
    if (!can_be_held_back(scratch.path())) GTEST_SKIP() << "there is no user 'nobody' to try this as";
    if (one.lock_mode) chmod((folder / "store.lock").c_str(), *one.lock_mode);
    chmod(file.c_str(), one.file_mode);
    chmod(folder.c_str(), one.folder_mode);

    const auto lines = in_child(
        [&](engine::Console& console) {
          FileStore store(folder, console);
          if (store.read("ElephantLockOpen3")) std::abort();
          store.write("isFirst", true);
          store.flush();
          store.write("OpenLevelNo", 1);
        },
        /*held_back=*/true);
    chmod(folder.c_str(), 0755);
    chmod(file.c_str(), 0644);
    ASSERT_TRUE(lines);
    EXPECT_THAT(*lines, ElementsAre(AllOf(HasSubstr("store.json"), HasSubstr(one.said), HasSubstr(one.also_said))));
    EXPECT_EQ(read_file(file), one.content);
    EXPECT_EQ(names_in(folder).size(), 1 + one.taken);
  }
}

TEST_F(FileStoreTest, WhatIsNotARegularFileIsLeftAloneWithoutWaiting) {
  const std::pair<const char*, std::function<void(const fs::path&)>> cases[] = {
      {"a pipe", [](const fs::path& at) { mkfifo(at.c_str(), 0644); }},
      {"a device", [](const fs::path& at) { fs::create_symlink("/dev/zero", at); }},
      {"a folder", [](const fs::path& at) { fs::create_directory(at); }},
  };
  for (const auto& [name, make] : cases) {
    SCOPED_TRACE(name);
    const fs::path folder = scratch / name;
    fs::create_directory(folder);
    make(folder / "store.json");
    const auto type = fs::symlink_status(folder / "store.json").type();

    const auto lines = in_child([&](engine::Console& console) {
      FileStore store(folder, console);
      store.write("isFirst", true);
      store.flush();
    });
    ASSERT_TRUE(lines) << "it did not end";
    EXPECT_THAT(*lines, ElementsAre(AllOf(HasSubstr("store.json"), HasSubstr("not a regular file"))));
    EXPECT_EQ(fs::symlink_status(folder / "store.json").type(), type);
    EXPECT_THAT(names_in(folder), ElementsAre("store.json"));
  }
}

// Without HOME and XDG_DATA_HOME the home comes from the password database; without a home nothing is kept.
TEST_F(FileStoreTest, WithoutAHomeInTheEnvironment) {
  const std::string assets = scratch.path();
  const auto data_directory = [&] {
    const char* words[] = {"marvendo", "--assets", assets.c_str()};
    return parse_options(3, words)->data_directory;
  };
  const auto lines = in_child([&](engine::Console& console) {
    unsetenv("HOME");
    unsetenv("XDG_DATA_HOME");
    const passwd* user = getpwuid(getuid());
    if (!user || data_directory() != fs::path(user->pw_dir) / ".local/share/marvendo") std::abort();
    if (getuid() != 0 || chdir(assets.c_str()) != 0 || chmod(".", 0777) != 0) return;
    if (setuid(54321) != 0 || getpwuid(getuid())) std::abort();  // someone the database does not know
    FileStore store(data_directory(), console);
    store.write("isFirst", true);
  });
  ASSERT_TRUE(lines) << "the home from the password database is not the one taken";
  if (geteuid() != 0) GTEST_SKIP() << "only root can be someone whom the password database does not know";
  EXPECT_THAT(*lines, ElementsAre(HasSubstr("store.json")));
  EXPECT_THAT(names_in(scratch.path()), IsEmpty());
}

#if defined(__x86_64__)
// The name of a traced child's open file.
std::string name_of(pid_t child, unsigned long long descriptor) {
  std::error_code unread;
  return fs::read_symlink("/proc/" + std::to_string(child) + "/fd/" + std::to_string(descriptor), unread).filename();
}
#endif

// Follows a traced child to its end, and makes each of its writes to a draft of the store write nothing, until it
// calls getppid(). How the child ended.
int drafts_written_to_nowhere(pid_t child) {
#if defined(__x86_64__)
  bool refused = false;
  return follow_calls(child, [&](bool inside, user_regs_struct& registers) {
    const auto call = static_cast<long>(registers.orig_rax);
    if (inside && call == SYS_getppid) return false;
    if (!inside && std::exchange(refused, false)) registers.rax = 0;
    if (inside && call == SYS_write && name_of(child, registers.rdi).starts_with("store.json.draft-")) {
      registers.orig_rax = static_cast<unsigned long long>(-1);  // so the call is not made
      refused = true;
    }
    return true;
  });
#else
  return end_untraced(child);
#endif
}

// Some file systems in user space say that a write wrote nothing. That fails the flush as a full disk does: the draft
// goes, the lock is let go, and what waits is written at a retry once writes are heard again.
TEST_F(FileStoreTest, AWriteThatWritesNothingFailsTheFlush) {
#if !defined(__x86_64__)
  GTEST_SKIP() << "a write is made to write nothing only on x86-64";
#endif
  FileStore(scratch.path(), warnings).write("isFirst", true);
  const auto lines = in_child(
      [&](engine::Console& console) {
        FileStore store(scratch.path(), console);
        store.write("ElephantLockOpen3", 1);
        store.flush();
        store.step(FileStore::retry_after_fault);
        const int lock = open((scratch / "store.lock").c_str(), O_RDONLY);
        if (flock(lock, LOCK_EX | LOCK_NB) != 0 || names_in(scratch.path()) != Lines{"store.json"}) std::abort();
        close(lock);
        getppid();  // writes are heard again
        store.step(FileStore::retry_after_fault);
      },
      /*held_back=*/false, drafts_written_to_nowhere);
  ASSERT_TRUE(lines) << "it did not end, or kept the lock or a draft";
  EXPECT_THAT(*lines, ElementsAre(AllOf(HasSubstr("store.json: cannot be written"),
                                        HasSubstr("not kept yet: ElephantLockOpen3")),
                                  HasSubstr("store.json: written after all")));
  EXPECT_EQ(FileStore(scratch.path(), warnings).read("ElephantLockOpen3"), Value(1));
  EXPECT_THAT(warnings.lines, IsEmpty());
}

enum class StoreCall { look, open, fstat, read };

#if defined(__x86_64__)
// Of the traced child's call that is stopped at its entry, whether it is `call` on store.json: by name for a look at
// its name or an open, by descriptor for the others.
bool on_the_store(pid_t child, const user_regs_struct& registers, StoreCall call) {
  const auto path_at = [&](unsigned long long address) {
    std::string path;
    for (int word = 0; word < 8; ++word) {
      const long bytes = ptrace(PTRACE_PEEKDATA, child, address + word * sizeof(long), nullptr);
      for (std::size_t byte = 0; byte < sizeof(long); ++byte) {
        const char c = static_cast<char>(bytes >> (8 * byte));
        if (c == '\0') return path;
        path += c;
      }
    }
    return path;
  };
  const auto names_the_store = [&](unsigned long long descriptor) {
    return name_of(child, descriptor) == "store.json";
  };
  const auto number = static_cast<long>(registers.orig_rax);
  switch (call) {
    case StoreCall::look: return number == SYS_newfstatat && path_at(registers.rsi) == "store.json";
    case StoreCall::open: return number == SYS_openat && path_at(registers.rsi) == "store.json";
    case StoreCall::fstat:
      return (number == SYS_fstat || (number == SYS_newfstatat && path_at(registers.rsi).empty())) &&
             names_the_store(registers.rdi);
    case StoreCall::read: return number == SYS_read && names_the_store(registers.rdi);
  }
  return false;
}
#endif

// Follows a traced child to its end, and once the child has called getppid(), fails its next `call` on store.json
// with EIO. How the child ended.
int one_fault_at_the_store(pid_t child, StoreCall call) {
#if defined(__x86_64__)
  bool armed = false, failing = false;
  return follow_calls(child, [&](bool inside, user_regs_struct& registers) {
    if (!inside && failing) {
      registers.rax = static_cast<unsigned long long>(-EIO);
      return false;
    }
    if (inside && armed && on_the_store(child, registers, call)) {
      registers.orig_rax = static_cast<unsigned long long>(-1);  // so the call is not made
      failing = true;
    }
    armed = armed || (inside && static_cast<long>(registers.orig_rax) == SYS_getppid);
    return true;
  });
#else
  (void)call;
  return end_untraced(child);
#endif
}

// A store that read well at the start may fail once in a flush, on a flaky disk: that flush fails as a write would,
// and the retry that reads well writes what waits. At the start the same fault leaves the file as it is for the run.
TEST_F(FileStoreTest, OneFaultInReadingTheStoreInAFlushCostsNoChange) {
#if !defined(__x86_64__)
  GTEST_SKIP() << "a call is made to fail only on x86-64";
#endif
  const std::pair<const char*, StoreCall> calls[] = {
      {"look", StoreCall::look}, {"open", StoreCall::open}, {"fstat", StoreCall::fstat}, {"read", StoreCall::read}};
  const std::string text = R"({"isFirst": true, "OpenLevelNo": 1})";
  for (const auto& [name, call] : calls) {
    for (const bool at_the_start : {false, true}) {
      const std::string where = std::string(name) + (at_the_start ? " at the start" : " in a flush");
      SCOPED_TRACE(where);
      const fs::path folder = scratch / where;
      fs::create_directory(folder);
      write_file(folder / "store.json", text);
      const auto lines = in_child(
          [&](engine::Console& console) {
            if (at_the_start) getppid();  // from here
            FileStore store(folder, console);
            if (store.read("isFirst") != (at_the_start ? std::nullopt : std::optional(Value(true)))) std::abort();
            getppid();
            store.write("ElephantLockOpen3", 1);
            store.flush();
            for (int frame = 0; frame < 60 * 4; ++frame) store.step(1.0 / 60);
          },
          /*held_back=*/false, [&](pid_t child) { return one_fault_at_the_store(child, call); });
      ASSERT_TRUE(lines) << "it did not end";
      const auto unread = HasSubstr("store.json: cannot be read (Input/output error)");
      if (at_the_start) {
        EXPECT_THAT(*lines, ElementsAre(AllOf(unread, HasSubstr("left as it is"))));
        EXPECT_EQ(read_file(folder / "store.json"), text);
        continue;
      }
      EXPECT_THAT(*lines, ElementsAre(AllOf(unread, HasSubstr("not kept yet: ElephantLockOpen3"),
                                            HasSubstr("tried again every few seconds")),
                                      HasSubstr("store.json: written after all")));
      FileStore next(folder, warnings);
      EXPECT_EQ(next.read("isFirst"), Value(true));
      EXPECT_EQ(next.read("ElephantLockOpen3"), Value(1));
    }
  }
  EXPECT_THAT(warnings.lines, IsEmpty());
}

// A run as root in a user's home, traced at its calls: whatever it makes, the user's next start keeps what it earns.
struct FileStoreAsRootTest : FileStoreTest {
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "only root can run as root";
#if !defined(__x86_64__)
    GTEST_SKIP() << "a run is traced at its calls only on x86-64";
#endif
  }
};

// What is in a home, with owners, modes and the files' text.
std::map<fs::path, std::pair<Ownership, std::string>> what_is_in(const fs::path& home) {
  std::map<fs::path, std::pair<Ownership, std::string>> found;
  for (const auto& entry : fs::recursive_directory_iterator(home)) {
    found[fs::relative(entry.path(), home)] = {ownership_of(entry.path()),
                                               entry.is_regular_file() ? read_file(entry.path()) : ""};
  }
  return found;
}

// What in a home is not of its owner's.
std::vector<std::string> not_the_users(const fs::path& home) {
  const Ownership user = ownership_of(home);
  std::vector<std::string> found;
  for (const auto& [name, what] : what_is_in(home)) {
    if (what.first.uid != user.uid || what.first.gid != user.gid) found.push_back(name);
  }
  return found;
}

// The user's next start after a run as root unlocks an activity, and the start after it finds that and each of
// `found`. Their warnings; none when a value was lost.
std::optional<Lines> as_the_user(const fs::path& data, const std::vector<const char*>& found) {
  return in_child(
      [&](engine::Console& console) {
        FileStore(data, console).write("ElephantLockOpen5", 1);
        FileStore next(data, console);
        if (!next.read("ElephantLockOpen5")) std::abort();
        for (const char* key : found) {
          if (!next.read(key)) std::abort();
        }
      },
      /*held_back=*/true);
}

// Follows a traced child to its end: its `nth` fchown kills it as the call is entered, or else each fchown fails
// with EPERM until the child calls sched_yield, as on a mount that maps root to another account. How it ended.
int at_fchown(pid_t child, int nth, bool kills) {
#if defined(__x86_64__)
  bool refused = false;
  return follow_calls(child, [&](bool entering, user_regs_struct& call) {
    const auto number = static_cast<long>(call.orig_rax);
    if (kills) {
      if (!entering || number != SYS_fchown || --nth > 0) return true;
      kill(child, SIGKILL);
      return false;
    }
    if (entering && number == SYS_fchown) call.orig_rax = -1;  // skipped
    if (!entering && std::exchange(refused, false)) call.rax = -EPERM;
    refused = entering && number == SYS_fchown;
    return number != SYS_sched_yield;
  });
#else
  (void)nth, (void)kills;
  return end_untraced(child);
#endif
}

// A run as root that starts on a user's home, where the data folder is not there yet, meets another copy while it has
// just made the folder (a second run as root) or the lock (the user's own start, which a lock of root's would shut
// out): what either makes is the user's before the other can see it, so neither takes root for the owner.
TEST_F(FileStoreAsRootTest, CopiesThatMakeTheFolderAtOnceLeaveItWhollyTheUsers) {
  for (const int paused_after : {1, 2}) {  // it made the folder, or the lock
    SCOPED_TRACE(paused_after);
    const fs::path home = scratch / std::to_string(paused_after), data = home / "data";
    fs::create_directory(home);
    if (!can_be_held_back(scratch.path())) GTEST_SKIP() << "there is no user 'nobody' to be";
    const auto unlock_four = [&](engine::Console& console) { FileStore(data, console).write("ElephantLockOpen4", 1); };
    std::optional<Lines> other_copy;
    const auto meet = [&] {
      if (paused_after == 1) {
        unlock_four(warnings);
        other_copy = Lines{};
      } else {
        other_copy = in_child(unlock_four, /*held_back=*/true);
      }
    };
    const auto lines =
        in_child([&](engine::Console& console) { FileStore(data, console).write("ElephantLockOpen3", 1); },
                 /*held_back=*/false, [&](pid_t child) { return after_made(child, paused_after, meet); });
    ASSERT_TRUE(lines) << "it did not end";
    EXPECT_THAT(*lines, IsEmpty());
    ASSERT_TRUE(other_copy) << "the other copy did not end";
    EXPECT_THAT(*other_copy, IsEmpty());
    EXPECT_THAT(not_the_users(home), IsEmpty());
    const auto users = as_the_user(data, {"ElephantLockOpen3", "ElephantLockOpen4"});
    ASSERT_TRUE(users) << "the user's start lost a value";
    EXPECT_THAT(*users, IsEmpty());
    EXPECT_THAT(names_in(home), ElementsAre("data"));
  }
  EXPECT_THAT(warnings.lines, IsEmpty());
}

// A run as root killed as it gives away the folder, the lock or the draft that it made: the user's next start keeps
// what it earns, and tidies what the run left under a draft's name.
TEST_F(FileStoreAsRootTest, AKillBeforeWhatWasMadeIsGivenAwayCostsTheUserNothing) {
  for (const int killed_at : {1, 2, 3}) {
    SCOPED_TRACE(killed_at);
    const fs::path home = scratch / std::to_string(killed_at), data = home / "data";
    fs::create_directory(home);
    if (!can_be_held_back(scratch.path())) GTEST_SKIP() << "there is no user 'nobody' to be";
    int status = 0;
    in_child([&](engine::Console& console) { FileStore(data, console).write("ElephantLockOpen3", 1); },
             /*held_back=*/false, [&](pid_t child) { return status = at_fchown(child, killed_at, /*kills=*/true); });
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "not killed";
    const auto users = as_the_user(data, {});
    ASSERT_TRUE(users) << "the user's start lost a value";
    EXPECT_THAT(*users, IsEmpty());
    EXPECT_THAT(not_the_users(home), IsEmpty());
    EXPECT_THAT(names_in(home), ElementsAre("data"));
    EXPECT_THAT(names_in(data), ElementsAre("store.json"));
  }
}

// Follows a traced child to its end, and calls `then` once, as it enters the first call that makes a file for writing:
// a draft, where the lock is made for reading. How the child ended.
int before_a_draft(pid_t child, const std::function<void()>& then) {
#if defined(__x86_64__)
  return follow_calls(child, [&](bool entering, const user_regs_struct& call) {
    const bool draft = static_cast<long>(call.orig_rax) == SYS_openat && (call.rdx & O_CREAT) != 0 &&
                       (call.rdx & O_ACCMODE) != O_RDONLY;
    if (entering && draft) then();
    return !(entering && draft);
  });
#else
  (void)then;
  return end_untraced(child);
#endif
}

// The user swaps their folder for a link to one of root's while a run as root flushes, after the lock and before the
// draft: the draft is made in the folder that was checked, and nothing appears in root's.
TEST_F(FileStoreAsRootTest, AFolderSwappedForALinkInAFlushGetsNothingOfTheUsers) {
  const fs::path home = scratch / "home", data = home / "data", checked = home / "checked";
  fs::create_directories(data);
  write_file(data / "store.json", R"({"isFirst": true})");
  write_file(data / "store.lock", "");
  if (!can_be_held_back(scratch.path())) GTEST_SKIP() << "there is no user 'nobody' to be";
  const fs::path roots = scratch / "root's";
  fs::create_directory(roots);
  chmod(roots.c_str(), 0700);
  const auto swap = [&] {
    fs::rename(data, checked);
    fs::create_symlink(roots, data);
  };
  const auto lines = in_child(
      [&](engine::Console& console) {
        FileStore store(data, console);
        store.write("ElephantLockOpen3", 1);
        store.flush();
      },
      /*held_back=*/false, [&](pid_t child) { return before_a_draft(child, swap); });
  ASSERT_TRUE(lines) << "it did not end";
  ASSERT_TRUE(fs::is_symlink(data)) << "not swapped";
  EXPECT_TRUE(fs::is_empty(roots));
  EXPECT_THAT(*lines, IsEmpty());
  EXPECT_THAT(read_file(checked / "store.json"), HasSubstr("ElephantLockOpen3"));
  EXPECT_THAT(not_the_users(checked), IsEmpty());
}

// As root where what is made cannot be given to the folder's owner: none of it is put in place, the flush waits with
// one warning, and is done once it can be.
TEST_F(FileStoreAsRootTest, NothingThatCannotBeGivenAwayIsPutInPlace) {
  const struct {
    const char* name;
    bool folder, lock;
    const char* said;
  } cases[] = {
      {"no folder yet", false, false, "data: cannot be made as a folder (Operation not permitted)"},
      {"no lock yet", true, false, "store.lock: cannot be opened (Operation not permitted)"},
      {"the user's store", true, true, "store.json: cannot be written (Operation not permitted)"},
  };
  for (const auto& one : cases) {
    SCOPED_TRACE(one.name);
    const fs::path home = scratch / one.name, data = home / "data";
    fs::create_directory(home);
    if (one.folder) {
      fs::create_directory(data);
      write_file(data / "store.json", R"({"isFirst": true})");
    }
    if (one.lock) write_file(data / "store.lock", "");
    if (!can_be_held_back(scratch.path())) GTEST_SKIP() << "there is no user 'nobody' to be";
    if (one.folder) chmod((data / "store.json").c_str(), 0640);
    if (one.lock) chmod((data / "store.lock").c_str(), 0600);
    const auto before = what_is_in(home);

    const auto lines = in_child(
        [&](engine::Console& console) {
          FileStore store(data, console);
          store.write("ElephantLockOpen3", 1);
          store.flush();
          store.step(FileStore::retry_after_fault);
          if (what_is_in(home) != before) std::abort();
          sched_yield();  // what is made can be given away from now on
          store.step(FileStore::retry_after_fault);
        },
        /*held_back=*/false, [&](pid_t child) { return at_fchown(child, 0, /*kills=*/false); });
    ASSERT_TRUE(lines) << "it did not end, or changed the home while it could not give away";
    EXPECT_THAT(*lines, ElementsAre(AllOf(HasSubstr(one.said), HasSubstr("tried again every few seconds")),
                                    HasSubstr("store.json: written after all")));
    EXPECT_THAT(not_the_users(home), IsEmpty());
    EXPECT_EQ(ownership_of(data / "store.json").mode, one.folder ? 0640 : 0600);
    EXPECT_EQ(FileStore(data, warnings).read("ElephantLockOpen3"), Value(1));
  }
  EXPECT_THAT(warnings.lines, IsEmpty());
}

// A file system that can neither link nor rename without replacing has the folders and the lock made in place.
TEST_F(FileStoreTest, WithoutLinksOrRenamesThatReplaceNothingFoldersAndLockAreMadeInPlace) {
  const fs::path data = scratch / "not/yet/made";
  const auto lines = in_child([&](engine::Console& console) {
    if (!filter_call(SYS_linkat, SECCOMP_RET_ERRNO | EPERM) ||
        !filter_call(SYS_renameat2, SECCOMP_RET_ERRNO | EINVAL)) {
      std::abort();
    }
    FileStore(data, console).write("level", 1);
    if (FileStore(data, console).read("level") != Value(1)) std::abort();
  });
  ASSERT_TRUE(lines) << "not kept";
  EXPECT_THAT(*lines, IsEmpty());
  EXPECT_THAT(names_in(scratch.path()), ElementsAre("not"));
  EXPECT_TRUE(fs::exists(data / "store.lock"));
}

}  // namespace
}  // namespace desktop
