#pragma once

#include <SDL_render.h>
#include <SDL_ttf.h>

#include <map>
#include <utility>

#include "engine/host.h"
#include "platform/desktop/owned.h"

namespace desktop {

// Draws the canvas into a viewport (in pixels, see `letterbox`) of a renderer, which must outlive every texture.
// Without a renderer it still measures text, but decodes and draws nothing.
class SdlGraphics : public engine::Graphics {
 public:
  explicit SdlGraphics(SDL_Renderer* renderer = nullptr, SDL_Rect viewport = {0, 0, 768, 1024});
  SdlGraphics(const SdlGraphics&) = delete;
  SdlGraphics& operator=(const SdlGraphics&) = delete;
  ~SdlGraphics() override;

  void set_viewport(SDL_Rect viewport) { viewport_ = viewport; }
  void clear();  // to black, the bars beside the viewport too
  // A driver holds on to the textures of its last frames, destroyed or not. This draws an unseen one, and waits for it.
  void release_old_frames();
  void fill(const engine::Rect& box, engine::Color color);

  std::vector<std::unique_ptr<engine::Texture>> decode(std::span<const std::filesystem::path> files) override;
  std::optional<engine::Size> measure(const engine::TextLine& line) override;
  std::unique_ptr<engine::Texture> typeset(const engine::TextLine& line) override;
  void draw(const engine::Batch& batch) override;

 private:
  TTF_Font* font(const std::filesystem::path& file, double pixel_size);  // null when broken
  void render(SDL_Texture* texture, SDL_BlendMode blend);  // draws the quads in `vertices_`, and empties it

  SDL_Renderer* renderer_;
  SDL_Rect viewport_;
  std::map<std::pair<std::filesystem::path, int>, Owned<TTF_Font, TTF_CloseFont>> fonts_;
  std::vector<SDL_Vertex> vertices_;  // kept between batches for their room
  std::vector<int> indices_;
};

}  // namespace desktop
