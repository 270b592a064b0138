// The character shadow volume drawn off-screen: a box standing half in a lit ground,
// with a soft spot at its foot, and a pawn-layer crate inside the box. Only the ground
// inside the box darkens, most at the spot's centre and fading to its edge; the crate and the ground outside
// keep their colours; a second frame is the same as the first.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/Camera.h"
#include "platform/Light.h"
#include "platform/Material.h"
#include "platform/Mesh.h"
#include "platform/MeshFilter.h"
#include "platform/MeshRenderer.h"
#include "platform/RenderSettings.h"
#include "platform/Transform.h"

#include "RenderTestKit.h"

namespace {

using namespace RenderTestKit;

constexpr int kPawnLayer = 10;

class CharacterShadowDrawingTest : public SceneFrameTest {
 protected:
  void SetUp() override {
    SceneFrameTest::SetUp();
    RenderSettings::SetAmbientLight({0.3f, 0.3f, 0.3f, 1.0f});
    GameObject* eye = GameObject::Create("Camera");
    eye->transform().SetPosition({0.0f, 6.0f, -6.0f});
    eye->transform().SetRotation(glm::quatLookAtLH(glm::normalize(glm::vec3(0.0f, -6.0f, 6.0f)), {0, 1, 0}));
    camera = eye->AddComponent<Camera>();
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetRotation(Transform::EulerToQuat({60.0f, 0.0f, 0.0f}));
    (void)sun->AddComponent<Light>();
    MakeObject("Ground", Mesh::Plane(12.0f), Lit({0.6f, 0.6f, 0.6f, 1.0f}), {0, 0, 0}, 0);
    MakeObject("Crate", Mesh::Cube(0.4f), Lit({0.8f, 0.2f, 0.2f, 1.0f}), {0.4f, 0.2f, 0.0f}, kPawnLayer);
  }
  static std::shared_ptr<Material> Lit(glm::vec4 color) {
    auto m = std::make_shared<Material>("Lit", "Lit");
    m->SetColor("_Color", color);
    return m;
  }
  GameObject* MakeObject(const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                         glm::vec3 position, int layer) {
    GameObject* o = GameObject::Create(name);
    o->SetLayer(layer);
    o->transform().SetPosition(position);
    o->AddComponent<MeshFilter>()->SetSharedMesh(std::move(mesh));
    o->AddComponent<MeshRenderer>()->SetMaterials({std::move(material)});
    return o;
  }
  // The volume: a box 2 x 2 x 2 around the origin, half under the ground; its spot at
  // the origin, round, of the given viewport radius.
  void Volume(float radius) {
    auto shadow = std::make_shared<Material>("M_CharacterShadow", "Effects/CharacterShadow");
    shadow->SetColor("_ShadowColor", {0.0f, 0.0f, 0.0f, 0.5f});
    const glm::vec3 start = camera->WorldToViewportPoint({0.0f, 0.0f, 0.0f});
    shadow->SetColor("_Start", {start.x, start.y, 0.0f, 0.0f});
    shadow->SetColor("_DirAndLen", {1.0f, 0.0f, 0.0f, 0.0f});
    shadow->SetColor("_RadiusAndAlpha", {radius, radius, 1.0f, 1.0f});
    MakeObject("_Volume_Sun_0", Mesh::Cube(2.0f), shadow, {0.0f, 0.0f, 0.0f}, kPawnLayer);
  }
  Color32 At(const std::vector<uint8_t>& frame, glm::vec3 world) const {
    const glm::vec3 p = camera->WorldToScreenPoint(world);
    return PixelAt(frame, static_cast<int>(p.x), static_cast<int>(p.y));
  }
  static int Brightness(Color32 c) { return c.r + c.g + c.b; }

  Camera* camera = nullptr;
};

TEST_F(CharacterShadowDrawingTest, OnlyTheGroundInsideTheVolumeDarkensSoftlyFromTheSpot) {
  ASSERT_TRUE(renderer);
  const std::vector<uint8_t> bare = Draw();
  ASSERT_FALSE(bare.empty());
  Volume(0.5f);  // a spot wider than the box: the box's outline bounds the shadow
  const std::vector<uint8_t> frame = Draw();
  ASSERT_FALSE(frame.empty());

  struct Probe {
    glm::vec3 world;
    int darkenedAtLeast, darkenedAtMost;  // brightness lost, of the bare frame's
  };
  const Probe probes[] = {
      {{-0.3f, 0.0f, -0.5f}, 20, 80},  // inside the box on the ground, near the spot's centre
      {{-0.8f, 0.0f, 0.8f}, 5, 80},    // inside, farther out
      {{-1.5f, 0.0f, 0.0f}, 0, 1},     // outside the box though inside the spot
      {{0.0f, 0.0f, 2.0f}, 0, 1},      // behind the box
      {{0.4f, 0.4f, -0.1f}, 0, 1},     // the pawn-layer crate inside the box
  };
  for (const Probe& p : probes) {
    const int before = Brightness(At(bare, p.world));
    const int after = Brightness(At(frame, p.world));
    const int lost = (before - after) * 100 / std::max(before, 1);
    EXPECT_GE(lost, p.darkenedAtLeast) << p.world.x << "," << p.world.y << "," << p.world.z;
    EXPECT_LE(lost, p.darkenedAtMost) << p.world.x << "," << p.world.y << "," << p.world.z;
  }
  // The marks are cleared each frame: nothing accumulates.
  EXPECT_EQ(Draw(), frame);
}

TEST_F(CharacterShadowDrawingTest, TheSpotFadesTowardsItsEdge) {
  ASSERT_TRUE(renderer);
  const std::vector<uint8_t> bare = Draw();
  Volume(0.08f);  // about 1.4 units across the ground at the box
  const std::vector<uint8_t> frame = Draw();
  const int centre = Brightness(At(frame, {0.0f, 0.0f, -0.2f}));
  const int farther = Brightness(At(frame, {-0.8f, 0.0f, 0.6f}));
  const int lit = Brightness(At(bare, {-0.8f, 0.0f, 0.6f}));
  EXPECT_LT(centre, farther);
  EXPECT_LT(farther, lit);
}

TEST_F(CharacterShadowDrawingTest, AStrengthOfNothingLeavesTheGroundAsItWas) {
  ASSERT_TRUE(renderer);
  const std::vector<uint8_t> bare = Draw();
  Volume(0.0f);  // a spot of no size: the volume counts but darkens nothing
  const std::vector<uint8_t> frame = Draw();
  EXPECT_EQ(At(frame, {-0.3f, 0.0f, -0.5f}), At(bare, {-0.3f, 0.0f, -0.5f}));
}

}  // namespace
