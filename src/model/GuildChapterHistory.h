#pragma once
// GuildChapterHistory: the guild's campaign progress.

#include <cstddef>
#include <cstdint>

class NetReader;

namespace DataStructure {

class GuildChapterHistory {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 12;

  void Read(NetReader& reader);

  // Both fields 0.
  void Clear();

  int32_t mLastOpenChapter = 0;      // chapter opened last
  int64_t mLastChapterProgress = 0;  // damage dealt to that chapter's boss so far
};

}  // namespace DataStructure
