#include "platform/desktop/sdl_graphics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <functional>
#include <future>
#include <limits>
#include <new>
#include <thread>

#include "engine/files.h"
#include "platform/desktop/bitmap.h"
#include "platform/desktop/cut_off.h"
#include "platform/desktop/patches.h"
#include "platform/desktop/viewport.h"

namespace desktop {
namespace {

constexpr unsigned most_decoders = 6;
constexpr std::size_t large_picture = std::size_t{256} * 256;  // pixels

struct SdlTexture : engine::Texture {
  Owned<SDL_Texture, SDL_DestroyTexture> handle;  // null for a picture of one colour, such as a dimmer
  engine::Color color;                            // that colour, or else white
  bool opaque = false;
  std::vector<Patch> patches;  // none if it is best drawn whole
  std::string file;            // to name in a warning

  double bytes() const override {
    int width = 0, height = 0;
    if (handle) SDL_QueryTexture(handle.get(), nullptr, nullptr, &width, &height);
    return 4.0 * width * height;
  }
};

std::unique_ptr<SdlTexture> adopt(SDL_Texture* handle) {
  if (!handle) return nullptr;
  SDL_SetTextureScaleMode(handle, SDL_ScaleModeLinear);
  auto texture = std::make_unique<SdlTexture>();
  texture->handle.reset(handle);
  return texture;
}

// All of loading a picture that can be done on any thread.
struct Decoded {
  std::optional<Bitmap> bitmap;
  bool one_color = false;
  std::vector<Patch> patches;
};

// A picture for which the memory does not suffice is as good as broken.
Decoded decode_file(const std::filesystem::path& file, bool in_patches) try {
  Decoded decoded{read_png(file), false, {}};
  if (!decoded.bitmap || decoded.bitmap->pixels.size() < large_picture) return decoded;
  const auto& pixels = decoded.bitmap->pixels;
  decoded.one_color = std::ranges::adjacent_find(pixels, std::not_equal_to()) == pixels.end();
  if (in_patches && !decoded.one_color && !decoded.bitmap->opaque) decoded.patches = find_patches(*decoded.bitmap);
  return decoded;
} catch (const std::bad_alloc&) {
  return {};
}

std::unique_ptr<SdlTexture> upload(SDL_Renderer* renderer, Decoded decoded) {
  if (!decoded.bitmap) return nullptr;
  const auto& [width, height, opaque, pixels] = *decoded.bitmap;
  std::unique_ptr<SdlTexture> texture;
  if (decoded.one_color) {
    texture = std::make_unique<SdlTexture>();
    texture->color = {pixels[0].r, pixels[0].g, pixels[0].b, pixels[0].a};
  } else {
    texture = adopt(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_BGRA32, SDL_TEXTUREACCESS_STATIC, width, height));
    if (!texture) return nullptr;
    SDL_UpdateTexture(texture->handle.get(), nullptr, pixels.data(), width * int{sizeof(Bitmap::Pixel)});
  }
  texture->opaque = opaque;
  texture->patches = std::move(decoded.patches);
  return texture;
}

// The software renderer rounds each quad to whole pixels, which would leave gaps between patches.
bool joins_patches(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_ACCELERATED);
}

// Blending a background costs as much as all the sprites on it, when there is no graphics card.
SDL_BlendMode blend_mode(const engine::Batch& batch, bool solid_pixels) {
  if (batch.blend == engine::Blend::additive) return SDL_BLENDMODE_ADD;
  const auto unfaded = [](const engine::Vertex& vertex) { return vertex.color.a == 255; };
  return solid_pixels && std::ranges::all_of(batch.vertices, unfaded) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
}

SDL_Color tinted(engine::Color color, engine::Color tint) {
  const auto times = [](int first, int second) { return static_cast<Uint8>((first * second + 127) / 255); };
  return {times(color.r, tint.r), times(color.g, tint.g), times(color.b, tint.b), times(color.a, tint.a)};
}

