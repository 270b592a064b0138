/*
 * Checks that an AlignWithViewKeepProjectileDirection component turns its object by two inputs,
 * the flight of a projectile and the rotation of the main camera. Each test builds a projectile
 * with a held flight beside the fixture's camera, changes one input at a time, steps the engine
 * and reads the transform back. The first test covers the computed rotation and the stretch by
 * speed, the second the cases where no new rotation can be found and the last one must stay.
 */
#include <cmath>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "battle/abilities/AlignWithViewKeepProjectileDirection.h"
#include "battle/abilities/Projectile.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/PlatformComponents.h"
#include "platform/Transform.h"

namespace {

// A projectile held in a given flight, for reading only.
class HeldFlight : public Projectile {
 public:
  void Hold(const glm::vec3& direction, float speed) {
    mDirection = direction;
    mSpeed = speed;
  }
  // Empty so that an engine step runs no flight logic and the held direction and speed reach the
  // component unchanged.
  void Update() override {}
};

class AlignWithViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterPlatformComponents();
    GameObject* eye = GameObject::Create("Eye");
    // The camera keeps its default rotation, looking along +z, which the first expectations of
    // both tests build on.
    eye->SetTag("MainCamera");
    mCamera = eye->AddComponent<Camera>();
  }
  static void ExpectAlong(const glm::vec3& a, const glm::vec3& b, const char* what) {
    // The axes come out of quaternion arithmetic, so they are compared by distance and not for
    // equality.
    EXPECT_LT(glm::distance(a, b), 1e-4f)
        << what << ": (" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y << ", " << b.z << ")";
  }

  Engine engine;
  Camera* mCamera = nullptr;
};

TEST_F(AlignWithViewTest, SpriteLiesInTheViewPlaneAgainstTheFlightAndStretchesWithSpeed) {
  // The camera looks along +z; the projectile flies up and away: (0, 0.6, 0.8).
  GameObject* missile = GameObject::Create("Missile");
  auto* flight = missile->AddComponent<HeldFlight>();
  flight->Hold({0.0f, 0.6f, 0.8f}, 20.0f);
  GameObject* sprite = GameObject::Create("Sprite", missile);
  sprite->transform().SetLocalScale({1.0f, 2.0f, 0.5f});
  auto* align = sprite->AddComponent<AlignWithViewKeepProjectileDirection>();
  align->stretch = true;
  align->stretchBySpeed = 0.5f;
  engine.Step(1.0f / 60.0f);
  // The flight's part across the view is +y, reversed; the up axis is the view direction.
  ExpectAlong(sprite->transform().forward(), {0.0f, -1.0f, 0.0f}, "forward");
  ExpectAlong(sprite->transform().up(), {0.0f, 0.0f, 1.0f}, "up");
  // z × (20 × 0.1 × 0.5 + 1) = z × 2.
  EXPECT_EQ(sprite->transform().localScale(), glm::vec3(1.0f, 2.0f, 1.0f));

  // A camera turned to look along +x: the flight (1, 0, 1)/√2 across it is +z, reversed.
  mCamera->transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
  flight->Hold(glm::normalize(glm::vec3(1.0f, 0.0f, 1.0f)), 0.0f);
  engine.Step(1.0f / 60.0f);
  ExpectAlong(sprite->transform().forward(), {0.0f, 0.0f, -1.0f}, "forward, turned camera");
  ExpectAlong(sprite->transform().up(), {1.0f, 0.0f, 0.0f}, "up, turned camera");
  // At speed 0 the factor is 0 × 0.1 × 0.5 + 1 = 1, so z goes back from 1 to 0.5: the stretch
  // starts from the base scale and does not build up over steps.
  EXPECT_EQ(sprite->transform().localScale(), glm::vec3(1.0f, 2.0f, 0.5f)) << "at rest: the base scale";
}

TEST_F(AlignWithViewTest, FlightAlongTheViewOrAGoneProjectileKeepsTheLastRotation) {
  GameObject* missile = GameObject::Create("Missile");
  auto* flight = missile->AddComponent<HeldFlight>();
  flight->Hold({1.0f, 0.0f, 0.0f}, 1.0f);
  auto* align = missile->AddComponent<AlignWithViewKeepProjectileDirection>();
  ASSERT_NE(align, nullptr);
  engine.Step(1.0f / 60.0f);
  const glm::quat kept = missile->transform().rotation();
  ExpectAlong(missile->transform().forward(), {-1.0f, 0.0f, 0.0f}, "forward");

  // This flight has no part across the view, and normalizing a zero vector would give the NaN
  // checked for below.
  flight->Hold({0.0f, 0.0f, 1.0f}, 1.0f);  // straight into the view
  engine.Step(1.0f / 60.0f);
  EXPECT_EQ(missile->transform().rotation(), kept);
  EXPECT_FALSE(std::isnan(missile->transform().rotation().w));

  Object::DestroyImmediate(flight);
  engine.Step(1.0f / 60.0f);
  EXPECT_EQ(missile->transform().rotation(), kept);
  Object::DestroyImmediate(&mCamera->gameObject());
  engine.Step(1.0f / 60.0f);
  EXPECT_EQ(missile->transform().rotation(), kept);
}

}  // namespace
