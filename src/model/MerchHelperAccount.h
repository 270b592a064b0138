#pragma once
// The merchandise operations that read the account: how much the player holds, the
// inventory list of everything held, whether a price can be paid, merging rewards, the
// display rarity, equality and the reward texts. They reopen the MerchHelper namespace
// of tables/MerchHelper.h. The account is read through Wrapper::PlayerRoster; the
// message box of a price that cannot be paid is opened through a hook the screen
// library installs (one button; the screen beneath refreshes when it closes).

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tables/MerchHelper.h"
#include "tables/MerchInfo.h"

namespace DataStructure {
class AcquiredMerchInstance;
}

namespace MerchHelper {

// One (type, kind) of the fixed resource list.
struct ResourceListingEntry {
  MerchType mType;
  int32_t mData0;
};
// The currencies, materials and tickets the inventory lists after the crates and keys,
// in their order.
extern const std::array<ResourceListingEntry, 53> resourceListing;

using MessageBoxHook = std::function<void(const std::string& text)>;
// Null: no box opens (the checks still answer).
void SetMessageBox(MessageBoxHook hook);

// A new (type, data0, amount held now); 0 for an array-held type's data0 outside its array.
MerchInfo GetPlayerMerch(MerchType type, int32_t data0);
// The amount held of any merchandise, the two monies included.
int64_t GetResourceInStockNumber(MerchType type, int32_t data0);
// Every loot crate, every key and resourceListing, each held above 0, in that order.
std::vector<MerchInfo> GetAllMerchs();
// Money moneyType (0: Money0, 1: Money1) of at least price; else the box and false.
bool Affordable(int16_t moneyType, int64_t price, bool showPopupWhenUnaffordable);
// Only a RealmCredit price is checked here; every other price type is taken as payable
// because the server validates it.
bool Affordable(MerchType priceMerch, int32_t priceData0, int32_t priceData1, bool showPopupWhenUnaffordable);
// Adds toCombine's amount to the first entry of the same type and data0; false (list
// unchanged) for a hero or gear and when there is no such entry.
bool TryCombineMerch(std::vector<MerchInfo>& list, const MerchInfo& toCombine);
// The rarity frame to show; rarity is the caller's default.
int32_t GetMerchRarity(const MerchInfo& merchInfo, int32_t rarity);
// Both present and type, data0 and data1 equal.
bool Equal(const MerchInfo* a, const MerchInfo* b);
std::string RewardString(const MerchInfo& ri);
std::string RewardInstanceString(const DataStructure::AcquiredMerchInstance& ri);

}  // namespace MerchHelper
