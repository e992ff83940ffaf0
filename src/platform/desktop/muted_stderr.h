#pragma once

#include <fcntl.h>
#include <unistd.h>

namespace desktop {

// Drivers and decoders print pages about a missing device or a broken file. While this lives they are not heard, so
// that our one line is.
class MutedStderr {
 public:
  MutedStderr() {
    const int nowhere = open("/dev/null", O_WRONLY);
    dup2(nowhere, STDERR_FILENO);
    close(nowhere);
  }
  MutedStderr(const MutedStderr&) = delete;
  MutedStderr& operator=(const MutedStderr&) = delete;
  ~MutedStderr() {
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }

 private:
  int saved_ = dup(STDERR_FILENO);
};

}  // namespace desktop
