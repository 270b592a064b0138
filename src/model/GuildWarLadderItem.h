#pragma once
// GuildWarLadderItem: a line of the guild war ladder.

#include "model/GuildWarScoreRecord.h"

namespace DataStructure {

class GuildWarLadderItem : public GuildWarScoreRecord {};

}  // namespace DataStructure
