// The party tag over a whole battle on the sample arena stage: the battle scene's strip
// tags the player's heroes, and a recorded tap on a hero's ultra trigger at full charge
// makes that hero, and only that one, cast its ultra in manual mode, with the brief
// slow motion of the tap. Frames step 1/16 s on the frame clock.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BattleSceneFixture.h"
#include "battle/modes/BattleModeRealm.h"
#include "battle/pawn/BattleAbility.h"
#include "battle/presentation/UISystemPartyTag.h"
#include "battle/registration/BattleAbilities.h"
#include "model/GearHelper.h"
#include "platform/Time.h"
#include "platform/UITestDriver.h"
#include "ui/widgets/UIWidgetsComponents.h"

namespace {

using S = BattleState;

constexpr int32_t kPartyTagArenaStage = 8000001;

// The hero ids whose ultras were activated, in order, with the frame.
struct UltraLog {
  void On(BattleAbility* ability) {
    const BattlePawnView* pawn = ability ? ability->pawn() : nullptr;
    if (pawn) casts.push_back({pawn->heroId(), Time::frameCount()});
  }
  struct Cast {
    int32_t hero;
    int64_t frame;
  };
  std::vector<Cast> casts;
};

class PartyTagManualUltraTest : public BattleSceneFixture {
 protected:
  void SetUp() override {
    BattleSceneFixture::SetUp();
    RegisterBattleAbilities();
    RegisterUIWidgetsComponents();
  }
  static BattlePawn* Hero(int32_t heroId) {
    for (const BattlePawnHandle& handle : BattleStatics::pawns()) {
      auto* pawn = dynamic_cast<BattlePawn*>(handle.Get());
      if (pawn && pawn->heroId() == heroId) return pawn;
    }
    return nullptr;
  }
  static GameObject* TagOf(const UISystemPartyTag& screen, int32_t heroId) {
    for (const auto& tag : screen.tags())
      if (tag->pawn() && tag->pawn()->heroId() == heroId) return tag->root();
    return nullptr;
  }
};

TEST_F(PartyTagManualUltraTest, ATapOnTheTriggerAtFullChargeCastsThatHerosUltra) {
  DataStructure::RealmEncounterInstance encounter;
  encounter.mKind = 1001;
  BattleModeHooks::mapEncounter = [&](BattleMode) { return encounter; };
  BattlePersistentInfo::Clear();
  BattlePersistentInfo::SetPlayerTeam(TeamOf({{11, 101}, {12, 102}}));
  // The team's ultra skill, which each hero of the team carries.
  BattlePersistentInfo::SetPlayerTeamSkills(BattlePersistentInfo::GearList{GearHelper::CreateWrapper(21011, 1)});
  BattlePersistentInfo::SetEnemyTeam(TeamOf({{21, 104}, {22, 105}}), true);
  BattlePersistentInfo::SetBattleInfo(BattleMode::Realm, kPartyTagArenaStage);
  SceneManager::LoadScene("Battle", LoadSceneMode::Single);
  LoadModeScene("BattleModeRealm");
  ASSERT_TRUE(StepUntil(S::InProgress, 400));
  UISystemPartyTag* screen = UISystemPartyTag::Instance();
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(screen->tags().size(), 2u);  // built during the countdown, one a frame
  ASSERT_TRUE(Mode()->ultraTriggerManually());

  auto log = std::make_shared<UltraLog>();
  Events::Subscribe(EventEnum::UltraActivate, log, &UltraLog::On);
  BattlePawn* tapped = Hero(11);
  BattlePawn* other = Hero(12);
  ASSERT_TRUE(tapped && other);
  for (BattlePawn* hero : {tapped, other}) (void)hero->GainUltraCharge(hero->ultraChargeRequirement(), false, true);

  // Both are charged; the notice shows once the tapped hero's AI could cast. In manual
  // mode nobody casts by itself.
  GameObject* tag = TagOf(*screen, 11);
  ASSERT_NE(tag, nullptr);
  int frames = 0;
  while (!tag->Find("CastNotice")->activeSelf() && frames++ < 160) Steps(1);
  ASSERT_TRUE(tag->Find("CastNotice")->activeSelf()) << "the hero never got ready to cast";
  EXPECT_TRUE(screen->tags()[0]->UltraCharged());
  EXPECT_NE(screen->GetChargedUltra(0), nullptr);
  Steps(16);
  EXPECT_TRUE(log->casts.empty());

  // The recorded tap, routed through the strip's canvas.
  ASSERT_TRUE(UITestDriver::TapPath("PartyTag/Layout/" + tag->name() + "/UltraTrigger"));
  const int64_t tapFrame = Time::frameCount();
  Steps(1);
  EXPECT_TRUE(tapped->ultraManuallyTriggered || !log->casts.empty());
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.75f);
  for (int i = 0; i < 80 && log->casts.empty(); ++i) Steps(1);
  ASSERT_EQ(log->casts.size(), 1u);
  EXPECT_EQ(log->casts[0].hero, 11);
  EXPECT_GT(log->casts[0].frame, tapFrame);
  Steps(48);
  for (const UltraLog::Cast& cast : log->casts) EXPECT_EQ(cast.hero, 11);
  EXPECT_FALSE(tapped->ultraManuallyTriggered);  // the ultra's trigger cleared the request
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);

  BattleStatics::ExitBattle(false, 0);
  Steps(1);
}

}  // namespace
