#include "platform/desktop/muted_stderr.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <string>
#include <string_view>

namespace desktop {
namespace {

// How the decoder begins each line it prints: its notes, and its errors, which name its source.
constexpr std::array<std::string_view, 4> notes = {"[src/libmpg123/", "Note: ", "Warning: ", "Fatal: "};

// The start of a line is held only while it may still be a note's, and the rest of another is passed on as it comes:
// so a line cut short by a crash is heard as far as it got.
struct Line {
  enum { starting, passed, dropped } state = starting;
  std::string start;
};

void pass(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t wrote = write(STDERR_FILENO, bytes.data(), bytes.size());
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return;  // nowhere to say it
    bytes.remove_prefix(static_cast<std::size_t>(wrote));
  }
}

ssize_t write_lines(void* cookie, const char* data, std::size_t size) {
  auto& line = *static_cast<Line*>(cookie);
  for (std::string_view bytes(data, size); !bytes.empty();) {
    const auto end = bytes.find('\n');
    const std::string_view piece = end == std::string_view::npos ? bytes : bytes.substr(0, end + 1);
    bytes.remove_prefix(piece.size());
    if (line.state == Line::starting) {
      line.start += piece;
      const auto is_one = [&](std::string_view note) { return line.start.starts_with(note); };
      const auto may_be_one = [&](std::string_view note) { return note.starts_with(line.start); };
      if (std::ranges::any_of(notes, is_one)) {
        line.state = Line::dropped;
      } else if (!std::ranges::any_of(notes, may_be_one)) {
        line.state = Line::passed;
        pass(line.start);
      }
    } else if (line.state == Line::passed) {
      pass(piece);
    }
    if (line.state != Line::starting) line.start.clear();
    if (piece.ends_with('\n')) line = {};
  }
  return static_cast<ssize_t>(size);
}

}  // namespace

std::FILE* MutedNotes::without_notes() {
  static std::FILE* const file = [] {
    static Line line;  // not on the heap: the leak checker does not count it as held by the C library's stream
    std::FILE* made = fopencookie(&line, "w", {nullptr, write_lines, nullptr, nullptr});
    if (made) std::setvbuf(made, nullptr, _IONBF, 0);  // as C's own `stderr`, so nothing waits in it
    return made;
  }();
  return file;
}

}  // namespace desktop
