#include "model/PawnAttributeAggregator.h"

#include "model/GearHelper.h"
#include "model/GearView.h"
#include "model/PawnHelper.h"
#include "model/PawnView.h"

PawnAttributeAggregator::PawnAttributeAggregator(std::shared_ptr<const Wrapper::Pawn> p, const GearList* talents) {
  ResetPawn(std::move(p), talents);
}

void PawnAttributeAggregator::ResetPawn(std::shared_ptr<const Wrapper::Pawn> p, const GearList* talents) {
  mPawn = std::move(p);
  mBaseAttributes.Reset();
  if (mPawn) PawnHelper::CalculatePrimaryAttributes(*mPawn, mBaseAttributes);
  ClearEquipGear();
  if (talents)
    mTalentGearList = *talents;
  else
    mTalentGearList = mPawn ? PawnHelper::GetListOfAppliedTalent(*mPawn) : GearList();
  mSynergyGear = mPawn ? PawnHelper::GetActiveSynergy(*mPawn) : nullptr;
}

void PawnAttributeAggregator::ClearEquipGear() {
  mEquipGearList.clear();
  mEquipGearAttributes.Reset();
  mEquipGearAttributeModifier.Reset();
}

void PawnAttributeAggregator::AddEquipGear(const std::shared_ptr<Wrapper::Gear>& g) {
  if (g) mEquipGearList.push_back(g);
}

void PawnAttributeAggregator::RefreshEquipGearAttributes(bool withHarmonic) {
  auto& a = mEquipGearAttributes;
  auto& m = mEquipGearAttributeModifier;
  a.CopyFrom(mBaseAttributes);
  m.Reset();
  if (!mPawn) return;
  const int32_t faction = mPawn->data() ? static_cast<int32_t>(mPawn->data()->mFaction) : 0;
  const auto apply = [&](const GearList& gears) {
    for (const auto& gear : gears)
      if (gear) GearHelper::ApplyPermanentAttributes(a, m, *gear, faction);
  };
  apply(mEquipGearList);
  apply(mTalentGearList);
  if (mSynergyGear) apply(*mSynergyGear);
  if (withHarmonic) apply(PawnHelper::GetListOfActiveHarmonics(*mPawn, mEquipGearList));
  apply(PawnHelper::GetListOfSuit(*mPawn, mEquipGearList));
  PawnHelper::ApplyPrimaryAttributeModifier(a, m);
  PawnHelper::ApplySecondaryAttributeModifier(a, m);
}

void PawnAttributeAggregator::Detach() {
  mPawn = nullptr;
  mEquipGearList.clear();
  mTalentGearList.clear();
  mSynergyGear = nullptr;
}
