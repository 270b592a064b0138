#pragma once
// StackedItem: identical inventory entries grouped into one countable line with a
// 64-bit key (StackedItemHelper makes the keys), of which a screen chooses how many to
// consume. StackedResource stacks a counted resource, StackedMerch merchandise of a
// reward or return list; StackedGear (its own header) individual gear pieces.

#include <cstdint>

#include "tables/MerchInfo.h"

class StackedItem {
 public:
  virtual ~StackedItem() = default;

  int32_t Number() const { return mNumber; }
  int32_t ConsumeNumber() const { return mConsumeNumber; }
  int64_t Key() const { return mKey; }
  int32_t LeftNumber() const { return mNumber - mConsumeNumber; }

  // Moves the chosen count by diff (0 for a diff below 1), kept within 0 to Number;
  // returns the change made.
  int32_t IncreaseConsume(int32_t diff);
  int32_t DecreaseConsume(int32_t diff);
  // Sets the chosen count, kept within 0 to Number; returns it.
  int32_t SetConsumeNumber(int32_t val);

  virtual int64_t GetValue() const { return mConsumeNumber; }
  virtual int32_t GetUnitValue() const { return 1; }
  // The merchandise that describes the stack.
  virtual MerchInfo GetMerchInfo() const = 0;

 protected:
  int32_t mNumber = 0;
  int32_t mConsumeNumber = 0;
  int64_t mKey = 0;

 private:
  int32_t MoveConsume(int64_t target);
};

class StackedResource : public StackedItem {
 public:
  StackedResource(MerchType type, int32_t stockNumber, int32_t data0);
  MerchType ResourceType() const { return mType; }
  MerchInfo GetMerchInfo() const override;

 private:
  MerchType mType;
  int32_t mData0;
};

class StackedMerch : public StackedItem {
 public:
  explicit StackedMerch(const MerchInfo& merch);
  // Adds a merchandise of the same key: one more hero, or its amount.
  void AddStock(const MerchInfo& merch);
  // A hero: the first entry itself; otherwise the type, kind and the stacked amount.
  MerchInfo GetMerchInfo() const override;

 private:
  MerchInfo mMerchDesc;
};
