// The flying-resource effect: a burst spawns its icons over the generate time, each
// flies from the start towards the target, the callback hears the first and the last
// arrival, and the icons wait in the pool for the next burst.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/PlatformComponents.h"
#include "platform/RectTransform.h"
#include "ui/framework/UIResourceEffect.h"

namespace {

TEST(ResourceEffectTest, ABurstFliesToTheTargetReportsBothArrivalsAndReusesItsIcons) {
  RegisterPlatformComponents();
  Engine engine;
  GameObject* root = GameObject::Create("Effect");
  (void)root->AddComponent<RectTransform>();
  auto* effect = root->AddComponent<UIResourceEffect>();
  GameObject* pool = GameObject::Create("Pool", root);
  GameObject* icon = GameObject::Create("Icon", root);
  (void)icon->AddComponent<RectTransform>();
  effect->Init(pool, {icon});
  EXPECT_FALSE(pool->activeSelf());
  EXPECT_FALSE(icon->activeSelf()) << "the template is hidden";

  const glm::vec2 src(0.0f, 0.0f), tgt(400.0f, 300.0f);
  std::vector<int> stages;
  int frames = 0;
  float farthest = 0.0f;
  auto run = [&] {
    effect->Play(0, src, tgt, 5, 1.0f, [&](int stage) { stages.push_back(stage); });
    for (frames = 0; frames < 600 && (stages.empty() || stages.back() != 1); ++frames) {
      engine.Step(1.0f / 60.0f);
      for (int i = 0; i < root->childCount(); ++i)
        if (GameObject* c = root->GetChild(i); c != pool && c != icon && c->activeSelf())
          farthest = std::max(farthest, glm::length(c->GetComponent<RectTransform>()->anchoredPosition() - src));
    }
  };
  run();
  EXPECT_EQ(stages, (std::vector<int>{0, 1}));
  EXPECT_EQ(effect->inFlight(), 0);
  EXPECT_EQ(effect->idle(0), 5) << "every icon back in the pool";
  EXPECT_EQ(pool->childCount(), 5);
  // The spawning takes a second; each icon arrives in under a second of flight.
  EXPECT_GT(frames, 60);
  EXPECT_LT(frames, 130);
  EXPECT_GT(farthest, 0.9f * glm::length(tgt - src)) << "the icons reach the target";

  // A second burst takes the idle icons: no new copies.
  stages.clear();
  run();
  EXPECT_EQ(stages, (std::vector<int>{0, 1}));
  EXPECT_EQ(pool->childCount(), 5);
  EXPECT_EQ(root->childCount(), 2) << "the pool, the template and nothing else";

  effect->Destroy();
  engine.Step(1.0f / 60.0f);
  EXPECT_EQ(effect->idle(0), 0);
}

}  // namespace
