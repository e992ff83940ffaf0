// The means of measuring, which the floor and the game share.
#pragma once

#include <SDL.h>
#include <png.h>

#include <chrono>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double milliseconds_since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A renderer only queues what it is told; reading a pixel back waits until all of it is drawn.
inline void complete_drawing(SDL_Renderer* renderer) {
  const SDL_Rect corner{0, 0, 1, 1};
  Uint32 pixel = 0;
  SDL_RenderReadPixels(renderer, &corner, SDL_PIXELFORMAT_ARGB8888, &pixel, sizeof pixel);
}

// "VmRSS:" is the resident size now, "VmHWM:" the largest that it has been.
inline double megabytes(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string word; status >> word && word != field;) continue;
  double kilobytes = 0;
  status >> kilobytes;
  return kilobytes / 1024;
}

struct PlainPicture {
  int width, height;
  std::vector<Uint32> pixels;
};

inline PlainPicture decode_plainly(const std::string& file) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, file.c_str())) throw std::runtime_error("cannot read " + file);
  image.format = PNG_FORMAT_BGRA;
  std::vector<Uint32> pixels(std::size_t{image.width} * image.height);
  png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr);
  return {static_cast<int>(image.width), static_cast<int>(image.height), std::move(pixels)};
}

}  // namespace bench
