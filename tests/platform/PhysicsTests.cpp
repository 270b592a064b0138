#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "platform/BoxCollider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/LayerMask.h"
#include "platform/Physics.h"
#include "platform/Rigidbody.h"
#include "platform/SphereCollider.h"
#include "platform/Time.h"
#include "support/SampleArena.h"

namespace {

constexpr float kPhysicsDt = 1.0f / 60.0f;

bool PhysicsSameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The same collider, distance and point to the bit, and the same normal.
bool SameHit(const RaycastHit& a, const RaycastHit& b) {
  return a.collider == b.collider && PhysicsSameBits(a.distance, b.distance) && PhysicsSameBits(a.point.x, b.point.x) &&
         PhysicsSameBits(a.point.y, b.point.y) && PhysicsSameBits(a.point.z, b.point.z) && a.normal == b.normal;
}

TEST(LayerMaskTest, NamesAndMasks) {
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(LayerMask::NameToLayer("Walkable"), 8);
  EXPECT_EQ(LayerMask::NameToLayer("Obstacle"), 9);
  EXPECT_EQ(LayerMask::NameToLayer("Pawn"), 10);
  EXPECT_EQ(LayerMask::NameToLayer("walkable"), -1);
  EXPECT_EQ(LayerMask::NameToLayer(""), -1);
  EXPECT_EQ(LayerMask::GetMask({"Walkable", "Default"}), (1 << 8) | 1);
  EXPECT_EQ(LayerMask::GetMask({"Nope", "Obstacle"}), 1 << 9);
  EXPECT_EQ(LayerMask::LayerToName(10), "Pawn");
  EXPECT_EQ(LayerMask::LayerToName(3), "");
  EXPECT_EQ(LayerMask::LayerToName(32), "");

  std::string names[32];
  names[31] = "Top";
  LayerMask::SetLayerNames(names);
  EXPECT_EQ(LayerMask::GetMask({"Top"}), static_cast<int>(1u << 31));
  EXPECT_EQ(LayerMask::NameToLayer("Walkable"), -1);
  LayerMask::Reset();
  EXPECT_EQ(LayerMask::NameToLayer("Walkable"), 8);
}

class PhysicsTest : public ::testing::Test {
 protected:
  template <class C>
  C* Make(const std::string& name, const glm::vec3& at, const char* layer) {
    GameObject* o = GameObject::Create(name);
    o->transform().SetPosition(at);
    o->SetLayer(LayerMask::NameToLayer(layer));
    return o->AddComponent<C>();
  }
  // A sphere or a box (turned at random when asked) on the layer, its size drawn from
  // [smallest, largest), at a random place within 20 of the origin and 2 of the ground.
  Collider* Scatter(std::mt19937& rng, bool sphere, const char* layer, bool turned, float smallest, float largest) {
    std::uniform_real_distribution<float> pos(-20.0f, 20.0f), size(smallest, largest), angle(0.0f, 360.0f);
    const glm::vec3 at(pos(rng), pos(rng) * 0.1f, pos(rng));
    if (sphere) {
      auto* s = Make<SphereCollider>("S", at, layer);
      s->SetRadius(size(rng) * 0.5f);
      return s;
    }
    auto* b = Make<BoxCollider>("B", at, layer);
    b->SetSize({size(rng), size(rng), size(rng)});
    if (turned) b->transform().SetEulerAngles({angle(rng), angle(rng), angle(rng)});
    return b;
  }
  // A trigger box "Zone" at the origin that logs what it hears (the log emptied
  // first), and a sphere "Pawn" moving with a body inside it.
  BoxCollider* LoggingZone();
  SphereCollider* PawnInZone();

  Engine mEngine;
};

TEST_F(PhysicsTest, GroundProbeHitsOnlyTheMaskedLayers) {
  sample_arena::BuildColliders();
  SphereCollider* pawn = Make<SphereCollider>("Pawn", {5.0f, 1.0f, 5.0f}, "Pawn");
  const int ground = LayerMask::GetMask({"Walkable", "Default"});
  struct Case {
    const char* what;
    glm::vec3 from;
    int mask;
    float maxDistance;
    bool hit;
    const char* collider;
    float y;
  };
  const Case cases[] = {
      {"open floor", {5.0f, 10.0f, -5.0f}, ground, 14.5f, true, "Floor", 0.0f},
      {"through the wall to the floor", {0.0f, 10.0f, 0.0f}, ground, 14.5f, true, "Floor", 0.0f},
      {"the wall's top on its own layer",
       {0.0f, 10.0f, 0.0f},
       LayerMask::GetMask({"Obstacle"}),
       14.5f,
       true,
       "Obstacle",
       2.0f},
      {"everything: the wall first", {0.0f, 10.0f, 0.0f}, Physics::kAllLayers, 14.5f, true, "Obstacle", 2.0f},
      {"the pawn on its layer", {5.0f, 10.0f, 5.0f}, LayerMask::GetMask({"Pawn"}), 14.5f, true, "Pawn", 1.5f},
      {"too short to reach", {5.0f, 10.0f, -5.0f}, ground, 9.5f, false, "", 0.0f},
      {"off the arena", {30.0f, 10.0f, 0.0f}, ground, 14.5f, false, "", 0.0f},
      {"an empty mask", {5.0f, 10.0f, -5.0f}, 0, 14.5f, false, "", 0.0f},
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    ASSERT_EQ(Physics::Raycast(c.from, {0.0f, -1.0f, 0.0f}, hit, c.maxDistance, c.mask), c.hit) << c.what;
    if (!c.hit) continue;
    EXPECT_EQ(hit.collider->gameObject().name(), c.collider) << c.what;
    EXPECT_FLOAT_EQ(hit.point.y, c.y) << c.what;
    EXPECT_FLOAT_EQ(hit.distance, c.from.y - c.y) << c.what;
    EXPECT_EQ(hit.normal, glm::vec3(0.0f, 1.0f, 0.0f)) << c.what;
  }
  // Switched off (a dead pawn), the collider is gone from the next query.
  pawn->SetEnabled(false);
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast({5.0f, 10.0f, 5.0f}, {0, -1, 0}, hit, 14.5f, LayerMask::GetMask({"Pawn"})));
}

TEST_F(PhysicsTest, RayShapes) {
  SphereCollider* ball = Make<SphereCollider>("Ball", {0, 0, 10}, "Default");
  ball->SetRadius(2.0f);
  BoxCollider* crate = Make<BoxCollider>("Crate", {10, 0, 0}, "Default");
  crate->SetSize({2, 2, 2});
  crate->transform().SetEulerAngles({0, 45, 0});  // a corner faces -x
  BoxCollider* zone = Make<BoxCollider>("Zone", {-10, 0, 0}, "Default");
  zone->SetIsTrigger(true);

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 3}, hit));  // direction need not be unit
  EXPECT_EQ(hit.collider, ball);
  EXPECT_FLOAT_EQ(hit.distance, 8.0f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-6f);

  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
  EXPECT_EQ(hit.collider, crate);
  EXPECT_NEAR(hit.distance, 10.0f - std::sqrt(2.0f), 1e-5f);

  // Starting inside a collider does not hit it; a ray pointing away misses.
  EXPECT_FALSE(Physics::Raycast({0, 0, 10}, {0, 1, 0}, hit));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, -1}, hit));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, hit));

  // Triggers: hit by default, skipped when asked or globally.
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {-1, 0, 0}, hit));
  EXPECT_EQ(hit.collider, zone);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {-1, 0, 0}, hit, Physics::kInfinity, Physics::kAllLayers,
                                QueryTriggerInteraction::Ignore));
  Physics::SetQueriesHitTriggers(false);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {-1, 0, 0}, hit));
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {-1, 0, 0}, hit, Physics::kInfinity, Physics::kAllLayers,
                               QueryTriggerInteraction::Collide));
  Physics::SetQueriesHitTriggers(true);

  // "Ignore Raycast" is outside the default mask.
  ball->gameObject().SetLayer(LayerMask::NameToLayer("Ignore Raycast"));
  ball->SetRadius(2.0f);  // an edit resyncs
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
}

