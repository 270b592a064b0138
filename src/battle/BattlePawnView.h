#pragma once
// BattlePawnView: a fighting unit as the battle rules and the battle registry read it
// (hit points, current attributes, hero row, the effects it carries, its identity,
// liveness and place). The battle's pawn implements it; the rules keep nothing of it
// between calls. Spawning raises PawnSpawn and PawnDespawn with the unit as a
// BattlePawnView* (Events::Invoke<BattlePawnView*>), which the registry listens to.

#include <cstddef>
#include <cstdint>
#include <memory>

#include <glm/vec3.hpp>

#include "model/BattleAttributes.h"
#include "model/BattleStats.h"
#include "model/BattleUnitInfo.h"
#include "tables/PawnTable.h"

namespace DataStructure {
class BattleAttributeGroup;
class BattleEffect;
class BattlePawnProxyDesc;
class PawnBattleInfoAggregation;
}  // namespace DataStructure
namespace Wrapper {
class Pawn;
}

class BattlePawn;

class BattlePawnView {
 public:
  virtual ~BattlePawnView() = default;

  // The unit as the battle's pawn component, or null for any other kind of view.
  virtual BattlePawn* AsBattlePawn() { return nullptr; }

  virtual float hitpoints() const = 0;
  // The attributes as they stand now, every live effect included.
  virtual const DataStructure::BattleAttributes& currentAttributes() const = 0;
  // The row of the unit's hero kind, or null when it has none.
  virtual const PawnTable::Data* heroData() const = 0;
  // The effects the unit carries, in the order it keeps them.
  virtual std::size_t battleEffectCount() const = 0;
  virtual const DataStructure::BattleEffect& battleEffect(std::size_t index) const = 0;

  // Its battle id and team.
  virtual const DataStructure::BattleUnitInfo& battleInfo() const = 0;
  virtual bool alive() const = 0;
  // Dead but marked to come back: counts as present for its team meanwhile.
  virtual bool reviving() const = 0;
  // Dead and still falling: its model shows until the end of its death clip hides it.
  virtual bool falling() const { return false; }
  // The world position of its transform; every battle distance is measured from it.
  virtual glm::vec3 position() const = 0;
  // Its AI has an opponent targeted.
  virtual bool hasTargetOpponent() const = 0;
  // The table row of its weapon deals magic damage.
  virtual bool dealsMagicDamage() const = 0;
  // A unit spawned held inactive for the preloader joins the fight.
  virtual void UnlockFromPreload() = 0;
  // The id of the hero instance it fights as; 0 or less for a unit that is no hero of
  // the account (enemies, monsters).
  virtual int32_t heroId() const = 0;
  // Its statistics over the battle; the battle end writes the alive flag into them.
  virtual DataStructure::BattleStats& battleStats() = 0;
  // The same statistics object, for a record that keeps it past the unit.
  virtual std::shared_ptr<DataStructure::BattleStats> sharedBattleStats() = 0;
  // The hero view it fights as; null for a unit without one.
  virtual std::shared_ptr<const Wrapper::Pawn> heroView() const = 0;
  // The enemy description it was spawned from, or null for a unit of a team record.
  virtual const DataStructure::BattlePawnProxyDesc* proxyDesc() const = 0;

  // ---- Set-up by the battle mode's spawning operations, which find the unit on each
  // instance of the pawn template.
  // Once, right after the instance is made: the hero record, the unit's identity, the
  // enemy description (none for a hero), the per-slot attribute scale (or none), the
  // model scale, and whether it waits locked for UnlockFromPreload.
  virtual void Setup(const std::shared_ptr<const DataStructure::PawnBattleInfoAggregation>& info,
                     const DataStructure::BattleUnitInfo& bi,
                     std::shared_ptr<const DataStructure::BattlePawnProxyDesc> desc,
                     const DataStructure::BattleAttributeGroup* attributeScale, float modelScale, bool locked) = 0;
  // Hit points = maximum x percent, kept between 1 and the maximum.
  virtual void SetHPpercent(float percent) = 0;
  // Hit points = hp (10 below 1); the maximum of the base and current sets = maxHp.
  virtual void SetHPforcefully(int64_t hp, int64_t maxHp) = 0;

  // ---- Read by the battle presentation (the ground tag's fills and action ring).
  // The summed values of its barriers (shields not counted); 0 for a view without any.
  virtual float barrierHp() const { return 0.0f; }
  // The battle times of its AI's last act and of the earliest next one; 0 without an AI.
  virtual float lastActTime() const { return 0.0f; }
  virtual float earliestNextActTime() const { return 0.0f; }
  // Its ultra charge (0 to 100 for a full charge, and beyond); 0 for a view without one.
  virtual float ultraCharge() const { return 0.0f; }
  // ---- Read by the ground tag each frame in one call: liveness (nothing else is read
  // for a dead unit), the fills' values, the action ring's times and the effects it
  // carries (effects null: read them through battleEffect).
  struct GroundTagFacts {
    const std::unique_ptr<DataStructure::BattleEffect>* effects = nullptr;
    std::size_t effectCount = 0;
    float hitpoints = 0.0f;
    float maxHitpoints = 0.0f;
    float barrierHp = 0.0f;
    float lastActTime = 0.0f;
    float earliestNextActTime = 0.0f;
    bool alive = false;
  };
  virtual GroundTagFacts groundTagFacts() const {
    GroundTagFacts facts;
    facts.alive = alive();
    if (!facts.alive) return facts;
    facts.effectCount = battleEffectCount();
    facts.hitpoints = hitpoints();
    facts.maxHitpoints = currentAttributes().mMaxHitpoints;
    facts.barrierHp = barrierHp();
    facts.lastActTime = lastActTime();
    facts.earliestNextActTime = earliestNextActTime();
    return facts;
  }
  // ---- Read by the boss tag: a monster with several lives and the lives it has left
  // (false and 0 for a view without lives).
  virtual bool multiLifeMonster() const { return false; }
  virtual int32_t CurLife() const { return 0; }

  // Hit points over maximum hit points; 0 for a maximum that is not above 0 and for
  // NaN hit points, so that no threshold test compares a NaN.
  float hitpointProportion() const {
    const float maximum = currentAttributes().mMaxHitpoints;
    const float proportion = maximum > 0.0f ? hitpoints() / maximum : 0.0f;
    return proportion == proportion ? proportion : 0.0f;
  }
};
