#pragma once
// BattleAbilityView: an ability as its parameter formulas read it: the parameters and
// level of the gear slot it was built from, and its pawn. The battle's abilities
// implement it; an ability built only to read its parameters (skill descriptions) has
// no pawn.

#include <cstdint>

class BattleAbility;
class BattlePawnView;

class BattleAbilityView {
 public:
  virtual ~BattleAbilityView() = default;

  // Parameter 0, 1 or 2 of the ability's slot in its gear, at the gear's current level.
  virtual float GetGearParameter(int32_t parameterIndex) const = 0;
  // The gear's level.
  virtual int32_t gearLevel() const = 0;
  // The owner, or null.
  virtual const BattlePawnView* pawn() const = 0;
  // The same object as the battle's ability, or null (another kind of view): the range
  // check of every frame asks it, without a cast.
  virtual const BattleAbility* AsBattleAbility() const { return nullptr; }
};
