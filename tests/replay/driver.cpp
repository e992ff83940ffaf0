/*
 * Turns lines of script into action on the stage and keeps the verdict. Script text and the typed
 * commands meet in command, which hands over one line at a time to be counted, parsed and
 * performed; a bad command becomes an error event and the run goes on. Finish and fumble go to a
 * player made for that one command, other verbs to the stage. Queries read the stage and its
 * journal without recording anything.
 */
#include "replay/driver.h"

#include <algorithm>
#include <ostream>

#include "replay/fumbler.h"

namespace replay {
namespace {

// The names must stay in the order of the enum, whose value is the index. They also serve as event
// kinds.
const char* name_of(Outcome outcome) {
  constexpr const char* names[] = {"finished", "lost", "stuck"};
  return names[static_cast<int>(outcome)];
}

}  // namespace

std::ostream& operator<<(std::ostream& out, Outcome outcome) { return out << name_of(outcome); }

struct Driver::Parts {
  // Inverting the seed gives the fumbling a sequence of its own, still fixed by the one seed: 1
  // becomes 4294967294 where unsigned has 32 bits.
  explicit Parts(const Options& options) : stage(options), fumbling_chance(~options.seed) {}

  void run_line(std::string_view line) {
    // Blank lines count too, so the number in an error matches the line in the script.
    ++lines;
    const Words words(line);
    if (words.empty()) return;
    try {
      perform(words);
    } catch (const BadCommand& bad) {
      const std::string text = "line " + std::to_string(lines) + ": " + bad.what();
      stage.journal().record("error", text, {{"text", json_text(text)}, {"line", std::to_string(lines)}});
      failed = true;
    }
    // Reached after a bad command as well, so whoever reads the output sees a done for each line
    // that had words.
    stage.journal().close_command();
  }

  void perform(const Words& words) {
    // Reading takes words off the copy; the stage needs the whole command, verb included.
    Words rest = words;
    const std::string_view verb = rest.word();
    if (verb == "finish") {
      rest.end();
      outcome = Player(stage).finish();
      stage.journal().note(name_of(outcome), "scene", stage.scene());
      // A failure sticks, whatever a later finish brings. Being lost does not count as one.
      failed = failed || outcome == Outcome::stuck;
    } else if (verb == "fumble") {
      const long frames = rest.frames();
      rest.end();
      Fumbler(stage, fumbling_chance).fumble(static_cast<double>(frames) / frames_a_second);
    } else {
      stage.perform(words);
    }
  }

  Stage stage;
  std::mt19937 fumbling_chance;
  int lines = 0;
  // Holds the last verdict, which Driver::finish returns even if its command was refused; stuck
  // until there is one.
  Outcome outcome = Outcome::stuck;
  bool failed = false;  // kept apart from the events, which an output lets go
};

Driver::Driver(const Options& options) : parts_(std::make_unique<Parts>(options)) {}

Driver::~Driver() = default;

void Driver::command(std::string_view lines) {
  // An empty text still runs as one empty line, which keeps the count right. For "launch\nwait 1"
  // the first pass removes 7 characters and the second the remaining 6; a newline at the very end
  // adds no extra line.
  do {
    const std::string_view line = lines.substr(0, lines.find('\n'));
    parts_->run_line(line);
    lines.remove_prefix(std::min(line.size() + 1, lines.size()));
  } while (!lines.empty());
}

void Driver::launch() { command("launch"); }
void Driver::open(const std::string& scene) { command("open " + scene); }
void Driver::wait(Seconds time) { command(command_line("wait", {time})); }
void Driver::down(Point at, int finger) { command(command_line("down", {at.x, at.y, static_cast<double>(finger)})); }
void Driver::move(Point to, int finger) { command(command_line("move", {to.x, to.y, static_cast<double>(finger)})); }
void Driver::up(int finger) { command("up " + std::to_string(finger)); }
void Driver::tap(Point at) { command(command_line("tap", {at.x, at.y})); }
void Driver::drag(Point from, Point to, Seconds time) {
  command(command_line("drag", {from.x, from.y, to.x, to.y, time}));
}
void Driver::key_back() { command("key back"); }
void Driver::background() { command("background"); }
void Driver::foreground() { command("foreground"); }
void Driver::shot(const std::filesystem::path& file) { command("shot " + file.string()); }
void Driver::fumble(Seconds time) { command(command_line("fumble", {time})); }

Outcome Driver::finish() {
  command("finish");
  return parts_->outcome;
}

Sight Driver::look() const { return parts_->stage.look(); }

bool Driver::tap(std::string_view pattern) {
  const std::optional<Thing> thing = look().find(pattern);
  if (thing) tap(thing->handle());
  return thing.has_value();
}

// A thing counts as at rest when it is found before a glance and still stands among the matches
// after it. The last glance may run past the deadline, and a limit of zero fails without looking.
bool Driver::wait_for(std::string_view pattern, Seconds limit) {
  for (const Seconds deadline = now() + limit; now() < deadline;) {
    const std::optional<Thing> before = look().find(pattern);
    wait(glance);
    if (before && stands_among(*before, look().in_sight(pattern))) return true;
  }
  return false;
}

// Goes round command, so it neither advances the line count nor records a done.
bool Driver::play_until(const std::function<bool()>& reached, Seconds limit) {
  return Player(parts_->stage).play_until(reached, limit);
}

Seconds Driver::now() const { return parts_->stage.journal().now(); }
const std::string& Driver::scene() const { return parts_->stage.scene(); }
const std::vector<Event>& Driver::events() const { return parts_->stage.journal().events(); }

std::vector<std::string> Driver::subjects(std::string_view kind) const {
  std::vector<std::string> found;
  for (const Event& event : events()) {
    if (event.kind == kind) found.push_back(event.subject);
  }
  return found;
}

int Driver::count(std::string_view kind, std::string_view pattern) const {
  return static_cast<int>(std::ranges::count_if(
      events(), [&](const Event& event) { return event.kind == kind && matches(pattern, event.subject); }));
}

std::vector<std::string> Driver::loops() const { return parts_->stage.speakers().loops(); }

bool Driver::failed() const { return parts_->failed; }

}  // namespace replay
