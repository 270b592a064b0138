#pragma once
// Fixture of the support ultra tests: a caster of the ultra under test with further
// members of its team and opponents, every unit carrying a probe (on its weapon) that
// keeps each effect application it receives, as the shared applier reached it.

#include <string>

#include <gtest/gtest.h>
#include <vector>

#include "AbilityUltraFixture.h"
#include "battle/BattleEffectApplier.h"
#include "battle/BattleStatics.h"

// Keeps every effect application its unit receives, as it reaches the unit.
class ApplierProbe : public BattleAbility {
 public:
  struct Received {
    BattlePawn* receiver;
    DataStructure::BattleEffectApplier applier;
  };
  static inline std::vector<Received> received;
  bool OnPreApplyBattleEffect(DataStructure::BattleEffectApplier& applier) override {
    received.push_back({mPawn, applier});
    return true;
  }
};

class AbilityUltraSupportFixture : public AbilityUltraFixture {
 protected:
  void SetUp() override {
    AbilityUltraFixture::SetUp();
    UseWeaponAbility<ApplierProbe>(BattleAbilityType::AutoAttack);
    ApplierProbe::received.clear();
  }

  // A caster of the ultra with `allies` further members of its team and `enemies`
  // opponents, every unit carrying the probe; lists filled.
  bool Teams(BattleAbilityType type, const std::string& text, int allies, int enemies, int32_t team = 1) {
    ClearUnits();
    BattleAbilityFactory::Clear();  // the text is read once per code
    UseUltra(type, text);
    mCaster = Caster(mNextId++, team, {-15, 0, -15});
    for (int i = 0; i < allies; ++i) mAllies.push_back(Caster(mNextId++, team, {-15.0f + i + 1, 0, -16}));
    for (int i = 0; i < enemies; ++i) mEnemies.push_back(Caster(mNextId++, 3 - team, {-14.0f + i, 0, -14}));
    Steps(1);
    ApplierProbe::received.clear();
    return mCaster && UltraOf(*mCaster);
  }
  void ClearUnits() {
    std::vector<BattlePawn*> units = mAllies;
    units.insert(units.end(), mEnemies.begin(), mEnemies.end());
    if (mCaster) units.push_back(mCaster);
    for (BattlePawn* unit : units) Object::DestroyImmediate(&unit->gameObject());
    mCaster = nullptr;
    mAllies.clear();
    mEnemies.clear();
    if (BattleSlowMotion* slow = BattleSlowMotion::instance()) Object::DestroyImmediate(&slow->gameObject());
    if (!units.empty()) Steps(1);
  }
  // Whether a slow motion at the scale is running.
  static bool SlowedAt(float scale) {
    const BattleSlowMotion* slow = BattleSlowMotion::instance();
    if (!slow) return false;
    for (const auto& motion : slow->motions()) {
      if (motion.mActive && motion.mScale == scale) return true;
    }
    return false;
  }
  // A cast of the ultra by a caster of team 1, then of team 2, asks for a slow motion at
  // the scale for team 1, and for team 2 only when `everyTeam`.
  void ExpectSlowMotion(BattleAbilityType ultra, const std::string& text, float scale, bool everyTeam) {
    for (const int32_t team : {1, 2}) {
      SCOPED_TRACE(std::to_string(static_cast<int32_t>(ultra)) + " team " + std::to_string(team));
      ASSERT_TRUE(Teams(ultra, text, 0, 1, team));
      ASSERT_TRUE(CastToTrigger(*mCaster, mEnemies[0]));
      EXPECT_EQ(SlowedAt(scale), team == 1 || everyTeam);
      ASSERT_TRUE(FinishAct(*UltraOf(*mCaster)));
    }
  }
  // What the unit received from the caster's ultra, in order.
  std::vector<DataStructure::BattleEffectApplier> From(const BattlePawn* receiver) const {
    std::vector<DataStructure::BattleEffectApplier> out;
    for (const auto& entry : ApplierProbe::received) {
      if (entry.receiver == receiver && entry.applier.mAbility == mCaster->ultra()) out.push_back(entry.applier);
    }
    return out;
  }
  size_t FromUltra() const {
    size_t count = 0;
    for (const auto& entry : ApplierProbe::received) count += entry.applier.mAbility == mCaster->ultra();
    return count;
  }
  // Leaves an earlier use's critical fields in the shared applier.
  static void DirtyApplier() {
    DataStructure::BattleEffectApplier& applier = BattleStatics::reusableBattleEffectApplier();
    applier.mCriticalRate = 1.0f;
    applier.mCriticalIncreaseRate = 3.0f;
    applier.mInputValueInt = 77;
    applier.mNoVisualEffect = true;
  }
  // The attack draws a trigger makes from `seed` when each receiver's draw is followed by
  // `rollsAfter` critical rolls of the battle core.
  std::vector<float> Draws(int32_t seed, size_t receivers, int rollsAfter) const {
    MathU::SrandSeq(seed);
    std::vector<float> out;
    const auto& attributes = mCaster->attributes();
    for (size_t i = 0; i < receivers; ++i) {
      out.push_back(MathU::RangeRandomSeq(attributes.mMinAttack, attributes.mMaxAttack));
      for (int r = 0; r < rollsAfter; ++r) (void)MathU::UnitRandomSeq();
    }
    MathU::SrandSeq(seed);
    return out;
  }

  BattlePawn* mCaster = nullptr;
  std::vector<BattlePawn*> mAllies;
  std::vector<BattlePawn*> mEnemies;
  int32_t mNextId = 1;
};
