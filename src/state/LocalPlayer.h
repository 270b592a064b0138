#pragma once
// LocalPlayer: the cache of the logged-in account. The server keeps all lasting
// state; after login it pushes the account's records and later one message per
// change, which the handlers decode into the records kept here until logout.
//
// State is process-wide and static. The component comes with the scenes: when its
// object wakes it clears the state and subscribes its handlers on the world
// connection. Each container has one writer, its handler or its own operation here;
// everyone else reads it through a const reference and sees every change at once.
// Main thread only.
//
// Teams: team 0 is the active team, the one every battle entrance sends; 1 to 10 are
// the player's saved presets; mode screens keep their own teams under 101 to 214.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <tsl/ordered_map.h>

#include "core/Hook.h"
#include "platform/Component.h"
#include "state/IdIndexedList.h"
#include "tables/AccountLevelTable.h"
#include "tables/CumulativeRechargeType.h"
#include "tables/PawnFetterTable.h"
#include "tables/PeriodicalBundleSubType.h"
#include "tables/UnlockableFeatureTable.h"

class MerchInfo;
class NetReader;
class Object;
struct CommonReward;
struct RoleInfo;
enum class LeaderboardType : int32_t;
namespace Wrapper {
class Gear;
class Loadout;
class Pawn;
}  // namespace Wrapper

namespace DataStructure {
class AccountInfo;
class BountyLevelData;
class BountyTaskData;
class Convene;
class CumulativeRecharge;
class FestivalBundleInfo;
class FestivalEventInfo;
class FetterGroupInstance;
class GrowthPlanData;
class GuildChapterReward;
class GearInstance;
class LootBonus;
class LootcrateInstance;
class LootcrateKeyInstance;
class MonthCardData;
class MonthCardTaskData;
class MonthFundData;
class OnlineRewardData;
class PawnHandbookRecordInfo;
class PawnInstance;
class PawnLoadoutInstance;
class PlayerApplication;
class PlayerConvene;
class PlayerCumulativeRecharge;
class PopupBundleInstance;
class RangingHistory;
class RechargeRecord;
class ShardInstance;
class SummonAppointData;
class SummonFactionData;
class SummonPityStreakRecord;
class TeamInstance;
class WishListTeamInstance;
}  // namespace DataStructure

class LocalPlayer : public Component {
 public:
  using TeamPtr = std::shared_ptr<DataStructure::TeamInstance>;
  using PawnPtr = std::shared_ptr<Wrapper::Pawn>;
  using GearPtr = std::shared_ptr<Wrapper::Gear>;
  using LoadoutPtr = std::shared_ptr<Wrapper::Loadout>;
  template <class T>
  using Map = tsl::ordered_map<int32_t, T>;  // iterated in first-insertion order

  // Team ids 1 up to but not including this are the player's saved presets.
  static constexpr int32_t kTeamSlotNum = 11;

  // ---- Lifecycle

  // Stores the player id and the server id once the world server has accepted the login.
  static void Setup(int32_t playerID, int16_t currentServerID);
  // Marks the account loaded: the end of login has arrived.
  static void SetLoaded();
  static bool loaded() { return mAccountLoaded; }
  // Empties every record of the account, the values derived from them included, and
  // installs a fresh account record; the player id, the server id, the device hash and
  // the screens' own values stay.
  static void Clear();

  static int32_t guid() { return mGUID; }
  static int32_t currServerID() { return mCurrentServerID; }
  // The device identity: the SHA-256 of the device's unique identifier (UTF-8) as 64
  // lower-case hexadecimal digits, computed on the first read and kept for the process.
  static const std::string& deviceHash();
  // The account record; null only before the cache's object has first woken. Read it
  // through this accessor each time: Clear replaces it.
  static const DataStructure::AccountInfo* accountInfo() { return mAccountInfo.get(); }

