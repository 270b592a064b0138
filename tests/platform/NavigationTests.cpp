#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/BoxCollider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/NavMesh.h"
#include "platform/NavMeshAgent.h"
#include "platform/NavMeshBuilder.h"
#include "platform/NavMeshCrowd.h"
#include "platform/NavMeshData.h"
#include "platform/NavMeshSampleGrid.h"
#include "platform/Physics.h"
#include "platform/PlatformComponents.h"
#include "platform/Ref.h"
#include "platform/Rigidbody.h"
#include "platform/SphereCollider.h"
#include "platform/Template.h"
#include "platform/Time.h"
#include "support/SampleArena.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// An engine with the sample arena baked for agent type 0.
class NavigationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mData = NavMeshBuilder::BuildNavMeshData(NavMesh::GetSettingsByIndex(0), sample_arena::Sources());
    ASSERT_TRUE(mData);
    mInstance = NavMesh::AddNavMeshData(mData);
  }

  NavMeshAgent* Spawn(const glm::vec3& at, const std::string& name = "Agent") {
    GameObject* o = GameObject::Create(name);
    o->transform().SetPosition(at);
    return o->AddComponent<NavMeshAgent>();
  }

  // Steps until the agent has arrived and stands still, or the frame budget runs out;
  // calls watch with the position after every step.
  template <class Watch>
  int WalkUntilStill(NavMeshAgent& agent, int maxFrames, Watch&& watch) {
    for (int frame = 1; frame <= maxFrames; ++frame) {
      mEngine.Step(kDt);
      watch(agent.transform().position());
      if (agent.remainingDistance() <= 0.05f && glm::length(agent.velocity()) < 1e-3f) return frame;
    }
    return -1;
  }

  Engine mEngine;
  std::shared_ptr<NavMeshData> mData;
  NavMeshDataInstance mInstance;
};

// Nearer the wall than the agent radius less a little slack (seen from above; the
// mesh is eroded round the wall's corners, so the margin is round there too).
bool InsideWall(const glm::vec3& p, float radius) {
  const auto& wall = sample_arena::Obstacles()[0];
  const float dx = std::max(std::fabs(p.x - wall.center.x) - wall.size.x * 0.5f, 0.0f);
  const float dz = std::max(std::fabs(p.z - wall.center.z) - wall.size.z * 0.5f, 0.0f);
  return dx * dx + dz * dz < radius * radius * 0.64f;
}

TEST_F(NavigationTest, AgentWalksAroundTheWallToItsDestinationAndStops) {
  NavMeshAgent* agent = Spawn({-10.0f, 0.0f, 0.0f});
  agent->SetSpeed(5.0f);
  agent->SetAngularSpeed(360.0f);
  ASSERT_TRUE(agent->isOnNavMesh());
  const glm::vec3 goal(10.0f, 0.0f, 0.0f);
  ASSERT_TRUE(agent->SetDestination(goal));
  EXPECT_TRUE(agent->hasPath());
  EXPECT_TRUE(agent->pathPending());
  EXPECT_TRUE(std::isinf(agent->remainingDistance()));

  float maxAbsZ = 0.0f;
  bool enteredWall = false;
  int step = 0;
  const int frames = WalkUntilStill(*agent, 60 * 20, [&](const glm::vec3& p) {
    maxAbsZ = std::max(maxAbsZ, std::fabs(p.z));
    enteredWall = enteredWall || InsideWall(p, agent->radius());
    // The AI sends its destination again and again on the way.
    if (++step % 12 == 0) {
      EXPECT_TRUE(agent->SetDestination(goal));
    }
  });
  ASSERT_GT(frames, 0) << "never arrived; at " << agent->transform().position().x << ", "
                       << agent->transform().position().z;
  // A straight walk is 20 m at 5 m/s; the detour round the wall's end takes longer.
  EXPECT_GT(frames, 4 * 60);
  EXPECT_GT(maxAbsZ, 6.0f);
  EXPECT_FALSE(enteredWall);
  EXPECT_LT(glm::length(agent->transform().position() - goal), 0.1f);
  EXPECT_FALSE(agent->pathPending());

  // Stopped: it stays put, and faces the way it walked in.
  const glm::vec3 rest = agent->transform().position();
  for (int i = 0; i < 30; ++i) mEngine.Step(kDt);
  EXPECT_EQ(agent->transform().position(), rest);
  EXPECT_EQ(agent->velocity(), glm::vec3(0.0f));
}

// Passing each corner of its path, the agent heads for the next one at once: the walk
// round the wall takes the path's length at its speed, and what is left of the path
// shrinks every step.
TEST_F(NavigationTest, AnAgentHeadsOnFromEachCornerItPasses) {
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({-10, 0, 0}, {10, 0, 0}, NavMesh::AllAreas, path));
  ASSERT_GE(path.corners.size(), 3u);
  float length = 0.0f;
  for (size_t i = 1; i < path.corners.size(); ++i) length += glm::length(path.corners[i] - path.corners[i - 1]);
  NavMeshAgent* agent = Spawn({-10.0f, 0.0f, 0.0f});
  agent->SetSpeed(5.0f);
  agent->SetAcceleration(50.0f);
  ASSERT_TRUE(agent->SetDestination({10.0f, 0.0f, 0.0f}));
  float left = std::numeric_limits<float>::infinity();
  int step = 0;
  const int frames = WalkUntilStill(*agent, 60 * 20, [&](const glm::vec3&) {
    ++step;
    const float now = agent->remainingDistance();
    if (now > 0.05f) {
      EXPECT_LT(now, left) << "step " << step;
    }
    left = now;
  });
  ASSERT_GT(frames, 0);
  EXPECT_LE(frames, static_cast<int>((length / 5.0f + 0.5f) * 60.0f));
}

// Notes the step in which its object first touched a trigger.
class EnterStep : public Component {
 public:
  int64_t step = -1;
  void OnTriggerEnter(Collider&) override {
    if (step < 0) step = Time::frameCount();
  }
};

TEST_F(NavigationTest, AnAgentEntersATriggerInTheStepItWalksIntoIt) {
  GameObject* zone = GameObject::Create("Zone");
  zone->transform().SetPosition({-5.0f, 1.0f, 10.0f});
  BoxCollider* box = zone->AddComponent<BoxCollider>();
  box->SetSize({2.0f, 2.0f, 2.0f});
  box->SetIsTrigger(true);
  NavMeshAgent* agent = Spawn({-15.0f, 0.0f, 10.0f});
  (void)agent->gameObject().AddComponent<SphereCollider>();
  (void)agent->gameObject().AddComponent<Rigidbody>();
  EnterStep* heard = agent->gameObject().AddComponent<EnterStep>();
  ASSERT_TRUE(agent->SetDestination({5.0f, 0.0f, 10.0f}));
  int64_t touching = -1;
  for (int i = 0; i < 60 * 8 && touching < 0; ++i) {
    mEngine.Step(kDt);
    // Sphere of radius 0.5 against the box's near face at x = -6.
    if (agent->transform().position().x >= -6.5f) touching = Time::frameCount();
  }
  ASSERT_GT(touching, 0);
  EXPECT_EQ(heard->step, touching);
}

