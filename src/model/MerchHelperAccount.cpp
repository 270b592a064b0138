/*
 * Answers questions about merchandise from the current PlayerRoster. GetPlayerMerch is the central
 * lookup: it picks the account field for a type, or the roster's stock when there is no account
 * record or no case for the type, and the stock number and inventory list build on it. The
 * Affordable checks read the account directly and report a shortfall through the hook that
 * SetMessageBox installs. Combining, rarity and equality work on their arguments alone. The two
 * reward texts share AmountText for money and summons, but take hero and gear names from different
 * sources.
 */
#include "model/MerchHelperAccount.h"

#include <array>
#include <span>
#include <utility>

#include "core/Hook.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/AccountInfo.h"
#include "model/AcquiredMerchInstance.h"
#include "model/GearView.h"
#include "model/PawnView.h"
#include "model/PlayerRoster.h"
#include "tables/GearTable.h"
#include "tables/LootcrateKeyTable.h"
#include "tables/LootcrateTable.h"
#include "tables/PawnTable.h"

namespace {

HookFor<MerchHelper::MessageBoxHook> gMessageBoxHook{"MerchHelper::SetMessageBox"};
HookFor<MerchHelper::MessageBoxHook>& MessageBox() { return gMessageBoxHook; }

// An unset hook drops the text silently, so callers must not rely on the box for their result.
void ShowBox(const std::string& text) {
  if (MessageBox()) MessageBox()(text);
}

// Bounds-checked read for kinds that come from callers: with three elements, index 2 reads the
// last one, while 3 and -1 give 0.
template <class T, std::size_t N>
int64_t At(const std::array<T, N>& values, int32_t index) {
  return index >= 0 && static_cast<std::size_t>(index) < N ? static_cast<int64_t>(values[index]) : 0;
}

// Builds the result by value, so changing it does not touch the account. An amount of 4294967301
// is stored as 5.
MerchInfo Make(MerchType type, int32_t data0, int64_t amount) {
  MerchInfo merch;
  merch.mType = type;
  merch.mData0 = data0;
  // The amount is a 32-bit field: a larger stock (the tarot cards are held in 64 bits)
  // keeps its low 32 bits.
  merch.mData1 = static_cast<int32_t>(static_cast<uint32_t>(amount));
  return merch;
}

// A hero named Ann with 5 stars reads "Ann(5*)".
std::string PawnText(const std::string& name, int32_t stars) { return TextFormat::Format("{0}({1}*)", name, stars); }

}  // namespace

// The fixed part of the inventory list, in order.
const std::array<MerchHelper::ResourceListingEntry, 53> MerchHelper::resourceListing{{
    {MerchType::TarotCard, 0},
    {MerchType::Badge, 0},
    {MerchType::Badge, 1},
    {MerchType::Badge, 2},
    {MerchType::Dust, 0},
    {MerchType::Ore, 0},
    {MerchType::ExpScroll, 0},
    {MerchType::ExpScroll, 1},
    {MerchType::ExpScroll, 2},
    {MerchType::ArenaMedal, 0},
    {MerchType::SummonByproduct, 0},
    {MerchType::TalentPoint, 0},
    {MerchType::BattleTicket, 0},
    {MerchType::AwakeningJewel, 0},
    {MerchType::AwakeningJewel, 1},
    {MerchType::AwakeningJewel, 2},
    {MerchType::HalidomReinforcePoint, 0},
    {MerchType::LegionCoin, 0},
    {MerchType::VipTicket, 0},
    {MerchType::VipTicket, 1},
    {MerchType::VipTicket, 2},
    {MerchType::VipTicket, 3},
    {MerchType::ReinforceOil, 0},
    {MerchType::ReinforceOil, 1},
    {MerchType::ReinforceOil, 2},
    {MerchType::ReinforceOil, 3},
    {MerchType::ReinforceOil, 4},
    {MerchType::AccelerationTicketSilver, 0},
    {MerchType::AccelerationTicketSilver, 1},
    {MerchType::AccelerationTicketSilver, 2},
    {MerchType::AccelerationTicketSilver, 3},
    {MerchType::AccelerationTicketSilver, 4},
    {MerchType::AccelerationTicketExperience, 0},
    {MerchType::AccelerationTicketExperience, 1},
    {MerchType::AccelerationTicketExperience, 2},
    {MerchType::AccelerationTicketExperience, 3},
    {MerchType::AccelerationTicketExperience, 4},
    {MerchType::AccelerationTicketHangUp, 0},
    {MerchType::AccelerationTicketHangUp, 1},
    {MerchType::AccelerationTicketHangUp, 2},
    {MerchType::AccelerationTicketHangUp, 3},
    {MerchType::AccelerationTicketHangUp, 4},
    {MerchType::AccelerationTicketBadge, 0},
    {MerchType::AccelerationTicketBadge, 1},
    {MerchType::AccelerationTicketBadge, 2},
    {MerchType::AccelerationTicketBadge, 3},
    {MerchType::AccelerationTicketBadge, 4},
    {MerchType::PassiveSkillRandBox, 0},
    {MerchType::RandomFactionPawnShard3, 1},
    {MerchType::RandomFactionPawnShard3, 2},
    {MerchType::RandomFactionPawnShard3, 3},
    {MerchType::RealmCredit, 0},
    {MerchType::MazeReviveStone, 0},
}};

