#pragma once
// The parts of the battle-start messages that the entrance's handlers share: a team of
// four heroes, a counted talent list and the 32 enemy talent records. Every count is
// checked against the bytes left before anything is allocated; a fault throws
// NetReadPastEnd or BattleStartRejected, which the handlers catch.

#include <memory>
#include <stdexcept>
#include <vector>

#include "battle/BattleEntrance.h"
#include "model/TalentInstance.h"

class NetReader;

// A start message whose content is impossible (a count out of its range).
class BattleStartRejected : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace BattleEntranceWire {

using Talents = std::vector<DataStructure::TalentInstance>;

// One hero record.
std::shared_ptr<DataStructure::PawnBattleInfoAggregation> ReadHero(NetReader& reader);
// Four hero records, in team order.
BattleEntrance::Team ReadTeam(NetReader& reader);
// An i16 count, then that many talents, all kept.
Talents ReadTalents(NetReader& reader);
// The 32 enemy talent records, all read; only those with a kind above 0 kept.
Talents ReadEnemyTalents(NetReader& reader);

}  // namespace BattleEntranceWire
