// Map walkers: the footprint trail (reading it back, an exhausted trail, pulling back
// along it), free movement with its springs, gravity and stuck time, statues, the patrol
// rhythm, and the pause while an exclusive screen is open.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "battle/presentation/BattlePresentationComponents.h"
#include "battle/presentation/PawnModelLayout.h"
#include "core/Events.h"
#include "mapmode/MapAgent.h"
#include "mapmode/ZoneCaches.h"
#include "mapmode/ZoneDescriptors.h"
#include "mapmode/realm/RealmAgent.h"
#include "mapmode/realm/RealmModeComponents.h"
#include "mapmode/realm/RealmZone.h"
#include "model/RealmPawn.h"
#include "model/RealmPawnView.h"
#include "platform/Animator.h"
#include "platform/BoxCollider.h"
#include "platform/CharacterController.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Material.h"
#include "platform/Mesh.h"
#include "platform/MeshCollider.h"
#include "platform/MeshRenderer.h"
#include "platform/NavMesh.h"
#include "platform/NavMeshAgent.h"
#include "platform/NavMeshBuilder.h"
#include "platform/PlatformComponents.h"
#include "platform/Random.h"
#include "platform/SphereCollider.h"
#include "platform/Template.h"
#include "platform/Transform.h"
#include "support/MainCanvas.h"
#include "support/PackedSampleBundle.h"
#include "support/SampleArena.h"
#include "tables/PawnTable.h"
#include "ui/framework/UIStatics.h"
#include "ui/framework/UISystem.h"

namespace {

// One frame. The springs run at 10 per second, so a frame closes 10 * 0.05 = half of the remaining
// gap; the halvings expected below, and frame counts such as 20 for one second, rest on this
// value.
constexpr float kDt = 0.05f;
constexpr int32_t kNoSuchHero = 987654;  // not in the (empty) hero table: no model

// Compares by distance with a strict less-than, so a tolerance of 0 would fail even for equal
// vectors; exact checks pass a tiny positive one.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tolerance, const std::string& what) {
  EXPECT_LT(glm::length(a - b), tolerance)
      << what << ": (" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y << ", " << b.z << ")";
}

// Adds nothing to UISystem: the pause test needs a screen only for its `exclusive` flag and its
// closing.
class TestScreen : public UISystem {};

// Walkers on a hand-stepped engine: nothing moves until a test calls Frames, WalkNorth or
// mEngine.Step, so each check sees the state after a known number of frames.
class MapAgentTest : public ::testing::Test {
 protected:
  // The random source, the UI statics and the event listeners are shared beyond one test; a
  // scripted random left installed would set the patrol pauses of the next one.
  void TearDown() override {
    Random::Install(nullptr);
    UIStatics::Clear();
    Events::Clear();
  }
  // A walker without a model (an unknown hero kind), with or without a controller.
  RealmAgent* Walker(const glm::vec3& at, bool footprints, bool controller = false) {
    // Position and `recordFootprints` come before Setup, because the trail starts where the walker
    // stands when it is set up.
    GameObject* o = GameObject::Create("Walker");
    o->transform().SetPosition(at);
    // With the centre 1 m up, the capsule's foot is at the object's origin, so a walker that has
    // landed on the floor reads y = 0.
    if (controller) o->AddComponent<CharacterController>()->SetCenter({0.0f, 1.0f, 0.0f});
    auto* agent = o->AddComponent<RealmAgent>();
    agent->recordFootprints = footprints;
    agent->Setup(kNoSuchHero, false, 1.0f);
    return agent;
  }
  // A 100 m square at y = 0. Both triangles are wound so that their normals point up, towards the
  // walker that lands on them.
  void Floor() {
    auto mesh = std::make_shared<Mesh>("Floor");
    mesh->SetVertices({{-50, 0, -50}, {50, 0, -50}, {50, 0, 50}, {-50, 0, 50}});
    mesh->SetTriangles({0, 2, 1, 0, 3, 2});
    GameObject::Create("Floor")->AddComponent<MeshCollider>()->SetSharedMesh(mesh);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) mEngine.Step(kDt);
  }
  // Walks north (+z) freely until z reaches the distance.
  void WalkNorth(MapAgent& walker, float distance) {
    // Leaves the walker still steering north; a caller that wants it to stop calls EndFreeMove. It
    // ends on the first frame at or past the distance, so z overshoots by up to a frame's step.
    // The cap of 2000 frames (100 s) makes a walker that can't move fail the caller's checks
    // instead of hanging the test.
    walker.FreeMove({0.0f, 1.0f});
    for (int i = 0; i < 2000 && walker.transform().position().z < distance; ++i) mEngine.Step(kDt);
  }

  Engine mEngine;
  LogCapture mLog;
};

