#pragma once
// AbilityTargetSelector: decides on whom a template ability acts each time its trigger
// fires: the trigger data and the owner pawn's lists (team, allies, perceived enemies)
// become a target list that every applier of the template receives. Several policies
// may answer one of the pawn's own lists rather than a copy; it is refreshed every
// frame, so callers never change it and a queued task sees it as refreshed. Random
// picks shuffle on the engine's unseeded generator. The base serves the policy None.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "battle/abilities/template/TemplateAbilityPart.h"
#include "battle/abilities/template/TemplateTriggerData.h"
#include "tables/TemplateAbilityCodes.h"

class AbilityTemplate;
class BattlePawn;

class AbilityTargetSelector : public TemplateAbilityPart {
 public:
  using Policy = AbilityTargetPolicy;

  virtual ~AbilityTargetSelector() = default;

  // A new selector of the policy's class; none for a code outside 0 to 20.
  static std::unique_ptr<AbilityTargetSelector> Create(Policy policy);

  void Setup(std::span<const float> values);
  void SetOwner(AbilityTemplate* owner) { mOwner = owner; }
  Policy policy() const { return mPolicy; }

  virtual void InterpretArgs() {}
  // The targets; null for none.
  virtual TemplateTargetList Pick(const TemplateTriggerData& /*data*/) { return nullptr; }
  virtual std::string PrintSelf() const;

 protected:
  explicit AbilityTargetSelector(Policy policy) : mPolicy(policy) {}

  Policy mPolicy;
};
