#pragma once
// PawnHandbookHelper: questions over the player's hero handbook (LocalPlayer's
// records) and the handbook table.

#include <cstdint>

#include <optional>

#include "model/PawnHandbookRecordInfo.h"

class PawnHandbookHelper {
 public:
  // The handbook record and row of the kind exist, some hero of it was obtained, its
  // reward is not taken and the kind's origin rarity is above 1.
  static bool hasReward(int32_t pawnKind);
  // The kind's handbook record exists and at most one hero of it was ever obtained (the
  // copy just received is the first).
  static bool IsNewPawn(int32_t pawnKind);
  // The kind has a handbook row whose origin rarity is above 1: it has a story to read.
  static bool hasStory(int32_t pawnKind);
  // A copy of the account's handbook record of the kind; none when the account has not
  // met the kind.
  static std::optional<DataStructure::PawnHandbookRecordInfo> GetPawnHandbookRecordInfo(int32_t pawnKind);
};