void MerchHelper::SetMessageBox(MessageBoxHook hook) { MessageBox() = std::move(hook); }

// For types held in a single field data0 selects nothing and is only copied into the result; for
// types held in arrays it is the index, checked by At.
MerchInfo MerchHelper::GetPlayerMerch(MerchType type, int32_t data0) {
  const auto& roster = Wrapper::PlayerRoster::current();
  const DataStructure::AccountInfo* a = roster.accountInfo();
  // Without an account record each type is answered from the roster's stock, so the switch below
  // can use the pointer freely.
  if (!a) return Make(type, data0, roster.GetStock(type, data0));
  switch (type) {
    case MerchType::TarotCard:
      return Make(type, data0, a->mTarotCard);
    case MerchType::ExpScroll:
      return Make(type, data0, At(a->mExpScrolls, data0));
    case MerchType::Badge:
      return Make(type, data0, At(a->mBadges, data0));
    case MerchType::Ore:
      return Make(type, data0, At(a->mOres, data0));
    case MerchType::Dust:
      return Make(type, data0, a->mDust);
    case MerchType::ArenaMedal:
      return Make(type, data0, a->mArenaMedal);
    case MerchType::FormationCredit:
      return Make(type, data0, a->mFormationCredit);
    case MerchType::SummonByproduct:
      return Make(type, data0, a->mSummonByproduct);
    case MerchType::BattleTicket:
      return Make(type, data0, a->mBattleTicket);
    case MerchType::VipTicket:
      return Make(type, data0, At(a->mVipTicket, data0));
    case MerchType::ReinforceOil:
      return Make(type, data0, At(a->mReinforceOils, data0));
    case MerchType::TalentPoint:
      return Make(type, data0, a->mTalentPoint);
    case MerchType::AwakeningJewel:
      return Make(type, data0, At(a->mAwakeningJewel, data0));
    case MerchType::HalidomReinforcePoint:
      return Make(type, data0, a->mHalidomReinforcePoint);
    case MerchType::RealmCredit:
      return Make(type, data0, a->mRealmCredit);
    case MerchType::MazeReviveStone:
      return Make(type, data0, a->mMazeReviveStone);
    // Types without a case, such as loot crates and their keys, are counted in the roster's stock.
    // A type that gets an account field of its own needs a case above.
    default:
      return Make(type, data0, roster.GetStock(type, data0));
  }
}

