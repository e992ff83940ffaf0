/*
 * Carries out the engine's calls for sound, storage, console and Java by writing them into one
 * shared journal, so that a test can ask what a device would have done. Speakers play nothing:
 * they read the length of a file, and `advance` lets the effects run out with game time. Store
 * also passes each write on to a second store, which may keep it on disk. The journal is held by
 * reference and must outlive them all.
 */
#include "replay/back_ends.h"

#include "app/game_app.h"
#include "platform/desktop/file_store.h"
#include "replay/mp3.h"

namespace replay {
namespace {

std::string json_flag(bool flag) { return flag ? "true" : "false"; }

// In the answers of the Speakers a text means failure and an empty one success.
const std::string unreadable = "not a readable sound";

}  // namespace

void Speakers::report(std::string_view kind, engine::SoundId id, const Effect& effect) {
  journal_.record(kind, effect.file,
                  {{"file", json_text(effect.file)}, {"loop", json_flag(effect.loop)}, {"id", std::to_string(id)}});
}

std::string Speakers::preload(const std::filesystem::path& file) { return length(file) ? "" : unreadable; }

std::string Speakers::play(engine::SoundId id, const std::filesystem::path& file, bool loop) {
  const std::optional<Seconds> seconds = length(file);
  if (!seconds) return unreadable;
  // The effect is stored first and reported from its place in the map. An id used again overwrites
  // the old entry, without a stop being reported.
  report("sound", id, playing_[id] = {file.filename(), loop, *seconds});
  return {};
}

std::string Speakers::play_music(const std::filesystem::path& file) {
  if (!length(file)) return unreadable;
  journal_.note("music", "file", file.filename().string());
  return {};
}

void Speakers::stop(engine::SoundId id) {
  // `extract` takes the entry out and yields it only if it was there. An effect that has run out
  // was erased by `advance`, so stopping it late reports nothing.
  if (const auto cut = playing_.extract(id)) report("sound_stop", id, cut.mapped());
}

void Speakers::set_paused(engine::SoundId id, bool paused) {
  // The check is needed because `[]` would make an entry for an id that no longer plays.
  if (is_playing(id)) playing_[id].paused = paused;
}

void Speakers::advance(Seconds time) {
  // Loops and paused effects do not grow shorter. With 0.3 seconds left, a step of 0.5 ends an
  // effect; if it is paused, it keeps its 0.3.
  for (auto& [id, effect] : playing_) {
    if (!effect.loop && !effect.paused) effect.left -= time;
  }
  // Done after the loop, since erasing inside it would break the iteration.
  std::erase_if(playing_, [](const auto& entry) { return entry.second.left <= 0; });
}

std::vector<std::string> Speakers::loops() const {
  std::vector<std::string> files;
  for (const auto& [id, effect] : playing_) {
    if (effect.loop) files.push_back(effect.file);
  }
  return files;
}

std::optional<Seconds> Speakers::length(const std::filesystem::path& file) {
  // Each path is measured once. A failure is kept too, as an empty length, so an unreadable file
  // is not read again.
  const auto [entry, is_new] = lengths_.try_emplace(file.string());
  if (is_new) entry->second = mp3_length(file);
  return entry->second;
}

// Without a directory the plain engine store takes the place of the one that writes files.
Store::Store(Journal& journal, const std::filesystem::path& data_dir, engine::Console& console)
    : journal_(journal),
      lasting_(data_dir.empty() ? std::make_unique<engine::Store>()
                                : std::make_unique<desktop::FileStore>(data_dir, console, app::store_keys())) {}

std::optional<Store::Value> Store::read(const std::string& key) {
  const auto entry = written_.find(key);
  // What this run has written goes before what was stored earlier.
  return entry != written_.end() ? entry->second : lasting_->read(key);
}

void Store::write(const std::string& key, Value value) {
  written_[key] = value;
  lasting_->write(key, value);
  // The value is written as a bool or else as an int; a third kind in the variant would make
  // `std::get<int>` throw.
  const bool* flag = std::get_if<bool>(&value);
  journal_.record("store", key,
                  {{"key", json_text(key)}, {"value", flag ? json_flag(*flag) : std::to_string(std::get<int>(value))}});
}

void Console::log(const std::string& tag, const std::string& text) {
  // A line without a tag is recorded without that field.
  if (tag.empty()) return journal_.note("log", "text", text);
  journal_.record("log", text, {{"text", json_text(text)}, {"tag", json_text(tag)}});
}

void Console::warn(const std::string& file, const std::string& reason) {
  journal_.record("missing", file, {{"file", json_text(file)}, {"reason", json_text(reason)}});
}

void Console::show_message(const std::string& title, const std::string& text) {
  journal_.record("message", text, {{"title", json_text(title)}, {"text", json_text(text)}});
}

// The class is left out, so methods of the same name in two classes look alike in the journal.
void Java::call(const char*, const char* method, std::span<const int> arguments) {
  std::vector<std::string> numbers;
  for (const int argument : arguments) numbers.push_back(std::to_string(argument));
  journal_.record("java", method, {{"method", json_text(method)}, {"args", json_list(numbers)}});
}

}  // namespace replay
