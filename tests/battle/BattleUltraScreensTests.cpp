// The ultra screens of the battle scene on the frame clock: a player hero's ultra
// fired in a running battle shows the close-up for its time (and the show-off for a
// hero above tier 1) and then lets them go; an enemy's ultra shows neither.

#include <gtest/gtest.h>

#include "BattleSceneFixture.h"
#include "battle/pawn/BattleAbilityFactory.h"
#include "battle/presentation/PawnPortraitInfo.h"
#include "battle/presentation/UISystemUltraCloseUp.h"
#include "battle/presentation/UISystemUltraShowOff.h"
#include "core/Localization.h"
#include "model/GearView.h"
#include "platform/Animator.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/Time.h"

namespace {

using S = BattleState;

constexpr int32_t kArenaStage = 8000001;
constexpr int32_t kPlayerUltraGear = 21031;  // hero 103's
constexpr int32_t kEnemyUltraGear = 21011;   // hero 101's

// An ultra that only activates: what the screens hear of is the activation.
class ShownUltra : public BattleAbility {
 protected:
  bool IsUltraClass() const override { return true; }
};

class BattleUltraScreensTest : public BattleSceneFixture {
 protected:
  // The time scale is global, and the test slows it to 0.25, so it goes back to 1 here before the
  // base tears down; otherwise later tests would start in slow motion.
  void TearDown() override {
    Time::SetTimeScale(1.0f);
    BattleSceneFixture::TearDown();
  }
  // The number matched is the unit's own id, the first of each TeamOf pair (12 or 21), and not its
  // hero kind such as 103. A handle whose object is gone, or is no BattlePawn, fails the cast and
  // is passed over.
  static BattlePawn* Unit(int32_t heroId) {
    for (const BattlePawnHandle& handle : BattleStatics::pawns()) {
      auto* pawn = dynamic_cast<BattlePawn*>(handle.Get());
      if (pawn && pawn->heroId() == heroId) return pawn;
    }
    return nullptr;
  }
  // The hero's ultra gear in its first loadout slot.
  static void WithUltra(DataStructure::PawnBattleInfoAggregation& member, int32_t gearKind) {
    // Ten times the unit's id keeps the gear ids apart: unit 12 carries gear 120 and unit 21 gear
    // 210.
    member.mGearInstances[0].mID = member.mPawnInstance.mID * 10;
    member.mGearInstances[0].mKind = gearKind;
    member.mGearInstances[0].mLevel = 1;
    member.mGearInstances[0].mQuality = 1;
  }
  // The charge is set one above what the ultra asks for, so a lack of charge cannot be why
  // TryActivate refuses. A unit without an ultra, or an ultra without table data, answers false
  // and fails the caller's assertion.
  static bool Fire(BattlePawn& unit) {
    BattleAbility* ultra = unit.ultra();
    if (!ultra || !ultra->data()) return false;
    unit.SetCharge(ultra->data()->mSuperChargeRequirement + 1.0f);
    return ultra->TryActivate();
  }
  static int BusyPanels(const UISystemUltraCloseUp& screen) {
    int n = 0;
    for (const auto& panel : screen.panels()) n += panel.mActive ? 1 : 0;
    return n;
  }
};

TEST_F(BattleUltraScreensTest, APlayersUltraShowsTheCloseUpForItsTimeAndAnEnemysShowsNothing) {
  BattlePersistentInfo::Clear();
  BattlePersistentInfo::Team players = TeamOf({{11, 101}, {12, 103}});
  BattlePersistentInfo::Team enemies = TeamOf({{21, 101}});
  WithUltra(*players[1], kPlayerUltraGear);
  WithUltra(*enemies[0], kEnemyUltraGear);
  // Both types must be known to the factory before the scene is loaded and the fighting units get
  // their abilities.
  for (int32_t gear : {kPlayerUltraGear, kEnemyUltraGear})
    (void)BattleAbilityFactory::Register<ShownUltra>(AbilityTable::Get(gear)->mType);  // both may share a code
  BattlePersistentInfo::SetPlayerTeam(players);
  BattlePersistentInfo::SetEnemyTeam(enemies, true);
  BattlePersistentInfo::SetBattleInfo(BattleMode::Explore, kArenaStage);
  SceneManager::LoadScene("Battle", LoadSceneMode::Single);
  LoadModeScene("BattleModeExplore");
  ASSERT_TRUE(StepUntil(S::InProgress, 400));
  UISystemUltraCloseUp* closeUp = UISystemUltraCloseUp::Instance();
  UISystemUltraShowOff* showOff = UISystemUltraShowOff::Instance();
  ASSERT_TRUE(closeUp && showOff) << "both screens live in the battle scene";
  BattlePawn* hero = Unit(12);
  BattlePawn* enemy = Unit(21);
  ASSERT_TRUE(hero && enemy);
  ASSERT_NE(hero->heroData(), nullptr);
  ASSERT_GT(hero->heroData()->mTier, 1) << "the sample hero 103 is above tier 1";

  // The enemy fires first, while no panel is in use, so a count of 0 afterwards can only mean that
  // its ultra opened nothing.
  ASSERT_TRUE(Fire(*enemy));
  Steps(1);
  EXPECT_EQ(BusyPanels(*closeUp), 0);
  EXPECT_FALSE(showOff->playerPanel().mAlive);

  // At a quarter speed 24 frames are just 0.375 s of battle time, so the ends checked below hold
  // only if the screens count unscaled time.
  Time::SetTimeScale(0.25f);  // slow motion does not stretch the screens' time
  ASSERT_TRUE(Fire(*hero));
  const auto& panel = closeUp->panels()[0];
  ASSERT_TRUE(panel.mActive);
  ASSERT_TRUE(panel.mPanel.Get() && panel.mPanel.Get()->activeInHierarchy());
  const auto info = ABM::TryLoad<PawnPortraitInfo>(hero->heroData()->mIconBundleName,
                                                   hero->heroData()->mIconBundleAssetName + "_Info");
  ASSERT_NE(info, nullptr) << "the sample heroes have portrait information";
  EXPECT_EQ(panel.mBackground.Get()->color(), info->ultraBackground);
  EXPECT_TRUE(showOff->playerPanel().mAlive);
  EXPECT_TRUE(showOff->playerPanel().mGroup.Get()->activeInHierarchy());
  const Wrapper::Gear* gear = hero->ultra()->gear();
  ASSERT_TRUE(gear && gear->data());
  EXPECT_EQ(showOff->playerPanel().mLabel.Get()->text(), Localization::Get(gear->data()->mNameID));

  // Both limits are checked on their edge. After 24 frames of 1/16 s exactly 1.5 s have passed and
  // the show-off still stands; frame 25 takes it away. Fifteen more make 40 frames, exactly 2.5 s,
  // and the close-up goes at frame 41.
  Steps(24);  // 1.5 s
  EXPECT_TRUE(showOff->playerPanel().mAlive);
  Steps(1);
  EXPECT_FALSE(showOff->playerPanel().mAlive) << "the show-off leaves after 1.5 s";
  Steps(15);  // 2.5 s
  EXPECT_TRUE(panel.mActive);
  Steps(1);
  EXPECT_FALSE(panel.mActive) << "the close-up is free after 2.5 s";
  EXPECT_EQ(BusyPanels(*closeUp), 0);
}

}  // namespace