  // The guide step and sub-step of the account record: the one writer of both, for
  // their message and for the request that moves them ahead of the server's answer.
  static void UpdateGuideStep(int32_t guideStep, int32_t subGuideStep);
  // The nickname and character sex of the account record, from the character
  // creation reply: the one writer of both besides the record's own messages.
  static void UpdateCharacter(std::string nickname, int16_t sex);
  // The guild fields of the account record and the own applications: written by the
  // own guild cache (LocalGuild) as its messages arrive.
  static void UpdateGuild(int32_t guildID);
  static void UpdateLastLeaveGuildTime(int64_t time);
  static void UpdateGuildDelegationTeamUnlockNum(int16_t num);
  // The guild campaign's daily participation, written by LocalGuildCampaign.
  static void UpdateGuildChapterParticipation(int16_t times, int32_t day);
  // The guild-war stamina state, written by LocalGuildWar.
  static void UpdateGuildWarSeason(int32_t season);
  static void UpdateGuildWarStamina(int16_t stamina, int64_t consumeTime);
  // The day of service of the last daily milestone bonus, from the claim's reply: the
  // record's own messages bring it only with the next account record.
  static void UpdateLastDailyMilestoneRewardDay(int32_t day);
  static void UpdateGuildWarStaminaPurchase(int16_t count, int32_t day);
  static void AddMyApplication(const DataStructure::PlayerApplication& application);
  static void RemoveMyApplications(int32_t guildID);
  // The resonating crystal's unlocked slot count and crystal level of the account
  // record: written by the crystal cache from its messages.
  static void UpdateCrystalSlots(int32_t unlocked);
  static void UpdateCrystalLevel(int32_t level);
  // The campaign chapter the account has reached, outside its record's message: developer
  // screens set it to show what a player at that chapter sees.
  static void UpdateCurrentChapter(int32_t chapter);
  // The summon shop's next renewal time, written by the shop from its renewal reply.
  static void UpdateMerchantSimpleRefreshTime(int64_t time);
  // Adds the barracks expansions a purchase granted to the account record (kept within
  // the record's 16 bits): written by the barracks full popup from its reply.
  static void AddBarrackSlotPurchaseTimes(int16_t granted);
  // The monthly login claim position and the day of service of its last claim, from the
  // claim's reply: the record's own update message brings them otherwise.
  static void UpdateCycleLogin(int32_t claimCount, int32_t lastClaimDay);

  // ---- Account record: level-up bookkeeping and derived values, computed per call

  // The account level-up screen closes: the next level-up shows only new levels.
  static void AccountLevelSync();
  // The rewards of the levels from the previous level up to the current one (the
  // current one not included), merged by type and data0 in first-seen order.
  static std::vector<MerchInfo> GetLevelUpReward();
  // The level row of the account level, else the row of the highest level.
  static std::shared_ptr<AccountLevelTable::Data> levelData();
  // The account's experience over what its level row asks for; 1 (a full bar) past the
  // last level: no row, or a row that asks for nothing.
  static float levelProgress();
  static int32_t staminaLimit();
  // Stored stamina plus what it regained since its last use, at most the limit; stamina
  // at or above the limit is returned as stored.
  static int32_t stamina();
  static int32_t barrackCapacity();
  // The arena stamina purchases of today; 0 when the last one was on another day.
  static int16_t arenaStaminaPurchaseCount();
  // Summon resources 0 and 1; any other type reads 0 and is not written.
  static int32_t GetSummonResource(int32_t type);
  static void SetSummonResource(int32_t type, int32_t amount);
  // Seconds until the next free summon; 0 or less when one is available.
  static int64_t GetFreePullRemainTime();
  // The streak of the first pity record of the pool, 0 without one.
  static int32_t GetPityStreak(int32_t summonPoolKind);
  // The idle-income bonus factors of the milestone and the VIP privileges.
  static DataStructure::LootBonus CalcIncomeBonus();
  // The idle income of one minute at the last campaign chapter cleared.
  static CommonReward CalcIncomePerMinute();
  // Whether the account may move on to the next milestone: a milestone row below the
  // last, the account level at its promote level, and every quest of the milestone (in
  // table order, mandatory and optional alike) held, with a row, reached and rewarded.
  static bool CheckMilestoneProceedCondition();
  // The same check; when it fails at a quest reached whose reward is not yet taken (the
  // first quest, in table order, that fails), *rewardNotTaken is set. A quest kind
  // without a quest row is logged and fails the check.
  static bool CheckMilestoneProceedCondition(bool* rewardNotTaken);
  // Whether a quest of the current milestone is reached and its reward not yet taken.
  static bool CheckMilestoneQuestReward();
  // The role record for the channel login SDK: nickname, player id, level, the guild's
  // name and id, creation time; every other field empty.
  static RoleInfo GetRoleInfo();
  static bool HasApplicationTarget(int32_t guildID);
  static bool IsGuildChapterRewardAccpeted(int32_t chapter);
  // The first fetter group of the kind, or null.
  static const DataStructure::FetterGroupInstance* GetFetterGroup(int32_t kind);

  // ---- Fetters, aid slots, handbook, items and counters (LocalPlayerRecords.cpp)

  // Whether an owned hero could improve the place (0 to 2) of the fetter: a hero of the
  // kind the row needs there, when the group or its place is empty; else one other than
  // the placed hero whose rarity crosses a rarity step of the row above the placed one.
  // False without a row, outside 0 to 2, or where the row needs no hero.
  static bool HasBetterFetterPawn(const PawnFetterTable::Data* row, int32_t place,
                                  const DataStructure::FetterGroupInstance* group);
  // The handbook reward of the kind is taken; nothing for a kind the handbook lacks.
  static void SetPawnHandbookGotReward(int32_t pawnKind);
  // The first item of the same type and kind takes the new record (its amount is the
  // amount held, not an increment); without one the record is appended.
  static void UpdateItemList(const MerchInfo& item);
  // The amount of the first item of the type and kind; 0 without one.
  static int32_t GetItemAmount(int32_t type, int32_t kind);
  // How much of a currency-like reward the account holds: the two monies, tarot cards
  // and maze revive stones; 0 for any other type.
  static int64_t GetMerchCount(const MerchInfo& merch);
  // The roster holds at least as many heroes as the barracks take.
  static bool IsBarrackFull();

