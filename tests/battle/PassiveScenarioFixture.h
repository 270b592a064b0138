// Scenario runner of the passives: each row names an ability code, the effect type of
// its ability row and its parameter text, and scripts the events the unit meets (hits
// taken and dealt, strikes through the damage pipeline, frames, deaths) with the effects,
// values and damage numbers expected of them. A test file derives its own fixture from
// PassiveScenario and instantiates it over its rows.

#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "BattlePawnFixture.h"
#include "battle/BattleDamage.h"
#include "battle/BattleEffect.h"
#include "battle/BattleHelper.h"
#include "battle/BattleStatics.h"
#include "battle/pawn/BattlePawn.h"
#include "battle/registration/BattleAbilities.h"
#include "core/MathU.h"
#include "model/BattlePawnProxyDesc.h"
#include "model/PawnView.h"
#include "net/ServerReplication.h"
#include "platform/NavMeshAgent.h"
#include "platform/Transform.h"
#include "tables/ClassTable.h"

class PassiveScenario;

struct PassiveRow {
  const char* name;
  BattleAbilityType code;
  BattleEffectType rowEffect;
  const char* text;
  void (*script)(PassiveScenario&);
};

class PassiveScenario : public BattlePawnFixture, public ::testing::WithParamInterface<PassiveRow> {
 public:
  static constexpr int32_t kPassiveGear = 30051;
  using BattlePawnFixture::Applier;
  using BattlePawnFixture::Apply;
  using BattlePawnFixture::Hero;
  using BattlePawnFixture::Make;

  void SetUp() override {
    BattlePawnFixture::SetUp();
    RegisterBattleAbilities();
    UseHookAutoAttack();
    MathU::SrandSeq(7);
    // Every hit lands, nothing is blocked or critical unless a calculation says so.
    SetCombat(0.0f, 0.0f, ServerReplication::combatModule().mDamageFormulaN);
    const PassiveRow& row = GetParam();
    auto ability = AbilityTable::Get(kPassiveGear);
    ability->mType = row.code;
    ability->mEffectType = row.rowEffect;
    const int32_t code = static_cast<int32_t>(row.code);
    const std::string text = row.text;
    BattleAbilityFactory::SetDeveloperTextReader(
        [code, text](int32_t asked) { return std::optional<std::string>(asked == code ? text : ""); });
    owner = Make(Hero(101, {40101, kPassiveGear}), 1, 1, {-15, 0, -15});
    foe = Make(Hero(102, {}), 2, 2, {-13, 0, -15});
    ASSERT_TRUE(owner && foe);
    // Enough hit points that the strikes of a script never kill.
    owner->SetHPforcefully(100000, 100000);
    foe->SetHPforcefully(100000, 100000);
    for (const auto& abi : owner->battleAbilities()) {
      if (abi->type() == row.code) passive = abi.get();
    }
    ASSERT_NE(passive, nullptr) << "no ability of code " << code;
    ASSERT_NE(owner->autoAttack(), nullptr);
    bus = BusListener::Listen();
  }

