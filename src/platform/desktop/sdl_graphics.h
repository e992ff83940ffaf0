#pragma once

#include <SDL_render.h>
#include <SDL_ttf.h>

#include <map>
#include <set>
#include <string>
#include <utility>

#include "engine/host.h"
#include "platform/desktop/owned.h"

namespace desktop {

// Draws the canvas into a viewport (in pixels, see `letterbox`) of a renderer, which must outlive every texture.
// Without a renderer it still measures text, but decodes and draws nothing.
class SdlGraphics : public engine::Graphics {
 public:
  // A large turned quad is drawn in tiles, which cost time and memory even where they show nothing, and one drawn thin
  // and skewed asks for tens of thousands. A quad or a frame that would take more leaves the quad out, with one warning
  // to the console for each file, if there is a console. Both games played through take at most 9 a quad and 14 a
  // frame in the window of 768 by 1024 pixels, 25 and 71 at twice that size, and 100 and 245 at 3240 by 4320, full
  // screen on a display of 7680 by 4320.
  static constexpr long most_tiles_a_quad = 4096;
  static constexpr long most_tiles_a_frame = 16384;
  // A font is held whole while it is open, and the font library copies some of its tables several times over: one of
  // this size takes 27 MB. The game's own are 96 to 140 KB.
  static constexpr std::size_t font_limit = 4 << 20;

  explicit SdlGraphics(SDL_Renderer* renderer = nullptr, SDL_Rect viewport = {0, 0, 768, 1024},
                       engine::Console* console = nullptr);
  SdlGraphics(const SdlGraphics&) = delete;
  SdlGraphics& operator=(const SdlGraphics&) = delete;
  ~SdlGraphics() override;

  void set_viewport(SDL_Rect viewport) { viewport_ = viewport; }
  void clear();  // to black, the bars beside the viewport too; a frame begins
  // A driver holds on to the textures of its last frames, destroyed or not. This draws an unseen one, and waits for it.
  void release_old_frames();
  void fill(const engine::Rect& box, engine::Color color);

  std::vector<std::unique_ptr<engine::Texture>> decode(std::span<const std::filesystem::path> files) override;
  std::optional<engine::Size> measure(const engine::TextLine& line) override;
  std::unique_ptr<engine::Texture> typeset(const engine::TextLine& line) override;
  void draw(const engine::Batch& batch) override;

 private:
  struct Face {
    std::string bytes;  // which it reads for as long as it is open
    Owned<TTF_Font, TTF_CloseFont> handle;
    int size = 0;  // that it is set to
  };

  TTF_Font* font(const std::filesystem::path& file, double pixel_size);  // null when broken
  void render(SDL_Texture* texture, SDL_BlendMode blend);  // draws the quads in `vertices_`, and empties it
  bool take_tiles(const std::string& file, long tiles);    // false if they are too many
  void warn_once(const std::string& file, const std::string& reason);

  SDL_Renderer* renderer_;
  SDL_Rect viewport_;
  std::map<std::filesystem::path, Face> fonts_;  // one a file, set to each size as it is asked for
  std::vector<SDL_Vertex> vertices_;             // kept between batches for their room
  std::vector<int> indices_;
  engine::Console* console_;
  long tiles_ = 0;  // in this frame
  std::set<std::pair<std::string, std::string>> warned_;
};

}  // namespace desktop
