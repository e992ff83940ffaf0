// Runs the real game with no window and no sound device, at 1/60 s a frame. See docs/replay.md.
#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "replay/sight.h"

namespace replay {

struct Options {
  unsigned seed = 1;
  engine::Size frame{768, 1024};     // pixels
  std::filesystem::path assets{};    // the build's own if empty
  std::filesystem::path data_dir{};  // the store is thrown away if empty
  std::ostream* output = nullptr;    // gets each event as a line of JSON
};

struct Event {
  Seconds t = 0;
  std::string kind;  // "sound", "scene", "log"...
  // The name, file, method, key, text, command or scene that it is about; for "sound_stop", the file that was cut.
  std::string subject;
  std::string fields;  // as they stand in its line of JSON; not kept when there is an output
};

enum class Outcome { finished, lost, stuck };
std::ostream& operator<<(std::ostream& out, Outcome outcome);

// One at a time; each starts a fresh game. Points are on the screen.
class Driver {
 public:
  explicit Driver(const Options& options = {});
  ~Driver();

  void command(std::string_view lines);  // one or several, as in a script

  // The same commands, typed.
  void launch();
  void open(const std::string& scene);
  void wait(Seconds time);
  void down(Point at, int finger = 0);
  void move(Point to, int finger = 0);
  void up(int finger = 0);
  void tap(Point at);
  void drag(Point from, Point to, Seconds time = 0.5);
  void key_back();
  void background();
  void foreground();
  void shot(const std::filesystem::path& file);
  void fumble(Seconds time);
  Outcome finish();
  Sight look() const;  // records no event

  // For tests. Patterns are those of sight.h.
  bool tap(std::string_view pattern);                           // the topmost in sight; false if there is none
  bool wait_for(std::string_view pattern, Seconds limit = 30);  // until one is in sight and at rest
  // Follows the walkthroughs, short of leaving the level, until `reached` holds; it is asked after every touch and
  // every short wait. The finger stays as it is at that moment, perhaps down. False if the moment never came.
  bool play_until(const std::function<bool()>& reached, Seconds limit = 600);

  // What has happened so far. With an output, the events are only those since the level or menu began.
  Seconds now() const;
  const std::string& scene() const;
  const std::vector<Event>& events() const;
  std::vector<std::string> subjects(std::string_view kind) const;
  int count(std::string_view kind, std::string_view pattern = "*") const;
  int sounds(std::string_view pattern) const { return count("sound", pattern); }
  int logs(std::string_view pattern) const { return count("log", pattern); }
  std::vector<std::string> missing() const { return subjects("missing"); }
  std::vector<std::string> loops() const;  // the looping effects that have not been stopped
  bool failed() const;                     // there was an `error` or a `stuck`

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace replay
