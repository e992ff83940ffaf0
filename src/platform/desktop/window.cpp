#include "platform/desktop/window.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

#include "platform/desktop/bitmap.h"
#include "platform/desktop/muted_stderr.h"
#include "platform/desktop/viewport.h"

namespace desktop {
namespace {

constexpr int title_bar_room = 56;
// X takes a request of 16 MiB at most, and the icon goes in one; no desktop shows it this large anyway.
constexpr int largest_icon = 1024;  // pixels a side, 4 MiB

// With no display SDL falls back on a driver that shows nothing, which is of use only to one who asked for it.
bool has_display() {
  const std::string_view driver = SDL_GetCurrentVideoDriver();
  const char* asked_for = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  return (asked_for && *asked_for) || (driver != "offscreen" && driver != "dummy" && driver != "evdev");
}

SDL_Rect opening_size() {
  int width = static_cast<int>(engine::canvas.width), height = static_cast<int>(engine::canvas.height);
  if (SDL_Rect screen; SDL_GetDisplayUsableBounds(0, &screen) == 0) {
    width = std::min(width, screen.w);
    height = std::min(height, screen.h - title_bar_room);
  }
  return letterbox(width, height);
}

SDL_Window* create_window(const std::string& title, Uint32 flags) {
  const SDL_Rect size = opening_size();
  return SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w, size.h, flags);
}

}  // namespace

Window::Video::Video() {
  // A finger must not count as a mouse as well, nor the other way round.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");

  const MutedStderr muted;
  if (SDL_Init(SDL_INIT_VIDEO) != 0 || !has_display()) {
    SDL_Quit();
    throw std::runtime_error("no display to open a window on");
  }
  SDL_StopTextInput();  // or an input method would take the keys
}

Window::Window(const engine::Surface& surface, bool fullscreen) {
  const Uint32 flags =
      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  // The renderer has no use for depth or stencil bits, and with alpha bits some desktops would show through.
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, surface.red_bits);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, surface.green_bits);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, surface.blue_bits);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  // Asking for OpenGL at once spares the renderer from closing the window and opening another.
  window_.reset(create_window(surface.title, flags | SDL_WINDOW_OPENGL));
  if (!window_) {
    SDL_GL_ResetAttributes();  // the screen may have fewer colours
    window_.reset(create_window(surface.title, flags));
  }
  if (window_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_PRESENTVSYNC));
  if (!renderer_) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
}

bool Window::set_icon(const std::filesystem::path& png) {
  auto icon = read_png(png);
  if (!icon) return false;
  if (std::max(icon->width, icon->height) > largest_icon) icon = shrunk(*icon, largest_icon);
  const Owned<SDL_Surface, SDL_FreeSurface> surface(
      SDL_CreateRGBSurfaceWithFormatFrom(icon->pixels.data(), icon->width, icon->height, 32,
                                         icon->width * int{sizeof(Bitmap::Pixel)}, SDL_PIXELFORMAT_BGRA32));
  SDL_SetWindowIcon(window_.get(), surface.get());
  return true;
}

SDL_Rect Window::viewport() const {
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
  return letterbox(width, height);
}

SDL_Point Window::size() const {
  SDL_Point size{};
  SDL_GetWindowSize(window_.get(), &size.x, &size.y);
  return size;
}

bool Window::minimised() const { return SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_MINIMIZED; }

}  // namespace desktop
