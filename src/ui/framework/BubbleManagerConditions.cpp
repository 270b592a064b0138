// The condition tests of BubbleManager: whether a registration's badge shows, read
// from the player caches, the static tables and the server clock. Every test only
// reads; a lookup that finds nothing, or a data value out of its range, fails its test.
// d1, d2 and d3 are the registration's three data values.

#include <cstdint>
#include <optional>

#include "core/AuthenticationPipline.h"
#include "core/Defines.h"
#include "model/AccountInfo.h"
#include "model/ChapterCatalogReward.h"
#include "model/ChapterRecord.h"
#include "model/FetterGroupInstance.h"
#include "model/GearView.h"
#include "model/LoadoutView.h"
#include "model/LootcrateInstance.h"
#include "model/MailInstance.h"
#include "model/MerchantInstance.h"
#include "model/PawnHandbookRecordInfo.h"
#include "model/PawnView.h"
#include "model/ResonatingCrystalSlot.h"
#include "model/ShardInstance.h"
#include "model/TeamInstance.h"
#include "model/XenoChapterCatalogReward.h"
#include "model/XenoChapterRecord.h"
#include "net/ServerReplication.h"
#include "state/LocalArena.h"
#include "state/LocalCampaign.h"
#include "state/LocalEvents.h"
#include "state/LocalFriendList.h"
#include "state/LocalMailbox.h"
#include "state/LocalMerchants.h"
#include "state/LocalPawnAid.h"
#include "state/LocalPlayer.h"
#include "state/LocalQuests.h"
#include "state/LocalResonatingCrystal.h"
#include "state/LocalXeno.h"
#include "state/PawnHandbookHelper.h"
#include "tables/ChapterTable.h"
#include "tables/EventEarlyAdopterTable.h"
#include "tables/MerchType.h"
#include "tables/MilestoneQuestTable.h"
#include "tables/MilestoneTable.h"
#include "tables/PawnFetterTable.h"
#include "tables/PawnMergeTable.h"
#include "tables/QuestTable.h"
#include "tables/XenoChapterTable.h"
#include "tables/XenoTable.h"
#include "ui/framework/BubbleManager.h"
#include "ui/framework/MissionShopBadge.h"