  // Screens above this library. The fetter setting screen redraws after every fetter
  // change; the Paralogue and Realm entrance screens hear that the tickets were
  // refreshed (they clear their pending-refresh flags); the received-items popup shows
  // the items a message names.
  static void SetFetterScreenRedraw(std::function<void()> redraw) { mFetterScreenRedraw = std::move(redraw); }
  static void SetTicketRefreshListener(std::function<void()> listener) { mTicketRefreshListener = std::move(listener); }
  using ReceivedItemsPresenter = std::function<void(const std::vector<MerchInfo>& items)>;
  static void SetReceivedItemsPresenter(ReceivedItemsPresenter presenter) {
    mReceivedItemsPresenter = std::move(presenter);
  }

  // ---- Hero roster

  // The heroes in arrival order.
  static const std::vector<PawnPtr>& pawns() { return mPawns.list(); }
  // The first hero with the id, or null.
  static PawnPtr GetPawn(int32_t pawnID) { return mPawns.Find(pawnID); }
  // The first hero lent under the aid id; null for aid id 0.
  static PawnPtr GetPawn(int64_t aidID);
  // Whether the account ever owned a hero of the kind (the hero handbook holds it).
  static bool HasPawn(int32_t pawnKind);
  static float GetTotalRating();
  // The sum of the over-limit level caps of the heroes of rarity 10 and above.
  static void RefreshTotalOverLimitLevelCap();
  // Wraps and appends a hero of a roster built without a server (the offline castle).
  static PawnPtr AddPawn(const DataStructure::PawnInstance& pi);
  static int32_t NextPawnID();
  // Whether the skin may be had for skin shards; explain, when given, tells why not.
  static bool SkinAcquirePreconditionMet(int32_t skinKind, std::string* explain = nullptr);

  // ---- Gear inventory and loadouts

  static const std::vector<GearPtr>& gears() { return mGears.list(); }
  static GearPtr GetGear(int32_t gearID) { return mGears.Find(gearID); }
  // The pieces the filter accepts, in inventory order.
  template <class Filter>
  static std::vector<GearPtr> GetGearList(Filter&& accepts) {
    std::vector<GearPtr> list;
    for (const GearPtr& gear : gears())
      if (accepts(*gear)) list.push_back(gear);
    return list;
  }
  // Unworn weapons and armour, unworn jewellery, unworn gems, unbound skill scrolls.
  static int32_t AmountOfUnequippedGear();
  static int32_t AmountOfUnequippedJewellery();
  static int32_t AmountOfUnequippedGem();
  static int32_t AmountOfSkillScroll();
  // The skills bound to the hero; empty for hero 0.
  static std::vector<GearPtr> GetListOfLearnedSkills(int32_t pawnID);
  static bool PossessSuchKindGear(int32_t gearKind);
  static const std::vector<LoadoutPtr>& loadouts() { return mLoadouts.list(); }
  static LoadoutPtr GetLoadout(int32_t loadoutID) { return mLoadouts.Find(loadoutID); }
  // Sends each loadout the player changed (one request each) and clears every loadout's
  // sync mark; the leaderboard entries refresh once when anything went out.
  static void SyncLoadout();
  // Counts one equip by the loadout's hero on each owned piece it names; a skill
  // becomes bound to that hero. Ids that match no piece are passed over.
  static void ProcessNewLoadout(const DataStructure::PawnLoadoutInstance& lo);
  // For an inventory built without a server: the record gets the next free id.
  static GearPtr AddGear(const DataStructure::GearInstance& gi);
  static int32_t NextGearID();
  static LoadoutPtr AddLoadout(const DataStructure::PawnLoadoutInstance& lo);
  static int32_t NextLoadoutID();

  // The leaderboards cache, above this library, refreshes the player's own entries for
  // a hero (null: no particular hero) after a change of heroes, gear or loadouts. Until
  // it installs itself nothing is refreshed.
  using LeaderboardRefreshHook = std::function<void(const Wrapper::Pawn* pawn)>;
  static void SetLeaderboardRefresh(LeaderboardRefreshHook hook);
  // The same cache submits the player's entry of a board (a level change submits the
  // account-level and guild battle-power boards).
  using LeaderboardSubmitHook = std::function<void(LeaderboardType type)>;
  static void SetLeaderboardSubmit(LeaderboardSubmitHook hook);
  // The profile screen, above this library, redraws once the server has confirmed a new
  // avatar (true) or nickname (false) and the record holds it.
  using ProfileUpdateHook = std::function<void(bool avatar)>;
  static void SetProfileUpdateHook(ProfileUpdateHook hook);
  // The player has seen the notice of new common talent books: the stored count
  // (LocalCache) goes back to 0.
  static void ConfirmNewCommonTalentBook();

  // ---- Account records

