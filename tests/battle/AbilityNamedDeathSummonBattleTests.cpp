// Whole battles of the death and servant passives on the sample arena stage: the set-up
// record with heroes that wear them, the battle and Explore scenes loaded, the battle
// under way. The units are not left to fight: deaths and hits go through the unit's own
// interface, the rout objective gives the victory and the battle runs to its end.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BattleSceneFixture.h"
#include "battle/BattleDamage.h"
#include "battle/BattleEffect.h"
#include "battle/PlayerSpawn.h"
#include "battle/StageLayout.h"
#include "battle/abilities/AbilityNamedDeathSummon.h"
#include "battle/pawn/BattleAbilityFactory.h"
#include "battle/registration/BattleAbilities.h"
#include "model/PawnBattleInfoAggregation.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/Transform.h"
#include "tables/AbilityTable.h"

namespace {

using S = BattleState;

constexpr int32_t kArenaStage = 8000001;
constexpr int32_t kFirstGear = 30051;  // a passive gear row, retyped by each test
constexpr int32_t kSecondGear = 30061;
constexpr int32_t kThirdGear = 30071;

class NamedDeathSummonBattleTest : public BattleSceneFixture {
 protected:
  void SetUp() override {
    BattleSceneFixture::SetUp();
    RegisterBattleAbilities();
  }

  // Gives the gear row the ability type and its text.
  void Wear(int32_t gear, BattleAbilityType type, std::string text) {
    AbilityTable::Get(gear)->mType = type;
    mTexts.emplace_back(static_cast<int32_t>(type), std::move(text));
    auto texts = mTexts;
    BattleAbilityFactory::SetDeveloperTextReader([texts](int32_t code) {
      for (const auto& [c, t] : texts)
        if (c == code) return std::optional<std::string>(t);
      return std::optional<std::string>("");
    });
  }
  static std::shared_ptr<DataStructure::PawnBattleInfoAggregation> Member(int32_t id, int32_t kind,
                                                                          const std::vector<int32_t>& gears) {
    auto member = Hero(kind, gears);
    member->mPawnInstance.mID = id;
    member->mPawnInstance.mRarity = 1;
    return member;
  }
  void StartBattle(BattlePersistentInfo::Team team) {
    BattlePersistentInfo::Clear();
    BattlePersistentInfo::SetPlayerTeam(std::move(team));
    BattlePersistentInfo::SetEnemyTeam(BattlePersistentInfo::Team{Member(21, 104, {}), Member(22, 105, {})}, true);
    BattlePersistentInfo::SetBattleInfo(BattleMode::Explore, kArenaStage);
    SceneManager::LoadScene("Battle", LoadSceneMode::Single);
    LoadModeScene("BattleModeExplore");
    ASSERT_TRUE(StepUntil(S::InProgress, 400));
  }
  static BattlePawn* HeroById(int32_t id) {
    for (const BattlePawnHandle& handle : BattleStatics::pawns()) {
      auto* pawn = dynamic_cast<BattlePawn*>(handle.Get());
      if (pawn && pawn->heroId() == id) return pawn;
    }
    return nullptr;
  }
  static std::vector<BattlePawn*> Team(int32_t team) {
    std::vector<BattlePawn*> out;
    for (const BattlePawnHandle& handle : BattleStatics::pawns()) {
      auto* pawn = dynamic_cast<BattlePawn*>(handle.Get());
      if (pawn && pawn->team() == team) out.push_back(pawn);
    }
    return out;
  }
  static void Hit(BattlePawn& from, BattlePawn& to, float number) {
    DataStructure::BattleDamage damage;
    damage.mInstigator = &from;
    damage.mTarget = &to;
    damage.mAbility = from.autoAttack();
    damage.mNumber = number;
    BattlePawn::ProcessInstantDamage(damage);
  }
  // Kills the enemies, answers the end report with a victory and runs to the end.
  void WinAndEnd() {
    for (BattlePawn* enemy : Team(2))
      if (enemy->alive()) enemy->Kill();
    ASSERT_TRUE(StepUntil(S::EndPending, 40));
    (void)mClient->Expect(static_cast<uint16_t>(PlayerMessage::BattleEnd));
    Deliver(
        TestFrame(static_cast<uint16_t>(PlayerMessage::BattleEnd)).I16(static_cast<int16_t>(BattleResult::Victory)));
    ASSERT_TRUE(StepUntil(S::Ended, 40));
    EXPECT_EQ(BattleModeBase::result(), BattleResult::Victory);
  }