TEST_F(MapAgentTest, AWalkerWithoutAModelLogsOnceAndStillWalks) {
  RealmAgent* walker = Walker({0.0f, 0.0f, 0.0f}, false);
  // Walker() has already set it up once with the same kind, so the single message expected below
  // covers two set-ups.
  walker->Setup(kNoSuchHero, false, 1.0f);
  int missing = 0;
  for (const LogCapture::Entry& e : mLog.Entries()) missing += e.message.find("map walker") != std::string::npos;
  EXPECT_EQ(missing, 1);
  EXPECT_TRUE(walker->isSetup());
  EXPECT_EQ(walker->model(), nullptr);
  WalkNorth(*walker, 1.0f);
  EXPECT_GE(walker->transform().position().z, 1.0f);
}

TEST_F(MapAgentTest, GetFootprintFollowsAStraightTrailAndStopsWhereItBegan) {
  RealmAgent* leader = Walker({2.0f, 0.0f, 0.0f}, true);
  ASSERT_EQ(leader->footprintCount(), 10);  // ceil(8 / 0.8)
  WalkNorth(*leader, 3.0f);
  const glm::vec3 at = leader->transform().position();
  // Along the trail the pose d back is d behind the walker, facing north.
  for (float d : {0.0f, 0.3f, 1.0f, 2.2f, 2.9f}) {
    const MapAgentPose pose = leader->GetFootprint(d);
    ExpectNear(pose.position, at - glm::vec3(0.0f, 0.0f, d), 1e-4f, "d = " + std::to_string(d));
    // A quaternion and its negative are the same rotation, so the sign of w is dropped; |w| = 1
    // means no turn at all, which is north.
    EXPECT_NEAR(std::fabs(pose.rotation.w), 1.0f, 1e-3f) << d;
  }
  // The leader walked about 3 m: 6 m back is where the trail began.
  ExpectNear(leader->GetFootprint(6.0f).position, {2.0f, 0.0f, 0.0f}, 1e-5f, "exhausted");
  RealmAgent* follower = Walker({-5.0f, 0.0f, -5.0f}, false);
  // Following places the walker at once, without a frame in between: 6 m back on a trail of about
  // 3 m is the trail's start.
  follower->SetFollowAgent(leader, 6.0f);
  ExpectNear(follower->transform().position(), {2.0f, 0.0f, 0.0f}, 1e-5f, "follower at once");
  // The leader is still walking, but three frames at 2 m/s take it only about 0.3 m on. The trail
  // is still shorter than 6 m, so the follower must stay at its start while it already reports the
  // leader's speed.
  Frames(3);
  ExpectNear(follower->transform().position(), {2.0f, 0.0f, 0.0f}, 1e-5f, "follower after frames");
  EXPECT_EQ(follower->speed(), leader->speed());

  // A trail longer than the ring keeps the last 10 footprints: far back is the oldest.
  WalkNorth(*leader, 20.0f);
  // The pointer marks the newest footprint, so the next slot round the ring is the oldest: pointer
  // 9 of 10 gives slot 0.
  const int32_t oldest = (leader->currentFootprintPointer() + 1) % leader->footprintCount();
  ExpectNear(leader->GetFootprint(50.0f).position, leader->footprintPositions()[oldest], 1e-6f, "oldest");
  // Ten footprints 0.8 m apart reach back about 8 m, so with the leader at z = 20 the oldest is
  // near 12; the start at z = 0 has been overwritten.
  EXPECT_GT(leader->footprintPositions()[oldest].z, 10.0f);
}

TEST_F(MapAgentTest, RegressStepsSevenFootprintsBackAndCopiesTheOldestInFront) {
  RealmAgent* leader = Walker({0.0f, 0.0f, 0.0f}, true);
  // 12 m is more than the 8 m the ring holds, so every slot has been rewritten on the way and the
  // poses can be told apart.
  WalkNorth(*leader, 12.0f);
  leader->EndFreeMove();
  const int32_t count = leader->footprintCount();
  const int32_t pointer = leader->currentFootprintPointer();
  // A copy, not a reference: Regress overwrites the leader's ring, and the checks need the poses
  // from before.
  const std::vector<glm::vec3> before = leader->footprintPositions();
  const int32_t oldest = (pointer + 1) % count;
  // The count is added before the modulo because C++ keeps the sign of a negative remainder:
  // pointer 3 gives (3 - 7 + 10) % 10 = 6.
  const int32_t target = (pointer - 7 + count) % count;  // ceil(5 / 0.8) = 7

  leader->Regress(5.0f);
  EXPECT_EQ(leader->currentFootprintPointer(), target);
  ExpectNear(leader->transform().position(), before[target], 1e-6f, "walker");
  // The seven slots from the old pointer down to just in front of the target. Once the pointer has
  // moved back they come after it in the ring and so count as its oldest footprints; left alone,
  // they would put the path ahead of the walker at the end of its trail.
  for (int32_t k = 0; k < 7; ++k) {
    const int32_t b = (pointer - k + count) % count;
    ExpectNear(leader->footprintPositions()[b], before[oldest], 1e-6f, "copy " + std::to_string(k));
    EXPECT_EQ(leader->footprintDistances()[b], 1.0f) << k;
  }
  // The footprints behind the walker are untouched, and past them the trail ends at the
  // oldest pose.
  for (int32_t k = 0; k < 3; ++k) {
    const int32_t b = (target - k + count) % count;
    ExpectNear(leader->footprintPositions()[b], before[b], 1e-6f, "kept " + std::to_string(k));
  }
  ExpectNear(leader->GetFootprint(30.0f).position, before[oldest], 1e-6f, "end of trail");

  // SetPosition moves every footprint there.
  leader->SetPosition({4.0f, 0.0f, 4.0f});
  for (const glm::vec3& p : leader->footprintPositions()) ExpectNear(p, {4.0f, 0.0f, 4.0f}, 1e-6f, "reset");
}