// A pawn-like template: a moving sphere with an agent, placed at a pose.
TEST_F(NavigationTest, TemplatesCarryAgentsCollidersAndBodies) {
  RegisterPlatformComponents();
  auto pawn = Template::Parse(R"({
    "name": "Pawn", "layer": 10, "components": [
      { "type": "Rigidbody", "properties": { "isKinematic": true } },
      { "type": "SphereCollider", "properties": { "center": [0, 1, 0], "radius": 0.7 } },
      { "type": "NavMeshAgent", "properties": { "speed": 5, "angularSpeed": 360, "acceleration": 20,
          "stoppingDistance": 0.5, "radius": 0.6, "avoidancePriority": 49 } } ] })",
                              "Pawn.json");
  ASSERT_TRUE(pawn);
  GameObject* o = Instantiate(*pawn, glm::vec3(8.0f, 0.0f, -8.0f), glm::quat(1, 0, 0, 0));
  NavMeshAgent* agent = o->GetComponent<NavMeshAgent>();
  ASSERT_TRUE(agent);
  EXPECT_EQ(agent->speed(), 5.0f);
  EXPECT_EQ(agent->avoidancePriority(), 49);
  EXPECT_EQ(o->GetComponent<SphereCollider>()->radius(), 0.7f);
  mEngine.Step(kDt);
  EXPECT_TRUE(agent->isOnNavMesh());
  EXPECT_NEAR(o->transform().position().x, 8.0f, 1e-4f);
  EXPECT_NEAR(o->transform().position().z, -8.0f, 1e-4f);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({8.0f, 10.0f, -8.0f}, {0, -1, 0}, hit, 14.5f, LayerMask::GetMask({"Pawn"})));
  EXPECT_EQ(hit.collider->gameObject().name(), "Pawn(Clone)");
}

