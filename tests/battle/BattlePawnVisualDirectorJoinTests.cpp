// The battle pawn's calls into its visual director: made with the pawn's visual
// interfaces, told of every damage taken and dealt and of every effect that comes and
// goes, hidden with the model.

#include <string>

#include <gtest/gtest.h>

#include "BattlePawnFixture.h"
#include "battle/BattleDamageCalc.h"
#include "battle/BattleEffect.h"
#include "battle/BattleStatics.h"
#include "battle/pawn/BattlePawn.h"
#include "battle/presentation/BattleCameraDirector.h"
#include "battle/presentation/BattlePawnVisualDirector.h"
#include "battle/presentation/BattleSlowMotion.h"
#include "battle/presentation/PawnModelLayout.h"
#include "platform/Animator.h"
#include "platform/CameraTargetGroup.h"
#include "platform/Time.h"

namespace {

class BattlePawnVisualDirectorJoinTest : public BattlePawnFixture {
 protected:
  void SetUp() override {
    // The camera rig wakes before the battle's registry, which takes the director off it
    // (through the finder that the presentation's registration installs).
    RegisterBattlePresentationComponents();
    GameObject* cameraTarget = GameObject::Create("VirtualCameraTarget");
    cameraTarget->SetTag("VirtualCameraTarget");
    (void)cameraTarget->AddComponent<CameraTargetGroup>();
    mCamera = cameraTarget->AddComponent<BattleCameraDirector>();
    BattlePawnFixture::SetUp();
    UseHookAutoAttack();
    mAttacker = Make(Hero(101, {40101}), 1, 1, {-15, 0, -15});
    mTarget = Make(Hero(102, {40101}), 2, 2, {-14, 0, -15});
    ASSERT_TRUE(mAttacker && mTarget);
    Steps(1);
    mTarget->SetHPforcefully(1000, 1000);
  }
  static int Count(const std::string& asset) {
    int n = 0;
    const std::string name = "_VisualEffect_" + asset;
    GameObject::ForEachSceneRoot([&](GameObject& root) {
      n += root.name() == name ? 1 : 0;
      return true;
    });
    return n;
  }

  void TearDown() override {
    if (BattleSlowMotion* slow = BattleSlowMotion::instance()) Object::DestroyImmediate(&slow->gameObject());
    Time::SetTimeScale(1.0f);
    BattlePawnFixture::TearDown();
  }
  // The slow motion the killing blow on victim asked for (its scale), 0 for none.
  float DeathSlowMotion(BattlePawn& killer, BattlePawn& victim) {
    if (BattleSlowMotion* slow = BattleSlowMotion::instance()) Object::DestroyImmediate(&slow->gameObject());
    victim.SetHPforcefully(10, 1000);
    DataStructure::BattleDamageCalc calc = AutoAttackCalc(killer, victim, 5000.0f);
    killer.DoDamage(calc);
    EXPECT_FALSE(victim.alive());
    const BattleSlowMotion* slow = BattleSlowMotion::instance();
    return slow && slow->motions()[0].mActive ? slow->motions()[0].mScale : 0.0f;
  }