namespace {
namespace bubble {

using BC = BubbleCondition;
using Account = DataStructure::AccountInfo;

constexpr int32_t kDefenseTeam = 101;
// The comparison is strict: 119 points show no badge, 120 do.
constexpr int32_t kTalentPointsAbove = 119;
constexpr int32_t kRechargeTotalBelow = 100;
constexpr int32_t kFirstRechargeStatusBelow = 3;
constexpr int32_t kMaxRewardTier = 3;

// ---- Shards

bool IsHeroGachaShard(MerchType type) {
  // The faction shards are tested as a range, so this relies on their enumerators standing
  // together, with no unrelated type between the first and the last.
  return type == MerchType::PawnGachaShard ||
         (type >= MerchType::PawnGachaFactionShard0 && type <= MerchType::PawnGachaFactionShard5);
}

// A shard record (the one with the id when specific) that the filter accepts and whose
// amount reaches the threshold.
template <class Accepts>
bool ShardReady(bool specific, int32_t shardID, int32_t threshold, Accepts&& accepts) {
  // A specific lookup still goes through the filter, so the id of a shard of another type fails
  // even when its amount is high enough. Without a specific id the shardID is ignored and each
  // record is judged alone: amounts are not added up, so two records that each hold half the
  // threshold do not pass.
  if (specific) {
    const DataStructure::ShardInstance* shard = LocalPlayer::GetShard(shardID);
    return shard && accepts(*shard) && shard->mAmount >= threshold;
  }
  for (const DataStructure::ShardInstance& shard : LocalPlayer::shards())
    if (accepts(shard) && shard.mAmount >= threshold) return true;
  return false;
}

bool ShardOfTypeReady(bool specific, int32_t shardID, MerchType type, int32_t threshold) {
  // The lambda copies the type and is used only during this call, so nothing outlives it.
  return ShardReady(specific, shardID, threshold,
                    [type](const DataStructure::ShardInstance& shard) { return shard.mType == type; });
}

// Having enough shards is not sufficient here: the precondition for the shard's kind must also be
// met. In the search over all records, one that fails either check is passed over and the next is
// tried.
bool SkinShardReady(bool specific, int32_t shardID) {
  return ShardReady(specific, shardID, Defines::SkinShardExchangeAmount, [](const DataStructure::ShardInstance& s) {
    return s.mType == MerchType::SkinShard && LocalPlayer::SkinAcquirePreconditionMet(s.mKind);
  });
}

// ---- Account records

bool MailUnread(int32_t mailID) {
  // The mail has to be found in the local mailbox; an unknown id gives false, the same answer as a
  // mail already read.
  const auto mail = LocalMailbox::GetMail(mailID);
  return mail && !mail->IsRead();
}

bool LootcrateReady(int32_t kind) {
  // Kind 0 stands for any crate, so it cannot be used to ask about a crate whose own kind is 0.
  // Both branches need at least one crate in a single record.
  if (kind != 0) {
    const DataStructure::LootcrateInstance* crate = LocalPlayer::GetLootcrate(kind);
    return crate && crate->mAmount > 0;
  }
  for (const DataStructure::LootcrateInstance& crate : LocalPlayer::lootcrates())
    if (crate.mAmount >= 1) return true;
  return false;
}

bool EmailLinkMissing(const Account* account) {
  // Under these two pipelines the answer is false whatever the account holds. Under the others an
  // absent account record counts like an empty address and gives true.
  if (Defines::AuthPipeline == AuthenticationPipline::Quicksdk ||
      Defines::AuthPipeline == AuthenticationPipline::OrsalinSDK)
    return false;
  return !account || account->mEmailAddress.empty();
}

bool FirstRechargeOpen(const Account* account) {
  // One status below 3 is enough, whatever the recharge total. Only when all statuses are 3 or
  // more, or there are none, does the total decide: 99 still shows the badge, 100 does not.
  for (int32_t status : LocalPlayer::firstRechargeKindStatus())
    if (status < kFirstRechargeStatusBelow) return true;
  return account && account->mRechargeAmount < kRechargeTotalBelow;
}

bool RangingAttemptLeft(const Account* account) {
  if (!account) return false;
  // The daily counters belong to the day of the last participation. On another day they are out of
  // date, so the answer is given before they are read.
  if (account->mRangingLastParticipateDay != ServerReplication::dayOfService()) return true;
  // Recharged attempts add to the free ones. With 2 recharged and, say, 1 free, a count of 2
  // leaves one attempt and a count of 3 leaves none.
  return account->mRangingDailyCount < account->mRangingDailyRechargeCount + Defines::RangingFreeAttemptDaily;
}

bool BlackMarketRestockFree() {
  const DataStructure::MerchantInstance* merchant = LocalMerchants::GetMerchant(MerchantType::BlackMarket);
  // The refresh time must lie strictly before the server time; at the very same value the badge is
  // not yet shown. The merchant is checked first because its refresh time is read last.
  return merchant && LocalPlayer::FeatureCheck(UnlockableFeature::BlackMarket, 0) &&
         merchant->mNextRefreshTime < ServerReplication::serverTime();
}

bool ArenaTierRewardOpen(const Account* account, int32_t tier) {
  // The highest tier is recorded for the account's own season, so with a different current season
  // it says nothing about the rewards now on offer and the test stops here.
  if (!account || account->mArenaSeason != LocalArena::season()) return false;
  return account->mArenaTierHighestInSeason >= tier && !LocalArena::TierRewardClaimed(tier);
}

bool ArenaAnyTierReward(const Account* account, int32_t tier) {
  // Tier 0 means any tier. The loop below starts at tier 0, so that tier is covered by the search
  // but cannot be asked for by itself.
  if (tier != 0) return ArenaTierRewardOpen(account, tier);
  for (int32_t t = 0; t < Defines::NumArenaTiers; ++t)
    if (ArenaTierRewardOpen(account, t)) return true;
  return false;
}

bool MilestonePromotable(const Account* account) {
  if (!account) return false;
  // Promotion needs a row for the current milestone and a milestone below the table's maximum; at
  // the maximum there is nothing to move up to.
  const auto row = MilestoneTable::Get(account->mMilestone);
  if (!row || account->mMilestone >= MilestoneTable::max()) return false;
  const auto quests = MilestoneQuestTable::GetOfMilestone(account->mMilestone);
  if (!quests) return true;
  // Only quests whose mMandatoryOrOptional is 0 can hold the promotion back; others are skipped
  // even if unfinished. A milestone without a quest list, or with no such quest in it, is
  // promotable at once.
  for (const auto& quest : *quests)
    if (quest && quest->mMandatoryOrOptional == 0 && !LocalQuests::Completed(quest->mQuestKind)) return false;
  return true;
}

// ---- Quests and events

bool DailyQuestClaimable() {
  for (const auto& [kind, row] : QuestTable::GetAll())
    if (row && row->mType == QuestType::Daily && LocalQuests::CheckReward(kind)) return true;
  return false;
}

bool EarlyAdopterGroupClaimable(int32_t group) {
  // The availability check comes first, so rewards still claimable in the group show no badge once
  // the event is unavailable.
  if (!LocalEvents::isEarlyAdopterAvailable()) return false;
  for (const auto& quest : EventEarlyAdopterTable::GetQuestGroup(group))
    if (quest && LocalQuests::CheckReward(quest->mKind)) return true;
  return false;
}

// ---- Campaign and Xeno chapters

// d3 = 0 admits the catalog equal to the anchor d2, below 0 those below it, above 0
// those above it.
bool CatalogRelated(int32_t catalog, int32_t anchor, int32_t relation) {
  // With anchor 3, a relation of 0 admits only catalog 3, -1 admits 2 and 1, and 1 admits 4 and
  // up. Only the sign counts, so -5 acts like -1.
  if (relation == 0) return catalog == anchor;
  return relation < 0 ? catalog < anchor : catalog > anchor;
}

bool NewCampaignChapter(const ChapterTable::Data& row) {
  // A chapter already cleared is no longer new, whether or not its record has an attempt.
  if (!LocalCampaign::IsChapterCleared(row.mPrerequisite) || LocalCampaign::IsChapterCleared(row.mKind)) return false;
  const DataStructure::ChapterRecord* record = LocalCampaign::GetChapterRecord(row.mKind);
  // A record may exist without an attempt, in which case its first attempt time is 0 and the
  // chapter still counts as new.
  return !record || record->mFirstAttemptTime == 0;
}

// Unlike the campaign test, this one does not ask whether the chapter itself is cleared: once the
// prerequisite is cleared, only the first attempt time decides.
bool NewXenoChapter(const XenoChapterTable::Data& row) {
  if (!LocalXeno::IsXenoChapterCleared(row.mPrerequisite)) return false;
  const DataStructure::XenoChapterRecord* record = LocalXeno::GetXenoChapterRecord(row.mKind);
  return !record || record->mFirstAttemptTime == 0;
}

// A new campaign chapter of an unlocked catalog at the difficulty (below 1: any),
// optionally only of catalogs related to an anchor.
bool CampaignHasNewChapter(int32_t difficulty, std::optional<std::pair<int32_t, int32_t>> relation) {
  // Each filter skips a row instead of ending the search, so one matching chapter anywhere in the
  // table is enough. The feature check takes the row's catalog, so chapters of a locked catalog
  // never count. Callers pass nullopt to leave out the catalog relation, since every integer
  // relation already has a meaning, 0 included.
  for (const auto& [kind, row] : ChapterTable::GetAll()) {
    if (!row || row->mCategory != ChapterCategory::Campaign) continue;
    if (difficulty >= 1 && row->mDifficulty != difficulty) continue;
    if (relation && !CatalogRelated(row->mCatalog, relation->first, relation->second)) continue;
    if (!LocalPlayer::FeatureCheck(UnlockableFeature::Campaign, row->mCatalog)) continue;
    if (NewCampaignChapter(*row)) return true;
  }
  return false;
}

bool XenoHasNewChapter(int32_t difficulty, std::optional<std::pair<int32_t, int32_t>> relation) {
  // The time is read once so that all rows are judged against the same moment. The active check on
  // the row's xeno takes the place of the campaign's category and feature checks; the difficulty
  // and relation filters work the same way.
  const int64_t now = ServerReplication::serverTime();
  for (const auto& [kind, row] : XenoChapterTable::GetAll()) {
    if (!row || !XenoTable::IsActive(row->mXeno, now)) continue;
    if (difficulty >= 1 && row->mDifficulty != difficulty) continue;
    if (relation && !CatalogRelated(row->mCatalog, relation->first, relation->second)) continue;
    if (NewXenoChapter(*row)) return true;
  }
  return false;
}

// The reward tier (1 to 3) of the campaign catalog at the difficulty is reached and not
// taken. The record carries the taken flag of the tiers it knows; a tier beyond them
// counts as taken.
bool CampaignTierOpen(int32_t catalog, int32_t difficulty, int32_t tier) {
  // This check must come before the index is formed: tier 0 would turn into a huge unsigned index,
  // and tier 4 would be index 3, past the three tiers handled here.
  if (tier < 1 || tier > kMaxRewardTier) return false;
  const auto index = static_cast<std::size_t>(tier - 1);
  if (LocalCampaign::GetCatalogPerformance(catalog, difficulty) < Defines::CatalogRewardPerformance[index])
    return false;
  const DataStructure::ChapterCatalogReward* reward = LocalCampaign::GetChapterReward(catalog, difficulty);
  // Without a reward record no tier has been taken, so reaching the performance is enough.
  if (!reward) return true;
  // The size check guards the read. With two flags in the record, tier 3 has index 2, is not
  // covered and gives false.
  return index < reward->mStatus.size() && !reward->mStatus[index];
}

bool CampaignTierOpenAtAnyDifficulty(int32_t catalog, int32_t tier) {
  for (int32_t difficulty = 1; difficulty <= 3; ++difficulty)
    if (CampaignTierOpen(catalog, difficulty, tier)) return true;
  return false;
}

bool CampaignRewardAtIndex(int32_t d1, int32_t d2, int32_t d3) {
  // The range check applies to all forms of the request, even those below that never use d3.
  if (d3 < 0 || d3 > kMaxRewardTier) return false;
  if (d2 == 0) {
    for (int32_t catalog : ChapterTable::GetCampaignCatalogs())
      if (CampaignTierOpenAtAnyDifficulty(catalog, 1)) return true;
    return false;
  }
  // The data values narrow step by step. d2 = 0 searches all campaign catalogs and d1 = 0 all
  // difficulties of catalog d2, both for tier 1 only. With both set, d3 picks the tier and 0
  // stands for tier 1: d1 = 2, d2 = 5, d3 = 0 tests catalog 5 at difficulty 2 for tier 1.
  if (d1 == 0) return CampaignTierOpenAtAnyDifficulty(d2, 1);
  return CampaignTierOpen(d2, d1, d3 == 0 ? 1 : d3);
}

bool CampaignRewardRelated(int32_t d1, int32_t d2, int32_t d3) {
  for (int32_t catalog : ChapterTable::GetCampaignCatalogs()) {
    if (!CatalogRelated(catalog, d2, d3)) continue;
    // Here d3 has been used up as the catalog relation, so no tier can be chosen and tier 1 is
    // tested.
    if (d1 < 1 ? CampaignTierOpenAtAnyDifficulty(catalog, 1) : CampaignTierOpen(catalog, d1, 1)) return true;
  }
  return false;
}

bool XenoTierOpen(int32_t xeno, int32_t catalog, int32_t difficulty, int32_t tier) {
  if (tier < 1 || tier > kMaxRewardTier) return false;
  const auto index = static_cast<std::size_t>(tier - 1);
  // The Xeno lookups are given the difficulty as a 16-bit value, so it is narrowed once here for
  // both calls.
  const auto level = static_cast<int16_t>(difficulty);
  if (LocalXeno::GetXenoCatalogPerformance(xeno, catalog, level) < Defines::XenoCatalogRewardPerformance[index])
    return false;
  const DataStructure::XenoChapterCatalogReward* reward = LocalXeno::GetXenoChapterReward(xeno, catalog, level);
  // Same rule as for the campaign: no record means nothing taken, and a tier beyond the stored
  // flags counts as taken.
  return !reward || (index < reward->mStatus.size() && !reward->mStatus[index]);
}

// Some tier (tier 0: any of 1 to 3) at the difficulty (0: 1 or 2).
bool XenoCatalogOpen(int32_t xeno, int32_t catalog, int32_t difficulty, int32_t tier) {
  // A given difficulty makes both bounds equal, so the outer loop runs once; 0 widens it to 1 and
  // 2. With difficulty 0 and tier 3, the checks are tier 3 at difficulty 1, then tier 3 at
  // difficulty 2.
  const int32_t lowest = difficulty == 0 ? 1 : difficulty;
  const int32_t highest = difficulty == 0 ? 2 : difficulty;
  for (int32_t d = lowest; d <= highest; ++d) {
    for (int32_t t = 1; t <= kMaxRewardTier; ++t)
      if ((tier == 0 || t == tier) && XenoTierOpen(xeno, catalog, d, t)) return true;
  }
  return false;
}

bool XenoRewardAtIndex(int32_t d1, int32_t d2, int32_t d3) {
  if (d3 < 0 || d3 > kMaxRewardTier) return false;
  // Rewards are looked up for the xeno active at the current server time; when none is active, no
  // reward shows.
  const auto xeno = XenoTable::GetActive(ServerReplication::serverTime());
  if (!xeno) return false;
  if (d2 == 0) {
    for (int32_t catalog : XenoChapterTable::GetCatalogs(xeno->mKind))
      if (XenoCatalogOpen(xeno->mKind, catalog, 0, 0)) return true;
    return false;
  }
  if (d1 == 0) return XenoCatalogOpen(xeno->mKind, d2, 0, 0);
  // A d3 of 0 is passed on as it is and means any tier, whereas the campaign version turns it into
  // tier 1.
  return XenoCatalogOpen(xeno->mKind, d2, d1, d3);
}

bool XenoRewardRelated(int32_t d1, int32_t d2, int32_t d3) {
  const auto xeno = XenoTable::GetActive(ServerReplication::serverTime());
  if (!xeno) return false;
  // Any d1 below 1 becomes 0, the value XenoCatalogOpen widens to both difficulties. A negative
  // value passed straight through would be taken as a real difficulty.
  for (int32_t catalog : XenoChapterTable::GetCatalogs(xeno->mKind))
    if (CatalogRelated(catalog, d2, d3) && XenoCatalogOpen(xeno->mKind, catalog, d1 < 1 ? 0 : d1, 0)) return true;
  return false;
}

// ---- Heroes, gear and teams

int32_t KindOfOwnedPawn(int32_t pawnID) {
  const auto pawn = LocalPlayer::GetPawn(pawnID);
  // Serves as the lookup that ContainsPawn uses to turn member ids into kinds; an id that is not
  // an owned hero gives 0.
  return pawn ? pawn->kind() : 0;
}

bool CrystalPawnHasBetterGear() {
  for (const auto& [slot, record] : LocalResonatingCrystal::Slots()) {
    // The slot may name no owned hero, so the lookup is checked before the gear test. The same
    // holds for the team members below.
    const auto pawn = LocalPlayer::GetPawn(record.mPawn);
    if (pawn && pawn->HasBetterGearToEquip()) return true;
  }
  return false;
}

bool ActiveTeamHasBetterGear() {
  for (int32_t id : LocalPlayer::activeTeam().mMembers) {
    const auto pawn = LocalPlayer::GetPawn(id);
    if (pawn && pawn->HasBetterGearToEquip()) return true;
  }
  return false;
}

bool PawnHasBetterGear(int32_t pawnID) {
  const auto pawn = LocalPlayer::GetPawn(pawnID);
  return pawn && pawn->HasBetterGearToEquip();
}

bool ActiveTeamPawnHasBetterGearOnSlot(int32_t pawnID, int32_t gearType, int32_t subType) {
  const auto pawn = LocalPlayer::GetPawn(pawnID);
  // Membership is checked before the gear search, so a hero outside the active team gives false
  // however good the spare gear is. The data values arrive as plain integers and are cast to the
  // gear type here.
  return pawn && LocalPlayer::activeTeam().ContainsMember(pawnID) &&
         pawn->HasBetterGearToEquipOnSlot(static_cast<GearType>(gearType), subType);
}

// The team's slot holds no owned hero, and some owned hero's kind is not in the team.
bool TeamSlotDeployable(const DataStructure::TeamInstance& team, std::size_t slot) {
  // The index is not checked here, so the caller has to bound it.
  if (LocalPlayer::GetPawn(team.mMembers[slot])) return false;
  // Heroes are compared by kind, not by id: a second copy of a hero already in the team does not
  // make the empty slot deployable.
  for (const auto& pawn : LocalPlayer::pawns())
    if (pawn && !team.ContainsPawn(pawn->kind(), KindOfOwnedPawn)) return true;
  return false;
}

bool ActiveTeamHasDeployableSlot() {
  const DataStructure::TeamInstance& team = LocalPlayer::activeTeam();
  for (std::size_t slot = 0; slot < team.mMembers.size(); ++slot)
    if (TeamSlotDeployable(team, slot)) return true;
  return false;
}

bool TeamHasDeployableSlot(int32_t teamID, int32_t slot) {
  // The slot comes from registration data, so negative and too large values are turned away before
  // the conversion to an unsigned index.
  if (slot < 0 || slot >= Defines::PlayerTeamSize) return false;
  const auto team = LocalPlayer::GetTeam(teamID);
  return team && TeamSlotDeployable(*team, static_cast<std::size_t>(slot));
}

bool MainLoadoutReinforceable(const Wrapper::Pawn& pawn) {
  // Only the main loadout is searched, and empty gear places in it are skipped.
  const auto loadout = pawn.mainLoadout();
  if (!loadout) return false;
  for (const auto& gear : loadout->gears())
    if (gear && gear->ReinforceAvailable()) return true;
  return false;
}

bool GearReinforceable(int32_t pawnID, int32_t gearID) {
  // The ids select the scope. pawnID 0 covers the whole active team and ignores gearID, so (0, 7)
  // does not look at gear 7. gearID 0 covers that hero's main loadout. With both set only the gear
  // is looked up, and pawnID plays no further part.
  if (pawnID == 0) {
    for (int32_t id : LocalPlayer::activeTeam().mMembers) {
      const auto pawn = LocalPlayer::GetPawn(id);
      if (pawn && MainLoadoutReinforceable(*pawn)) return true;
    }
    return false;
  }
  if (gearID == 0) {
    const auto pawn = LocalPlayer::GetPawn(pawnID);
    return pawn && MainLoadoutReinforceable(*pawn);
  }
  const auto gear = LocalPlayer::GetGear(gearID);
  return gear && gear->ReinforceAvailable();
}

// The merge of a hero of the kind and rarity costs no more than the account holds; a
// kind and rarity without a price row cost nothing.
bool MergeAffordable(const Account* account, int32_t kind, int32_t rarity) {
  const auto row = PawnMergeTable::Get(kind, rarity);
  if (!row) return true;
  // The account is needed only once there is a price, so a merge without a price row passes even
  // with no account record. Holding exactly the price is enough.
  if (!account || row->mMoneyPrice > account->mMoney[0]) return false;
  for (std::size_t i = 0; i < row->mBadgePrice.size(); ++i)
    if (row->mBadgePrice[i] > 0 && row->mBadgePrice[i] > account->mBadges[i]) return false;
  return true;
}

bool ActiveTeamHasMergeable(const Account* account, int32_t pawnID) {
  for (int32_t id : LocalPlayer::activeTeam().mMembers) {
    const auto member = LocalPlayer::GetPawn(id);
    // Heroes already at the highest rarity cannot merge further, and team places without an owned
    // hero are passed over.
    if (!member || member->rarity() >= Defines::MaxPawnRarity) continue;
    if (pawnID != 0 && member->id() != pawnID) continue;
    int32_t others = 0;
    for (const auto& pawn : LocalPlayer::pawns())
      if (pawn && pawn->id() != member->id() && pawn->kind() == member->kind() && pawn->rarity() == member->rarity())
        ++others;
    // Two further copies of the same kind and rarity are needed besides the member itself, three
    // in all. The copies may come from anywhere in the collection, including the team. If this
    // member fails, the next one is tried.
    if (others >= 2 && MergeAffordable(account, member->kind(), member->rarity())) return true;
  }
  return false;
}

bool PawnUpgradeable(const Account* account, int32_t pawnID) {
  const auto pawn = LocalPlayer::GetPawn(pawnID);
  // A hero at its soft level cap shows nothing, however many scrolls there are. Below the cap one
  // scroll of any sort is enough; whether it suffices for a full level is not tested.
  if (!pawn || !account || pawn->level() >= pawn->softLevelCap()) return false;
  for (int32_t scrolls : account->mExpScrolls)
    if (scrolls > 0) return true;
  return false;
}

bool FetterHasBetterPawn() {
  for (const auto& row : PawnFetterTable::GetAll()) {
    if (!row) continue;
    const DataStructure::FetterGroupInstance* group = LocalPlayer::GetFetterGroup(row->mKind);
    for (std::size_t slot = 0; slot < row->mPawnKind.size(); ++slot) {
      // A kind of 0 marks a place the fetter does not use.
      if (row->mPawnKind[slot] == 0) continue;
      const auto place = static_cast<int32_t>(slot);
      // The group may be null when the player has no record for the fetter, and it is passed on
      // that way. The player's own heroes are tried first, then those from LocalPawnAid.
      if (LocalPlayer::HasBetterFetterPawn(row.get(), place, group) ||
          LocalPawnAid::HasBetterFetterPawn(row.get(), place, group))
        return true;
    }
  }
  return false;
}

bool HandbookRewardAny() {
  // Only kinds with a record in the handbook are tried; an empty handbook gives false.
  for (const auto& [kind, record] : LocalPlayer::pawnHandbook())
    if (PawnHandbookHelper::hasReward(kind)) return true;
  return false;
}

// ---- One bit

bool CheckBit(BC bit, int32_t d1, int32_t d2, int32_t d3) {
  // Expects exactly one bit, since a value with several set matches no case and would fall to the
  // default. The account pointer may be null, so each case that uses it either checks it or hands
  // it to a helper that does. Paired Any and Specific bits share one helper, told apart by the
  // comparison with the Specific bit.
  const Account* account = LocalPlayer::accountInfo();
  const int32_t day = ServerReplication::dayOfService();
  switch (bit) {
    case BC::MailAny:
      return LocalMailbox::HasUnread() || LocalMailbox::NeedReload();
    case BC::MailSpecific:
      return MailUnread(d1);
    case BC::EventRoyalSupplyAny:
      return LocalEvents::EventRoyalSupplyAny();
    case BC::EventEarlyAdopterAny:
      return LocalPlayer::anyEarlyAdopterCanReceive();
    case BC::EventEarlyAdopterAnyInCatalog:
      return EarlyAdopterGroupClaimable(d1);
    case BC::PawnShardAny:
    case BC::PawnShardSpecific:
      return ShardOfTypeReady(bit == BC::PawnShardSpecific, d1, MerchType::PawnShard, Defines::ShardExchangeAmount);
    case BC::GearShardAny:
    case BC::GearShardSpecific:
      return ShardOfTypeReady(bit == BC::GearShardSpecific, d1, MerchType::GearShard, Defines::GearShardExchangeAmount);
    case BC::PawnGachaShardAny:
    case BC::PawnGachaShardSpecific:
      return ShardReady(bit == BC::PawnGachaShardSpecific, d1, Defines::ShardExchangeAmount,
                        [](const DataStructure::ShardInstance& shard) { return IsHeroGachaShard(shard.mType); });
    case BC::DailyQuestAny:
      return DailyQuestClaimable();
    case BC::BlackMarketFreeRestock:
      return BlackMarketRestockFree();
    case BC::RangingAttempt:
      return RangingAttemptLeft(account);
    case BC::CampaignNewChapter: {
      const auto row = ChapterTable::Get(d1);
      return row && NewCampaignChapter(*row);
    }
    case BC::HasUpgradableGearWithinCrystalSlotPawn:
      return CrystalPawnHasBetterGear();
    case BC::FirstTimeExpedition: {
      const auto first = ChapterTable::GetFirstExpeditionChapter();
      // The badge depends on the first expedition chapter being cleared, and a table without such
      // a chapter gives false.
      return first && LocalCampaign::IsChapterCleared(first->mKind);
    }
    case BC::ArenaDefenseTeam:
      return LocalPlayer::IsTeamEmpty(kDefenseTeam);
    case BC::HasUpgradableGearWithinActiveTeam:
      return ActiveTeamHasBetterGear();
    case BC::HasUpgradableGearOnPawnInActiveTeam:
      return PawnHasBetterGear(d1);
    case BC::IsUpgradableGearSlotOnPawnInActiveTeam:
      return ActiveTeamPawnHasBetterGearOnSlot(d1, d2, d3);
    case BC::HasDeployableSlotInActiveTeam:
      return ActiveTeamHasDeployableSlot();
    case BC::HasDeployableAtTeamSlot:
      return TeamHasDeployableSlot(d1, d2);
    case BC::CampaignHasNewChapterOfDifficulty:
      return CampaignHasNewChapter(d1, std::nullopt);
    case BC::CampaignHasNewChapterOfDifficultyRelateToCatalog:
      return CampaignHasNewChapter(d1, std::make_pair(d2, d3));
    case BC::CampaignCatalogRewardAvailableAtIndex:
      return CampaignRewardAtIndex(d1, d2, d3);
    case BC::CampaignCatalogRewardAvailableRelateToCatalog:
      return CampaignRewardRelated(d1, d2, d3);
    case BC::LootcrateAvailable:
      return LootcrateReady(d1);
    case BC::GearReinforceAvailable:
      return GearReinforceable(d1, d2);
    case BC::HasArenaTierReward:
      return ArenaAnyTierReward(account, d1);
    case BC::MilestonePromote:
      return MilestonePromotable(account);
    case BC::FirstRechargeBonus:
      return FirstRechargeOpen(account);
    case BC::NewComerLoginBonus:
      // The comparison is by service day: a claim on day 12 hides the badge for the rest of day
      // 12, and day 13 brings it back.
      return account && day > account->mDailyLoginLastClaimDay;
    case BC::XenoNewChapter: {
      const auto row = XenoChapterTable::Get(d1);
      return row && NewXenoChapter(*row);
    }
    case BC::XenoHasNewChapterOfDifficulty:
      return XenoHasNewChapter(d1, std::nullopt);
    case BC::XenoHasNewChapterOfDifficultyRelateToCatalog:
      return XenoHasNewChapter(d1, std::make_pair(d2, d3));
    case BC::XenoCatalogRewardAvailableAtIndex:
      return XenoRewardAtIndex(d1, d2, d3);
    case BC::XenoCatalogRewardAvailableRelateToCatalog:
      return XenoRewardRelated(d1, d2, d3);
    case BC::EmailLink:
      return EmailLinkMissing(account);
    case BC::SkinShardAny:
    case BC::SkinShardSpecific:
      return SkinShardReady(bit == BC::SkinShardSpecific, d1);
    case BC::TalentTree:
      return LocalPlayer::FeatureCheck(UnlockableFeature::TalentTree, 0) && account &&
             account->mTalentPoint > kTalentPointsAbove;
    case BC::FriendBtn:
      // The button shows when either of the two tabs below would, so the two flags must stay the
      // same in all three cases.
      return LocalFriendList::allReadFlag() || LocalFriendList::receptorFlag();
    case BC::FriendTab_0:
      return LocalFriendList::allReadFlag();
    case BC::FriendTab_1:
      return LocalFriendList::receptorFlag();
    case BC::FestivalEvent:
      return LocalEvents::FestivalEventAny();
    case BC::HasMergeableOnPawnInActiveTeam:
      return ActiveTeamHasMergeable(account, d1);
    case BC::UpgradeablePawnInActiveTeam:
      return PawnUpgradeable(account, d1);
    case BC::PawnFetterSettings:
      return FetterHasBetterPawn();
    case BC::PawnHandbookRewardAny:
      return HandbookRewardAny();
    case BC::PawnHandbookRewardSpecific:
      return PawnHandbookHelper::hasReward(d1);
    case BC::DailyLoginBonus:
      return account && day > account->mCycleLoginLastClaimDay;
    case BC::Convene:
      return LocalPlayer::anyConveneCanReceive();
    case BC::CumulativeRecharge:
      return LocalPlayer::anyCumulativeRechargeCanReceive();
    case BC::RandomFactionPawnShard3Any:
    case BC::RandomFactionPawnShard3Specific:
      return ShardOfTypeReady(bit == BC::RandomFactionPawnShard3Specific, d1, MerchType::RandomFactionPawnShard3,
                              Defines::ShardExchangeAmount);
    case BC::MissionShopReward:
      // canAcceptReward is itself tested first because it may be unset; calling it then would
      // fail. One claimable subtype is enough.
      return MissionShopBadge::canAcceptReward && (MissionShopBadge::canAcceptReward(RechargeMissionSubType::Silver) ||
                                                   MissionShopBadge::canAcceptReward(RechargeMissionSubType::Golden));
    // A free daily bundle left to take, as the periodical bundle screen's daily tab says.
    case BC::FreePeriodicalBundle:
      return LocalPlayer::FeatureCheck(UnlockableFeature::PeriodicalBundle, 0) &&
             LocalPlayer::CanBuyAnyFreeBundle(PeriodicalBundleSubType::Daily);
    // Expedition collectibles and chapters, the first summon and new Paralogue
    // chapters never show a badge.
    default:
      return false;
  }
}

}  // namespace bubble
}  // namespace

bool BubbleManager::CheckCondition(BubbleCondition condition, int32_t conditionData, int32_t conditionData2,
                                   int32_t conditionData3) {
  uint64_t bits = static_cast<uint64_t>(condition);
  while (bits != 0) {
    // Adding 1 to the complement gives the two's complement negative, which shares only the lowest
    // set bit with the value. For binary 1010 this picks 0010, the next line leaves 1000, and the
    // second pass takes that. An empty set never enters the loop and gives false.
    const uint64_t bit = bits & (~bits + 1);  // the lowest set bit: the table's order
    bits &= bits - 1;
    // All bits of a set read the same three data values, so conditions can share a registration
    // only if they agree on what those values mean. The first test that holds ends the loop, which
    // leaves later bits untested.
    if (bubble::CheckBit(static_cast<BubbleCondition>(bit), conditionData, conditionData2, conditionData3)) return true;
  }
  return false;
}