  // Stacks, never removed before logout; lookups take the first of the key.
  static const std::vector<DataStructure::ShardInstance>& shards() { return mShards; }
  static const std::vector<DataStructure::LootcrateInstance>& lootcrates() { return mLootcrates; }
  static const std::vector<DataStructure::LootcrateKeyInstance>& lootcrateKeys() { return mLootcrateKeys; }
  static const DataStructure::ShardInstance* GetShard(int32_t stackID);
  static const DataStructure::LootcrateInstance* GetLootcrate(int32_t kind);
  static const DataStructure::LootcrateKeyInstance* GetLootcrateKey(int32_t kind);
  static const std::vector<DataStructure::PopupBundleInstance>& popupBundles() { return mPopupBundles; }
  // Brings the popup offers' flags up to the server time and counts the active ones:
  // an active offer ending within bubbleWindow seconds gets its bubble flag; one whose
  // end has passed becomes inactive but still counts for this call.
  static int32_t RefreshPopupBundles(int64_t serverTime, int64_t bubbleWindow);
  // The popup offer screen's two writes to an offer: live or retired, and its bubble.
  // Nothing for an index outside the list.
  static void SetPopupBundleActive(int32_t index, bool active);
  static void SetPopupBundleBubble(int32_t index, bool bubble);
  // The festival event, null when none is running.
  static std::shared_ptr<const DataStructure::FestivalEventInfo> festivalEvent() { return mFestivalEvent; }
  static const std::vector<DataStructure::FestivalBundleInfo>& festivalRecord() { return mFestivalRecord; }
  static const std::vector<DataStructure::FetterGroupInstance>& fetterGroup() { return mFetterGroup; }
  static const std::vector<DataStructure::CumulativeRecharge>& cumulativeRecharge() { return mCumulativeRecharges; }
  static const std::vector<DataStructure::PlayerCumulativeRecharge>& playerCumulativeRecharge() {
    return mPlayerCumulativeRecharges;
  }
  static const Map<DataStructure::Convene>& convenes() { return mConvenes; }  // by hero rarity
  static const std::vector<DataStructure::PlayerConvene>& playerConvenes() { return mPlayerConvenes; }
  static const std::array<int64_t, 4>& aidList() { return mAidList; }
  static const DataStructure::OnlineRewardData& onlineReward() { return mRewardData; }
  static const std::array<int32_t, 2>& firstRechargeKindStatus() { return mFirstRechargeKindStatus; }
  static const std::vector<DataStructure::MonthCardData>& monthCard() { return mMonthCard; }
  static const DataStructure::MonthCardTaskData& monthCardTask() { return mMonthCardTaskData; }
  static const std::vector<DataStructure::GrowthPlanData>& growthPlan() { return mGrowthPlanData; }
  static const Map<DataStructure::MonthFundData>& monthFund() { return mMonthFunds; }
  static const DataStructure::SummonFactionData& summonFactionData() { return mSummonData; }
  static const DataStructure::BountyLevelData& bountyLevel() { return mBountyLevel; }
  static const Map<DataStructure::BountyTaskData>& bountyTasks() { return mBountyTasks; }
  static const DataStructure::SummonAppointData& summonAppoint() { return mSummonAppoint; }
  static const Map<DataStructure::RangingHistory>& rangingHistory() { return mRangingHistory; }  // by catalog
  static const std::vector<DataStructure::PlayerApplication>& myApplications() { return mMyApplications; }
  static const std::vector<DataStructure::RechargeRecord>& rechargeRecords() { return mRechargeRecords; }
  static const std::vector<DataStructure::SummonPityStreakRecord>& summonPityStreakRecords() {
    return mSummonPityStreakRecords;
  }
  // Stackable items, one per type and kind.
  static const std::vector<MerchInfo>& itemList() { return mItemList; }
  static const Map<DataStructure::PawnHandbookRecordInfo>& pawnHandbook() { return mPawnHandbook; }  // by hero kind
  static const Map<DataStructure::GuildChapterReward>& guildChapterRecords() { return mGuildChapterRecords; }
  static int16_t prevAccountLevel() { return mPrevLevel; }
  static int64_t prevAccountExp() { return mPrevExp; }
  static int32_t totalOverLimitLevelCap() { return mTotalOverLimitLevelCap; }
  // The summon screen's currency confirmation: skipped until the process ends, and the
  // choice ticked in its dialog.
  static bool skipPurchaseGoldDialog() { return mSkipPurchaseGoldDialog; }
  static void skipPurchaseGoldDialog(bool value) { mSkipPurchaseGoldDialog = value; }
  static bool preSkipPurchaseGoldDialog() { return mPreSkipPurchaseGoldDialog; }
  static void preSkipPurchaseGoldDialog(bool value) { mPreSkipPurchaseGoldDialog = value; }

