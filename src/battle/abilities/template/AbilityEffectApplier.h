#pragma once
// AbilityEffectApplier: the part of a template ability that acts on the chosen pawns:
// it applies a battle effect, deals damage, heals over time, holds a conditional buff
// or changes a damage calculation being worked out. Calculation modifiers and the
// periodical appliers act at once inside the firing hook; every other applier queues
// the task (at most 64 waiting) and carries it out at the start of its next Update, so
// an effect never lands in the middle of the hook that fired it.
//
// Entry values: 0 purgeable flag (> 0), 1 stack limit (rounded; below 1 the effects
// are Timed, else ControlledByScript), then the class's own three.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "battle/BattleDamage.h"
#include "battle/BattleDamageCalc.h"
#include "battle/BattleDamageTakingCalc.h"
#include "battle/BattleEffect.h"
#include "battle/BattleEffectApplier.h"
#include "battle/abilities/template/TemplateAbilityPart.h"
#include "battle/abilities/template/TemplateTriggerData.h"
#include "platform/Ref.h"
#include "tables/TemplateAbilityCodes.h"

class AbilityTemplate;
class BattlePawn;

class AbilityEffectApplier : public TemplateAbilityPart {
 public:
  using Type = AbilityApplierType;
  static constexpr int32_t MaxSchedulePerFrame = 64;

  // One queued task. The pick is kept as the selector gave it when it is one of the
  // owner pawn's own lists; a list made for the pick is kept as handles, so a pawn
  // destroyed before the next Update drops out. The trigger data is copied.
  struct ScheduleData {
    TemplateTargetList mSharedTargets;
    std::vector<Ref<BattlePawn>> mTargets;
    bool mHasTargets = false;
    std::variant<std::monostate, DataStructure::BattleDamage, DataStructure::BattleDamageCalc,
                 DataStructure::BattleDamageTakingCalc, DataStructure::BattleEffect, DataStructure::BattleEffectApplier>
        mTriggerData;
  };

  virtual ~AbilityEffectApplier() = default;

  // A new applier of the type's class; none for None, DamageCalcIncreaseAttack and
  // codes outside the enumeration.
  static std::unique_ptr<AbilityEffectApplier> Create(Type type);

  // False for fewer than two values.
  bool Setup(std::span<const float> values);
  void Bind(AbilityTemplate* owner) { mOwner = owner; }
  void AddTask(const TemplateTargetList& targets, const TemplateTriggerData& data);
  // Carries out the queued tasks in order (those added meanwhile included), then Tick.
  void Update(float timeslice);

  Type type() const { return mType; }
  int32_t stackLimit() const { return mStackLimit; }
  std::size_t scheduledCount() const { return mScheduleList.size(); }

  virtual bool scheduled() const { return true; }
  virtual void InterpretArgs() {}
  // targets may be null (no target list).
  virtual void Apply(const std::vector<BattlePawn*>* /*targets*/, const TemplateTriggerData& /*data*/) {}
  virtual void OnInit() {}
  virtual void Tick(float /*timeslice*/) {}
  virtual std::string PrintSelf() const;

 protected:
  explicit AbilityEffectApplier(Type type) : mType(type) {}

  Type mType;
  bool mCanBePurgedOrExpelled = true;
  int32_t mStackLimit = 0;
  bool mHasDuration = true;
  std::vector<ScheduleData> mScheduleList;

 private:
  std::vector<BattlePawn*> mScratch;  // the living handles of the task being applied
};
