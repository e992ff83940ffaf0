// Reading a file that someone may have swapped for a huge one, a growing one or a pipe.
#pragma once

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace engine {

struct TooLarge : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The whole of a regular file of at most `limit` bytes. Its size is checked before reading, and no more than one byte
// past the limit is read, so neither a file that grows meanwhile nor one swapped for a pipe can get past it. Throws
// TooLarge for a larger file, and another std::exception that says what else is wrong with it.
std::string read_file(const std::filesystem::path& path, std::size_t limit);

}  // namespace engine
