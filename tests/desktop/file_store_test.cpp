#include "platform/desktop/file_store.h"

#include <sys/resource.h>

#include <csignal>

#include "desktop/support.h"

namespace desktop {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Value = engine::Store::Value;

struct FileStoreTest : testing::Test {
  Scratch scratch;
  Warnings warnings;
};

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
}

TEST_F(FileStoreTest, AGarbledFileIsKeptAsideWithOneWarning) {
  for (const char* garbled : {"", "\xff\xfe", R"({"level": 3)", "[3]", R"({"level": 3, "seen": "yes"})",
                              R"({"level": 99999999999})", R"({"level": 1.5})"}) {
    SCOPED_TRACE(garbled);
    warnings.lines.clear();
    write_file(scratch / "store.json", garbled);

    EXPECT_EQ(FileStore(scratch.path(), warnings).read("level"), std::nullopt);
    FileStore(scratch.path(), warnings).write("level", 1);
    EXPECT_EQ(FileStore(scratch.path(), warnings).read("level"), Value(1));
    EXPECT_EQ(read_file(scratch / "store.json.garbled"), garbled);
    EXPECT_THAT(warnings.lines, ElementsAre(HasSubstr("store.json")));
  }
}

TEST_F(FileStoreTest, WhatCannotBeWrittenIsRememberedAndTriedAgain) {
  const fs::path obstacle = write_file(scratch / "data", "a file where the folder should be");
  FileStore store(obstacle, warnings);
  for (int level : {1, 2}) {
    store.write("level", level);
    store.flush();
  }
  EXPECT_EQ(store.read("level"), Value(2));
  EXPECT_THAT(warnings.lines, ElementsAre(HasSubstr("cannot be written")));

  fs::remove(obstacle);
  store.flush();
  EXPECT_EQ(FileStore(obstacle, warnings).read("level"), Value(2));
}

TEST_F(FileStoreTest, AKillInMidWriteLeavesTheOldValues) {
  FileStore(scratch.path(), warnings).write("level", 1);

  const auto die_at_the_tenth_byte = [&] {
    const rlimit no_core{0, 0}, ten_bytes{10, 10};
    setrlimit(RLIMIT_CORE, &no_core);
    setrlimit(RLIMIT_FSIZE, &ten_bytes);
    std::signal(SIGXFSZ, SIG_DFL);
    FileStore(scratch.path(), warnings).write("level", 2);
  };
  EXPECT_EXIT(die_at_the_tenth_byte(), testing::KilledBySignal(SIGXFSZ), "");

  EXPECT_EQ(FileStore(scratch.path(), warnings).read("level"), Value(1));
  EXPECT_THAT(warnings.lines, IsEmpty());
}

}  // namespace
}  // namespace desktop
