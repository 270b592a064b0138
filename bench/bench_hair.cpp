// Strand hair: the worker's tick for a hero-sized head of hair (24 strands of 6 joints,
// about a thousand skinned vertices, a sweeping capsule and a still one), and the main
// thread's share of a frame (matrices, collider positions and the copy of the skinned
// vertices into the mesh) while the worker runs on its own thread.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Mesh.h"
#include "platform/MeshFilter.h"
#include "platform/RenderWorker.h"
#include "platform/Transform.h"
#include "render/HairRenderer.h"

namespace {

constexpr int kStrands = 24;
constexpr int kJoints = 6;
constexpr int kVerticesPerJoint = 7;

// A ring of strands hanging from the crown, each joint skinning a few ribbon vertices.
void FillHair(HairRenderer& h) {
  for (int s = 0; s < kStrands; ++s) {
    const float a = 6.2831853f * static_cast<float>(s) / kStrands;
    const glm::vec3 root(0.1f * std::cos(a), 0.0f, 0.1f * std::sin(a));
    Strand strand;
    for (int j = 0; j < kJoints; ++j) {
      Joint joint;
      joint.mInfo.mPosition = root + glm::vec3(0.0f, -0.06f * static_cast<float>(j), 0.0f);
      joint.mInfo.mRigidDirection = {0.0f, -1.0f, 0.0f};
      joint.mInfo.mRigidLength = 0.06f;
      joint.mInfo.mSelfMaxOffset = j == 0 ? 0.0f : 0.05f;
      joint.mInfo.mTangentSpring = 0.3f;
      joint.mInfo.mPositionDamp = 60.0f;
      joint.mInfo.mVelocityDamp = 6.0f;
      joint.mInfo.mExternalForce = {0.0f, -9.8f, 0.0f};
      joint.mInfo.mDynamicForce = {1.5f, 0.0f, 0.5f};
      joint.mPositionWorld = joint.mPositionLocal = joint.mInfo.mPosition;
      strand.mJoints.push_back(joint);
      for (int v = 0; v < kVerticesPerJoint; ++v) {
        Vertex x;
        x.mStrandIndex = {s, j + 1 < kJoints ? s : -1, -1, -1};
        x.mJointIndex = {j, j + 1 < kJoints ? j + 1 : 0, 0, 0};
        x.mJointWeight = {0.7f, 0.3f, 0.0f, 0.0f};
        x.mBlendPosition[0] = x.mBlendPosition[1] = {0.004f * static_cast<float>(v - 3), 0.0f, 0.0f};
        x.mBindNormal = {0.0f, 0.0f, 1.0f};
        h.mVertexInfo.push_back(x);
      }
    }
    h.mStrands.push_back(std::move(strand));
  }
}

ColliderInfo Capsule(GameObject* a, GameObject* b, bool sweep) {
  ColliderInfo c;
  c.mRootA = a;
  c.mRootB = b;
  c.mRadiusA = c.mRadiusB = 0.09f;
  c.mSoftRadiusA = c.mSoftRadiusB = 0.13f;
  c.mPushForce = {0.0f, 0.0f, 2.0f};
  c.mSweep = sweep;
  return c;
}

// TickAnimation on a component whose worker is not running: strands stepped per second.
void BM_HairTick(benchmark::State& state) {
  Engine engine;
  GameObject* o = GameObject::Create("Hair");
  HairRenderer& h = *o->AddComponent<HairRenderer>();
  FillHair(h);
  ColliderInfo head = Capsule(nullptr, nullptr, false);
  head.mRootPosA = {0.0f, -0.05f, 0.0f};
  head.mRootPosB = {0.0f, 0.1f, 0.0f};
  ColliderInfo neck = Capsule(nullptr, nullptr, true);
  neck.mMaxSweepSteps = 6;
  neck.mAncestorPosA = {-0.2f, -0.25f, -0.1f};
  neck.mAncestorPosB = {0.2f, -0.25f, -0.1f};
  neck.mRootPosA = {-0.2f, -0.25f, 0.0f};
  neck.mRootPosB = {0.2f, -0.25f, 0.0f};
  h.mColliders = {head, neck};
  for (auto _ : state) h.TickAnimation(1.0f / 60.0f);
  benchmark::DoNotOptimize(h.mStrands[0].mJoints[kJoints - 1].mPositionWorld);
  state.SetItemsProcessed(state.iterations() * kStrands);
  state.counters["vertices"] = static_cast<double>(h.mVertexInfo.size());
}
BENCHMARK(BM_HairTick);

// One engine step over a started hair whose worker runs on its own thread: the main
// thread refreshes matrices and colliders and copies the mesh, never waiting for a tick.
void BM_HairMainThreadFrame(benchmark::State& state) {
  RenderWorker::SetMode(RenderWorker::Mode::Threaded);
  {
    Engine engine;
    GameObject* model = GameObject::Create("Model");
    GameObject* neckA = GameObject::Create("NeckA", model);
    GameObject* neckB = GameObject::Create("NeckB", model);
    neckA->transform().SetLocalPosition({-0.2f, 1.35f, 0.0f});
    neckB->transform().SetLocalPosition({0.2f, 1.35f, 0.0f});
    GameObject* hair = GameObject::Create("Hair", model);
    hair->transform().SetLocalPosition({0.0f, 1.6f, 0.0f});
    hair->SetActive(false);
    HairRenderer& h = *hair->AddComponent<HairRenderer>();
    FillHair(h);
    auto mesh = std::make_shared<Mesh>("HairRibbons");
    mesh->SetVertices(std::vector<glm::vec3>(h.mVertexInfo.size(), glm::vec3(0.0f)));
    hair->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    h.mColliders = {Capsule(neckA, neckB, true)};
    hair->SetActive(true);
    engine.Step(1.0f / 60.0f);
    if (!h.running()) state.SkipWithError("the hair did not start");
    float t = 0.0f;
    for (auto _ : state) {
      t += 1.0f / 60.0f;
      model->transform().SetLocalPosition({0.1f * std::sin(t), 0.0f, 0.0f});
      engine.Step(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations());
  }
  RenderWorker::SetMode(RenderWorker::Mode::Inline);
}
BENCHMARK(BM_HairMainThreadFrame);

}  // namespace
