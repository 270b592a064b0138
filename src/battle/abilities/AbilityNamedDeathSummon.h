#pragma once
// Named passives around deaths and extra bodies; they read plain numbers, not formulas:
// - AbilityExtraLife: at death, while fewer than "repeat" revives were used, the unit
//   stands up again with full hit points "delay" seconds later (a visual after
//   "delay_effect"); each skirmish cleared before its first death leaves exactly one
//   more revive;
// - AbilitySacrifice: "delay" seconds after the unit's death its allies are healed to
//   full and purged;
// - AbilityRoyalServant: at start "number" (at most 2) units of kind "kind" join the
//   unit's team; their hits heal it by "damageHealRatio" of the damage, they die with
//   it, and their damage and final blows count as its own when the battle ends.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "battle/pawn/BattleAbility.h"
#include "core/Events.h"
#include "platform/Ref.h"

enum class BattleState : int32_t;

class AbilityExtraLife : public BattleAbility {
 public:
  ~AbilityExtraLife() override;
  void Warmup() override;
  void OnInit() override;
  void OnRelease() override;
  void OnSelfDeath(DataStructure::BattleDamage& damage) override;
  void SerializeLine(std::string_view key, const std::vector<std::string_view>& fields) override;

  int32_t repeat() const { return mRepeat; }
  int32_t counter() const { return mCounter; }

 private:
  struct Listener {
    AbilityExtraLife* self;
    void OnSkirmishExit();
  };
  void Unsubscribe();
  void PlayEffect();
  void Setoff();

  int32_t mRepeat = 0;
  float mDelay = 0;
  float mEffectDelay = 0;
  int32_t mCounter = 0;
  bool mInitialized = false;
  std::shared_ptr<ABM::Request> mEffectAsset;
  std::shared_ptr<ABM::Request> mSfxAsset;
  std::shared_ptr<Listener> mListener;
  Events::HandlerPtr mSkirmishExitHandler;
};

class AbilitySacrifice : public BattleAbility {
 public:
  void OnSelfDeath(DataStructure::BattleDamage& damage) override;
  void SerializeLine(std::string_view key, const std::vector<std::string_view>& fields) override;

 private:
  void Setoff(const std::vector<Ref<BattlePawn>>& allies);

  float mDelay = 0;
};

class AbilityRoyalServant : public BattleAbility {
 public:
  static constexpr int32_t kMaxServants = 2;
  // Where the servants stand, in the team spawn point's space, before the 3.2 scale.
  static const std::array<glm::vec3, kMaxServants> spawnOffset;
  static constexpr float kSpawnSpread = 3.2f;

  ~AbilityRoyalServant() override;
  void PostInit() override;
  void OnSelfDeath(DataStructure::BattleDamage& damage) override;
  void OnAllyDealDamage(DataStructure::BattleDamage& damage) override;
  void SerializeLine(std::string_view key, const std::vector<std::string_view>& fields) override;

  int32_t number() const { return mNumber; }
  // The servants still in existence, dead ones included.
  std::vector<BattlePawn*> servants() const;

 private:
  struct Listener {
    AbilityRoyalServant* self;
    void OnBattleStateChanged(BattleState state);
  };
  void Unsubscribe();
  void MergeStats();

  int32_t mServantPawnKind = 0;
  int32_t mNumber = 0;
  float mDamageHealRatio = 0;
  bool mSummoned = false;
  bool mMerged = false;
  std::vector<Ref<BattlePawn>> mServants;
  std::shared_ptr<Listener> mListener;
  Events::HandlerPtr mStateHandler;
};
