#pragma once
// TarotCardRecordInfo: a tarot draw broadcast line.

#include <cstddef>
#include <cstdint>
#include <string>

class NetReader;

namespace DataStructure {

class TarotCardRecordInfo {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 46;

  void Read(NetReader& reader);

  int32_t mKindId = 0;
  int32_t mSubId = 0;
  int32_t mCount = 0;
  std::string mNickName;
};

}  // namespace DataStructure
