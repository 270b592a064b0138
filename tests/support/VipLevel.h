#pragma once
// The player's VIP level as the server's level update (i32 level, i32 points) sets it.

#include <cstdint>

#include "model/WireBlob.h"
#include "net/NetReader.h"
#include "state/LocalVip.h"

namespace test_support {

inline void SetVipLevel(int32_t level) {
  WireBlob body;
  body.I32(level).I32(10);
  NetReader reader(body.bytes());
  LocalVip().HandleVipLevelUpdate(reader);
}

}  // namespace test_support
