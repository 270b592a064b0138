// The developers' immediate drawing: labels in the draw list (after every canvas, with
// no camera, placed from the screen's top left in their own colour, only in the frame
// they were asked for), and wire boxes and lines over a camera's scene while gizmos are
// shown.

#include <gtest/gtest.h>

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "platform/Camera.h"
#include "platform/DebugDraw.h"
#include "platform/GlyphAtlas.h"
#include "platform/Material.h"
#include "platform/Mesh.h"
#include "platform/MeshFilter.h"
#include "platform/MeshRenderer.h"
#include "platform/RenderSettings.h"
#include "platform/Screen.h"
#include "platform/render/CanvasDrawList.h"

#include "RenderTestKit.h"

namespace {

using namespace RenderTestKit;

TEST(DebugLabelDrawingTest, LabelsDrawLastFromTheTopLeftInTheirColour) {
  Engine engine;
  Screen::SetSize({kWidth, kHeight});
  DebugDraw::Clear();
  GameObject* canvas = MakeCanvas("Canvas", 100);
  (void)MakeGraphic<TexturedQuad>("Q", canvas, {0, 0}, {10, 10});
  engine.Step(0.1f);
  DebugDraw::Label({40, 40, 100, 20}, "0.017", glm::vec4(0, 0, 0, 1));
  render::CanvasDrawList list;
  list.Build(kWidth, kHeight);
  ASSERT_GE(list.batches().size(), 2u);
  const render::DrawBatch& quad = list.batches().front();
  EXPECT_EQ(quad.indexCount, 6u) << "the canvas first";
  const size_t firstLabelVertex = 4;
  ASSERT_GT(list.vertices().size(), firstLabelVertex + 4 * 4) << "a quad per glyph of 0.017 (five)";
  float top = 0, bottom = static_cast<float>(kHeight), left = static_cast<float>(kWidth);
  for (size_t i = firstLabelVertex; i < list.vertices().size(); ++i) {
    const render::ScreenVertex& v = list.vertices()[i];
    EXPECT_EQ(v.r, 0);
    EXPECT_EQ(v.a, 255);
    top = std::max(top, v.y), bottom = std::min(bottom, v.y), left = std::min(left, v.x);
  }
  // The screen's y runs up: the rectangle's top is kHeight - 40.
  EXPECT_LE(top, kHeight - 40.0f);
  EXPECT_GE(bottom, kHeight - 60.0f);
  EXPECT_GE(left, 40.0f);
  EXPECT_LT(left, 44.0f);
  for (size_t b = 1; b < list.batches().size(); ++b) {
    EXPECT_EQ(list.batches()[b].camera, nullptr);
    EXPECT_EQ(list.batches()[b].texture, GlyphAtlas::Page(0));
  }

  engine.Step(0.1f);
  list.Build(kWidth, kHeight);
  EXPECT_EQ(list.vertices().size(), 4u) << "the label was not asked for again";
  DebugDraw::Clear();
}

// Asks for a line across the view and a box around the origin every frame.
class Outliner : public Component {
 protected:
  void Update() override {
    DebugDraw::Line({-3, 0, 0}, {3, 0, 0}, {0, 1, 0, 1});
    DebugDraw::WireBox(glm::mat4(1.0f), glm::vec3(0, 0, 0), glm::vec3(2, 2, 2), {0, 1, 0, 1});
  }
};

class DebugLineDrawingTest : public SceneFrameTest {
 protected:
  ~DebugLineDrawingTest() override {
    DebugDraw::ShowGizmos(false);
    DebugDraw::Clear();
  }
  // Whether a pixel within one of the point's pixel is green.
  static bool GreenNear(const std::vector<uint8_t>& frame, const Camera& camera, glm::vec3 world) {
    const glm::vec3 p = camera.WorldToScreenPoint(world);
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy) {
        const Color32 c = PixelAt(frame, static_cast<int>(p.x) + dx, static_cast<int>(p.y) + dy);
        if (c.g > 200 && c.r < 60 && c.b < 60) return true;
      }
    return false;
  }
};

TEST_F(DebugLineDrawingTest, LinesAndBoxesShowOverTheSceneOnlyWhileGizmosAreShown) {
  ASSERT_TRUE(renderer);
  DebugDraw::Clear();
  GameObject* eye = GameObject::Create("Camera");
  eye->transform().SetPosition({0, 0, -8});
  eye->transform().SetRotation(glm::quatLookAtLH(glm::vec3(0, 0, 1), glm::vec3(0, 1, 0)));
  auto* camera = eye->AddComponent<Camera>();
  camera->SetBackgroundColor({0, 0, 0, 1});
  // A grey crate in front of the line's middle: the line shows over it.
  GameObject* crate = GameObject::Create("Crate");
  crate->transform().SetPosition({0, 0, -3});
  crate->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::Cube(1.0f));
  auto material = std::make_shared<Material>("Unlit/Color", "Unlit/Color");
  material->SetColor("_Color", {0.5f, 0.5f, 0.5f, 1.0f});
  crate->AddComponent<MeshRenderer>()->SetMaterials({material});
  (void)GameObject::Create("Outliner")->AddComponent<Outliner>();

  std::vector<uint8_t> frame = Draw();
  ASSERT_FALSE(frame.empty());
  EXPECT_FALSE(GreenNear(frame, *camera, {2.5f, 0, 0})) << "hidden gizmos draw nothing";
  EXPECT_EQ(DebugDraw::lines().size(), 1u) << "yet the calls are recorded";

  DebugDraw::ShowGizmos(true);
  frame = Draw();
  EXPECT_TRUE(GreenNear(frame, *camera, {2.5f, 0, 0})) << "the line";
  EXPECT_TRUE(GreenNear(frame, *camera, {0, 0, 0})) << "over the crate in front of it";
  EXPECT_TRUE(GreenNear(frame, *camera, {-1, 0.5f, -1})) << "the box's front left edge";
  EXPECT_TRUE(GreenNear(frame, *camera, {1, 1, 1})) << "a back corner";
}

}  // namespace
