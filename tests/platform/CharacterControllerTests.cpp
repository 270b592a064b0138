// Character controllers: walking on a mesh floor, sliding along and stopping at walls,
// steps and slopes, falling and landing, triggers and rays meeting the capsule.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/BoxCollider.h"
#include "platform/CharacterController.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Mesh.h"
#include "platform/MeshCollider.h"
#include "platform/Physics.h"
#include "platform/SphereCollider.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

// A square floor facing up, 2 * half a side, at height y.
std::shared_ptr<Mesh> Floor(float half, float y) {
  auto mesh = std::make_shared<Mesh>("Floor");
  mesh->SetVertices({{-half, y, -half}, {half, y, -half}, {half, y, half}, {-half, y, half}});
  mesh->SetTriangles({0, 2, 1, 0, 3, 2});
  return mesh;
}

// A wall across the floor at z = 1 from x = -10 to 10, 3 high, its face turned to -z.
std::shared_ptr<Mesh> WallFacingSouth() {
  auto mesh = std::make_shared<Mesh>("Wall");
  mesh->SetVertices({{-10, 0, 1}, {10, 0, 1}, {10, 3, 1}, {-10, 3, 1}});
  mesh->SetTriangles({0, 2, 1, 0, 3, 2});
  return mesh;
}

// A ramp rising along +x from x = 1 at the given angle, 4 long, 10 wide.
std::shared_ptr<Mesh> Ramp(float degrees) {
  auto mesh = std::make_shared<Mesh>("Ramp");
  const float rise = 4.0f * std::tan(glm::radians(degrees));
  mesh->SetVertices({{1, 0, -5}, {5, rise, -5}, {5, rise, 5}, {1, 0, 5}});
  mesh->SetTriangles({0, 2, 1, 0, 3, 2});
  return mesh;
}

// Hears trigger events as "<object> Enter <other>".
class TriggerNotes : public Component {
 public:
  static inline std::vector<std::string> lines;
  void OnTriggerEnter(Collider& other) override {
    lines.push_back(gameObject().name() + " Enter " + other.gameObject().name());
  }
};

class CharacterControllerTest : public ::testing::Test {
 protected:
  GameObject* Made(const std::string& name) {
    GameObject* o = GameObject::Create(name);
    mMade.push_back(o);
    return o;
  }
  // Destroys what the case made (the next case starts from an empty world).
  void ClearCase() {
    for (GameObject* o : mMade) Object::DestroyImmediate(o);
    mMade.clear();
  }
  MeshCollider* Ground(std::shared_ptr<Mesh> mesh) {
    auto* c = Made(mesh->name())->AddComponent<MeshCollider>();
    c->SetSharedMesh(std::move(mesh));
    return c;
  }
  BoxCollider* Box(const glm::vec3& center, const glm::vec3& size) {
    GameObject* o = Made("Box");
    o->transform().SetPosition(center);
    auto* b = o->AddComponent<BoxCollider>();
    b->SetSize(size);
    return b;
  }
  // The usual walker: radius 0.5, height 2, feet at the object's position.
  CharacterController* Walker(const glm::vec3& at) {
    GameObject* o = Made("Walker");
    o->transform().SetPosition(at);
    auto* c = o->AddComponent<CharacterController>();
    c->SetCenter({0.0f, 1.0f, 0.0f});
    return c;
  }
  static glm::vec3 Walk(CharacterController& c, const glm::vec3& step, int frames) {
    for (int i = 0; i < frames; ++i) c.Move(step);
    return c.transform().position();
  }
  Engine mEngine;
  std::vector<GameObject*> mMade;
};

TEST_F(CharacterControllerTest, WalkingOnAFlatFloorStaysGroundedAndReportsItsVelocity) {
  Ground(Floor(20.0f, 0.0f));
  CharacterController* c = Walker({0.0f, 0.0f, 0.0f});
  // A solid collider it carries (a tap target, say) never holds it up.
  GameObject* carried = GameObject::Create("Carried", &c->gameObject());
  carried->transform().SetLocalPosition({0.3f, 1.0f, 0.0f});
  (void)carried->AddComponent<SphereCollider>();
  c->Move(glm::vec3(0.0f));
  EXPECT_TRUE(c->isGrounded());
  for (int i = 0; i < 50; ++i) {
    c->Move({0.1f, 0.0f, 0.0f});
    ASSERT_TRUE(c->isGrounded()) << "frame " << i;
    ASSERT_TRUE(HasFlag(c->collisionFlags(), CollisionFlags::Below));
  }
  EXPECT_NEAR(c->transform().position().x, 5.0f, 1e-4f);
  EXPECT_NEAR(c->transform().position().y, 0.0f, 1e-4f);
  mEngine.Step(kDt);  // the frame's delta time
  c->Move({0.1f, 0.0f, 0.0f});
  EXPECT_NEAR(c->velocity().x, 0.1f / kDt, 1e-2f);
  EXPECT_NEAR(c->velocity().y, 0.0f, 1e-2f);
}

