#pragma once
// BattlePawnView: a fighting unit as the battle rules read it (hit points, current
// attributes, hero row and the effects it carries). The battle's pawn implements it;
// the rules keep nothing of it between calls.

#include <cstddef>

#include "model/BattleAttributes.h"
#include "tables/PawnTable.h"

namespace DataStructure {
class BattleEffect;
}

class BattlePawnView {
 public:
  virtual ~BattlePawnView() = default;

  virtual float hitpoints() const = 0;
  // The attributes as they stand now, every live effect included.
  virtual const DataStructure::BattleAttributes& currentAttributes() const = 0;
  // The row of the unit's hero kind, or null when it has none.
  virtual const PawnTable::Data* heroData() const = 0;
  // The effects the unit carries, in the order it keeps them.
  virtual std::size_t battleEffectCount() const = 0;
  virtual const DataStructure::BattleEffect& battleEffect(std::size_t index) const = 0;

  // Hit points over maximum hit points; 0 for a maximum that is not above 0 and for
  // NaN hit points, so that no threshold test compares a NaN.
  float hitpointProportion() const {
    const float maximum = currentAttributes().mMaxHitpoints;
    const float proportion = maximum > 0.0f ? hitpoints() / maximum : 0.0f;
    return proportion == proportion ? proportion : 0.0f;
  }
};
