#pragma once
// BattlePawnUltraControl: a hero's ultra as the battle's party tag reads and drives it:
// the charge and what the ultra needs, the ultra's gear row (its icon), the skin the
// hero wears, whether its AI would cast the ultra now, and the player's manual request
// (a flag on the hero plus an abort of its current AI task, so that the tree re-plans
// at once). The battle's pawn implements it; nothing else changes a battle for the
// party tag.

#include <cstdint>

#include "tables/GearTable.h"

class BattlePawnUltraControl {
 public:
  virtual ~BattlePawnUltraControl() = default;

  // It carries an ultra ability.
  virtual bool carriesUltra() const = 0;
  // The ultra charge gathered so far.
  virtual float currentUltraCharge() const = 0;
  // The charge the ultra needs: its row's requirement less the unit's requirement
  // reduction; 0 without an ultra.
  virtual float ultraChargeRequirement() const = 0;
  // The gear row the ultra was built from, or null.
  virtual const GearTable::Data* ultraGearRow() const = 0;
  // The kind of the skin it wears, 0 without one.
  virtual int32_t wornSkinKind() const = 0;
  // The unit may not move (stunned, frozen).
  virtual bool cannotMove() const = 0;
  // Its AI has an ultra task whose precondition holds now.
  virtual bool ultraTaskReady() const = 0;
  // The player asked for the ultra and it has not fired yet.
  virtual bool manualUltraRequested() const = 0;
  // Marks the ultra as asked for by the player and aborts the AI's current task.
  virtual void RequestManualUltra() = 0;
};
