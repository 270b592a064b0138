#pragma once
// AbilityAutoAttack: the melee auto attack. Each activation plays one attack clip of the
// unit's model; the clip's act-trigger event lands the hit, its act-end event ends the
// act. A model without an attack clip lands the hit at once and ends the act, so the act
// never waits on an event that cannot come. Clip draw and charge: AbilityAutoAttackBase.

#include "battle/abilities/AbilityAutoAttackBase.h"

class AbilityAutoAttack : public AbilityAutoAttackBase {
 public:
  void OnInit() override;
  void OnActivate() override;
  void OnDeactivate(bool abort) override;

  void OnActBegin();
  void OnActEnd();
  void OnShouldApplyDamage();
};
