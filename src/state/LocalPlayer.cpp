/*
 * Holds the account's state in static members: the account record, the collections beside it and
 * the teams. Awake clears everything, subscribes the handlers on the world connection, then sets
 * up the roster and the tower state; from there messages fill the collections, and small updaters
 * write parts of the account record. Teams are shared pointers, so mActiveTeam and the list can
 * hold the same object, and an edit through one shows in the other. Clear brings the state back to
 * a blank account.
 */
#include "state/LocalPlayer.h"

#include <algorithm>
#include <limits>

#include "model/AccountInfo.h"
#include "model/BountyLevelData.h"
#include "model/BountyTaskData.h"
#include "model/Convene.h"
#include "model/CumulativeRecharge.h"
#include "model/FestivalBundleInfo.h"
#include "model/FestivalEventInfo.h"
#include "model/FetterGroupInstance.h"
#include "model/GrowthPlanData.h"
#include "model/GuildChapterReward.h"
#include "model/LootcrateInstance.h"
#include "model/LootcrateKeyInstance.h"
#include "model/MonthCardData.h"
#include "model/MonthCardTaskData.h"
#include "model/MonthFundData.h"
#include "model/OnlineRewardData.h"
#include "model/PawnHandbookRecordInfo.h"
#include "model/PlayerApplication.h"
#include "model/PlayerConvene.h"
#include "model/PlayerCumulativeRecharge.h"
#include "model/PopupBundleInstance.h"
#include "model/RangingHistory.h"
#include "model/RechargeRecord.h"
#include "model/ShardInstance.h"
#include "model/SummonAppointData.h"
#include "model/SummonFactionData.h"
#include "model/SummonPityStreakRecord.h"
#include "model/TeamInstance.h"
#include "model/WireRecord.h"
#include "model/WishListTeamInstance.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "platform/ComponentRegistry.h"
#include "platform/Crypto.h"
#include "platform/Device.h"
#include "state/ChallengeTowerSystem.h"
#include "state/OfferLinks.h"
#include "tables/MerchInfo.h"

std::unique_ptr<DataStructure::AccountInfo> LocalPlayer::mAccountInfo;
std::vector<DataStructure::ShardInstance> LocalPlayer::mShards;
std::vector<DataStructure::LootcrateInstance> LocalPlayer::mLootcrates;
std::vector<LocalPlayer::TeamPtr> LocalPlayer::mTeams;
LocalPlayer::Map<DataStructure::WishListTeamInstance> LocalPlayer::mWishListTeams;
std::vector<DataStructure::PopupBundleInstance> LocalPlayer::mPopupBundles;
std::vector<DataStructure::RechargeRecord> LocalPlayer::mRechargeRecords;
std::vector<DataStructure::SummonPityStreakRecord> LocalPlayer::mSummonPityStreakRecords;
std::vector<DataStructure::PlayerApplication> LocalPlayer::mMyApplications;
std::vector<DataStructure::LootcrateKeyInstance> LocalPlayer::mLootcrateKeys;
std::vector<DataStructure::FestivalBundleInfo> LocalPlayer::mFestivalRecord;
std::vector<DataStructure::FetterGroupInstance> LocalPlayer::mFetterGroup;
std::vector<DataStructure::CumulativeRecharge> LocalPlayer::mCumulativeRecharges;
std::vector<DataStructure::PlayerCumulativeRecharge> LocalPlayer::mPlayerCumulativeRecharges;
LocalPlayer::Map<DataStructure::Convene> LocalPlayer::mConvenes;
std::vector<DataStructure::PlayerConvene> LocalPlayer::mPlayerConvenes;
LocalPlayer::Map<DataStructure::RangingHistory> LocalPlayer::mRangingHistory;
std::vector<MerchInfo> LocalPlayer::mItemList;
LocalPlayer::Map<DataStructure::PawnHandbookRecordInfo> LocalPlayer::mPawnHandbook;
DataStructure::OnlineRewardData LocalPlayer::mRewardData;
std::vector<DataStructure::MonthCardData> LocalPlayer::mMonthCard;
DataStructure::MonthCardTaskData LocalPlayer::mMonthCardTaskData;
std::vector<DataStructure::GrowthPlanData> LocalPlayer::mGrowthPlanData;
LocalPlayer::Map<DataStructure::MonthFundData> LocalPlayer::mMonthFunds;
DataStructure::SummonFactionData LocalPlayer::mSummonData;
DataStructure::BountyLevelData LocalPlayer::mBountyLevel;
LocalPlayer::Map<DataStructure::BountyTaskData> LocalPlayer::mBountyTasks;
DataStructure::SummonAppointData LocalPlayer::mSummonAppoint;
LocalPlayer::Map<DataStructure::GuildChapterReward> LocalPlayer::mGuildChapterRecords;

