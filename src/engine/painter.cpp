#include "engine/painter.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

// Only a garbled file makes a larger picture, and no back end's arithmetic could cope with it.
constexpr double longest_side = 1e5;

Rect overlap(const Rect& first, const Rect& second) {
  const double x = std::max(first.x, second.x), y = std::max(first.y, second.y);
  return {x, y, std::min(first.right(), second.right()) - x, std::min(first.top(), second.top()) - y};
}

// How many canvases the quad covers within the canvas and the clip: its own area, or that of its box there if less.
double canvases_shown(const Quad& quad, const std::optional<Rect>& clip) {
  if (quad.color.a == 0) return 0;
  const Rect seen = overlap(overlap(quad.to_screen.around(quad.shape), canvas), clip.value_or(canvas));
  if (seen.empty()) return 0;
  const Transform& to_screen = quad.to_screen;
  // A mirrored piece, of a negative width, covers as much as an upright one.
  const double area =
      std::abs((to_screen.a * to_screen.d - to_screen.b * to_screen.c) * quad.shape.width * quad.shape.height);
  return std::min(area, seen.width * seen.height) / (canvas.width * canvas.height);
}

}  // namespace

void Painter::draw(Node& root) {
  collect(root, {}, std::nullopt);
  const auto global_z = [](const Placed& placed) { return placed.node->global_z(); };
  if (!std::ranges::is_sorted(placed_, {}, global_z)) std::ranges::stable_sort(placed_, {}, global_z);
  for (const Placed& placed : placed_) {
    clip_ = placed.clip;
    placed.node->paint(*this, placed.to_screen);
  }

  for (const Run& run : runs_) {
    if (run.material.picture) run.material.picture->idle_frames = 0;
  }
  decode_new_pictures();
  for (const auto& [material, bounds, vertices] : runs_) {
    const Texture* texture = material.picture ? material.picture->texture.get() : material.texture;
    if (texture) graphics_.draw({*texture, material.blend, material.clip, vertices});
  }
  placed_.clear();
  runs_.clear();
  skeleton_fill_ = 0;
  assets_.count_frame();
}

void Painter::collect(const Node& node, const Transform& parent_to_screen, const std::optional<Rect>& clip) {
  if (!node.visible()) return;
  const Transform to_screen = parent_to_screen * node.to_parent();
  const std::optional<Rect> inner_clip = node.clips_children() ? to_screen.around(node.extent()) : clip;
  auto child = node.children().begin();
  const auto end = node.children().end();
  for (; child != end && (*child)->z() < 0; ++child) collect(**child, to_screen, inner_clip);
  if (node.opacity() > 0) placed_.push_back({&node, to_screen, clip});
  for (; child != end; ++child) collect(**child, to_screen, inner_clip);
}

void Painter::add(Picture& picture, const Quad& quad) {
  if (!picture.broken) add({&picture, nullptr, quad.blend, clip_}, quad);
}

void Painter::add(const Texture& texture, const Quad& quad) { add({nullptr, &texture, quad.blend, clip_}, quad); }

bool Painter::add_within_skeleton_fill(Picture& picture, const Quad& quad) {
  const double fill = canvases_shown(quad, clip_);
  // Refuses a fill that is not a number, from a garbled piece, which would let every piece after it through.
  if (!(skeleton_fill_ + fill <= most_skeleton_fill)) return false;
  skeleton_fill_ += fill;
  add(picture, quad);
  return true;
}

void Painter::add(const Material& material, const Quad& quad) {
  const Rect bounds = quad.to_screen.around(quad.shape);
  if (quad.color.a == 0 || !bounds.meets(canvas) || (clip_ && !bounds.meets(*clip_))) return;
  if (std::max(bounds.width, bounds.height) > longest_side) return;

  const Rect& shape = quad.shape;
  const Rect& source = quad.source;
  const std::array<Point, 4> corners{
      {{shape.x, shape.top()}, {shape.right(), shape.top()}, {shape.right(), shape.y}, {shape.x, shape.y}}};
  const std::array<Point, 4> texels{
      {{source.x, source.y}, {source.right(), source.y}, {source.right(), source.top()}, {source.x, source.top()}}};
  Run& run = run_for(material, bounds);
  run.bounds = joined(run.bounds, bounds);
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const Point at = quad.to_screen(corners[i]);
    const Point texel = texels[quad.source_turned ? (i + 3) % 4 : i];
    run.vertices.push_back({static_cast<float>(at.x), static_cast<float>(at.y), static_cast<float>(texel.x),
                            static_cast<float>(texel.y), quad.color});
  }
}

// A quad joins an earlier run of its kind as long as nothing drawn since lies under it.
Painter::Run& Painter::run_for(const Material& material, const Rect& bounds) {
  // NOLINTNEXTLINE(modernize-loop-convert): Clang 14 cannot compile the reverse view that it asks for
  for (auto run = runs_.rbegin(); run != runs_.rend(); ++run) {
    if (run->material == material) return *run;
    if (run->bounds.meets(bounds)) break;
  }
  return runs_.emplace_back(Run{material, {}, {}});
}

void Painter::decode_new_pictures() {
  std::vector<Picture*> wanted;
  for (const Run& run : runs_) {
    Picture* picture = run.material.picture;
    if (picture && !picture->texture && std::ranges::count(wanted, picture) == 0) wanted.push_back(picture);
  }
  if (wanted.empty()) return;
  const std::vector<Picture*> pictures = assets_.make_room(wanted);
  std::vector<std::filesystem::path> files;
  files.reserve(pictures.size());
  for (const Picture* picture : pictures) files.push_back(picture->path);
  if (files.empty()) return;

  auto textures = graphics_.decode(files);
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    pictures[i]->texture = std::move(textures[i]);
    pictures[i]->broken = !pictures[i]->texture;
    if (pictures[i]->broken) assets_.warn(pictures[i]->name, "not a readable picture");
  }
}

}  // namespace engine