  // A resolved hit, to be handed to Process.
  static DataStructure::BattleDamage Damage(BattlePawn& from, BattlePawn& to, float number,
                                            DamageFlag flags = DamageFlag::None, BattleAbility* ability = nullptr) {
    DataStructure::BattleDamage damage;
    damage.mInstigator = &from;
    damage.mTarget = &to;
    damage.mAbility = ability;
    damage.mDamageFlag = flags;
    damage.mNumber = number;
    return damage;
  }
  // The hit through the unit's damage application (hooks, death, events).
  static DataStructure::BattleDamage Process(DataStructure::BattleDamage damage) {
    BattlePawn::ProcessInstantDamage(damage);
    return damage;
  }
  DataStructure::BattleDamage Hit(BattlePawn& from, BattlePawn& to, float number, DamageFlag flags = DamageFlag::None,
                                  BattleAbility* ability = nullptr) {
    return Process(Damage(from, to, number, flags, ability));
  }
  // A hit the unit blocked, `blocked` of it taken off.
  DataStructure::BattleDamage Blocked(BattlePawn& from, BattlePawn& to, float number, float blocked) {
    DataStructure::BattleDamage damage = Damage(from, to, number, DamageFlag::Blocked);
    damage.mBlockedDamage = blocked;
    return Process(damage);
  }
  // The damages the passive dealt so far, as raised on the bus.
  std::vector<DataStructure::BattleDamage> Dealt() const {
    std::vector<DataStructure::BattleDamage> out;
    for (const auto& damage : bus->damages) {
      if (damage.mAbility == passive) out.push_back(damage);
    }
    return out;
  }
  // A whole auto-attack calculation of `from` on `to` (or one of another ability, none
  // included); the number dealt.
  float Strike(BattlePawn& from, BattlePawn& to, float attack, std::optional<BattleAbility*> ability = std::nullopt) {
    DataStructure::BattleDamageCalc calc = AutoAttackCalc(from, to, attack);
    if (ability) calc.mAbility = *ability;
    const std::size_t before = bus->damages.size();
    from.DoDamage(calc);
    EXPECT_EQ(bus->damages.size(), before + 1);
    return bus->damages.empty() ? 0.0f : bus->damages.back().mNumberWithOverflow;
  }
  // The effects the passive has applied so far, as raised on the bus.
  std::vector<DataStructure::BattleEffect> Applied() const {
    std::vector<DataStructure::BattleEffect> out;
    for (const auto& effect : bus->effects) {
      if (effect.mAbility == passive) out.push_back(effect);
    }
    return out;
  }
  // The effects of the passive a unit carries now.
  std::vector<const DataStructure::BattleEffect*> Carried(const BattlePawn& pawn) const {
    std::vector<const DataStructure::BattleEffect*> out;
    for (const auto& effect : pawn.battleEffects()) {
      if (effect->mAbility == passive) out.push_back(effect.get());
    }
    return out;
  }
  // The one effect of the passive the unit carries, or null (and a failure when more).
  const DataStructure::BattleEffect* One(const BattlePawn& pawn) const {
    const auto carried = Carried(pawn);
    EXPECT_LE(carried.size(), 1u);
    return carried.empty() ? nullptr : carried.front();
  }
  // Sets a parameter of the passive to another constant.
  void SetFormula(const char* key, const std::string& text) {
    Formula* formula = passive->FindParam(key);
    ASSERT_NE(formula, nullptr) << key;
    formula->Read(text);
    formula->Reset();
  }
  void Frames(int n) { Steps(n); }
  // The battle clock the passives read (the scripted mode does not advance it).
  void SetBattleTime(float seconds) { mMode->mElapsedTime = seconds; }
  // An instantaneous heal of the owner's auto ability on the target, critical if asked.
  void AutoHeal(BattlePawn& target, float value, bool critical = false, bool withAbility = true) {
    DataStructure::BattleEffectApplier ap =
        Applier(target, BattleEffectType::Heal, value, BattleEffectSpan::Instantaneous, false, owner,
                withAbility ? owner->autoAttack() : nullptr);
    ap.mCritical = critical;
    (void)target.ApplyBattleEffect(ap, false, false);
  }
  // Moves the unit at once (its agent follows); false when the spot is off the mesh.
  static bool Place(BattlePawn& pawn, const glm::vec3& position) {
    NavMeshAgent* agent = pawn.agent();
    if (agent && !agent->Warp(position)) return false;
    pawn.gameObject().transform().SetPosition(position);
    return true;
  }
  static int32_t ClassKind(const BattlePawn& pawn) { return pawn.wrapper()->classData()->mKind; }
  void Revive(BattlePawn& pawn, float hp) {
    DataStructure::BattleEffectApplier ap =
        Applier(pawn, BattleEffectType::Revive, hp, BattleEffectSpan::Instantaneous);
    (void)pawn.ApplyBattleEffect(ap, false, false);
    ASSERT_TRUE(pawn.alive());
  }

  // The draws of the seeded battle sequence made by `act` (-1: more than 7).
  template <class Act>
  static int DrawsOf(Act act) {
    MathU::SrandSeq(11);
    act();
    const int32_t next = MathU::RandSeq();
    MathU::SrandSeq(11);
    for (int n = 0; n < 8; ++n) {
      if (MathU::RandSeq() == next) return n;
    }
    return -1;
  }

  BattlePawn* owner = nullptr;
  BattlePawn* foe = nullptr;
  BattleAbility* passive = nullptr;
  std::shared_ptr<BusListener> bus;
};
