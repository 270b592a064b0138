// A battle-sized 3-D scene drawn off-screen at 1280 x 720 by one perspective camera: a
// lit ground, 48 lit boxes each with its projected shadow, 8 skinned strips of 64
// vertices, 6 particle systems of 150 particles (alpha and additive) and 8 beams.
// BM_SceneFrame steps the engine with the renderer attached and waits for the GPU each
// frame (llvmpipe draws on the CPU); its counters are the frames per second, the draw
// calls and triangles of a frame, the heap allocations of a steady frame, and the same
// stepping without the renderer (stepping_fps) with the ratio of the two frame times.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Light.h"
#include "platform/LineRenderer.h"
#include "platform/Material.h"
#include "platform/Mesh.h"
#include "platform/MeshFilter.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleSystem.h"
#include "platform/Transform.h"

#include "RenderedFrames.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

std::shared_ptr<Material> SceneBenchMaterial(const char* shader, glm::vec4 color) {
  auto m = std::make_shared<Material>(shader, shader);
  m->SetColor("_Color", color);
  return m;
}

// A strip of 32 segments along x, each column weighted to one of two bones.
std::shared_ptr<Mesh> SkinnedStrip() {
  auto mesh = std::make_shared<Mesh>("Strip");
  std::vector<glm::vec3> vertices;
  std::vector<BoneWeight> weights;
  std::vector<uint32_t> indices;
  for (int i = 0; i < 32; ++i) {
    const float x = -0.5f + static_cast<float>(i) / 31.0f;
    vertices.insert(vertices.end(), {{x, 0.0f, 0.0f}, {x, 1.0f, 0.0f}});
    BoneWeight w;
    w.index[0] = 0;
    w.index[1] = 1;
    w.weight[1] = static_cast<float>(i) / 31.0f;
    w.weight[0] = 1.0f - w.weight[1];
    weights.insert(weights.end(), {w, w});
    if (i > 0) {
      const auto b = static_cast<uint32_t>(2 * i);
      indices.insert(indices.end(), {b - 2, b - 1, b + 1, b - 2, b + 1, b});
    }
  }
  mesh->SetVertices(std::move(vertices));
  mesh->SetTriangles(std::move(indices));
  mesh->RecalculateNormals();
  mesh->SetBoneWeights(std::move(weights));
  mesh->SetBindposes({glm::mat4(1.0f), glm::mat4(1.0f)});
  return mesh;
}

void BuildBattleScene() {
  GameObject* cameraObject = GameObject::Create("Camera");
  cameraObject->transform().SetPosition({0, 12, -16});
  cameraObject->transform().SetRotation(Transform::EulerToQuat({35, 0, 0}));
  (void)cameraObject->AddComponent<Camera>();
  GameObject* sun = GameObject::Create("Sun");
  sun->transform().SetRotation(Transform::EulerToQuat({50, 120, 0}));
  (void)sun->AddComponent<Light>();
  auto place = [](GameObject* o, std::shared_ptr<Mesh> mesh, std::vector<std::shared_ptr<Material>> materials) {
    o->AddComponent<MeshFilter>()->SetSharedMesh(std::move(mesh));
    o->AddComponent<MeshRenderer>()->SetMaterials(std::move(materials));
  };
  place(GameObject::Create("Ground"), Mesh::Plane(40.0f, 8), {SceneBenchMaterial("Lit", {0.5f, 0.6f, 0.4f, 1})});
  auto box = Mesh::Cube(1.0f);
  auto lit = SceneBenchMaterial("Lit", {0.8f, 0.3f, 0.2f, 1});
  auto shadow = SceneBenchMaterial("Effects/ProjectedShadow", glm::vec4(1.0f));
  for (int i = 0; i < 48; ++i) {
    GameObject* o = GameObject::Create("Box");
    o->transform().SetPosition(
        {-10.0f + static_cast<float>(i % 8) * 3.0f, 0.5f, -6.0f + static_cast<float>(i / 8) * 3.0f});
    place(o, box, {lit, shadow});
  }
  auto strip = SkinnedStrip();
  for (int i = 0; i < 8; ++i) {
    GameObject* body = GameObject::Create("Body");
    body->transform().SetPosition({-8.0f + 2.0f * static_cast<float>(i), 0, -9});
    GameObject* a = GameObject::Create("A", body);
    GameObject* b = GameObject::Create("B", body);
    b->transform().SetLocalPosition({0, 0.5f, 0});
    auto* skin = body->AddComponent<SkinnedMeshRenderer>();
    skin->SetSharedMesh(strip);
    skin->SetMaterials({SceneBenchMaterial("Lit", {0.2f, 0.4f, 0.9f, 1})});
    skin->SetBones({Ref<GameObject>(a), Ref<GameObject>(b)});
  }
  for (int s = 0; s < 6; ++s) {
    auto* system = GameObject::Create("Effect")->AddComponent<ParticleSystem>();
    system->Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
    system->material = s % 2 ? "Particles/Additive" : "Particles/Alpha Blended";
    system->startSize = 0.4f;
    std::vector<Particle> particles(150);
    for (size_t i = 0; i < particles.size(); ++i) {
      const float a = static_cast<float>(i) * 0.7f;
      particles[i].position = {-6.0f + 2.5f * static_cast<float>(s) + std::cos(a), 1.0f + 0.01f * static_cast<float>(i),
                               std::sin(a)};
      particles[i].startLifetime = particles[i].remainingLifetime = 1e6f;
    }
    system->SetParticles(std::move(particles));
  }
  for (int i = 0; i < 8; ++i) {
    auto* beam = GameObject::Create("Beam")->AddComponent<LineRenderer>();
    beam->SetPositions({{-9.0f + 2.5f * static_cast<float>(i), 1, -4}, {-8.0f + 2.5f * static_cast<float>(i), 2, 4}});
    beam->startWidth = beam->endWidth = 0.2f;
  }
}

void BM_SceneFrame(benchmark::State& state) { bench::MeasureRenderedFrames(state, kWidth, kHeight, BuildBattleScene); }
BENCHMARK(BM_SceneFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
