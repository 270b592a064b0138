#pragma once
// StackedItemHelper: the stack keys and the building of stacks from lists.
//
// Merchandise key: a hero (Pawn) is 10^12 + data0 x 10000 + data1; any other type is
// type x 10^10 + data0 x 10000, so amounts of one item share a key. The product data0 x
// 10000 wraps as a 32-bit signed value before it is widened (keys stored by the server
// and the screens were made that way). Gear key: 10^17 when the piece is bound to a
// hero, plus kind x 10^10 + quality x 10^4 + level, in 64 bits.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include <tsl/ordered_map.h>

#include "model/StackedGear.h"
#include "model/StackedItem.h"

namespace Wrapper {
class Gear;
}

class StackedItemHelper {
 public:
  static constexpr int64_t digit_18 = 100000000000000000;
  static constexpr int64_t digit_11 = 10000000000;
  static constexpr int64_t digit_5 = 10000;
  using KeyMaker = std::function<int64_t(const Wrapper::Gear&)>;
  using GearStacks = tsl::ordered_map<int64_t, std::shared_ptr<StackedGear>>;

  static int64_t DefaultMerchKeyMake(const MerchInfo& merch);
  static int64_t DefaultGearKeyMake(const Wrapper::Gear* gear);
  // Stacks by key (keyMaker, or the default gear key), in the order keys first appear.
  static GearStacks GetStockedGears(std::span<const std::shared_ptr<Wrapper::Gear>> gears, const KeyMaker& keyMaker,
                                    const StackedGear::StackableCheck& stockableChecker,
                                    const StackedGear::ValueCalc& valueCalcer);
  static std::vector<std::shared_ptr<StackedMerch>> GetStockedMerchs(std::span<const MerchInfo> merchs);
};
