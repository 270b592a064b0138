// Decal volumes drawn off-screen: the stencil marks the floor inside a closed volume and
// only that floor is tinted, once; volumes side by side each start from a clear stencil;
// and camera render hooks run around their own camera only.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/Camera.h"
#include "platform/CameraRenderHook.h"
#include "platform/Material.h"
#include "platform/Mesh.h"
#include "platform/MeshFilter.h"
#include "platform/MeshRenderer.h"
#include "platform/RenderSettings.h"
#include "platform/Transform.h"

#include "RenderTestKit.h"

namespace {

using namespace RenderTestKit;

std::shared_ptr<Material> DecalMaterial(const char* shader, glm::vec4 color) {
  auto m = std::make_shared<Material>(shader, shader);
  m->SetColor("_Color", color);
  return m;
}

// A closed upright cylinder of the radius and height centred on the origin, faces out.
std::shared_ptr<Mesh> VolumeCylinder(float radius, float height, int n = 32) {
  std::vector<glm::vec3> v = {{0, -height / 2, 0}, {0, height / 2, 0}};
  std::vector<uint32_t> t;
  for (int j = 0; j < n; ++j) {
    const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(j) / static_cast<float>(n);
    v.push_back({radius * std::cos(a), -height / 2, radius * std::sin(a)});
    v.push_back({radius * std::cos(a), height / 2, radius * std::sin(a)});
    const uint32_t c = static_cast<uint32_t>(2 + 2 * j), d = static_cast<uint32_t>(2 * ((j + 1) % n));
    t.insert(t.end(), {0, c, d + 2, 1, d + 3, c + 1, c, c + 1, d + 3, c, d + 3, d + 2});
  }
  auto mesh = std::make_shared<Mesh>("Volume");
  mesh->SetVertices(std::move(v));
  mesh->SetTriangles(std::move(t));
  return mesh;
}

class DecalDrawingTest : public SceneFrameTest {
 protected:
  // Looking straight down at the origin, 6 units across the height.
  Camera* TopCamera(const char* name = "Camera") {
    GameObject* o = GameObject::Create(name);
    o->transform().SetPosition({0, 10, 0});
    o->transform().SetRotation(Transform::EulerToQuat({90, 0, 0}));
    auto* camera = o->AddComponent<Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(3.0f);
    camera->SetBackgroundColor({0, 0, 0, 1});
    return camera;
  }

  GameObject* MeshObject(const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                         glm::vec3 position, glm::vec3 scale = glm::vec3(1.0f)) {
    GameObject* o = GameObject::Create(name);
    o->transform().SetPosition(position);
    o->transform().SetLocalScale(scale);
    o->AddComponent<MeshFilter>()->SetSharedMesh(std::move(mesh));
    o->AddComponent<MeshRenderer>()->SetMaterials({std::move(material)});
    return o;
  }

  // White slabs: the left one's top at y = 0, the right one's 2 lower.
  void Floors() {
    auto white = DecalMaterial("Unlit/Color", glm::vec4(1.0f));
    MeshObject("High", Mesh::Cube(1.0f), white, {-3, -0.5f, 0}, {6, 1, 8});
    MeshObject("Low", Mesh::Cube(1.0f), white, {3, -2.5f, 0}, {6, 1, 8});
  }