TEST_F(PhysicsTest, RaycastAllIsNearestFirstAndEqualHitsGoToTheFirstWoken) {
  BoxCollider* late = Make<BoxCollider>("Far", {0, 0, 20}, "Default");
  BoxCollider* first = Make<BoxCollider>("TwinA", {0, 0, 10}, "Default");
  BoxCollider* second = Make<BoxCollider>("TwinB", {0, 0, 10}, "Default");
  const auto hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 1});
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].collider, first);
  EXPECT_EQ(hits[1].collider, second);
  EXPECT_EQ(hits[2].collider, late);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider, first);
}

TEST_F(PhysicsTest, MovedCollidersCountFromTheNextSync) {
  BoxCollider* wall = Make<BoxCollider>("Wall", {0, 0, 10}, "Default");
  SphereCollider* pawn = Make<SphereCollider>("Pawn", {5, 0, 10}, "Pawn");
  (void)pawn->gameObject().AddComponent<Rigidbody>();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  // A static collider moved by code counts once synced; a step does not re-read it.
  wall->transform().SetPosition({0, 0, 5});
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_FLOAT_EQ(hit.distance, 9.5f);
  mEngine.Step(kPhysicsDt);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_FLOAT_EQ(hit.distance, 9.5f);
  Physics::SyncTransforms();
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_FLOAT_EQ(hit.distance, 4.5f);
  // One moving with a body counts from the next step, in the grid's queries and the
  // plain loop alike.
  pawn->transform().SetPosition({0, 0, 2});
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider, wall);
  mEngine.Step(kPhysicsDt);
  for (bool grid : {true, false}) {
    ASSERT_TRUE(grid ? Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit)
                     : Physics::RaycastUnaccelerated({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, pawn);
    EXPECT_FLOAT_EQ(hit.distance, 1.5f);
  }
}

TEST_F(PhysicsTest, OverlapQueries) {
  SphereCollider* ball = Make<SphereCollider>("Ball", {0, 0, 0}, "Pawn");
  BoxCollider* turned = Make<BoxCollider>("Turned", {3, 0, 0}, "Obstacle");
  turned->SetSize({2, 2, 2});
  turned->transform().SetEulerAngles({0, 45, 0});
  Make<BoxCollider>("Far", {30, 0, 0}, "Obstacle");
  // The ball has radius 0.5; the turned box's corner reaches x = 3 - √2 ≈ 1.586.
  EXPECT_EQ(Physics::OverlapSphere({1.0f, 0, 0}, 0.6f), (std::vector<Collider*>{ball, turned}));
  EXPECT_EQ(Physics::OverlapSphere({1.0f, 0, 0}, 0.6f, LayerMask::GetMask({"Obstacle"})),
            (std::vector<Collider*>{turned}));
  EXPECT_EQ(Physics::OverlapSphere({1.0f, 0, 0}, 0.4f), (std::vector<Collider*>{}));
  // A box whose face just touches the ball; a small one turned like the turned box
  // overlaps it along their shared axes.
  EXPECT_EQ(Physics::OverlapBox({1.0f, 0, 0}, {0.5f, 0.5f, 0.5f}), (std::vector<Collider*>{ball}));
  EXPECT_EQ(Physics::OverlapBox({1.4f, 0, 0}, {0.2f, 0.2f, 0.2f}, Transform::EulerToQuat({0, 45, 0})),
            (std::vector<Collider*>{turned}));
}

// Writes "<frame> <object> Enter|Exit <other>" for every trigger event it hears.
class TriggerLog : public Component {
 public:
  static inline std::vector<std::string> mLines;
  void OnTriggerEnter(Collider& other) override { Note("Enter", other); }
  void OnTriggerExit(Collider& other) override { Note("Exit", other); }

 private:
  void Note(const char* what, Collider& other) {
    mLines.push_back(std::to_string(Time::frameCount()) + " " + gameObject().name() + " " + what + " " +
                     other.gameObject().name());
  }
};

BoxCollider* PhysicsTest::LoggingZone() {
  TriggerLog::mLines.clear();
  BoxCollider* zone = Make<BoxCollider>("Zone", {0, 0, 0}, "Default");
  zone->SetIsTrigger(true);
  (void)zone->gameObject().AddComponent<TriggerLog>();
  return zone;
}

SphereCollider* PhysicsTest::PawnInZone() {
  SphereCollider* pawn = Make<SphereCollider>("Pawn", {0, 0, 0}, "Pawn");
  (void)pawn->gameObject().AddComponent<Rigidbody>();
  return pawn;
}

TEST_F(PhysicsTest, TriggerEnterAndExitInOrder) {
  TriggerLog::mLines.clear();
  // A zone 4 wide around x = 0; two pawns walking through it along x, one a frame
  // behind the other; a static crate inside it has no body and never reports.
  BoxCollider* zone = Make<BoxCollider>("Zone", {0, 0, 0}, "Default");
  zone->SetSize({4, 2, 4});
  zone->SetIsTrigger(true);
  (void)zone->gameObject().AddComponent<TriggerLog>();
  Make<BoxCollider>("Crate", {0, 0, 0}, "Default");
  std::vector<GameObject*> pawns;
  for (const char* name : {"PawnA", "PawnB"}) {
    SphereCollider* s = Make<SphereCollider>(name, {-3.0f, 0, 0}, "Pawn");
    (void)s->gameObject().AddComponent<Rigidbody>();
    (void)s->gameObject().AddComponent<TriggerLog>();
    pawns.push_back(&s->gameObject());
  }
  // PawnB starts 0.5 behind; both move 0.5 per frame.
  pawns[1]->transform().SetPosition({-3.5f, 0, 0});
  for (int frame = 1; frame <= 14; ++frame) {
    for (GameObject* p : pawns) p->transform().SetPosition(p->transform().position() + glm::vec3(0.5f, 0, 0));
    mEngine.Step(kPhysicsDt);
  }
  // Touching from x = -2.5 (radius 0.5) to 2.5: A enters at frame 1, B at 2.
  const std::vector<std::string> expected = {
      "1 Zone Enter PawnA", "1 PawnA Enter Zone", "2 Zone Enter PawnB", "2 PawnB Enter Zone",
      "12 Zone Exit PawnA", "12 PawnA Exit Zone", "13 Zone Exit PawnB", "13 PawnB Exit Zone",
  };
  EXPECT_EQ(TriggerLog::mLines, expected);
}

