// Cost of the heroes' leg shadows: a frame of eight legged models under one and two shadow
// lights over a ground box (capsules, four ground rays and a hundred light directions per
// model and light, the vertex hand-over to the meshes), without drawing.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/BoxCollider.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Light.h"
#include "platform/Resources.h"
#include "platform/Transform.h"
#include "render/ShadowLight.h"
#include "render/ShadowRenderer.h"

namespace {

void MakeHero(int i) {
  GameObject* hero = GameObject::Create("Hero_" + std::to_string(i));
  hero->transform().SetPosition({static_cast<float>(i % 4) * 1.5f, 0.0f, static_cast<float>(i / 4) * 1.5f});
  auto socket = [hero](const char* name, const glm::vec3& local) {
    GameObject* o = GameObject::Create(name, hero);
    o->transform().SetLocalPosition(local);
    return Ref<GameObject>(o);
  };
  ShadowRig rig;
  rig.leftThigh = socket("Bip01 L Thigh", {-0.12f, 0.9f, 0.0f});
  rig.leftFootSocket = socket("Socket_Foot_L", {-0.12f, 0.05f, 0.05f});
  rig.rightThigh = socket("Bip01 R Thigh", {0.12f, 0.9f, 0.0f});
  rig.rightFootSocket = socket("Socket_Foot_R", {0.12f, 0.05f, 0.05f});
  rig.shadowRadiusAtFoot = 0.12f;
  rig.shadowRadiusAtRoot = 0.17f;
  rig.name = hero->name();
  hero->AddComponent<ShadowRenderer>()->Setup(rig);
}

void BM_LegShadowFrame(benchmark::State& state) {
  Resources::SetRoot(GAME_SOURCE_DIR "/data/Resources");
  Engine engine;
  GameObject* camera = GameObject::Create("Camera");
  camera->SetTag("MainCamera");
  camera->transform().SetPosition({2, 4, -8});
  (void)camera->AddComponent<Camera>();
  GameObject* ground = GameObject::Create("Ground");
  ground->transform().SetPosition({0, -0.5f, 0});
  ground->AddComponent<BoxCollider>()->SetSize({40, 1, 40});
  for (int l = 0; l < state.range(0); ++l) {
    GameObject* light = GameObject::Create("Light_" + std::to_string(l));
    light->transform().SetEulerAngles({50.0f, 30.0f + 60.0f * static_cast<float>(l), 0.0f});
    (void)light->AddComponent<Light>();
    (void)light->AddComponent<ShadowLight>();
  }
  for (int i = 0; i < 8; ++i) MakeHero(i);
  engine.Step(1.0f / 60.0f);  // the volumes are made
  for (auto _ : state) engine.Step(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * 8 * state.range(0));
}
BENCHMARK(BM_LegShadowFrame)->Arg(1)->Arg(2);

}  // namespace

BENCHMARK_MAIN();