using Quad = std::array<SDL_Vertex, 4>;

// Turned patches would not meet exactly, and would show cracks.
bool is_upright(const Quad& quad) {
  return quad[0].position.y == quad[1].position.y && quad[0].position.x == quad[3].position.x &&
         quad[0].tex_coord.y == quad[1].tex_coord.y;
}

// Adds the part of an upright quad that shows the patch, if any does.
void add_patch(std::vector<SDL_Vertex>& vertices, const Quad& quad, const Patch& patch) {
  const SDL_Vertex &first = quad[0], &last = quad[2];
  const float u_from = first.tex_coord.x, u_to = last.tex_coord.x, v_from = first.tex_coord.y, v_to = last.tex_coord.y;
  const float left = std::max(patch.left, std::min(u_from, u_to)),
              right = std::min(patch.right, std::max(u_from, u_to));
  const float top = std::max(patch.top, std::min(v_from, v_to)),
              bottom = std::min(patch.bottom, std::max(v_from, v_to));
  if (left >= right || top >= bottom) return;
  const auto corner = [&](float u, float v) {
    return SDL_Vertex{{std::lerp(first.position.x, last.position.x, (u - u_from) / (u_to - u_from)),
                       std::lerp(first.position.y, last.position.y, (v - v_from) / (v_to - v_from))},
                      first.color,
                      {u, v}};
  };
  vertices.insert(vertices.end(), {corner(left, top), corner(right, top), corner(right, bottom), corner(left, bottom)});
}

// The software renderer's sums overflow on a large turned triangle, so that it reads outside the texture, and it
// allocates all of a huge upright one, seen or not. So a quad that is either is drawn as those of its tiles that may
// show within the clip.
class Tiling {
 public:
  Tiling(const Quad& quad, const SDL_Rect& clip) : first_(quad[0]), across_(quad[1]), down_(quad[3]) {
    constexpr float longest_side = 256;  // pixels
    constexpr float most_upright_tiles = 256;
    const auto tiles_to = [&](const SDL_Vertex& corner) {
      return std::ceil(std::hypot(corner.position.x - first_.position.x, corner.position.y - first_.position.y) /
                       longest_side);
    };
    columns_ = tiles_to(across_);
    rows_ = tiles_to(down_);
    const bool upright = first_.position.y == across_.position.y;
    whole_ = columns_ * rows_ <= (upright ? most_upright_tiles : 1);
    if (whole_) return;
    // Past this a float no longer tells one tile from the next, nor an int holds their number.
    constexpr float most_tiles_a_side = 1 << 24;
    uncountable_ = columns_ > most_tiles_a_side || rows_ > most_tiles_a_side;
    if (uncountable_) return;

    const SDL_FPoint origin = first_.position;
    const engine::Transform from_tiles{(across_.position.x - origin.x) / columns_,
                                       (across_.position.y - origin.y) / columns_,
                                       (down_.position.x - origin.x) / rows_,
                                       (down_.position.y - origin.y) / rows_,
                                       origin.x,
                                       origin.y};
    const auto to_tiles = from_tiles.inverse();
    if (!to_tiles) return;  // it has no area
    const engine::Rect seen = to_tiles->around({1.0 * clip.x, 1.0 * clip.y, 1.0 * clip.w, 1.0 * clip.h});
    const auto tile_at = [](double place, double count) { return static_cast<int>(std::clamp(place, 0.0, count)); };
    first_row_ = tile_at(seen.y, rows_);
    end_row_ = tile_at(seen.top() + 1, rows_);
    first_column_ = tile_at(seen.x, columns_);
    end_column_ = tile_at(seen.right() + 1, columns_);
  }

  bool whole() const { return whole_; }
  long size() const {
    return uncountable_ ? std::numeric_limits<long>::max()
                        : long{end_row_ - first_row_} * (end_column_ - first_column_);
  }

