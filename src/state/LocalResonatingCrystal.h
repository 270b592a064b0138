#pragma once
// LocalResonatingCrystal: the resonating crystal's slots (by slot number, and the heroes
// placed in them), the account's four top heroes, and the crystal's capacity and level.
// A hero in a slot takes the crystal level (capped by its tier) as its own: the account
// cache's roster answers the hero views from here.
//
// The unlocked slot count and the crystal level live on the account record; this cache
// is their writer for its messages. The open crystal screen installs screenRefresh to
// redraw after each message.
//
// State is process-wide and static. The component comes with the scenes: when its object
// wakes it empties both slot maps (the top heroes stay until the next top-hero message)
// and subscribes its handlers on the world connection; logout empties everything. Every
// handler reads its whole body before it changes anything. Main thread only.

#include <array>
#include <cstdint>
#include <functional>

#include <tsl/ordered_map.h>

#include "model/ResonatingCrystalSlot.h"
#include "platform/Component.h"

class NetReader;

class LocalResonatingCrystal : public Component {
 public:
  static constexpr std::size_t kTopPawnCount = 4;
  // Slots a growing crystal adds to the default and unlocked ones.
  static constexpr int32_t kGrowingExtraSlots = 4;

  using SlotMap = tsl::ordered_map<int32_t, DataStructure::ResonatingCrystalSlot>;  // by slot number

  // Installed while the crystal screen is open; empty otherwise.
  static inline std::function<void()> screenRefresh;

  static const SlotMap& Slots() { return mSlots; }
  // The account's crystal level has reached the configuration's minimum crystal level.
  static bool IsGrowing();
  // Default slots + unlocked slots, + 4 while growing.
  static int32_t Capacity();
  // While growing, the account's crystal level; otherwise the lowest record level of
  // the four top heroes. An empty top place, or no top hero in the roster, gives 1.
  static int32_t CrystalLevel();
  // The top hero id at index 0 to 3; 0 outside.
  static int32_t GetTopPawn(int32_t index);
  static bool IsPawnInCrystalSlot(int32_t pawnID) { return mSlotsPawn.contains(pawnID); }
  // An id of 0 matches an empty top place.
  static bool IsPawnInTopList(int32_t pawnID);
  static bool IsPawnInCrystal(int32_t pawnID) { return IsPawnInCrystalSlot(pawnID) || IsPawnInTopList(pawnID); }
  static const DataStructure::ResonatingCrystalSlot* GetSlotInfo(int32_t slot);

  // Empties the slots and the top heroes.
  static void Clear();

  // One slot record each.
  void HandleSlotSetPawn(NetReader& reader);
  void HandleSlotRemovePawn(NetReader& reader);
  void HandleSlotAccelerate(NetReader& reader);
  // i32 unlocked slot count.
  void HandleSlotUnlock(NetReader& reader);
  // i32 unlocked slot count, i32 count, the slot records.
  void HandleSlotInfoNotify(NetReader& reader);
  // 4 x i32 hero ids.
  void HandleTopPawnsNotify(NetReader& reader);
  // i32 crystal level.
  void HandleUpgrade(NetReader& reader);
  void OnLogout();

  static void Register();

 protected:
  void Awake() override;

 private:
  static void UpdateSlot(const DataStructure::ResonatingCrystalSlot& record);
  static void Refresh();

  // Written only by the handlers above and Clear.
  static inline SlotMap mSlots;
  // Hero id -> the slot number holding it; each hero is listed once, under the slot that
  // received it last.
  static inline tsl::ordered_map<int32_t, int32_t> mSlotsPawn;
  static inline std::array<int32_t, kTopPawnCount> mTopPawns{};
};
