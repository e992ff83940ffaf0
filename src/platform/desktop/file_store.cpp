#include "platform/desktop/file_store.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/desktop/owned.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;
using Values = std::map<std::string, engine::Store::Value>;
using File = Owned<std::FILE, std::fclose>;

std::optional<Values> parse(std::FILE* file) {
  const auto document = nlohmann::json::parse(file, nullptr, /*allow_exceptions=*/false);
  if (!document.is_object()) return std::nullopt;
  Values values;
  for (const auto& [key, value] : document.items()) {
    if (value.is_boolean()) {
      values[key] = value.get<bool>();
    } else if (value.is_number_integer() && value.get<double>() == value.get<int>()) {
      values[key] = value.get<int>();
    } else {
      return std::nullopt;
    }
  }
  return values;
}

std::string to_text(const Values& values) {
  auto document = nlohmann::json::object();
  for (const auto& [key, value] : values) {
    std::visit([&slot = document[key]](auto plain) { slot = plain; }, value);
  }
  return document.dump(2) + '\n';
}

std::error_code write_to_disk(const fs::path& path, const std::string& text) {
  const File file(std::fopen(path.c_str(), "w"));
  const bool written = file && std::fputs(text.c_str(), file.get()) >= 0 && std::fflush(file.get()) == 0 &&
                       fsync(fileno(file.get())) == 0;
  return {written ? 0 : errno, std::generic_category()};
}

// The text goes into a file of this process's own and is then renamed, so a reader finds all of the old or of the new.
std::error_code replace_file(const fs::path& file, const std::string& text) {
  const fs::path draft = file.string() + '.' + std::to_string(getpid());
  std::error_code error, ignored;
  fs::create_directories(file.parent_path(), error);
  if (!error) error = write_to_disk(draft, text);
  if (!error) fs::rename(draft, file, error);
  if (error) fs::remove(draft, ignored);
  return error;
}

}  // namespace

FileStore::FileStore(const fs::path& directory, engine::Console& console)
    : file_(directory / "store.json"), console_(console) {
  const File file(std::fopen(file_.c_str(), "r"));
  if (!file) return;
  if (auto values = parse(file.get())) {
    values_ = std::move(*values);
    return;
  }
  const fs::path aside = file_.string() + ".garbled";
  std::error_code error;
  fs::rename(file_, aside, error);
  console_.warn(file_.string(), error ? "garbled" : "garbled; kept as " + aside.filename().string());
}

FileStore::~FileStore() { FileStore::flush(); }

std::optional<engine::Store::Value> FileStore::read(const std::string& key) {
  const auto found = values_.find(key);
  return found == values_.end() ? std::nullopt : std::optional(found->second);
}

void FileStore::write(const std::string& key, Value value) {
  if (read(key) == value) return;
  values_[key] = value;
  changed_ = true;
}

void FileStore::flush() {
  if (!changed_) return;
  const std::error_code error = replace_file(file_, to_text(values_));
  if (!error) {
    changed_ = false;
  } else if (!warned_of_writing_) {
    warned_of_writing_ = true;
    console_.warn(file_.string(), "cannot be written: " + error.message());
  }
}

}  // namespace desktop
