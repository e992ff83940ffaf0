/*
 * Runs an Xvfb server, sends it input through xdotool and judges what it shows from the screen
 * file it keeps. The constructor returns only once the server has told its display number, which
 * the xdotool commands need. Each share_seen() reads the screen afresh through pixels(), so it
 * judges that moment alone.
 */
#include "desktop/virtual_screen.h"

#include <cstring>
#include <iterator>

namespace desktop {
namespace {

// The differences add up over the channels: 5 + 5 + 5 is alike, 6 + 5 + 5 is not. Alpha is
// ignored.
bool alike(Bitmap::Pixel first, Bitmap::Pixel second) {
  return std::abs(first.r - second.r) + std::abs(first.g - second.g) + std::abs(first.b - second.b) < 16;
}

}  // namespace

VirtualScreen::VirtualScreen(int width, int height)
    : width_(width),
      height_(height),
      server_({"Xvfb", "-displayfd", "1", "-noreset", "-fbdir", scratch_.path(), "-screen", "0",
               std::to_string(width) + 'x' + std::to_string(height) + "x24"}) {
  // The server prints the number it chose on descriptor 1. Waiting for the newline keeps a
  // half-written "12" from being read as 1.
  if (!eventually([&] { return server_.output().ends_with('\n'); })) throw std::runtime_error(server_.errors());
  std::istringstream(server_.output()) >> number_;
}

std::string VirtualScreen::xdotool(const std::string& arguments) const {
  std::vector<std::string> command{display_setting(), "xdotool"};
  std::istringstream words(arguments);
  command.insert(command.end(), std::istream_iterator<std::string>(words), {});
  Process tool(command);
  tool.wait();
  return tool.output();
}

std::vector<Bitmap::Pixel> VirtualScreen::pixels() const {
  // The server keeps its screen in a file, which ends with the pixels.
  const std::string dump = read_file(scratch_ / "Xvfb_screen0");
  std::vector<Bitmap::Pixel> screen(static_cast<std::size_t>(width_) * height_);
  const std::size_t bytes = screen.size() * sizeof(Bitmap::Pixel);
  // Counting back from the end skips the header, whatever its length. Were the dump too short, the
  // index would wrap round and at() would throw.
  std::memcpy(screen.data(), &dump.at(dump.size() - bytes), bytes);
  return screen;
}

double VirtualScreen::share_seen(const Bitmap& picture, SDL_Rect area) const {
  const std::vector<Bitmap::Pixel> screen = pixels();
  int solid = 0, seen = 0;
  for (int y = 0; y < area.h; y += 3) {
    for (int x = 0; x < area.w; x += 3) {
      // Picks the nearest pixel: for a picture 200 wide in an area 100 wide, x = 3 reads column 6.
      // The row is divided out before it is multiplied by the width, or the index would land
      // between rows.
      const auto wanted = picture.pixels[y * picture.height / area.h * picture.width + x * picture.width / area.w];
      if (wanted.a < 255) continue;
      ++solid;
      seen += alike(wanted, screen.at((area.y + y) * width_ + area.x + x));
    }
  }
  return static_cast<double>(seen) / solid;
}

}  // namespace desktop
