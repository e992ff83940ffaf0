/*
 * Checks where nodes lie, in which order they draw and how long their textures stay alive.
 * Geometry is asked of the nodes directly; drawing is checked through draw(), which hands back one
 * picture name per batch, and through the counts and vertices the fixture keeps in notes. The
 * figures rest on a.png being 100 by 50 and b.png 20 by 20.
 */
#include "stage.h"

namespace engine {
namespace {

using Nodes = Stage;

TEST_F(Nodes, BoxFollowsAnchorScaleAndTurnEvenWhenHidden) {
  Sprite* node = sprite({200, 300}, {.scale = 2, .anchor = Point{0, 0}, .visible = false});
  EXPECT_EQ(node->box(), (Rect{200, 300, 200, 100}));
  EXPECT_TRUE(node->contains({400, 400}));

  // The turn takes a local (x, y) to (y, -x), so the box now spans x 200 to 300 and y 100 to 300.
  // The point (190, 310) would be inside only if it turned the other way.
  node->set_rotation(90);
  EXPECT_TRUE(node->contains({290, 110}));
  EXPECT_FALSE(node->contains({190, 310}));

  node->set_rotation(0);
  // Spin mirrors the width about the anchor: x 200 to 400 becomes 0 to 200, while y stays.
  node->set_spin(180);
  EXPECT_TRUE(node->contains({10, 310}));

  node->set_picture("b.png");
  node->set_spin(0);
  EXPECT_EQ(node->box(), (Rect{200, 300, 40, 40}));

  // A scale of 0 has no inverse, so from_screen must still give a real point, but one off the
  // canvas.
  node->set_scale(0);
  EXPECT_FALSE(node->contains({200, 300}));
  EXPECT_FALSE(node->meets(canvas));
  EXPECT_FALSE(canvas.contains(node->from_screen({200, 300})));
  EXPECT_FALSE(std::isnan(node->from_screen({200, 300}).x));
}

TEST_F(Nodes, ChildrenCountFromTheCornerAndLayersScaleAboutTheirAnchor) {
  auto* layer = running_scene()->add<Layer>({});
  auto* child = layer->add<Sprite>("a.png", {100, 100})->add<Sprite>("b.png", {10, 10});
  // The parent's corner is (100 - 50, 100 - 25); the child's centre lies 10 in from it, which is
  // half its own size.
  EXPECT_EQ(child->box_on_screen(), (Rect{50, 75, 20, 20}));

  layer->set_scale(0.5);
  // Scaling is about the canvas centre (384, 512): x = 384 * 0.5 + 50 * 0.5.
  EXPECT_EQ(child->box_on_screen(), (Rect{192 + 25, 256 + 37.5, 10, 10}));
  layer->set_anchor({0.5, 0});
  layer->set_scale({1, 0.5});
  EXPECT_EQ(child->box_on_screen(), (Rect{50, 37.5, 20, 10}));
}

TEST_F(Nodes, DrawByZThenByAddingUnlessAGlobalZSaysOtherwise) {
  Node* scene = running_scene();
  Node* first = sprite();
  Node* second = sprite();
  Node* behind = sprite({}, {.z = -1});
  EXPECT_THAT(in_drawing_order(*scene), ElementsAre(behind, scene, first, second));
  // Setting even an equal z counts as being added anew, so first moves behind second in the order.
  first->set_z(0);
  EXPECT_THAT(in_drawing_order(*scene), ElementsAre(behind, scene, second, first));
  behind->set_global_z(1);
  EXPECT_THAT(in_drawing_order(*scene), ElementsAre(scene, second, first, behind));
}

TEST_F(Nodes, SharedPicturesAreBatchedUnlessSomethingLiesBetween) {
  sprite({100, 100});
  auto* between = running_scene()->add<Sprite>("b.png", {500, 500});
  sprite({300, 100});
  EXPECT_THAT(draw(), ElementsAre("a.png", "b.png"));
  // Now b.png overlaps the second a.png, which must be drawn after it and can't join the first
  // batch.
  between->set_position({300, 100});
  EXPECT_THAT(draw(), ElementsAre("a.png", "b.png", "a.png"));
}

TEST_F(Nodes, OnlyWhatShowsIsDecodedOnceAndItIsLetGoWithItsScene) {
  sprite({100, 100}, {.visible = false})->add<Sprite>("b.png")->set_global_z(5);
  sprite({5000, 100});
  Sprite* clear = sprite({100, 100}, {.opacity = 0});
  EXPECT_THAT(draw(), IsEmpty());

  auto* child = clear->add<Sprite>("b.png");
  // Opacity, unlike visibility, isn't passed down to children.
  EXPECT_THAT(draw(), ElementsAre("b.png"));
  for (const char* picture : {"a.png", "b.png", "a.png"}) {
    child->set_picture(picture);
    draw();
  }
  EXPECT_THAT(notes.decoded, ElementsAre("b.png", "a.png"));

  replace_scene(std::make_unique<Scene>("next"));
  pass(frame);
  EXPECT_EQ(notes.textures_alive, 0);
}

TEST_F(Nodes, ALargePictureIsLetGoWhileItIsLongOutOfSight) {
  picture("large.png", 300, 300);
  auto* large = running_scene()->add<Sprite>("large.png");
  for (int i = 0; i < 400; ++i) draw();
  EXPECT_THAT(notes.decoded, ElementsAre("large.png"));

  large->set_visible(false);
  for (int i = 0; i < 400; ++i) draw();
  EXPECT_EQ(notes.textures_alive, 0);
  large->set_visible(true);
  EXPECT_THAT(draw(), ElementsAre("large.png"));
}

TEST_F(Nodes, ABarKeepsFractionsWithinItsBoundsAndFillsFromItsMidpoint) {
  auto* bar = running_scene()->add<ProgressBar>({"a.png", upward}, {50, 25});
  bar->add_percent(-5);
  EXPECT_THAT(draw(), IsEmpty());
  // Had the bar stored -5, these steps would end at 45 instead of 50.
  for (int i = 0; i < 100; ++i) bar->add_percent(0.5);
  draw();
  const Vertex top_right = notes.drawn.at(0).vertices.at(1);
  EXPECT_EQ(Point(top_right.x, top_right.y), Point(100, 25));
  EXPECT_EQ(Point(top_right.u, top_right.v), Point(1, 0.5));
  bar->add_percent(50.05);
  EXPECT_EQ(bar->percent(), 100);
}

}  // namespace
}  // namespace engine
