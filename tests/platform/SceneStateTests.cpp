// The scene's render state read from templates: cameras' clearing, lights, the scene's
// ambient light and fog, particle looks and trails; the pool of temporary render textures.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Light.h"
#include "platform/ParticleSystem.h"
#include "platform/PlatformComponents.h"
#include "platform/RenderSettings.h"
#include "platform/RenderTexture.h"
#include "platform/SceneLighting.h"
#include "platform/Template.h"
#include "platform/Time.h"
#include "platform/TrailRenderer.h"

namespace {

class SceneStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterPlatformComponents();
    RenderSettings::Reset();
  }
  void TearDown() override { RenderSettings::Reset(); }
  Engine engine;
};

TEST_F(SceneStateTest, StagesCarryTheirCamerasLightsAndLightingAsData) {
  auto stage = Template::Parse(R"({"name": "Stage", "children": [
      {"name": "Camera", "components": [{"type": "Camera", "properties": {
          "clearFlags": 3, "backgroundColor": "#336699"}}]},
      {"name": "Odd", "components": [{"type": "Camera", "properties": {"clearFlags": 9}}]},
      {"name": "Sun", "components": [{"type": "Light", "properties": {
          "type": 1, "color": [1, 0.5, 0.25, 1], "intensity": 1.5}}]},
      {"name": "Lighting", "components": [{"type": "SceneLighting", "properties": {
          "ambientLight": [0.3, 0.3, 0.4, 1], "fog": true, "fogStartDistance": 20, "fogEndDistance": 80}}]},
      {"name": "Sparks", "components": [{"type": "ParticleSystem", "properties": {
          "startSize": 0.25, "startColor": "#FF8000"}}]}]})",
                               "stage");
  ASSERT_TRUE(stage);
  GameObject* root = Instantiate(*stage);
  ASSERT_TRUE(root);
  const Camera* camera = root->Find("Camera")->GetComponent<Camera>();
  EXPECT_EQ(camera->clearFlags(), CameraClearFlags::Depth);
  EXPECT_EQ(camera->backgroundColor(), glm::vec4(0.2f, 0.4f, 0.6f, 1.0f));
  EXPECT_EQ(root->Find("Odd")->GetComponent<Camera>()->clearFlags(), CameraClearFlags::SolidColor) << "unknown: kept";
  const Light* sun = root->Find("Sun")->GetComponent<Light>();
  EXPECT_EQ(sun->type(), LightType::Directional);
  EXPECT_EQ(sun->color(), glm::vec4(1, 0.5f, 0.25f, 1));
  EXPECT_EQ(sun->intensity(), 1.5f);
  // The lighting reaches the render settings as the scene wakes.
  EXPECT_EQ(RenderSettings::ambientLight(), glm::vec4(0.3f, 0.3f, 0.4f, 1));
  EXPECT_TRUE(RenderSettings::fog());
  EXPECT_EQ(RenderSettings::fogStartDistance(), 20.0f);
  EXPECT_EQ(RenderSettings::fogEndDistance(), 80.0f);
  ParticleSystem* sparks = root->Find("Sparks")->GetComponent<ParticleSystem>();
  EXPECT_EQ(sparks->startSize, 0.25f);
  // Reset puts the looks back with the rest of the settings.
  ParticleSystem::Settings s = sparks->settings();
  sparks->startSize = 9.0f;
  sparks->gameObject().SetActive(false);
  sparks->Reset(s);
  EXPECT_EQ(sparks->startSize, 0.25f);
  EXPECT_EQ(sparks->startColor, glm::vec4(1.0f, 128.0f / 255.0f, 0.0f, 1.0f));
}

