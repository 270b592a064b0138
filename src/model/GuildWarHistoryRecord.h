#pragma once
// GuildWarHistoryRecord: a line of the guild war leaderboard.

#include "model/GuildWarScoreRecord.h"

namespace DataStructure {

class GuildWarHistoryRecord : public GuildWarScoreRecord {};

}  // namespace DataStructure