TEST_F(PhysicsTest, APairReportsWhenOneSideIsATriggerAndOneMovesWithABody) {
  struct Side {
    bool trigger, body;
  };
  struct Case {
    Side a, b;
    bool reports;
  };
  const Case cases[] = {
      {{true, false}, {false, false}, false}, {{true, false}, {false, true}, true},
      {{true, true}, {false, false}, true},   {{false, true}, {false, true}, false},
      {{true, true}, {false, true}, true},    {{false, true}, {true, true}, true},
      {{true, true}, {true, true}, true},     {{true, false}, {true, false}, false},
  };
  for (const Case& c : cases) {
    TriggerLog::mLines.clear();
    std::vector<GameObject*> made;
    for (const Side& side : {c.a, c.b}) {
      SphereCollider* s = Make<SphereCollider>(made.empty() ? "A" : "B", {0, 0, 0}, "Default");
      s->SetIsTrigger(side.trigger);
      if (side.body) (void)s->gameObject().AddComponent<Rigidbody>();
      (void)s->gameObject().AddComponent<TriggerLog>();
      made.push_back(&s->gameObject());
    }
    mEngine.Step(kPhysicsDt);
    const std::string frame = std::to_string(Time::frameCount());
    const std::vector<std::string> expected =
        c.reports ? std::vector<std::string>{frame + " A Enter B", frame + " B Enter A"} : std::vector<std::string>{};
    EXPECT_EQ(TriggerLog::mLines, expected) << c.a.trigger << c.a.body << " " << c.b.trigger << c.b.body;
    for (GameObject* o : made) Object::DestroyImmediate(o);
  }
}

// The trigger flag counts from the next step: a zone made solid ends its pair, made a
// trigger again it begins anew; a pawn made a trigger pairs with a solid wall.
TEST_F(PhysicsTest, ATriggerFlagSwitchedBetweenStepsCountsFromTheNextStep) {
  BoxCollider* zone = LoggingZone();
  BoxCollider* wall = Make<BoxCollider>("Wall", {3, 0, 0}, "Default");
  (void)wall->gameObject().AddComponent<TriggerLog>();
  SphereCollider* pawn = PawnInZone();
  mEngine.Step(kPhysicsDt);
  zone->SetIsTrigger(false);
  mEngine.Step(kPhysicsDt);
  zone->SetIsTrigger(true);
  mEngine.Step(kPhysicsDt);
  pawn->transform().SetPosition({3, 0, 0});
  pawn->SetIsTrigger(true);
  mEngine.Step(kPhysicsDt);
  EXPECT_EQ(TriggerLog::mLines, (std::vector<std::string>{"1 Zone Enter Pawn", "2 Zone Exit Pawn", "3 Zone Enter Pawn",
                                                          "4 Zone Exit Pawn", "4 Wall Enter Pawn"}));
}

TEST_F(PhysicsTest, SwitchedOffCollidersSendNoExitAndEnterAgain) {
  (void)LoggingZone();
  SphereCollider* pawn = PawnInZone();
  mEngine.Step(kPhysicsDt);
  pawn->SetEnabled(false);
  mEngine.Step(kPhysicsDt);
  pawn->SetEnabled(true);
  mEngine.Step(kPhysicsDt);
  pawn->gameObject().SetActive(false);
  mEngine.Step(kPhysicsDt);
  pawn->gameObject().SetActive(true);
  mEngine.Step(kPhysicsDt);
  Object::DestroyImmediate(&pawn->gameObject());
  mEngine.Step(kPhysicsDt);
  EXPECT_EQ(TriggerLog::mLines,
            (std::vector<std::string>{"1 Zone Enter Pawn", "3 Zone Enter Pawn", "5 Zone Enter Pawn"}));
}

// A pair that keeps touching while other colliders leave, join or are switched off
// (each a full sync that lists the shapes anew) neither enters again nor ends; it ends
// once its sides part, and a side destroyed at the end of a frame sends no exit.
TEST_F(PhysicsTest, TouchingPairsLastThroughFullSyncs) {
  BoxCollider* crate = Make<BoxCollider>("Crate", {0, 0, 0}, "Default");
  (void)LoggingZone();
  SphereCollider* pawn = PawnInZone();
  SphereCollider* other = PawnInZone();
  other->gameObject().SetName("Other");
  mEngine.Step(kPhysicsDt);
  crate->SetEnabled(false);
  mEngine.Step(kPhysicsDt);
  Object::DestroyImmediate(&crate->gameObject());
  mEngine.Step(kPhysicsDt);
  (void)Make<SphereCollider>("Late", {0, 0, 0}, "Default");
  mEngine.Step(kPhysicsDt);
  Object::Destroy(&other->gameObject());
  mEngine.Step(kPhysicsDt);
  pawn->transform().SetPosition({10, 0, 0});
  mEngine.Step(kPhysicsDt);
  pawn->transform().SetPosition({0, 0, 0});
  mEngine.Step(kPhysicsDt);
  EXPECT_EQ(TriggerLog::mLines, (std::vector<std::string>{"1 Zone Enter Pawn", "1 Zone Enter Other", "6 Zone Exit Pawn",
                                                          "7 Zone Enter Pawn"}));
}

// A body that stands still meets a trigger as the trigger's kept placement follows its
// carrier's moves and scale, a change of carrier and a switch off and on; steps where
// nothing moves keep every answer.
TEST_F(PhysicsTest, AStillBodyFollowsAZoneMovedScaledAndReparented) {
  SphereCollider* pawn = Make<SphereCollider>("Pawn", {1.5f, 0, 0}, "Pawn");
  (void)pawn->gameObject().AddComponent<Rigidbody>();
  GameObject* carrier = GameObject::Create("Carrier");
  (void)carrier->AddComponent<Rigidbody>();
  GameObject* other = GameObject::Create("OtherCarrier");
  other->transform().SetPosition({20, 0, 0});
  (void)other->AddComponent<Rigidbody>();
  BoxCollider* zone = LoggingZone();
  zone->SetSize({4, 2, 4});
  zone->gameObject().SetParent(carrier, false);
  auto stepAfter = [&](const std::function<void()>& change) {
    change();
    mEngine.Step(kPhysicsDt);
    mEngine.Step(kPhysicsDt);  // nothing moves: every pair keeps its answer
  };
  stepAfter([] {});                                                          // 1: enter
  stepAfter([&] { carrier->transform().SetPosition({10, 0, 0}); });          // 3: exit
  stepAfter([&] { carrier->transform().SetPosition({0, 0, 0}); });           // 5: enter
  stepAfter([&] { zone->gameObject().SetParent(other, false); });            // 7: exit
  stepAfter([&] { zone->gameObject().SetParent(carrier, false); });          // 9: enter
  stepAfter([&] { carrier->transform().SetLocalScale(glm::vec3(0.25f)); });  // 11: exit
  stepAfter([&] { carrier->transform().SetLocalScale(glm::vec3(1.0f)); });   // 13: enter
  stepAfter([&] { zone->SetEnabled(false); });                               // 15: silent
  stepAfter([&] { zone->SetEnabled(true); });                                // 17: enter
  stepAfter([&] { pawn->transform().SetPosition({1.5f, 0, 0.5f}); });        // 19: still in
  stepAfter([&] { pawn->transform().SetPosition({4, 0, 0}); });              // 21: exit
  EXPECT_EQ(TriggerLog::mLines,
            (std::vector<std::string>{"1 Zone Enter Pawn", "3 Zone Exit Pawn", "5 Zone Enter Pawn", "7 Zone Exit Pawn",
                                      "9 Zone Enter Pawn", "11 Zone Exit Pawn", "13 Zone Enter Pawn",
                                      "17 Zone Enter Pawn", "21 Zone Exit Pawn"}));
}

