#pragma once
// GuildWarHistoryRecord: a line of the guild war leaderboard.

#include "model/GuildWarScoreLine.h"

namespace DataStructure {

class GuildWarHistoryRecord : public GuildWarScoreLine {};

}  // namespace DataStructure