TEST_F(CharacterControllerTest, WallsStopTheWalkerAndItSlidesAlongThem) {
  struct Case {
    const char* what;
    bool meshWall;
    glm::vec3 step;
    glm::vec3 end;
  };
  // 30 steps; the wall's face is at z = 0.9 (box) or 1 (mesh), the capsule's radius 0.5.
  const Case cases[] = {
      {"box wall, straight in", false, {0.0f, 0.0f, 0.1f}, {0.0f, 0.0f, 0.4f}},
      {"box wall, slanting: slides on", false, {0.1f, 0.0f, 0.1f}, {3.0f, 0.0f, 0.4f}},
      {"mesh wall, straight in", true, {0.0f, 0.0f, 0.1f}, {0.0f, 0.0f, 0.5f}},
      {"mesh wall, slanting: slides on", true, {-0.1f, 0.0f, 0.1f}, {-3.0f, 0.0f, 0.5f}},
  };
  for (const Case& k : cases) {
    ClearCase();
    Ground(Floor(20.0f, 0.0f));
    if (k.meshWall) Ground(WallFacingSouth());
    else Box({0.0f, 1.5f, 1.0f}, {20.0f, 3.0f, 0.2f});
    CharacterController* c = Walker({0.0f, 0.0f, 0.0f});
    c->Move(glm::vec3(0.0f));
    const glm::vec3 end = Walk(*c, k.step, 30);
    EXPECT_NEAR(end.x, k.end.x, 1e-3f) << k.what;
    EXPECT_NEAR(end.y, k.end.y, 1e-3f) << k.what;
    EXPECT_NEAR(end.z, k.end.z, 1e-3f) << k.what;
    EXPECT_TRUE(c->isGrounded()) << k.what;
    EXPECT_TRUE(HasFlag(c->collisionFlags(), CollisionFlags::Sides)) << k.what;
  }
}

TEST_F(CharacterControllerTest, StepsUpToTheStepOffsetAndSlopesUpToTheLimitAreClimbed) {
  struct Case {
    const char* what;
    float stepHeight;   // a box step from x = 1 to 5; 0 for none
    float rampDegrees;  // a ramp from x = 1; 0 for none
    bool climbed;
  };
  const Case cases[] = {
      {"a step of 0.2", 0.2f, 0.0f, true},
      {"a step of 0.5 (above the offset 0.3)", 0.5f, 0.0f, false},
      {"a ramp of 30 degrees", 0.0f, 30.0f, true},
      {"a ramp of 60 degrees (above the limit 45)", 0.0f, 60.0f, false},
  };
  for (const Case& k : cases) {
    ClearCase();
    Ground(Floor(20.0f, 0.0f));
    if (k.stepHeight > 0.0f) Box({3.0f, k.stepHeight * 0.5f, 0.0f}, {4.0f, k.stepHeight, 10.0f});
    if (k.rampDegrees > 0.0f) Ground(Ramp(k.rampDegrees));
    CharacterController* c = Walker({0.0f, 0.0f, 0.0f});
    c->Move(glm::vec3(0.0f));
    // 2 m along +x, falling a little each frame as a walker under gravity does.
    const glm::vec3 end = Walk(*c, {0.05f, -0.01f, 0.0f}, 40);
    if (k.climbed) {
      EXPECT_GT(end.x, 1.9f) << k.what;
      // On the ramp the rounded bottom touches the slope, lifting the feet by r (1 / cos - 1).
      const float angle = glm::radians(k.rampDegrees);
      const float expectY = k.stepHeight > 0.0f
                                ? k.stepHeight
                                : (end.x - 1.0f) * std::tan(angle) + 0.5f * (1.0f / std::cos(angle) - 1.0f);
      EXPECT_NEAR(end.y, expectY, 0.02f) << k.what;
      EXPECT_TRUE(c->isGrounded()) << k.what;
    } else {
      EXPECT_LT(end.x, 1.0f) << k.what;
      EXPECT_LT(end.y, 0.05f) << k.what;
    }
  }
}