  BattleCameraDirector* mCamera = nullptr;
  BattlePawn* mAttacker = nullptr;
  BattlePawn* mTarget = nullptr;
};

TEST_F(BattlePawnVisualDirectorJoinTest, EachPawnHasOneDirectorBoundToItsRig) {
  for (BattlePawn* pawn : {mAttacker, mTarget}) {
    BattlePawnVisualDirector* director = pawn->visualDirector();
    ASSERT_TRUE(director);
    EXPECT_EQ(&director->gameObject(), &pawn->gameObject());
    EXPECT_EQ(director->pawn(), static_cast<BattlePawnVisualSubject*>(pawn));
    EXPECT_EQ(director->modelLayout(), pawn->modelLayout());
    EXPECT_EQ(pawn->gameObject().GetComponents<BattlePawnVisualDirector>().size(), 1u);
  }
  // Hiding the model hides the director; showing it shows it again.
  mTarget->HideModel();
  EXPECT_FALSE(mTarget->visualDirector()->visible());
  mTarget->ShowModel();
  EXPECT_TRUE(mTarget->visualDirector()->visible());
}

TEST_F(BattlePawnVisualDirectorJoinTest, AContactHitShowsOnTheTargetAndStopsTheAttacker) {
  DataStructure::BattleDamageCalc calc = AutoAttackCalc(*mAttacker, *mTarget, 50.0f);
  calc.mContactDamage = true;
  mAttacker->DoDamage(calc);
  EXPECT_EQ(Count("E_Hit_Taken"), 1);
  EXPECT_TRUE(mAttacker->visualDirector()->hitstop());
  EXPECT_EQ(mAttacker->modelLayout()->animator()->speed(), 0.0f);
  EXPECT_FALSE(mTarget->visualDirector()->hitstop());
}

TEST_F(BattlePawnVisualDirectorJoinTest, EffectVisualsComeWithTheEffectAndFadeWhenItLeaves) {
  const auto stun = Apply(*mTarget, BattleEffectType::Stun, 0.0f);
  ASSERT_TRUE(stun);
  Ref<GameObject> shown = stun.Get()->mVisualEffect;
  ASSERT_TRUE(shown);
  EXPECT_TRUE(mTarget->modelLayout()->animator()->GetBool("IsStun"));
  mTarget->DeleteBattleEffect(stun.Get());
  EXPECT_FALSE(mTarget->modelLayout()->animator()->GetBool("IsStun"));
  EXPECT_TRUE(shown);  // fading out, not cut off
  Steps(40);
  EXPECT_FALSE(shown);

  // Removal by the ability that gave it releases the visual too.
  BattleAbility* ability = mAttacker->autoAttack();
  ASSERT_TRUE(ability);
  const auto poison =
      Apply(*mTarget, BattleEffectType::Poison, 5.0f, BattleEffectSpan::ControlledByScript, false, mAttacker, ability);
  ASSERT_TRUE(poison);
  Ref<GameObject> poisoned = poison.Get()->mVisualEffect;
  ASSERT_TRUE(poisoned);
  mTarget->DeleteBattleEffectFromAbility(ability);
  Steps(40);
  EXPECT_FALSE(poisoned);
}

TEST_F(BattlePawnVisualDirectorJoinTest, AFinalBlowCuesTheCameraBySignificance) {
  ASSERT_EQ(BattleStatics::director(), mCamera);
  // A campaign enemy falling in the thick of a skirmish: the light cue.
  BattleStatics::RegisterClash();
  Steps(1);
  ASSERT_TRUE(BattleStatics::inCombat());
  EXPECT_FLOAT_EQ(DeathSlowMotion(*mAttacker, *mTarget), BattlePawnVisualDirector::minionDeathSlowRate);
  EXPECT_TRUE(mCamera->zooming());
  EXPECT_EQ(mCamera->entryObject(BattleCameraDirector::maxTargets), &mTarget->gameObject());

  // A hero of the player's team, whatever the combat state: the strong cue.
  BattlePawn* hero = Make(Hero(103, {40101}), 3, 1, {-15, 0, -14});
  ASSERT_TRUE(hero);
  Steps(1);
  BattlePawn* foe = Make(Hero(102, {40101}), 4, 2, {-14, 0, -14});
  ASSERT_TRUE(foe);
  Steps(1);
  EXPECT_FLOAT_EQ(DeathSlowMotion(*foe, *hero), BattlePawnVisualDirector::significantDeathSlowRate);
}

TEST_F(BattlePawnVisualDirectorJoinTest, AnUltraFocusSlowsZoomsAndWeightsTheCaster) {
  mAttacker->visualDirector()->UltraFocus();
  const BattleSlowMotion* slow = BattleSlowMotion::instance();
  ASSERT_TRUE(slow);
  EXPECT_FLOAT_EQ(slow->motions()[0].mScale, BattlePawnVisualDirector::playerUltraSlowRate);
  EXPECT_FLOAT_EQ(slow->motions()[0].mDuration, BattlePawnVisualDirector::playerUltraDuration);
  EXPECT_TRUE(mCamera->zooming());
  EXPECT_EQ(mCamera->entryObject(BattleCameraDirector::maxTargets), &mAttacker->gameObject());
  Steps(1);  // the focus arrives at once
  EXPECT_FLOAT_EQ(mCamera->entryWeight(BattleCameraDirector::maxTargets),
                  BattlePawnVisualDirector::playerUltraFocusWeight);
}

}  // namespace
