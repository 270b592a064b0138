#pragma once
// MazeSkillTable ("MazeSkillData"): the skills offered after Maze battles, in the shared
// skill-offer shape (SkillOfferTable.h); qualities go up to MazeEnemyTable::MaxSkillQuality.

#include <string_view>

#include "tables/SkillOfferTable.h"

class MazeSkillTable : public SkillOfferTable<MazeSkillTable> {
 public:
  static constexpr std::string_view kAsset = "MazeSkillData";
};
