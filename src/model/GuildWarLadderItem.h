#pragma once
// GuildWarLadderItem: a line of the guild war ladder.

#include "model/GuildWarScoreLine.h"

namespace DataStructure {

class GuildWarLadderItem : public GuildWarScoreLine {};

}  // namespace DataStructure
