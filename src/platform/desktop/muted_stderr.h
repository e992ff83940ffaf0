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
// plays. While this lives C's `stderr` is a stream that drops those lines and passes every other on to the descriptor,
// so that a failed assertion, an uncaught exception or SDL's log is still heard. To be made and ended while nothing
// decodes.
class MutedNotes {
 public:
  MutedNotes() {
    if (notes_) stderr = notes_;
  }
  MutedNotes(const MutedNotes&) = delete;
  MutedNotes& operator=(const MutedNotes&) = delete;
  ~MutedNotes() {
    if (notes_) stderr = kept_;
  }

 private:
  std::FILE* kept_ = stderr;
  std::FILE* notes_ = without_notes();
  // Made once and never closed, since another thread may have taken it for `stderr` just before it was put back.
  static std::FILE* without_notes();
};

}  // namespace desktop
