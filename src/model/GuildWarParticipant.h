#pragma once
// GuildWarParticipant: a guild war registration with the team it fields: four heroes
// and the talents.

#include "model/GuildWarEntry.h"
#include "model/GuildWarParticipantInfo.h"

namespace DataStructure {

class GuildWarParticipant : public GuildWarEntry<GuildWarParticipantInfo> {};

}  // namespace DataStructure