TEST_F(MapAgentTest, FreeMovementSpringsItsSpeedAndHeadingAndCountsStuckTimeAtAWall) {
  Floor();
  GameObject* wall = GameObject::Create("Wall");
  // The box is 1 m thick around z = 6, so its near face is at 5.5, and it stands on the floor from
  // y = 0 to 3. Its 20 m width keeps it in the way after the short walk east that comes first.
  wall->transform().SetPosition({0.0f, 1.5f, 6.0f});
  wall->AddComponent<BoxCollider>()->SetSize({20.0f, 3.0f, 1.0f});
  RealmAgent* walker = Walker({0.0f, 1.0f, 0.0f}, false, true);

  // Dropped 1 m above the floor it falls under gravity and lands.
  Frames(1);
  EXPECT_NEAR(walker->verticalSpeed(), -MapAgent::gravity * kDt, 1e-5f);
  // The new speed is used for the same frame's move: -0.5 m/s for 0.05 s drops it 0.025 m, to
  // 0.975. Moving before the speed changes would leave it at 1.
  EXPECT_NEAR(walker->transform().position().y, 1.0f - 10.0f * kDt * kDt, 1e-5f);
  Frames(20);
  EXPECT_NEAR(walker->transform().position().y, 0.0f, 1e-4f);
  // Landing puts the fall speed back to exactly 0, so it does not build up while the walker
  // stands.
  EXPECT_EQ(walker->verticalSpeed(), 0.0f);

  // Speed springs towards 2 at rate 10 per second: half the way each 0.05 s frame.
  walker->FreeMove({1.0f, 0.0f});
  float expected = 0.0f;
  for (int i = 0; i < 4; ++i) {
    Frames(1);
    // Gives 1, 1.5, 1.75 and 1.875.
    expected += (2.0f - expected) * 0.5f;
    EXPECT_NEAR(walker->speed(), expected, 1e-5f) << i;
    EXPECT_EQ(walker->movementStuckTime(), 0.0f) << "walking freely is not stuck";
  }
  // The heading goes 45, 67.5, 78.75, 84.375 degrees: 15/16 of the quarter turn after four frames.
  EXPECT_NEAR(walker->orientation(), 90.0f * (1.0f - 1.0f / 16.0f), 1e-3f);  // halfway to east each frame

  // North into the wall (its face at z = 5.5): pushing at speed without moving.
  walker->FreeMove({0.0f, 1.0f});
  // Four seconds: some 2.5 s to cover the 5 m to the wall at 2 m/s, and more than one second left
  // to push against it.
  Frames(80);
  EXPECT_NEAR(walker->transform().position().z, 5.0f, 1e-3f);
  // The speed is the spring's value, not the distance covered, so it stays up at the wall. Speed
  // without movement is what the stuck time counts, one frame's length per frame.
  EXPECT_GT(walker->speed(), 1.0f);
  const float stuck = walker->movementStuckTime();
  EXPECT_GT(stuck, 1.0f);
  Frames(2);
  EXPECT_NEAR(walker->movementStuckTime(), stuck + 2 * kDt, 1e-4f);

  // Let go: the speed springs down to 0 and the stuck time resets.
  walker->EndFreeMove();
  // Reused as the speed at the moment of letting go; the first frame after it must leave half.
  // Twenty more halvings take 2 m/s to about a millionth.
  expected = walker->speed();
  Frames(1);
  EXPECT_NEAR(walker->speed(), expected * 0.5f, 1e-5f);
  Frames(20);
  EXPECT_LT(walker->speed(), 1e-4f);
  EXPECT_EQ(walker->movementStuckTime(), 0.0f);
  // Navigating and free movement exclude each other and the later command wins. This walker has no
  // navigation agent, so only the two flags are checked.
  walker->NavigateTo({3.0f, 0.0f, 0.0f});
  EXPECT_TRUE(walker->navigating());
  EXPECT_FALSE(walker->freeMoving());
  walker->FreeMove({1.0f, 0.0f});
  EXPECT_FALSE(walker->navigating());
}

