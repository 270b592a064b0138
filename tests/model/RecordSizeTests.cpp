/*
 * Checks how many bytes each listed record consumes by reading it from a filled blob and looking
 * at where the reader stops. A table pairs a name and a literal size with a read function, and the
 * single test at the end walks through it with two fill bytes, first on a full blob and then on
 * shortened ones. Field values are not compared, so two swapped fields of equal width would pass
 * here. A new record needs its include and one row in the table.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "model/AccountBrief.h"
#include "model/AchievementInstance.h"
#include "model/AchievementRewardRecord.h"
#include "model/AcquiredMerchInstance.h"
#include "model/AlertEventMsg.h"
#include "model/AlertNotifyMsg.h"
#include "model/AntiAddictionInfo_Tarnvel.h"
#include "model/BattlePawnProxyDesc.h"
#include "model/BattleRecord.h"
#include "model/BattleStrategy.h"
#include "model/BundlePurchaseRecord.h"
#include "model/ChatMessage.h"
#include "model/CompendiumEntry.h"
#include "model/Convene.h"
#include "model/CumulativeRecharge.h"
#include "model/EventEarlyAdopterInstance.h"
#include "model/EventRoyalSupplyInstance.h"
#include "model/FestivalBundleInfo.h"
#include "model/FestivalEventInfo.h"
#include "model/FetterBaseInstance.h"
#include "model/FetterGroupInstance.h"
#include "model/FetterInstance.h"
#include "model/FriendAdditionInstance.h"
#include "model/FriendInstance.h"
#include "model/FriendReceptorInstance.h"
#include "model/FriendSimpleInstance.h"
#include "model/GearInstance.h"
#include "model/GrowthPlanData.h"
#include "model/GuildApplicant.h"
#include "model/GuildChat.h"
#include "model/GuildDelegationInstance.h"
#include "model/GuildEvent.h"
#include "model/GuildInfo.h"
#include "model/GuildMember.h"
#include "model/LootBonus.h"
#include "model/LootcrateInstance.h"
#include "model/LootcrateKeyInstance.h"
#include "model/MailInstance.h"
#include "model/MarketshopInstance.h"
#include "model/MerchantInstance.h"
#include "model/MerchantSimpleInstance.h"
#include "model/MonthCardData.h"
#include "model/MonthCardTaskData.h"
#include "model/MonthFundData.h"
#include "model/OnlineRewardData.h"
#include "model/PawnAidInstance.h"
#include "model/PawnBattleInfoAggregation.h"
#include "model/PawnBrief.h"
#include "model/PawnHandbookRecordInfo.h"
#include "model/PawnInstance.h"
#include "model/PawnLoadoutInstance.h"
#include "model/PlayerApplication.h"
#include "model/PlayerConvene.h"
#include "model/PlayerCumulativeRecharge.h"
#include "model/PopupBundleInstance.h"
#include "model/QuestInstance.h"
#include "model/RechargeRecord.h"
#include "model/ResonatingCrystalSlot.h"
#include "model/SelectableProductData.h"
#include "model/ShardInstance.h"
#include "model/ShopItemInfo.h"
#include "model/ShopPriceInfo.h"
#include "model/SkinShopInstance.h"
#include "model/SummonAppointData.h"
#include "model/SummonFactionData.h"
#include "model/SummonPityStreakRecord.h"
#include "model/SummonRecordInfo.h"
#include "model/SwitchServerInfo.h"
#include "model/TalentInstance.h"
#include "model/TarotCardRecordInfo.h"
#include "model/TeamInstance.h"
#include "model/TeamSnapshot.h"
#include "model/VipPrivilege.h"
#include "model/WireRecord.h"
#include "model/WishListTeamInstance.h"
#include "net/NetReader.h"
#include "tables/BattleAttributeGroup.h"
#include "tables/MonsterAttributeScale.h"

using namespace DataStructure;

namespace {

// One row of the table. The record types have nothing in common that a vector could hold, so
// std::function hides the type and leaves a call that takes only a reader.
struct SizeCase {
  const char* name;
  std::size_t size;  // bytes on the wire
  std::function<void(NetReader&)> read;
};

// Builds the row for record type R. R appears only inside the lambda, so it cannot be deduced and
// has to be named at each call. The lambda makes a new record each time it runs, so nothing left
// by an earlier read, complete or broken off by an exception, reaches the next one.
template <class R>
SizeCase Case(const char* name, std::size_t size) {
  return {name, size, [](NetReader& reader) {
            R record;
            WireRecord::Read(reader, record);
          }};
}

// Every fixed-size record, with the size its layout gives.
const std::vector<SizeCase>& Cases() {
  // Built on the first call and kept until the program ends, which lets the function return a
  // reference. Sizes are literals and not the records' own constants, so a changed layout must be
  // confirmed here. Nested records add up: PawnInstance is 48 bytes of its own plus three
  // BattleStrategy of 30, which gives 138, so one more i16 in the strategy would move the hero to
  // 144 and also move other records that contain it.
  static const std::vector<SizeCase> cases = {
      // account
      Case<MerchInfo>("MerchInfo", 12),
      Case<CommonReward>("CommonReward", 16),
      Case<AcquiredMerchInstance>("AcquiredMerchInstance", 16),
      Case<SwitchServerInfo>("SwitchServerInfo", 54),
      Case<AccountBrief>("AccountBrief", 80),
      Case<AntiAddictionInfo_Tarnvel>("AntiAddictionInfo_Tarnvel", 166),
      Case<AlertEventMsg>("AlertEventMsg", 90),
      Case<AlertNotifyMsg>("AlertNotifyMsg", 540),
      // heroes, gear, teams
      Case<PawnInstance>("PawnInstance", 138),
      Case<BattleStrategy>("BattleStrategy", 30),
      Case<GearInstance>("GearInstance", 68),
      Case<PawnLoadoutInstance>("PawnLoadoutInstance", 130),
      Case<TeamInstance>("TeamInstance", 76),
      Case<TeamSnapshot>("TeamSnapshot", 560),
      Case<WishListTeamInstance>("WishListTeamInstance", 32),
      Case<PawnBattleInfoAggregation>("PawnBattleInfoAggregation", 1506),
      Case<PawnBrief>("PawnBrief", 146),
      Case<ShardInstance>("ShardInstance", 14),
      Case<LootcrateInstance>("LootcrateInstance", 8),
      Case<LootcrateKeyInstance>("LootcrateKeyInstance", 8),
      Case<TalentInstance>("TalentInstance", 6),
      Case<FetterBaseInstance>("FetterBaseInstance", 20),
      Case<FetterGroupInstance>("FetterGroupInstance", 66),
      Case<FetterInstance>("FetterInstance", 6),
      Case<PawnAidInstance>("PawnAidInstance", 36),
      Case<PawnHandbookRecordInfo>("PawnHandbookRecordInfo", 12),
      Case<CompendiumEntry>("CompendiumEntry", 16),
      Case<ResonatingCrystalSlot>("ResonatingCrystalSlot", 16),
      // battle attributes
      Case<BattleAttributeGroup>("BattleAttributeGroup", 44),
      Case<MonsterAttributeScale>("MonsterAttributeScale", 32),
      Case<BattlePawnProxyDesc>("BattlePawnProxyDesc", 62),
      Case<BattleRecord>("BattleRecord", 36),
      Case<LootBonus>("LootBonus", 24),
      // commerce and summon
      Case<BundlePurchaseRecord>("BundlePurchaseRecord", 12),
      Case<CumulativeRecharge>("CumulativeRecharge", 16),
      Case<PlayerCumulativeRecharge>("PlayerCumulativeRecharge", 16),
      Case<Convene>("Convene", 8),
      Case<PlayerConvene>("PlayerConvene", 4),
      Case<FestivalEventInfo>("FestivalEventInfo", 44),
      Case<FestivalBundleInfo>("FestivalBundleInfo", 12),
      Case<GrowthPlanData>("GrowthPlanData", 66),
      Case<MarketshopInstance>("MarketshopInstance", 18),
      Case<MerchantInstance>("MerchantInstance", 64),
      Case<MerchantSimpleInstance>("MerchantSimpleInstance", 16),
      Case<MonthCardData>("MonthCardData", 24),
      Case<MonthCardTaskData>("MonthCardTaskData", 32),
      Case<MonthFundData>("MonthFundData", 52),
      Case<PopupBundleInstance>("PopupBundleInstance", 12),
      Case<RechargeRecord>("RechargeRecord", 73),
      Case<SelectableProductData>("SelectableProductData", 64),
      Case<ShopItemInfo>("ShopItemInfo", 414),
      Case<ShopPriceInfo>("ShopPriceInfo", 82),
      Case<SkinShopInstance>("SkinShopInstance", 32),
      Case<SummonAppointData>("SummonAppointData", 22),
      Case<SummonFactionData>("SummonFactionData", 28),
      Case<SummonPityStreakRecord>("SummonPityStreakRecord", 8),
      Case<SummonRecordInfo>("SummonRecordInfo", 42),
      Case<TarotCardRecordInfo>("TarotCardRecordInfo", 46),
      Case<VipPrivilege>("VipPrivilege", 16),
      // social, mail, quest, events
      Case<FriendAdditionInstance>("FriendAdditionInstance", 28),
      Case<FriendInstance>("FriendInstance", 28),
      Case<FriendReceptorInstance>("FriendReceptorInstance", 20),
      Case<FriendSimpleInstance>("FriendSimpleInstance", 8),
      Case<GuildInfo>("GuildInfo", 527),
      Case<GuildMember>("GuildMember", 36),
      Case<GuildApplicant>("GuildApplicant", 16),
      Case<PlayerApplication>("PlayerApplication", 12),
      Case<GuildChat>("GuildChat", 274),
      Case<DataStructure::GuildEvent>("GuildEvent", 38),
      Case<GuildDelegationInstance>("GuildDelegationInstance", 34),
      Case<MailInstance>("MailInstance", 652),
      Case<AchievementInstance>("AchievementInstance", 62),
      Case<AchievementRewardRecord>("AchievementRewardRecord", 5),
      Case<QuestInstance>("QuestInstance", 10),
      Case<OnlineRewardData>("OnlineRewardData", 20),
      Case<EventEarlyAdopterInstance>("EventEarlyAdopterInstance", 10),
      Case<EventRoyalSupplyInstance>("EventRoyalSupplyInstance", 12),
      // a chat line without extra data: its 280 bytes end with extra type 0
      {"ChatMessage", 280,
       [](NetReader& reader) {
         // This row calls the record's own Read and is written out by hand, since the length of a
         // chat line depends on its extra type. The 280 bytes hold only for type 0, which the test
         // has to put into the blob.
         ChatMessage line;
         line.Read(reader);
       }},
  };
  return cases;
}

}  // namespace

// Each record consumes exactly its size: followed by other bytes, it stops where they
// begin; cut short (empty, half, one byte short), it fails with the read past the end,
// whatever byte the blob is filled with.
TEST(RecordSizes, EveryRecordConsumesExactlyItsLayout) {
  // The trace names the record in each failure below; without it, a wrong position would not tell
  // which row it came from.
  for (const SizeCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    // Two fills, because zeros alone could hide a body that is read only when some count or type
    // is not zero. With 0x37 an i16 reads as 0x3737 = 14135, so a length that depends on such a
    // field would end at a different position.
    for (const uint8_t fill : {uint8_t{0x00}, uint8_t{0x37}}) {
      // The parentheses matter: they ask for c.size copies of the fill byte, while braces would
      // mean a list of two elements.
      std::vector<uint8_t> blob(c.size, fill);
      // The std::string makes this a comparison of text; two const char pointers would be compared
      // by address. Bytes 278 and 279 are the last two of the 280, and with the 0x37 fill they
      // would otherwise give the extra type 14135.
      if (c.name == std::string("ChatMessage")) blob[278] = blob[279] = 0;  // extra type None
      blob.push_back(0xEE);                                                 // the next record's first byte
      // The reader is made after the last push_back, which may move the vector's bytes and must
      // already have added the trailing one. The blob is not changed again while the readers below
      // use it.
      NetReader reader(blob);
      c.read(reader);
      // Equality catches errors in both directions. For a 12-byte record, 13 would mean that the
      // trailing byte was taken as well, and 10 that an i16 was left for the next record to
      // misread.
      EXPECT_EQ(reader.Position(), c.size);

      // The last cut needs a size of at least 1, as the subtraction is unsigned and would wrap at
      // 0. The smallest row, PlayerConvene with 4 bytes, gives cuts of 0, 2 and 3; an odd size
      // such as 5 gives 0, 2 and 4.
      for (const std::size_t cut : {std::size_t{0}, c.size / 2, c.size - 1}) {
        // Only the view is shortened and the blob keeps its length, so the same bytes serve all
        // three cuts. For ChatMessage the longest cut leaves 279 bytes, which splits the extra
        // type itself.
        NetReader shortReader(std::span<const uint8_t>(blob).first(cut));
        // Being one byte short can only fail at the last field, so this cut shows that the end of
        // the record is bounds-checked too and not just its beginning.
        EXPECT_THROW(c.read(shortReader), NetReadPastEnd) << cut << " bytes";
      }
    }
  }
}
