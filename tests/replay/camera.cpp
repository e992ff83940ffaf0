/*
 * Draws the game into memory with the desktop's renderer and saves frames as PNG files. Text is
 * measured by the ruler, while the surfaces and their renderer are made at the first shot and kept
 * for later ones. A shot clears the large surface, has the runtime draw onto it through this
 * class, then shrinks the result and writes it.
 */
#include "replay/camera.h"

#include <png.h>

#include "platform/desktop/sdl_graphics.h"
#include "platform/desktop/viewport.h"

namespace replay {
namespace {

// The software renderer does not filter turned pictures, so it draws larger and the result is scaled down.
constexpr int oversize = 2;

SDL_Surface* new_surface(int width, int height) {
  return SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_XRGB8888);
}

bool write_png(const SDL_Surface& surface, const std::filesystem::path& file) {
  // Rows are packed without gaps, three bytes a pixel; starting from a size_t keeps the product
  // out of int.
  std::vector<std::uint8_t> pixels(std::size_t{3} * surface.w * surface.h);
  SDL_ConvertPixels(surface.w, surface.h, surface.format->format, surface.pixels, surface.pitch, SDL_PIXELFORMAT_RGB24,
                    pixels.data(), 3 * surface.w);
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = surface.w;
  image.height = surface.h;
  image.format = PNG_FORMAT_RGB;
  image.flags = PNG_IMAGE_FLAG_FAST;
  return png_image_write_to_file(&image, file.c_str(), 0, pixels.data(), 0, nullptr) != 0;
}

}  // namespace

struct Camera::Studio {
  Studio(int width, int height, engine::Console& console)
      : picture(new_surface(width, height)),
        surface(new_surface(oversize * width, oversize * height)),
        renderer(SDL_CreateSoftwareRenderer(surface.get())),
        graphics(renderer.get(), desktop::letterbox(oversize * width, oversize * height), &console) {}

  // The renderer draws into the surface and the graphics use the renderer, so this order builds
  // them in turn and destroys them in reverse.
  desktop::Owned<SDL_Surface, SDL_FreeSurface> picture, surface;
  desktop::Owned<SDL_Renderer, SDL_DestroyRenderer> renderer;
  desktop::SdlGraphics graphics;
};

Camera::Camera(engine::Size frame, engine::Console& console)
    : frame_(frame), console_(console), ruler_(std::make_unique<desktop::SdlGraphics>()) {}

Camera::~Camera() = default;

bool Camera::shoot(engine::Runtime& runtime, const std::filesystem::path& file) {
  if (!studio_) {
    studio_ = std::make_unique<Studio>(static_cast<int>(frame_.width), static_cast<int>(frame_.height), console_);
  }
  if (!studio_->renderer) return false;
  studio_->graphics.clear();
  runtime.draw();
  // SDL may still hold queued drawing, which must reach the surface before its pixels are read.
  SDL_RenderFlush(studio_->renderer.get());
  // A 768x1024 frame was drawn at 1536x2048 and is halved here; the linear stretch needs both
  // surfaces in the same 32-bit format.
  return SDL_SoftStretchLinear(studio_->surface.get(), nullptr, studio_->picture.get(), nullptr) == 0 &&
         write_png(*studio_->picture, file);
}

std::vector<std::unique_ptr<engine::Texture>> Camera::decode(std::span<const std::filesystem::path> files) {
  return studio_->graphics.decode(files);
}

std::unique_ptr<engine::Texture> Camera::typeset(const engine::TextLine& line) {
  return studio_->graphics.typeset(line);
}

void Camera::draw(const engine::Batch& batch) { studio_->graphics.draw(batch); }

}  // namespace replay