TEST_F(MapAgentTest, NavigatingLetsTheAgentWalkAndEndingItLetsTheSpeedRunDown) {
  // Added for this test alone, and removed by its handle at the end because the fixture's TearDown
  // does not clear navigation data.
  const NavMeshDataInstance mesh = NavMesh::AddNavMeshData(
      NavMeshBuilder::BuildNavMeshData(NavMesh::GetSettingsByIndex(0), sample_arena::Sources()));
  GameObject* o = GameObject::Create("Leader");
  o->transform().SetPosition({-5.0f, 0.0f, -16.0f});
  auto* agent = o->AddComponent<NavMeshAgent>();
  agent->SetSpeed(3.0f);
  // Starts disabled, so that the checks below show NavigateTo switching it on and EndNavigating
  // switching it off.
  agent->SetEnabled(false);
  auto* leader = o->AddComponent<RealmAgent>();
  leader->navAgent = Ref<NavMeshAgent>(agent);
  leader->Setup(kNoSuchHero, false, 1.0f);

  leader->NavigateTo({5.0f, 0.0f, -16.0f});
  EXPECT_TRUE(agent->enabled());
  EXPECT_TRUE(leader->navigating());
  Frames(20);
  // One second at 3 m/s could bring it to x = -2 at most; -3 leaves room for the agent to gather
  // speed.
  EXPECT_GT(o->transform().position().x, -3.0f);
  EXPECT_GT(leader->speed(), 1.0f);
  ExpectNear(leader->moveVector(), {1.0f, 0.0f, 0.0f}, 1e-2f, "towards the destination");
  EXPECT_NEAR(leader->orientation(), 90.0f, 1.0f);

  leader->EndNavigating();
  EXPECT_FALSE(agent->enabled());
  const float speed = leader->speed();
  Frames(1);
  EXPECT_NEAR(leader->speed(), speed * 0.5f, 1e-4f);  // the stop spring takes over
  NavMesh::RemoveNavMeshData(mesh);
}

TEST_F(MapAgentTest, AWalkerTemplateCarriesItsSettingsControllerAndAgent) {
  // Registered before the template is used, since its components are named there by type.
  RegisterPlatformComponents();
  RegisterRealmModeComponents();
  auto walker = Template::Parse(R"({
    "name": "Leader", "components": [
      { "type": "CharacterController", "properties": { "radius": 0.4, "height": 1.8, "center": [0, 0.9, 0],
          "stepOffset": 0.25, "slopeLimit": 40, "skinWidth": 0.05 } },
      { "type": "NavMeshAgent", "properties": { "speed": 4 } },
      { "type": "RealmAgent", "properties": { "maxSpeed": 3, "startMoveSpring": 6, "stopMoveSpring": 8,
          "rotateSpring": 12, "recordFootprints": true, "footprintDistance": 4, "pivotDistanceRatio": 0.25,
          "navAgent": "" } } ],
    "children": [ { "name": "CameraPivot" } ] })",
                                "Leader.json");
  ASSERT_TRUE(walker);
  GameObject* o = Instantiate(*walker);
  auto* agent = o->GetComponent<RealmAgent>();
  ASSERT_NE(agent, nullptr);
  EXPECT_EQ(agent->maxSpeed, 3.0f);
  EXPECT_EQ(agent->startMoveSpring, 6.0f);
  EXPECT_EQ(agent->stopMoveSpring, 8.0f);
  EXPECT_EQ(agent->rotateSpring, 12.0f);
  EXPECT_EQ(agent->pivotDistanceRatio, 0.25f);
  // The empty path in the template means the walker's own object, so the reference finds the agent
  // beside it.
  EXPECT_EQ(agent->navAgent.Get(), o->GetComponent<NavMeshAgent>());
  const auto* controller = o->GetComponent<CharacterController>();
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(controller->radius(), 0.4f);
  EXPECT_EQ(controller->height(), 1.8f);
  EXPECT_EQ(controller->center(), glm::vec3(0.0f, 0.9f, 0.0f));
  EXPECT_EQ(controller->stepOffset(), 0.25f);
  EXPECT_EQ(controller->slopeLimit(), 40.0f);
  EXPECT_EQ(controller->skinWidth(), 0.05f);
  // The footprint count follows from `footprintDistance` at set-up, so it is read only after this
  // call.
  agent->Setup(kNoSuchHero, false, 1.0f);
  EXPECT_EQ(agent->footprintCount(), 5);  // ceil(4 / 0.8)
}

TEST_F(MapAgentTest, AStatueNeverMoves) {
  GameObject* o = GameObject::Create("Boss");
  o->transform().SetPosition({1.0f, 0.0f, 1.0f});
  auto* boss = o->AddComponent<RealmAgent>();
  boss->recordFootprints = true;
  boss->Setup(kNoSuchHero, true, 2.0f);
  EXPECT_TRUE(boss->asStatue());
  EXPECT_EQ(boss->scale(), 2.0f);
  // Both ways of moving on its own are tried on the statue. Five seconds would show either:
  // steering moves a walker within frames, and a patrol would have turned it after its pause.
  boss->FreeMove({1.0f, 0.0f});
  boss->SetPatroling();
  Frames(100);
  ExpectNear(o->transform().position(), {1.0f, 0.0f, 1.0f}, 0.0f + 1e-7f, "boss");
  EXPECT_EQ(boss->speed(), 0.0f);
  EXPECT_EQ(boss->orientation(), 0.0f);
}

