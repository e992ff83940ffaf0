// Back ends that write into the journal what a real machine would do.
#pragma once

#include <map>
#include <memory>

#include "engine/host.h"
#include "replay/journal.h"

namespace replay {

// Knows how long each effect lasts, so that only those that are really cut are reported as stopped.
class Speakers : public engine::Speakers {
 public:
  explicit Speakers(Journal& journal) : journal_(journal) {}

  std::string preload(const std::filesystem::path& file) override;
  std::string play(engine::SoundId id, const std::filesystem::path& file, bool loop) override;
  std::string play_music(const std::filesystem::path& file) override;
  // True for paused effects and for loops as well; an effect counts as over only once `advance`
  // has erased it.
  bool is_playing(engine::SoundId id) override { return playing_.contains(id); }
  void stop(engine::SoundId id) override;
  void set_paused(engine::SoundId id, bool paused) override;

  // Must be called with the time of each step, or no effect would ever end and each later `stop`
  // would be reported as a cut.
  void advance(Seconds time);
  std::vector<std::string> loops() const;

 private:
  struct Effect {
    std::string file;
    bool loop;
    // Starts as the full length of the file and counts down to 0; for a loop it stays as it is.
    Seconds left;
    bool paused = false;
  };

  std::optional<Seconds> length(const std::filesystem::path& file);
  void report(std::string_view kind, engine::SoundId id, const Effect& effect);

  Journal& journal_;
  std::map<engine::SoundId, Effect> playing_;
  // By full path. An empty value stands for a file that was tried and could not be read.
  std::map<std::string, std::optional<Seconds>> lengths_;
};

// Keeps nothing beyond the run if `data_dir` is empty.
class Store : public engine::Store {
 public:
  // `console` is used only when there is a directory, for the store that writes files.
  Store(Journal& journal, const std::filesystem::path& data_dir, engine::Console& console);

  std::optional<Value> read(const std::string& key) override;
  void write(const std::string& key, Value value) override;
  void flush() override { lasting_->flush(); }
  // Time is passed on because the lasting store, not this one, decides when to do its work.
  void step(Seconds time) override { lasting_->step(time); }

 private:
  Journal& journal_;
  std::unique_ptr<engine::Store> lasting_;
  // Each value written in this run, which `read` looks up first. It is never emptied, so these
  // keys are not asked of the lasting store again.
  std::map<std::string, Value> written_;
};

// Turns the engine's messages into journal records of three kinds: "log", "missing" for a warning
// about a file, and "message".
class Console : public engine::Console {
 public:
  explicit Console(Journal& journal) : journal_(journal) {}

  void log(const std::string& tag, const std::string& text) override;
  void warn(const std::string& file, const std::string& reason) override;
  void show_message(const std::string& title, const std::string& text) override;

 private:
  Journal& journal_;
};

class Java : public engine::JavaCalls {
 public:
  explicit Java(Journal& journal) : journal_(journal) {}

  // Sets what `ask` will return for a method from now on; a second call for the same method
  // replaces the first.
  void answer(const std::string& method, const std::string& text) { answers_[method] = text; }

  void call(const char* java_class, const char* method, std::span<const int> arguments) override;
  // Leaves no trace in the journal, unlike `call`. A method without a prepared answer gets an
  // empty text.
  std::string ask(const char*, const char* method) override { return answers_[method]; }

 private:
  Journal& journal_;
  std::map<std::string, std::string> answers_;
};

}  // namespace replay
