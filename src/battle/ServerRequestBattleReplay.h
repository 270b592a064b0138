#pragma once
// The replay request, declared with the battle set-up record it writes: the replay
// battle that the server's answer starts reads the type and the source record there.
// It reopens the ServerRequest namespace of net/ServerRequest.h.

#include <cstdint>
#include <memory>

enum class ReplayType : int16_t;
namespace DataStructure {
class GuildWarBattle;
}

namespace ServerRequest {

// Stores the type and the guild war battle to be shown (none for an arena replay) in
// the battle set-up record, where the replay the server answers with finds them.
void BattleReplay(int32_t attackerID, int32_t defenderID, int64_t startTime, ReplayType type,
                  std::shared_ptr<const DataStructure::GuildWarBattle> replayData);

}  // namespace ServerRequest
