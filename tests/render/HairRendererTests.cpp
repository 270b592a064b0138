/*
 * Tests the hair simulation both as a whole component run through engine frames and as single
 * ticks driven by hand. MakeHair builds a model hierarchy whose hair starts on the first step
 * after it is activated; Direct skips start-up and leaves the test to call TickAnimation on
 * hand-set joints and matrices. A probe called between the stages of a tick lets a test read or
 * replace joint positions: 1 follows the forces, 2 the segments, 3 and 4 enclose the sweep, and 6
 * precedes skinning. The threaded test shares its state with the worker under a mutex.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Mesh.h"
#include "platform/MeshFilter.h"
#include "platform/ModelAsset.h"
#include "platform/Object.h"
#include "platform/PlatformComponents.h"
#include "platform/RenderWorker.h"
#include "platform/Template.h"
#include "platform/Transform.h"
#include "render/HairRenderer.h"
#include "render/RenderComponents.h"

#include "FiniteVectors.h"

// Reaches the renderer's internal state for the tests. It stands outside the anonymous namespace
// so that another header can name it as a friend.
class HairRendererTestAccess {
 public:
  // The frame a directly driven tick reads (no start-up, no worker).
  static void SetFrame(HairRenderer& h, const glm::mat4& l2w, const glm::mat4& last) {
    h.mMatrixL2W = l2w;
    h.mLastFrameL2W = last;
    h.mMatrixW2L = glm::inverse(l2w);
  }
  static void SizeOutputs(HairRenderer& h, size_t n) {
    // The odd value 7 shows up in any output that the tick failed to write, where a zero could
    // pass for a result.
    h.mVertices.assign(n, glm::vec3(7.0f));
    h.mNormals.assign(n, glm::vec3(7.0f));
  }
  static std::vector<glm::vec3> Vertices(HairRenderer& h) {
    // The worker writes these arrays too, so they are copied under the lock and the copy is
    // returned.
    std::lock_guard lock(h.mVertexLock);
    return h.mVertices;
  }
  static std::vector<glm::vec3> Normals(HairRenderer& h) {
    std::lock_guard lock(h.mVertexLock);
    return h.mNormals;
  }
  static void SetProbe(HairRenderer& h, std::function<void(int)> probe) { h.mTickProbe = std::move(probe); }
  // Worker side, read from inside the probe.
  static int32_t WorkerFrame(const HairRenderer& h) { return h.mFrameCountWorkerThread; }
  static float TickFrameTime(const HairRenderer& h) { return h.mTick.frameTime; }
};

namespace {

using Access = HairRendererTestAccess;

constexpr float kStep = 1.0f / 60.0f;
const glm::vec3 kDown(0.0f, -1.0f, 0.0f);

// Restores the process's worker mode after a test that changes it.
struct ModeScope {
  explicit ModeScope(RenderWorker::Mode mode) { RenderWorker::SetMode(mode); }
  // Goes back to Inline, not to the mode found before; as a destructor it also runs when an ASSERT
  // leaves the test early.
  ~ModeScope() { RenderWorker::SetMode(RenderWorker::Mode::Inline); }
};

// A strand hanging straight down from `root`, segments of `seg`.
Strand HangingStrand(glm::vec3 root, int joints, float seg) {
  Strand s;
  for (int i = 0; i < joints; ++i) {
    Joint j;
    j.mInfo.mPosition = root + kDown * (seg * static_cast<float>(i));
    j.mInfo.mRigidDirection = kDown;
    // The length from this joint to the next one, so the last joint's value belongs to no pair.
    j.mInfo.mRigidLength = seg;
    j.mInfo.mSelfMaxOffset = i == 0 ? 0.0f : 0.08f;
    j.mInfo.mTangentSpring = 0.4f;
    j.mInfo.mPositionDamp = 60.0f;
    j.mInfo.mVelocityDamp = 6.0f;
    j.mInfo.mExternalForce = {0.0f, -9.8f, 0.0f};
    j.mInfo.mDynamicForce = {2.0f, 0.0f, 0.5f};
    j.mInfo.mRandomForcePeriod = 0.8f;
    s.mJoints.push_back(j);
  }
  return s;
}

// One vertex per joint, fully on it, plus a last vertex with no influence at all.
std::vector<Vertex> OneVertexPerJoint(const std::vector<Strand>& strands) {
  // Vertices follow the joints strand by strand, so joint j of strand s is vertex s × joints + j
  // when the strands are equally long. Three strands of four joints give 12 + 1 = 13 vertices.
  std::vector<Vertex> out;
  for (size_t s = 0; s < strands.size(); ++s)
    for (size_t j = 0; j < strands[s].mJoints.size(); ++j) {
      Vertex v;
      v.mStrandIndex[0] = static_cast<int32_t>(s);
      v.mJointIndex[0] = static_cast<int32_t>(j);
      v.mJointWeight[0] = 1.0f;
      // An offset of 0.01 to the side lets a test tell a vertex from the joint that carries it.
      v.mBlendPosition[0] = {0.01f, 0.0f, 0.0f};
      v.mBindNormal = {0.0f, 0.0f, 1.0f};
      out.push_back(v);
    }
  out.push_back(Vertex{});
  return out;
}

std::shared_ptr<Mesh> MeshOf(size_t vertices) {
  auto mesh = std::make_shared<Mesh>("HairRef");
  std::vector<glm::vec3> v(vertices);
  for (size_t i = 0; i < vertices; ++i) v[i] = {static_cast<float>(i), 1.0f, 2.0f};
  mesh->SetVertices(v);
  mesh->SetUv(std::vector<glm::vec2>(vertices, glm::vec2(0.5f)));
  std::vector<uint32_t> tris;
  for (uint32_t i = 0; i + 2 < vertices; i += 3) tris.insert(tris.end(), {i, i + 1, i + 2});
  mesh->SetTriangles(tris, 0);
  mesh->SetTriangles({0, 1, 2}, 1);
  return mesh;
}

// Squared distance from p to the capsule a-b (the segment) and the radius there.
float CapsuleGap(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b, float ra, float rb) {
  const glm::vec3 axis = b - a;
  const float len = glm::length(axis);
  // Coinciding ends have no direction to divide by, so the parameter stays at end A.
  float x = len > 0.0f ? glm::clamp(glm::dot(p - a, axis / len) / len, 0.0f, 1.0f) : 0.0f;
  // Distance to the axis less the radius there, so a negative result is a depth: 0.05 from the
  // axis of a 0.08 capsule gives -0.03.
  return glm::length(p - (a + axis * x)) - glm::mix(ra, rb, x);
}

// The object pointers are refilled by each MakeHair call, so after a second call they name the
// newer hair.
class HairRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterPlatformComponents();
    RegisterRenderComponents();
  }

  // Model / Neck / Head / Hair, with the hair's MeshFilter holding a mesh of `vertices`.
  HairRenderer& MakeHair(std::vector<Strand> strands, size_t vertices, std::vector<Vertex> influences) {
    model = GameObject::Create("Model");
    neck = GameObject::Create("Neck", model);
    neck->transform().SetLocalPosition({0.0f, 1.5f, 0.0f});
    head = GameObject::Create("Head", neck);
    head->transform().SetLocalPosition({0.0f, 0.1f, 0.0f});
    hair = GameObject::Create("Hair", head);
    hair->SetActive(false);  // starts on the first step, with its data in place
    refMesh = MeshOf(vertices);
    hair->AddComponent<MeshFilter>()->SetSharedMesh(refMesh);
    HairRenderer& h = *hair->AddComponent<HairRenderer>();
    h.mStrands = std::move(strands);
    h.mVertexInfo = std::move(influences);
    return h;
  }
  HairRenderer& MakeStandardHair(int strands, int joints) {
    std::vector<Strand> list;
    // Roots lie at x -0.1, 0 and 0.1 for three strands; a single strand therefore hangs at x -0.1.
    for (int s = 0; s < strands; ++s) list.push_back(HangingStrand({-0.1f + 0.1f * s, 0.0f, -0.12f}, joints, 0.1f));
    std::vector<Vertex> v = OneVertexPerJoint(list);
    // Read before the call: v is moved from in the same argument list, and the order in which
    // arguments are evaluated is unspecified.
    const size_t n = v.size();
    return MakeHair(std::move(list), n, std::move(v));
  }
  // A directly driven component (no start-up): the frame at identity.
  HairRenderer& Direct(std::vector<Strand> strands) {
    GameObject* o = GameObject::Create("Direct");
    HairRenderer& h = *o->AddComponent<HairRenderer>();
    h.mStrands = std::move(strands);
    // No start-up runs to place the joints, so they are put on their rest positions here; with an
    // identity frame, world and local are equal.
    for (Strand& s : h.mStrands)
      for (Joint& j : s.mJoints) j.mPositionWorld = j.mPositionLocal = j.mInfo.mPosition;
    Access::SetFrame(h, glm::mat4(1.0f), glm::mat4(1.0f));
    return h;
  }
  ColliderInfo Capsule(GameObject* a, GameObject* b, float r) {
    ColliderInfo c;
    c.mRootA = a;
    c.mRootB = b;
    c.mRadiusA = c.mRadiusB = r;
    c.mSoftRadiusA = c.mSoftRadiusB = r * 1.5f;
    c.mPushForce = {0.0f, 0.0f, 3.0f};
    return c;
  }

  Engine engine;
  GameObject* model = nullptr;
  GameObject* neck = nullptr;
  GameObject* head = nullptr;
  GameObject* hair = nullptr;
  std::shared_ptr<Mesh> refMesh;
};

// ---- the long run ----

uint64_t HashJoints(const HairRenderer& h) {
  uint64_t hash = 1469598103934665603ull;
  for (const Strand& s : h.mStrands)
    for (const Joint& j : s.mJoints)
      for (int c = 0; c < 3; ++c) {
        // The bit pattern is hashed, not the value, so a difference in the last bit changes the
        // result; so does the order of the joints.
        hash ^= std::bit_cast<uint32_t>(j.mPositionWorld[c]);
        hash *= 1099511628211ull;
      }
  return hash;
}

TEST_F(HairRendererTest, SweptCapsuleForTenSecondsKeepsLengthsAndSurfacesAndRepeatsExactly) {
  HairRenderer& h = MakeStandardHair(3, 4);
  // A capsule across the hair's path, its ends under the model (not under the head), swinging.
  GameObject* capA = GameObject::Create("CapA", model);
  GameObject* capB = GameObject::Create("CapB", model);
  capA->transform().SetLocalPosition({-0.3f, 1.45f, -0.2f});
  capB->transform().SetLocalPosition({0.3f, 1.45f, -0.2f});
  ColliderInfo cap = Capsule(capA, capB, 0.08f);
  cap.mSweep = true;
  cap.mMaxSweepSteps = 6;
  h.mColliders.push_back(cap);
  // Bound after push_back, because growing the vector would move its elements; nothing is added
  // later.
  const ColliderInfo& col = h.mColliders[0];

  float worstLength = 0.0f;
  int pairsChecked = 0;
  Access::SetProbe(h, [&](int stage) {
    // Lengths are read right after the segment stage has restored them; the colliders that follow
    // may push joints apart again.
    if (stage != 2) return;
    for (const Strand& s : h.mStrands)
      for (size_t i = 0; i + 1 < s.mJoints.size(); ++i) {
        const float d = glm::distance(s.mJoints[i].mPositionWorld, s.mJoints[i + 1].mPositionWorld);
        worstLength = std::max(worstLength, std::fabs(d - s.mJoints[i].mInfo.mRigidLength));
        ++pairsChecked;
      }
  });
  hair->SetActive(true);
  float deepest = 1.0f;
  bool finite = true;
  for (int frame = 0; frame < 600; ++frame) {
    const float t = static_cast<float>(frame) * kStep;
    const float z = -0.2f + 0.15f * std::sin(t * 3.0f);
    capA->transform().SetLocalPosition({-0.3f, 1.45f, z});
    capB->transform().SetLocalPosition({0.3f, 1.45f + 0.05f * std::sin(t * 5.0f), z});
    model->transform().SetLocalPosition({0.2f * std::sin(t * 1.3f), 0.0f, 0.0f});
    engine.Step(kStep);
    for (const Strand& s : h.mStrands)
      for (size_t i = 0; i < s.mJoints.size(); ++i) {
        const Joint& j = s.mJoints[i];
        finite = finite && Finite(j.mPositionWorld) && Finite(j.mVelocity) && Finite(j.mAccel);
        // The root is left out: it stays on its rest point even inside a collider.
        if (i > 0)
          deepest =
              std::min(deepest, CapsuleGap(j.mPositionWorld, col.mRootPosA, col.mRootPosB, col.mRadiusA, col.mRadiusB));
      }
  }
  EXPECT_TRUE(finite);
  // Guards against a probe that is never called, which would leave worstLength at 0.
  EXPECT_GT(pairsChecked, 0);
  EXPECT_LT(worstLength, 1e-4f);
  EXPECT_GT(deepest, -1e-4f);
  for (const glm::vec3& v : Access::Vertices(h)) EXPECT_TRUE(Finite(v));
  // The hair hangs below its roots.
  EXPECT_LT(h.mStrands[0].mJoints[3].mPositionWorld.y, h.mStrands[0].mJoints[0].mPositionWorld.y - 0.2f);
  const uint64_t hash = HashJoints(h);
  // An exact fingerprint of the whole run. A change to the order or form of the arithmetic can
  // alter it even when the hair looks the same, so a mismatch alone does not say that the motion
  // is bad.
  EXPECT_EQ(hash, 0xe6829b89a578d262ull) << "joints hash after 600 frames: " << std::hex << hash;
}

// ---- the worker and the frames ----

TEST_F(HairRendererTest, ThreadedWorkerTicksOncePerPollWithTheLatestCappedFrameAndIsDestroyedMidTick) {
  // The test holds the worker inside its ticks by hand. The worker parks at stage 6 until it gets
  // a permit, so the test thread knows which tick is open while it steps further frames.
  ModeScope threaded(RenderWorker::Mode::Threaded);
  HairRenderer& h = MakeStandardHair(2, 3);
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<int32_t> tickedFrames;
  std::vector<float> tickTimes;
  int permits = 0;      // ticks the worker may finish
  bool inTick = false;  // the worker waits in a tick, before its skinning
  int ticksDone = 0;
  bool destroyed = false;
  bool tickAfterDestroy = false;
  Access::SetProbe(h, [&](int stage) {
    std::unique_lock lock(mutex);
    if (destroyed) tickAfterDestroy = true;
    if (stage == 1) {
      // The renderer's worker fields are read here, on the worker's own thread, and kept in lists
      // that the mutex guards.
      tickedFrames.push_back(Access::WorkerFrame(h));
      tickTimes.push_back(Access::TickFrameTime(h));
    }
    if (stage == 6) {
      inTick = true;
      changed.notify_all();
      // Waiting releases the mutex, so the main thread can still look at the lists and add
      // permits. Each tick uses up one permit.
      changed.wait(lock, [&] { return permits > 0; });
      --permits;
      inTick = false;
      ++ticksDone;
      changed.notify_all();
    }
  });
  auto waitFor = [&](auto pred) {
    std::unique_lock lock(mutex);
    changed.wait(lock, pred);
  };
  auto permit = [&] {
    std::lock_guard lock(mutex);
    ++permits;
    changed.notify_all();
  };
  hair->SetActive(true);
  engine.Step(0.01f);  // frame 1
  waitFor([&] { return inTick; });
  // Three frames complete while the worker is held in the tick of frame 1.
  engine.Step(0.01f);
  engine.Step(0.02f);
  engine.Step(0.05f);  // longer than the cap
  // Steps 2 to 4 returned although the worker was held, so frames do not wait for it.
  permit();
  waitFor([&] { return inTick && ticksDone == 1; });
  {
    std::lock_guard lock(mutex);
    // Frames 2 and 3 are never ticked: the worker takes the newest frame when it is free, not a
    // queue.
    ASSERT_EQ(tickedFrames, (std::vector<int32_t>{1, 4}));
    EXPECT_FLOAT_EQ(tickTimes[0], 0.01f);
    EXPECT_FLOAT_EQ(tickTimes[1], HairRenderer::kMaxFrameTime);
  }
  // Destroyed while the worker is inside frame 4's tick: let it go and destroy at once.
  permit();
  MeshFilter* filter = hair->GetComponent<MeshFilter>();
  // This blocks until the open tick is over, which is why the permit is given first: without one,
  // the tick could not end and neither could the destroy.
  Object::DestroyImmediate(&h);
  {
    std::lock_guard lock(mutex);
    destroyed = true;
    EXPECT_EQ(ticksDone, 2);  // the tick under way finished before the destroy returned
  }
  EXPECT_EQ(filter->sharedMesh(), refMesh);
  engine.Step(0.01f);
  std::lock_guard lock(mutex);
  EXPECT_FALSE(tickAfterDestroy);
}

TEST_F(HairRendererTest, MeshIsACopyAtTheOriginUntilTheSecondFrameKeepsItsBoundsAndIsRevertedOnDestroy) {
  HairRenderer& h = MakeStandardHair(1, 3);
  const MeshBounds refBounds = refMesh->bounds();
  hair->SetActive(true);
  MeshFilter* filter = hair->GetComponent<MeshFilter>();
  engine.Step(kStep);  // start-up and frame 1: the first tick runs at the end of the step
  std::shared_ptr<Mesh> mesh = filter->sharedMesh();
  ASSERT_NE(mesh, refMesh);
  EXPECT_EQ(mesh, h.generatedMesh());
  EXPECT_TRUE(mesh->dynamic());
  EXPECT_EQ(mesh->subMeshCount(), 2);
  EXPECT_EQ(mesh->triangles(1), refMesh->triangles(1));
  EXPECT_EQ(mesh->uv(), refMesh->uv());
  // The mesh is filled from a finished tick, and none had finished when this frame filled it, so
  // zeros are shown; the next step shows the first tick's result.
  for (const glm::vec3& v : mesh->vertices()) EXPECT_EQ(v, glm::vec3(0.0f));
  for (const glm::vec3& n : mesh->normals()) EXPECT_EQ(n, glm::vec3(0.0f));
  EXPECT_EQ(mesh->bounds(), refBounds);
  engine.Step(kStep);
  EXPECT_EQ(filter->sharedMesh(), mesh);  // generated once
  // Joint 1 hangs about 0.1 below the root, at the hair's local space (a vertex 0.01 to its side).
  EXPECT_NEAR(mesh->vertices()[1].y, -0.1f, 0.02f);
  // The single strand's root is at x -0.1, and the vertex sits 0.01 beside its joint: -0.09.
  EXPECT_NEAR(mesh->vertices()[1].x, -0.09f, 0.02f);
  EXPECT_EQ(mesh->vertices().back(), glm::vec3(0.0f));  // the vertex of no influence
  // The bounds stay those of the reference mesh although the vertices moved.
  EXPECT_EQ(mesh->bounds(), refBounds);
  // Unlike DestroyImmediate, this need not take effect at once, so the filter is read after
  // another step.
  Object::Destroy(&h);
  engine.Step(kStep);
  EXPECT_EQ(filter->sharedMesh(), refMesh);
}

TEST_F(HairRendererTest, ModelStandingStillAtStartUpInheritsNoMovement) {
  HairRenderer& h = MakeStandardHair(1, 3);
  for (Strand& s : h.mStrands)
    for (Joint& j : s.mJoints) {
      j.mInfo.mExternalForce = j.mInfo.mDynamicForce = glm::vec3(0.0f);
      // Full inheritance makes a wrong start visible: had the previous frame's matrix begun at the
      // origin, the jump of 5 in 1/60 s would count as 300 units per second.
      j.mInfo.mInheritVelocity = 1.0f;
    }
  model->transform().SetLocalPosition({5.0f, 0.0f, 0.0f});  // placed before start-up
  hair->SetActive(true);
  engine.Step(kStep);
  engine.Step(kStep);
  for (const Joint& j : h.mStrands[0].mJoints) {
    EXPECT_LT(glm::length(j.mVelocity), 1e-3f);
    EXPECT_LT(glm::length(j.mAccel), 1e-3f);
  }
}

// ---- bad data ----

TEST_F(HairRendererTest, DataThatDoesNotFitTheMeshLogsOnceAndLeavesTheMeshAlone) {
  struct Case {
    const char* name;
    std::function<void(HairRenderer&)> spoil;
    const char* logged;
  };
  // Each case breaks one thing in a hair that would otherwise start: one strand (index 0) with
  // joints 0 to 2 and four vertices. The bad strand index sits in slot 1, so the check has to look
  // beyond the first influence.
  const std::vector<Case> cases = {
      {"no mesh", [](HairRenderer& h) { h.gameObject().GetComponent<MeshFilter>()->SetSharedMesh(nullptr); },
       "no mesh filter"},
      {"one vertex too few", [](HairRenderer& h) { h.mVertexInfo.pop_back(); }, "vertex influences"},
      {"strand out of range", [](HairRenderer& h) { h.mVertexInfo[0].mStrandIndex[1] = 5; }, "does not exist"},
      {"joint out of range", [](HairRenderer& h) { h.mVertexInfo[0].mJointIndex[0] = 3; }, "does not exist"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HairRenderer& h = MakeStandardHair(1, 3);
    c.spoil(h);
    std::shared_ptr<Mesh> before = hair->GetComponent<MeshFilter>()->sharedMesh();
    LogCapture log;
    hair->SetActive(true);
    engine.Step(kStep);
    engine.Step(kStep);
    EXPECT_TRUE(log.Contains(c.logged));
    EXPECT_EQ(log.Entries().size(), 1u);
    EXPECT_FALSE(h.running());
    EXPECT_EQ(hair->GetComponent<MeshFilter>()->sharedMesh(), before);
    // Takes the hair below it along, so the next case's log holds only its own message.
    Object::DestroyImmediate(model);
  }
}

TEST_F(HairRendererTest, TemplateDataLoadsCompactlyAndFindsColliderEndsFromAnAncestor) {
  const char* text = R"({
    "name": "Model",
    "children": [
      {"name": "Neck", "transform": {"position": [0, 1.5, 0]}, "children": [
        {"name": "Head", "children": [
          {"name": "Hair", "components": [
            {"type": "MeshFilter", "properties": {"mesh": "Cube"}},
            {"type": "HairRenderer", "properties": {
              "strands": [{"defaults": {"rigidDirection": [0, -1, 0], "rigidLength": 0.1, "selfMaxOffset": 0.05},
                           "joints": [{"position": [0, 0, 0], "selfMaxOffset": 0}, {"position": [0, -0.1, 0]}]}],
              "colliders": [{"rootA": "Neck", "rootB": "Neck/Head", "radiusA": 0.1, "radiusB": 0.12,
                             "sweep": true, "deny": false}],
              "vertices": {"strand": [0, -1, -1, -1], "joint": [1, 0, 0, 0], "weight": [1, 0, 0, 0],
                           "blend": [0, 0, 0.5, 0, 0, 0, 0, 0, 0, 0, 0, 0], "normal": [0, 0, 1]}
            }}
          ]}
        ]}
      ]}
    ]})";
  auto tpl = Template::Parse(text, "Hair.json");
  ASSERT_TRUE(tpl);
  GameObject* root = Instantiate(*tpl);
  HairRenderer* h = root->Find("Neck/Head/Hair")->GetComponent<HairRenderer>();
  ASSERT_NE(h, nullptr);
  ASSERT_EQ(h->mStrands.size(), 1u);
  ASSERT_EQ(h->mStrands[0].mJoints.size(), 2u);
  // Values of a joint win over the strand's defaults, which in turn win over the record's own:
  // joint 0 names 0, joint 1 falls back to 0.05.
  EXPECT_EQ(h->mStrands[0].mJoints[0].mInfo.mSelfMaxOffset, 0.0f);
  EXPECT_EQ(h->mStrands[0].mJoints[1].mInfo.mSelfMaxOffset, 0.05f);
  EXPECT_EQ(h->mStrands[0].mJoints[1].mInfo.mRigidLength, 0.1f);
  EXPECT_EQ(h->mStrands[0].mJoints[1].mInfo.mPositionDamp, 500.0f);  // a default of the record
  ASSERT_EQ(h->mColliders.size(), 1u);
  EXPECT_EQ(h->mColliders[0].mRadiusB, 0.12f);
  EXPECT_FALSE(h->mColliders[0].mDeny);
  // Each vertex has four influence slots: four strands, joints and weights, twelve blend numbers
  // and three for the normal. A strand of -1 marks a slot as empty.
  ASSERT_EQ(h->mVertexInfo.size(), 1u);
  EXPECT_EQ(h->mVertexInfo[0].mBlendPosition[0], glm::vec3(0.0f, 0.0f, 0.5f));
  // The cube has 24 vertices, the data one: it does not start, and says so once.
  LogCapture log;
  engine.Step(kStep);
  EXPECT_FALSE(h->running());
  EXPECT_EQ(log.Entries().size(), 1u);
  // A copy of the live object carries the lists.
  GameObject* copy = Instantiate(*root);
  HairRenderer* hc = copy->Find("Neck/Head/Hair")->GetComponent<HairRenderer>();
  EXPECT_EQ(hc->mStrands[0].mJoints[1].mInfo.mSelfMaxOffset, 0.05f);
  // The path is carried over as text, so a copy can look up the ends in its own hierarchy.
  EXPECT_EQ(hc->mColliders[0].mRootPathB, "Neck/Head");
  EXPECT_EQ(hc->mVertexInfo[0].mJointIndex[0], 1);

  // Ends found by path from the nearest ancestor that has them, once it fits a mesh.
  GameObject* other = Instantiate(*tpl);
  HairRenderer* ho = other->Find("Neck/Head/Hair")->GetComponent<HairRenderer>();
  // Matches the cube's 24 vertices; the 23 added entries have no influence.
  ho->mVertexInfo.resize(24);
  engine.Step(kStep);
  ASSERT_TRUE(ho->running());
  // The path "Neck" is tried from the hair upwards and first fits at Model, whose child is Neck.
  EXPECT_EQ(ho->mColliders[0].mRootA.Get(), other->Find("Neck"));
  EXPECT_EQ(ho->mColliders[0].mAncestorB.Get(), other->Find("Neck/Head"));
}

TEST_F(HairRendererTest, BadTemplateValuesAreLoggedAndLeaveTheHairStill) {
  const std::vector<std::string> bad = {
      R"("strands": 3)",
      R"("strands": [{"joints": [{"rigidLength": "long"}]}])",
      R"("strands": [{"nojoints": []}])",
      R"("colliders": [{"radiusA": [1]}])",
      R"("vertices": {"strand": [0, 0, 0], "joint": [0, 0, 0], "weight": [1, 1, 1], "blend": [], "normal": []})",
      R"("vertices": {"strand": [0, 0, 0, 0], "joint": [0, 0, 0, 0.5], "weight": [1, 0, 0, 0],
                      "blend": [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0], "normal": [0, 0, 1]})",
      R"("vertices": {"strand": [0, 0, 0, 99999999999], "joint": [0, 0, 0, 0], "weight": [1, 0, 0, 0],
                      "blend": [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0], "normal": [0, 0, 1]})",
  };
  // Besides wrong types, the list has three influence slots instead of four, a fractional joint
  // index and a strand index beyond 32 bits: none may be rounded or wrapped into something that
  // runs.
  for (const std::string& props : bad) {
    SCOPED_TRACE(props);
    const std::string text = R"({"name": "Hair", "components": [{"type": "MeshFilter", "properties": {"mesh": "Cube"}},
        {"type": "HairRenderer", "properties": {)" +
                             props + "}}]}";
    LogCapture log;
    auto tpl = Template::Parse(text, "Bad.json");
    ASSERT_TRUE(tpl);
    GameObject* o = Instantiate(*tpl);
    engine.Step(kStep);
    EXPECT_FALSE(o->GetComponent<HairRenderer>()->running());
    // At least one, not exactly one: the bad value and the failed start may both log.
    EXPECT_GE(log.Entries().size(), 1u);
    Object::DestroyImmediate(o);
  }
}

// ---- the tick, stage by stage ----

TEST_F(HairRendererTest, FirstTickFlipsEverySwayAndDrawsItsTimerButLeavesTheRootAlone) {
  HairRenderer& h = Direct({HangingStrand({0, 0, 0}, 4, 0.1f)});
  h.TickAnimation(kStep);
  const Strand& s = h.mStrands[0];
  // The root keeps its starting sign and timer; the others had a timer of 0, which counts as run
  // out on the first tick.
  EXPECT_EQ(s.mJoints[0].mDynamicForceSign, 1.0f);
  EXPECT_EQ(s.mJoints[0].mDynamicForceTimer, 0.0f);
  for (size_t i = 1; i < s.mJoints.size(); ++i) {
    EXPECT_EQ(s.mJoints[i].mDynamicForceSign, -1.0f);
    // The new time is drawn between 0.7 and 1.2 periods: with a period of 0.8 that is 0.56 to
    // 0.96.
    EXPECT_GE(s.mJoints[i].mDynamicForceTimer, 0.7f * 0.8f);
    EXPECT_LT(s.mJoints[i].mDynamicForceTimer, 1.2f * 0.8f);
  }
  // A zero or negative frame moves nothing and leaves everything finite.
  const glm::vec3 before = s.mJoints[2].mPositionWorld;
  h.TickAnimation(0.0f);
  h.TickAnimation(-1.0f);
  EXPECT_EQ(s.mJoints[2].mPositionWorld, before);
}

TEST_F(HairRendererTest, RootSitsOnItsRestPointUnderForcesAndInsideACollider) {
  Strand strand = HangingStrand({0, 0, 0}, 3, 0.1f);
  HairRenderer& h = Direct({strand});
  ColliderInfo c;
  // Ends are given as world positions because no start-up looks up objects here. The axis runs
  // through the root, so the collider has every chance to move it.
  c.mRootPosA = {-1.0f, 0.0f, 0.0f};
  c.mRootPosB = {1.0f, 0.0f, 0.0f};
  c.mRadiusA = c.mRadiusB = 0.05f;
  c.mSoftRadiusA = c.mSoftRadiusB = 0.3f;
  c.mPushForce = {0.0f, 0.0f, 50.0f};
  h.mColliders.push_back(c);
  glm::mat4 last(1.0f);
  for (int f = 1; f <= 30; ++f) {
    const glm::mat4 now = glm::translate(glm::mat4(1.0f), glm::vec3(0.01f * f, 0.0f, 0.0f));
    Access::SetFrame(h, now, last);
    // The collider travels with the frame, so the root stays on its axis in all 30 ticks.
    h.mColliders[0].mRootPosA = glm::vec3(now * glm::vec4(-1, 0, 0, 1));
    h.mColliders[0].mRootPosB = glm::vec3(now * glm::vec4(1, 0, 0, 1));
    h.TickAnimation(kStep);
    // Compared exactly: the root must be placed by the matrix, not eased towards it by a force.
    EXPECT_EQ(h.mStrands[0].mJoints[0].mPositionWorld, glm::vec3(now * glm::vec4(0, 0, 0, 1)));
    last = now;
  }
}

TEST_F(HairRendererTest, SegmentStageSkipsShortPairsAndRestoresTheOthersFromTheRootOut) {
  struct Case {
    const char* name;
    glm::vec3 childAt;
    bool restored;
  };
  // The limit for a pair lies between 0.0005 and 0.0011: below it the segment is too short to give
  // a dependable direction.
  const std::vector<Case> cases = {
      {"on the parent", {0.0f, 0.0f, 0.0005f}, false},
      {"just apart", {0.0f, -0.0011f, 0.0f}, true},
      {"stretched sideways", {0.3f, -0.3f, 0.0f}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Strand s = HangingStrand({0, 0, 0}, 3, 0.1f);
    HairRenderer& h = Direct({s});
    Joint& child = h.mStrands[0].mJoints[1];
    child.mPositionWorld = c.childAt;
    child.mAccel = {0.0f, 2.0f, 1.0f};
    child.mVelocity = {0.0f, 1.0f, 1.0f};
    // Joint 2 starts 0.5 from the child, far from its length of 0.1, so the second pair needs
    // restoring in each case.
    h.mStrands[0].mJoints[2].mPositionWorld = c.childAt + glm::vec3(0.5f, 0.0f, 0.0f);
    glm::vec3 afterForcesAccel{}, afterSegmentsAccel{};
    glm::vec3 pos1{}, pos2{};
    Access::SetProbe(h, [&](int stage) {
      const Strand& st = h.mStrands[0];
      // The acceleration is taken before and after the segment stage, since that stage changes it
      // as well as the position.
      if (stage == 1) afterForcesAccel = st.mJoints[1].mAccel;
      if (stage == 2) {
        afterSegmentsAccel = st.mJoints[1].mAccel;
        pos1 = st.mJoints[1].mPositionWorld;
        pos2 = st.mJoints[2].mPositionWorld;
      }
    });
    h.TickAnimation(kStep);
    if (c.restored) {
      EXPECT_NEAR(glm::length(pos1), 0.1f, 1e-6f);
      EXPECT_NEAR(glm::distance(pos1, pos2), 0.1f, 1e-6f);  // the next pair from the moved child
      EXPECT_NE(afterSegmentsAccel, afterForcesAccel);
    } else {
      EXPECT_EQ(pos1, c.childAt);
      EXPECT_EQ(afterSegmentsAccel, afterForcesAccel);  // no bend spring, nothing removed
      EXPECT_NEAR(glm::distance(pos1, pos2), 0.1f, 1e-6f);
    }
    Object::DestroyImmediate(&h.gameObject());
  }
}

TEST_F(HairRendererTest, BendSpringActsOnlyAboveItsThresholds) {
  struct Case {
    const char* name;
    float spring;
    float degrees;
    bool acts;
  };
  // The springs 0.01 and 5 and the angles 0.9 and 30 lie on either side of the limits; a negative
  // spring passes its limit by magnitude and pushes away from rest.
  const std::vector<Case> cases = {
      {"weak spring", 0.01f, 30.0f, false},
      {"small bend", 5.0f, 0.9f, false},
      {"bent", 5.0f, 30.0f, true},
      {"negative spring", -5.0f, 30.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Strand s = HangingStrand({0, 0, 0}, 2, 0.1f);
    s.mJoints[0].mInfo.mTangentSpring = c.spring;
    // With forces off, the spring is the only source of acceleration in the probe.
    for (Joint& j : s.mJoints) j.mInfo.mExternalForce = j.mInfo.mDynamicForce = glm::vec3(0.0f);
    HairRenderer& h = Direct({s});
    const float a = glm::radians(c.degrees);
    h.mStrands[0].mJoints[1].mPositionWorld = glm::vec3(std::sin(a), -std::cos(a), 0.0f) * 0.1f;
    glm::vec3 accel{};
    Access::SetProbe(h, [&](int stage) {
      if (stage == 2) accel = h.mStrands[0].mJoints[1].mAccel;
    });
    h.TickAnimation(kStep);
    if (!c.acts) {
      EXPECT_EQ(accel, glm::vec3(0.0f));
    } else {
      // Back towards the rest direction (-x for a positive spring), angle × spring strong,
      // less its share along the segment.
      const float expected = -c.spring * c.degrees * std::sin(a) * std::cos(a) * std::cos(a);
      EXPECT_NEAR(accel.x, expected, 1e-3f * std::fabs(expected));
    }
    Object::DestroyImmediate(&h.gameObject());
  }
}

TEST_F(HairRendererTest, SweepStationCountTable) {
  struct Case {
    float lenA, lenB, radiusA, radiusB;
    int most;
    int stations;
  };
  // Each end asks for ceil(4 × travel / radius) + 1 stations and the larger count wins, held
  // between 2 and the collider's maximum; a maximum of 1 or 0 wins over the lower bound. If either
  // radius is not positive the answer is 2, though end B alone would ask for 21 in that row. The
  // travel of 1e30 has to be capped before it is turned into an int.
  const std::vector<Case> cases = {
      {0.0f, 0.0f, 0.1f, 0.1f, 4, 2},                                      // not moved: two stations
      {0.01f, 0.026f, 0.1f, 0.1f, 10, 3},                                  // ceil(1.04) = 2 per radius, plus one
      {0.1f, 0.0f, 0.1f, 0.1f, 10, 5},    {0.1f, 0.0f, 0.1f, 0.1f, 4, 4},  // capped
      {1e30f, 0.0f, 0.1f, 0.1f, 6, 6},                                     // no overflow
      {0.5f, 0.5f, 0.0f, 0.1f, 4, 2},                                      // a radius of 0: two
      {0.5f, 0.5f, -1.0f, 0.1f, 1, 1},    {0.0f, 0.0f, 0.1f, 0.1f, 1, 1}, {0.0f, 0.0f, 0.1f, 0.1f, 0, 0},
  };
  for (const Case& c : cases) {
    ColliderInfo col;
    col.mRadiusA = c.radiusA;
    col.mRadiusB = c.radiusB;
    col.mMaxSweepSteps = c.most;
    EXPECT_EQ(HairRenderer::SweepStationCount(col, c.lenA, c.lenB), c.stations)
        << c.lenA << " " << c.lenB << " " << c.radiusA << " " << c.most;
  }
}

TEST_F(HairRendererTest, SweepPushesAlongTheTravelAndOneStationLeavesJointsAlone) {
  // A capsule along x that travelled +z by 0.2 through a joint at z 0.05 from its current axis.
  // Two stations: only the current pose acts and the joint leaves by the near side (-z);
  // four: the stations on the way carry it ahead of the capsule (+z).
  struct Case {
    const char* name;
    int most;
    bool moved;
    float z;
  };
  for (const Case& c :
       std::vector<Case>{{"one station", 1, false, 0.0f}, {"two", 2, true, -0.1f}, {"four", 4, true, 0.1f}}) {
    SCOPED_TRACE(c.name);
    // The root is 1 above the capsule, out of its reach; only joint 1 is tested.
    Strand s = HangingStrand({0, 1, 0}, 2, 0.1f);
    HairRenderer& h = Direct({s});
    ColliderInfo col;
    col.mRadiusA = col.mRadiusB = 0.1f;
    col.mSweep = true;
    col.mMaxSweepSteps = c.most;
    // The ancestor positions are where the sweep begins and the root positions where it ends, here
    // from z -0.2 to z 0.
    col.mAncestorPosA = {-1.0f, 0.0f, -0.2f};
    col.mAncestorPosB = {1.0f, 0.0f, -0.2f};
    col.mRootPosA = {-1.0f, 0.0f, 0.0f};
    col.mRootPosB = {1.0f, 0.0f, 0.0f};
    h.mColliders.push_back(col);
    glm::vec3 before{}, after{};
    Access::SetProbe(h, [&](int stage) {
      // Stage 3 overwrites whatever the forces and segments did, so the sweep starts from an exact
      // position.
      if (stage == 3) h.mStrands[0].mJoints[1].mPositionWorld = before = {0.0f, 0.0f, -0.05f};
      if (stage == 4) after = h.mStrands[0].mJoints[1].mPositionWorld;
    });
    h.TickAnimation(kStep);
    if (!c.moved) {
      EXPECT_EQ(after, before);
    } else {
      // Both results lie on the final capsule's surface, 0.1 from its axis at z 0, on opposite
      // sides.
      EXPECT_NEAR(after.z, c.z, 1e-5f);
      EXPECT_NEAR(after.y, 0.0f, 1e-5f);
    }
    Object::DestroyImmediate(&h.gameObject());
  }
}

TEST_F(HairRendererTest, SweepStationPushesAtMostSixteenStepsAndPutsOvershootOnTheSurface) {
  // A capsule along x, r 0.1, not denying, so only the first of its stations moves joints.
  struct Case {
    const char* name;
    glm::vec3 ancestorA, rootA, ancestorB, rootB;
    int most;
    glm::vec3 start;
    glm::vec3 expected;
  };
  // Two steps of 0.01 take (0, 0.099, 0) to (0, 0.099, 0.02), 0.101 from the axis and so just
  // outside. The expected point is that one scaled back to length 0.1.
  const float over = glm::length(glm::vec2(0.099f, 0.02f));
  // A step is a tenth of the radius, along the two ends' directions of travel blended at the
  // joint's place on the axis. In the last case end B stands still, so the middle gets half a
  // step, 0.005, and 16 × 0.005 = 0.08 moves the joint from -0.025 to 0.055, which is still within
  // 0.1 of the station's axis.
  const std::vector<Case> cases = {
      // Both ends travelled +z: steps of 0.01 from the axis leave it after about ten.
      {"from the axis", {-1, 0, 0}, {-1, 0, 5}, {1, 0, 0}, {1, 0, 5}, 3, {0, 0, 0}, {0, 0, 0.1f}},
      // Two steps cross the surface: put back on it.
      {"overshoot",
       {-1, 0, 0},
       {-1, 0, 5},
       {1, 0, 0},
       {1, 0, 5},
       3,
       {0, 0.099f, 0},
       {0, 0.0099f / over, 0.002f / over}},
      // Only end A travelled: half steps at the middle; 16 of them leave the joint inside.
      {"still inside", {-1, 0, -0.05f}, {-1, 0, 0}, {1, 0, 0}, {1, 0, 0}, 2, {0, 0, -0.025f}, {0, 0, 0.055f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HairRenderer& h = Direct({HangingStrand({0, 1, 0}, 2, 0.1f)});
    ColliderInfo col;
    col.mRadiusA = col.mRadiusB = 0.1f;
    col.mSweep = true;
    col.mDeny = false;
    col.mMaxSweepSteps = c.most;
    col.mAncestorPosA = c.ancestorA;
    col.mRootPosA = c.rootA;
    col.mAncestorPosB = c.ancestorB;
    col.mRootPosB = c.rootB;
    h.mColliders.push_back(col);
    glm::vec3 after{};
    Access::SetProbe(h, [&](int stage) {
      if (stage == 3) h.mStrands[0].mJoints[1].mPositionWorld = c.start;
      if (stage == 4) after = h.mStrands[0].mJoints[1].mPositionWorld;
    });
    h.TickAnimation(kStep);
    EXPECT_NEAR(glm::distance(after, c.expected), 0.0f, 1e-5f) << after.x << " " << after.y << " " << after.z;
    Object::DestroyImmediate(&h.gameObject());
  }
}

TEST_F(HairRendererTest, JointAgainstColliderTable) {
  struct Case {
    const char* name;
    glm::vec3 a, dir;
    float len;
    bool deny;
    glm::vec3 joint;
    glm::vec3 movedTo;
    float weight;
  };
  const glm::vec3 x(1.0f, 0.0f, 0.0f);
  // The weight is 1 - d² / s², with d the distance before any push and s the soft radius at the
  // joint's place: 0.05 from the axis gives 1 - 0.0025 / 0.04 = 0.9375. Past an end the nearest
  // end decides, so x 2.1 is pushed to 2.15. A joint exactly on the axis or centre has no
  // direction out, and a substitute one is used.
  const std::vector<Case> cases = {
      // r 0.1, s 0.2 at x 0.5: inside both, put on the hard surface, weighed from before the move.
      {"inside both", {0, 0, 0}, x, 2.0f, true, {1.0f, 0.05f, 0.0f}, {1.0f, 0.1f, 0.0f}, 1.0f - 0.0025f / 0.04f},
      {"inside, not denied",
       {0, 0, 0},
       x,
       2.0f,
       false,
       {1.0f, 0.05f, 0.0f},
       {1.0f, 0.05f, 0.0f},
       1.0f - 0.0025f / 0.04f},
      {"soft only", {0, 0, 0}, x, 2.0f, true, {1.0f, 0.15f, 0.0f}, {1.0f, 0.15f, 0.0f}, 1.0f - 0.0225f / 0.04f},
      {"outside", {0, 0, 0}, x, 2.0f, true, {1.0f, 0.3f, 0.0f}, {1.0f, 0.3f, 0.0f}, 0.0f},
      {"past end B", {0, 0, 0}, x, 2.0f, true, {2.1f, 0.0f, 0.0f}, {2.15f, 0.0f, 0.0f}, 1.0f - 0.01f / 0.09f},
      // No axis: a sphere of radius A at end A.
      {"no axis", {0, 0, 0}, {0, 0, 0}, 0.0f, true, {0.0f, 0.0f, 0.02f}, {0.0f, 0.0f, 0.05f}, 1.0f - 0.0004f / 0.01f},
      {"sphere centre", {0, 0, 0}, {0, 0, 0}, 0.0f, true, {0.0f, 0.0f, 0.0f}, {0.0f, 0.05f, 0.0f}, 1.0f},
      {"on the axis", {0, 0, 0}, x, 2.0f, true, {1.0f, 0.0f, 0.0f}, {1.0f, -0.1f, 0.0f}, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ColliderInfo col;
    col.mRadiusA = 0.05f;
    col.mRadiusB = 0.15f;
    col.mSoftRadiusA = 0.1f;
    col.mSoftRadiusB = 0.3f;
    col.mDeny = c.deny;
    Joint j;
    j.mPositionWorld = c.joint;
    const float w = HairRenderer::UpdateJointAgainstCollider(j, col, c.a, c.dir, c.len);
    EXPECT_NEAR(w, c.weight, 1e-5f);
    EXPECT_NEAR(glm::distance(j.mPositionWorld, c.movedTo), 0.0f, 1e-5f);
  }
  // The projection is a fraction of the axis held to 0..1; the height of 5 above the axis plays no
  // part. 0.5 along a length of 2 gives 0.25.
  EXPECT_EQ(HairRenderer::PositionToColliderProjection({-1, 0, 0}, {0, 0, 0}, x, 2.0f), 0.0f);
  EXPECT_EQ(HairRenderer::PositionToColliderProjection({3, 5, 0}, {0, 0, 0}, x, 2.0f), 1.0f);
  EXPECT_EQ(HairRenderer::PositionToColliderProjection({0.5f, 5, 0}, {0, 0, 0}, x, 2.0f), 0.25f);
}

TEST_F(HairRendererTest, SkinningWeighsInfluencesAndRotatesWithTheSegments) {
  // One strand along +x at rest, bent at the first joint to point down.
  Strand s;
  for (int i = 0; i < 3; ++i) {
    Joint j;
    j.mInfo.mPosition = {0.1f * i, 0.0f, 0.0f};
    j.mInfo.mRigidDirection = {1.0f, 0.0f, 0.0f};
    j.mInfo.mRigidLength = 0.1f;
    j.mInfo.mSelfMaxOffset = 1.0f;
    j.mInfo.mPositionDamp = j.mInfo.mVelocityDamp = 0.0f;
    s.mJoints.push_back(j);
  }
  s.mJoints[2].mInfo.mDontRotate = true;
  Strand single;
  single.mJoints.push_back(Joint{});
  single.mJoints[0].mInfo.mRigidDirection = {1.0f, 0.0f, 0.0f};
  HairRenderer& h = Direct({s, single});
  h.mStrands[0].mJoints[1].mPositionWorld = h.mStrands[0].mJoints[1].mPositionLocal = {0.0f, -0.1f, 0.0f};
  h.mStrands[0].mJoints[2].mPositionWorld = h.mStrands[0].mJoints[2].mPositionLocal = {0.0f, -0.2f, 0.0f};
  Vertex empty;
  Vertex onRoot;
  onRoot.mStrandIndex = {0, -1, -1, -1};
  onRoot.mJointIndex = {0, 0, 0, 0};
  onRoot.mJointWeight = {1.0f, 0.0f, 0.0f, 0.0f};
  onRoot.mBlendPosition[0] = {0.05f, 0.0f, 0.0f};
  onRoot.mBindNormal = {0.0f, 1.0f, 0.0f};
  Vertex shared = onRoot;
  // Slots 0 and 2 are empty but hold weight 9 and offset 9, so an influence counted by mistake
  // would throw the vertex far off.
  shared.mStrandIndex = {-1, 0, -1, 0};
  shared.mJointIndex = {0, 1, 0, 2};
  shared.mJointWeight = {9.0f, 0.5f, 9.0f, 0.5f};
  shared.mBlendPosition = {glm::vec3(9.0f), glm::vec3(0.05f, 0.0f, 0.0f), glm::vec3(9.0f),
                           glm::vec3(0.05f, 0.0f, 0.0f)};
  Vertex onSingle = onRoot;
  onSingle.mStrandIndex[0] = 1;
  h.mVertexInfo = {empty, onRoot, shared, onSingle};
  // Direct hair has no start-up to size its outputs, so this is done by hand, one per vertex
  // record.
  Access::SizeOutputs(h, 4);
  h.TickAnimation(kStep);
  const std::vector<glm::vec3> v = Access::Vertices(h);
  const std::vector<glm::vec3> n = Access::Normals(h);
  // Zero, not the 7 put there before: a vertex of no influence is written too.
  EXPECT_EQ(v[0], glm::vec3(0.0f));
  EXPECT_EQ(n[0], glm::vec3(0.0f));
  // The root's segment now points down: +x turns to -y.
  EXPECT_NEAR(glm::distance(v[1], glm::vec3(0.0f, -0.05f, 0.0f)), 0.0f, 1e-4f);
  // The same quarter turn takes the normal from +y to +x.
  EXPECT_NEAR(glm::distance(n[1], glm::vec3(1.0f, 0.0f, 0.0f)), 0.0f, 1e-4f);
  // Half on joint 1 and half on the last joint, which keeps the identity (mDontRotate); the
  // empty slots' weights do not count.
  const glm::vec3 j1 = h.mStrands[0].mJoints[1].mPositionLocal;
  const glm::vec3 j2 = h.mStrands[0].mJoints[2].mPositionLocal;
  const glm::vec3 j1Blend = h.mStrands[0].mJoints[1].mRotation * glm::vec3(0.05f, 0.0f, 0.0f);
  EXPECT_NEAR(glm::distance(v[2], 0.5f * (j1 + j1Blend) + 0.5f * (j2 + glm::vec3(0.05f, 0.0f, 0.0f))), 0.0f, 1e-5f);
  // The last joint with rotation takes the one before it; a strand of one joint keeps the identity.
  h.mStrands[0].mJoints[2].mInfo.mDontRotate = false;
  h.TickAnimation(kStep);
  const glm::quat r1 = h.mStrands[0].mJoints[1].mRotation;
  const glm::quat r2 = h.mStrands[0].mJoints[2].mRotation;
  // Equal to the bit, since the last joint has no segment of its own to take a direction from.
  EXPECT_EQ(r1, r2);
  EXPECT_EQ(h.mStrands[1].mJoints[0].mRotation, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  EXPECT_NEAR(glm::distance(Access::Vertices(h)[3], glm::vec3(0.05f, 0.0f, 0.0f)), 0.0f, 1e-6f);
}

// ---- the hierarchy and the markers ----

TEST_F(HairRendererTest, FirstCommonAncestorTable) {
  GameObject* root = GameObject::Create("Root");
  GameObject* a = GameObject::Create("A", root);
  GameObject* a1 = GameObject::Create("A1", a);
  GameObject* a11 = GameObject::Create("A11", a1);
  GameObject* b = GameObject::Create("B", root);
  GameObject* b1 = GameObject::Create("B1", b);
  GameObject* lone = GameObject::Create("Lone");
  struct Case {
    GameObject *x, *y, *expected;
  };
  // An object counts as its own ancestor, so A11 with A gives A and A1 with itself gives A1.
  // Objects in separate trees, or a null, give null.
  const std::vector<Case> cases = {
      {a11, a, a},    {a, a11, a},          {a1, a1, a1},          {a11, b1, root},
      {b1, a1, root}, {a11, lone, nullptr}, {nullptr, a, nullptr},
  };
  for (const Case& c : cases)
    EXPECT_EQ(HairRenderer::FirstCommonAncestor(c.x, c.y), c.expected)
        << (c.x ? c.x->name() : "null") << " " << (c.y ? c.y->name() : "null");
}

TEST_F(HairRendererTest, DebugMarkersFollowTheStationsAndAreClonedAnewWhenTheirNumberChanges) {
  HairRenderer& h = MakeStandardHair(1, 3);
  GameObject* capA = GameObject::Create("CapA", model);
  GameObject* capB = GameObject::Create("CapB", model);
  capA->transform().SetLocalPosition({-0.3f, 1.5f, 0.0f});
  capB->transform().SetLocalPosition({0.3f, 1.5f, 0.0f});
  ColliderInfo cap = Capsule(capA, capB, 0.1f);
  cap.mSweep = true;
  cap.mMaxSweepSteps = 8;
  cap.mRadiusB = 0.2f;
  h.mColliders.push_back(cap);
  h.mColliders.push_back(Capsule(capA, capB, 0.1f));  // not sweeping: no markers
  auto tpl = Template::Parse(R"({"name": "Marker"})", "Marker.json");
  h.debugObjTemplate = tpl;
  hair->SetActive(true);
  engine.Step(kStep);
  const ColliderInfo& col = h.mColliders[0];
  // Two markers per station, end A then end B, in the order of the stations.
  ASSERT_EQ(col.mDebuggers.size(), 4u);  // two stations at rest
  EXPECT_TRUE(h.mColliders[1].mDebuggers.empty());
  // Held by handle: the marker is freed once destroyed.
  const Ref<GameObject> first = col.mDebuggers[0];
  ASSERT_TRUE(first);
  EXPECT_EQ(first->transform().localScale(), glm::vec3(0.1f));
  EXPECT_EQ(col.mDebuggers[1]->transform().localScale(), glm::vec3(0.2f));
  // Index 3 is end B of the second and last station, the current pose.
  EXPECT_NEAR(glm::distance(col.mDebuggers[3]->transform().position(), capB->transform().position()), 0.0f, 1e-5f);
  engine.Step(kStep);
  EXPECT_EQ(col.mDebuggers[0].Get(), first.Get());  // same number: kept
  // Travel 0.12 at end A: ceil(0.12 × 4 / 0.1) + 1 = 6 stations.
  capA->transform().SetLocalPosition({-0.3f, 1.5f, 0.12f});
  engine.Step(kStep);
  ASSERT_EQ(col.mDebuggers.size(), 12u);
  EXPECT_NE(col.mDebuggers[0].Get(), first.Get());
  // Index 4 is end A of station 2 of 0..5, two fifths of the way: 0.12 × 2 / 5 = 0.048.
  EXPECT_NEAR(glm::distance(col.mDebuggers[4]->transform().position(), glm::vec3(-0.3f, 1.5f, 0.048f)), 0.0f, 1e-5f);
  engine.Step(kStep);  // the first set is gone at the end of the frame
  EXPECT_FALSE(first);

  // Without a template nothing is cloned.
  HairRenderer& plain = MakeStandardHair(1, 3);
  // New ends under the new model: the fixture's model pointer now names the second hierarchy.
  cap.mRootA = GameObject::Create("CapA", model);
  cap.mRootB = GameObject::Create("CapB", model);
  plain.mColliders.push_back(cap);
  hair->SetActive(true);
  engine.Step(kStep);
  EXPECT_TRUE(plain.mColliders[0].mDebuggers.empty());
}

}  // namespace

namespace {

// ---- the sample heroes' hair ----

std::string ReadText(const std::string& path) {
  // Binary mode leaves line ends alone. A file that cannot be opened reads as an empty string,
  // which the JSON parse then rejects.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The hair the generator wrote for a hero: its template object alone, on its glTF mesh.
TEST_F(HairRendererTest, SampleHeroHairAtRestReproducesItsMeshAndHangsClearOfTheHelmet) {
  const auto pawn =
      nlohmann::ordered_json::parse(ReadText(GAME_SOURCE_DIR "/data/Bundles/model/pawn/pawn_101.template.json"));
  // Bip01 / Pelvis / Spine / Neck / Head / HairStrands.
  const auto& head = pawn["children"][0]["children"][0]["children"][2]["children"][2]["children"][0];
  // The path above goes by child index, so the name is checked in case the order of the children
  // has changed.
  ASSERT_EQ(head["name"], "Bip01 Head");
  const auto hairNode = std::find_if(head["children"].begin(), head["children"].end(),
                                     [](const auto& c) { return c["name"] == "HairStrands"; });
  ASSERT_NE(hairNode, head["children"].end());
  // The rig alone (its nodes carry no other component), the hair without its renderer.
  nlohmann::ordered_json doc = pawn["children"][0];
  auto& hairInDoc = doc["children"][0]["children"][2]["children"][2]["children"][0]["children"];
  for (auto& c : hairInDoc)
    if (c["name"] == "HairStrands") {
      nlohmann::ordered_json kept = nlohmann::ordered_json::array();
      for (const auto& component : c["components"])
        if (component["type"] != "MeshRenderer") kept.push_back(component);
      c["components"] = kept;
    }
  LogCapture log;
  auto tpl = Template::Parse(doc.dump(), "Rig.json");
  ASSERT_TRUE(tpl);
  auto model = ModelAsset::Parse(ReadText(GAME_SOURCE_DIR "/data/Bundles/model/mesh/hair_101.gltf"), "hair_101.gltf");
  ASSERT_TRUE(model);
  ASSERT_EQ(model->meshes().size(), 1u);
  GameObject* rig = Instantiate(*tpl);
  GameObject* o = rig->FindDeep("HairStrands");
  ASSERT_NE(o, nullptr);
  o->GetComponent<MeshFilter>()->SetSharedMesh(model->meshes()[0]);
  HairRenderer& h = *o->GetComponent<HairRenderer>();
  engine.Step(kStep);
  engine.Step(kStep);
  ASSERT_TRUE(h.running()) << "no warning expected";
  EXPECT_TRUE(log.Entries().empty());
  const std::vector<glm::vec3>& rest = model->meshes()[0]->vertices();
  const std::vector<glm::vec3>& shown = h.generatedMesh()->vertices();
  ASSERT_EQ(shown.size(), rest.size());
  // The second frame shows the first tick, so the hair has had one tick to stray from its rest
  // shape; 0.005 is the allowance for that.
  for (size_t i = 0; i < rest.size(); ++i) ASSERT_LT(glm::distance(shown[i], rest[i]), 0.005f) << i;
  // Ten seconds later it still hangs outside the helmet (radius 0.14 about the head's axis
  // from y -0.10 to 0.16) and below its crest.
  for (int f = 0; f < 600; ++f) engine.Step(kStep);
  for (const Strand& s : h.mStrands)
    for (size_t i = 1; i < s.mJoints.size(); ++i) {
      // Positions are local, so the limits below hold wherever the rig stands.
      const glm::vec3 p = s.mJoints[i].mPositionLocal;
      EXPECT_TRUE(Finite(p));
      // The radius is checked only at the helmet's own height; joints below or above it may come
      // nearer to the axis.
      if (p.y > -0.1f && p.y < 0.16f) {
        EXPECT_GT(glm::length(glm::vec2(p.x, p.z)), 0.14f) << i;
      }
      EXPECT_LT(p.y, 0.36f);
    }
  EXPECT_LT(h.mStrands[0].mJoints.back().mPositionLocal.y, 0.1f);
}

}  // namespace
