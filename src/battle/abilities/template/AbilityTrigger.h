#pragma once
// AbilityTrigger: decides when a template ability fires. Each condition class listens to
// the hooks the template forwards to it (or counts time in its tick), applies its own
// rule to the event and, when the rule is met, asks the common gate in TryTrigger:
// cooldown on battle time, the maximum number of firings over the whole battle, and a
// chance drawn on the engine's unseeded generator (never the seeded battle sequence).
// The base serves the condition None and never fires.
//
// Entry values: 0 maximum times (rounded; below 1 no limit), 1 chance (1 or more:
// always, no draw), 2 cooldown in seconds (below 0.01: none), then the class's own.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "battle/abilities/template/TemplateAbilityPart.h"
#include "battle/abilities/template/TemplateTriggerData.h"
#include "tables/TemplateAbilityCodes.h"

class AbilityTemplate;
class BattleAbility;
class BattlePawn;

class AbilityTrigger : public TemplateAbilityPart {
 public:
  using Condition = AbilityTriggerCondition;
  static constexpr int32_t CommonArgCount = 3;

  virtual ~AbilityTrigger() = default;

  // A new trigger of the condition's class; none for a code without a class.
  static std::unique_ptr<AbilityTrigger> Create(Condition condition);

  // Refuses (false, nothing changed) fewer than three values.
  bool Setup(std::span<const float> values);
  void SetOwner(AbilityTemplate* owner) { mOwner = owner; }

  Condition condition() const { return mCondition; }
  int32_t triggerTimes() const { return mTriggerTimes; }

  // Ready: never fired, no cooldown, or the cooldown has run out on battle time.
  bool coolDown() const;
  bool ShouldTrigger() const;
  // The gate; when it passes, counts the firing and hands the data to the owner.
  bool TryTrigger(const TemplateTriggerData& data);

  // ---- hooks (the template's, unchanged; OnPawnDealDamage is its OnAllyDealDamage)
  virtual void OnInit() {}
  virtual void OnPreDealDamageCalc(DataStructure::BattleDamageCalc& /*calc*/) {}
  virtual void OnPreDealDamageCalcOtherAbility(DataStructure::BattleDamageCalc& /*calc*/) {}
  virtual void OnPreDealDamage(DataStructure::BattleDamage& /*damage*/) {}
  virtual void OnPreDealDamageOtherAbility(DataStructure::BattleDamage& /*damage*/) {}
  virtual void OnPreTakeDamageCalc(DataStructure::BattleDamageTakingCalc& /*calc*/) {}
  virtual void OnPreTakeDamage(DataStructure::BattleDamage& /*damage*/) {}
  virtual void OnPostDealDamage(DataStructure::BattleDamage& /*damage*/) {}
  virtual void OnPostDealDamageOtherAbility(DataStructure::BattleDamage& /*damage*/) {}
  virtual void OnPostTakeDamage(DataStructure::BattleDamage& /*damage*/) {}
  virtual void OnPawnDeath(BattlePawn& /*deceased*/, DataStructure::BattleDamage& /*damage*/) {}
  virtual void OnSelfDeath(DataStructure::BattleDamage& /*damage*/) {}
  virtual void OnPreApplyHealCalc(DataStructure::BattleEffectApplier& /*applier*/) {}
  virtual void OnPostApplyHeal(DataStructure::BattleEffect& /*effect*/) {}
  virtual void OnUltraTrigger(BattleAbility& /*ultra*/) {}
  virtual void OnUltraTriggerComplete(BattleAbility& /*ultra*/) {}
  // False refuses the effect.
  virtual bool OnPreApplyBattleEffect(DataStructure::BattleEffectApplier& /*applier*/) { return true; }
  virtual void OnAbilityRelease() {}
  virtual void OnPawnDealDamage(DataStructure::BattleDamage& /*damage*/) {}
  virtual void Tick(float /*timeslice*/) {}
  virtual void InterpretArgs() {}
  virtual std::string PrintSelf() const;

 protected:
  explicit AbilityTrigger(Condition condition) : mCondition(condition) {}

  Condition mCondition;
  int32_t mMaxTriggerTimes = 2147483647;
  float mPossibility = 1.1f;
  float mCoolDownDuration = 0.0f;
  int32_t mTriggerTimes = 0;
  float mLastTriggerTime = 0.0f;
};