// With a 2 s pause and a 0.5 s run the cycle takes 2.5 s: turns at 2.0, 4.5, 7.0 and 9.5 s, from
// north to east, south, west and north again. The checks sit 0.1 s to either side of these
// changes, so a timer that is off by a few frames fails.
TEST_F(MapAgentTest, PatrolTurnsAQuarterAfterEachPauseAndRunsHalfASecondPerTurn) {
  Random::Install(ScriptedRandom::FromFractions({0.5}));  // a pause of 2 s
  RealmAgent* enemy = Walker({3.0f, 0.0f, 3.0f}, false);
  enemy->SetPatroling();
  struct Check {
    float at;  // seconds since the patrol began
    glm::vec3 heading;
    bool running;
  };
  const Check checks[] = {
      {1.9f, {0, 0, 1}, false}, {2.1f, {1, 0, 0}, true},  {2.4f, {1, 0, 0}, true},  {2.6f, {1, 0, 0}, false},
      {4.4f, {1, 0, 0}, false}, {4.6f, {0, 0, -1}, true}, {7.1f, {-1, 0, 0}, true}, {9.6f, {0, 0, 1}, true},
  };
  float now = 0.0f;
  for (const Check& c : checks) {
    // The slack absorbs the rounding of the summed frame times; without it, a sum just short of
    // the mark would run one frame too many.
    while (now < c.at - 1e-3f) {
      mEngine.Step(kDt);
      now += kDt;
    }
    ExpectNear(enemy->moveVector(), c.heading, 1e-6f, "heading at " + std::to_string(c.at));
    EXPECT_EQ(enemy->forceRunning(), c.running) << c.at;
  }
  // It turns on the spot: never moved, and faces its heading (north again) by now.
  ExpectNear(enemy->transform().position(), {3.0f, 0.0f, 3.0f}, 1e-6f, "enemy");
  // Some two frames after the turn at 9.5 s the 90 degrees left have halved twice, to 22.5, so the
  // heading reads about 337.5. It nears north from below, which is why it is folded into 0 to 360
  // and compared with 360, not 0.
  EXPECT_NEAR(std::fmod(enemy->orientation() + 360.0f, 360.0f), 360.0f, 30.0f);

  // Hidden for a battle the patrol stops; shown again it starts over with a new pause.
  enemy->TransitionOut();
  EXPECT_FALSE(enemy->gameObject().activeSelf());
  EXPECT_FALSE(enemy->forceRunning());
  // Installed before TransitionIn, which draws the new pause. The 22 frames below are 1.1 s: past
  // this pause, but not past the earlier one of 2 s.
  Random::Install(ScriptedRandom::FromFractions({0.0}));  // a pause of 1 s
  enemy->TransitionIn();
  EXPECT_TRUE(enemy->gameObject().activeSelf());
  ExpectNear(enemy->moveVector(), {0, 0, 1}, 1e-6f, "restarted");
  Frames(22);
  ExpectNear(enemy->moveVector(), {1, 0, 0}, 1e-6f, "first turn after the new pause");
}

TEST_F(MapAgentTest, AnExclusiveScreenPausesWalkersUntilNoExclusiveScreenIsLeft) {
  GameObject* canvas = CreateMainCanvas();
  UIStatics::ResetCanvas();
  RealmAgent* walker = Walker({0.0f, 0.0f, 0.0f}, true);
  walker->FreeMove({0.0f, 1.0f});
  // The object stays inactive until `exclusive` is set, so the flag is already in place when the
  // screen comes alive.
  auto open = [&](const char* name, bool exclusive) {
    GameObject* o = GameObject::Create(name, canvas);
    o->SetActive(false);
    auto* screen = o->AddComponent<TestScreen>();
    screen->exclusive = exclusive;
    o->SetActive(true);
    return screen;
  };
  // The steps build on each other: a later one closes the screen an earlier one opened, through
  // the pointers below, so their order can't change.
  struct Step {
    const char* what;
    std::function<void()> act;
    bool paused;
  };
  TestScreen* first = nullptr;
  TestScreen* second = nullptr;
  TestScreen* overlay = nullptr;
  const Step steps[] = {
      {"a screen that is not exclusive", [&] { overlay = open("Overlay", false); }, false},
      {"an exclusive screen", [&] { first = open("First", true); }, true},
      {"a second exclusive screen", [&] { second = open("Second", true); }, true},
      {"the second closes: the first is still open", [&] { second->Close(0.0f); }, true},
      {"the overlay closes", [&] { overlay->Close(0.0f); }, true},
      {"the last exclusive screen closes", [&] { first->Close(0.0f); }, false},
  };
  for (const Step& s : steps) {
    s.act();
    // Checked before any frame runs: opening or closing takes effect on the walker at once.
    EXPECT_EQ(walker->paused(), s.paused) << s.what;
    const float z = walker->transform().position().z;
    // The trail must stand still too; if it grew during a pause, followers would be placed along a
    // path nobody walked.
    const float firstFootprint = walker->firstFootprintDistance();
    Frames(3);
    if (s.paused) {
      EXPECT_EQ(walker->transform().position().z, z) << s.what << ": a paused walker keeps its pose";
      EXPECT_EQ(walker->firstFootprintDistance(), firstFootprint) << s.what;
    } else {
      // FreeMove was called only once, before the first screen, so the walker goes on by the
      // steering it had before the pause.
      EXPECT_GT(walker->transform().position().z, z) << s.what;
    }
  }
}

