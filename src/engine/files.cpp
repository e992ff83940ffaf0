/*
 * Reads a whole file through one descriptor, so the checks and the reading concern the same file
 * even if the path is replaced in between. Each failure leaves as an exception.
 */
#include "engine/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace engine {

std::string read_file(const std::filesystem::path& path, std::size_t limit) {
  // Reads errno, so it must be called right after the call that failed.
  const auto failed = [] { return std::runtime_error("cannot be read (" + std::string(std::strerror(errno)) + ")"); };
  const auto too_large = [limit] { return TooLarge("larger than " + std::to_string(limit) + " bytes"); };
  // A pipe swapped in since the file was found must not hold the game waiting for a writer.
  const int file = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (file < 0) throw failed();
  const struct Closing {
    int file;
    ~Closing() { close(file); }
  } closing{file};
  struct stat status {};
  if (fstat(file, &status) != 0) throw failed();
  if (!S_ISREG(status.st_mode)) throw std::runtime_error("not a regular file");
  if (static_cast<std::uintmax_t>(status.st_size) > limit) throw too_large();

  // For a file of 10 bytes, the first read can fill 10 of 11, and the next finds the end without
  // growing the buffer.
  std::string bytes(static_cast<std::size_t>(status.st_size) + 1, '\0');  // the byte more tells whether it grew
  std::size_t length = 0;
  while (length <= limit) {
    // Doubling stops at limit + 1, just enough for length to pass the limit and be refused below.
    if (length == bytes.size()) bytes.resize(std::min(2 * bytes.size(), limit + 1));
    const ssize_t got = read(file, bytes.data() + length, bytes.size() - length);
    if (got == 0) break;
    // A read interrupted by a signal falls through both tests and is tried again.
    if (got < 0 && errno != EINTR) throw failed();
    if (got > 0) length += static_cast<std::size_t>(got);
  }
  if (length > limit) throw too_large();
  bytes.resize(length);
  return bytes;
}

}  // namespace engine
