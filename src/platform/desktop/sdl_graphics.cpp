#include "platform/desktop/sdl_graphics.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <future>
#include <thread>

#include "platform/desktop/bitmap.h"
#include "platform/desktop/cut_off.h"
#include "platform/desktop/viewport.h"

namespace desktop {
namespace {

constexpr unsigned most_decoders = 6;

struct SdlTexture : engine::Texture {
  Owned<SDL_Texture, SDL_DestroyTexture> handle;
  bool opaque = false;
};

std::unique_ptr<engine::Texture> adopt(SDL_Texture* handle, bool opaque) {
  if (!handle) return nullptr;
  SDL_SetTextureScaleMode(handle, SDL_ScaleModeLinear);
  auto texture = std::make_unique<SdlTexture>();
  texture->handle.reset(handle);
  texture->opaque = opaque;
  return texture;
}

std::unique_ptr<engine::Texture> upload(SDL_Renderer* renderer, const std::optional<Bitmap>& bitmap) {
  if (!bitmap) return nullptr;
  SDL_Texture* handle =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_BGRA32, SDL_TEXTUREACCESS_STATIC, bitmap->width, bitmap->height);
  if (handle) SDL_UpdateTexture(handle, nullptr, bitmap->pixels.data(), bitmap->width * sizeof(Bitmap::Pixel));
  return adopt(handle, bitmap->opaque);
}

// Blending a background costs as much as all the sprites on it, when there is no graphics card.
SDL_BlendMode blend_mode(const engine::Batch& batch, bool opaque_texture) {
  if (batch.blend == engine::Blend::additive) return SDL_BLENDMODE_ADD;
  const auto solid = [](const engine::Vertex& vertex) { return vertex.color.a == 255; };
  return opaque_texture && std::ranges::all_of(batch.vertices, solid) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
}

// The software renderer's sums overflow on a large turned triangle, so that it reads outside the texture, and it
// allocates all of a huge upright one, seen or not. So the last quad, if it is either, is replaced by those of its
// tiles that may show within `clip`.
void tile_last_quad(std::vector<SDL_Vertex>& vertices, const SDL_Rect& clip) {
  constexpr float longest_side = 256;  // pixels
  constexpr float most_upright_tiles = 256;
  const auto quad = vertices.end() - 4;
  const SDL_Vertex first = quad[0], across = quad[1], down = quad[3];
  const auto tiles_to = [&](const SDL_Vertex& corner) {
    return std::ceil(std::hypot(corner.position.x - first.position.x, corner.position.y - first.position.y) /
                     longest_side);
  };
  const float columns = tiles_to(across), rows = tiles_to(down);
  const bool upright = first.position.y == across.position.y;
  if (columns * rows <= (upright ? most_upright_tiles : 1)) return;

  const auto corner_at = [&](float column, float row) {
    const auto mix = [&](SDL_FPoint SDL_Vertex::*part) {
      const SDL_FPoint a = first.*part, b = across.*part, c = down.*part;
      return SDL_FPoint{a.x + (b.x - a.x) * column / columns + (c.x - a.x) * row / rows,
                        a.y + (b.y - a.y) * column / columns + (c.y - a.y) * row / rows};
    };
    return SDL_Vertex{mix(&SDL_Vertex::position), first.color, mix(&SDL_Vertex::tex_coord)};
  };
  vertices.erase(quad, vertices.end());
  const SDL_FPoint origin = first.position;
  const engine::Transform from_tiles{(across.position.x - origin.x) / columns,
                                     (across.position.y - origin.y) / columns,
                                     (down.position.x - origin.x) / rows,
                                     (down.position.y - origin.y) / rows,
                                     origin.x,
                                     origin.y};
  const auto to_tiles = from_tiles.inverse();
  if (!to_tiles) return;
  const engine::Rect seen = to_tiles->around({1.0 * clip.x, 1.0 * clip.y, 1.0 * clip.w, 1.0 * clip.h});
  const auto tile_at = [](double place, double count) { return static_cast<int>(std::clamp(place, 0.0, count)); };
  for (int row = tile_at(seen.y, rows); row < tile_at(seen.top() + 1, rows); ++row) {
    for (int column = tile_at(seen.x, columns); column < tile_at(seen.right() + 1, columns); ++column) {
      vertices.insert(vertices.end(), {corner_at(column, row), corner_at(column + 1, row),
                                       corner_at(column + 1, row + 1), corner_at(column, row + 1)});
    }
  }
}

}  // namespace

