#include <cstdint>
#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "BattlePawnFixture.h"
#include "battle/BattleDamage.h"
#include "battle/abilities/AbilityAutoAttack.h"
#include "battle/abilities/AbilityAutoAttackRanged.h"
#include "battle/abilities/AbilityAutoHeal.h"
#include "battle/abilities/Projectile.h"
#include "battle/pawn/BattlePawn.h"
#include "battle/presentation/AnimationEventReceiver.h"
#include "battle/presentation/AnimationHolder.h"
#include "battle/presentation/PawnModelLayout.h"
#include "battle/registration/BattleAbilities.h"
#include "core/ABM.h"
#include "core/EnumFlags.h"
#include "core/MathU.h"
#include "model/BattlePawnProxyDesc.h"
#include "model/GearHelper.h"
#include "model/GearView.h"
#include "platform/AssetBundle.h"
#include "tables/PawnTable.h"

namespace {

std::shared_ptr<Wrapper::Gear> GearHelperWrapper(int32_t kind) { return GearHelper::CreateWrapper(kind, 1); }

class AbilityAutoTest : public BattlePawnFixture {
 protected:
  void SetUp() override {
    BattlePawnFixture::SetUp();
    RegisterBattleAbilities();
    SetCombat(1.0f, 0.0f, 0.0f);
    MathU::SrandSeq(99);
  }

  // Gear 40101 becomes the auto ability of the type; a unit 101 carrying it on team 1
  // and a second unit (`otherKind`, team `otherTeam`) at `otherAt`, one frame run.
  template <class T>
  T* Pair(BattleAbilityType type, int32_t otherKind, int32_t otherTeam, const glm::vec3& otherAt) {
    AbilityTable::Get(40101)->mType = type;
    mUser = Make(Hero(101, {40101}), 1, 1, {-15, 0, -15});
    mOther = Make(Hero(otherKind, otherKind == 102 ? std::vector<int32_t>{40101} : std::vector<int32_t>{}), 2,
                  otherTeam, otherAt);
    if (!mUser || !mOther) return nullptr;
    auto* ability = dynamic_cast<T*>(mUser->autoAttack());
    Steps(1);
    return ability;
  }
  BattlePawn* mUser = nullptr;
  BattlePawn* mOther = nullptr;

  // Runs frames until the ability's act has ended (or the frame budget is spent).
  bool RunAct(BattleAbility& ability, int budget = 200) {
    for (int i = 0; i < budget && !ability.actEnded(); ++i) Steps(1);
    return ability.actEnded();
  }

