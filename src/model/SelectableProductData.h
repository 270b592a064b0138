#pragma once
// SelectableProductData: a selectable product offer with its five choices.

#include <array>
#include <cstddef>
#include <cstdint>

class NetReader;

namespace DataStructure {

class SelectableProductData {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 64;

  void Read(NetReader& reader);

  int16_t mType = 0;           // product type
  int32_t mKind = 0;           // product kind
  int16_t mConsumedTimes = 0;  // times taken
  int64_t mLastRefreshTime = 0;
  int64_t mNextRefreshTime = 0;
  std::array<int32_t, 5> mItems{};        // the chosen item of each choice
  std::array<int32_t, 5> mItemsCached{};  // the choices held for the next refresh
};

}  // namespace DataStructure