TEST_F(CharacterControllerTest, TheSameWalkGivesTheSameBits) {
  // Into a corner of a mesh wall and a turned box, up a step, along a curve.
  auto walk = [&] {
    ClearCase();
    Ground(Floor(20.0f, 0.0f));
    Ground(WallFacingSouth());
    Box({2.0f, 0.1f, -1.0f}, {1.0f, 0.2f, 1.0f})->transform().SetEulerAngles({0.0f, 30.0f, 0.0f});
    CharacterController* c = Walker({0.0f, 0.0f, -2.0f});
    std::vector<glm::vec3> trail;
    for (int i = 0; i < 120; ++i) {
      const float a = 0.05f * static_cast<float>(i);
      c->Move({0.06f * std::cos(a), -0.01f, 0.06f * std::sin(a)});
      trail.push_back(c->transform().position());
    }
    return trail;
  };
  const std::vector<glm::vec3> first = walk();
  const std::vector<glm::vec3> second = walk();
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i)
    ASSERT_EQ(std::memcmp(&first[i], &second[i], sizeof(glm::vec3)), 0) << "step " << i;
}

TEST_F(CharacterControllerTest, WithoutGroundItFallsAndLandsOnTheFloorBelow) {
  Ground(Floor(2.0f, -3.0f));
  CharacterController* c = Walker({0.0f, 0.0f, 0.0f});
  c->Move(glm::vec3(0.0f));
  EXPECT_FALSE(c->isGrounded());
  c->Move({0.0f, -1.0f, 0.0f});
  EXPECT_FALSE(c->isGrounded());
  EXPECT_NEAR(c->transform().position().y, -1.0f, 1e-5f);
  const glm::vec3 landed = Walk(*c, {0.0f, -1.0f, 0.0f}, 4);
  EXPECT_NEAR(landed.y, -3.0f, 1e-4f);
  EXPECT_TRUE(c->isGrounded());
  // Walking off the floor's edge (x = 2): the drop is deeper than the step offset.
  const glm::vec3 off = Walk(*c, {0.1f, 0.0f, 0.0f}, 30);
  EXPECT_FALSE(c->isGrounded());
  EXPECT_GT(off.x, 2.5f);
}

TEST_F(CharacterControllerTest, ASphereTriggerHearsTheControllerAndBothObjectsAreTold) {
  TriggerNotes::lines.clear();
  Ground(Floor(20.0f, 0.0f));
  GameObject* post = GameObject::Create("Post");
  post->transform().SetPosition({3.0f, 1.0f, 0.0f});
  auto* sphere = post->AddComponent<SphereCollider>();
  sphere->SetRadius(1.0f);
  sphere->SetIsTrigger(true);
  (void)post->AddComponent<TriggerNotes>();
  CharacterController* c = Walker({0.0f, 0.0f, 0.0f});
  (void)c->gameObject().AddComponent<TriggerNotes>();
  c->Move(glm::vec3(0.0f));
  mEngine.Step(kDt);
  EXPECT_TRUE(TriggerNotes::lines.empty());
  // The capsule reaches x = 1.5 + 0.5 = 2 < 3 - 1: still apart; one more step touches.
  c->transform().SetPosition({1.4f, 0.0f, 0.0f});
  mEngine.Step(kDt);
  EXPECT_TRUE(TriggerNotes::lines.empty());
  c->Move({0.2f, 0.0f, 0.0f});  // a trigger does not stop it
  EXPECT_NEAR(c->transform().position().x, 1.6f, 1e-5f);
  mEngine.Step(kDt);
  EXPECT_EQ(TriggerNotes::lines, (std::vector<std::string>{"Post Enter Walker", "Walker Enter Post"}));
}

TEST_F(CharacterControllerTest, RaysHitTheCapsuleFromOutsideOnly) {
  CharacterController* c = Walker({0.0f, 0.0f, 0.0f});
  struct Case {
    const char* what;
    glm::vec3 from, direction;
    bool hit;
    float distance;
    glm::vec3 normal;
  };
  const Case cases[] = {
      {"the side", {-5.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, true, 4.5f, {-1.0f, 0.0f, 0.0f}},
      {"the top from above", {0.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, true, 3.0f, {0.0f, 1.0f, 0.0f}},
      {"past it", {-5.0f, 1.0f, 0.6f}, {1.0f, 0.0f, 0.0f}, false, 0.0f, {}},
      {"from inside", {0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, false, 0.0f, {}},
  };
  for (const Case& k : cases) {
    RaycastHit hit;
    ASSERT_EQ(Physics::Raycast(k.from, k.direction, hit), k.hit) << k.what;
    if (!k.hit) continue;
    EXPECT_EQ(hit.collider, c) << k.what;
    EXPECT_NEAR(hit.distance, k.distance, 1e-4f) << k.what;
    EXPECT_NEAR(glm::length(hit.normal - k.normal), 0.0f, 1e-4f) << k.what;
  }
}

}  // namespace
