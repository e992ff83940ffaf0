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

class Painter {
 public:
  Painter(Graphics& graphics, Assets& assets) : graphics_(graphics), assets_(assets) {}

  void draw(Node& root);

  // For Node::paint.
  void add(Picture& picture, const Quad& quad);
  void add(const Texture& texture, const Quad& quad);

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
};

}  // namespace engine
