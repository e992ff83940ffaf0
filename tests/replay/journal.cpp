/*
 * Builds JSON text by hand and keeps the run's events, each also written as a line when there is
 * an output.
 */
#include "replay/journal.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <ostream>
#include <utility>

namespace replay {

std::string json_text(std::string_view text) {
  // Bytes that are not valid UTF-8 are replaced, where the default would throw.
  return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string json_number(double number) {
  char digits[32];
  // to_chars writes no terminating zero, so the end pointer bounds the string; it also ignores the
  // locale.
  return {digits, std::to_chars(std::begin(digits), std::end(digits), number).ptr};
}

std::string json_fields(std::initializer_list<Field> fields) {
  std::string json;
  for (const Field& field : fields) {
    json.append(json.empty() ? "\"" : ",\"").append(field.name).append("\":").append(field.json);
  }
  return json;
}

std::string json_list(const std::vector<std::string>& items) {
  std::string json = "[";
  for (const std::string& item : items) json.append(json.size() > 1 ? "," : "").append(item);
  return json + ']';
}

void Journal::record(std::string_view kind, std::string_view subject, std::initializer_list<Field> fields) {
  events_.push_back({now(), std::string(kind), std::string(subject), json_fields(fields)});
  if (!output_) return;
  const std::string rest = std::exchange(events_.back().fields, {});  // a long run's looks would fill the memory
  *output_ << R"({"t":)" << json_number(now()) << R"(,"event":")" << kind << (rest.empty() ? "\"" : "\",") << rest
           << "}\n";
}

void Journal::let_go_before(std::size_t position) {
  if (!output_ || position <= first_) return;
  // With first_ at 100 and position 130, 30 events go and at(130) then reads events_[0].
  events_.erase(events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(position - first_));
  first_ = position;
}

void Journal::close_command() {
  record("done", "", {});
  // A program that waits for done must get it before it sends the next command.
  if (output_) output_->flush();
}

}  // namespace replay
