/*
 * Cuts a script line into words, numbers, points, frame counts and finger numbers, and builds such
 * lines from a verb and numbers. The constructor drops a '#' and what follows it, and each reading
 * then shortens rest_ from the front, so calls must follow the order of the words. The numeric
 * readings go through number(), which takes its text from word(). rest_ is a view, so the caller's
 * text must outlive the object.
 */
#include "replay/words.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "replay/journal.h"

namespace replay {
namespace {

constexpr std::string_view blanks = " \t\r";
constexpr double largest_number = 1e9;

std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(blanks) + 1 - first);
}

}  // namespace

// Without a '#', find gives npos and substr keeps the whole line.
Words::Words(std::string_view line) : rest_(trimmed(line.substr(0, line.find('#')))) {}

std::string_view Words::word() {
  if (empty()) throw BadCommand("a word is missing");
  const std::string_view first = rest_.substr(0, rest_.find_first_of(blanks));
  rest_ = trimmed(rest_.substr(first.size()));
  return first;
}

// Empties rest_, so that end() accepts the line afterwards.
std::string_view Words::rest() { return std::exchange(rest_, {}); }

double Words::number() {
  const std::string_view text = word();
  double value = 0;
  const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // "12x" stops before the x and is refused. The negated comparison also refuses NaN, for which <=
  // is false.
  if (error != std::errc{} || stop != text.data() + text.size() || !(std::abs(value) <= largest_number)) {
    throw BadCommand("not a number: " + std::string(text));
  }
  return value;
}

Point Words::point() {
  const double x = number();
  return {x, number()};
}

long Words::frames() {
  const double seconds = number();
  if (seconds < 0) throw BadCommand("a time cannot be negative");
  return std::lround(seconds * frames_a_second);
}

int Words::finger() {
  const double value = empty() ? 0 : number();
  if (value < 0 || value != std::floor(value)) throw BadCommand("a finger is a whole number from 0");
  // number() has capped the value at 1e9, which fits a 32-bit int.
  return static_cast<int>(value);
}

void Words::end() const {
  if (!empty()) throw BadCommand("too many words: " + std::string(rest_));
}

std::string command_line(std::string_view verb, std::initializer_list<double> numbers) {
  std::string line(verb);
  for (const double number : numbers) line.append(" ").append(json_number(number));
  return line;
}

}  // namespace replay