SdlGraphics::SdlGraphics(SDL_Renderer* renderer, SDL_Rect viewport) : renderer_(renderer), viewport_(viewport) {
  TTF_Init();
}

SdlGraphics::~SdlGraphics() {
  fonts_.clear();
  TTF_Quit();
}

void SdlGraphics::clear() {
  if (!renderer_) return;
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
}

void SdlGraphics::fill(const engine::Rect& box, engine::Color color) {
  if (!renderer_) return;
  const SDL_Rect pixels = to_pixels(viewport_, box);
  SDL_RenderSetClipRect(renderer_, &viewport_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
  SDL_RenderFillRect(renderer_, &pixels);
}

std::vector<std::unique_ptr<engine::Texture>> SdlGraphics::decode(std::span<const std::filesystem::path> files) {
  if (!renderer_) return Graphics::decode(files);

  // Only a few files are decoded ahead of the upload, so that a scene's pictures are never all held twice.
  const std::size_t ahead = std::clamp(std::thread::hardware_concurrency(), 1u, most_decoders);
  std::deque<std::future<std::optional<Bitmap>>> decoding;
  std::vector<std::unique_ptr<engine::Texture>> textures;
  for (auto next = files.begin(); textures.size() < files.size(); decoding.pop_front()) {
    while (next != files.end() && decoding.size() < ahead) decoding.push_back(std::async(read_png, *next++));
    textures.push_back(upload(renderer_, decoding.front().get()));
  }
  return textures;
}

TTF_Font* SdlGraphics::font(const std::filesystem::path& file, double pixel_size) {
  const int size = std::max(static_cast<int>(std::lround(pixel_size)), 1);
  const auto [entry, is_new] = fonts_.try_emplace({file, size});
  if (is_new && !is_cut_off_font(file)) entry->second.reset(TTF_OpenFont(file.c_str(), size));
  return entry->second.get();
}

std::optional<engine::Size> SdlGraphics::measure(const engine::TextLine& line) {
  TTF_Font* face = font(line.font, line.size);
  int width = 0, height = 0;
  if (!face || TTF_SizeUTF8(face, line.text.c_str(), &width, &height) != 0) return std::nullopt;
  return engine::Size{static_cast<double>(width), static_cast<double>(height)};
}

std::unique_ptr<engine::Texture> SdlGraphics::typeset(const engine::TextLine& line) {
  if (!renderer_) return nullptr;
  // Whole steps keep text sharp in a large window without opening a font for every size that it is dragged through.
  TTF_Font* face = font(line.font, line.size * std::ceil(viewport_.h / engine::canvas.height));
  if (!face) return nullptr;
  const Owned<SDL_Surface, SDL_FreeSurface> surface(
      TTF_RenderUTF8_Blended(face, line.text.c_str(), {255, 255, 255, 255}));
  return surface ? adopt(SDL_CreateTextureFromSurface(renderer_, surface.get()), false) : nullptr;
}

void SdlGraphics::draw(const engine::Batch& batch) {
  if (!renderer_) return;
  SDL_Rect clip = viewport_;
  if (batch.clip) {
    const SDL_Rect wanted = to_pixels(viewport_, *batch.clip);
    if (!SDL_IntersectRect(&viewport_, &wanted, &clip)) return;
  }

  vertices_.clear();
  for (const auto& [x, y, u, v, color] : batch.vertices) {
    vertices_.push_back({to_pixels(viewport_, engine::Point{x, y}), {color.r, color.g, color.b, color.a}, {u, v}});
    if (vertices_.size() % 4 == 0) tile_last_quad(vertices_, clip);
  }
  // SDL drops a whole batch for one coordinate that rounding has pushed past the texture's edge.
  for (SDL_Vertex& vertex : vertices_) {
    vertex.tex_coord = {std::clamp(vertex.tex_coord.x, 0.0f, 1.0f), std::clamp(vertex.tex_coord.y, 0.0f, 1.0f)};
  }
  const int quads = static_cast<int>(vertices_.size() / 4);
  for (int quad = static_cast<int>(indices_.size() / 6); quad < quads; ++quad) {
    for (int corner : {0, 1, 2, 0, 2, 3}) indices_.push_back(quad * 4 + corner);
  }

  const auto& texture = static_cast<const SdlTexture&>(batch.texture);
  SDL_RenderSetClipRect(renderer_, &clip);
  SDL_SetTextureBlendMode(texture.handle.get(), blend_mode(batch, texture.opaque));
  SDL_RenderGeometry(renderer_, texture.handle.get(), vertices_.data(), quads * 4, indices_.data(), quads * 6);
}

}  // namespace desktop