namespace {

using DataStructure::TeamInstance;

// Ids a team may be created under: the active team, the saved presets and the mode
// screens' teams.
bool IsValidTeamId(int16_t id) { return (id >= 0 && id <= 10) || (id >= 101 && id <= 214); }

// Neither checks the id nor adds the team to the list. GetOrCreateTeam does both around this call;
// SetOrCreateActiveTeam does neither.
LocalPlayer::TeamPtr NewTeam(int16_t id) {
  auto team = std::make_shared<TeamInstance>();
  team->mID = id;
  return team;
}

}  // namespace

// ---- Lifecycle

void LocalPlayer::Setup(int32_t playerID, int16_t currentServerID) {
  mGUID = playerID;
  mCurrentServerID = currentServerID;
}

// Clear sets this back to false. The flag is needed beside mAccountInfo because Clear leaves a
// blank record there, so a non-null pointer does not mean the account has arrived.
void LocalPlayer::SetLoaded() { mAccountLoaded = true; }

void LocalPlayer::UpdateGuideStep(int32_t guideStep, int32_t subGuideStep) {
  // Without a record the steps are dropped, not kept for later; the other updaters of the account
  // record do the same.
  if (!mAccountInfo) return;
  mAccountInfo->mGuideStep = guideStep;
  mAccountInfo->mSubGuideStep = subGuideStep;
}

void LocalPlayer::UpdateGuild(int32_t guildID) {
  if (mAccountInfo) mAccountInfo->mGuild = guildID;
}

void LocalPlayer::UpdateLastLeaveGuildTime(int64_t time) {
  if (mAccountInfo) mAccountInfo->mLastLeaveGuildTime = time;
}

void LocalPlayer::UpdateGuildDelegationTeamUnlockNum(int16_t num) {
  if (mAccountInfo) mAccountInfo->mGuildDelegationTeamUnlockNum = num;
}

// The count has meaning for the day stored with it, so the two are written together.
void LocalPlayer::UpdateGuildChapterParticipation(int16_t times, int32_t day) {
  if (!mAccountInfo) return;
  mAccountInfo->mGuildChapterDailyParticipateTimes = times;
  mAccountInfo->mGuildChapterLastParticipateDay = day;
}

void LocalPlayer::UpdateLastDailyMilestoneRewardDay(int32_t day) {
  if (mAccountInfo) mAccountInfo->mLastDailyMilestoneRewardDay = day;
}

void LocalPlayer::UpdateCycleLogin(int32_t claimCount, int32_t lastClaimDay) {
  if (!mAccountInfo) return;
  mAccountInfo->mCycleLoginClaimCount = claimCount;
  mAccountInfo->mCycleLoginLastClaimDay = lastClaimDay;
}

void LocalPlayer::UpdateGuildWarSeason(int32_t season) {
  if (mAccountInfo) mAccountInfo->mGuildWarSeason = season;
}

void LocalPlayer::UpdateGuildWarStamina(int16_t stamina, int64_t consumeTime) {
  if (!mAccountInfo) return;
  mAccountInfo->mGuildWarStamina = stamina;
  mAccountInfo->mGuildWarStaminaConsumeTime = consumeTime;
}

void LocalPlayer::UpdateGuildWarStaminaPurchase(int16_t count, int32_t day) {
  if (!mAccountInfo) return;
  mAccountInfo->mGuildWarStaminaPurchaseCount = count;
  mAccountInfo->mGuildWarStaminaPurchaseDay = day;
}

void LocalPlayer::AddMyApplication(const DataStructure::PlayerApplication& application) {
  mMyApplications.push_back(application);
}

// Removes every application to the guild, since AddMyApplication stores repeats without a check.
// An unknown guild id removes nothing.
void LocalPlayer::RemoveMyApplications(int32_t guildID) {
  std::erase_if(mMyApplications,
                [guildID](const DataStructure::PlayerApplication& a) { return a.mGuildID == guildID; });
}

void LocalPlayer::UpdateCharacter(std::string nickname, int16_t sex) {
  if (!mAccountInfo) return;
  mAccountInfo->mNickname = std::move(nickname);
  mAccountInfo->mCharacterSex = sex;
}

void LocalPlayer::UpdateCrystalSlots(int32_t unlocked) {
  if (mAccountInfo) mAccountInfo->mResonatingCrystalSlot = unlocked;
}