int64_t MerchHelper::GetResourceInStockNumber(MerchType type, int32_t data0) {
  const auto* account = Wrapper::PlayerRoster::current().accountInfo();
  // Money is returned straight from the account, without passing through the 32-bit mData1. The
  // comparison gives the index: false is 0 for Money0, true is 1 for Money1. Without an account,
  // money takes the general path below.
  if (account && (type == MerchType::Money0 || type == MerchType::Money1))
    return account->mMoney[static_cast<std::size_t>(type == MerchType::Money1)];
  return GetPlayerMerch(type, data0).mData1;
}

std::vector<MerchInfo> MerchHelper::GetAllMerchs() {
  std::vector<MerchInfo> held;
  // Looks up one kind and appends it only when some is held, so the order of the three loops is
  // the order of the list.
  const auto keep = [&held](MerchType type, int32_t data0) {
    MerchInfo merch = GetPlayerMerch(type, data0);
    if (merch.mData1 > 0) held.push_back(merch);
  };
  for (const auto& [kind, row] : LootcrateTable::GetAll()) keep(MerchType::Lootcrate, row->mKind);
  // The key's own kind column is the stock index here, not the map key of the row.
  for (const auto& [kind, row] : LootcrateKeyTable::GetAll()) keep(MerchType::LootcrateKey, row->mLootKeyKind);
  for (const ResourceListingEntry& entry : resourceListing) keep(entry.mType, entry.mData0);
  return held;
}

bool MerchHelper::Affordable(int16_t moneyType, int64_t price, bool showPopupWhenUnaffordable) {
  const auto* account = Wrapper::PlayerRoster::current().accountInfo();
  // Must be settled before mMoney is indexed. A type such as 2 or -1 counts as unaffordable, even
  // at price 0.
  const bool known = moneyType >= 0 && static_cast<std::size_t>(moneyType) < 2;
  // Holding exactly the price is enough: 100 held pays 100 but not 101.
  if (account && known && account->mMoney[moneyType] >= price) return true;
  if (showPopupWhenUnaffordable) {
    // The currency's name is looked up first, under a key such as money_0, and then put into the
    // localised sentence.
    const std::string money = Localization::Get(TextFormat::Format("money_{0}", moneyType));
    ShowBox(TextFormat::Format(Localization::Get("purchase_not_enough_money"), money));
  }
  return false;
}

// The second argument is ignored. True for another price type means only that nothing was checked
// here, not that the player holds the amount. A RealmCredit price without an account record is
// refused.
bool MerchHelper::Affordable(MerchType priceMerch, int32_t, int32_t priceData1, bool showPopupWhenUnaffordable) {
  if (priceMerch != MerchType::RealmCredit) return true;
  const auto* account = Wrapper::PlayerRoster::current().accountInfo();
  if (account && account->mRealmCredit >= priceData1) return true;
  if (showPopupWhenUnaffordable) ShowBox(Localization::Get("realm_credit_not_enough"));
  return false;
}

// On false the caller still has the reward in hand and must append it itself if it is to be
// listed. Only the first match grows; later duplicates stay as they are.
bool MerchHelper::TryCombineMerch(std::vector<MerchInfo>& list, const MerchInfo& toCombine) {
  // Heroes and gear stay separate entries. For a hero mData1 is a star count in RewardString, so
  // two 3-star heroes added together would read as one with 6 stars.
  if (toCombine.mType == MerchType::Pawn || toCombine.mType == MerchType::Gear) return false;
  for (MerchInfo& entry : list) {
    if (entry.mType != toCombine.mType || entry.mData0 != toCombine.mData0) continue;
    // Amounts add with a defined wrap rather than signed overflow.
    entry.mData1 = static_cast<int32_t>(static_cast<uint32_t>(entry.mData1) + static_cast<uint32_t>(toCombine.mData1));
    return true;
  }
  return false;
}

