// Decodes the pictures that it is given, one after another, and prints the milliseconds that each took.
#include <iostream>
#include <span>

#include "gauges.h"

int main(int argc, char** argv) try {
  for (const char* file : std::span(argv + 1, argv + argc)) {
    const auto start = bench::Clock::now();
    bench::decode_plainly(file);
    std::cout << bench::milliseconds_since(start) << '\n';
  }
} catch (const std::exception& fault) {
  std::cerr << fault.what() << '\n';
  return EXIT_FAILURE;
}