// Enemies of the sample hero table, with their models and weapons from the packed bundles.
class MapAgentModelTest : public PackedSampleBundleFixture {
 protected:
  void SetUp() override {
    // Registered ahead of the base set-up, so the component types are known before anything from
    // the bundles is built.
    RegisterPlatformComponents();
    RegisterBattlePresentationComponents();
    PackedSampleBundleFixture::SetUp();
  }
  void TearDown() override {
    Events::Clear();
    PackedSampleBundleFixture::TearDown();
  }
};

TEST_F(MapAgentModelTest, AnEnemyShowsItsRiggedModelWithItsWeaponAndAStatueTurnsToStone) {
  std::shared_ptr<PawnTable::Data> row;
  // Searches for a fitting row instead of naming a kind, so the test doesn't depend on a
  // particular enemy staying in the sample. The weapon must have a gear row as well, or there
  // would be nothing to show in its hand.
  for (const auto& [kind, data] : PawnTable::GetAll())
    if (data && !data->mModelBundleName.empty() && data->mDefaultWeapon != 0 && GearTable::Get(data->mDefaultWeapon)) {
      row = data;
      break;
    }
  ASSERT_NE(row, nullptr) << "the sample has an enemy with a model and a weapon";
  const int32_t kind = row->mKind;

  GameObject* o = GameObject::Create("Enemy");
  GameObject* pivot = GameObject::Create("CameraPivot", o);
  auto* enemy = o->AddComponent<RealmAgent>();
  enemy->Setup(kind, false, 1.5f);
  ASSERT_NE(enemy->model(), nullptr);
  ASSERT_NE(enemy->layout(), nullptr);
  EXPECT_EQ(enemy->model()->parent(), o);
  EXPECT_EQ(enemy->model()->transform().localScale(), glm::vec3(1.5f));  // the rig's scale
  EXPECT_EQ(enemy->layout()->scale(), 1.5f);
  ASSERT_NE(enemy->layout()->weaponData(), nullptr);
  EXPECT_EQ(enemy->layout()->weaponData()->mKind, row->mDefaultWeapon);
  ASSERT_NE(enemy->layout()->blobShadow(), nullptr);
  // The shadow hangs on the walker, not on the scaled model.
  EXPECT_EQ(enemy->layout()->blobShadow()->parent(), o);
  // A moving walker leads its camera pivot.
  enemy->FreeMove({1.0f, 0.0f});
  for (int i = 0; i < 20; ++i) mEngine.Step(kDt);
  // Compared in world space: the pivot is a child of the walker, so merely moving along with it
  // would leave the two equal.
  EXPECT_GT(pivot->transform().position().x, o->transform().position().x);
  ASSERT_NE(enemy->layout()->animator(), nullptr);
  EXPECT_TRUE(enemy->layout()->animator()->GetBool("IsRunning"));

  // Set up again as a statue: the old model is gone at once, the new one is stone.
  const Ref<GameObject> oldModel(enemy->model());
  // Set before Setup, which puts it on the new model's renderers.
  enemy->statueMaterial = std::make_shared<Material>("Stone");
  enemy->Setup(kind, true, 2.0f);
  EXPECT_FALSE(oldModel);
  ASSERT_NE(enemy->model(), nullptr);
  int stone = 0;
  for (MeshRenderer* r : enemy->model()->GetComponentsInChildren<MeshRenderer>(true))
    for (const auto& m : r->materials()) {
      if (!m) continue;
      // Materials with this in their name are not turned to stone, so they are left out of the
      // check.
      if (m->name().find("Invisible") != std::string::npos) continue;
      EXPECT_EQ(m, enemy->statueMaterial) << r->gameObject().name();
      ++stone;
    }
  // Makes sure that the loop compared something; a model with no visible material would otherwise
  // pass.
  EXPECT_GT(stone, 0);
  ASSERT_NE(enemy->layout()->animator(), nullptr);
  EXPECT_EQ(enemy->layout()->animator()->speed(), 0.0f);

  // Takes away the walker component and its model by the next frame, but leaves the object itself,
  // which is still read below.
  enemy->Remove();
  mEngine.Step(kDt);
  EXPECT_EQ(o->GetComponent<RealmAgent>(), nullptr);
  EXPECT_TRUE(o->GetComponentsInChildren<PawnModelLayout>(true).empty());
}