// A pair of two bodies keeps its answer only while neither side moves: the one that woke
// first (tested as the body) or the other moving alone, both moving, or one moving onto
// a place that keeps the pair apart each count; a third body moving alone changes no
// pair, and neither does a step where nothing moves.
TEST_F(PhysicsTest, TwoBodiesKeepTheirAnswerUntilEitherSideMoves) {
  TriggerLog::mLines.clear();
  SphereCollider* first = Make<SphereCollider>("First", {0, 0, 0}, "Pawn");
  first->SetIsTrigger(true);
  SphereCollider* second = Make<SphereCollider>("Second", {10, 0, 0}, "Pawn");
  SphereCollider* third = Make<SphereCollider>("Third", {-10, 0, 0}, "Pawn");
  for (SphereCollider* s : {first, second, third}) {
    (void)s->gameObject().AddComponent<Rigidbody>();
    (void)s->gameObject().AddComponent<TriggerLog>();
  }
  auto at = [](SphereCollider* s, float x) { return [s, x] { s->transform().SetPosition({x, 0, 0}); }; };
  const std::function<void()> steps[] = {
      [] {},              // 1: apart
      at(second, 0.5f),   // 2: the other moves in: enter
      at(third, -20.0f),  // 3: a third body moves: nothing
      [] {},              // 4: nothing moves
      at(first, 5.0f),    // 5: the body moves off: exit
      at(first, 0.9f),    // 6: the body moves back: enter
      at(second, 1.8f),   // 7: the other moves within reach: nothing
      [&] {
        at(first, -3.0f)();
        at(second, 3.0f)();
      },                 // 8: both move apart: exit
      at(second, 2.5f),  // 9: the other moves, still apart: nothing
      [&] {
        at(first, 6.0f)();
        at(second, 6.5f)();
      },  // 10: both move, together: enter
  };
  for (const std::function<void()>& change : steps) {
    change();
    mEngine.Step(kPhysicsDt);
  }
  EXPECT_EQ(TriggerLog::mLines,
            (std::vector<std::string>{"2 First Enter Second", "2 Second Enter First", "5 First Exit Second",
                                      "5 Second Exit First", "6 First Enter Second", "6 Second Enter First",
                                      "8 First Exit Second", "8 Second Exit First", "10 First Enter Second",
                                      "10 Second Enter First"}));
}

// Layers set apart meet nothing in the trigger pass (either order, on either side) and
// meet again once rejoined; ray casts still see them.
TEST_F(PhysicsTest, IgnoredLayerPairsNeverReportInTheTriggerPass) {
  const int pawnLayer = LayerMask::NameToLayer("Pawn");
  const int zoneLayer = LayerMask::NameToLayer("Default");
  (void)LoggingZone();
  Physics::IgnoreLayerCollision(zoneLayer, pawnLayer);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(pawnLayer, zoneLayer));
  SphereCollider* pawn = PawnInZone();
  mEngine.Step(kPhysicsDt);
  EXPECT_TRUE(TriggerLog::mLines.empty());
  RaycastHit hit;
  EXPECT_TRUE(Physics::Raycast({-10, 0, 0}, {1, 0, 0}, hit, 20.0f, LayerMask::GetMask({"Pawn"})));
  EXPECT_EQ(hit.collider, pawn);
  Physics::IgnoreLayerCollision(pawnLayer, zoneLayer, false);
  mEngine.Step(kPhysicsDt);
  EXPECT_EQ(TriggerLog::mLines, (std::vector<std::string>{"2 Zone Enter Pawn"}));
  Physics::IgnoreLayerCollision(pawnLayer, 40);  // outside the layers: no effect
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(pawnLayer, zoneLayer));
}

// Keeps the names of the colliders its object is touching, from the events it hears.
class TouchSet : public Component {
 public:
  std::vector<std::string> touching;
  void OnTriggerEnter(Collider& other) override { touching.push_back(other.gameObject().name()); }
  void OnTriggerExit(Collider& other) override { std::erase(touching, other.gameObject().name()); }
};

// A crowd of spheres, some moving with bodies that leap about or stay put, some
// triggers, on layers of which one pair is set apart, then rejoined while bodies change
// layers: after every step each object touches exactly the pairs a test of every pair
// finds.
// Bounds that meet face to face touch, on every axis and side; bounds just apart, or a
// body at a place that is not finite, never report.
TEST_F(PhysicsTest, ABodyTouchesAZoneFaceToFaceButNotApartOrAtAPlaceNotFinite) {
  BoxCollider* zone = LoggingZone();
  zone->SetSize({4, 2, 4});
  SphereCollider* pawn = PawnInZone();  // radius 0.5
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  struct Case {
    glm::vec3 at;
    bool touches;
  };
  const Case cases[] = {
      {{-2.5f, 0, 0}, true},  {{2.5f, 0, 0}, true},  {{0, -1.5f, 0}, true},   {{0, 1.5f, 0}, true},
      {{0, 0, -2.5f}, true},  {{0, 0, 2.5f}, true},  {{-2.51f, 0, 0}, false}, {{0, 1.51f, 0}, false},
      {{0, 0, 2.51f}, false}, {{nan, 0, 0}, false},  {{0, nan, 0}, false},    {{0, 0, nan}, false},
      {{inf, 0, 0}, false},   {{0, -inf, 0}, false}, {{0, 0, inf}, false},
  };
  for (const Case& c : cases) {
    pawn->transform().SetPosition({10, 0, 0});
    mEngine.Step(kPhysicsDt);
    TriggerLog::mLines.clear();
    pawn->transform().SetPosition(c.at);
    mEngine.Step(kPhysicsDt);
    const std::vector<std::string> expected =
        c.touches ? std::vector<std::string>{std::to_string(Time::frameCount()) + " Zone Enter Pawn"}
                  : std::vector<std::string>{};
    EXPECT_EQ(TriggerLog::mLines, expected) << c.at.x << " " << c.at.y << " " << c.at.z;
  }
}

// A body standing still in a zone changes only its layer: the trigger pass and the rays
// follow the new layer from the next step; a layer set away and back between two steps
// changes nothing.
TEST_F(PhysicsTest, AStillBodysLayerCountsFromTheNextStep) {
  const int pawnLayer = LayerMask::NameToLayer("Pawn"), obstacleLayer = LayerMask::NameToLayer("Obstacle");
  Physics::IgnoreLayerCollision(LayerMask::NameToLayer("Default"), obstacleLayer);
  (void)LoggingZone();
  SphereCollider* pawn = PawnInZone();
  mEngine.Step(kPhysicsDt);
  // What the zone heard in one step, without the frame number.
  auto step = [&] {
    TriggerLog::mLines.clear();
    mEngine.Step(kPhysicsDt);
    std::vector<std::string> heard;
    for (const std::string& line : TriggerLog::mLines) heard.push_back(line.substr(line.find(' ') + 1));
    return heard;
  };
  auto hitOn = [&](const char* layer) {
    RaycastHit hit;
    return Physics::Raycast({-10, 0, 0}, {1, 0, 0}, hit, 20.0f, LayerMask::GetMask({layer})) && hit.collider == pawn;
  };
  ASSERT_EQ(TriggerLog::mLines.size(), 1u);
  pawn->gameObject().SetLayer(obstacleLayer);
  EXPECT_EQ(step(), std::vector<std::string>{"Zone Exit Pawn"});
  EXPECT_TRUE(hitOn("Obstacle"));
  EXPECT_FALSE(hitOn("Pawn"));
  pawn->gameObject().SetLayer(pawnLayer);
  pawn->gameObject().SetLayer(obstacleLayer);
  EXPECT_TRUE(step().empty());
  pawn->gameObject().SetLayer(pawnLayer);
  EXPECT_EQ(step(), std::vector<std::string>{"Zone Enter Pawn"});
  EXPECT_TRUE(hitOn("Pawn"));
  EXPECT_FALSE(hitOn("Obstacle"));
  Physics::IgnoreLayerCollision(LayerMask::NameToLayer("Default"), obstacleLayer, false);
}

