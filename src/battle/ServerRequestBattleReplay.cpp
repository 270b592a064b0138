// The replay request, which lives with the battle set-up record it writes: the replay
// battle that the server's answer starts reads the type and the source record there.

#include "battle/ServerRequestBattleReplay.h"

#include <utility>

#include "battle/BattlePersistentInfo.h"
#include "model/GuildWarBattle.h"
#include "model/ReplayType.h"
#include "net/ServerRequestSend.h"

void ServerRequest::BattleReplay(int32_t attackerID, int32_t defenderID, int64_t startTime, ReplayType type,
                                 std::shared_ptr<const DataStructure::GuildWarBattle> replayData) {
  // Stored first, whether or not the request can be sent.
  BattlePersistentInfo::SetReplayType(type);
  BattlePersistentInfo::SetReplayData(std::move(replayData));

  Request(PlayerMessage::BattleReplay, Block::Animated, attackerID, defenderID, startTime);
}