  void add_to(std::vector<SDL_Vertex>& vertices) const {
    for (int row = first_row_; row < end_row_; ++row) {
      for (int column = first_column_; column < end_column_; ++column) {
        vertices.insert(vertices.end(), {corner_at(column, row), corner_at(column + 1, row),
                                         corner_at(column + 1, row + 1), corner_at(column, row + 1)});
      }
    }
  }

 private:
  SDL_Vertex corner_at(float column, float row) const {
    const auto mix = [&](SDL_FPoint SDL_Vertex::*part) {
      const SDL_FPoint a = first_.*part, b = across_.*part, c = down_.*part;
      return SDL_FPoint{a.x + (b.x - a.x) * column / columns_ + (c.x - a.x) * row / rows_,
                        a.y + (b.y - a.y) * column / columns_ + (c.y - a.y) * row / rows_};
    };
    return SDL_Vertex{mix(&SDL_Vertex::position), first_.color, mix(&SDL_Vertex::tex_coord)};
  }

  SDL_Vertex first_, across_, down_;
  float columns_ = 1, rows_ = 1;
  bool whole_ = true, uncountable_ = false;
  int first_row_ = 0, end_row_ = 0, first_column_ = 0, end_column_ = 0;
};

}  // namespace

SdlGraphics::SdlGraphics(SDL_Renderer* renderer, SDL_Rect viewport, engine::Console* console)
    : renderer_(renderer), viewport_(viewport), console_(console) {
  TTF_Init();
}

SdlGraphics::~SdlGraphics() {
  fonts_.clear();
  TTF_Quit();
}

void SdlGraphics::clear() {
  tiles_ = 0;
  if (!renderer_) return;
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
}

void SdlGraphics::release_old_frames() {
  if (!renderer_) return;
  clear();
  const SDL_Rect corner{0, 0, 1, 1};
  Uint32 pixel = 0;
  SDL_RenderReadPixels(renderer_, &corner, SDL_PIXELFORMAT_ARGB8888, &pixel, sizeof pixel);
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
  std::deque<std::future<Decoded>> decoding;
  std::vector<std::unique_ptr<engine::Texture>> textures;
  for (auto next = files.begin(); textures.size() < files.size(); decoding.pop_front()) {
    for (; next != files.end() && decoding.size() < ahead; ++next) {
      // This thread would only wait for the first file, which in the middle of a scene is mostly the only one.
      const auto launch = next == files.begin() ? std::launch::deferred : std::launch::async | std::launch::deferred;
      decoding.push_back(std::async(launch, decode_file, *next, joins_patches(renderer_)));
    }
    auto texture = upload(renderer_, decoding.front().get());
    if (texture) texture->file = files[textures.size()].filename();
    textures.push_back(std::move(texture));
  }
  return textures;
}

TTF_Font* SdlGraphics::font(const std::filesystem::path& file, double pixel_size) {
  const int size = std::max(static_cast<int>(std::lround(pixel_size)), 1);
  const auto [entry, is_new] = fonts_.try_emplace(file);
  Face& face = entry->second;
  if (is_new) {
    try {
      face.bytes = engine::read_file(file, font_limit);
    } catch (const std::exception&) {
      return nullptr;
    }
    if (!is_cut_off_font(face.bytes)) {
      face.handle.reset(
          TTF_OpenFontRW(SDL_RWFromConstMem(face.bytes.data(), static_cast<int>(face.bytes.size())), 1, size));
      face.size = size;
    }
    if (!face.handle) face.bytes = {};
  }
  if (!face.handle) return nullptr;
  if (face.size != size && TTF_SetFontSize(face.handle.get(), size) != 0) return nullptr;
  face.size = size;
  return face.handle.get();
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
  const double scale = std::ceil(viewport_.h / engine::canvas.height);
  TTF_Font* face = font(line.font, line.size * scale);
  // Measured first, since the font's hints may draw it larger at this size than at the one it was measured at.
  int width = 0, height = 0;
  if (!face || TTF_SizeUTF8(face, line.text.c_str(), &width, &height) != 0 ||
      std::max(width, height) > engine::largest_text * scale) {
    return nullptr;
  }
  const Owned<SDL_Surface, SDL_FreeSurface> surface(
      TTF_RenderUTF8_Blended(face, line.text.c_str(), {255, 255, 255, 255}));
  auto texture = surface ? adopt(SDL_CreateTextureFromSurface(renderer_, surface.get())) : nullptr;
  if (texture) texture->file = line.font.filename();
  return texture;
}