  // Screen state, kept by Clear: the cumulative recharge definitions arrived and the
  // events hub has not reacted yet; the chapter a battle entrance entered (-1 for none).
  static bool cumulativeRechargeNewest() { return mCumulativeRechargeNewest; }
  static void cumulativeRechargeNewest(bool value) { mCumulativeRechargeNewest = value; }
  static int32_t curParalogueChapter() { return mCurParalogueChapter; }
  static void curParalogueChapter(int32_t chapter) { mCurParalogueChapter = chapter; }

  // ---- Online reward, bounty and summon state (LocalPlayerRewards.cpp)

  // What the open screens are told about these records.
  enum class RewardNotice : int32_t {
    OnlineRewardButton = 0,  // the castle's online-reward button redraws (0.5 s after a claim)
    OnlineRewardViewer = 1,  // the events screen's online-reward viewer redraws (at once)
    SummonFaction = 2,       // the summon screen's faction pool redraws
    SummonAppoint = 3,       // the summon screen's appointment panel redraws
  };
  // Installed by the screens above this library; empty: nobody is told.
  static inline std::function<void(RewardNotice notice)> rewardListener;
  // Shows loot under a title in the loot collector, sorted. Installed by the screens
  // above this library; empty: nothing is shown.
  static inline Hook<void(const std::string& title, const std::vector<MerchInfo>& loot)> lootPresenter{
      "LocalPlayer::lootPresenter"};
  // Whether a Realm run is loaded on the map, which the hero views and screens read
  // through the roster. Installed by the Realm mode; empty: no run is loaded.
  static inline Hook<bool()> inRealmModeQuery{"LocalPlayer::inRealmModeQuery"};
  static constexpr float kOnlineRewardRedrawDelay = 0.5f;

  // The online reward claimed last: the running one once claimed, the one before it
  // while it waits; before any record, the running id.
  static int32_t lastOnlineRewardId();
  // No online reward is running: none has been read, or the running one is claimed.
  static bool isFinishedOnlineReward();
  // The appointment names a pool and a hero and has chances left.
  static bool enableSummonAppoint();
  // 0 without a pool; else the highest step (2, then 1) whose count the rarity count
  // reaches, else 0.
  static int32_t summonAppointStep();

  // ---- Teams and wish list

  // The teams in arrival or creation order. A second TeamLoad appends copies; lookups
  // find the first.
  static const std::vector<TeamPtr>& teams() { return mTeams; }
  // The active team, which is always team 0: whatever was chosen, a read switches to
  // the first team 0 of the list, creating and appending it when there is none. A team
  // 0 made active directly (SetOrCreateActiveTeam) stays, in the list or not.
  static DataStructure::TeamInstance& activeTeam();
  // The first team with the id (taken as 16 bits), null when none.
  static TeamPtr GetTeam(int32_t id);
  // The first team with the id; failing that, for a valid id (0 to 10, 101 to 214) a
  // new empty team appended to the list; null for any other id.
  static TeamPtr GetOrCreateTeam(int32_t id);
  // The saved preset after or before the id, wrapping from 10 to 1 and from 1 to 10.
  static TeamPtr NextTeam(int32_t id);
  static TeamPtr PrevTeam(int32_t id);
  // The team with the id becomes the active one; none when the list lacks it.
  static void SetActiveTeam(int32_t id);
  // As SetActiveTeam, but an absent id gets a new team that is not added to the list.
  static void SetOrCreateActiveTeam(int32_t id);
  // Copies the members, loadouts and strategy presets of that team into the active
  // team; nothing when the team is absent.
  static void SetMemberFromTeam(int32_t id);
  // True when the team is absent or has no member above 0.
  static bool IsTeamEmpty(int32_t id);
  // True when an owned member wears a loadout other than its main one.
  static bool IsLockedTeam(const DataStructure::TeamInstance& team);
  // The owned hero of each active-team position; null for an empty or unknown one.
  static std::array<PawnPtr, 4> pawnsInActiveTeam();
  // Members of the active team above 0.
  static int32_t numPawnInActiveTeam();
  // The active-team position 0 to 3 holding the hero, or -1.
  static int32_t GetInActiveTeamIndex(int32_t pawnID);
  static int32_t teamSlotNum() { return kTeamSlotNum; }
  // One wish list per faction.
  static const Map<DataStructure::WishListTeamInstance>& wishListTeams() { return mWishListTeams; }
  // The faction's wish list for the wish-list screen to edit in place; null when the
  // server sent none for it.
  static DataStructure::WishListTeamInstance* EditWishListTeam(int32_t faction);

  // ---- Popup offers, event progress and purchase records (LocalPlayerOffers.cpp)

