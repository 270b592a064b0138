/*
 * Keeps the last battle start and the keyframes that follow it as raw bytes, and builds the replay
 * from them only when asked. A new start discards the earlier keyframes, so a replay never mixes
 * two battles. Frames calls Replay for the whole byte string, then cuts it into numbered stages:
 * begin, chunks, end. Offsets into the start are checked before bytes are copied, and a short
 * start throws.
 */
#include "support/ScriptedReplay.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "battle/ReplayStream.h"
#include "model/BattleMode.h"
#include "model/PawnBattleInfoAggregation.h"
#include "model/TalentInstance.h"
#include "net/PlayerMessage.h"
#include "support/TestServer.h"

namespace scripted_replay {

constexpr std::size_t kTeamBytes = 4 * DataStructure::PawnBattleInfoAggregation::kWireSize;
// A fixed block with no count before it, unlike the player's talents.
constexpr std::size_t kEnemyTalentBytes = 32 * DataStructure::TalentInstance::kWireSize;
constexpr std::size_t kKeyframeTimeAt = 6;  // behind the i16 type and the i32 unit id

// Copies the bytes out because a field's offset need not be aligned for T; the value comes out in
// the host's byte order.
template <class T>
T Little(std::span<const uint8_t> bytes, std::size_t at) {
  if (at + sizeof(T) > bytes.size()) throw std::runtime_error("the battle start is cut short");
  T value{};
  std::memcpy(&value, bytes.data() + at, sizeof(T));
  return value;
}

// The starts whose enemy is another side's team of four heroes with its talents.
bool VersusTeam(int16_t mode) {
  return mode == static_cast<int16_t>(BattleMode::Arena) || mode == static_cast<int16_t>(BattleMode::GuildWar) ||
         mode == static_cast<int16_t>(BattleMode::Friendly);
}

}  // namespace scripted_replay

namespace sr = scripted_replay;

void ScriptedReplay::BattleStartSent(std::span<const uint8_t> body) {
  mStart.assign(body.begin(), body.end());
  mKeyframes.clear();
}

// Keyframes that come before a battle start are dropped. An empty start body counts as no battle
// too.
void ScriptedReplay::KeyframeReceived(std::span<const uint8_t> body) {
  if (HasBattle()) mKeyframes.emplace_back(body.begin(), body.end());
}

std::vector<uint8_t> ScriptedReplay::Replay() const {
  const std::span<const uint8_t> start(mStart);
  constexpr std::size_t kTeamAt = 6;  // behind the i16 mode and the i32 chapter
  // The extra 2 bytes are the talent count, so the read of it below stays inside the start.
  if (start.size() < kTeamAt + sr::kTeamBytes + 2) throw std::runtime_error("the battle start is cut short");
  const int16_t mode = sr::Little<int16_t>(start, 0);
  // A negative count is taken as 0 here, since the cast would otherwise turn it into a huge size.
  const std::size_t talents =
      static_cast<std::size_t>(std::max<int16_t>(0, sr::Little<int16_t>(start, kTeamAt + sr::kTeamBytes)));
  const std::size_t player = sr::kTeamBytes + 2 + talents * DataStructure::TalentInstance::kWireSize;
  const std::size_t enemy = sr::kTeamBytes + sr::kEnemyTalentBytes;
  const bool versus = sr::VersusTeam(mode);
  // Counted in the replay's bytes: the 4 are the chapter, as the mode is left out. The start's own
  // length is checked from kTeamAt, 2 bytes further on.
  const std::size_t copied = 4 + player + (versus ? enemy : 0);
  if (kTeamAt + player + (versus ? enemy : 0) > start.size()) throw std::runtime_error("the battle start is cut short");
  // The chapter, the player's team and talents, then the enemy's team and talents as the
  // start gave them (a start against a chapter's monsters has no enemy heroes: empty slots).
  std::vector<uint8_t> replay(copied + (versus ? 0 : enemy), 0);
  std::copy_n(start.begin() + 2, 4, replay.begin());
  std::copy_n(start.begin() + static_cast<std::ptrdiff_t>(kTeamAt), copied - 4, replay.begin() + 4);

  float duration = 0.0f;
  for (const auto& keyframe : mKeyframes) {
    const float time =
        keyframe.size() >= sr::kKeyframeTimeAt + 4 ? sr::Little<float>(keyframe, sr::kKeyframeTimeAt) : 0.0f;
    // NaN and infinite times are passed over; a keyframe too short to hold a time counts as 0 but
    // is still written to the stream.
    if (std::isfinite(time)) duration = std::max(duration, time);
  }
  // The writer takes the duration first, so the keyframes are scanned before they are appended.
  ReplayStream::Writer stream(duration + kTrailingSeconds);
  for (const auto& keyframe : mKeyframes) stream.AppendMessageBody(keyframe);
  stream.End();
  const std::vector<uint8_t>& recorded = stream.bytes();
  const std::size_t header = replay.size();
  replay.resize(header + recorded.size());
  std::copy(recorded.begin(), recorded.end(), replay.begin() + static_cast<std::ptrdiff_t>(header));
  return replay;
}

// Must follow the same rule as the scan in Replay, or the reported length differs from the sent
// one. Without keyframes it gives 1 second.
float ScriptedReplay::duration() const {
  float latest = 0.0f;
  for (const auto& keyframe : mKeyframes) {
    const float time =
        keyframe.size() >= sr::kKeyframeTimeAt + 4 ? sr::Little<float>(keyframe, sr::kKeyframeTimeAt) : 0.0f;
    if (std::isfinite(time)) latest = std::max(latest, time);
  }
  return latest + kTrailingSeconds;
}

std::vector<std::vector<uint8_t>> ScriptedReplay::Frames(int32_t opponent, std::size_t chunkSize) const {
  constexpr auto kId = static_cast<uint16_t>(PlayerMessage::BattleReplay);
  if (!HasBattle()) return {TestFrame(kId).I16(-1).bytes()};
  const std::vector<uint8_t> replay = Replay();
  std::vector<std::vector<uint8_t>> frames{TestFrame(kId).I16(0).I32(opponent).bytes()};
  // At least 1, so that the loop advances, and at most 65527, so that a chunk with its 8 bytes of
  // header, stage and length stays within 65535. A replay of 10000 bytes in chunks of 4096 goes
  // out as 4096, 4096 and 1808.
  const std::size_t size = std::max<std::size_t>(1, std::min<std::size_t>(chunkSize, UINT16_MAX - 8));
  for (std::size_t at = 0; at < replay.size(); at += size) {
    const std::size_t length = std::min(size, replay.size() - at);
    frames.push_back(TestFrame(kId)
                         .I16(1)
                         .U16(static_cast<uint16_t>(length))
                         .Raw(std::span<const uint8_t>(replay).subspan(at, length))
                         .bytes());
  }
  frames.push_back(TestFrame(kId).I16(2).bytes());
  return frames;
}