// A moving body's collider settings changed between steps count from the next step.
TEST_F(PhysicsTest, AMovingBodysColliderSettingsCountFromTheNextStep) {
  BoxCollider* zone = LoggingZone();
  zone->SetSize({4, 2, 4});
  SphereCollider* pawn = PawnInZone();
  pawn->transform().SetPosition({-3.2f, 0, 0});
  mEngine.Step(kPhysicsDt);
  EXPECT_TRUE(TriggerLog::mLines.empty());
  // Grown while it moves on: it reaches the zone.
  pawn->SetRadius(1.0f);
  pawn->transform().SetPosition({-2.9f, 0, 0});
  mEngine.Step(kPhysicsDt);
  const int entered = Time::frameCount();
  // Its centre moved off while the object moves on: it leaves.
  pawn->SetCenter({-2.0f, 0, 0});
  pawn->transform().SetPosition({-2.8f, 0, 0});
  mEngine.Step(kPhysicsDt);
  const std::vector<std::string> expected = {std::to_string(entered) + " Zone Enter Pawn",
                                             std::to_string(Time::frameCount()) + " Zone Exit Pawn"};
  EXPECT_EQ(TriggerLog::mLines, expected);
}

TEST_F(PhysicsTest, TriggerPairsMatchATestOfEveryPairAsBodiesMoveAndLayersChange) {
  const int pawnLayer = LayerMask::NameToLayer("Pawn"), obstacleLayer = LayerMask::NameToLayer("Obstacle");
  Physics::IgnoreLayerCollision(pawnLayer, obstacleLayer);
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> along(-6.0f, 6.0f), across(-1.0f, 1.0f), size(0.2f, 1.2f);
  const char* layers[] = {"Default", "Pawn", "Obstacle"};
  struct Ball {
    SphereCollider* collider;
    TouchSet* log;
    bool body;
  };
  std::vector<Ball> balls;
  for (int i = 0; i < 24; ++i) {
    SphereCollider* s =
        Make<SphereCollider>("S" + std::to_string(i), {along(rng), across(rng), across(rng)}, layers[i % 3]);
    s->SetRadius(size(rng));
    s->SetIsTrigger(i % 4 < 2);
    const bool body = i % 3 != 1 || i % 4 == 0;
    if (body) (void)s->gameObject().AddComponent<Rigidbody>();
    balls.push_back({s, s->gameObject().AddComponent<TouchSet>(), body});
  }
  for (int step = 0; step < 12; ++step) {
    // Some bodies stay where they are each step, some steps none moves.
    for (size_t i = 0; i < balls.size(); ++i)
      if (balls[i].body && step % 5 != 2 && (i + static_cast<size_t>(step)) % 3 != 0)
        balls[i].collider->transform().SetPosition({along(rng), across(rng), across(rng)});
    if (step == 4) Physics::IgnoreLayerCollision(pawnLayer, obstacleLayer, false);
    if (step == 6) Physics::IgnoreLayerCollision(obstacleLayer, LayerMask::NameToLayer("Default"));
    if (step >= 8)  // bodies only: the others keep the layer of the last full sync
      for (size_t i = 0; i < balls.size(); ++i)
        if (balls[i].body) balls[i].collider->gameObject().SetLayer(LayerMask::NameToLayer(layers[(i + step) % 3]));
    mEngine.Step(kPhysicsDt);
    for (const Ball& a : balls) {
      std::vector<std::string> expected;
      for (const Ball& b : balls) {
        if (&a == &b || !(a.body || b.body) || !(a.collider->isTrigger() || b.collider->isTrigger()) ||
            Physics::GetIgnoreLayerCollision(a.collider->gameObject().layer(), b.collider->gameObject().layer()))
          continue;
        const glm::vec3 d = a.collider->transform().position() - b.collider->transform().position();
        const float reach = a.collider->radius() + b.collider->radius();
        if (glm::dot(d, d) <= reach * reach) expected.push_back(b.collider->gameObject().name());
      }
      std::vector<std::string> touching = a.log->touching;
      std::sort(touching.begin(), touching.end());
      std::sort(expected.begin(), expected.end());
      EXPECT_EQ(touching, expected) << a.collider->gameObject().name() << " at step " << step;
    }
  }
  Physics::IgnoreLayerCollision(obstacleLayer, LayerMask::NameToLayer("Default"), false);
}

// The grid must find exactly what testing every collider finds.
TEST_F(PhysicsTest, GridRaycastsMatchTheFullLoopBitForBit) {
  std::mt19937 rng(99);
  std::uniform_real_distribution<float> pos(-30.0f, 30.0f), size(0.2f, 6.0f), angle(0.0f, 360.0f);
  const char* layers[] = {"Default", "Walkable", "Obstacle", "Pawn"};
  sample_arena::BuildColliders();
  for (int i = 0; i < 120; ++i) {
    const glm::vec3 at(pos(rng), pos(rng) * 0.1f, pos(rng));
    if (i % 3 == 0) {
      Make<SphereCollider>("S", at, layers[i % 4])->SetRadius(size(rng) * 0.5f);
    } else {
      BoxCollider* b = Make<BoxCollider>("B", at, layers[i % 4]);
      b->SetSize({size(rng), size(rng), size(rng)});
      b->transform().SetEulerAngles({angle(rng), angle(rng), angle(rng)});
      b->SetIsTrigger(i % 7 == 0);
      if (i % 5 == 0) (void)b->gameObject().AddComponent<Rigidbody>();  // outside the grid
    }
  }
  // Colliders placed at NaN (bad data) are hit by neither way of asking.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  Make<SphereCollider>("LostSphere", {nan, 0.0f, 0.0f}, "Walkable");
  Make<BoxCollider>("LostBox", {0.0f, 0.0f, nan}, "Walkable");
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f), length(0.0f, 80.0f);
  int hits = 0;
  for (int i = 0; i < 50000; ++i) {
    const glm::vec3 origin(pos(rng), pos(rng) * 0.3f + 5.0f, pos(rng));
    glm::vec3 dir(unit(rng), unit(rng), unit(rng));
    if (i % 5 == 0) dir = glm::vec3(0, -1, 0);  // the AI's ground probes
    if (i % 11 == 0) dir.y = 0.0f;              // level rays
    const float maxDistance = i % 13 == 0 ? Physics::kInfinity : length(rng);
    const int mask = i % 2 ? Physics::kAllLayers : LayerMask::GetMask({"Walkable", "Obstacle"});
    const auto q = i % 3 ? QueryTriggerInteraction::UseGlobal : QueryTriggerInteraction::Ignore;
    RaycastHit a, b;
    const bool ha = Physics::Raycast(origin, dir, a, maxDistance, mask, q);
    const bool hb = Physics::RaycastUnaccelerated(origin, dir, b, maxDistance, mask, q);
    ASSERT_EQ(ha, hb) << i;
    if (!ha) continue;
    ++hits;
    ASSERT_TRUE(SameHit(a, b)) << i;
  }
  EXPECT_GT(hits, 10000);
}

