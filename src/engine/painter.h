// Turns a scene into batches of quads. Internal to the engine.
#pragma once

#include <optional>
#include <vector>

#include "engine/assets.h"
#include "engine/node.h"

namespace engine {

struct Quad {
  Rect shape;
  Transform to_screen;
  Color color{};
  Rect source{0, 0, 1, 1};     // in shares of the texture, from its top left; a negative width mirrors
  bool source_turned = false;  // it lies a quarter turn counter-clockwise in the texture
  Blend blend = Blend::normal;
};

// Without a graphics card every pixel drawn costs time, and a skeleton may lay any number of large, faint pieces over
// one another. So the pieces of all the skeletons in a frame together cover the canvas no more than this many times,
// each counted as far as it may show. The game's own cover it 0.96 times at the most (the kitten's treatment), in a
// window of any size, since the canvas keeps its units.
inline constexpr double most_skeleton_fill = 8;  // canvases

class Painter {
 public:
  Painter(Graphics& graphics, Assets& assets) : graphics_(graphics), assets_(assets) {}

  void draw(Node& root);

  // For Node::paint.
  void add(Picture& picture, const Quad& quad);
  void add(const Texture& texture, const Quad& quad);
  // For Skeleton::paint: the quad, unless it would take the frame's skeletons past their fill. Whether it fitted.
  bool add_within_skeleton_fill(Picture& picture, const Quad& quad);

 private:
  // What quads must share to be drawn at once.
  struct Material {
    Picture* picture;
    const Texture* texture;
    Blend blend;
    std::optional<Rect> clip;
    bool operator==(const Material&) const = default;
  };
  struct Run {
    Material material;
    Rect bounds;
    std::vector<Vertex> vertices;
  };
  struct Placed {
    const Node* node;
    Transform to_screen;
    std::optional<Rect> clip;
  };

  void collect(const Node& node, const Transform& parent_to_screen, const std::optional<Rect>& clip);
  void add(const Material& material, const Quad& quad);
  Run& run_for(const Material& material, const Rect& bounds);
  void decode_new_pictures();

  Graphics& graphics_;
  Assets& assets_;
  std::vector<Placed> placed_;
  std::vector<Run> runs_;
  std::optional<Rect> clip_;
  double skeleton_fill_ = 0;  // in this frame, in canvases
};

}  // namespace engine
