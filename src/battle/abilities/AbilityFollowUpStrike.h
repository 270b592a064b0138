#pragma once
// Passives that answer an event with an action of their own a moment later:
// - AbilityMemento: 0.3 s after the unit's death, fixed damage of "damage_by_level" x
//   the hero's level on every living enemy within "radius" of where it died;
// - AbilityStonePillarOnHit: by chance "rates", a stone pillar of "atk" x attack under
//   the unit last hit, "delay" seconds later ("magic" above 0: magical);
// - AbilityHealWeakestAllyOnHit: by chance "rates", an orb flies from the unit hit to the
//   weakest ally and heals it by "atk" x a drawn attack;
// - AbilityAddPhysicalDamageByWisdom: "delay" seconds after an auto hit, a magical hit of
//   "rate" x attack on the same unit.

#include <memory>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "battle/pawn/BattleAbility.h"
#include "platform/Ref.h"

class AbilityMemento : public BattleAbility {
 public:
  static constexpr float blastDelay = 0.3f;

  AbilityMemento();
  void OnInit() override;
  void OnSelfDeath(DataStructure::BattleDamage& damage) override;

 private:
  void OnShouldApplyDamage();

  Formula& mRadius;
  Formula& mDamageByLevel;
  glm::vec3 mBlastPosition{0.0f};
  float mBlastRadius = 0;
};

class AbilityStonePillarOnHit : public BattleAbility {
 public:
  AbilityStonePillarOnHit();
  void Warmup() override;
  void OnInit() override { Warmup(); }
  void OnPostDealDamageOtherAbility(DataStructure::BattleDamage& damage) override;
  void SerializeLine(std::string_view key, const std::vector<std::string_view>& fields) override;
  bool dealsMagicDamage() const { return mDealMagicDamage; }

 private:
  void Trigger();

  Formula& mRates;
  Formula& mAtk;
  Formula& mDelay;
  bool mDealMagicDamage = false;
  std::shared_ptr<ABM::Request> mEffectAsset;
};

class AbilityHealWeakestAllyOnHit : public BattleAbility {
 public:
  static constexpr float orbMaxSpeed = 15.0f;

  AbilityHealWeakestAllyOnHit();
  void Warmup() override;
  void OnInit() override { Warmup(); }
  void OnPostDealDamageOtherAbility(DataStructure::BattleDamage& damage) override;
  std::size_t dispatchedOrbs() const { return mDispatchedOrbs.size(); }

 private:
  void OnShouldApplyHeal(GameObject* orb);

  Formula& mRates;
  Formula& mAtk;
  std::vector<std::pair<Ref<GameObject>, Ref<BattlePawn>>> mDispatchedOrbs;
  std::shared_ptr<ABM::Request> mTrailEffectAsset;
  // The projectiles' callbacks reach the ability through this, and not once it is gone.
  std::shared_ptr<AbilityHealWeakestAllyOnHit*> mSelf;
};

class AbilityAddPhysicalDamageByWisdom : public BattleAbility {
 public:
  AbilityAddPhysicalDamageByWisdom();
  void Warmup() override;
  void OnInit() override { Warmup(); }
  void OnPostDealDamageOtherAbility(DataStructure::BattleDamage& damage) override;
  bool GetSpecialDamageNumberColor(TextGradient& gradient) const override;

 private:
  void OnShouldApplyDamage(BattlePawn* target);

  Formula& mDelay;
  Formula& mRate;
  std::shared_ptr<ABM::Request> mEffectAsset;
};
