/*
 * Answers for a map-mode hero by combining the run's record with the season level of the installed
 * roster. Values that depend on the level are computed on each read, while the source hero's skin
 * and the loadout are kept after first use. Server updates overwrite party order, flags and lost
 * energy and may raise a flag that checkNewRecruit reports once; battles add to counters in the
 * same record.
 */
#include "model/MapModePawnView.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "core/Saturate.h"
#include "model/BattleStats.h"
#include "model/GearView.h"
#include "model/LoadoutView.h"
#include "model/MapModeLoadoutView.h"
#include "model/MapModeRoster.h"
#include "model/PawnLoadoutInstance.h"
#include "model/PlayerRoster.h"
#include "model/RealmHelper.h"
#include "net/NetReader.h"

namespace MapModeWrapper {

namespace {

std::shared_ptr<DataStructure::RealmPawn> OrEmpty(std::shared_ptr<DataStructure::RealmPawn> record) {
  return record ? std::move(record) : std::make_shared<DataStructure::RealmPawn>();
}

// A battle's float amount as a whole number toward zero; NaN counts nothing.
int64_t Truncated(float amount) {
  // NaN would pass through the clamp below, and converting it to an integer is undefined.
  if (std::isnan(amount)) return 0;
  constexpr double kLimit = static_cast<double>(std::numeric_limits<int32_t>::max());
  // The clamp keeps the result within 32 bits even for infinities: -2.7 gives -2, and positive
  // infinity gives 2147483647.
  return static_cast<int64_t>(std::clamp(std::trunc(static_cast<double>(amount)), -kLimit - 1, kLimit));
}

}  // namespace

Pawn::Pawn(std::shared_ptr<DataStructure::RealmPawn> record) : Pawn(OrEmpty(std::move(record)), Held{}) {}

// The general view shares the record's hero instance (an aliasing pointer keeps the
// whole record alive). Its constructor noted the record's own level as the level before
// any growth; the season level is noted again once this view answers level().
Pawn::Pawn(std::shared_ptr<DataStructure::RealmPawn> record, Held)
    : Wrapper::Pawn(std::shared_ptr<DataStructure::PawnInstance>(record, &record->mInstance)),
      mRealmPawnInstance(std::move(record)) {
  // A virtual call made in the base constructor cannot reach this class's level(), so this has to
  // wait for the body.
  UpdateLevelAndExp();
}

int32_t Pawn::level() const { return MapModeRoster::current().seasonLevel(); }

int16_t Pawn::maxEnergy() const {
  return RealmHelper::CalculateMaxEnergyOfPawn(rarity(), static_cast<int16_t>(level()), limitBreakLevel());
}

int16_t Pawn::energy() const {
  if (!alive()) return 0;
  return static_cast<int16_t>(maxEnergy() - mRealmPawnInstance->mLostEnergy);
}

const std::array<int16_t, 4>& Pawn::limitBreakPoints() const {
  // At season level 10 the share is 10 / 25 = 0.4, so 7 points become 2.8 and round to 3. From
  // level 25 on it stays 1.
  const float share =
      std::clamp(static_cast<float>(level()) / static_cast<float>(limitBreakPointCompleteRegainLevel), 0.0f, 1.0f);
  const auto& points = mInstance->mLimitBreakPoints;
  for (std::size_t i = 0; i < points.size(); ++i)
    mAdjustedLimitBreakPoints[i] = static_cast<int16_t>(std::nearbyint(share * static_cast<float>(points[i])));
  return mAdjustedLimitBreakPoints;
}

// Integer division counts full steps: level 12 gives 2 places, and level 30 or more gives 6.
int32_t Pawn::gemLoad() const { return std::min(6, level() / RealmGemSlotUnlockInterval); }

int32_t Pawn::GemSlotUnlockLevel(int16_t index) const {
  // Index 2 gives level 10, the level at which gemLoad reaches 2; a negative index counts as 0.
  return std::max<int32_t>(0, index) * RealmGemSlotUnlockInterval;
}

int32_t Pawn::GetDisplaySkinKind() const {
  if (mOriginalSkinKind >= 0) return mOriginalSkinKind;
  int32_t kind = 0;
  if (const auto source = Wrapper::PlayerRoster::current().GetPawn(originalID())) {
    if (const auto main = source->mainLoadout()) {
      if (const auto skin = main->skin()) kind = skin->kind();
    }
  }
  // Remembered even when it is 0, so a missing hero, loadout or skin on the first call also
  // settles the answer for this view.
  mOriginalSkinKind = kind;
  return kind;
}

bool Pawn::checkNewRecruit() {
  const bool recruitedNow = mJustRecruited;
  mJustRecruited = false;
  return recruitedNow;
}

const std::shared_ptr<Loadout>& Pawn::loadout() {
  if (!mLoadout) {
    auto record = std::make_shared<DataStructure::PawnLoadoutInstance>();
    record->mPawnID = mRealmPawnInstance->mInstance.mID;
    mLoadout = MakeLoadout(std::move(record));
  }
  return mLoadout;
}

void Pawn::UpdateRealmInfo(NetReader& reader) {
  const int16_t partyOrder = reader.ReadI16();
  const auto flags = static_cast<RealmPawnFlags>(reader.ReadI16());
  const int16_t lostEnergy = reader.ReadI16();
  // Noted before the flags change, so only the step from not recruited to recruited raises the
  // flag. Later updates do not clear it; checkNewRecruit does.
  const bool wasRecruited = recruited();
  mRealmPawnInstance->mPartyOrder = partyOrder;
  mRealmPawnInstance->mFlags = flags;
  mRealmPawnInstance->mLostEnergy = lostEnergy;
  if (!wasRecruited && recruited()) mJustRecruited = true;
}

void Pawn::AccumulateStats(const DataStructure::BattleStats& stats) {
  auto& record = *mRealmPawnInstance;
  // The sums are formed in 64 bits, so a counter already at 2147483647 stays there instead of
  // overflowing.
  record.mBattles = SaturateToInt32(int64_t{record.mBattles} + 1);
  record.mKills = SaturateToInt32(int64_t{record.mKills} + stats.mFinalBlows);
  record.mDamageDealt = SaturateToInt32(int64_t{record.mDamageDealt} + Truncated(stats.mDamageDealt));
}

}  // namespace MapModeWrapper
