/*
 * Gathers matching gears into one stack that shares a descriptor, then values the stack and writes
 * the ids of the gears to consume.
 */
#include "model/StackedGear.h"

#include <algorithm>

#include "model/GearView.h"
#include "model/StackedItemHelper.h"
#include "net/NetPacket.h"

// The descriptor is a clone, so clearing its id later leaves the template's record alone.
StackedGear::StackedGear(const Wrapper::Gear& gearTemplate, StackableCheck stackableCheck, ValueCalc valueCalcer)
    : mGearDesc(std::make_shared<Wrapper::Gear>(
          std::make_shared<DataStructure::GearInstance>(gearTemplate.Instance().Clone()))),
      mValueCalc(std::move(valueCalcer)),
      mStackableCheck(std::move(stackableCheck)) {
  if (gearTemplate.hasEquipPawn()) mGearDesc->AddEquipLoadout(gearTemplate.equipPawnID());
  AddStock(&gearTemplate);
  mKey = StackedItemHelper::DefaultMerchKeyMake(GetMerchInfo());
}

StackedGear::~StackedGear() = default;

bool StackedGear::AddStock(const Wrapper::Gear* gear) {
  if (!gear || gear->id() <= 0) return false;
  if (mStackableCheck && !mStackableCheck(*mGearDesc, *gear)) return false;
  if (std::find(mGears.begin(), mGears.end(), gear->id()) != mGears.end()) return false;
  mGears.push_back(gear->id());
  ++mNumber;
  // From the second gear on, the descriptor stands for the whole stack, so it gives up its id and
  // its wearer. The cleared id keeps this from running again.
  if (mNumber >= 2 && mGearDesc->id() > 0) {
    mGearDesc->instancePtr()->mID = 0;
    if (mGearDesc->hasEquipPawn()) mGearDesc->RemoveEquipLoadout(mGearDesc->equipPawnID());
  }
  return true;
}

std::vector<int32_t> StackedGear::ConsumedGears() const {
  // The clamp keeps the range inside the list: with 3 gears, 5 yields 3 and -1 yields none. The
  // earliest added go first.
  const auto count = static_cast<std::size_t>(std::clamp(mConsumeNumber, 0, static_cast<int32_t>(mGears.size())));
  return {mGears.begin(), mGears.begin() + static_cast<std::ptrdiff_t>(count)};
}

int64_t StackedGear::GetValue() const {
  // Widened before multiplying so that the product does not overflow 32 bits.
  return mValueCalc ? static_cast<int64_t>(mConsumeNumber) * mValueCalc(*mGearDesc) : mConsumeNumber;
}

int32_t StackedGear::GetUnitValue() const { return mValueCalc ? mValueCalc(*mGearDesc) : 1; }

MerchInfo StackedGear::GetMerchInfo() const {
  MerchInfo info;
  info.mType = MerchType::Gear;
  info.mData0 = static_cast<int32_t>(mGearDesc->type());
  info.mData1 = mGearDesc->subType();
  return info;
}

// Pushes bare ids without a count.
void StackedGear::Attach(NetPacket& packet) const {
  for (int32_t id : ConsumedGears()) packet.Push(id);
}
