#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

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

// A decoder prints a note on each damaged frame through C's `stderr`, from the audio thread, for as long as its music
// plays. While this lives those go nowhere, yet our own lines are heard: C++'s streams keep the stream that they began
// with, and the sanitizers write to the descriptor. To be made and ended while nothing decodes.
class MutedNotes {
 public:
  MutedNotes() {
    if (nowhere_) stderr = nowhere_;
  }
  MutedNotes(const MutedNotes&) = delete;
  MutedNotes& operator=(const MutedNotes&) = delete;
  ~MutedNotes() {
    if (!nowhere_) return;
    stderr = kept_;
    std::fclose(nowhere_);
  }

 private:
  std::FILE* kept_ = stderr;
  std::FILE* nowhere_ = std::fopen("/dev/null", "we");
};

}  // namespace desktop