TEST_F(NavigationTest, CalculatePathGoesRoundTheWall) {
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({-10, 0, 0}, {10, 0, 0}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
  ASSERT_GE(path.corners.size(), 3u);
  EXPECT_NEAR(path.corners.front().x, -10.0f, 1e-3f);
  EXPECT_NEAR(path.corners.back().x, 10.0f, 1e-3f);
  float length = 0.0f;
  for (size_t i = 1; i < path.corners.size(); ++i) length += glm::length(path.corners[i] - path.corners[i - 1]);
  EXPECT_GT(length, 2.0f * std::sqrt(10.0f * 10.0f + 6.0f * 6.0f) - 1.0f);

  // A target off every mesh, and a start inside a pillar (farther from the floor than
  // the end search reaches).
  EXPECT_FALSE(NavMesh::CalculatePath({-10, 0, 0}, {100, 0, 100}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
  EXPECT_TRUE(path.corners.empty());
}

TEST_F(NavigationTest, AFilterOfAnotherAgentTypeFindsNothing) {
  NavMeshHit hit;
  EXPECT_TRUE(NavMesh::SamplePosition({5, 0.5f, 5}, hit, 1.2f, NavMesh::AllAreas));
  EXPECT_FALSE(NavMesh::SamplePosition({5, 0.5f, 5}, hit, 1.2f, NavMeshQueryFilter{1, NavMesh::AllAreas}));
  // Area 0 alone, and a mask without it.
  EXPECT_TRUE(NavMesh::SamplePosition({5, 0.5f, 5}, hit, 1.2f, 1 << NavMesh::kWalkableArea));
  EXPECT_EQ(hit.mask, 1);
  EXPECT_FALSE(NavMesh::SamplePosition({5, 0.5f, 5}, hit, 1.2f, 1 << 3));
}

TEST_F(NavigationTest, SamplePositionCases) {
  struct Case {
    const char* what;
    glm::vec3 probe;
    float radius;
    bool hit;
    glm::vec3 expected;
  };
  const Case cases[] = {
      {"straight above the floor", {5.0f, 1.0f, 7.0f}, 1.2f, true, {5.0f, 0.0f, 7.0f}},
      {"below the floor", {5.0f, -0.5f, 7.0f}, 1.2f, true, {5.0f, 0.0f, 7.0f}},
      {"too high for the radius", {5.0f, 1.4f, 7.0f}, 1.2f, false, {}},
      {"radius zero, off the surface", {5.0f, 0.5f, 7.0f}, 0.0f, false, {}},
      {"beyond the arena's edge", {25.0f, 0.0f, 0.0f}, 1.2f, false, {}},
      {"in the wall, far from its sides", {0.0f, 0.0f, 0.0f}, 1.2f, false, {}},
      {"just outside the wall's eroded side", {1.0f, 0.0f, 0.0f}, 1.2f, true, {}},
  };
  for (const Case& c : cases) {
    NavMeshHit hit;
    EXPECT_EQ(NavMesh::SamplePosition(c.probe, hit, c.radius, NavMesh::AllAreas), c.hit) << c.what;
    if (!c.hit) continue;
    EXPECT_LE(hit.distance, c.radius) << c.what;
    EXPECT_NEAR(glm::length(hit.position - c.probe), hit.distance, 1e-5f) << c.what;
    if (c.expected != glm::vec3(0.0f)) {
      EXPECT_NEAR(hit.position.x, c.expected.x, 1e-5f) << c.what;
      EXPECT_NEAR(hit.position.y, c.expected.y, 0.1f) << c.what;
      EXPECT_NEAR(hit.position.z, c.expected.z, 1e-5f) << c.what;
    }
  }
}

// The arena with walkable obstacle tops, a bridge with walkable floor beneath it (two
// layers) and a ramp: cells that are not flat, and polygons above one another.
std::vector<NavMeshBuildSource> UnevenArena() {
  auto sources = sample_arena::Sources(NavMesh::kWalkableArea);
  sources.push_back(NavMeshBuildSource::Box({-10.0f, 3.0f, 0.0f}, {6.0f, 0.4f, 3.0f}));
  NavMeshBuildSource ramp;
  ramp.shape = NavMeshBuildSource::Shape::Mesh;
  ramp.vertices = {{4, 0, -18}, {4, 0, -14}, {12, 1.5f, -14}, {12, 1.5f, -18}};
  ramp.indices = {0, 1, 2, 0, 2, 3};
  sources.push_back(ramp);
  return sources;
}

// The grid must give Detour's answer to the bit: random probes over and around the
// arena, at heights and radii around the AI's 1.2, on the flat arena and on an uneven
// one.
TEST(NavMeshSampleGridTest, GivesTheSameAnswersAsDetourBitForBit) {
  Engine engine;
  for (int variant : {0, 1}) {
    NavMesh::RemoveAllNavMeshData();
    auto data = NavMeshBuilder::BuildNavMeshData(NavMesh::GetSettingsByIndex(0),
                                                 variant == 0 ? sample_arena::Sources() : UnevenArena());
    ASSERT_TRUE(data);
    NavMesh::AddNavMeshData(data);

    std::mt19937 rng(1234u + static_cast<unsigned>(variant));
    std::uniform_real_distribution<float> xz(-22.0f, 22.0f), y(-1.5f, 3.5f), radius(0.0f, 2.5f);
    int hits = 0, misses = 0, byGrid = 0;
    for (int i = 0; i < 200000; ++i) {
      glm::vec3 p(xz(rng), y(rng), xz(rng));
      if (i % 3 == 0) {
        // On the voxel lattice, where the mesh's vertices and edges lie: ties and
        // points on edges.
        const float voxel = 0.5f / 3.0f;
        p.x = -20.0f + std::round((p.x + 20.0f) / voxel) * voxel;
        p.z = -20.0f + std::round((p.z + 20.0f) / voxel) * voxel;
      }
      const float r = (i % 4 == 0) ? 1.2f : radius(rng);
      byGrid += data->GridAnswers(p, r) ? 1 : 0;
      NavMeshHit fast, plain;
      const bool a = NavMesh::SamplePosition(p, fast, r, NavMesh::AllAreas);
      const bool b = NavMesh::SamplePositionUnaccelerated(p, plain, r, NavMeshQueryFilter{});
      ASSERT_EQ(a, b) << "probe " << p.x << " " << p.y << " " << p.z << " radius " << r;
      if (!a) {
        ++misses;
        continue;
      }
      ++hits;
      ASSERT_TRUE(SameBits(fast.position.x, plain.position.x) && SameBits(fast.position.y, plain.position.y) &&
                  SameBits(fast.position.z, plain.position.z) && SameBits(fast.distance, plain.distance))
          << "probe " << p.x << " " << p.y << " " << p.z << " radius " << r;
      ASSERT_EQ(fast.mask, plain.mask);
    }
    EXPECT_GT(hits, 10000);
    EXPECT_GT(misses, 10000);
    // Most probes over the arena take the grid's path, so the comparison tests it.
    EXPECT_GT(byGrid, 200000 / 3) << "variant " << variant;
  }
}

// Points sampled together answer as each alone: on one mesh, on two of the type (the
// nearer answer), with none of the type, for a point that is not finite, and for radii
// the grid answers and those it leaves to Detour (beyond its reach, zero, negative).
TEST(NavMeshSampleGridTest, PointsSampledTogetherAnswerAsOneByOne) {
  Engine engine;
  auto flat = NavMeshBuilder::BuildNavMeshData(NavMesh::GetSettingsByIndex(0), sample_arena::Sources());
  ASSERT_TRUE(flat);
  std::mt19937 rng(77);
  std::uniform_real_distribution<float> xz(-22.0f, 22.0f), y(-1.5f, 3.5f);
  for (int meshes : {0, 1, 2}) {
    NavMesh::RemoveAllNavMeshData();
    if (meshes > 0) NavMesh::AddNavMeshData(flat);
    if (meshes > 1)
      NavMesh::AddNavMeshData(NavMeshBuilder::BuildNavMeshData(NavMesh::GetSettingsByIndex(0), UnevenArena()));
    for (const float radius : {1.2f, 2.5f, 0.0f, -1.0f}) {
      int hits = 0;
      const int batches = radius == 1.2f ? 200 : 30;
      for (int batch = 0; batch < batches; ++batch) {
        std::vector<glm::vec3> points;
        for (int i = 0; i < 32; ++i) points.emplace_back(xz(rng), y(rng), xz(rng));
        points[5].y = std::numeric_limits<float>::quiet_NaN();
        std::vector<NavMeshHit> together(points.size(), NavMeshHit{{1, 2, 3}, 4, 5, true});
        NavMesh::SamplePositions(points, together, radius, NavMesh::AllAreas);
        for (size_t i = 0; i < points.size(); ++i) {
          NavMeshHit alone;
          const bool found = NavMesh::SamplePosition(points[i], alone, radius, NavMesh::AllAreas);
          ASSERT_EQ(together[i].hit, found) << meshes << " " << radius << " " << batch << " " << i;
          hits += found ? 1 : 0;
          ASSERT_TRUE(SameBits(together[i].position.x, alone.position.x) &&
                      SameBits(together[i].position.y, alone.position.y) &&
                      SameBits(together[i].position.z, alone.position.z) &&
                      SameBits(together[i].distance, alone.distance) && together[i].mask == alone.mask)
              << meshes << " " << radius << " " << batch << " " << i;
        }
      }
      if (meshes > 0 && radius > 0.0f) {
        EXPECT_GT(hits, batches * 10) << radius;
      }
    }
  }
  // Fewer hits than points: only as many are sampled.
  const glm::vec3 two[] = {{5, 0.5f, 5}, {6, 0.5f, 6}};
  NavMeshHit one[1];
  NavMesh::SamplePositions(two, one, 1.2f, NavMesh::AllAreas);
  EXPECT_TRUE(one[0].hit);
}

// The grid's nearest point on a polygon for a probe outside it must be Detour's to the
// bit: probes near every polygon of the flat and the uneven arena, at random, on the
// voxel lattice, on the lines of its edges beyond their ends, at its vertices and far off.
TEST(NavMeshSampleGridTest, NearestPointOutsideAPolygonIsDetoursBitForBit) {
  Engine engine;
  for (int variant : {0, 1}) {
    auto data = NavMeshBuilder::BuildNavMeshData(NavMesh::GetSettingsByIndex(0),
                                                 variant == 0 ? sample_arena::Sources() : UnevenArena());
    ASSERT_TRUE(data);
    const NavMeshSampleGrid grid(data->mesh(), data->query());
    ASSERT_GT(grid.polyCount(), 10u);
    std::mt19937 rng(99u + static_cast<unsigned>(variant));
    std::uniform_real_distribution<float> unit(0.0f, 1.0f), spread(-3.0f, 3.0f), height(-2.0f, 4.0f);
    int outside = 0;
    for (size_t i = 0; i < grid.polyCount(); ++i) {
      const dtMeshTile* tile = nullptr;
      const dtPoly* poly = nullptr;
      ASSERT_TRUE(dtStatusSucceed(data->mesh().getTileAndPolyByRef(grid.polyRef(i), &tile, &poly)));
      if (poly->getType() != DT_POLYTYPE_GROUND) continue;
      const int nv = poly->vertCount;
      auto vert = [&](int k) {
        const float* v = &tile->verts[poly->verts[k % nv] * 3];
        return glm::vec3(v[0], v[1], v[2]);
      };
      for (int n = 0; n < 400; ++n) {
        const glm::vec3 a = vert(n), b = vert(n + 1);
        glm::vec3 p;
        switch (n % 5) {
          case 0:  // anywhere around the polygon
            p = a + glm::vec3(spread(rng), height(rng), spread(rng));
            break;
          case 1: {  // on the voxel lattice, where other vertices and edges lie
            const float voxel = 0.5f / 3.0f;
            p = a + glm::vec3(spread(rng), height(rng), spread(rng));
            p.x = std::round(p.x / voxel) * voxel;
            p.z = std::round(p.z / voxel) * voxel;
            break;
          }
          case 2:  // on the edge's line, beyond either end or along it
            p = a + (b - a) * (unit(rng) * 4.0f - 1.5f);
            p.y += height(rng);
            break;
          case 3:  // at a vertex, or a hair from it
            p = a + glm::vec3(n % 2 ? 0.0f : 1e-6f, height(rng), n % 3 ? 0.0f : -1e-6f);
            break;
          default:  // far away, where rounding is coarse
            p = a + glm::vec3(spread(rng) * 300.0f, height(rng) * 50.0f, spread(rng) * 300.0f);
            break;
        }
        const float pos[3] = {p.x, p.y, p.z};
        float detour[3], ours[3];
        bool over = true;
        ASSERT_TRUE(dtStatusSucceed(data->query().closestPointOnPoly(grid.polyRef(i), pos, detour, &over)));
        if (over) continue;
        ++outside;
        ASSERT_TRUE(grid.ClosestPointOutside(i, pos, ours)) << "polygon " << i;
        ASSERT_TRUE(SameBits(ours[0], detour[0]) && SameBits(ours[1], detour[1]) && SameBits(ours[2], detour[2]))
            << "polygon " << i << " probe " << p.x << " " << p.y << " " << p.z;
      }
    }
    EXPECT_GT(outside, 10000) << "variant " << variant;
    float none[3];
    EXPECT_FALSE(grid.ClosestPointOutside(grid.polyCount(), none, none));
  }
}

// The crowd's nearest point (agents joining, destinations) is the one Detour finds over
// the whole search box, bit for bit: on and off the mesh, on the lattice where edges and
// vertices lie, above, below and between the uneven arena's levels, over flat stretches
// (where the sample grid names the polygon) and elsewhere.
TEST(NavMeshCrowdTest, NearestIsDetoursWholeBoxAnswerBitForBit) {
  Engine engine;
  for (int variant : {0, 1}) {
    auto data = NavMeshBuilder::BuildNavMeshData(NavMesh::GetSettingsByIndex(0),
                                                 variant == 0 ? sample_arena::Sources() : UnevenArena());
    ASSERT_TRUE(data);
    const std::unique_ptr<NavMeshCrowd> crowd = NavMeshCrowd::Create(0, data);
    ASSERT_TRUE(crowd);
    std::mt19937 rng(4321u + static_cast<unsigned>(variant));
    std::uniform_real_distribution<float> xz(-26.0f, 26.0f), y(-6.0f, 8.0f), near(-0.5f, 0.5f);
    int found = 0, overFlat = 0;
    for (int i = 0; i < 20000; ++i) {
      glm::vec3 p(xz(rng), y(rng), xz(rng));
      if (i % 3 == 0) {
        const float voxel = 0.5f / 3.0f;
        p.x = -20.0f + std::round((p.x + 20.0f) / voxel) * voxel;
        p.z = -20.0f + std::round((p.z + 20.0f) / voxel) * voxel;
      }
      const float pos[3] = {p.x, p.y, p.z};
      dtPolyRef detourRef = 0;
      float detour[3] = {0, 0, 0};
      const bool detourFound =
          dtStatusSucceed(crowd->query->findNearestPoly(pos, crowd->halfExtents, &crowd->filter, &detourRef, detour)) &&
          detourRef != 0;
      if (i % 2 == 0 && detourFound) {
        // Onto the surface, or a little above or below it: the common case of a
        // destination picked on the mesh.
        p = glm::vec3(detour[0], detour[1] + (i % 4 == 0 ? 0.0f : near(rng)), detour[2]);
        const float onto[3] = {p.x, p.y, p.z};
        ASSERT_TRUE(dtStatusSucceed(
            crowd->query->findNearestPoly(onto, crowd->halfExtents, &crowd->filter, &detourRef, detour)));
      }
      dtPolyRef ref = 0;
      glm::vec3 ours(0.0f);
      ASSERT_EQ(crowd->Nearest(p, ref, ours), detourFound) << "probe " << p.x << " " << p.y << " " << p.z;
      uint32_t under = 0;
      float height = 0.0f;
      if (data->grid()->FlatPolygonUnder(p, under, height)) ++overFlat;
      if (!detourFound) continue;
      ++found;
      ASSERT_EQ(ref, detourRef) << "probe " << p.x << " " << p.y << " " << p.z;
      ASSERT_TRUE(SameBits(ours.x, detour[0]) && SameBits(ours.y, detour[1]) && SameBits(ours.z, detour[2]))
          << "probe " << p.x << " " << p.y << " " << p.z;
    }
    EXPECT_GT(found, 10000) << "variant " << variant;
    // Many probes lie over a flat stretch, where the grid names the polygon without Detour.
    EXPECT_GT(overFlat, 5000) << "variant " << variant;
  }
}

// Several agents crossing through each other's paths, recorded frame by frame as raw
// position bits.
std::vector<uint32_t> CrossingRun() {
  Engine engine;
  NavMesh::AddNavMeshData(NavMeshBuilder::BuildNavMeshData(NavMesh::GetSettingsByIndex(0), sample_arena::Sources()));
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < 8; ++i) {
    const float z = -14.0f + 4.0f * static_cast<float>(i);
    GameObject* o = GameObject::Create("Agent" + std::to_string(i));
    o->transform().SetPosition({i % 2 ? 15.0f : -15.0f, 0.0f, z});
    NavMeshAgent* a = o->AddComponent<NavMeshAgent>();
    a->SetSpeed(5.0f);
    a->SetAvoidancePriority(49 + i % 2);
    a->SetDestination({i % 2 ? -15.0f : 15.0f, 0.0f, -z});
    agents.push_back(a);
  }
  std::vector<uint32_t> bits;
  for (int frame = 0; frame < 600; ++frame) {
    engine.Step(kDt);
    for (NavMeshAgent* a : agents) {
      const glm::vec3 p = a->transform().position();
      for (float v : {p.x, p.y, p.z}) {
        uint32_t b;
        std::memcpy(&b, &v, sizeof b);
        bits.push_back(b);
      }
    }
  }
  return bits;
}

TEST(NavMeshAgentDeterminismTest, TwoRunsGiveTheSamePositionsBitForBit) {
  const std::vector<uint32_t> first = CrossingRun();
  const std::vector<uint32_t> second = CrossingRun();
  ASSERT_EQ(first.size(), second.size());
  EXPECT_TRUE(first == second);
  // The agents did move.
  EXPECT_NE(std::vector<uint32_t>(first.begin(), first.begin() + 24),
            std::vector<uint32_t>(first.end() - 24, first.end()));
}

TEST_F(NavigationTest, RefusedDestinationsLeaveTheAgentAlone) {
  NavMeshAgent* agent = Spawn({-10.0f, 0.0f, 5.0f});
  ASSERT_TRUE(agent->SetDestination({-5.0f, 0.0f, 5.0f}));
  // The battle's stop marker, far off every mesh.
  EXPECT_FALSE(agent->SetDestination({9999.0f, 9999.0f, 9999.0f}));
  EXPECT_NEAR(agent->destination().x, -5.0f, 1e-3f);
  agent->SetEnabled(false);
  EXPECT_FALSE(agent->SetDestination({-8.0f, 0.0f, 5.0f}));
  EXPECT_FALSE(agent->isOnNavMesh());

  // An agent placed far from every mesh never joins, and refuses too.
  NavMeshAgent* stray = Spawn({100.0f, 0.0f, 100.0f}, "Stray");
  EXPECT_FALSE(stray->isOnNavMesh());
  EXPECT_FALSE(stray->SetDestination({0.0f, 0.0f, 10.0f}));
  mEngine.Step(kDt);
  EXPECT_EQ(stray->transform().position(), glm::vec3(100.0f, 0.0f, 100.0f));
}

TEST_F(NavigationTest, StoppedAgentBrakesKeepsItsPathAndWalksOnWhenLetGo) {
  NavMeshAgent* agent = Spawn({-15.0f, 0.0f, 10.0f});
  agent->SetSpeed(5.0f);
  ASSERT_TRUE(agent->SetDestination({15.0f, 0.0f, 10.0f}));
  for (int i = 0; i < 60; ++i) mEngine.Step(kDt);
  ASSERT_GT(glm::length(agent->velocity()), 4.0f);

  agent->SetIsStopped(true);
  float previous = glm::length(agent->velocity());
  for (int i = 0; i < 60; ++i) {
    mEngine.Step(kDt);
    const float now = glm::length(agent->velocity());
    EXPECT_LE(now, previous + 1e-4f);  // never speeds up while stopped
    previous = now;
  }
  EXPECT_LT(previous, 1e-3f);
  EXPECT_TRUE(agent->hasPath());
  const float left = agent->remainingDistance();
  EXPECT_GT(left, 10.0f);

  agent->SetIsStopped(false);
  ASSERT_GT(WalkUntilStill(*agent, 60 * 10, [](const glm::vec3&) {}), 0);
  EXPECT_LT(glm::length(agent->transform().position() - glm::vec3(15.0f, 0.0f, 10.0f)), 0.1f);
}

TEST_F(NavigationTest, TimeScaleZeroFreezesAgentsAndAStoppingDistanceEndsTheWalkEarly) {
  NavMeshAgent* agent = Spawn({-15.0f, 0.0f, 10.0f});
  agent->SetStoppingDistance(3.0f);
  ASSERT_TRUE(agent->SetDestination({-5.0f, 0.0f, 10.0f}));
  mEngine.Step(kDt);
  Time::SetTimeScale(0.0f);
  const glm::vec3 frozen = agent->transform().position();
  for (int i = 0; i < 10; ++i) mEngine.Step(kDt);
  EXPECT_EQ(agent->transform().position(), frozen);
  Time::SetTimeScale(1.0f);

  for (int i = 0; i < 60 * 6; ++i) mEngine.Step(kDt);
  const float gap = glm::length(agent->transform().position() - glm::vec3(-5.0f, 0.0f, 10.0f));
  EXPECT_GT(gap, 2.0f);
  EXPECT_LT(gap, 3.2f);
  EXPECT_LT(glm::length(agent->velocity()), 1e-3f);
}

TEST_F(NavigationTest, RebuildingTheMeshInPlaceKeepsAgentsWalking) {
  NavMeshAgent* agent = Spawn({-15.0f, 0.0f, 10.0f});
  ASSERT_TRUE(agent->SetDestination({15.0f, 0.0f, 10.0f}));
  for (int i = 0; i < 30; ++i) mEngine.Step(kDt);
  // The wall grows across the agent's lane.
  auto sources = sample_arena::Sources();
  sources.push_back(NavMeshBuildSource::Box({5.0f, 1.0f, 12.0f}, {2.0f, 2.0f, 14.0f}, NavMesh::kNotWalkableArea));
  ASSERT_TRUE(NavMeshBuilder::UpdateNavMeshData(*mData, mData->settings(), sources));
  mEngine.Step(kDt);
  EXPECT_TRUE(agent->isOnNavMesh());
  bool crossed = false;
  ASSERT_GT(WalkUntilStill(
                *agent, 60 * 20,
                [&](const glm::vec3& p) { crossed = crossed || (std::fabs(p.x - 5.0f) < 1.0f && p.z > 5.5f + 0.4f); }),
            0);
  EXPECT_FALSE(crossed);
  EXPECT_LT(glm::length(agent->transform().position() - glm::vec3(15.0f, 0.0f, 10.0f)), 0.1f);
}

// A Detour mesh of one square polygon on the ground (y 0), built by hand rather than
// baked: side `size`, its corner at `corner`.
dtNavMesh* SquareMesh(const glm::vec3& corner, float size) {
  constexpr float kCell = 0.25f;
  const auto n = static_cast<unsigned short>(size / kCell);
  const unsigned short y = 4;  // 1 above the bounds' floor at -1
  const unsigned short verts[] = {0, y, 0, 0, y, n, n, y, n, n, y, 0};
  constexpr int kVertsPerPoly = 6;
  unsigned short polys[2 * kVertsPerPoly];
  std::fill(std::begin(polys), std::end(polys), static_cast<unsigned short>(0xffff));  // unused, and border edges
  for (unsigned short i = 0; i < 4; ++i) polys[i] = i;
  const unsigned short flags = 1;
  const unsigned char area = 0;
  dtNavMeshCreateParams params{};
  params.verts = verts;
  params.vertCount = 4;
  params.polys = polys;
  params.polyFlags = &flags;
  params.polyAreas = &area;
  params.polyCount = 1;
  params.nvp = kVertsPerPoly;
  params.walkableHeight = 2.0f;
  params.walkableRadius = 0.5f;
  params.walkableClimb = 0.5f;
  params.bmin[0] = corner.x;
  params.bmin[1] = -1.0f;
  params.bmin[2] = corner.z;
  params.bmax[0] = corner.x + size;
  params.bmax[1] = 1.0f;
  params.bmax[2] = corner.z + size;
  params.cs = kCell;
  params.ch = kCell;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int bytes = 0;
  if (!dtCreateNavMeshData(&params, &data, &bytes)) return nullptr;
  dtNavMesh* mesh = dtAllocNavMesh();
  if (dtStatusFailed(mesh->init(data, bytes, DT_TILE_FREE_DATA))) {
    dtFree(data);
    dtFreeNavMesh(mesh);
    return nullptr;
  }
  return mesh;
}

// Replacing a mesh's data moves the generation on by itself, so the agents and crowds
// made on the old mesh (which Replace frees) re-attach to the new one.
TEST_F(NavigationTest, ReplacingTheMeshDataReattachesAgents) {
  NavMeshAgent* inside = Spawn({12.0f, 0.0f, 12.0f}, "Inside");
  NavMeshAgent* outside = Spawn({-15.0f, 0.0f, 10.0f}, "Outside");
  ASSERT_TRUE(outside->SetDestination({15.0f, 0.0f, 10.0f}));
  mEngine.Step(kDt);
  ASSERT_TRUE(inside->isOnNavMesh());
  ASSERT_TRUE(std::isfinite(outside->remainingDistance()));
  dtNavMesh* square = SquareMesh({10.0f, 0.0f, 10.0f}, 5.0f);
  ASSERT_NE(square, nullptr);
  const uint64_t before = NavMesh::generation();
  mData->Replace(mData->settings(), square);
  ASSERT_NE(NavMesh::generation(), before);
  // The old crowd is gone at once (the path is unknown until re-planned); the queries
  // answer from the square.
  EXPECT_TRUE(std::isinf(outside->remainingDistance()));
  NavMeshHit hit;
  EXPECT_FALSE(NavMesh::SamplePosition({-15.0f, 0.0f, 10.0f}, hit, 1.2f, NavMesh::AllAreas));
  EXPECT_TRUE(NavMesh::SamplePosition({12.0f, 0.0f, 12.0f}, hit, 1.2f, NavMesh::AllAreas));
  mEngine.Step(kDt);
  EXPECT_FALSE(outside->isOnNavMesh());
  EXPECT_TRUE(inside->isOnNavMesh());
  EXPECT_TRUE(inside->SetDestination({14.0f, 0.0f, 14.0f}));
  EXPECT_GT(WalkUntilStill(*inside, 60 * 5, [](const glm::vec3&) {}), 0);
  EXPECT_LT(glm::length(inside->transform().position() - glm::vec3(14.0f, 0.0f, 14.0f)), 0.1f);
}

TEST(NavMeshBuilderTest, BadInputBakesNothing) {
  const NavMeshBuildSettings settings = NavMesh::GetSettingsByIndex(0);
  EXPECT_FALSE(NavMeshBuilder::BuildNavMeshData(settings, {}));
  NavMeshBuildSource mesh;
  mesh.shape = NavMeshBuildSource::Shape::Mesh;
  mesh.vertices = {{0, 0, 0}, {0, 0, 10}, {10, 0, 0}};
  mesh.indices = {0, 1, 3};
  EXPECT_FALSE(NavMeshBuilder::BuildNavMeshData(settings, {mesh}));
  mesh.indices = {0, 1, 2};
  EXPECT_TRUE(NavMeshBuilder::BuildNavMeshData(settings, {mesh}));
  // Wound the other way the triangle faces down: nothing to stand on.
  mesh.indices = {0, 2, 1};
  EXPECT_FALSE(NavMeshBuilder::BuildNavMeshData(settings, {mesh}));
  EXPECT_FALSE(NavMeshBuilder::BuildNavMeshData(
      settings, {NavMeshBuildSource::Box({0, 0, 0}, {10, 1, 10}, NavMesh::kNotWalkableArea)}));
  NavMeshBuildSettings bad = settings;
  bad.agentSlope = 95.0f;
  EXPECT_FALSE(NavMeshBuilder::BuildNavMeshData(bad, sample_arena::Sources()));
  // Bounds that cut the arena down to its north-east quarter.
  auto quarter = NavMeshBuilder::BuildNavMeshData(settings, sample_arena::Sources(), {{10, 0, 10}, {20, 4, 20}});
  ASSERT_TRUE(quarter);
  NavMeshHit hit;
  EXPECT_TRUE(quarter->SamplePosition({5, 0, 5}, 1.2f, NavMesh::AllAreas, hit));
  EXPECT_FALSE(quarter->SamplePosition({-5, 0, -5}, 1.2f, NavMesh::AllAreas, hit));
}

// A bake of an input baked before starts from the kept bytes and gives, byte for byte,
// the mesh a bake from nothing gives; another geometry or other settings bake afresh,
// and a bake pushed out of the kept few is baked again, alike.
TEST(NavMeshBuilderTest, ARepeatedBakeReusesTheKeptBytes) {
  const auto bytes = [](const NavMeshData& data) {
    const dtMeshTile* tile = static_cast<const dtNavMesh&>(data.mesh()).getTile(0);
    return std::vector<unsigned char>(tile->data, tile->data + tile->dataSize);
  };
  const auto shifted = [](float dx) {
    auto sources = sample_arena::Sources();
    sources[0].transform = glm::translate(sources[0].transform, glm::vec3(dx, 0.0f, 0.0f));
    return sources;
  };
  const NavMeshBuildSettings settings = NavMesh::GetSettingsByIndex(0);
  NavMeshBuilder::ClearBakeCache();
  const auto fresh = NavMeshBuilder::BuildNavMeshData(settings, sample_arena::Sources());
  ASSERT_TRUE(fresh);
  EXPECT_EQ(NavMeshBuilder::bakeCacheHits(), 0);
  const auto again = NavMeshBuilder::BuildNavMeshData(settings, sample_arena::Sources());
  ASSERT_TRUE(again);
  EXPECT_EQ(NavMeshBuilder::bakeCacheHits(), 1);
  EXPECT_EQ(bytes(*again), bytes(*fresh));
  NavMeshHit a, b;
  ASSERT_TRUE(fresh->SamplePositionUnaccelerated({3.3f, 0.2f, -7.1f}, 1.0f, NavMesh::AllAreas, a));
  ASSERT_TRUE(again->SamplePositionUnaccelerated({3.3f, 0.2f, -7.1f}, 1.0f, NavMesh::AllAreas, b));
  EXPECT_TRUE(SameBits(a.position.x, b.position.x) && SameBits(a.position.z, b.position.z));
  EXPECT_EQ(again->grid(), fresh->grid());  // read only, shared

  const auto moved = NavMeshBuilder::BuildNavMeshData(settings, shifted(0.5f));
  NavMeshBuildSettings wider = settings;
  wider.agentRadius += 0.1f;
  const auto wide = NavMeshBuilder::BuildNavMeshData(wider, sample_arena::Sources());
  ASSERT_TRUE(moved && wide);
  EXPECT_EQ(NavMeshBuilder::bakeCacheHits(), 1);
  EXPECT_NE(bytes(*moved), bytes(*fresh));
  EXPECT_NE(bytes(*wide), bytes(*fresh));
  EXPECT_NE(moved->grid(), fresh->grid());

  // A bake that fails is not kept: it fails again, baked again.
  NavMeshBuildSource down;
  down.shape = NavMeshBuildSource::Shape::Mesh;
  down.vertices = {{0, 0, 0}, {0, 0, 10}, {10, 0, 0}};
  down.indices = {0, 2, 1};
  EXPECT_FALSE(NavMeshBuilder::BuildNavMeshData(settings, {down}));
  EXPECT_FALSE(NavMeshBuilder::BuildNavMeshData(settings, {down}));
  EXPECT_EQ(NavMeshBuilder::bakeCacheHits(), 1);

  for (int i = 1; i <= 8; ++i) ASSERT_TRUE(NavMeshBuilder::BuildNavMeshData(settings, shifted(0.01f * i)));
  const auto rebaked = NavMeshBuilder::BuildNavMeshData(settings, sample_arena::Sources());
  ASSERT_TRUE(rebaked);
  EXPECT_EQ(NavMeshBuilder::bakeCacheHits(), 1);
  EXPECT_EQ(bytes(*rebaked), bytes(*fresh));
}

// A bake in a moved and turned frame lies over the geometry in world space: a long
// floor baked in a frame turned a quarter (and one degree) is still long along x, at
// its own height, and paths run along it; the turned tile answers like the plain one.
TEST(NavMeshBuilderTest, AFramedBakeLiesOverTheGeometry) {
  const NavMeshBuildSettings settings = NavMesh::GetSettingsByIndex(0);
  const std::vector<NavMeshBuildSource> floor = {NavMeshBuildSource::Box({0, -0.5f, 0}, {30, 1, 6})};
  const glm::vec3 up(0.0f, 1.0f, 0.0f);
  for (const float degrees : {1.0f, 90.0f}) {
    const NavMeshBuildFrame frame{{3.0f, -1.0f, 2.0f}, glm::angleAxis(glm::radians(degrees), up)};
    auto framed = NavMeshBuilder::BuildNavMeshData(settings, floor, {{0, 0, 0}, {10000, 10000, 10000}}, frame);
    ASSERT_TRUE(framed) << degrees;
    NavMeshHit hit;
    for (const glm::vec3& p : {glm::vec3(-13, 0, 0), glm::vec3(13, 0, 2), glm::vec3(0, 0, -2)}) {
      ASSERT_TRUE(framed->SamplePosition(p, 0.5f, NavMesh::AllAreas, hit)) << degrees << " " << p.x;
      EXPECT_NEAR(hit.position.x, p.x, 1e-3f);
      EXPECT_NEAR(hit.position.y, 0.0f, 0.1f);
      EXPECT_NEAR(hit.position.z, p.z, 1e-3f);
    }
    EXPECT_FALSE(framed->SamplePosition({0, 0, 13}, 0.5f, NavMesh::AllAreas, hit)) << degrees;
    // The sample grid over the turned tile gives Detour's own answers.
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> x(-17.0f, 17.0f), z(-5.0f, 5.0f);
    for (int i = 0; i < 300; ++i) {
      const glm::vec3 p(x(rng), 0.3f, z(rng));
      NavMeshHit fast, plain;
      const bool found = framed->SamplePosition(p, 1.0f, NavMesh::AllAreas, fast);
      ASSERT_EQ(found, framed->SamplePositionUnaccelerated(p, 1.0f, NavMesh::AllAreas, plain)) << i;
      if (found) {
        EXPECT_TRUE(SameBits(fast.position.x, plain.position.x) && SameBits(fast.position.z, plain.position.z)) << i;
      }
    }
    NavMeshPath path;
    ASSERT_TRUE(framed->CalculatePath({-13, 0, 0}, {13, 0, 0}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
  }
  const NavMeshBuildFrame broken{{0, 0, 0}, glm::quat(0.0f, 0.0f, 0.0f, 0.0f)};
  EXPECT_FALSE(NavMeshBuilder::BuildNavMeshData(settings, floor, {}, broken));
}

TEST(NavMeshBuilderTest, CollectsBoxCollidersOnTheMask) {
  Engine engine;
  GameObject* arena = sample_arena::BuildColliders();
  EXPECT_EQ(NavMeshBuilder::CollectSources(*arena, LayerMask::GetMask({"Walkable"})).size(), 1u);
  EXPECT_EQ(NavMeshBuilder::CollectSources(*arena, LayerMask::GetMask({"Walkable", "Obstacle"})).size(), 6u);
  auto data = NavMeshBuilder::BuildNavMeshData(
      NavMesh::GetSettingsByIndex(0), NavMeshBuilder::CollectSources(*arena, LayerMask::GetMask({"Walkable"})));
  ASSERT_TRUE(data);
  NavMeshHit hit;
  EXPECT_TRUE(data->SamplePosition({0, 0, 0}, 0.5f, NavMesh::AllAreas, hit));
}

}  // namespace

// Two squads of four walking head-on through one another in the open: everyone
// arrives, nobody walks through anybody, and nobody weaves from side to side on the way.
TEST_F(NavigationTest, SquadsCrossingHeadOnPassWithoutOverlapOrWeaving) {
  std::vector<NavMeshAgent*> agents;
  std::vector<glm::vec3> goals;
  for (int i = 0; i < 8; ++i) {
    const float side = i < 4 ? -1.0f : 1.0f;
    const float z = 8.0f + 2.5f * static_cast<float>(i % 4);
    NavMeshAgent* a = Spawn({side * 8.0f, 0.0f, z}, "Agent" + std::to_string(i));
    a->SetSpeed(5.0f);
    a->SetAngularSpeed(360.0f);
    a->SetRadius(0.5f);
    goals.push_back({-side * 8.0f, 0.0f, z});
    ASSERT_TRUE(a->SetDestination(goals.back()));
    agents.push_back(a);
  }
  std::vector<float> turned(agents.size(), 0.0f);
  std::vector<glm::vec3> lastVelocity(agents.size(), glm::vec3(0.0f));
  float closest = 1e9f;
  int frame = 0;
  auto allArrived = [&] {
    for (size_t i = 0; i < agents.size(); ++i)
      if (glm::length(agents[i]->transform().position() - goals[i]) > 0.1f ||
          glm::length(agents[i]->velocity()) > 1e-3f)
        return false;
    return true;
  };
  for (; frame < 60 * 15 && !allArrived(); ++frame) {
    mEngine.Step(kDt);
    for (size_t i = 0; i < agents.size(); ++i) {
      for (size_t j = i + 1; j < agents.size(); ++j) {
        glm::vec3 d = agents[i]->transform().position() - agents[j]->transform().position();
        d.y = 0.0f;
        closest = std::min(closest, glm::length(d));
      }
      // Heading change between steps while walking at speed.
      const glm::vec3 v = agents[i]->velocity();
      const glm::vec3 w = lastVelocity[i];
      if (glm::length(v) > 1.0f && glm::length(w) > 1.0f)
        turned[i] += std::fabs(std::atan2(w.x * v.z - w.z * v.x, w.x * v.x + w.z * v.z)) * 57.29578f;
      lastVelocity[i] = v;
    }
  }
  // 24 m at 5 m/s is under five seconds; passing each other costs a little more.
  EXPECT_TRUE(allArrived()) << "after " << frame << " frames";
  EXPECT_LT(frame, 60 * 9);
  EXPECT_GT(closest, 0.8f);  // two radii are 1 m
  // Stepping aside and back is well under a half turn in all.
  for (size_t i = 0; i < agents.size(); ++i) EXPECT_LT(turned[i], 180.0f) << "agent " << i;
}

// More agents than a new crowd has room for: the crowd grows, everyone is placed, and
// an agent that was already walking still gets where it was going.
TEST_F(NavigationTest, ACrowdGrowsForMoreAgentsAndKeepsTheirPaths) {
  NavMeshAgent* walker = Spawn({-15.0f, 0.0f, 16.0f}, "Walker");
  walker->SetSpeed(5.0f);
  const glm::vec3 goal(15.0f, 0.0f, 16.0f);
  ASSERT_TRUE(walker->SetDestination(goal));
  for (int i = 0; i < 30; ++i) mEngine.Step(kDt);
  std::vector<NavMeshAgent*> crowd;
  for (int i = 0; i < 70; ++i)
    crowd.push_back(Spawn({-17.0f + 0.5f * static_cast<float>(i), 0.0f, -17.0f}, "Agent" + std::to_string(i)));
  for (NavMeshAgent* a : crowd) EXPECT_TRUE(a->isOnNavMesh());
  EXPECT_TRUE(walker->hasPath());
  ASSERT_GT(WalkUntilStill(*walker, 60 * 10, [](const glm::vec3&) {}), 0);
  EXPECT_LT(glm::length(walker->transform().position() - goal), 0.1f);
}

TEST_F(NavigationTest, ParametersSetBetweenStepsTakeHoldAtTheNextStep) {
  NavMeshAgent* agent = Spawn({-15.0f, 0.0f, 10.0f});
  agent->SetSpeed(5.0f);
  ASSERT_TRUE(agent->SetDestination({15.0f, 0.0f, 10.0f}));
  for (int i = 0; i < 60; ++i) mEngine.Step(kDt);
  ASSERT_NEAR(glm::length(agent->velocity()), 5.0f, 1e-3f);

  // Several changes before one step: the last of each counts.
  agent->SetSpeed(1.0f);
  agent->SetSpeed(2.0f);
  for (int i = 0; i < 60; ++i) mEngine.Step(kDt);
  EXPECT_NEAR(glm::length(agent->velocity()), 2.0f, 1e-3f);

  // Without acceleration the agent keeps its velocity whatever speed it is given.
  agent->SetAcceleration(0.0f);
  agent->SetSpeed(5.0f);
  const glm::vec3 before = agent->velocity();
  for (int i = 0; i < 10; ++i) mEngine.Step(kDt);
  EXPECT_EQ(agent->velocity(), before);

  // A stop asked for and taken back before the step leaves the walk as it was.
  agent->SetAcceleration(8.0f);
  agent->SetIsStopped(true);
  agent->SetIsStopped(false);
  mEngine.Step(kDt);
  EXPECT_GT(glm::length(agent->velocity()), glm::length(before));
}

TEST_F(NavigationTest, AnAgentOutlivingTheCrowdsResetIsOffTheMesh) {
  NavMeshAgent* agent = Spawn({-15.0f, 0.0f, 10.0f});
  ASSERT_TRUE(agent->SetDestination({15.0f, 0.0f, 10.0f}));
  mEngine.Step(kDt);
  ASSERT_TRUE(agent->isOnNavMesh());
  NavMeshAgent::Reset();
  EXPECT_FALSE(agent->isOnNavMesh());
  EXPECT_FALSE(agent->pathPending());
  EXPECT_TRUE(std::isinf(agent->remainingDistance()));
  agent->ResetPath();
  EXPECT_EQ(agent->remainingDistance(), 0.0f);
}

// Agents destroyed each way (a component alone, an object at once, an object at the
// frame's end) leave the step; once freed they are forgotten, so re-adding the mesh and
// resetting the crowds touch only the living, and the walker walks on to its end.
TEST_F(NavigationTest, DestroyedAgentsLeaveTheStepAndAreForgottenOnceFreed) {
  NavMeshAgent* walker = Spawn({-15.0f, 0.0f, 10.0f}, "Walker");
  ASSERT_TRUE(walker->SetDestination({15.0f, 0.0f, 10.0f}));
  NavMeshAgent* component = Spawn({5.0f, 0.0f, -5.0f}, "Component");
  NavMeshAgent* immediate = Spawn({-5.0f, 0.0f, -5.0f}, "Immediate");
  NavMeshAgent* deferred = Spawn({0.0f, 0.0f, -8.0f}, "Deferred");
  for (NavMeshAgent* a : {component, immediate, deferred}) ASSERT_TRUE(a->SetDestination({0.0f, 0.0f, 14.0f}));
  mEngine.Step(kDt);
  GameObject* componentObject = &component->gameObject();
  const Ref<GameObject> deferredObject(&deferred->gameObject());
  Object::DestroyImmediate(component);
  GameObject::DestroyImmediate(&immediate->gameObject());
  Object::Destroy(&deferred->gameObject());
  const glm::vec3 componentAt = componentObject->transform().position();
  for (int i = 0; i < 3; ++i) mEngine.Step(kDt);
  EXPECT_FALSE(deferredObject);
  EXPECT_EQ(componentObject->transform().position(), componentAt);  // nothing moves it now
  NavMesh::RemoveNavMeshData(mInstance);
  mInstance = NavMesh::AddNavMeshData(mData);
  NavMeshAgent* late = Spawn({5.0f, 0.0f, -5.0f}, "Late");
  EXPECT_TRUE(late->isOnNavMesh());
  ASSERT_TRUE(walker->SetDestination({15.0f, 0.0f, 10.0f}));
  EXPECT_GT(WalkUntilStill(*walker, 60 * 20, [](const glm::vec3&) {}), 0);
  EXPECT_LT(glm::length(walker->transform().position() - glm::vec3(15.0f, 0.0f, 10.0f)), 0.1f);
  NavMeshAgent::Reset();
  EXPECT_FALSE(walker->isOnNavMesh());
  EXPECT_FALSE(late->isOnNavMesh());
}

// Two agents walking head-on along one line: the more important one keeps its line,
// the other steps round it; both arrive. Either way round, so the outcome follows the
// priority and not who woke first.
TEST_F(NavigationTest, TheMoreImportantAgentKeepsItsLineAndTheOtherGivesWay) {
  for (bool importantFirst : {true, false}) {
    NavMeshAgent* east = Spawn({-8.0f, 0.0f, 12.0f}, "East");
    NavMeshAgent* west = Spawn({8.0f, 0.0f, 12.0f}, "West");
    NavMeshAgent* important = importantFirst ? east : west;
    NavMeshAgent* other = importantFirst ? west : east;
    important->SetAvoidancePriority(10);
    other->SetAvoidancePriority(60);
    for (NavMeshAgent* a : {east, west}) a->SetSpeed(5.0f);
    ASSERT_TRUE(east->SetDestination({8.0f, 0.0f, 12.0f}));
    ASSERT_TRUE(west->SetDestination({-8.0f, 0.0f, 12.0f}));
    float importantOff = 0.0f, otherOff = 0.0f, closest = 1e9f;
    for (int frame = 0; frame < 60 * 8; ++frame) {
      mEngine.Step(kDt);
      importantOff = std::max(importantOff, std::fabs(important->transform().position().z - 12.0f));
      otherOff = std::max(otherOff, std::fabs(other->transform().position().z - 12.0f));
      glm::vec3 d = east->transform().position() - west->transform().position();
      d.y = 0.0f;
      closest = std::min(closest, glm::length(d));
    }
    EXPECT_LT(importantOff, 0.01f) << importantFirst;
    EXPECT_GT(otherOff, 0.5f) << importantFirst;
    EXPECT_GT(closest, 0.99f) << importantFirst;                    // two radii are 1 m
    EXPECT_LE(east->remainingDistance(), 0.05f) << importantFirst;  // arrived
    EXPECT_LT(glm::length(east->transform().position() - glm::vec3(8.0f, 0.0f, 12.0f)), 0.1f) << importantFirst;
    EXPECT_LT(glm::length(west->transform().position() - glm::vec3(-8.0f, 0.0f, 12.0f)), 0.1f) << importantFirst;
    GameObject::DestroyImmediate(&east->gameObject());
    GameObject::DestroyImmediate(&west->gameObject());
  }
}

// Agents dropped on top of one another are apart after one step, the less important
// yielding: the most important does not move, and once apart nobody moves again.
TEST_F(NavigationTest, OverlappingAgentsArePushedApartByPriorityAndThenStandStill) {
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < 6; ++i) {
    NavMeshAgent* a = Spawn({5.0f + 0.1f * static_cast<float>(i % 3), 0.0f, 12.0f + 0.05f * static_cast<float>(i)},
                            "Agent" + std::to_string(i));
    a->SetAvoidancePriority(i == 3 ? 0 : 50);
    agents.push_back(a);
  }
  const glm::vec3 first = agents[3]->transform().position();
  mEngine.Step(kDt);
  EXPECT_EQ(agents[3]->transform().position(), first);
  auto worstOverlap = [&] {
    float worst = 0.0f;
    for (size_t i = 0; i < agents.size(); ++i)
      for (size_t j = i + 1; j < agents.size(); ++j) {
        glm::vec3 d = agents[i]->transform().position() - agents[j]->transform().position();
        d.y = 0.0f;
        worst = std::max(worst, agents[i]->radius() + agents[j]->radius() - glm::length(d));
      }
    return worst;
  };
  for (int i = 0; i < 5 && worstOverlap() > 0.01f; ++i) mEngine.Step(kDt);
  EXPECT_LT(worstOverlap(), 0.01f);
  for (int i = 0; i < 10; ++i) mEngine.Step(kDt);
  std::vector<glm::vec3> rest;
  for (NavMeshAgent* a : agents) rest.push_back(a->transform().position());
  for (int i = 0; i < 60; ++i) mEngine.Step(kDt);
  for (size_t i = 0; i < agents.size(); ++i) EXPECT_EQ(agents[i]->transform().position(), rest[i]) << "agent " << i;
}

// One agent joins and another leaves between two steps, so the crowd has as many agents
// as before but not the same ones: the newcomer, dropped on top of a standing agent, is
// pushed apart from it at the next steps like any other.
TEST_F(NavigationTest, AnAgentTakingTheLeaversPlaceBetweenStepsIsPushedApartLikeAnyOther) {
  NavMeshAgent* stander = Spawn({5.0f, 0.0f, 12.0f}, "Stander");
  NavMeshAgent* leaver = Spawn({-5.0f, 0.0f, -5.0f}, "Leaver");
  for (int i = 0; i < 5; ++i) mEngine.Step(kDt);
  NavMeshAgent* joiner = Spawn({5.1f, 0.0f, 12.05f}, "Joiner");
  ASSERT_TRUE(joiner->isOnNavMesh());
  leaver->SetEnabled(false);
  ASSERT_FALSE(leaver->isOnNavMesh());
  auto overlap = [&] {
    glm::vec3 d = stander->transform().position() - joiner->transform().position();
    d.y = 0.0f;
    return stander->radius() + joiner->radius() - glm::length(d);
  };
  ASSERT_GT(overlap(), 0.5f);
  for (int i = 0; i < 5 && overlap() > 0.01f; ++i) mEngine.Step(kDt);
  EXPECT_LT(overlap(), 0.01f);
}

// A walker whose shortest way leads through a narrow gap where a more important agent
// stands: it makes no progress, plans again round the blocker's polygon and goes the
// long way round the wall's other end.
TEST(NavMeshAgentBlockedTest, AWalkerBlockedInAGapPlansAgainRoundTheBlocker) {
  Engine engine;
  auto sources = sample_arena::Sources();
  // The wall reaches to the arena's south edge but for a gap at -7.5 < z < -6.
  sources.push_back(NavMeshBuildSource::Box({0.0f, 1.0f, -13.75f}, {2.0f, 2.0f, 12.5f}, NavMesh::kNotWalkableArea));
  NavMesh::AddNavMeshData(NavMeshBuilder::BuildNavMeshData(NavMesh::GetSettingsByIndex(0), sources));
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({-6, 0, -5}, {6, 0, -5}, NavMesh::AllAreas, path));
  float deepest = 0.0f;
  for (const glm::vec3& c : path.corners) deepest = std::min(deepest, c.z);
  ASSERT_LT(deepest, -6.0f) << "the shortest way is through the gap";

  GameObject* b = GameObject::Create("Blocker");
  b->transform().SetPosition({0.0f, 0.0f, -6.75f});
  NavMeshAgent* blocker = b->AddComponent<NavMeshAgent>();
  blocker->SetAvoidancePriority(0);
  GameObject* w = GameObject::Create("Walker");
  w->transform().SetPosition({-6.0f, 0.0f, -5.0f});
  NavMeshAgent* walker = w->AddComponent<NavMeshAgent>();
  walker->SetSpeed(5.0f);
  ASSERT_TRUE(walker->SetDestination({6.0f, 0.0f, -5.0f}));
  const glm::vec3 blockerAt = b->transform().position();
  float northmost = -1e9f;
  int frame = 0;
  for (; frame < 60 * 20 && !(walker->remainingDistance() <= 0.05f); ++frame) {
    engine.Step(kDt);
    northmost = std::max(northmost, w->transform().position().z);
  }
  EXPECT_LT(frame, 60 * 20) << "never arrived";
  EXPECT_GT(northmost, 6.0f);
  EXPECT_EQ(b->transform().position(), blockerAt);
}
