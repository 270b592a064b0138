#pragma once
// LocalNotice: the yes-or-no checks behind notification dots, over the other caches:
// collectable shards, loot crates, a free black-market restock, talent points to spend,
// the daily Ranging attempts and the Paralogue side stories. It holds no state of its
// own. Main thread only.
//
// The merchants are read through merchantSource, which the merchants cache installs;
// while it is empty no merchant exists and the black-market check is false.

#include <cstdint>
#include <functional>

#include "core/Hook.h"
#include "model/MerchantType.h"

namespace DataStructure {
class MerchantInstance;
}

class LocalNotice {
 public:
  // Thresholds of the shard checks and the talent check.
  static constexpr int32_t kPawnShardAmount = 50;
  static constexpr int32_t kGearShardAmount = 30;
  static constexpr int32_t kTalentPoints = 120;
  // Free Ranging attempts a day, before recharges.
  static constexpr int32_t kRangingFreeAttempts = 3;

  // The merchant of a type, or null. Installed by the merchants cache.
  using MerchantSource = std::function<const DataStructure::MerchantInstance*(MerchantType type)>;
  static inline HookFor<MerchantSource> merchantSource{"LocalNotice::merchantSource"};

  // A hero shard stack of at least 50.
  static bool PawnShardAny();
  // A gear shard stack of at least 30.
  static bool GearShardAny();
  // A summon shard stack (the common one or a faction's) of at least 50.
  static bool PawnGachaShardAny();
  // A random-faction hero shard stack of at least 50.
  static bool RandomFactionPawnShard3Any();
  // A loot crate stack of at least 1.
  static bool LootcrateAvailable();
  // The black market exists, is unlocked, and its next refresh is before the server time.
  static bool BlackMarketFreeRestock();
  // The talent tree is unlocked and the account has at least 120 talent points.
  static bool TalentUpgradable();
  // Ranging was last played on another day, or today's attempts are below the free ones
  // plus the recharges.
  static bool RangingAttemptAny();
  // The first Paralogue chapter's prerequisite is cleared and a Paralogue ticket is held;
  // the catalog is not looked at. False when the table has no first chapter.
  static bool ParalogueCatalogUnlockedAndIncompleted(int32_t catalog);
  // The chapter has a Paralogue row whose prerequisite is cleared, and is not cleared.
  static bool ParalogueChapterIncompleteAndUnlocked(int32_t chapter);
};
