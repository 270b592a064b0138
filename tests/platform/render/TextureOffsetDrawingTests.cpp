// A material's "_MainTex_ST" scales and offsets its main texture on a mesh (a scrolling
// texture writes its offset there every frame).

#include <gtest/gtest.h>

#include <vector>

#include "platform/Camera.h"
#include "platform/Material.h"
#include "platform/Mesh.h"
#include "platform/MeshFilter.h"
#include "platform/MeshRenderer.h"
#include "platform/RenderSettings.h"
#include "platform/Transform.h"

#include "RenderTestKit.h"

namespace {

using namespace RenderTestKit;

TEST(TextureOffsetDrawingTest, MainTexScaleOffsetMovesTheTextureAcrossTheMesh) {
  RenderSettings::Reset();
  Engine engine;
  auto renderer = MakeRenderer(engine);
  ASSERT_TRUE(renderer);
  GameObject* eye = GameObject::Create("Camera");
  eye->transform().SetPosition({0, 10, 0});
  eye->transform().SetRotation(Transform::EulerToQuat({90, 0, 0}));
  Camera* camera = eye->AddComponent<Camera>();
  camera->SetOrthographic(true);
  camera->SetOrthographicSize(5.0f);
  // Two red texels then two blue ones across u, repeating.
  auto texture = MakeTexture("Stripes", 4, 1, {{255, 0, 0, 255}, {255, 0, 0, 255}, {0, 0, 255, 255}, {0, 0, 255, 255}});
  texture->SetWrapMode(Texture2D::WrapMode::Repeat);
  auto material = std::make_shared<Material>("Stripes", "Unlit/Texture");
  material->SetTexture("_MainTex", texture);
  GameObject* plane = GameObject::Create("Plane");
  plane->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::Plane(10.0f));
  plane->AddComponent<MeshRenderer>()->SetMaterials({material});

  auto frame = [&] {
    engine.Step(1.0f / 60.0f);
    std::vector<uint8_t> pixels;
    EXPECT_TRUE(renderer->ReadPixels(pixels));
    return pixels;
  };
  auto at = [&](const std::vector<uint8_t>& pixels, float x) {
    const glm::vec3 p = camera->WorldToScreenPoint({x, 0, 0});
    return PixelAt(pixels, static_cast<int>(p.x), static_cast<int>(p.y));
  };
  // Texel centres: a quarter of a texel in from either edge of the plane.
  const std::vector<uint8_t> plain = frame();
  const Color32 left = at(plain, -3.75f), right = at(plain, 3.75f);
  ASSERT_FALSE(Near(left, right)) << Describe(left) << " " << Describe(right);

  material->SetColor("_MainTex_ST", {1.0f, 1.0f, 0.5f, 0.0f});  // half a turn along u
  const std::vector<uint8_t> moved = frame();
  EXPECT_TRUE(Near(at(moved, -3.75f), right, 3)) << Describe(at(moved, -3.75f));
  EXPECT_TRUE(Near(at(moved, 3.75f), left, 3)) << Describe(at(moved, 3.75f));
  RenderSettings::Reset();
}

}  // namespace
