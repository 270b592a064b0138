#pragma once
// ExploreSkillTable ("ExploreSkillData"): the skills offered after Explore victories, in the shared
// skill-offer shape (SkillOfferTable.h); qualities go up to ExploreEnemyTable::maxSkillQuality.

#include <string_view>

#include "tables/SkillOfferTable.h"

class ExploreSkillTable : public SkillOfferTable<ExploreSkillTable> {
 public:
  static constexpr std::string_view kAsset = "ExploreSkillData";
};