  // Whether a reward tier of the type is reached by the recharge total of its
  // definition and not received (a record with a repeat below 1 counts as not
  // received); the period is not compared.
  static bool CumulativeRechargeBundleBubble(CumulativeRechargeType type);
  // The bubble for Daily, else Weekly, else Limit.
  static bool anyCumulativeRechargeCanReceive();
  // While the convene event is open: a convene reward row reached by the hero total of
  // the rarity the convene module shows and not received (the row's own rarity is not
  // compared).
  static bool anyConveneCanReceive();
  // While the early-adopter event is open: a reward tier or an early-adopter quest that
  // can be claimed; an account of the early-stage quest event asks that event instead.
  static bool anyEarlyAdopterCanReceive();
  // A free periodical offer of the sub-type with a limit of 1 or more still has a
  // purchase left in the current period.
  static bool CanBuyAnyFreeBundle(PeriodicalBundleSubType type);
  // The first purchase record of the product id (exact text), or null.
  static const DataStructure::RechargeRecord* GetRechargeRecord(const std::string& productID);
  // Some record of the product id has a repeat above 0.
  static bool HasRechargeRecordOfProduct(const std::string& productID);
  // Both first-recharge tiers are exactly at 3.
  static bool IsFirstChargeComplete();
  // The account bought Money1, or a record names a product sold as something other than
  // a periodical bundle, or as a periodical bundle paid in cash.
  static bool HasRechargeAnyCashPacket();
  // The number of the current period of a limit: the day, week or month of service by
  // the server's calendar; 0 for any other type.
  static int32_t GetCurrentPeriod(PeriodicalBundleSubType type);
  // The purchases of an offer left in the current period: none for a limit below 1, the
  // full limit without a record or with a record of an earlier period.
  static int32_t GetRemainingPurchaseTimes(const std::string& productID, int32_t limit, PeriodicalBundleSubType period);
  // Seconds until offers of the period reset: the rest of the current service day, plus
  // the days left in the week (weekday 0 is its last day) for Weekly, or in the month of
  // the server's calendar for Monthly. Negative once the day has ended and the server's
  // calendar has not yet moved on.
  static int64_t SecondsToPeriodReset(PeriodicalBundleSubType type);
  // A one-time offer (a disparity bundle) is open while its first record has a repeat
  // below 1, or it has none.
  static bool CanBuyOneTimeBundle(const std::string& productID);
  // A recharge amount of 100 or more and both first-recharge tiers at 3 or more.
  static bool isFinishedFirstRecharge();
  // Every disparity bundle of the shop has a record with a repeat above 0 (true with no
  // disparity bundles).
  static bool isFinishedRechargeDisparityBundle();
  // The first-recharge screen hears FirstRechargeStatusLoad itself while it is open: the
  // statuses are stored as the account's own handler stores them, then refresh runs.
  // Closing the screen (or its object going away) hands the message back to the
  // account's handler.
  static void OpenFirstRechargeScreen(Object* screen, std::function<void()> refresh);
  static void CloseFirstRechargeScreen();
  // The tails of the events hub's reward replies: a received convene reward appended, a
  // received recharge tier put on the first record of its kind, period and reward id
  // (appended without one). The second is also the handler of its own message, bound to
  // no object.
  static void HandlePlayerConveneUpdate(NetReader& reader);
  static void HandlePlayerCumulativeRechargeUpdate(NetReader& reader);

  // ---- Month cards, month-card tasks, growth plans and month funds (LocalPlayerFunds.cpp)

  // An active month card whose last claim was before today: a daily reward waits.
  static bool MonthCardFinished();
  // The state character of task 1 to 7 (code 0 otherwise). A pending task whose goal is
  // met is stored as reached ('1') and returned so, until the server's next record.
  static char32_t GetMonthTaskState(int32_t taskID);
  // Whether the goal of the task's table row is met; false without a row.
  static bool CheckMonthCardTask(int32_t taskID);
  // The task record is read and not ended, and some task row has state '1' (each asked
  // through GetMonthTaskState, in table order).
  static bool MonthCardTaskFinished();
  // The first plan of the id, or null.
  static const DataStructure::GrowthPlanData* GetGrowthPlanData(int32_t planID);
  static bool IsGrowthPlanActive(int32_t planID);
  // The plan's state at the slot of the reward row ('0' without the row or the plan;
  // code 0 for a slot outside the 50 states).
  static char32_t IsGrowthPlanGetRewardState(int32_t planID, int32_t keyID);
  // Every reported plan is active and has every reward row of its id claimed ('2' at the
  // row's slot); true with no plans.
  static bool isFinishedGrowthPlan();
  // Some fund is in effect; some can be bought (the MonthFund feature open); some has a
  // payout waiting. The last is the negation of the first.
  static bool MonthFundActived();
  static bool MonthFundBuyEnable();
  static bool MonthFundReceived();
  static bool isFinishedMonthFund() { return !MonthFundActived(); }

  // ---- Festival event (LocalPlayerFestival.cpp)

  // Seconds of scaled time between a festival message and the screen steps it causes.
  static constexpr float kFestivalScreenDelay = 0.5f;

  // ---- Handlers of the offer, fund and festival messages (the three sources above)

