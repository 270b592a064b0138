// A generated sample body, read from its glTF text, drawn off-screen: lit in its
// faction's colour, facing the camera in front of it, and moved by its node animation.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/Camera.h"
#include "platform/Files.h"
#include "platform/Light.h"
#include "platform/ModelAsset.h"
#include "platform/RenderSettings.h"
#include "platform/Transform.h"

#include "RenderTestKit.h"

namespace {

using namespace RenderTestKit;

TEST(ModelDrawingTest, AGeneratedBodyDrawsInItsColoursAndMovesWithItsClips) {
  Engine engine;
  RenderSettings::Reset();
  std::string error;
  render::RendererOptions options;
  options.width = kWidth;
  options.height = kHeight;
  auto renderer = render::Renderer::Create(options, &error);
  if (!renderer) GTEST_SKIP() << "no off-screen renderer: " << error;
  renderer->Attach(engine);

  std::string text;
  ASSERT_TRUE(::Files::ReadText(std::string(GAME_SOURCE_DIR) + "/data/Bundles/model/mesh/body_101.gltf", text));
  auto model = ModelAsset::Parse(text, "body_101");
  ASSERT_TRUE(model);
  GameObject* body = model->Instantiate(nullptr);
  ASSERT_TRUE(body);

  // In front of the body (it faces +Z), looking back at its chest.
  GameObject* eye = GameObject::Create("Camera");
  const glm::vec3 position(0.0f, 1.3f, 3.2f), target(0.0f, 1.1f, 0.0f);
  eye->transform().SetPosition(position);
  eye->transform().SetRotation(glm::quatLookAtLH(glm::normalize(target - position), glm::vec3(0, 1, 0)));
  auto* camera = eye->AddComponent<Camera>();
  camera->SetBackgroundColor({0.0f, 0.0f, 0.0f, 1.0f});
  GameObject* sun = GameObject::Create("Sun");
  sun->transform().SetRotation(Transform::EulerToQuat({40, 180, 0}));  // from the camera's side, above
  (void)sun->AddComponent<Light>();

  auto draw = [&] {
    engine.Step(1.0f / 60.0f);
    std::vector<uint8_t> frame;
    EXPECT_TRUE(renderer->ReadPixels(frame));
    return frame;
  };
  const std::vector<uint8_t> rest = draw();
  ASSERT_FALSE(rest.empty());
  int covered = 0;
  for (size_t i = 0; i + 3 < rest.size(); i += 4) covered += (rest[i] | rest[i + 1] | rest[i + 2]) != 0;
  EXPECT_GT(covered, 8000) << "the body covers a good part of the picture";
  // The knight of the red faction: a red breastplate, lit from the front.
  const glm::vec3 chest = camera->WorldToScreenPoint({0.1f, 1.25f, 0.16f});
  const Color32 plate = PixelAt(rest, static_cast<int>(chest.x), static_cast<int>(chest.y));
  EXPECT_GT(plate.r, 2 * plate.g) << Describe(plate);
  EXPECT_GT(plate.r, 80) << Describe(plate);

  // The strike pose of an attack moves the sword arm: the picture changes there.
  auto attack = model->FindClip("Attack_1h_A");
  ASSERT_TRUE(attack);
  ModelPose pose;
  pose.Apply(*body, attack, 0.5f);
  const std::vector<uint8_t> strike = draw();
  int changed = 0;
  for (size_t i = 0; i + 3 < rest.size(); i += 4)
    changed += rest[i] != strike[i] || rest[i + 1] != strike[i + 1] || rest[i + 2] != strike[i + 2];
  EXPECT_GT(changed, 500);
  RenderSettings::Reset();
}

}  // namespace