// A trail keeps the points of the last `time` seconds, one per minVertexDistance moved.
TEST_F(SceneStateTest, TrailsKeepRecentPointsSpacedByTheirDistance) {
  GameObject* missile = GameObject::Create("Missile");
  auto* trail = missile->AddComponent<TrailRenderer>();
  trail->time = 0.25f;
  trail->minVertexDistance = 0.5f;
  for (int i = 0; i < 30; ++i) {
    missile->transform().SetPosition({0.2f * static_cast<float>(i), 0, 0});  // 12 units a second
    engine.Step(1.0f / 60.0f);
  }
  // Points every third frame (0.6 apart), the last quarter second: 0.25 * 60 / 3 = 5.
  ASSERT_EQ(trail->points().size(), 5u);
  EXPECT_FLOAT_EQ(trail->points().back().position.x, 5.4f);
  EXPECT_LT(trail->points().front().age, trail->time);
  for (size_t i = 1; i < trail->points().size(); ++i)
    EXPECT_NEAR(trail->points()[i].position.x - trail->points()[i - 1].position.x, 0.6f, 1e-4f);
  trail->emitting = false;
  for (int i = 0; i < 20; ++i) engine.Step(1.0f / 60.0f);
  EXPECT_TRUE(trail->points().empty()) << "all aged out";
}

}  // namespace

// Temporary render textures: a given-back texture of the asked size and depth comes back
// (created again), any other shape is new, and the pool keeps only the latest few.
TEST(RenderTexturePool, GivenBackTexturesAreReusedByShapeAndThePoolStaysSmall) {
  RenderTexture::ClearTemporaryPool();
  auto wide = RenderTexture::GetTemporary(368, 284, 16);
  RenderTexture* const wideAddress = wide.get();
  RenderTexture::ReleaseTemporary(wide);
  RenderTexture::ReleaseTemporary(wide);  // twice is once
  RenderTexture::ReleaseTemporary(nullptr);
  EXPECT_EQ(RenderTexture::temporaryPoolCount(), 1u);
  EXPECT_NE(RenderTexture::GetTemporary(368, 284, 0).get(), wideAddress);
  EXPECT_NE(RenderTexture::GetTemporary(184, 284, 16).get(), wideAddress);
  wide->Release();
  const auto again = RenderTexture::GetTemporary(368, 284, 16);
  EXPECT_EQ(again.get(), wideAddress);
  EXPECT_TRUE(again->created());
  EXPECT_EQ(RenderTexture::temporaryPoolCount(), 0u);

  std::vector<std::shared_ptr<RenderTexture>> many;
  for (int i = 1; i <= 10; ++i) many.push_back(RenderTexture::GetTemporary(i, 1, 0));
  for (const auto& t : many) RenderTexture::ReleaseTemporary(t);
  EXPECT_EQ(RenderTexture::temporaryPoolCount(), RenderTexture::kTemporaryPoolSize);
  EXPECT_FALSE(many[0]->created());  // dropped from the pool: released
  EXPECT_TRUE(many[9]->created());
  RenderTexture::ClearTemporaryPool();
  EXPECT_FALSE(many[9]->created());
}

// The process counts textures made and released: a second release, or one of a texture
// already released, counts nothing, and a released texture taken again from the pool is
// made again.
TEST(RenderTextureCounts, CountTexturesMadeAndReleasedOnce) {
  RenderTexture::ClearTemporaryPool();
  const uint64_t made = RenderTexture::createdCount(), released = RenderTexture::releasedCount();
  auto texture = std::make_shared<RenderTexture>(900, 400, 16);
  EXPECT_EQ(RenderTexture::createdCount(), made + 1);
  texture->Release();
  texture->Release();
  EXPECT_EQ(RenderTexture::releasedCount(), released + 1);

  RenderTexture::ReleaseTemporary(texture);
  const auto again = RenderTexture::GetTemporary(900, 400, 16);
  EXPECT_EQ(again, texture);
  EXPECT_EQ(RenderTexture::createdCount(), made + 2) << "taken again, created again";
  RenderTexture::ClearTemporaryPool();
  again->Release();
  EXPECT_EQ(RenderTexture::createdCount() - RenderTexture::releasedCount(), made - released);
}
