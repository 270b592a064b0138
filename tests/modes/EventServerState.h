#pragma once
// The server's records that the event screens' tests set directly: the day of service
// (its end 40000 s after now, week and month counted from the day) and the player
// module of the server's configuration, zero but for the early-adopter window and the
// start of the early-stage quests.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/WireBlob.h"
#include "net/NetReader.h"
#include "net/ServerReplication.h"

namespace event_server_state {

inline void DayOfService(int32_t day, int64_t now) {
  WireBlob body;
  body.I32(day).I64(now + 40000).I32(day / 7).I32(day / 30).I16(1).I16(12);
  NetReader reader(body.bytes());
  ServerReplication().HandleServiceEssentialReplicate(reader);
}

// Byte offsets of the early-adopter window (i32) and of the early-stage quests' start
// (i64) in the configuration, and its size.
inline constexpr std::size_t kPowerLevelingDuration = 2, kEarlyStageQuestBeginTime = 10, kConfigurationSize = 616;

inline void PlayerModule(int32_t earlyAdopterWindow, int64_t earlyStageQuestBeginTime = 0) {
  std::vector<uint8_t> body(kConfigurationSize, 0);
  for (std::size_t i = 0; i < 4; ++i)
    body[kPowerLevelingDuration + i] = static_cast<uint8_t>(static_cast<uint32_t>(earlyAdopterWindow) >> (8 * i));
  for (std::size_t i = 0; i < 8; ++i)
    body[kEarlyStageQuestBeginTime + i] =
        static_cast<uint8_t>(static_cast<uint64_t>(earlyStageQuestBeginTime) >> (8 * i));
  NetReader reader(body);
  ServerReplication().HandleServerConfigurationLoad(reader);
}

}  // namespace event_server_state