TEST_F(MapAgentModelTest, ARunHeroShowsItsModelAndEachSetupStartsTheTrailWhereItStands) {
  auto record = std::make_shared<DataStructure::RealmPawn>();
  record->mInstance.mID = 900;
  record->mInstance.mKind = 101;
  record->mInstance.mRarity = 3;
  record->mFlags = RealmPawnFlags::Recruited;
  RealmWrapper::Pawn hero(record);
  // The hero's kind must have a table row; without it there would be no model for the checks
  // below.
  ASSERT_NE(hero.data(), nullptr);

  GameObject* o = GameObject::Create("Leader");
  auto* leader = o->AddComponent<RealmAgent>();
  leader->recordFootprints = true;
  o->SetActive(false);  // shown by the set-up
  leader->Setup(hero);
  EXPECT_TRUE(o->activeSelf());
  ASSERT_NE(leader->model(), nullptr);
  ASSERT_NE(leader->layout(), nullptr);
  EXPECT_EQ(leader->layout()->weaponData(), nullptr) << "a loadout without a weapon leaves the hero unarmed";
  EXPECT_EQ(leader->footprintCount(), 10);

  // A capture of its own, so that only messages from the walk count and not those of the set-up.
  LogCapture log;
  leader->FreeMove({0.0f, 1.0f});
  for (int i = 0; i < 40; ++i) mEngine.Step(kDt);
  ASSERT_NE(leader->layout()->animator(), nullptr);
  EXPECT_TRUE(leader->layout()->animator()->GetBool("IsRunning"));
  EXPECT_FALSE(log.Contains("IsRunning")) << "the unarmed hero's stance has the run bool";
  const glm::vec3 at = o->transform().position();
  // The trail must have left the starting point; otherwise the check that the second Setup moves
  // every footprint here would prove nothing.
  ASSERT_GT(at.z, 2.0f);
  leader->Setup(hero);  // after a battle
  EXPECT_EQ(leader->currentFootprintPointer(), 0);
  for (const glm::vec3& p : leader->footprintPositions()) ExpectNear(p, at, 1e-6f, "footprint");
  EXPECT_EQ(o->GetComponentsInChildren<PawnModelLayout>(true).size(), 1u) << "the old model went at once";
}

// A walker on a generated Realm zone: its floor and walls are one mesh collider.
class MapAgentZoneTest : public testing::Test {
 protected:
  // The map caches outlive a test, so they are emptied on both sides of it.
  void SetUp() override { ClearMapModeCaches(); }
  void TearDown() override {
    // The test holds no handle to the zone's navigation data, so all of it is removed.
    NavMesh::RemoveAllNavMeshData();
    ClearMapModeCaches();
    Events::Clear();
  }
  Engine mEngine;
  LogCapture mLog;
};

TEST_F(MapAgentZoneTest, TheWalkerStandsOnTheZoneFloorItsWallsHoldItAndItNavigatesBetweenRooms) {
  GameObject* root = GameObject::Create("Zone");
  RealmZone* zone = root->AddComponent<RealmZone>();
  MapZone::BodyAssets assets;
  assets.blockLength = 2.0f;
  assets.blockHeight = 1.0f;
  zone->SetBodyAssets(assets);
  ASSERT_TRUE(zone->Setup(nullptr, Descriptor(40, 36, 3)));
  // The last part walks from room 0 to room 1.
  ASSERT_GE(zone->roomList().size(), 2u);

  GameObject* o = GameObject::Create("Leader");
  o->transform().SetPosition(zone->GetRoomCenter(0));
  o->AddComponent<CharacterController>()->SetCenter({0.0f, 1.0f, 0.0f});
  auto* nav = o->AddComponent<NavMeshAgent>();
  nav->SetSpeed(4.0f);
  // Off during free movement, where the controller alone moves the walker; NavigateTo switches it
  // on later.
  nav->SetEnabled(false);
  auto* leader = o->AddComponent<RealmAgent>();
  leader->navAgent = Ref<NavMeshAgent>(nav);
  leader->recordFootprints = true;
  leader->Setup(kNoSuchHero, false, 1.0f);

  // Out from the room's centre in eight directions, 60 s each: far past the room's walls,
  // which hold the walker (it slides along them into a corner and pushes there).
  for (int k = 0; k < 8; ++k) {
    leader->SetPosition(zone->GetRoomCenter(0));
    // Clockwise from north, with x = sin and y = cos: k = 2 is 90 degrees, or (1, 0), due east.
    const float a = glm::radians(45.0f * static_cast<float>(k));
    leader->FreeMove({std::sin(a), std::cos(a)});
    for (int i = 0; i < 1200; ++i) {
      mEngine.Step(kDt);
      const glm::vec3 p = o->transform().position();
      // Checked in each frame, like the cell below: a walker that sank, climbed or slipped through
      // a wall for a moment and came back would pass a check at the end only.
      ASSERT_NEAR(p.y, 0.0f, 1e-3f) << "direction " << k << ", frame " << i;
      const Int2 cell = zone->WorldPositionToCoordinates(p);
      ASSERT_TRUE(zone->IsWalkable(cell.x, cell.y)) << "direction " << k << ", frame " << i;
    }
    EXPECT_TRUE(o->GetComponent<CharacterController>()->isGrounded()) << k;
    EXPECT_TRUE(HasFlag(o->GetComponent<CharacterController>()->collisionFlags(), CollisionFlags::Sides)) << k;
    // More than 10 s without getting on shows that it ended up wedged, not still sliding along a
    // wall.
    EXPECT_GT(leader->movementStuckTime(), 10.0f) << k;
  }
  leader->EndFreeMove();

  // A tap's walk: the navigation agent takes it to the next room.
  leader->SetPosition(zone->GetRoomCenter(0));
  const glm::vec3 goal = zone->GetRoomCenter(1);
  leader->NavigateTo(goal);
  // At most 30 s, and done as soon as it is within half a metre of the goal.
  for (int i = 0; i < 600 && glm::length(o->transform().position() - goal) > 0.5f; ++i) mEngine.Step(kDt);
  EXPECT_LT(glm::length(o->transform().position() - goal), 0.5f);
  // The trail it left leads back towards where it started.
  EXPECT_GT(glm::length(leader->GetFootprint(7.0f).position - goal), 5.0f);
}

}  // namespace