// Straight up and down rays take a short slab test on boxes with world axes: it must
// agree with the general test from inside a box, on its faces and edges, at the exact
// reach, with a ray that starts below the box, and for a flat box.
TEST_F(PhysicsTest, VerticalRaysOnWorldAlignedBoxesMatchTheFullLoop) {
  BoxCollider* block = Make<BoxCollider>("Block", {0, 0, 0}, "Walkable");
  block->SetSize({2, 2, 2});
  BoxCollider* sheet = Make<BoxCollider>("Sheet", {5, 1, 0}, "Default");
  sheet->SetSize({2, 0, 2});
  BoxCollider* rotated = Make<BoxCollider>("Turned", {-5, 0, 0}, "Walkable");
  rotated->SetSize({2, 2, 2});
  rotated->transform().SetEulerAngles({0, 30, 0});
  struct Case {
    glm::vec3 origin;
    float maxDistance;
  };
  const Case cases[] = {
      {{0, 5, 0}, 14.5f},     {{0, 0.5f, 0}, 14.5f},    {{1, 5, 0}, 14.5f},
      {{1, 5, 1}, 14.5f},     {{1.0001f, 5, 0}, 14.5f}, {{0, 5, 0}, 4.0f},
      {{0, 5, 0}, 3.999f},    {{0, -5, 0}, 14.5f},      {{0, 1, 0}, 14.5f},
      {{5, 3, 0}, 14.5f},     {{5, 1, 0}, 14.5f},       {{6, -3, 1}, 14.5f},
      {{-5, 5, 1.2f}, 14.5f}, {{-5, 5, 0}, 0.0f},       {{0, 5, 0}, Physics::kInfinity},
  };
  for (const Case& c : cases)
    for (const glm::vec3 dir : {glm::vec3(0, -1, 0), glm::vec3(0, 1, 0), glm::vec3(-0.0f, -1, 0.0f)}) {
      RaycastHit a, b;
      const bool ha = Physics::Raycast(c.origin, dir, a, c.maxDistance);
      const bool hb = Physics::RaycastUnaccelerated(c.origin, dir, b, c.maxDistance);
      ASSERT_EQ(ha, hb) << c.origin.x << "," << c.origin.y << "," << c.origin.z << " up " << dir.y;
      if (ha) {
        EXPECT_TRUE(SameHit(a, b)) << c.origin.x << "," << c.origin.y << "," << c.origin.z << " up " << dir.y;
      }
    }
  // A few of them surely hit: the top face from above, the bottom from below.
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit, 14.5f));
  EXPECT_EQ(hit.collider, block);
  EXPECT_EQ(hit.distance, 4.0f);
  EXPECT_EQ(hit.normal, glm::vec3(0, 1, 0));
  ASSERT_TRUE(Physics::Raycast({0, -5, 0}, {0, 1, 0}, hit, 14.5f));
  EXPECT_EQ(hit.distance, 4.0f);
  EXPECT_EQ(hit.normal, glm::vec3(0, -1, 0));
  EXPECT_FALSE(Physics::Raycast({0, 0.5f, 0}, {0, -1, 0}, hit, 14.5f));  // starts inside
}

// Ground probes cast together answer as each cast alone: over the floor only (the
// short path), over boxes and spheres on the mask's layers, with the moving colliders'
// layers in the mask, with and without triggers, for clusters and for spreads wider than
// the grid, and for origins off the grid or not finite.
TEST_F(PhysicsTest, GroundProbesCastTogetherAnswerAsOneByOne) {
  std::mt19937 rng(17);
  std::uniform_real_distribution<float> pos(-20.0f, 20.0f);
  sample_arena::BuildColliders();
  for (int i = 0; i < 40; ++i)
    Scatter(rng, i % 4 == 0, i % 4 < 2 ? "Default" : "Obstacle", i % 4 == 2, 0.3f, 4.0f)->SetIsTrigger(i % 5 == 0);
  for (int i = 0; i < 4; ++i) {
    SphereCollider* pawn = Make<SphereCollider>("Pawn", {pos(rng), 0.5f, pos(rng)}, i % 2 ? "Pawn" : "Default");
    (void)pawn->gameObject().AddComponent<Rigidbody>();
  }
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  struct Case {
    int mask;
    QueryTriggerInteraction triggers;
    float maxDistance;
  };
  const int walkable = LayerMask::GetMask({"Walkable"});
  const Case cases[] = {
      {walkable, QueryTriggerInteraction::UseGlobal, 14.5f},
      {LayerMask::GetMask({"Walkable", "Default"}), QueryTriggerInteraction::UseGlobal, 14.5f},
      {LayerMask::GetMask({"Walkable", "Default"}), QueryTriggerInteraction::Ignore, 30.0f},
      {LayerMask::GetMask({"Obstacle"}), QueryTriggerInteraction::Collide, 14.5f},
      {Physics::kAllLayers, QueryTriggerInteraction::UseGlobal, Physics::kInfinity},
      {walkable, QueryTriggerInteraction::UseGlobal, 0.0f},
      {walkable, QueryTriggerInteraction::UseGlobal, -1.0f},
      {walkable, QueryTriggerInteraction::UseGlobal, nan},
  };
  std::uniform_real_distribution<float> spread(-3.0f, 3.0f), wide(-60.0f, 60.0f), height(-2.0f, 12.0f);
  int hits = 0;
  for (const Case& c : cases)
    for (int batch = 0; batch < 60; ++batch) {
      std::vector<glm::vec3> origins;
      const glm::vec3 centre(pos(rng), 0.0f, pos(rng));
      for (int i = 0; i < 32; ++i)
        origins.push_back(batch % 3 == 2 ? glm::vec3(wide(rng), height(rng), wide(rng))
                                         : centre + glm::vec3(spread(rng), height(rng), spread(rng)));
      if (batch % 5 == 1) origins[7].x = nan;
      if (batch % 5 == 2) origins[3].z = inf;
      if (batch % 5 == 3) origins[0] = {100.0f, 5.0f, 0.0f};  // off the grid
      std::vector<RaycastHit> together(origins.size());
      Physics::RaycastDown(origins, together, c.maxDistance, c.mask, c.triggers);
      for (size_t i = 0; i < origins.size(); ++i) {
        RaycastHit alone;
        const bool hit = Physics::Raycast(origins[i], {0, -1, 0}, alone, c.maxDistance, c.mask, c.triggers);
        ASSERT_EQ(together[i].collider != nullptr, hit) << batch << " " << i;
        if (!hit) continue;
        ++hits;
        ASSERT_TRUE(SameHit(together[i], alone)) << batch << " " << i;
      }
    }
  EXPECT_GT(hits, 3000);
  // Fewer hits than origins: only as many are cast.
  const glm::vec3 two[] = {{0, 5, 0}, {1, 5, 1}};
  RaycastHit one[1];
  Physics::RaycastDown(two, one, 14.5f, walkable);
  EXPECT_NE(one[0].collider, nullptr);
}

