#pragma once
// Passives that follow the end of their unit's own ultra, "delay" seconds later on the
// process-wide timers (a follow-up runs only while its unit exists and its battle is
// still the running one):
// - AbilityAfterUltraApplyEffectToAllAlly: the row's effect ("value") on every living
//   team member; a barrier is "value" x a drawn attack of the unit;
// - AbilityAfterUltraApplyEffectToSelf: the row's effect ("value") on the unit if alive;
// - AbilityAfterUltraMeteor: a blast of "atk" x attack on every enemy within "radius" of
//   where the unit's opponent stood when the ultra ended;
// - AbilityAfterUltraIcePillar: a strike of "atk" x attack on one random enemy;
// - AbilityAfterUltraStonePillar: "number" strikes of "atk" x attack on different random
//   enemies, "interval" seconds apart.
// The three strikers read "magic" (an integer above 0) to deal magical damage.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "battle/pawn/BattleAbility.h"

class AbilityAfterUltraApplyEffectToAllAlly : public BattleAbility {
 public:
  AbilityAfterUltraApplyEffectToAllAlly();
  void OnInit() override {}
  void OnUltraTriggerComplete(BattleAbility& ultra) override;

 private:
  void Trigger();

  Formula& mValue;
  Formula& mDelay;
};

class AbilityAfterUltraApplyEffectToSelf : public BattleAbility {
 public:
  AbilityAfterUltraApplyEffectToSelf();
  void Warmup() override;
  void OnInit() override { Warmup(); }
  void OnUltraTriggerComplete(BattleAbility& ultra) override;

 private:
  void Trigger();

  Formula& mValue;
  Formula& mDelay;
  std::shared_ptr<ABM::Request> mEffectAsset;
};

// The shared part of the strikers: "atk", "delay" and the "magic" switch.
class AbilityAfterUltraStrike : public BattleAbility {
 public:
  void SerializeLine(std::string_view key, const std::vector<std::string_view>& fields) override;
  bool dealsMagicDamage() const { return mDealMagicDamage; }

 protected:
  // One strike of "atk" x attack on the target.
  void Strike(BattlePawn& target, Formula& atk);
  // The effect at the unit's feet (its position without a model), no rotation, 2 s.
  void ShowAt(const std::shared_ptr<ABM::Request>& asset, const BattlePawn& pawn) const;

  bool mDealMagicDamage = false;
};

class AbilityAfterUltraMeteor : public AbilityAfterUltraStrike {
 public:
  AbilityAfterUltraMeteor();
  void Warmup() override;
  void OnInit() override { Warmup(); }
  void OnUltraTriggerComplete(BattleAbility& ultra) override;

 private:
  void Setoff();

  Formula& mRadius;
  Formula& mAtk;
  Formula& mDelay;
  glm::vec3 mTargetLocation{0.0f};
  std::shared_ptr<ABM::Request> mEffectAsset;
};

class AbilityAfterUltraIcePillar : public AbilityAfterUltraStrike {
 public:
  AbilityAfterUltraIcePillar();
  void Warmup() override;
  void OnInit() override { Warmup(); }
  void OnUltraTriggerComplete(BattleAbility& ultra) override;
  void OnReplayDamage(DataStructure::BattleDamage& damage) override;

 private:
  void Setoff();

  Formula& mAtk;
  Formula& mDelay;
  std::shared_ptr<ABM::Request> mEffectAsset;
};

class AbilityAfterUltraStonePillar : public AbilityAfterUltraStrike {
 public:
  AbilityAfterUltraStonePillar();
  void Warmup() override;
  void OnInit() override { Warmup(); }
  void OnUltraTriggerComplete(BattleAbility& ultra) override;
  void OnReplayDamage(DataStructure::BattleDamage& damage) override;
  int32_t counter() const { return mCounter; }

 private:
  void Setoff();

  Formula& mNumber;
  Formula& mAtk;
  Formula& mDelay;
  Formula& mInterval;
  int32_t mCounter = 0;
  std::vector<int32_t> mTargeted;        // battle ids of the enemies struck in this volley
  std::vector<BattlePawn*> mCandidates;  // reused by every strike
  std::shared_ptr<ABM::Request> mEffectAsset;
};