  std::vector<std::pair<int32_t, std::string>> mTexts;
};

int Count(const BattlePawn& pawn, BattleEffectType type) {
  int n = 0;
  for (const auto& effect : pawn.battleEffects()) n += effect->mType == type ? 1 : 0;
  return n;
}

// Hero 11 comes back once and hero 13's booster buffs it again; hero 12's fall heals and
// purges the survivors.
TEST_F(NamedDeathSummonBattleTest, ReviveBattle) {
  Wear(kFirstGear, BattleAbilityType::ExtraLife, "repeat 1\ndelay 1\ndelay_effect 0.5\n");
  Wear(kSecondGear, BattleAbilityType::Sacrifice, "delay 0\n");
  // Hero 103 boosts the attack of the faction-1 heroes of its team, hero 101 among them.
  Wear(kThirdGear, BattleAbilityType::ChaosBooster, "base_atk 0.1\nextra_atk 0.2\nfaction_thresh 5\n");
  StartBattle({Member(11, 101, {kFirstGear}), Member(12, 102, {kSecondGear}), Member(13, 103, {kThirdGear})});
  BattlePawn* lives = HeroById(11);
  BattlePawn* martyr = HeroById(12);
  BattlePawn* survivor = HeroById(13);
  ASSERT_TRUE(lives && martyr && survivor);
  survivor->SetHPpercent(0.4f);
  lives->SetHPpercent(0.4f);
  DataStructure::BattleEffectApplier debuff;
  debuff.mTarget = survivor;
  debuff.mType = BattleEffectType::AttackDown;
  debuff.mSpan = BattleEffectSpan::ControlledByScript;
  debuff.mInputValue = 0.2f;
  debuff.mCanBePurgedOrExpelled = true;
  (void)survivor->ApplyBattleEffect(debuff, false, false);
  ASSERT_EQ(Count(*survivor, BattleEffectType::AttackDown), 1);
  Steps(2);
  EXPECT_EQ(Count(*lives, BattleEffectType::AttackUp), 1) << "boosted";

  martyr->Kill();
  Steps(2);
  EXPECT_FLOAT_EQ(survivor->hitpoints(), survivor->attributes().mMaxHitpoints);
  EXPECT_FLOAT_EQ(lives->hitpoints(), lives->attributes().mMaxHitpoints);
  EXPECT_EQ(Count(*survivor, BattleEffectType::AttackDown), 0);

  lives->Kill();
  Steps(8);
  EXPECT_FALSE(lives->alive());
  EXPECT_EQ(Mode()->state(), S::InProgress);
  Steps(10);
  ASSERT_TRUE(lives->alive()) << "up again 1 s after its death";
  EXPECT_FLOAT_EQ(lives->hitpoints(), lives->attributes().mMaxHitpoints);
  Steps(32);
  EXPECT_EQ(Count(*lives, BattleEffectType::AttackUp), 1) << "boosted again within a second of coming back";
  lives->Kill();
  Steps(32);
  EXPECT_FALSE(lives->alive()) << "one revive only";
  WinAndEnd();
}

// Hero 11 brings two servants; their hits heal it, they fall with it, and their damage
// and final blows are its own at the end.
TEST_F(NamedDeathSummonBattleTest, SummonBattle) {
  Wear(kFirstGear, BattleAbilityType::RoyalServant, "kind 103\nnumber 2\ndamageHealRatio 0.5\n");
  StartBattle({Member(11, 101, {kFirstGear}), Member(12, 102, {})});
  BattlePawn* master = HeroById(11);
  ASSERT_NE(master, nullptr);
  auto* royal = master->GetBattleAbility<AbilityRoyalServant>();
  ASSERT_NE(royal, nullptr);
  Steps(2);
  const std::vector<BattlePawn*> servants = royal->servants();
  ASSERT_EQ(servants.size(), 2u);
  EXPECT_EQ(Team(1).size(), 4u);
  const PlayerSpawn* spawn = BattleStatics::stageLayout()->GetSpawnForTeam(1);
  ASSERT_NE(spawn, nullptr);
  const glm::vec3 expected[2] = {spawn->transform().TransformPoint({3.2f, 0.0f, -8.0f}),
                                 spawn->transform().TransformPoint({-3.2f, 0.0f, -8.0f})};
  for (int i = 0; i < 2; ++i) {
    EXPECT_NEAR(servants[i]->position().x, expected[i].x, 0.5f) << i;
    EXPECT_NEAR(servants[i]->position().z, expected[i].z, 0.5f) << i;
  }

  master->SetHPforcefully(1000, 100000);
  const std::vector<BattlePawn*> enemies = Team(2);
  ASSERT_EQ(enemies.size(), 2u);
  Hit(*servants[0], *enemies[0], 100.0f);
  EXPECT_FLOAT_EQ(master->hitpoints(), 1050.0f) << "half the servant's hit";
  Hit(*servants[1], *enemies[1], 1e7f);  // a final blow
  EXPECT_FALSE(enemies[1]->alive());
  const float servantDamage = servants[0]->stats().mDamageDealt + servants[1]->stats().mDamageDealt;
  EXPECT_GT(servantDamage, 100.0f);
  EXPECT_EQ(master->stats().mFinalBlows, 0);

  master->Kill();
  Steps(1);
  EXPECT_FALSE(servants[0]->alive());
  EXPECT_FALSE(servants[1]->alive());
  EXPECT_TRUE(HeroById(12)->alive());

  for (BattlePawn* enemy : Team(2))
    if (enemy->alive()) enemy->Kill();
  ASSERT_TRUE(StepUntil(S::EndPending, 40));
  EXPECT_FLOAT_EQ(master->stats().mDamageDealt, servantDamage);
  EXPECT_EQ(master->stats().mFinalBlows, 1);
  (void)mClient->Expect(static_cast<uint16_t>(PlayerMessage::BattleEnd));
  Deliver(TestFrame(static_cast<uint16_t>(PlayerMessage::BattleEnd)).I16(static_cast<int16_t>(BattleResult::Victory)));
  ASSERT_TRUE(StepUntil(S::Ended, 40));
  // Leaving the battle unloads its scenes, and the units and their abilities with them.
  Ref<BattlePawn> kept(master);
  std::vector<std::string> scenes;
  for (const Scene* scene : SceneManager::GetLoadedScenes()) scenes.push_back(scene->name());
  BattleStatics::ExitBattle(false, 0);
  for (const std::string& name : scenes) (void)SceneManager::UnloadScene(name);
  Steps(2);
  EXPECT_FALSE(kept.Get());
  // The servants' subscription went with its ability: a later state change reaches
  // nothing of that battle (the address sanitizer build would see a freed listener).
  Events::Invoke(EventEnum::BattleStateChange, BattleState::EndPending);
}

}  // namespace