// Ground probes over a lone floor box (one shape on the mask's layers) answer as each
// cast alone, bit for bit, on its faces, edges and corners, at the exact reach, from
// inside and below it, off the grid and for origins not finite; and the answer follows
// the colliders when a second box wakes, the floor is disabled or turned.
TEST_F(PhysicsTest, GroundProbesOverOneBoxAnswerAsOneByOne) {
  BoxCollider* floor = Make<BoxCollider>("Floor", {0.5f, -0.25f, -1.0f}, "Walkable");
  floor->SetSize({10.0f, 0.5f, 6.0f});
  Make<BoxCollider>("Wall", {3.0f, 1.0f, 0.0f}, "Obstacle")->SetSize({1.0f, 2.0f, 1.0f});  // off the mask
  SphereCollider* pawn = Make<SphereCollider>("Pawn", {0.0f, 0.5f, 0.0f}, "Pawn");
  (void)pawn->gameObject().AddComponent<Rigidbody>();
  const int mask = LayerMask::GetMask({"Walkable", "Default"});
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  const std::vector<glm::vec3> origins = {
      {0.0f, 10.0f, 0.0f},     {-4.5f, 10.0f, -4.0f},  {5.5f, 10.0f, 2.0f},   {5.5f, 10.0f, -4.0f},
      {5.5001f, 10.0f, 0.0f},  {0.0f, 10.0f, 2.0001f}, {-0.0f, 10.0f, -0.0f}, {0.0f, 14.5f, 0.0f},
      {0.0f, 14.50001f, 0.0f}, {0.0f, -0.1f, 0.0f},    {0.0f, 0.0f, 0.0f},    {0.0f, -3.0f, 0.0f},
      {1e-30f, 1e-30f, 0.0f},  {50.0f, 10.0f, 0.0f},   {nan, 10.0f, 0.0f},    {0.0f, nan, 0.0f},
      {0.0f, 10.0f, inf},      {-inf, 10.0f, 0.0f},    {3.0f, 10.0f, 0.0f},   {1.0f, 1e9f, 1.0f},
  };
  auto expectAsOneByOne = [&](const char* what, float maxDistance) -> int {
    std::vector<RaycastHit> together(origins.size());
    Physics::RaycastDown(origins, together, maxDistance, mask);
    int hits = 0;
    for (size_t i = 0; i < origins.size(); ++i) {
      RaycastHit alone;
      const bool hit = Physics::Raycast(origins[i], {0, -1, 0}, alone, maxDistance, mask);
      EXPECT_EQ(together[i].collider != nullptr, hit) << what << " " << i;
      if (!hit || !together[i].collider) continue;
      ++hits;
      EXPECT_TRUE(SameHit(together[i], alone)) << what << " " << i;
    }
    return hits;
  };
  EXPECT_EQ(expectAsOneByOne("floor", 14.5f), 9);
  expectAsOneByOne("short", 0.5f);
  expectAsOneByOne("none", 0.0f);
  // A second box on the mask, then the floor alone again, then nothing on the mask.
  BoxCollider* step = Make<BoxCollider>("Step", {-2.0f, 0.25f, 0.0f}, "Default");
  step->SetSize({2.0f, 0.5f, 2.0f});
  const glm::vec3 overStep(-2.0f, 10.0f, 0.0f);
  RaycastHit one[1];
  Physics::RaycastDown({&overStep, 1}, one, 14.5f, mask);
  EXPECT_EQ(one[0].collider, step);
  expectAsOneByOne("two boxes", 14.5f);
  step->SetEnabled(false);
  Physics::RaycastDown({&overStep, 1}, one, 14.5f, mask);
  EXPECT_EQ(one[0].collider, floor);
  floor->transform().SetEulerAngles({0.0f, 20.0f, 0.0f});
  Physics::SyncTransforms();
  expectAsOneByOne("turned", 14.5f);
  floor->SetEnabled(false);
  Physics::RaycastDown({&overStep, 1}, one, 14.5f, mask);
  EXPECT_EQ(one[0].collider, nullptr);
}

// The ray version stays while every ray on the mask would answer as before: steps that
// move bodies off the mask's layers keep it; anything a full sync takes in (a collider
// added, edited, switched off, moved and synced) or a change of the global trigger rule
// changes it, and a mask that sees a body has none.
TEST_F(PhysicsTest, RayVersionChangesExactlyWhenAMasksAnswersMay) {
  sample_arena::BuildColliders();
  SphereCollider* pawn = Make<SphereCollider>("Pawn", {5, 1, 5}, "Pawn");
  (void)pawn->gameObject().AddComponent<Rigidbody>();
  const int ground = LayerMask::GetMask({"Walkable", "Default"});
  EXPECT_EQ(Physics::RayVersion(LayerMask::GetMask({"Pawn"})), 0u);
  EXPECT_EQ(Physics::RayVersion(Physics::kAllLayers), 0u);

  uint64_t version = Physics::RayVersion(ground);
  ASSERT_NE(version, 0u);
  pawn->transform().SetPosition({6, 1, 6});
  mEngine.Step(kPhysicsDt);
  EXPECT_EQ(Physics::RayVersion(ground), version) << "a body moved";

  BoxCollider* box = nullptr;
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"a collider added",
       [&] {
         box = Make<BoxCollider>("Box", {3, 0, 3}, "Default");
       }},
      {"resized",
       [&] {
         box->SetSize({2, 2, 2});
       }},
      {"moved and synced",
       [&] {
         box->transform().SetPosition({4, 0, 4});
         Physics::SyncTransforms();
       }},
      {"switched off", [&] { box->SetEnabled(false); }},
      {"triggers left out", [&] { Physics::SetQueriesHitTriggers(false); }},
      {"triggers hit again", [&] { Physics::SetQueriesHitTriggers(true); }},
  };
  for (const auto& [what, change] : changes) {
    change();
    const uint64_t now = Physics::RayVersion(ground);
    EXPECT_NE(now, 0u) << what;
    EXPECT_NE(now, version) << what;
    version = now;
  }
  Physics::SetQueriesHitTriggers(true);  // no change of the rule
  EXPECT_EQ(Physics::RayVersion(ground), version);
}

// A step re-reads the colliders moving with a body over their last pose; moved, turned,
// rescaled, carried by a parent that moves, or left where they are and put on another
// layer, they answer every ray and overlap as a full sync reads them.
TEST_F(PhysicsTest, BodyPosesReadByAStepMatchAFullSync) {
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> pos(-10.0f, 10.0f), size(0.3f, 3.0f), angle(0.0f, 360.0f);
  sample_arena::BuildColliders();
  std::vector<Collider*> bodies;
  for (int i = 0; i < 12; ++i) {
    Collider* c = nullptr;
    if (i % 2 == 0) {
      auto* sphere = Make<SphereCollider>("S", {pos(rng), 1, pos(rng)}, "Pawn");
      sphere->SetRadius(size(rng));
      c = sphere;
    } else {
      auto* box = Make<BoxCollider>("B", {pos(rng), 1, pos(rng)}, "Pawn");
      box->SetSize({size(rng), size(rng), size(rng)});
      c = box;
    }
    (void)c->gameObject().AddComponent<Rigidbody>();
    // Every third one rides on a carrier, which is what moves.
    if (i % 3 == 1) c->gameObject().SetParent(GameObject::Create("Carrier"), false);
    bodies.push_back(c);
  }
  const char* layers[] = {"Pawn", "Default", "Obstacle"};
  for (int round = 0; round < 6; ++round) {
    mEngine.Step(kPhysicsDt);
    for (size_t i = 0; i < bodies.size(); ++i) {
      bodies[i]->gameObject().SetLayer(LayerMask::NameToLayer(layers[(i + round) % 3]));
      // Every third one stays where it is, and every second round all of those do.
      if (i % 3 == 2 || (round % 2 == 1 && i % 3 == 0)) continue;
      Transform& t = i % 3 == 1 ? *bodies[i]->transform().parent() : bodies[i]->transform();
      t.SetPosition({pos(rng), pos(rng) * 0.2f + 1.0f, pos(rng)});
      t.SetEulerAngles({angle(rng), angle(rng), angle(rng)});
      t.SetLocalScale(glm::vec3(size(rng), size(rng), size(rng)));
    }
    mEngine.Step(kPhysicsDt);
    std::vector<std::pair<bool, RaycastHit>> stepped;
    std::vector<glm::vec3> origins, dirs;
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    std::vector<std::vector<Collider*>> touched;
    for (int k = 0; k < 40; ++k)
      touched.push_back(Physics::OverlapSphere(bodies[k % bodies.size()]->transform().position(), 0.5f));
    for (int k = 0; k < 400; ++k) {
      origins.emplace_back(pos(rng), pos(rng) * 0.3f + 3.0f, pos(rng));
      dirs.push_back(k % 3 == 0 ? glm::vec3(0, -1, 0) : glm::vec3(unit(rng), unit(rng), unit(rng)));
      RaycastHit hit;
      const bool got = Physics::Raycast(origins.back(), dirs.back(), hit, 30.0f, Physics::kAllLayers);
      stepped.emplace_back(got, hit);
    }
    Physics::SyncTransforms();
    for (int k = 0; k < 40; ++k)
      EXPECT_EQ(Physics::OverlapSphere(bodies[k % bodies.size()]->transform().position(), 0.5f), touched[k]) << k;
    int hits = 0;
    for (size_t k = 0; k < origins.size(); ++k) {
      RaycastHit hit;
      ASSERT_EQ(Physics::Raycast(origins[k], dirs[k], hit, 30.0f, Physics::kAllLayers), stepped[k].first) << k;
      if (!stepped[k].first) continue;
      ++hits;
      ASSERT_TRUE(SameHit(hit, stepped[k].second)) << k;
    }
    EXPECT_GT(hits, 50);
  }
}

