// Reading and writing the lines of a script.
#pragma once

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>

#include "replay/sight.h"

namespace replay {

struct BadCommand : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// What is left of one line. Each reading takes its words off the front, or throws BadCommand.
class Words {
 public:
  explicit Words(std::string_view line);

  bool empty() const { return rest_.empty(); }
  std::string_view word();
  std::string_view rest();  // may be empty
  Point point();
  long frames();  // written as seconds
  int finger();   // 0 if left out
  void end() const;

 private:
  double number();

  std::string_view rest_;
};

// "move 10 20.5": a command whose numbers read back exactly.
std::string command_line(std::string_view verb, std::initializer_list<double> numbers);

}  // namespace replay
