#pragma once
// A unit and an ability for the battle rules to read, holding plain values that a test
// or a benchmark sets.

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "battle/BattleAbilityView.h"
#include "battle/BattleEffect.h"
#include "battle/BattlePawnView.h"

class TestUnit : public BattlePawnView {
 public:
  // Neither value is checked: a unit built with 150 and 100 holds 150 hitpoints over a maximum of
  // 100. SetHPpercent is the setter that clamps.
  TestUnit(float hitpoints, float maxHitpoints) : mHitpoints(hitpoints) { mAttributes.mMaxHitpoints = maxHitpoints; }

  float hitpoints() const override { return mHitpoints; }
  const DataStructure::BattleAttributes& currentAttributes() const override { return mAttributes; }
  // Null until WithHero fills the optional. The pointer leads into the unit itself, so it ends
  // with the unit.
  const PawnTable::Data* heroData() const override { return mHero ? &*mHero : nullptr; }
  std::size_t battleEffectCount() const override { return mEffects.size(); }
  // An index at or past battleEffectCount() throws std::out_of_range. The reference is good only
  // until WithEffect grows the vector.
  const DataStructure::BattleEffect& battleEffect(std::size_t index) const override { return mEffects.at(index); }
  const DataStructure::BattleUnitInfo& battleInfo() const override { return mInfo; }
  bool alive() const override { return mAlive; }
  bool reviving() const override { return mReviving; }
  bool falling() const override { return mFalling; }
  glm::vec3 position() const override { return mPosition; }
  bool hasTargetOpponent() const override { return mHasTarget; }
  bool dealsMagicDamage() const override { return mMagic; }
  void UnlockFromPreload() override { mLocked = false; }
  int32_t heroId() const override { return mHeroId; }
  DataStructure::BattleStats& battleStats() override { return mStats; }
  std::shared_ptr<DataStructure::BattleStats> sharedBattleStats() override { return mSharedStats; }
  std::shared_ptr<const Wrapper::Pawn> heroView() const override { return mHeroView; }
  const DataStructure::BattlePawnProxyDesc* proxyDesc() const override { return mProxyDesc; }
  float barrierHp() const override { return mBarrierHp; }
  float lastActTime() const override { return mLastActTime; }
  float earliestNextActTime() const override { return mEarliestNextActTime; }
  // Keeps what it is given, for tests that spawn through a mode.
  void Setup(const std::shared_ptr<const DataStructure::PawnBattleInfoAggregation>&,
             const DataStructure::BattleUnitInfo& bi, std::shared_ptr<const DataStructure::BattlePawnProxyDesc> desc,
             const DataStructure::BattleAttributeGroup*, float, bool locked) override {
    // The hero record, the attribute group and the float are unnamed and dropped, so hitpoints and
    // attributes keep what the constructor or the test set.
    mInfo = bi;
    mSharedDesc = std::move(desc);
    // Read from the member, since the move has emptied the parameter. A null description leaves
    // mProxyDesc null as well.
    mProxyDesc = mSharedDesc.get();
    mLocked = locked;
  }
  void SetHPpercent(float percent) override {
    // The argument is a fraction: 0.5 of a maximum of 200 gives 100, 0 gives 1 and 1.5 gives 200.
    // The inner max keeps the upper bound at 1 or more, because std::clamp is undefined when its
    // bounds cross.
    mHitpoints = std::clamp(mAttributes.mMaxHitpoints * percent, 1.0f, std::max(1.0f, mAttributes.mMaxHitpoints));
  }
  void SetHPforcefully(int64_t hp, int64_t maxHp) override {
    // Zero and negative values become 10, while 1 stays 1. The maximum is stored as given and does
    // not limit the hitpoints.
    mHitpoints = hp < 1 ? 10.0f : static_cast<float>(hp);
    mAttributes.mMaxHitpoints = static_cast<float>(maxHp);
  }

  TestUnit& At(int32_t id, int32_t team, const glm::vec3& position) {
    mInfo.mID = id;
    mInfo.mTeam = team;
    mPosition = position;
    return *this;
  }

  TestUnit& WithHero(Faction faction, int32_t baseClass) {
    // A second call builds a fresh row, so fields set on the earlier one are lost.
    mHero.emplace();
    mHero->mFaction = faction;
    mHero->mBaseClass = baseClass;
    return *this;
  }
  TestUnit& WithEffect(BattleEffectType type) {
    DataStructure::BattleEffect effect;
    effect.mType = type;
    // Effects keep the order of the calls and are not merged: the same type added twice counts as
    // two.
    mEffects.push_back(effect);
    return *this;
  }

  float mHitpoints;
  DataStructure::BattleAttributes mAttributes;
  std::optional<PawnTable::Data> mHero;
  std::vector<DataStructure::BattleEffect> mEffects;
  DataStructure::BattleUnitInfo mInfo;
  bool mAlive = true;
  bool mReviving = false;
  bool mFalling = false;  // dead and its model still shown
  glm::vec3 mPosition{0.0f};
  bool mHasTarget = false;
  bool mMagic = false;
  bool mLocked = false;
  int32_t mHeroId = 0;
  // Has to stay declared before mStats, since members are initialised in declaration order and
  // mStats binds to the object made here. Pointing it at another object later would leave mStats
  // on the old one.
  std::shared_ptr<DataStructure::BattleStats> mSharedStats = std::make_shared<DataStructure::BattleStats>();
  DataStructure::BattleStats& mStats = *mSharedStats;
  std::shared_ptr<const Wrapper::Pawn> mHeroView;
  const DataStructure::BattlePawnProxyDesc* mProxyDesc = nullptr;
  std::shared_ptr<const DataStructure::BattlePawnProxyDesc> mSharedDesc;
  float mBarrierHp = 0.0f;
  float mLastActTime = 0.0f;
  float mEarliestNextActTime = 0.0f;
};

class TestAbility : public BattleAbilityView {
 public:
  float GetGearParameter(int32_t parameterIndex) const override {
    // Indices 0, 1 and 2 give 5, 7 and 11 by default. A negative index turns into a huge unsigned
    // one, so it throws like any other index out of range.
    return mParameters.at(static_cast<std::size_t>(parameterIndex));
  }
  int32_t gearLevel() const override { return mLevel; }
  const BattlePawnView* pawn() const override { return mPawn; }

  std::array<float, 3> mParameters{5.0f, 7.0f, 11.0f};
  int32_t mLevel = 3;
  const BattlePawnView* mPawn = nullptr;
};