void LocalPlayer::UpdateCrystalLevel(int32_t level) {
  if (mAccountInfo) mAccountInfo->mCrystalLevel = level;
}

void LocalPlayer::UpdateCurrentChapter(int32_t chapter) {
  if (mAccountInfo) mAccountInfo->mCurrentChapter = chapter;
}

void LocalPlayer::UpdateMerchantSimpleRefreshTime(int64_t time) {
  if (mAccountInfo) mAccountInfo->mMerchantSimpleRefreshTimeStamp = time;
}

// Takes the newly granted purchases, not the new total, so calling it twice for one grant counts
// the grant twice.
void LocalPlayer::AddBarrackSlotPurchaseTimes(int16_t granted) {
  if (!mAccountInfo) return;
  // Added in 32 bits and then clamped, because a plain cast back to int16_t would wrap: 32760 + 10
  // = 32770 is stored as 32767, not -32766.
  const int32_t sum = int32_t{mAccountInfo->mBarrackSlotPurchaseTimes} + granted;
  mAccountInfo->mBarrackSlotPurchaseTimes = static_cast<int16_t>(
      std::clamp<int32_t>(sum, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}

// The player id, server id and device hash are left alone, and so are the subscriptions. A new
// per-account member needs a line here, or its value carries over to the next account.
void LocalPlayer::Clear() {
  mPawns.Clear();
  mGears.Clear();
  mShards.clear();
  mLootcrates.clear();
  mLootcrateKeys.clear();
  mTeams.clear();
  mWishListTeams.clear();
  mPopupBundles.clear();
  mLoadouts.Clear();
  mSummonPityStreakRecords.clear();
  // The active team has its own shared pointer and may be absent from mTeams, so emptying the list
  // does not release it.
  mActiveTeam.reset();
  mRechargeRecords.clear();
  mMyApplications.clear();
  mFestivalEvent.reset();
  mFetterGroup.clear();
  mCumulativeRecharges.clear();
  mPlayerCumulativeRecharges.clear();
  mConvenes.clear();
  mPlayerConvenes.clear();
  mPawnHandbook.clear();
  mRewardData.Clear();
  mMonthCard.clear();
  mMonthCardTaskData.Clear();
  mGrowthPlanData.clear();
  mMonthFunds.clear();
  mSummonData.Clear();
  mBountyLevel.Clear();
  mBountyTasks.clear();
  mSummonAppoint.Clear();
  mFestivalRecord.clear();
  mItemList.clear();
  // Replaced whole by their loads, but emptied too: an account that never gets them
  // must not see the previous account's.
  mGuildChapterRecords.clear();
  mRangingHistory.clear();
  mFirstRechargeKindStatus.fill(0);
  mAidList.fill(0);
  // The old record is destroyed here, so a pointer from accountInfo must not be kept across a
  // Clear. A blank record takes its place instead of null, so updates that come before the
  // account's data have somewhere to go.
  mAccountInfo = std::make_unique<DataStructure::AccountInfo>();
  mAccountLoaded = false;
  // The popup offer screen's values point into the list just emptied.
  OfferLinks::popupBundle = {};
  // Derived from the account's own records: the next account must not see them before
  // its own login rewrites them.
  mPrevLevel = 0;
  mPrevExp = 0;
  mTotalOverLimitLevelCap = 0;
}

const std::string& LocalPlayer::deviceHash() {
  // Computed on the first call and then reused; an empty string marks it as not computed yet. The
  // returned reference is to the static itself, not to a copy.
  if (mDeviceHash.empty()) mDeviceHash = Crypto::Sha256Hex(Device::uniqueIdentifier());
  return mDeviceHash;
}

void LocalPlayer::Awake() {
  // The members are static and outlive the object, so without this a second object waking would
  // add its loads to the lists left by the first.
  Clear();
  TcpServerProxy& world = ServerProxyManager::worldServerProxy();
  SubscribeAccountRecord();
  SubscribeOffers();
  SubscribeRewardState();
  world.Subscribe(PlayerMessage::PawnLoad, this, &LocalPlayer::HandlePawnLoad);
  world.Subscribe(PlayerMessage::PawnAdd, this, &LocalPlayer::HandlePawnAdd);
  world.Subscribe(PlayerMessage::PawnRemove, this, &LocalPlayer::HandlePawnRemove);
  world.Subscribe(PlayerMessage::PawnUpdate, this, &LocalPlayer::HandlePawnUpdate);
  world.Subscribe(PlayerMessage::GearLoad, this, &LocalPlayer::HandleGearLoad);
  world.Subscribe(PlayerMessage::GearAdd, this, &LocalPlayer::HandleGearAdd);
  world.Subscribe(PlayerMessage::GearRemove, this, &LocalPlayer::HandleGearRemove);
  world.Subscribe(PlayerMessage::GearUpdate, this, &LocalPlayer::HandleGearUpdate);
  world.Subscribe(PlayerMessage::LoadoutLoad, this, &LocalPlayer::HandleLoadoutLoad);
  world.Subscribe(PlayerMessage::LoadoutAdd, this, &LocalPlayer::HandleLoadoutAdd);
  world.Subscribe(PlayerMessage::LoadoutUpdateGear, this, &LocalPlayer::HandleLoadoutUpdateGear);
  world.Subscribe(PlayerMessage::TeamLoad, this, &LocalPlayer::HandleTeamLoad);
  world.Subscribe(PlayerMessage::WishLoad, this, &LocalPlayer::HandleWishLoad);
  world.Subscribe(PlayerMessage::ShardLoad, this, &LocalPlayer::HandleShardLoad);
  world.Subscribe(PlayerMessage::ShardUpdate, this, &LocalPlayer::HandleShardUpdate);
  world.Subscribe(PlayerMessage::LootcrateLoad, this, &LocalPlayer::HandleLootcrateLoad);
  world.Subscribe(PlayerMessage::LootcrateUpdate, this, &LocalPlayer::HandleLootcrateUpdate);
  world.Subscribe(PlayerMessage::LootcrateKeyLoad, this, &LocalPlayer::HandleLootcrateKeyLoad);
  world.Subscribe(PlayerMessage::LootcrateKeyUpdate, this, &LocalPlayer::HandleLootcrateKeyUpdate);
  world.Subscribe(PlayerMessage::PlayerUpdateGuideStep, this, &LocalPlayer::HandlePlayerUpdateGuideStep);
  SubscribeRecords();
  // The views read the account through the roster from now on.
  InstallRoster();
  // The tower state lives beside the account on the local player's object.
  ChallengeTowerSystem::Init(*this);
}

void LocalPlayer::Register() { ComponentRegistry::Register<LocalPlayer>("LocalPlayer"); }

// ---- Teams and wish list

// With no active team the list's own team 0 is taken when it has one: a second team 0
// appended beside it would take the active team's changes while every lookup by id
// went on finding the first.
DataStructure::TeamInstance& LocalPlayer::activeTeam() {
  // A caller that just reads can change state here: with team 3 active, the call switches to team
  // 0 and creates it in the list if needed. Do not expect another id to stay active across this
  // call.
  if (!mActiveTeam || mActiveTeam->mID != 0) mActiveTeam = GetOrCreateTeam(0);  // 0 is always valid
  return *mActiveTeam;
}

LocalPlayer::TeamPtr LocalPlayer::GetTeam(int32_t id) {
  // Teams carry 16-bit ids, so the id is narrowed before it is compared: 65537 looks for team 1.
  const auto wanted = static_cast<int16_t>(id);
  for (const TeamPtr& team : mTeams) {
    if (team->mID == wanted) return team;
  }
  return nullptr;
}

LocalPlayer::TeamPtr LocalPlayer::GetOrCreateTeam(int32_t id) {
  // A team already in the list is returned whatever its id; the range test below applies just to
  // creating one.
  if (TeamPtr team = GetTeam(id)) return team;
  const auto wanted = static_cast<int16_t>(id);
  // Ids such as -1, 11 and 215 give null, so a caller that passes an arbitrary id must test the
  // result.
  if (!IsValidTeamId(wanted)) return nullptr;
  TeamPtr team = NewTeam(wanted);
  mTeams.push_back(team);
  return team;
}

// Stepped in 64 bits so that the ends of the 32-bit range wrap like any other id.
LocalPlayer::TeamPtr LocalPlayer::NextTeam(int32_t id) {
  const int64_t next = int64_t{id} + 1;
  // Walks teams 1 to 10 as a ring: 0 gives 1, 9 gives 10 and 10 gives 1. A negative id is not
  // lifted to 1: -5 asks for -4, which gives null unless such a team is held.
  return GetOrCreateTeam(next > 10 ? 1 : static_cast<int32_t>(next));
}

LocalPlayer::TeamPtr LocalPlayer::PrevTeam(int32_t id) {
  const int64_t prev = int64_t{id} - 1;
  // The ring the other way: 2 gives 1, while 1 and 0 both give 10. Ids above 10 are just lowered:
  // 50 asks for 49, which is not created.
  return GetOrCreateTeam(prev < 1 ? 10 : static_cast<int32_t>(prev));
}

// An unknown id leaves no active team; the next activeTeam call then falls back to team 0.
void LocalPlayer::SetActiveTeam(int32_t id) { mActiveTeam = GetTeam(id); }

void LocalPlayer::SetOrCreateActiveTeam(int32_t id) {
  TeamPtr team = GetTeam(id);
  // A new team is held by mActiveTeam alone and is not in the list, so GetTeam does not find it.
  // Unless its id is 0, the next activeTeam call lets go of it for team 0.
  mActiveTeam = team ? team : NewTeam(static_cast<int16_t>(id));
}

// The source is looked up first, so an unknown id leaves the active team as it was. Its shared
// pointer keeps it valid although activeTeam may append to the list. The target is team 0, which
// activeTeam makes active.
void LocalPlayer::SetMemberFromTeam(int32_t id) {
  const TeamPtr team = GetTeam(id);
  if (!team) return;
  activeTeam().Copy(*team);
}

// A team that does not exist counts as empty. A place is filled when its id is above 0.
bool LocalPlayer::IsTeamEmpty(int32_t id) {
  const TeamPtr team = GetTeam(id);
  if (!team) return true;
  for (const int32_t member : team->mMembers) {
    if (member > 0) return false;
  }
  return true;
}

int32_t LocalPlayer::numPawnInActiveTeam() {
  int32_t count = 0;
  for (const int32_t member : activeTeam().mMembers) {
    if (member > 0) ++count;
  }
  return count;
}

int32_t LocalPlayer::GetInActiveTeamIndex(int32_t pawnID) {
  // Empty places hold 0: a hero without an id (a monster, a preview) is in no team.
  if (pawnID <= 0) return -1;
  const TeamInstance& team = activeTeam();
  for (std::size_t i = 0; i < team.mMembers.size(); ++i) {
    // Places count from 0: with members 5, 0, 9 the hero 9 is at 2, and hero 7 ends at -1.
    if (team.mMembers[i] == pawnID) return static_cast<int32_t>(i);
  }
  return -1;
}

// i16 count, then the teams, read whole before the first is appended: a body cut short
// adds none.
void LocalPlayer::HandleTeamLoad(NetReader& reader) {
  for (const TeamInstance& record : WireRecord::ReadI16List<TeamInstance>(reader)) {
    TeamPtr team = std::make_shared<TeamInstance>(record);
    mTeams.push_back(team);
    // Compared with the account record held at this moment, so the account's own choice takes
    // effect when its record is already in place.
    if (mAccountInfo && team->mID == mAccountInfo->mActiveTeam) mActiveTeam = team;
  }
  // Applies when no team matched and none was active before. The first team of the whole list is
  // taken, which may come from an earlier load.
  if (!mActiveTeam && !mTeams.empty()) mActiveTeam = mTeams.front();
}

// i32 count, then the wish lists, read whole first; a later one of a faction replaces
// the earlier.
void LocalPlayer::HandleWishLoad(NetReader& reader) {
  for (const auto& wish : WireRecord::ReadI32List<DataStructure::WishListTeamInstance>(reader)) {
    mWishListTeams.insert_or_assign(wish.mFaction, wish);
  }
}

DataStructure::WishListTeamInstance* LocalPlayer::EditWishListTeam(int32_t faction) {
  auto found = mWishListTeams.find(faction);
  // Nothing is inserted for a faction without a wish list. The pointer leads to the stored entry,
  // so edits take effect at once, and it must not be kept across a Clear.
  return found == mWishListTeams.end() ? nullptr : &found.value();
}

void LocalPlayer::HandlePlayerUpdateGuideStep(NetReader& reader) {
  const int32_t guideStep = reader.ReadI32();
  const int32_t subGuideStep = reader.ReadI32();
  UpdateGuideStep(guideStep, subGuideStep);
}

// NewComerUpdate: i32 daily-login claim count, i32 day of service of the last claim.
void LocalPlayer::HandleDailyLoginUpdate(NetReader& reader) {
  const int32_t claimCount = reader.ReadI32();
  const int32_t lastClaimDay = reader.ReadI32();
  // Tested after both reads, so the whole body is consumed with or without an account record.
  if (!mAccountInfo) return;
  mAccountInfo->mDailyLoginClaimCount = claimCount;
  mAccountInfo->mDailyLoginLastClaimDay = lastClaimDay;
}