  static Color32 At(const std::vector<uint8_t>& frame, const Camera& camera, glm::vec3 world) {
    const glm::vec3 p = camera.WorldToScreenPoint(world);
    return PixelAt(frame, static_cast<int>(p.x), static_cast<int>(p.y));
  }
};

TEST_F(DecalDrawingTest, OnlyTheSurfaceInsideTheVolumeIsTintedAndOnce) {
  ASSERT_TRUE(renderer);
  Camera* camera = TopCamera();
  Floors();
  // Half-alpha red, 1 tall around y = 0: it holds the high floor's top, not the low one's.
  MeshObject("Decal", VolumeCylinder(1.5f, 1.0f), DecalMaterial("Effects/DecalVolume", {1, 0, 0, 0.5f}), {0, 0, 0});
  const std::vector<uint8_t> frame = Draw();
  ASSERT_FALSE(frame.empty());
  const Color32 inside = At(frame, *camera, {-0.75f, 0, 0});
  // Both caps cover the pixel; it is blended once: half white, half red.
  EXPECT_TRUE(Near(inside, {255, 127, 127, 255}, 3)) << Describe(inside);
  EXPECT_TRUE(Near(At(frame, *camera, {0.75f, -2, 0}), {255, 255, 255, 255})) << "the low floor lies below it";
  EXPECT_TRUE(Near(At(frame, *camera, {-2.5f, 0, 0}), {255, 255, 255, 255})) << "outside the radius";
  EXPECT_TRUE(Near(At(frame, *camera, {-0.75f, 0, 1.2f}), {255, 127, 127, 255}, 3)) << "a disc, not a strip";
}

TEST_F(DecalDrawingTest, VolumesEachStartFromAClearStencilAndAddOrBlendByMaterial) {
  ASSERT_TRUE(renderer);
  Camera* camera = TopCamera();
  auto grey = DecalMaterial("Unlit/Color", {0.5f, 0.5f, 0.5f, 1});
  MeshObject("Floor", Mesh::Cube(1.0f), grey, {0, -0.5f, 0}, {12, 1, 8});
  // Two blended discs overlapping at x = 0, and an added blue one apart.
  MeshObject("Left", VolumeCylinder(1.0f, 1.0f), DecalMaterial("Effects/DecalVolume", {0, 0, 0, 0.5f}), {-0.6f, 0, 0});
  MeshObject("Right", VolumeCylinder(1.0f, 1.0f), DecalMaterial("Effects/DecalVolume", {0, 0, 0, 0.5f}), {0.6f, 0, 0});
  MeshObject("Glow", VolumeCylinder(0.8f, 1.0f), DecalMaterial("Effects/DecalVolumeAdditive", {0, 0, 0.5f, 1}),
             {3.5f, 0, 0});
  const std::vector<uint8_t> frame = Draw();
  ASSERT_FALSE(frame.empty());
  EXPECT_TRUE(Near(At(frame, *camera, {-1.2f, 0, 0}), {64, 64, 64, 255}, 3)) << "one disc: half the grey";
  EXPECT_TRUE(Near(At(frame, *camera, {0, 0, 0}), {32, 32, 32, 255}, 3)) << "both discs: a quarter";
  const Color32 glow = At(frame, *camera, {3.5f, 0, 0});
  EXPECT_TRUE(Near(glow, {127, 127, 255, 255}, 3)) << "blue added: " << Describe(glow);
  EXPECT_TRUE(Near(At(frame, *camera, {2.2f, 0, 0}), {127, 127, 127, 255}, 3)) << "the floor between";
}

// Turns the fog off for its own camera while it renders, as a portrait camera would.
class FogOffWhileRendering : public CameraRenderHook {
 public:
  void OnPreRender() override {
    saved = RenderSettings::fog();
    RenderSettings::SetFog(false);
    ++pre;
  }
  void OnPostRender() override {
    RenderSettings::SetFog(saved);
    ++post;
  }
  bool saved = false;
  int pre = 0, post = 0;
};

TEST_F(DecalDrawingTest, CameraRenderHooksRunAroundTheirOwnCameraOnly) {
  ASSERT_TRUE(renderer);
  Camera* left = TopCamera("Left");
  left->SetRect({0, 0, 0.5f, 1});
  Camera* right = TopCamera("Right");
  right->SetRect({0.5f, 0, 0.5f, 1});
  right->SetDepth(1);
  auto* hook = right->gameObject().AddComponent<FogOffWhileRendering>();
  MeshObject("Floor", Mesh::Cube(1.0f), DecalMaterial("Unlit/Color", {0, 1, 0, 1}), {0, -0.5f, 0}, {20, 1, 20});
  // Fog so thick that every fogged pixel is fog-red.
  RenderSettings::SetFog(true);
  RenderSettings::SetFogColor({1, 0, 0, 1});
  RenderSettings::SetFogStartDistance(0.0f);
  RenderSettings::SetFogEndDistance(0.01f);
  const std::vector<uint8_t> frame = Draw();
  ASSERT_FALSE(frame.empty());
  EXPECT_TRUE(Near(PixelAt(frame, kWidth / 4, kHeight / 2), {255, 0, 0, 255}, 3)) << "the left camera keeps its fog";
  EXPECT_TRUE(Near(PixelAt(frame, 3 * kWidth / 4, kHeight / 2), {0, 255, 0, 255}, 3)) << "the right one sees clear";
  EXPECT_TRUE(RenderSettings::fog()) << "put back after the camera";
  EXPECT_EQ(hook->pre, 1);
  EXPECT_EQ(hook->post, 1);
}

}  // namespace