  // Popup offers and event progress.
  void HandlePopupBundleLoad(NetReader& reader);
  void HandlePopupBundleAdd(NetReader& reader);
  void HandleCumulativeRechargeLoad(NetReader& reader);
  void HandlePlayerCumulativeRechargeLoad(NetReader& reader);
  void HandleConveneLoad(NetReader& reader);
  void HandlePlayerConveneLoad(NetReader& reader);
  // Purchase records and first recharge.
  void HandleRechargeRecordLoad(NetReader& reader);
  void HandleRechargeRecordUpdate(NetReader& reader);
  void HandlePurchaseBundle(NetReader& reader);
  void HandleFirstRechargeRecordLoad(NetReader& reader);
  // Month cards, tasks, plans and funds.
  void HandleMonthCardUpdate(NetReader& reader);
  void HandleMonthCardTaskUpdate(NetReader& reader);
  void HandleGrowthPlanLoad(NetReader& reader);
  void HandleGrowthPlanUpdate(NetReader& reader);
  void HandleMonthFundUpdate(NetReader& reader);
  // Festival event.
  void HandleFestivalEventLoad(NetReader& reader);
  void HandleFestivalEventUpdate(NetReader& reader);
  void HandleFestivalEventDailyReward(NetReader& reader);
  void HandleFestivalEventDailyLogin(NetReader& reader);
  void HandleFestivalEventQuestReward(NetReader& reader);
  void HandleFestivalEventPointUpdate(NetReader& reader);
  void HandleFestivalEventBundleUpdate(NetReader& reader);
  void HandleFestivalEventBundleReward(NetReader& reader);

  // ---- Feature unlocks (LocalPlayerFeatureCheck.cpp)

  // Whether the feature is open, by its first unlock row of that parameter in table order.
  static bool FeatureCheck(UnlockableFeature feature, int32_t parameter);
  // Open without a row; else the account's level, current chapter id or daily-login claim
  // count must reach the requirement, as the row's condition says. Any other condition is met.
  static bool FeatureCheck(const UnlockableFeatureTable::Data* row);
  // A bare condition by number: 0 is met; 1 to 3 compare the account's value with value
  // as above; any other condition is not met.
  static bool FeatureCheckValue(int32_t condition, int32_t value);
  // The localised text telling what the feature still waits for: none without a row,
  // once the condition is met, and for conditions other than a level or a chapter.
  static std::optional<std::string> FeatureCheckDesc(UnlockableFeature feature, int32_t parameter);

  static void Register();

 protected:
  void Awake() override;

 private:
  // Tests only: fills the records whose handlers are not built yet.
  friend class LocalPlayerTestAccess;

  class Roster;
  void SubscribeAccountRecord();
  void SubscribeOffers();
  // Inserts the offer in display order; an offer without a bundle row is dropped.
  static void AddPupupBundle(const DataStructure::PopupBundleInstance& bundle);
  static void ReadFirstRechargeStatus(NetReader& reader);
  static DataStructure::FestivalEventInfo& FestivalEventRecord();

  void HandlePlayerLoad(NetReader& reader);
  void HandleAccountLevelUpdate(NetReader& reader);
  void HandleMoneyUpdate(NetReader& reader);
  void HandleTalentPointUpdate(NetReader& reader);
  void HandleGachaInfoUpdate(NetReader& reader);

  void HandlePawnLoad(NetReader& reader);
  void HandlePawnAdd(NetReader& reader);
  void HandlePawnRemove(NetReader& reader);
  void HandlePawnUpdate(NetReader& reader);
  void HandleGearLoad(NetReader& reader);
  void HandleGearAdd(NetReader& reader);
  void HandleGearRemove(NetReader& reader);
  void HandleGearUpdate(NetReader& reader);
  void HandleLoadoutLoad(NetReader& reader);
  void HandleLoadoutAdd(NetReader& reader);
  void HandleLoadoutUpdateGear(NetReader& reader);

  void HandleShardLoad(NetReader& reader);
  void HandleShardUpdate(NetReader& reader);
  void HandleLootcrateLoad(NetReader& reader);
  void HandleLootcrateUpdate(NetReader& reader);
  void HandleLootcrateKeyLoad(NetReader& reader);
  void HandleLootcrateKeyUpdate(NetReader& reader);

  static PawnPtr WrapPawn(const DataStructure::PawnInstance& pi);
  // A wrapped piece, or null when its kind has no gear row.
  static GearPtr WrapGear(const DataStructure::GearInstance& gi);
  // Appends the loadout and attaches it to its owned hero, if any.
  static LoadoutPtr AppendLoadout(const DataStructure::PawnLoadoutInstance& lo);
  static void RefreshLeaderboard(const Wrapper::Pawn* pawn);
  static void InstallRoster();