// The grid is rebuilt in the storage of the last one: after colliders went (and after
// Physics forgot them all), no ray meets one of them, and the smaller grid answers
// as the plain loop does.
TEST_F(PhysicsTest, ARebuiltGridHoldsNoneOfTheGoneColliders) {
  std::vector<BoxCollider*> field;
  for (int x = 0; x < 10; ++x)
    for (int z = 0; z < 10; ++z)
      field.push_back(Make<BoxCollider>("F", {x * 10.0f - 45, 0, z * 10.0f - 45}, "Walkable"));
  RaycastHit hit;
  for (BoxCollider* b : field) {
    const glm::vec3 at = b->transform().position();
    ASSERT_TRUE(Physics::Raycast(at + glm::vec3(0, 5, 0), {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, b);
  }
  // Keep one box, switch one off, and add one outside the old field.
  BoxCollider* kept = field[0];
  field[1]->SetEnabled(false);
  for (size_t i = 2; i < field.size(); ++i) Object::DestroyImmediate(&field[i]->gameObject());
  SphereCollider* added = Make<SphereCollider>("Added", {80, 0, 80}, "Walkable");
  auto sweep = [&](const std::vector<Collider*>& live) {
    int hits = 0;
    for (float x = -50; x <= 90; x += 2.5f)
      for (float z = -50; z <= 90; z += 2.5f)
        for (const glm::vec3 dir : {glm::vec3(0, -1, 0), glm::vec3(0.3f, -1, -0.2f)}) {
          RaycastHit a, b;
          const bool ha = Physics::Raycast({x, 5, z}, dir, a, 20.0f);
          const bool hb = Physics::RaycastUnaccelerated({x, 5, z}, dir, b, 20.0f);
          ASSERT_EQ(ha, hb) << x << "," << z;
          if (!ha) continue;
          ++hits;
          EXPECT_TRUE(SameHit(a, b)) << x << "," << z;
          EXPECT_NE(std::find(live.begin(), live.end(), a.collider), live.end()) << x << "," << z;
        }
    EXPECT_GT(hits, 0);
  };
  sweep({kept, added});
  // Forgotten by a reset, the live ones are gone too; only those made since count.
  Physics::Reset();
  BoxCollider* fresh = Make<BoxCollider>("Fresh", {-20, 0, 30}, "Walkable");
  fresh->SetSize({4, 1, 4});
  sweep({fresh});
  EXPECT_FALSE(Physics::Raycast(kept->transform().position() + glm::vec3(0, 5, 0), {0, -1, 0}, hit));
}

}  // namespace

// A unit step along an axis answers exactly as the same direction at another length,
// which goes through the normalisation.
TEST_F(PhysicsTest, AxisRaysAnswerAsTheirScaledDirections) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> pos(-20.0f, 20.0f);
  sample_arena::BuildColliders();
  for (int i = 0; i < 40; ++i) Scatter(rng, i % 2 == 0, i % 2 == 0 ? "Default" : "Walkable", i % 3 == 0, 0.5f, 5.0f);
  const glm::vec3 axes[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}, {-0.0f, -1, 0.0f}};
  int hits = 0;
  for (int i = 0; i < 3000; ++i) {
    const glm::vec3 origin(pos(rng), pos(rng) * 0.3f + 3.0f, pos(rng));
    const glm::vec3 axis = axes[i % 7];
    RaycastHit a, b;
    const bool ha = Physics::Raycast(origin, axis, a, 14.5f);
    const bool hb = Physics::Raycast(origin, axis * 2.0f, b, 14.5f);
    ASSERT_EQ(ha, hb) << i;
    if (!ha) continue;
    ++hits;
    ASSERT_TRUE(SameHit(a, b)) << i;
  }
  EXPECT_GT(hits, 500);
}

// The body a collider reports follows bodies added, destroyed and inactive, and its
// object moving between parents; other components are never taken for one.
TEST_F(PhysicsTest, AttachedRigidbodyFollowsBodiesAndParents) {
  GameObject* root = GameObject::Create("Root");
  GameObject* mid = GameObject::Create("Mid", root);
  GameObject* elsewhere = GameObject::Create("Elsewhere");
  SphereCollider* ball = mid->AddComponent<SphereCollider>();
  GameObject* leaf = GameObject::Create("Leaf", mid);
  BoxCollider* box = leaf->AddComponent<BoxCollider>();
  EXPECT_EQ(ball->attachedRigidbody(), nullptr);
  EXPECT_EQ(box->attachedRigidbody(), nullptr);

  Rigidbody* rootBody = root->AddComponent<Rigidbody>();
  EXPECT_EQ(ball->attachedRigidbody(), rootBody);
  EXPECT_EQ(box->attachedRigidbody(), rootBody);
  // The nearest body wins, its own object first.
  Rigidbody* midBody = mid->AddComponent<Rigidbody>();
  EXPECT_EQ(ball->attachedRigidbody(), midBody);
  EXPECT_EQ(box->attachedRigidbody(), midBody);
  // A body on an inactive object still counts, as GetComponentInParent finds it.
  mid->SetActive(false);
  EXPECT_EQ(box->attachedRigidbody(), midBody);
  mid->SetActive(true);

  Object::DestroyImmediate(midBody);
  EXPECT_EQ(ball->attachedRigidbody(), rootBody);
  EXPECT_EQ(box->attachedRigidbody(), rootBody);
  // Moved under another parent, then back to the root of the scene.
  leaf->SetParent(elsewhere);
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  Rigidbody* otherBody = elsewhere->AddComponent<Rigidbody>();
  EXPECT_EQ(box->attachedRigidbody(), otherBody);
  leaf->SetParent(nullptr);
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  leaf->SetParent(mid);
  EXPECT_EQ(box->attachedRigidbody(), rootBody);
  // A body destroyed with a delay counts until it dies.
  Object::Destroy(rootBody);
  EXPECT_EQ(box->attachedRigidbody(), rootBody);
  mEngine.Step(kPhysicsDt);
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  EXPECT_EQ(ball->attachedRigidbody(), nullptr);
}
