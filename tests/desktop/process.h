#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>

#include "desktop/support.h"

namespace desktop {

// Asks again and again; false only after far longer than a busy machine needs, or after the limit given.
bool eventually(const std::function<bool()>& condition, std::chrono::milliseconds limit = std::chrono::minutes(3));

// A command started through env(1), so it may begin with settings. It does not outlive this object or the test.
class Process {
 public:
  explicit Process(std::vector<std::string> command);
  ~Process();

  std::optional<int> wait();  // the exit status, 128 + a signal's number; none if it does not end
  bool ended();               // without waiting
  void terminate();
  std::string output() const { return read_file(scratch_ / "output"); }
  std::string errors() const { return read_file(scratch_ / "errors"); }

 private:
  Scratch scratch_;  // also its working directory
  pid_t id_;
  std::optional<int> status_;
};

}  // namespace desktop
