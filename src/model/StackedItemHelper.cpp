/*
 * Turns lists of gear and merchandise into stacks by giving each entry a 64-bit key and merging
 * entries whose keys match. The first entry of a key creates the stack; later ones go through its
 * AddStock, which has its own checks.
 */
#include "model/StackedItemHelper.h"

#include "model/GearView.h"

namespace {
// data0 x 10000 as a 32-bit signed product: formed in 64 bits and wrapped modulo 2^32.
int64_t WrappedKindTerm(int32_t data0) {
  // A data0 of 300000 gives 3000000000, which wraps to -1294967296, so this term can lower the
  // key.
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(data0) * StackedItemHelper::digit_5));
}
}  // namespace

int64_t StackedItemHelper::DefaultMerchKeyMake(const MerchInfo& merch) {
  // A hero's data1 is part of the key, so heroes of one kind with different data1 stay apart: 12
  // and 5 give 1000000120005.
  if (merch.mType == MerchType::Pawn) return 1000000000000 + WrappedKindTerm(merch.mData0) + merch.mData1;
  return static_cast<int64_t>(merch.mType) * digit_11 + WrappedKindTerm(merch.mData0);
}

int64_t StackedItemHelper::DefaultGearKeyMake(const Wrapper::Gear* gear) {
  if (!gear) return 0;
  const auto& gi = gear->Instance();
  // Unbound gear of kind 3, quality 4 and level 20 gives 30000040020. The parts do not overlap
  // while level stays below 10000 and quality below 1000000.
  return (gi.mExclusivePawnID > 0 ? digit_18 : 0) + static_cast<int64_t>(gi.mKind) * digit_11 +
         static_cast<int64_t>(gi.mQuality) * digit_5 + gi.mLevel;
}

StackedItemHelper::GearStacks StackedItemHelper::GetStockedGears(std::span<const std::shared_ptr<Wrapper::Gear>> gears,
                                                                 const KeyMaker& keyMaker,
                                                                 const StackedGear::StackableCheck& stockableChecker,
                                                                 const StackedGear::ValueCalc& valueCalcer) {
  GearStacks stacks;
  for (const auto& gear : gears) {
    if (!gear) continue;
    const int64_t key = keyMaker ? keyMaker(*gear) : DefaultGearKeyMake(gear.get());
    // A piece that AddStock refuses gets no stack of its own, since its key is taken.
    if (const auto it = stacks.find(key); it != stacks.end()) it->second->AddStock(gear.get());
    else stacks.emplace(key, std::make_shared<StackedGear>(*gear, stockableChecker, valueCalcer));
  }
  return stacks;
}

std::vector<std::shared_ptr<StackedMerch>> StackedItemHelper::GetStockedMerchs(std::span<const MerchInfo> merchs) {
  tsl::ordered_map<int64_t, std::shared_ptr<StackedMerch>> byKey;
  for (const auto& merch : merchs) {
    const int64_t key = DefaultMerchKeyMake(merch);
    if (const auto it = byKey.find(key); it != byKey.end()) it->second->AddStock(merch);
    else byKey.emplace(key, std::make_shared<StackedMerch>(merch));
  }
  std::vector<std::shared_ptr<StackedMerch>> stacks;
  for (const auto& [key, stack] : byKey) stacks.push_back(stack);
  return stacks;
}
