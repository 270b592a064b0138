#pragma once
// XenoRecord: the player's Xeno state. A new record has Xeno -1 until a message fills it.

#include <array>
#include <cstddef>
#include <cstdint>

class NetReader;

namespace DataStructure {

class XenoRecord {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 56;

  void Read(NetReader& reader);

  // Xeno -1, money, money total and the nine purchase counts 0.
  void Clear();

  int32_t mXeno = -1;                            // current Xeno id
  int64_t mMoney = 0;                            // Xeno currency held
  int64_t mMoneyTotal = 0;                       // gained in total
  std::array<int32_t, 9> mMerchPurchaseTimes{};  // purchases of each Xeno shop good
};

}  // namespace DataStructure