  // Activates the auto ability against the target until the target dies; the number
  // of acts it took, or -1 when the budget ran out.
  int DuelToKill(BattlePawn& attacker, BattlePawn& target, int maxActs = 200) {
    BattleAbility* ability = attacker.autoAttack();
    for (int acts = 1; acts <= maxActs; ++acts) {
      ability->SetTarget(&target);
      if (!ability->TryActivate()) return -1;
      if (!RunAct(*ability)) return -1;
      ability->Deactivate(false);
      if (!target.alive()) return acts;
    }
    return -1;
  }
};

TEST(AbilityAutoClipDraw, WeightsLetNoClipRepeatBeforeTheOthersPlayed) {
  for (const int n : {1, 2, 3, 5}) {
    SCOPED_TRACE(n);
    MathU::SrandSeq(1234 + n);
    std::vector<int32_t> weights(static_cast<size_t>(n), 1);
    std::vector<int32_t> drawn;
    for (int i = 0; i < 4 * n; ++i) drawn.push_back(AbilityAutoAttack::DrawClip(weights));
    int32_t sum = 0;
    for (const int32_t w : weights) sum += w;
    EXPECT_EQ(sum, n);
    // Every window of n draws from the start covers each clip once.
    for (int start = 0; start < 4 * n; start += n) {
      std::vector<int> seen(static_cast<size_t>(n), 0);
      for (int i = start; i < start + n; ++i) ++seen[static_cast<size_t>(drawn[static_cast<size_t>(i)])];
      for (const int s : seen) EXPECT_EQ(s, 1);
    }
    if (n == 2) {
      for (size_t i = 1; i < drawn.size(); ++i) EXPECT_NE(drawn[i], drawn[i - 1]);
    }
  }
  std::vector<int32_t> none;
  EXPECT_EQ(AbilityAutoAttack::DrawClip(none), -1);
}

TEST_F(AbilityAutoTest, MeleeHitLandsOnTheActTriggerAndChargesOnlyWhenEffective) {
  auto* ability = Pair<AbilityAutoAttack>(BattleAbilityType::AutoAttack, 102, 2, {-14, 0, -15});
  ASSERT_NE(ability, nullptr);
  BattlePawn* attacker = mUser;
  BattlePawn* target = mOther;
  ASSERT_FALSE(ability->clips().empty());
  target->SetHPforcefully(100000, 100000);
  const auto listener = BusListener::Listen();

  ability->SetTarget(target);
  ASSERT_TRUE(ability->TryActivate());
  EXPECT_TRUE(listener->damages.empty()) << "no hit on activation";
  EXPECT_FALSE(ability->actEnded());
  ASSERT_TRUE(RunAct(*ability));
  ASSERT_EQ(listener->damages.size(), 1u);
  EXPECT_TRUE(listener->damages[0].mContactDamage);
  EXPECT_LT(target->hitpoints(), 100000.0f);
  const float gain = attacker->heroData()->mUltraGainPerAtk;
  EXPECT_FLOAT_EQ(attacker->GetCharge(), gain);
  ability->Deactivate(false);

  // An act cut short: the clip's later events no longer hit.
  ASSERT_TRUE(ability->TryActivate());
  ability->Deactivate(true);
  attacker->modelLayout()->animationEvents()->ActTrigger();
  EXPECT_EQ(listener->damages.size(), 1u);
  Steps(40);  // the cut clip plays out
  EXPECT_EQ(listener->damages.size(), 1u);

  // A dodged hit gives no charge: accuracy 0 against evasion always misses.
  SetCombat(1.0f, 1.0f, 0.0f);
  ASSERT_TRUE(ability->TryActivate());
  ASSERT_TRUE(RunAct(*ability));
  ability->Deactivate(false);
  ASSERT_EQ(listener->damages.size(), 2u);
  EXPECT_TRUE(HasFlag(listener->damages[1].mDamageFlag, DamageFlag::Dodged));
  EXPECT_FLOAT_EQ(attacker->GetCharge(), gain);
}

// An act cut short after its hit, and a new act at once: the animator plays the cut clip
// out before it enters the act again, and what that clip still raises belongs to the
// old act. The new act hits and ends on its own clip.
TEST_F(AbilityAutoTest, AnActAfterOneCutShortEndsOnItsOwnClip) {
  auto* ability = Pair<AbilityAutoAttack>(BattleAbilityType::AutoAttack, 102, 2, {-14, 0, -15});
  ASSERT_NE(ability, nullptr);
  BattlePawn* target = mOther;
  target->SetHPforcefully(100000, 100000);
  const auto listener = BusListener::Listen();
  ability->SetTarget(target);
  ASSERT_TRUE(ability->TryActivate());
  for (int i = 0; i < 100 && listener->damages.empty(); ++i) Steps(1);
  ASSERT_EQ(listener->damages.size(), 1u);
  Steps(3);  // well past every clip's trigger, short of its end
  ASSERT_FALSE(ability->actEnded());
  ability->Deactivate(true);

  ASSERT_TRUE(ability->TryActivate());
  ASSERT_TRUE(RunAct(*ability));
  EXPECT_EQ(listener->damages.size(), 2u) << "the act ended before its own hit";
  ability->Deactivate(false);
}

TEST_F(AbilityAutoTest, MeleeDuelEndsInAKill) {
  ASSERT_NE(Pair<AbilityAutoAttack>(BattleAbilityType::AutoAttack, 102, 2, {-14, 0, -15}), nullptr);
  BattlePawn* attacker = mUser;
  BattlePawn* target = mOther;
  target->SetHPforcefully(300, 300);
  EXPECT_GT(DuelToKill(*attacker, *target), 0);
  EXPECT_FALSE(target->alive());
}

TEST_F(AbilityAutoTest, WithoutAttackClipsTheActLandsAtOnceAndEnds) {
  auto* ability = Pair<AbilityAutoAttack>(BattleAbilityType::AutoAttack, 102, 2, {-14, 0, -15});
  ASSERT_NE(ability, nullptr);
  BattlePawn* attacker = mUser;
  BattlePawn* target = mOther;
  // A model whose catalogue has nothing for the weapon.
  attacker->modelLayout()->animationHolder()->mClipInfos.clear();
  ability->Init();
  ASSERT_TRUE(ability->clips().empty());
  const auto listener = BusListener::Listen();
  ability->SetTarget(target);
  ASSERT_TRUE(ability->TryActivate());
  EXPECT_TRUE(ability->actEnded());
  EXPECT_EQ(listener->damages.size(), 1u);
}

TEST_F(AbilityAutoTest, HealerWithoutALoadedOrbSendsNoHealButStillEndsItsAct) {
  // The bundle manager stands still, so the orb's request stays unanswered through the
  // act (the units' visual directors open the effects bundle as they are made).
  ABM::Instance->SetEnabled(false);
  auto* heal = Pair<AbilityAutoHeal>(BattleAbilityType::AutoHeal, 103, 1, {-14, 0, -15});
  ASSERT_NE(heal, nullptr);
  BattlePawn* ally = mOther;
  ASSERT_FALSE(heal->clips().empty());
  EXPECT_EQ(heal->healScale(), 1.0f);  // not a PvE enemy
  ally->SetHPforcefully(100, 5000);
  const auto listener = BusListener::Listen();
  heal->SetTarget(ally);
  ASSERT_TRUE(heal->TryActivate());
  ASSERT_TRUE(RunAct(*heal));
  heal->Deactivate(false);
  ABM::Instance->SetEnabled(true);
  EXPECT_TRUE(listener->effects.empty());
  EXPECT_EQ(heal->dispatchedOrbs(), 0u);
  EXPECT_EQ(ally->hitpoints(), 100.0f);
}

TEST_F(AbilityAutoTest, HealerWithoutAttackClipsHealsAtOnceAndGainsCharge) {
  auto* heal = Pair<AbilityAutoHeal>(BattleAbilityType::AutoHeal, 103, 1, {-14, 0, -15});
  ASSERT_NE(heal, nullptr);
  BattlePawn* healer = mUser;
  BattlePawn* ally = mOther;
  healer->modelLayout()->animationHolder()->mClipInfos.clear();
  heal->Init();
  ASSERT_TRUE(heal->clips().empty());
  ally->SetHPforcefully(100, 5000);
  const auto listener = BusListener::Listen();
  heal->SetTarget(ally);
  ASSERT_TRUE(heal->TryActivate());
  EXPECT_TRUE(heal->actEnded());
  ASSERT_EQ(listener->effects.size(), 1u);
  const auto& effect = listener->effects[0];
  EXPECT_EQ(effect.mType, BattleEffectType::Heal);
  const auto& attributes = healer->attributes();
  const float multiplier = AbilityAutoAttack::SkillMultiplier(*healer);
  EXPECT_GE(effect.mInputValue, attributes.mMinAttack * multiplier - 1e-3f);
  EXPECT_LE(effect.mInputValue, attributes.mMaxAttack * multiplier + 1e-3f);
  EXPECT_GT(ally->hitpoints(), 100.0f);
  EXPECT_FLOAT_EQ(healer->GetCharge(), healer->heroData()->mUltraGainPerAtk);
  heal->Deactivate(false);

  // A dead target gets nothing.
  ally->Kill();
  ASSERT_TRUE(heal->TryActivate());
  EXPECT_EQ(listener->effects.size(), 1u);
}

TEST_F(AbilityAutoTest, RangedTextsSetTheShotAndMalformedOnesGiveNoAbility) {
  AbilityTable::Get(40101)->mType = BattleAbilityType::AutoAttackRanged;
  const std::vector<std::pair<std::string, bool>> cases{
      {"multiplier 2\nprojectile 12, 0.5\n", true},
      {"# a comment\nprojectile 12 ,0.5\nunknown 3\n", true},
      {"projectile 12\n", false},
      {"projectile fast, 1\n", false},
      {"effect effects\n", false},
  };
  for (const auto& [text, valid] : cases) {
    SCOPED_TRACE(text);
    BattleAbilityFactory::Clear();
    BattleAbilityFactory::SetDeveloperTextReader(
        [text = text](int32_t code) { return std::optional<std::string>(code == 1002 ? text : ""); });
    auto ability = BattleAbilityFactory::CreateBattleAbility(GearHelperWrapper(40101), 0, nullptr);
    ASSERT_EQ(ability != nullptr, valid);
    if (!valid) continue;
    auto* ranged = dynamic_cast<AbilityAutoAttackRanged*>(ability.get());
    ASSERT_NE(ranged, nullptr);
    EXPECT_EQ(ranged->dispatchSpeed(), 12.0f);
    EXPECT_EQ(ranged->pull(), 0.5f);
  }
}

TEST_F(AbilityAutoTest, RangedBeamHitsOnTheTriggerEvenBeforeItsEffectLoaded) {
  // The beam's bundle takes longer to open than the whole test runs.
  AssetBundle::SetAsyncFrames(100000);
  AbilityTable::Get(40101)->mType = BattleAbilityType::AutoAttackRanged;
  BattleAbilityFactory::SetDeveloperTextReader(
      [](int32_t code) { return std::optional<std::string>(code == 1002 ? "path_effect effects, E_Beam\n" : ""); });
  auto* ranged = Pair<AbilityAutoAttackRanged>(BattleAbilityType::AutoAttackRanged, 102, 2, {-10, 0, -15});
  ASSERT_NE(ranged, nullptr);
  ASSERT_TRUE(ranged->usesPath());
  BattlePawn* attacker = mUser;
  BattlePawn* target = mOther;
  target->SetHPforcefully(300, 300);
  const auto listener = BusListener::Listen();
  ranged->SetTarget(target);
  ASSERT_TRUE(ranged->TryActivate());
  EXPECT_TRUE(listener->damages.empty());
  ASSERT_TRUE(RunAct(*ranged));
  ASSERT_EQ(listener->damages.size(), 1u);
  EXPECT_FALSE(listener->damages[0].mContactDamage);
  EXPECT_FALSE(ranged->hasPath());
  ranged->Deactivate(false);
  EXPECT_GT(DuelToKill(*attacker, *target), 0);
}

TEST_F(AbilityAutoTest, RangedWithoutMissileOrBeamDealsNothing) {
  auto* ranged = Pair<AbilityAutoAttackRanged>(BattleAbilityType::AutoAttackRanged, 102, 2, {-10, 0, -15});
  ASSERT_NE(ranged, nullptr);
  const auto listener = BusListener::Listen();
  ranged->SetTarget(mOther);
  ASSERT_TRUE(ranged->TryActivate());
  ASSERT_TRUE(RunAct(*ranged));
  EXPECT_TRUE(listener->damages.empty());
}

// A thrown effect is seen where it flies: when its hit lands, its object (after the
// frame, as it is drawn) stands at its goal, not back at the caster's spell socket. The
// orb flies to the ally's chest socket, the missile to the enemy's root.
class AbilityAutoThrowTest : public AbilityAutoTest {
 protected:
  static GameObject* Flying() {
    GameObject* found = nullptr;
    GameObject::ForEachSceneRoot([&](GameObject& root) {
      if (root.GetComponent<Projectile>()) found = &root;
      return found == nullptr;
    });
    return found;
  }
  // Activates the ability on the target and steps until the hit has landed; the
  // thrown object, or null.
  template <class Landed>
  GameObject* ThrowAndLand(BattleAbility& ability, BattlePawn& target, Landed&& landed) {
    Steps(5);  // the effect's bundle opens and its template loads over a few frames
    ability.SetTarget(&target);
    EXPECT_TRUE(ability.TryActivate());
    GameObject* thrown = nullptr;
    for (int i = 0; i < 200 && !landed(); ++i) {
      Steps(1);
      if (!thrown) thrown = Flying();
    }
    EXPECT_TRUE(landed());
    return thrown;
  }
};

TEST_F(AbilityAutoThrowTest, TheHealingOrbArrivesAtTheAllysChest) {
  auto* heal = Pair<AbilityAutoHeal>(BattleAbilityType::AutoHeal, 103, 1, {-9, 0, -15});
  ASSERT_NE(heal, nullptr);
  mOther->SetHPforcefully(100, 5000);
  const auto listener = BusListener::Listen();
  GameObject* orb = ThrowAndLand(*heal, *mOther, [&] { return !listener->effects.empty(); });
  ASSERT_NE(orb, nullptr);
  const glm::vec3 chest = mOther->modelLayout()->chestSocket()->transform().position();
  EXPECT_LT(glm::distance(orb->transform().position(), chest), Projectile::hitDistance);
}

TEST_F(AbilityAutoThrowTest, TheMissileArrivesAtTheEnemy) {
  AbilityTable::Get(40101)->mType = BattleAbilityType::AutoAttackRanged;
  BattleAbilityFactory::SetDeveloperTextReader(
      [](int32_t code) { return std::optional<std::string>(code == 1002 ? "effect effects, E_Arrow\n" : ""); });
  auto* ranged = Pair<AbilityAutoAttackRanged>(BattleAbilityType::AutoAttackRanged, 102, 2, {-9, 0, -15});
  ASSERT_NE(ranged, nullptr);
  mOther->SetHPforcefully(100000, 100000);
  const auto listener = BusListener::Listen();
  GameObject* missile = ThrowAndLand(*ranged, *mOther, [&] { return !listener->damages.empty(); });
  ASSERT_NE(missile, nullptr);
  EXPECT_LT(glm::distance(missile->transform().position(), mOther->position()), Projectile::hitDistance);
}

TEST_F(AbilityAutoTest, PvEHealersWithLargeAttackHealLess) {
  AbilityTable::Get(40101)->mType = BattleAbilityType::AutoHeal;
  auto desc = std::make_shared<DataStructure::BattlePawnProxyDesc>();
  desc->mPawnKind = 101;
  desc->mLevel = 10;
  desc->mModelScale = 1.0f;
  BattlePawn* monster = Make(Hero(101, {40101}), 9, 2, {-14, 0, -14}, desc);
  ASSERT_TRUE(monster);
  auto* heal = dynamic_cast<AbilityAutoHeal*>(monster->autoAttack());
  ASSERT_NE(heal, nullptr);
  Steps(1);
  const float maxAttack = monster->attributes().mMaxAttack;
  ASSERT_GT(maxAttack, 0.0f);
  // Hit points x 0.075 against the attack: half of it scales to 0.5, twice it keeps 1.
  const std::vector<std::pair<float, float>> cases{{0.5f, 0.5f}, {2.0f, 1.0f}};
  for (const auto& [share, scale] : cases) {
    monster->SetHPforcefully(static_cast<int64_t>(maxAttack * share / 0.075f),
                             static_cast<int64_t>(maxAttack * share / 0.075f));
    heal->Init();
    EXPECT_NEAR(heal->healScale(), scale, 0.01f) << share;
  }
}

}  // namespace
