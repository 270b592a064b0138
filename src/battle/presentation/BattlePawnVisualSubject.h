#pragma once
// What the pawn visual director reads of the battle pawn it shows. The battle pawn
// (library battle_pawn, above this one) implements it; presentation code never names
// the pawn's class. The views answer as of the current frame and change nothing.

#include <cstdint>

class BattlePawn;
class BattlePawnView;
class BattlePawnVisualDirector;
class PawnModelLayout;
namespace DataStructure {
struct BattleDamage;
}

class BattlePawnVisualSubject {
 public:
  virtual ~BattlePawnVisualSubject() = default;

  // The pawn as the battle rules read it (team, attributes, enemy description, target).
  virtual BattlePawnView& visualPawnView() = 0;
  // Its rig, or null while it has none.
  virtual PawnModelLayout* modelLayout() const = 0;
  // Its director, or null before the director joined.
  virtual BattlePawnVisualDirector* visualDirector() const = 0;
  virtual bool hasBarrier() const = 0;
  // Fixed on a target (it turns to face it and strafes).
  virtual bool isFixed() const = 0;
  // One of its abilities is acting now.
  virtual bool IsBattleAbilityActing() const = 0;
  // It carries an ultra ability.
  virtual bool hasUltraAbility() const = 0;
  // Its weapon's sub type (a WeaponType number), -1 without a weapon.
  virtual int32_t weaponSubType() const = 0;
  // Asks the damage's ability to play a hit effect of its own; true when it did.
  virtual bool PlaySpecificHitEffect(const DataStructure::BattleDamage& damage) = 0;
  // Another battle pawn (the instigator or target of a damage) as a subject; null for null.
  virtual BattlePawnVisualSubject* VisualSubjectOf(BattlePawn* pawn) const = 0;
};
