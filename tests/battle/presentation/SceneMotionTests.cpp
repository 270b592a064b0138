#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "battle/StageProgression.h"
#include "battle/presentation/ManipulateCameraOffsetWithGesture.h"
#include "battle/presentation/MoveAlongStage.h"
#include "battle/presentation/MoveObjectWithGesture.h"
#include "battle/presentation/PresentationFixture.h"
#include "platform/Input.h"
#include "platform/Transform.h"
#include "platform/VirtualCamera.h"
#include "support/BezierPath.h"
#include "ui/framework/Gestures.h"

namespace {

class SceneMotionTest : public PresentationFixture {
 protected:
  void TearDown() override {
    Gestures::Clear();
    Input::SetAcceleration({0.0f, 0.0f, -1.0f});
    PresentationFixture::TearDown();
  }
  // A phone lying flat, then tilted to the right: the device rotation leans.
  void Tilt() {
    Input::SetAcceleration({0.0f, 0.0f, -1.0f});
    mGestures = GameObject::Create("Gestures")->AddComponent<Gestures>();
    Steps(2);
    Input::SetAcceleration(glm::normalize(glm::vec3(0.6f, 0.3f, -0.8f)));
  }
  // The phone back at rest: the tilt source gone, the rotation straight ahead.
  void Rest() {
    Object::DestroyImmediate(&mGestures->gameObject());
    Gestures::Clear();
  }

  Gestures* mGestures = nullptr;
};

TEST_F(SceneMotionTest, MoveAlongStageEasesTowardsThePathPointOfItsParameter) {
  // A straight path of 30 along z: the point at curve parameter p is (0, 0, 30 p).
  auto* path = BuildBezierPath({{{0, 0, 0}, {0, 0, -10}, {0, 0, 10}}, {{0, 0, 30}, {0, 0, 20}, {0, 0, 40}}})
                   ->AddComponent<StageProgression>();
  GameObject* cloud = GameObject::Create("Cloud");
  auto* move = cloud->AddComponent<MoveAlongStage>();
  move->Progression = Ref<StageProgression>(path);
  move->AutoMoving = true;
  move->Speed = 8.0f;    // t += 0.5 a frame of 1/16 s
  move->spring = 0.25f;  // parameter = t / 4
  move->spring2 = 8.0f;  // half the way a frame
  Steps(1);
  EXPECT_TRUE(path->initialised());
  EXPECT_NEAR(glm::distance(move->destination(), glm::vec3(0.0f, 0.0f, 3.75f)), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::distance(cloud->transform().position(), glm::vec3(0.0f, 0.0f, 1.875f)), 0.0f, 1e-4f);

  // Not moving on its own: the destination stays and the object closes in on it.
  move->AutoMoving = false;
  Steps(20);
  EXPECT_NEAR(glm::distance(cloud->transform().position(), glm::vec3(0.0f, 0.0f, 3.75f)), 0.0f, 1e-3f);

  Object::DestroyImmediate(&path->gameObject());
  cloud->transform().SetPosition({1.0f, 2.0f, 3.0f});
  Steps(2);
  EXPECT_EQ(cloud->transform().position(), glm::vec3(1.0f, 2.0f, 3.0f)) << "no path: stays";
}

TEST_F(SceneMotionTest, MoveObjectWithGestureLeansWithTheTiltAndSettlesBackAtRest) {
  GameObject* backdrop = GameObject::Create("Backdrop");
  auto* lean = backdrop->AddComponent<MoveObjectWithGesture>();
  lean->intensity = 30.0f;
  Steps(5);
  EXPECT_EQ(lean->angles(), glm::vec2(0.0f)) << "at rest from the start: still";

  Tilt();
  Steps(30);
  const glm::vec2 leaned = lean->angles();
  EXPECT_GT(std::fabs(leaned.x), 0.05f);
  EXPECT_GT(std::fabs(leaned.y), 0.05f);
  const glm::quat expected = glm::angleAxis(glm::radians(leaned.x), glm::vec3(0.0f, 1.0f, 0.0f)) *
                             glm::angleAxis(glm::radians(leaned.y), glm::vec3(1.0f, 0.0f, 0.0f));
  EXPECT_NEAR(std::fabs(glm::dot(backdrop->transform().localRotation(), expected)), 1.0f, 1e-5f);

  Rest();
  Steps(16 * 10);
  EXPECT_NEAR(lean->angles().x, 0.0f, 1e-3f);
  EXPECT_NEAR(lean->angles().y, 0.0f, 1e-3f);
  EXPECT_NEAR(lean->velocity().x, 0.0f, 1e-3f);

  // An axis turned off stays where it is.
  lean->xAxis = false;
  Tilt();
  Steps(30);
  EXPECT_NEAR(lean->angles().x, 0.0f, 1e-3f);
  EXPECT_GT(std::fabs(lean->angles().y), 0.05f);
}

TEST_F(SceneMotionTest, CameraOffsetShiftsWithTheTiltFromItsStartingOffset) {
  GameObject* rig = GameObject::Create("Rig");
  auto* camera = rig->AddComponent<VirtualCamera>();
  camera->followOffset = {1.0f, 2.0f, -8.0f};
  auto* shift = rig->AddComponent<ManipulateCameraOffsetWithGesture>();
  EXPECT_EQ(shift->intensity, 5.0f);
  Steps(1);
  EXPECT_EQ(camera->followOffset, glm::vec3(1.0f, 2.0f, -8.0f)) << "at rest: the base";

  Tilt();
  Steps(10);
  // The tilt source gone, its last rotation holds: the next frame shows exactly it.
  Object::DestroyImmediate(&mGestures->gameObject());
  Steps(1);
  const glm::vec3 f = Gestures::rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
  ASSERT_GT(std::fabs(f.x), 1e-3f);
  const glm::vec3 expected{1.0f + f.x * 5.0f, 2.0f, -8.0f + f.y * 5.0f};
  EXPECT_NEAR(glm::distance(camera->followOffset, expected), 0.0f, 1e-5f);

  // Without a virtual camera nothing happens (and nothing fails).
  GameObject* bare = GameObject::Create("Bare");
  ASSERT_NE(bare->AddComponent<ManipulateCameraOffsetWithGesture>(), nullptr);
  Steps(2);
}

}  // namespace
