// Authored battle-scene helpers: effects scattered on the ground under a box at a
// steady rate, and an animator trigger fired when the battle reaches a state.

#include <gtest/gtest.h>

#include "PresentationFixture.h"
#include "battle/BattleModeBase.h"
#include "battle/BattleState.h"
#include "battle/BattleStatics.h"
#include "battle/presentation/ProduceVisualEffectOnGround.h"
#include "battle/presentation/SetAnimatorTriggerWhenBattleStateChange.h"
#include "core/VisualRandom.h"
#include "platform/Animator.h"
#include "platform/BoxCollider.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Template.h"

namespace {

// Counts scene roots only, so a copy parented under another object would be missed. The tests pass
// the name with "(Clone)", which the copies carry and the template itself does not.
int LiveCopies(const char* name) {
  int n = 0;
  GameObject::ForEachSceneRoot([&](GameObject& root) {
    if (root.name() == name) ++n;
    return true;
  });
  return n;
}

class GroundEffectTest : public PresentationFixture {
 protected:
  void TearDown() override {
    // The installed random source outlives a test, so it is taken out here even when an assertion
    // ended the test early.
    VisualRandom::Install(nullptr);
    PresentationFixture::TearDown();
  }
  // A flat ground 20 x 20 at height 0, and the spawner's 4 x 2 x 4 box above it.
  ProduceVisualEffectOnGround* Spawner(const glm::vec3& boxCentre) {
    GameObject* ground = GameObject::Create("Ground");
    auto* floor = ground->AddComponent<BoxCollider>();
    // 0.2 thick and centred at -0.1, the collider spans -0.2 to 0, which puts its top face at
    // height 0.
    floor->SetSize({20.0f, 0.2f, 20.0f});
    floor->SetCenter({0.0f, -0.1f, 0.0f});
    GameObject* area = GameObject::Create("Area");
    area->transform().SetPosition(boxCentre);
    auto* box = area->AddComponent<BoxCollider>();
    box->SetSize({4.0f, 2.0f, 4.0f});
    box->SetIsTrigger(true);
    auto* spawner = area->AddComponent<ProduceVisualEffectOnGround>();
    spawner->SetTemplate(Template::Parse(R"({"name": "E_Dust"})", "E_Dust.template.json"));
    return spawner;
  }
};

TEST_F(GroundEffectTest, EffectsComeAtTheRateOnTheGroundInsideTheBoxAndGoAfterTheirLifetime) {
  ProduceVisualEffectOnGround* spawner = Spawner({3.0f, 0.5f, -2.0f});  // the box reaches 0.5 below the ground top
  spawner->emitSpeed = 2.5f;
  spawner->lifetime = 1.5f;
  Steps(1);  // starts: 2.5 / 16 gathered
  // Each attempt draws two fractions, x first and then z. The box spans x 1 to 5 and z -4 to 0, so
  // 0.0, 1.0 gives (1, 0) and 1.0, 0.0 gives (5, -4). Installed before the first attempt, the
  // script covers exactly the two attempts of the next step.
  VisualRandom::Install(ScriptedRandom::FromFractions({0.0, 1.0, 1.0, 0.0}));
  engine.Step(1.0f - kFrame);  // 2.5 in all: two attempts, half an effect carried over
  EXPECT_FLOAT_EQ(spawner->counter(), 0.5f);
  std::vector<glm::vec3> placed;
  GameObject::ForEachSceneRoot([&](GameObject& root) {
    if (root.name() == "E_Dust(Clone)") placed.push_back(root.transform().position());
    return true;
  });
  ASSERT_EQ(placed.size(), 2u);
  EXPECT_NEAR(placed[0].x, 1.0f, 1e-4f);  // the box's corners, on the ground
  EXPECT_NEAR(placed[0].z, 0.0f, 1e-4f);
  EXPECT_NEAR(placed[1].x, 5.0f, 1e-4f);
  EXPECT_NEAR(placed[1].z, -4.0f, 1e-4f);
  for (const glm::vec3& p : placed) EXPECT_NEAR(p.y, 0.0f, 1e-4f);

  // The four scripted fractions are used up, and from here on only the number of copies matters,
  // not their places.
  VisualRandom::Install(nullptr);
  engine.Step(1.0f);  // three more (0.5 + 2.5); the first two are 1 s old
  EXPECT_EQ(LiveCopies("E_Dust(Clone)"), 5);
  // This half second also gathers 1.25, enough for one more copy: 5 + 1 - 2 = 4.
  engine.Step(0.5f);  // the first two reach 1.5 s
  EXPECT_EQ(LiveCopies("E_Dust(Clone)"), 4);
}

TEST_F(GroundEffectTest, AnAreaOverAHoleOrWithoutATemplateSpawnsNothing) {
  // This box spans x 38 to 42, while the ground ends at x = 10. Each Spawner call adds another
  // ground in the same place, so the later calls do not fill the hole.
  ProduceVisualEffectOnGround* hole = Spawner({40.0f, 0.5f, 0.0f});  // beyond the ground
  hole->emitSpeed = 10.0f;
  ProduceVisualEffectOnGround* high = Spawner({0.0f, 5.0f, 0.0f});  // the ground lies below its box
  high->emitSpeed = 10.0f;
  ProduceVisualEffectOnGround* idle = Spawner({0.0f, 0.5f, 0.0f});
  idle->SetTemplate(nullptr);
  idle->emitSpeed = 10.0f;
  // 32 frames of 1/16 s are 2 s, or 20 attempts for each spawner that has a template.
  Steps(32);
  EXPECT_EQ(LiveCopies("E_Dust(Clone)"), 0);
  // Without a hit the counter must still drop by one per attempt; otherwise it would stand near 20
  // here.
  EXPECT_LT(hole->counter(), 1.0f) << "misses use their attempts up";
  EXPECT_EQ(idle->counter(), 0.0f) << "nothing gathers before the template is there";
}

TEST_F(GroundEffectTest, TheTemplateLoadsFromItsBundle) {
  ASSERT_TRUE(StartBundles({{"effects", {{"E_Dust.template.json", R"({"name": "E_Dust"})"}}}}));
  GameObject* area = GameObject::Create("Area");
  (void)area->AddComponent<BoxCollider>();
  auto* spawner = area->AddComponent<ProduceVisualEffectOnGround>();
  spawner->bundleName = "effects";
  spawner->assetName = "E_Dust";
  // Loading takes some frames, so the wait is bounded at 20 and the assertion after it tells a
  // timeout from success.
  for (int i = 0; i < 20 && !spawner->templateAsset(); ++i) Steps(1);
  ASSERT_TRUE(spawner->templateAsset());
}

TEST_F(GroundEffectTest, TheTriggerFiresEachTimeTheBattleReachesItsState) {
  GameObject* battle = GameObject::Create("Battle");
  auto* mode = battle->AddComponent<BattleModeBase>();
  (void)battle->AddComponent<BattleStatics>();
  GameObject* prop = GameObject::Create("Prop");
  auto* animator = prop->AddComponent<Animator>();
  animator->SetControllerPath("Character/DialogueAnimController");
  auto* trigger = prop->AddComponent<SetAnimatorTriggerWhenBattleStateChange>();
  trigger->state = static_cast<int32_t>(BattleState::InProgress);
  trigger->trigger = "Thrilled";
  // The records are shared by all animators, so they are emptied after the setup to leave only
  // calls made by the state changes.
  Animator::ClearRecords();
  // InProgress is reached twice with another state between, which is why two triggers are
  // expected. No frame is stepped here, so the component must react during the state change
  // itself.
  for (BattleState s : {BattleState::Countdown, BattleState::InProgress, BattleState::EndPending,
                        BattleState::InProgress, BattleState::Ended})
    mode->ChangeStateTo(s);
  int fired = 0;
  for (const auto& call : Animator::Records())
    if (call.call == "SetTrigger" && call.detail == "Thrilled") ++fired;
  EXPECT_EQ(fired, 2);
  // These components are added by their registered names, and a null result means that the name
  // produced no component.
  for (const char* marker :
       {"QuickTimeEvent", "CameraBrainShutdownWhenBattleEnds", "MergeCutscene", "SendAnimationEventActStateExit"})
    EXPECT_NE(ComponentRegistry::Add(*prop, marker), nullptr) << marker;
}

}  // namespace
