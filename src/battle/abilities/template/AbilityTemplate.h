#pragma once
// AbilityTemplate: a gear ability of type TemplateAbility whose behaviour is data: one
// trigger decides when it fires, one target selector on whom, and up to three effect
// appliers what happens. It forwards the battle's hooks to its trigger, hands each
// firing to the selector and the appliers, and publishes every table value as a
// constant formula ("t{slot}_{i}", "s{slot}_{i}", "a{slot}_{applier}_{i}", all 1-based)
// for skill descriptions. Effects it applies merge only with its own of the same type
// and span, up to the first applier's stack limit.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/abilities/template/AbilityEffectApplier.h"
#include "battle/abilities/template/AbilityTargetSelector.h"
#include "battle/abilities/template/AbilityTrigger.h"
#include "battle/pawn/BattleAbility.h"

class AbilityTemplate : public BattleAbility {
 public:
  AbilityTemplate(std::unique_ptr<AbilityTrigger> trigger, std::unique_ptr<AbilityTargetSelector> selector,
                  std::vector<std::unique_ptr<AbilityEffectApplier>> appliers);
  ~AbilityTemplate() override;

  // Assembles the template of the kind at the level (raised to at least 1; past the
  // row's last level the last one); null when the row, its level entries, the trigger
  // or the selector cannot be made. Appliers that cannot be made are left out.
  static std::unique_ptr<AbilityTemplate> Assemble(int32_t kind, int32_t level);

  void Mark(int32_t kind) { mAbilityID = kind; }
  // Fills Params with the published constants for the gear slot.
  void StoreArgs(int32_t slotIndex);
  // The trigger fired: pick the targets, then hand them to every applier in order.
  void TriggerBy(const TemplateTriggerData& data);

  int32_t abilityID() const { return mAbilityID; }
  AbilityTrigger* trigger() const { return mTrigger.get(); }
  AbilityTargetSelector* selector() const { return mSelector.get(); }
  const std::vector<std::unique_ptr<AbilityEffectApplier>>& appliers() const { return mAppliers; }
  std::string PrintSelf() const;

  bool specialStackRule() const override { return true; }
  int32_t stackNumberLimit() const override { return mStackLimit; }
  int32_t aggroOverridePriority() const override { return 100; }
  void OnInit() override;
  void OnRelease() override;
  void Tick(float timeslice) override;
  void OnPreDealDamageCalc(DataStructure::BattleDamageCalc& calc) override;
  void OnPreDealDamageCalcOtherAbility(DataStructure::BattleDamageCalc& calc) override;
  void OnPreTakeDamageCalc(DataStructure::BattleDamageTakingCalc& calc) override;
  void OnPreDealDamage(DataStructure::BattleDamage& damage) override;
  void OnPreDealDamageOtherAbility(DataStructure::BattleDamage& damage) override;
  void OnPreTakeDamage(DataStructure::BattleDamage& damage) override;
  void OnPostDealDamage(DataStructure::BattleDamage& damage) override;
  void OnPostDealDamageOtherAbility(DataStructure::BattleDamage& damage) override;
  void OnPostTakeDamage(DataStructure::BattleDamage& damage) override;
  void OnAllyDealDamage(DataStructure::BattleDamage& damage) override;
  bool OnPreApplyBattleEffect(DataStructure::BattleEffectApplier& applier) override;
  void OnPawnDeath(BattlePawn& deceased, DataStructure::BattleDamage& damage) override;
  void OnSelfDeath(DataStructure::BattleDamage& damage) override;
  void OnPostApplyHeal(DataStructure::BattleEffect& effect) override;
  void OnUltraTrigger(BattleAbility& ultra) override;
  void OnUltraTriggerComplete(BattleAbility& ultra) override;

 private:
  std::unique_ptr<AbilityTrigger> mTrigger;
  std::unique_ptr<AbilityTargetSelector> mSelector;
  std::vector<std::unique_ptr<AbilityEffectApplier>> mAppliers;
  int32_t mStackLimit = 0;
  int32_t mAbilityID = 0;
};
