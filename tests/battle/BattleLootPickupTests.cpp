// The loot pickup: its content, the first tap that alone tells the listeners, a new
// set-up that makes it collectable again, and the idle rate drawn for its animator.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "battle/BattleLootPickup.h"
#include "platform/Animator.h"
#include "platform/AnimatorController.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/GraphicRaycaster.h"
#include "platform/Image.h"
#include "platform/Random.h"
#include "platform/RectTransform.h"
#include "platform/UITestDriver.h"

namespace {

// The Idle state takes its speed from AnimRate, so the value that a set-up writes there scales the
// looping clip. The default of 1 applies until then.
constexpr const char* kController = R"({
  "parameters": [{"name": "AnimRate", "type": "float", "default": 1}],
  "clips": [{"name": "Idle", "length": 1, "loop": true}],
  "layers": [{"name": "Base", "defaultState": "Idle", "states": [
      {"name": "Idle", "clip": "Idle", "speedParameter": "AnimRate"}]}]})";

class BattleLootPickupTest : public ::testing::Test {
 protected:
  // The generator is installed globally, so it is reset here to keep a scripted one from reaching
  // the next test. The objects go while mEngine still exists, since members are destroyed only
  // after TearDown.
  void TearDown() override {
    Random::Install(nullptr);
    for (GameObject* object : mObjects) GameObject::DestroyImmediate(object);
  }
  // The AnimatedRoot child and the optional Animator are in place before the pickup component is
  // added; animRoot() is expected to find the child before any Setup.
  BattleLootPickup* Make(bool withAnimator) {
    GameObject* object = mObjects.emplace_back(GameObject::Create("Loot"));
    GameObject::Create("AnimatedRoot")->SetParent(object, false);
    if (withAnimator)
      object->AddComponent<Animator>()->SetController(AnimatorController::Parse(kController, "Loot.json"));
    return object->AddComponent<BattleLootPickup>();
  }

  Engine mEngine;
  std::vector<GameObject*> mObjects;
};

TEST_F(BattleLootPickupTest, OnlyTheFirstTapAfterASetupIsReported) {
  BattleLootPickup* loot = Make(false);
  ASSERT_NE(loot->animRoot(), nullptr);
  EXPECT_EQ(loot->animRoot()->name(), "AnimatedRoot");
  std::vector<int32_t> heard;
  loot->AddPickupListener([&](BattleLootPickup& p) { heard.push_back(p.id()); });
  // This listener would add -1, so a list of exactly {7} after the taps also proves that removal
  // by the returned id works.
  const int32_t removed = loot->AddPickupListener([&](BattleLootPickup&) { heard.push_back(-1); });
  loot->RemovePickupListener(removed);

  loot->Setup(7, 250);  // no animator: nothing to drive
  EXPECT_EQ(loot->money(), 250);
  EXPECT_FALSE(loot->gearInstance());
  loot->OnTap();
  loot->OnTap();
  EXPECT_EQ(heard, std::vector<int32_t>{7});
  EXPECT_TRUE(loot->pickedUp());

  DataStructure::GearInstance gear;
  gear.mKind = 40101;
  // The listener list outlives a set-up: the lambda added before the first one also hears id 8.
  loot->Setup(8, gear);
  EXPECT_FALSE(loot->pickedUp());
  ASSERT_TRUE(loot->gearInstance());
  EXPECT_EQ(loot->gearInstance()->mKind, 40101);
  EXPECT_EQ(loot->money(), 0) << "the gear replaces the money";
  loot->OnTap();
  EXPECT_EQ(heard, (std::vector<int32_t>{7, 8}));
}

// A tap that the event system routes to the loot's object collects it.
TEST_F(BattleLootPickupTest, ATapOnItsObjectCollectsIt) {
  GameObject* canvas = mObjects.emplace_back(GameObject::Create("Canvas"));
  (void)canvas->AddComponent<RectTransform>();
  (void)canvas->AddComponent<Canvas>();
  (void)canvas->AddComponent<GraphicRaycaster>();
  BattleLootPickup* loot = Make(false);
  loot->gameObject().SetParent(canvas, false);
  // The pickup needs an area and a graphic under the canvas for the raycaster to hit it.
  loot->gameObject().AddComponent<RectTransform>()->SetSizeDelta({100.0f, 100.0f});
  (void)loot->gameObject().AddComponent<Image>();
  int heard = 0;
  loot->AddPickupListener([&](BattleLootPickup&) { ++heard; });
  loot->Setup(3, 40);
  ASSERT_TRUE(UITestDriver::TapPath("Canvas/Loot"));
  // One frame runs between the tap and the checks, so the test does not demand delivery inside
  // TapPath itself.
  mEngine.Step(1.0f / 16.0f);
  EXPECT_EQ(heard, 1);
  EXPECT_TRUE(loot->pickedUp());
}

// The rate comes from the engine's generator between 0.8 and 1.2.
TEST_F(BattleLootPickupTest, SetupDrawsTheIdleRate) {
  BattleLootPickup* loot = Make(true);
  Animator* animator = loot->gameObject().GetComponent<Animator>();
  // The expected rate is 0.8 + 0.4 * fraction, so 0.5 gives 1.0. Both ends are included, and the
  // tolerance absorbs float rounding.
  for (const auto& [fraction, rate] : std::vector<std::pair<double, float>>{{0.0, 0.8f}, {0.5, 1.0f}, {1.0, 1.2f}}) {
    Random::Install(ScriptedRandom::FromFractions({fraction}));
    loot->Setup(1, 10);
    EXPECT_NEAR(animator->GetFloat("AnimRate"), rate, 1e-5f) << fraction;
  }
}

}  // namespace
