#pragma once
// GuildChapterRecord: a cleared guild chapter.

#include <cstddef>
#include <cstdint>

class NetReader;

namespace DataStructure {

class GuildChapterRecord {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 16;

  void Read(NetReader& reader);

  int32_t mChapter = 0;  // key
  int64_t mClearTime = 0;
  int32_t mKiller = 0;  // member who dealt the final blow
};

}  // namespace DataStructure