  void SubscribeRecords();
  void HandlePawnFetterLoad(NetReader& reader);
  void HandlePawnFetterNotify(NetReader& reader);
  void HandlePawnAidOwnerNotify(NetReader& reader);
  void HandlePawnHandbookLoad(NetReader& reader);
  void HandlePawnHandbookUpdate(NetReader& reader);
  void HandleSyncTicketRefresh(NetReader& reader);
  void HandleIdleRewardReceiveTimeUpdate(NetReader& reader);
  void HandlePlayerLoadItemList(NetReader& reader);
  void HandlePlayerUpdateItemAmount(NetReader& reader);
  void HandlePlayerReceiveItems(NetReader& reader);
  void HandleApplicationLoad(NetReader& reader);
  void HandleGuildChapterRewardRecordLoad(NetReader& reader);
  void HandleGuildChapterRewardRecordUpdate(NetReader& reader);
  void HandleRangingHistoryUpdate(NetReader& reader);
  void SubscribeRewardState();
  void HandleOnlineRewardUpdate(NetReader& reader);
  void HandleOnlineRewardReceive(NetReader& reader);
  void HandleBountyLevelUpdate(NetReader& reader);
  void HandleBountyTaskUpdate(NetReader& reader);
  void HandleSummonPityStreaksLoad(NetReader& reader);
  void HandleSummonFactionUpdate(NetReader& reader);
  void HandleSummonAppointLoad(NetReader& reader);
  void HandleSummonAppointUpdate(NetReader& reader);
  void HandleConveneStartTimeModify(NetReader& reader);
  void HandleTarotCardWishUpdate(NetReader& reader);

  void HandleTeamLoad(NetReader& reader);
  void HandleWishLoad(NetReader& reader);
  void HandlePlayerUpdateGuideStep(NetReader& reader);
  void HandleDailyLoginUpdate(NetReader& reader);

  static inline std::string mDeviceHash;
  static inline int32_t mGUID = 0;
  static inline int32_t mCurrentServerID = 0;  // a 16-bit server id
  static std::unique_ptr<DataStructure::AccountInfo> mAccountInfo;
  static inline bool mAccountLoaded = false;

  static IdIndexedList<Wrapper::Pawn> mPawns;
  static IdIndexedList<Wrapper::Gear> mGears;
  static IdIndexedList<Wrapper::Loadout> mLoadouts;
  static std::vector<DataStructure::ShardInstance> mShards;
  static std::vector<DataStructure::RechargeRecord> mRechargeRecords;
  static std::vector<DataStructure::SummonPityStreakRecord> mSummonPityStreakRecords;
  static std::vector<MerchInfo> mItemList;
  static Map<DataStructure::PawnHandbookRecordInfo> mPawnHandbook;
  static Map<DataStructure::GuildChapterReward> mGuildChapterRecords;  // replaced whole by its load
  static inline bool mCumulativeRechargeNewest = false;
  static inline int32_t mCurParalogueChapter = -1;
  static std::vector<DataStructure::LootcrateInstance> mLootcrates;
  static std::vector<TeamPtr> mTeams;
  static Map<DataStructure::WishListTeamInstance> mWishListTeams;
  static std::vector<DataStructure::PopupBundleInstance> mPopupBundles;
  static inline TeamPtr mActiveTeam;
  static std::vector<DataStructure::PlayerApplication> mMyApplications;
  static std::vector<DataStructure::LootcrateKeyInstance> mLootcrateKeys;
  static inline std::shared_ptr<DataStructure::FestivalEventInfo> mFestivalEvent;
  static std::vector<DataStructure::FestivalBundleInfo> mFestivalRecord;
  static std::vector<DataStructure::FetterGroupInstance> mFetterGroup;
  static std::vector<DataStructure::CumulativeRecharge> mCumulativeRecharges;
  static std::vector<DataStructure::PlayerCumulativeRecharge> mPlayerCumulativeRecharges;
  static Map<DataStructure::Convene> mConvenes;
  static std::vector<DataStructure::PlayerConvene> mPlayerConvenes;
  static inline std::array<int64_t, 4> mAidList{};
  static Map<DataStructure::RangingHistory> mRangingHistory;  // replaced whole by its update
  static inline int16_t mPrevLevel = 0;
  static inline int64_t mPrevExp = 0;
  static DataStructure::OnlineRewardData mRewardData;
  static inline std::array<int32_t, 2> mFirstRechargeKindStatus{};
  static std::vector<DataStructure::MonthCardData> mMonthCard;
  static DataStructure::MonthCardTaskData mMonthCardTaskData;
  static std::vector<DataStructure::GrowthPlanData> mGrowthPlanData;
  static Map<DataStructure::MonthFundData> mMonthFunds;
  static DataStructure::SummonFactionData mSummonData;
  static DataStructure::BountyLevelData mBountyLevel;
  static Map<DataStructure::BountyTaskData> mBountyTasks;
  static inline bool mSkipPurchaseGoldDialog = false;
  static inline bool mPreSkipPurchaseGoldDialog = false;
  static DataStructure::SummonAppointData mSummonAppoint;
  static inline int32_t mTotalOverLimitLevelCap = 0;
  static inline std::function<void()> mFetterScreenRedraw;
  static inline std::function<void()> mTicketRefreshListener;
  static inline HookFor<ReceivedItemsPresenter> mReceivedItemsPresenter{"LocalPlayer::mReceivedItemsPresenter"};
};