// Fixed rarities override the caller's default only for the kinds named here: a Badge of kind 2
// gives 3, while a Badge of kind 1 gives the default. Money1 gives 3 whatever its kind.
int32_t MerchHelper::GetMerchRarity(const MerchInfo& m, int32_t rarity) {
  switch (m.mType) {
    case MerchType::Money1:
      return 3;
    case MerchType::Summon:
      return m.mData0 == 0 ? 3 : m.mData0 == 1 ? 4 : rarity;
    case MerchType::TarotCard:
    case MerchType::Ore:
    case MerchType::HalidomReinforcePoint:
      return m.mData0 == 0 ? 5 : rarity;
    case MerchType::Badge:
      return m.mData0 == 2 ? 3 : rarity;
    case MerchType::SummonByproduct:
      return m.mData0 == 0 ? 2 : rarity;
    case MerchType::Crystal:
    case MerchType::MazeReviveStone:
      return m.mData0 == 0 ? 4 : rarity;
    case MerchType::Lootcrate:
      // Both ends count: crates 18, 19 and 20 give 5, while 17 and 21 keep the default.
      return m.mData0 >= 18 && m.mData0 <= 20 ? 5 : rarity;
    default:
      return rarity;
  }
}

// Two null pointers are not equal, so a missing entry never matches another missing one.
bool MerchHelper::Equal(const MerchInfo* a, const MerchInfo* b) {
  return a && b && a->mType == b->mType && a->mData0 == b->mData0 && a->mData1 == b->mData1;
}

namespace {

// The money and summon texts: the localised format filled with the amount behind `x`.
std::string AmountText(const MerchInfo& m, std::string_view times) {
  // The caller chooses the spacing: an amount of 50 becomes "x 50" in RewardString and "x50" in
  // RewardInstanceString.
  const std::string amount = std::string(times) + std::to_string(m.mData1);
  if (m.mType == MerchType::Money0 || m.mType == MerchType::Money1) {
    // The text key depends on the enumerator's number: value 1 looks up money_expression_0.
    // Renumbering the money types would change the text shown.
    const int32_t index = static_cast<int32_t>(m.mType) - 1;
    return TextFormat::Format(Localization::Get(TextFormat::Format("money_expression_{0}", index)), amount);
  }
  return TextFormat::Format(Localization::Get(TextFormat::Format("summon_resource_{0}", m.mData0)), amount);
}

// Guards AmountText, which treats whatever is not money as a summon. A type added here needs its
// own branch there.
bool HasAmountText(MerchType type) {
  return type == MerchType::Money0 || type == MerchType::Money1 || type == MerchType::Summon;
}

}  // namespace

// Describes a reward by its table row: mData0 is the hero or gear kind and mData1 the hero's
// stars. An unknown row or any other type gives an empty string.
std::string MerchHelper::RewardString(const MerchInfo& ri) {
  if (HasAmountText(ri.mType)) return AmountText(ri, "x ");
  if (ri.mType == MerchType::Pawn) {
    const auto row = PawnTable::Get(ri.mData0);
    return row ? PawnText(Localization::Get(row->mNameID), ri.mData1) : std::string();
  }
  if (ri.mType == MerchType::Gear) {
    const auto row = GearTable::Get(ri.mData0);
    return row ? Localization::Get(row->mNameID) : std::string();
  }
  return std::string();
}

// Describes a reward already in the roster, found by mID, so a hero's name and rarity come from
// the owned hero and not from mInfo. If the roster no longer has it, the text is empty.
std::string MerchHelper::RewardInstanceString(const DataStructure::AcquiredMerchInstance& ri) {
  const MerchInfo& m = ri.mInfo;
  if (HasAmountText(m.mType)) return AmountText(m, "x");
  const auto& roster = Wrapper::PlayerRoster::current();
  if (m.mType == MerchType::Pawn) {
    const auto pawn = roster.GetPawn(ri.mID);
    return pawn ? PawnText(pawn->name(), pawn->rarity()) : std::string();
  }
  if (m.mType == MerchType::Gear) {
    const auto gear = roster.GetGear(ri.mID);
    return gear && gear->data() ? Localization::Get(gear->data()->mNameID) : std::string();
  }
  return std::string();
}
