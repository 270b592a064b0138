/*
 * Answers each question by looking the kind up in the account's records, the handbook table or
 * both, and keeps no state of its own. A kind missing from a lookup gives false or no value, never
 * an error.
 */
#include "state/PawnHandbookHelper.h"

#include "model/PawnHandbookRecordInfo.h"
#include "state/LocalPlayer.h"
#include "tables/PawnHandbookTable.h"

bool PawnHandbookHelper::hasReward(int32_t pawnKind) {
  const auto& handbook = LocalPlayer::pawnHandbook();
  const auto record = handbook.find(pawnKind);
  if (record == handbook.end()) return false;
  const auto row = PawnHandbookTable::Get(pawnKind);
  if (!row) return false;
  // A record with total 3, reward 0 and origin rarity 2 gives true; rarity 1 gives false whatever
  // the record holds.
  return record->second.mTotalNum > 0 && record->second.mReward == 0 && row->mOriginRarity > 1;
}

bool PawnHandbookHelper::IsNewPawn(int32_t pawnKind) {
  const auto& handbook = LocalPlayer::pawnHandbook();
  const auto record = handbook.find(pawnKind);
  // A record whose total is 0 passes as well.
  return record != handbook.end() && record->second.mTotalNum < 2;
}

bool PawnHandbookHelper::hasStory(int32_t pawnKind) {
  const auto row = PawnHandbookTable::Get(pawnKind);
  return row && row->mOriginRarity > 1;
}

std::optional<DataStructure::PawnHandbookRecordInfo> PawnHandbookHelper::GetPawnHandbookRecordInfo(int32_t pawnKind) {
  const auto& handbook = LocalPlayer::pawnHandbook();
  const auto record = handbook.find(pawnKind);
  if (record == handbook.end()) return std::nullopt;
  return record->second;
}
