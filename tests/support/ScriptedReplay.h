#pragma once
// ScriptedReplay: what the scripted server keeps of the last battle a transcript played,
// to answer the client's BattleReplay (178) with it as a game server does: the last
// battle start (170) the server sent, and the keyframes (BattleRecordKeyframe, 177) the
// client sent after it.
//
// The replay is the header the battle entrance reads (i32 chapter, the player's four
// heroes and i16-counted talents as the start gave them, the enemy's four heroes and
// 32 talents) and the recorded part (an f32 duration, the keyframe bodies in the order
// they came, the closing -1 type). A start without an enemy team of heroes (a chapter's
// monsters) gives four empty enemy slots. The duration is the latest keyframe's time
// plus one second. Sent as 178 frames: begin (i16 0, i32 opponent), chunks (i16 1, u16
// length, bytes) and end (i16 2); with no battle played, the missing answer (i16 -1).

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class ScriptedReplay {
 public:
  static constexpr std::size_t kChunkSize = 4096;
  static constexpr float kTrailingSeconds = 1.0f;

  void BattleStartSent(std::span<const uint8_t> body);
  void KeyframeReceived(std::span<const uint8_t> body);
  bool HasBattle() const { return !mStart.empty(); }
  std::size_t keyframes() const { return mKeyframes.size(); }
  // The latest keyframe's time plus kTrailingSeconds.
  float duration() const;

  // The header and the recorded part; throws std::runtime_error for a start cut short.
  std::vector<uint8_t> Replay() const;
  // The 178 frames, headers included.
  std::vector<std::vector<uint8_t>> Frames(int32_t opponent, std::size_t chunkSize = kChunkSize) const;

 private:
  std::vector<uint8_t> mStart;
  std::vector<std::vector<uint8_t>> mKeyframes;
};