// MoveBackFromAgent: the walker stops at once; after the delay (game time) it stands on
// the object's centre (negative margin) or radius + margin from it on its own side, and
// the mode hears of it; a walker on the centre stays put but is reported all the same.
TEST_F(MapAgentTest, MoveBackPutsTheWalkerBesideTheObjectAfterTheDelay) {
  // Counts the calls of the hook through which a mode hears that the walker has been moved back.
  struct Reporting : RealmAgent {
    int reports = 0;
    void OnMovedBack() override { ++reports; }
  };
  struct Case {
    const char* name;
    glm::vec3 from;
    float margin;
    glm::vec3 expected;
  };
  // The walker's side decides the direction: from z = 0 the object at z = 5 is met from the south,
  // so it is placed at 5 - 2.6 = 2.4. Only 5 mm from the centre there is no usable direction, so
  // it stays at 5.005 and is not sent to 7.6.
  const std::vector<Case> cases = {
      {"on the centre", {3.0f, 0.0f, 0.0f}, -1.0f, {10.0f, 0.0f, 5.0f}},
      {"beside it", {10.0f, 0.0f, 0.0f}, 1.6f, {10.0f, 0.0f, 2.4f}},  // radius 1: 2.6 from the centre
      {"too close to turn away", {10.0f, 0.0f, 5.005f}, 1.6f, {10.0f, 0.0f, 5.005f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* object = GameObject::Create("Chest");
    object->transform().SetPosition({10.0f, 0.0f, 5.0f});
    object->AddComponent<SphereCollider>()->SetRadius(1.0f);
    GameObject* walkerObject = GameObject::Create("Walker");
    walkerObject->transform().SetPosition(c.from);
    auto* walker = walkerObject->AddComponent<Reporting>();
    walker->Setup(kNoSuchHero, false, 1.0f);
    // Started only to show that MoveBackFromAgent ends it. No frame runs in between, so the speed
    // is still 0 and the walker waits out the delay exactly where the case put it.
    walker->FreeMove({1.0f, 0.0f});
    walker->MoveBackFromAgent(object, 0.5f, c.margin);
    EXPECT_FALSE(walker->freeMoving());
    Frames(8);  // 0.4 s: not yet
    EXPECT_EQ(walker->reports, 0);
    // Twelve frames in all, 0.6 s, which is past the 0.5 s delay; the count of 1 also shows that
    // the report isn't repeated in the frames after it.
    Frames(4);
    EXPECT_EQ(walker->reports, 1);
    ExpectNear(walker->transform().position(), c.expected, 1e-4f, "placed");
    // Destroyed at once, so the next case doesn't start with this one's sphere and walker in the
    // scene.
    Object::DestroyImmediate(walkerObject);
    Object::DestroyImmediate(object);
  }
  // An object gone before the delay, or one without a sphere, places nothing.
  GameObject* bare = GameObject::Create("Bare");
  auto* walker = GameObject::Create("Walker")->AddComponent<Reporting>();
  walker->MoveBackFromAgent(bare, 0.0f, 1.6f);
  GameObject* gone = GameObject::Create("Gone");
  (void)gone->AddComponent<SphereCollider>();
  walker->MoveBackFromAgent(gone, 0.1f, 1.6f);
  // Gone before the first frame, so the 0.1 s delay runs out with no object left; the 20 frames
  // below are well past it.
  Object::DestroyImmediate(gone);
  Frames(20);
  EXPECT_EQ(walker->reports, 0);
}
