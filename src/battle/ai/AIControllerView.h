#pragma once
// AIControllerView: an AI controller as the behaviour tree it runs reads it: the
// blackboard its services and tasks share, the unit it drives, the range facts of the
// range check and whether the battle inspector follows the unit. The battle's AI
// controller implements it; tests and tools implement it with plain values.

class BattleAbilityView;
class BattlePawnView;

namespace BehaviorTree {
class Blackboard;
}

class AIControllerView {
 public:
  // How an ability changes the weapon's reach for the range check.
  struct AbilityRange {
    bool mOverrideWeaponRange = false;  // the ability's own reach replaces the weapon's
    bool mIgnoreRange = false;          // with the override: always in range (false without it)
    float mMaxRange = 0.0f;             // with the override and no ignore flag: the reach (else 0)
  };

  virtual ~AIControllerView() = default;

  // The same object for the controller's whole life: nodes keep its address.
  virtual BehaviorTree::Blackboard& blackboard() = 0;
  // The unit the controller drives, or null when it has none.
  virtual BattlePawnView* pawn() const = 0;
  // The maximum range of the driven unit's weapon (its gear row's mMaxRange).
  virtual float weaponMaxRange() const = 0;
  // The radius of a unit's model (its model layout's radius): ranges and spacing are
  // measured between model edges.
  virtual float ModelRadius(const BattlePawnView& unit) const = 0;
  virtual AbilityRange RangeOf(const BattleAbilityView& ability) const = 0;
  // The range check's answer for target, ability being the selected one or null (see
  // DecoratorRangeCheck). Base: from the facts above, one call each; a controller that
  // reads its unit directly answers in one call.
  virtual bool TargetWithinReach(const BattlePawnView& target, const BattleAbilityView* ability) const;
  // The driven unit is the focus of the battle pawn inspector: the tree logs its
  // choices for it, and only for it.
  virtual bool inspected() const = 0;
};
