#pragma once
// SummonHelper: the summon-pool rules that the summon hall, the tray's summon marker
// and the batch card showcase share: which pools are offered and in which order, the
// price of a batch of ten, and whether the player holds enough for a batch. Every
// answer is computed from the pool table, the account and the server clock at the
// moment of the call; nothing is kept. Main thread only.

#include <cstdint>
#include <vector>

class SummonHelper {
 public:
  // Pulls in a batch.
  static constexpr int32_t kBatchCount = 10;

  // A batch of ten at a unit price: max(10 x unit - 5, 0), capped at the 32-bit range.
  static int32_t GetBatchSummonPrice(int32_t unitPrice);
  // A batch of ten paid in gold at a unit gold price: max(10 x unit - 250, 0), capped.
  static int32_t GetBatchSummonGoldPrice(int32_t unitGoldPrice);
  // The pool kinds offered now, the last table row first: each open at the server time,
  // and the account level and campaign chapter reaching the pool's requirements.
  static std::vector<int32_t> GetAvailablePools();
  // The player holds the batch price (GetBatchSummonPrice, for every pool type) in the
  // pool's resource: friend points for 3005, else that summon resource. No gold
  // fallback is counted. False for a kind without a row. Drives notification markers.
  static bool IsPoolBatchAvailable(int32_t poolKind);
  // IsPoolBatchAvailable holds for some pool of the offer list.
  static bool IsAnyPoolBatchAvailable();

  SummonHelper() = delete;
};