void SdlGraphics::draw(const engine::Batch& batch) {
  if (!renderer_) return;
  SDL_Rect clip = viewport_;
  if (batch.clip) {
    const SDL_Rect wanted = to_pixels(viewport_, *batch.clip);
    if (!SDL_IntersectRect(&viewport_, &wanted, &clip)) return;
  }
  SDL_RenderSetClipRect(renderer_, &clip);

  const auto& texture = static_cast<const SdlTexture&>(batch.texture);
  const auto render_as = [&](bool solid) { render(texture.handle.get(), blend_mode(batch, solid)); };
  for (auto rest = batch.vertices; !rest.empty(); rest = rest.subspan(4)) {
    Quad quad;
    std::ranges::transform(rest.first(4), quad.begin(), [&](const engine::Vertex& vertex) {
      return SDL_Vertex{to_pixels(viewport_, engine::Point{vertex.x, vertex.y}),
                        tinted(vertex.color, texture.color),
                        {vertex.u, vertex.v}};
    });
    if (texture.patches.empty() || !is_upright(quad)) {
      const Tiling tiling(quad, clip);
      if (tiling.whole()) {
        vertices_.insert(vertices_.end(), quad.begin(), quad.end());
      } else if (take_tiles(texture.file, tiling.size())) {
        tiling.add_to(vertices_);
      }
      continue;
    }
    render_as(texture.opaque);  // the quads before this one
    for (const bool solid : {true, false}) {
      for (const Patch& patch : texture.patches) {
        if (patch.solid == solid) add_patch(vertices_, quad, patch);
      }
      render_as(solid);
    }
  }
  render_as(texture.opaque);
}

bool SdlGraphics::take_tiles(const std::string& file, long tiles) {
  if (tiles > most_tiles_a_quad) {
    warn_once(file, "drawn so thin and skewed that it would take too many tiles; left out");
  } else if (tiles_ + tiles > most_tiles_a_frame) {
    warn_once(file, "drawn when the frame has taken its most tiles; left out");
  } else {
    tiles_ += tiles;
    return true;
  }
  return false;
}

void SdlGraphics::warn_once(const std::string& file, const std::string& reason) {
  if (console_ && warned_.emplace(file, reason).second) console_->warn(file, reason);
}

void SdlGraphics::render(SDL_Texture* texture, SDL_BlendMode blend) {
  if (vertices_.empty()) return;
  // SDL drops a whole batch for one coordinate that rounding has pushed past the texture's edge.
  for (SDL_Vertex& vertex : vertices_) {
    vertex.tex_coord = {std::clamp(vertex.tex_coord.x, 0.0f, 1.0f), std::clamp(vertex.tex_coord.y, 0.0f, 1.0f)};
  }
  const int quads = static_cast<int>(vertices_.size() / 4);
  for (int quad = static_cast<int>(indices_.size() / 6); quad < quads; ++quad) {
    for (int corner : {0, 1, 2, 0, 2, 3}) indices_.push_back(quad * 4 + corner);
  }

  texture ? SDL_SetTextureBlendMode(texture, blend) : SDL_SetRenderDrawBlendMode(renderer_, blend);
  SDL_RenderGeometry(renderer_, texture, vertices_.data(), quads * 4, indices_.data(), quads * 6);
  vertices_.clear();
}

}  // namespace desktop
