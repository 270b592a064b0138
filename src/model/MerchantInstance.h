#pragma once
// MerchantInstance: a merchant's nine current offers.

#include <array>
#include <cstddef>
#include <cstdint>

#include "model/MerchantType.h"

class NetReader;

namespace DataStructure {

class MerchantInstance {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 64;

  void Read(NetReader& reader);

  static constexpr std::size_t kOffers = 9;

  MerchantType mMerchantType{};
  int64_t mNextRefreshTime = 0;
  std::array<int32_t, 9> mMerchKind{};  // the offered merchant rows
  std::array<int16_t, 9> mStatus{};     // the state of each offer
};

}  // namespace DataStructure
