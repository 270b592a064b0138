#pragma once
// GuildChapterResult: the outcome of the guild's last chapter.

#include <cstddef>
#include <cstdint>

#include "model/GuildChapterResultCode.h"

class NetReader;

namespace DataStructure {

class GuildChapterResult {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 14;

  void Read(NetReader& reader);

  // Chapter, result and time 0.
  void Clear();

  int32_t mChapter = 0;
  GuildChapterResultCode mResult{};
  int64_t mTimestamp = 0;
};

}  // namespace DataStructure
