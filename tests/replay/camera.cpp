#include "replay/camera.h"

#include <SDL_image.h>

#include "platform/desktop/sdl_graphics.h"
#include "platform/desktop/viewport.h"

namespace replay {

struct Camera::Studio {
  Studio(int width, int height)
      : surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_XRGB8888)),
        renderer(SDL_CreateSoftwareRenderer(surface.get())),
        graphics(renderer.get(), desktop::letterbox(width, height)) {}

  desktop::Owned<SDL_Surface, SDL_FreeSurface> surface;
  desktop::Owned<SDL_Renderer, SDL_DestroyRenderer> renderer;
  desktop::SdlGraphics graphics;
};

Camera::Camera(engine::Size frame) : frame_(frame), ruler_(std::make_unique<desktop::SdlGraphics>()) {}

Camera::~Camera() = default;

bool Camera::shoot(engine::Runtime& runtime, const std::filesystem::path& file) {
  if (!studio_) studio_ = std::make_unique<Studio>(static_cast<int>(frame_.width), static_cast<int>(frame_.height));
  if (!studio_->renderer) return false;
  studio_->graphics.clear();
  runtime.draw();
  SDL_RenderFlush(studio_->renderer.get());
  return IMG_SavePNG(studio_->surface.get(), file.c_str()) == 0;
}

std::vector<std::unique_ptr<engine::Texture>> Camera::decode(std::span<const std::filesystem::path> files) {
  return studio_->graphics.decode(files);
}

std::unique_ptr<engine::Texture> Camera::typeset(const engine::TextLine& line) {
  return studio_->graphics.typeset(line);
}

void Camera::draw(const engine::Batch& batch) { studio_->graphics.draw(batch); }

}  // namespace replay
