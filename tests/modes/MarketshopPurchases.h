#pragma once
// What the goods shops' tests read back: the purchases (1122) the client sent, and the
// sold masks' "Refresh" animations played.

#include <cstdint>
#include <tuple>
#include <vector>

#include "net/NetReader.h"
#include "platform/Animator.h"
#include "support/WorldLink.h"

namespace marketshop_test_support {

using Purchase = std::tuple<int16_t, int32_t, int32_t>;  // shop type, kind, price

// The purchases sent since the last look.
inline std::vector<Purchase> SentPurchases(TcpServerProxy& world, TestConnection& client) {
  std::vector<Purchase> found;
  for (const ReceivedFrame& frame : test_support::SentSinceLastLook(world, client)) {
    if (frame.id != 1122) continue;
    NetReader reader(frame.body());
    const int16_t type = reader.ReadI16();
    const int32_t kind = reader.ReadI32();
    found.emplace_back(type, kind, reader.ReadI32());
  }
  return found;
}

// The sold masks' "Refresh" triggers recorded since the records were cleared.
inline int SoldAnimations() {
  int count = 0;
  for (const AnimatorRecord& record : Animator::Records())
    count += record.call == "SetTrigger" && record.detail == "Refresh" && record.target.ends_with("/SoldMask");
  return count;
}

}  // namespace marketshop_test_support
