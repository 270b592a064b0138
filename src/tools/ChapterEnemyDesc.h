#pragma once
// A chapter monster row as an enemy description of the offline battles (the offline
// client's campaign battles and the team tester's guild boss battles): the row's spawn
// fields, at the origin until the stage places it, rarity 0, a squared detection radius
// of 400. The index in level is the caller's (the monster's place in its chapter list);
// the row's monster attribute scale is taken only when asked for.

#include <cstdint>
#include <memory>

#include "tables/ChapterMonsterTable.h"

namespace DataStructure {
class BattlePawnProxyDesc;
}

namespace ChapterEnemyDesc {

enum class AttributeScale : uint8_t { FromRow, None };

std::shared_ptr<DataStructure::BattlePawnProxyDesc> CreateBattleDescFrom(const ChapterMonsterTable::Monster& monster,
                                                                         int32_t indexInLevel, AttributeScale scale);

}  // namespace ChapterEnemyDesc
