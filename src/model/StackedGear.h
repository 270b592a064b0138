#pragma once
// StackedGear: a stack of individual gear pieces (skill scrolls used as feed). Its
// description is a view over a clone of the first piece's record; once the stack holds
// two pieces the description stands for no single one (id 0, nobody wears it). The
// screen supplies whether a piece belongs in the stack and what one piece is worth.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "model/StackedItem.h"

class NetPacket;
namespace Wrapper {
class Gear;
}

class StackedGear : public StackedItem {
 public:
  using ValueCalc = std::function<int32_t(const Wrapper::Gear&)>;
  using StackableCheck = std::function<bool(const Wrapper::Gear& desc, const Wrapper::Gear& candidate)>;

  StackedGear(const Wrapper::Gear& gearTemplate, StackableCheck stackableCheck, ValueCalc valueCalcer);
  ~StackedGear() override;

  // False for no gear, an id of 0 or less, a piece the check refuses or one already in.
  bool AddStock(const Wrapper::Gear* gear);
  const std::shared_ptr<Wrapper::Gear>& GearDesc() const { return mGearDesc; }
  const std::vector<int32_t>& Gears() const { return mGears; }
  // The first ConsumeNumber ids.
  std::vector<int32_t> ConsumedGears() const;
  int64_t GetValue() const override;
  int32_t GetUnitValue() const override;
  // Gear, the description's type and sub type.
  MerchInfo GetMerchInfo() const override;
  // Appends the consumed ids, each as an i32, to a request being built.
  void Attach(NetPacket& packet) const;

 private:
  std::shared_ptr<Wrapper::Gear> mGearDesc;
  std::vector<int32_t> mGears;
  ValueCalc mValueCalc;
  StackableCheck mStackableCheck;
};
