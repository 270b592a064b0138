/*
 * Keeps the chosen count of a stack within its stock and builds the two plain kinds of stack. Both
 * steppers and the setter go through MoveConsume, which does the limiting. The constructors set
 * the number before the key, because the key is made from GetMerchInfo, which may report that
 * number.
 */
#include "model/StackedItem.h"

#include <algorithm>

#include "model/StackedItemHelper.h"

namespace {
int32_t NumberOf(const MerchInfo& merch) { return merch.mType == MerchType::Pawn ? 1 : merch.mData1; }
}  // namespace

// The 64-bit target lets count plus or minus diff pass the 32-bit range before it is clamped. With
// 5 of 8 chosen, a step of 10 asks for 15, stops at 8 and returns 3.
int32_t StackedItem::MoveConsume(int64_t target) {
  const int32_t before = mConsumeNumber;
  mConsumeNumber = static_cast<int32_t>(std::clamp<int64_t>(target, 0, std::max(mNumber, 0)));
  return mConsumeNumber - before;
}

int32_t StackedItem::IncreaseConsume(int32_t diff) {
  return diff < 1 ? 0 : MoveConsume(static_cast<int64_t>(mConsumeNumber) + diff);
}

int32_t StackedItem::DecreaseConsume(int32_t diff) {
  return diff < 1 ? 0 : MoveConsume(static_cast<int64_t>(mConsumeNumber) - diff);
}

int32_t StackedItem::SetConsumeNumber(int32_t val) {
  MoveConsume(val);
  return mConsumeNumber;
}

StackedResource::StackedResource(MerchType type, int32_t stockNumber, int32_t data0) : mType(type), mData0(data0) {
  mNumber = stockNumber;
  mKey = StackedItemHelper::DefaultMerchKeyMake(GetMerchInfo());
}

MerchInfo StackedResource::GetMerchInfo() const {
  MerchInfo info;
  info.mType = mType;
  info.mData0 = mData0;
  info.mData1 = mNumber;
  return info;
}

StackedMerch::StackedMerch(const MerchInfo& merch) : mMerchDesc(merch) {
  mNumber = NumberOf(merch);
  mKey = StackedItemHelper::DefaultMerchKeyMake(GetMerchInfo());
}

void StackedMerch::AddStock(const MerchInfo& merch) {
  if (StackedItemHelper::DefaultMerchKeyMake(merch) != StackedItemHelper::DefaultMerchKeyMake(mMerchDesc)) return;
  mNumber += NumberOf(merch);
}

MerchInfo StackedMerch::GetMerchInfo() const {
  if (mMerchDesc.mType == MerchType::Pawn) return mMerchDesc;
  MerchInfo info;
  info.mType = mMerchDesc.mType;
  info.mData0 = mMerchDesc.mData0;
  info.mData1 = mNumber;
  return info;
}
