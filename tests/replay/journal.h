// Everything that happens in a run, as events.
#pragma once

#include <initializer_list>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "replay/driver.h"

namespace replay {

inline constexpr int frames_a_second = 60;

std::string json_text(std::string_view text);
std::string json_number(double number);  // the shortest text that reads back as the same number

struct Field {
  std::string_view name;
  std::string json;
};
std::string json_fields(std::initializer_list<Field> fields);  // without the braces
std::string json_list(const std::vector<std::string>& items);

class Journal {
 public:
  explicit Journal(std::ostream* output) : output_(output) {}

  void count_frame() { ++frames_; }
  long frames() const { return frames_; }
  Seconds now() const { return static_cast<double>(frames_) / frames_a_second; }

  void record(std::string_view kind, std::string_view subject, std::initializer_list<Field> fields);
  // An event whose one field is its subject.
  void note(std::string_view kind, std::string_view field, std::string_view subject) {
    record(kind, subject, {{field, json_text(subject)}});
  }
  void close_command();

  // Positions count every event recorded, also those let go.
  std::size_t size() const { return first_ + events_.size(); }
  const Event& at(std::size_t position) const { return events_.at(position - first_); }
  // With an output, which has them already, the events before `position` go: a long soak would keep them all.
  void let_go_before(std::size_t position);
  const std::vector<Event>& events() const { return events_; }  // those kept

 private:
  std::ostream* output_;
  long frames_ = 0;
  std::size_t first_ = 0;  // the position of events_[0]
  std::vector<Event> events_;
};

}  // namespace replay
