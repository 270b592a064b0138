#pragma once
// GuildWarRival: a guild war rival with its team: four heroes and the talents.

#include "model/GuildWarEntry.h"
#include "model/GuildWarRivalInfo.h"

namespace DataStructure {

class GuildWarRival : public GuildWarEntry<GuildWarRivalInfo> {};

}  // namespace DataStructure
