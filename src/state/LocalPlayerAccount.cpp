// The account record's messages, the level-up bookkeeping and the values derived from
// the record per call (stamina, caps, summon resources, idle income).
//
// Each handler reads its whole body before it writes a field, so a body cut short
// changes nothing; a money or talent-book index out of range skips the message.

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "core/Events.h"
#include "core/Hook.h"
#include "core/Saturate.h"
#include "model/AccountInfo.h"
#include "model/FetterGroupInstance.h"
#include "model/GuildChapterReward.h"
#include "model/GuildInfo.h"
#include "model/LootBonus.h"
#include "model/PlayerApplication.h"
#include "model/QuestInstance.h"
#include "model/RoleInfo.h"
#include "model/SummonPityStreakRecord.h"
#include "model/WireRecord.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "net/StringHelper.h"
#include "platform/Log.h"
#include "state/LocalCache.h"
#include "state/LocalGuild.h"
#include "state/LocalPlayer.h"
#include "state/LocalQuests.h"
#include "state/LocalVip.h"
#include "tables/ChapterLootTable.h"
#include "tables/CommonReward.h"
#include "tables/LeaderboardType.h"
#include "tables/LootTable.h"
#include "tables/MilestoneQuestTable.h"
#include "tables/MilestoneTable.h"
#include "tables/QuestTable.h"
#include "tables/UnlockableFeatureTable.h"
#include "tables/VipPrivilegeTable.h"

namespace {

using DataStructure::AccountInfo;

HookFor<LocalPlayer::ProfileUpdateHook> gProfileUpdateHook{"LocalPlayer::SetProfileUpdateHook"};
// Setter and callers reach the hook through this one reference, so assigning a new hook takes
// effect at the next call.
HookFor<LocalPlayer::ProfileUpdateHook>& ProfileUpdate() { return gProfileUpdateHook; }

HookFor<LocalPlayer::LeaderboardSubmitHook> gLeaderboardSubmitHook{"LocalPlayer::SetLeaderboardSubmit"};
HookFor<LocalPlayer::LeaderboardSubmitHook>& LeaderboardSubmit() { return gLeaderboardSubmitHook; }

// One field's wire value: the field's own width; an array is its elements in order.
template <class T>
T ReadField(NetReader& reader) {
  // Fixed-size arrays have a std::tuple_size, plain scalars do not, so this test sends arrays to
  // the loop and everything else to a single read.
  if constexpr (requires { std::tuple_size<T>::value; }) {
    T values{};
    // decltype(v) is a reference here, so the qualifiers are stripped to get the element's own
    // type and thus its width on the wire.
    for (auto& v : values) v = WireRecord::ReadValue<std::remove_cvref_t<decltype(v)>>(reader);
    return values;
  } else {
    return WireRecord::ReadValue<T>(reader);
  }
}

// Maps a pointer to an AccountInfo field to that field's type. The general case stays undefined,
// so handing Store anything else fails to compile.
template <class M>
struct FieldOf;
template <class T>
struct FieldOf<T AccountInfo::*> {
  using type = T;
};

// Reads the fields' values in wire order, each at its field's width, and only then
// stores them: a body cut short writes nothing.
template <auto... Fields>
void Store(NetReader& reader, AccountInfo& account) {
  // A braced list is evaluated left to right, so the reads keep the wire order.
  const std::tuple<typename FieldOf<decltype(Fields)>::type...> values{
      ReadField<typename FieldOf<decltype(Fields)>::type>(reader)...};
  // All reads are done by now; the fold assigns each value to the field at the same place in the
  // list. The order of a Store list is therefore the wire order: swapping mStamina and
  // mStaminaConsumeTime would still compile but read the body wrongly.
  std::apply([&account](const auto&... v) { ((account.*Fields = v), ...); }, values);
}

// A message that sets fields of the account record: it reads its body, then writes.
using AccountUpdate = void (*)(NetReader& reader, AccountInfo& account);

// One row of the table below. mApply is a plain function pointer, which both a Store instantiation
// and a lambda without captures convert to, so the table can be constexpr.
struct AccountMessage {
  PlayerMessage mID;
  AccountUpdate mApply;
};

using A = AccountInfo;

// The account messages that only store what they read.
constexpr AccountMessage kAccountMessages[] = {
    {PlayerMessage::AccountLinkUpdate,
     [](NetReader& r, A& a) { a.mEmailAddress = StringHelper::ReadStringFromBinary(r); }},
    {PlayerMessage::NicknameUpdate, [](NetReader& r, A& a) { a.mNickname = StringHelper::ReadStringFromBinary(r); }},
    {PlayerMessage::AvatarUpdate, Store<&A::mAvatar>},
    {PlayerMessage::SummonUpdate,
     [](NetReader& r, A&) {
       // The two reads are separate statements because the order in which function arguments are
       // evaluated is not fixed; as arguments of one call, type and amount could be swapped.
       const int32_t type = r.ReadI32();
       const int32_t amount = r.ReadI32();
       // The account parameter stays unnamed because the setter finds the record itself; it also
       // drops a type outside the array.
       LocalPlayer::SetSummonResource(type, amount);
     }},
    {PlayerMessage::StaminaUpdate, Store<&A::mStamina, &A::mStaminaConsumeTime>},
    {PlayerMessage::StaminaPurchaseUpdate, Store<&A::mStaminaPurchaseCount, &A::mStaminaPurchaseDay>},
    {PlayerMessage::ExpScrollUpdate, Store<&A::mExpScrolls>},
    {PlayerMessage::BadgeUpdate, Store<&A::mBadges>},
    {PlayerMessage::OreUpdate, Store<&A::mOres>},
    {PlayerMessage::DustUpdate, Store<&A::mDust>},
    {PlayerMessage::ArenaMedalUpdate, Store<&A::mArenaMedal>},
    {PlayerMessage::FormationCreditUpdate, Store<&A::mFormationCredit>},
    {PlayerMessage::SummonByproductUpdate, Store<&A::mSummonByproduct>},
    {PlayerMessage::ArenaSeasonUpdate, Store<&A::mArenaSeason>},
    {PlayerMessage::ArenaTierUpdate,
     Store<&A::mArenaTier, &A::mArenaSubTier, &A::mArenaTierHighestInSeason, &A::mArenaTierHighestEver>},
    {PlayerMessage::ArenaStaminaUpdate, Store<&A::mArenaStamina, &A::mArenaStaminaConsumeTime>},
    {PlayerMessage::ArenaStaminaPurchaseUpdate, Store<&A::mArenaStaminaPurchaseCount, &A::mArenaStaminaPurchaseDay>},
    {PlayerMessage::ArenaRefreshUpdate, Store<&A::mArenaRefreshCount, &A::mArenaRefreshDay>},
    {PlayerMessage::ArenaTierRewardClaimUpdate, Store<&A::mArenaTierRewardClaimFlags, &A::mArenaTierRewardClaimSeason>},
    {PlayerMessage::DailyQuestLastParticipateDayUpdate, Store<&A::mDailyQuestLastParticipateDay>},
    {PlayerMessage::MilestoneUpdate, Store<&A::mMilestone>},
    {PlayerMessage::TalentResetCountUpdate, Store<&A::mTalentResetCount>},
    {PlayerMessage::RangingInfoUpdate,
     Store<&A::mRangingLastParticipateDay, &A::mRangingDailyCount, &A::mRangingDailyRechargeCount>},
    // HandleCycleLoginUpdate
    {PlayerMessage::DailyLoginUpdate, Store<&A::mCycleLoginClaimCount, &A::mCycleLoginLastClaimDay>},
    {PlayerMessage::BattleTicketUpdate, Store<&A::mBattleTicket>},
    {PlayerMessage::RealmCreditUpdate, Store<&A::mRealmCredit>},
    // An increment, added to the total (saturating at the i32 ends).
    {PlayerMessage::RechargeAmountNumUpdate,
     [](NetReader& r, A& a) { a.mRechargeAmount = SaturateToInt32(int64_t{a.mRechargeAmount} + r.ReadI32()); }},
    {PlayerMessage::AccountCost6Time, Store<&A::mCost6Time>},
    {PlayerMessage::AccountCost100Time, Store<&A::mCost100Time>},
    {PlayerMessage::AwakeningJewelUpdate, Store<&A::mAwakeningJewel>},
    // An i32 widened with its sign into the i64 field.
    {PlayerMessage::GuildPointUpdate, [](NetReader& r, A& a) { a.mGuildPoint = r.ReadI32(); }},
    {PlayerMessage::HalidomReinforcePointUpdate, Store<&A::mHalidomReinforcePoint>},
    {PlayerMessage::VipTicketUpdate, Store<&A::mVipTicket>},
    // HandleSkillExpetUpdate
    {PlayerMessage::SkillExpUpdate, Store<&A::mSkillExp>},
    // HandleResontingCrystalUpdate
    {PlayerMessage::ResonatingCrystalUpdate, Store<&A::mCrystal>},
    {PlayerMessage::UpdateHideVip, Store<&A::mHideVip>},
    // HandleReinforceUpdate
    {PlayerMessage::ReinforceOilUpdate, Store<&A::mReinforceOils>},
    // The first i32 is not used; the count is widened into the i64 field.
    {PlayerMessage::TarotCardNumUpdate,
     [](NetReader& r, A& a) {
       (void)r.ReadI32();
       // A plain assignment, so the message carries the new total and not a difference.
       a.mTarotCard = r.ReadI32();
     }},
    {PlayerMessage::MazeReviveStoneUpdate, Store<&A::mMazeReviveStone>},
    {PlayerMessage::PawnExpUpdate, Store<&A::mPawnExp>},
    {PlayerMessage::ChapterProgressionUpdate, Store<&A::mCurrentChapter>},
    {PlayerMessage::ChallengeTowerUpdate, Store<&A::mChallengeTower>},
};

}  // namespace

// The submitter is tested before it is called, so leaving it unset just means that a level change
// submits nothing.
void LocalPlayer::SetLeaderboardSubmit(LeaderboardSubmitHook hook) { LeaderboardSubmit() = std::move(hook); }
void LocalPlayer::SetProfileUpdateHook(ProfileUpdateHook hook) { ProfileUpdate() = std::move(hook); }
// Zeroes the count of unannounced common books that HandleTalentPointUpdate raises. The books held
// are not touched.
void LocalPlayer::ConfirmNewCommonTalentBook() { LocalCache::newCommonTalentBook(0); }

// Binds the table's messages to one shared lambda and the rest to member handlers. A message that
// merely stores fields needs just a new table row; one with side effects or checks needs its own
// handler here.
void LocalPlayer::SubscribeAccountRecord() {
  TcpServerProxy& world = ServerProxyManager::worldServerProxy();
  for (const AccountMessage& message : kAccountMessages) {
    const AccountUpdate apply = message.mApply;
    const PlayerMessage id = message.mID;
    // The lambda captures the function and the id by value and not this: mAccountInfo is a static
    // member, so the record is looked up afresh when each message arrives.
    world.Subscribe(message.mID, this, [apply, id](NetReader& reader) {
      // Before the first PlayerLoad there is no record to write, so the message is dropped with
      // its body unread.
      if (!mAccountInfo) return;
      apply(reader, *mAccountInfo);
      // Runs after the store, so the hook already sees the new value. Its argument is true for an
      // avatar change and false for a nickname change.
      if ((id == PlayerMessage::AvatarUpdate || id == PlayerMessage::NicknameUpdate) && ProfileUpdate())
        ProfileUpdate()(id == PlayerMessage::AvatarUpdate);
    });
  }
  world.Subscribe(PlayerMessage::PlayerLoad, this, &LocalPlayer::HandlePlayerLoad);
  world.Subscribe(PlayerMessage::AccountLevelUpdate, this, &LocalPlayer::HandleAccountLevelUpdate);
  world.Subscribe(PlayerMessage::MoneyUpdate, this, &LocalPlayer::HandleMoneyUpdate);
  world.Subscribe(PlayerMessage::TalentPointUpdate, this, &LocalPlayer::HandleTalentPointUpdate);
  world.Subscribe(PlayerMessage::GachaInfoUpdate, this, &LocalPlayer::HandleGachaInfoUpdate);
  // This handler serves NewComerUpdate. The DailyLoginUpdate message goes through the table
  // instead, which stores the cycle login fields.
  world.Subscribe(PlayerMessage::NewComerUpdate, this, &LocalPlayer::HandleDailyLoginUpdate);
}

// ---- Handlers with more than a store

// The whole record, read aside first: a record cut short leaves the cache as it was.
// Then the roster and the inventory empty (loadouts, teams and stacks stay), the record
// takes the values in place, and the bus hears of the login.
void LocalPlayer::HandlePlayerLoad(NetReader& reader) {
  AccountInfo staged;
  staged.Read(reader);
  mPawns.Clear();
  mGears.Clear();
  // The record is allocated once and later loads move into the same object, so a pointer to it
  // stays valid when the player loads again.
  if (!mAccountInfo) mAccountInfo = std::make_unique<AccountInfo>();
  *mAccountInfo = std::move(staged);
  AccountInfo& account = *mAccountInfo;
  // Starting level with the record makes the level-up range empty, so GetLevelUpReward reports
  // nothing for levels gained before this login.
  mPrevLevel = account.mLevel;
  mPrevExp = account.mExperience;
  // An account with no earlier login time counts as new. The flag goes out with UpdateRoleInfo and
  // decides whether CreateRole is raised, between UICastleLoaded and Login.
  const bool newAccount = account.mLastLoginTime == 0;
  // The events come after the record and the previous level are in place, so a listener that reads
  // the account during the call gets the loaded values.
  Events::Invoke(EventEnum::UpdateRoleInfo, newAccount);
  Events::Invoke(EventEnum::UICastleLoaded);
  if (newAccount) Events::Invoke(EventEnum::CreateRole);
  Events::Invoke(EventEnum::Login);
  // The convene window starts once the account reaches the feature's level.
  const auto convene = UnlockableFeatureTable::Get(UnlockableFeature::Convene, 0);
  // Asks only while no start time is set and the level suffices. Nothing is written locally, so
  // mConveneStartTime stays 0 here after the request.
  if (convene && account.mConveneStartTime == 0 && account.mLevel >= convene->mRequirement) {
    ServerRequest::RequestConveneStartTimeModify();
  }
}

// i16 level, i64 experience. A new level goes to the leaderboards and the bus.
void LocalPlayer::HandleAccountLevelUpdate(NetReader& reader) {
  const int16_t level = reader.ReadI16();
  const int64_t experience = reader.ReadI64();
  if (!mAccountInfo) return;
  // The old values must be saved before the overwrite, since GetLevelUpReward counts from
  // mPrevLevel. Every message moves that start: after 10 to 11 and then 11 to 12, the range begins
  // at 11 unless the rewards were collected in between.
  mPrevLevel = mAccountInfo->mLevel;
  mPrevExp = mAccountInfo->mExperience;
  mAccountInfo->mLevel = level;
  mAccountInfo->mExperience = experience;
  // A message that changes experience alone ends here, with no submission and no level event.
  if (mPrevLevel == level) return;
  if (LeaderboardSubmit()) {
    LeaderboardSubmit()(LeaderboardType::AccountLevel);
    LeaderboardSubmit()(LeaderboardType::GuildBattlePower);
  }
  Events::Invoke(EventEnum::RoleLevelUp, static_cast<int>(level));
}

// i16 money index, i64 amount, i64 purchase total.
void LocalPlayer::HandleMoneyUpdate(NetReader& reader) {
  const int16_t index = reader.ReadI16();
  const int64_t amount = reader.ReadI64();
  const int64_t purchaseTotal = reader.ReadI64();
  if (!mAccountInfo) return;
  // A skipped index also leaves the purchase total as it was, so balance and total change together
  // or not at all.
  if (index < 0 || static_cast<std::size_t>(index) >= mAccountInfo->mMoney.size()) {
    Log::Warning("MoneyUpdate: money index {0} out of range; skipped", index);
    return;
  }
  // The amount replaces the balance; it is not added to it.
  mAccountInfo->mMoney[static_cast<std::size_t>(index)] = amount;
  mAccountInfo->mMoneyPurchaseTotal = purchaseTotal;
}

// i32 book index, i32 book count. More common books (index 0) than held raise the
// stored count of books the player has not yet been told about.
void LocalPlayer::HandleTalentPointUpdate(NetReader& reader) {
  const int32_t index = reader.ReadI32();
  const int32_t count = reader.ReadI32();
  if (!mAccountInfo) return;
  auto& books = mAccountInfo->mTalentBookMap;
  if (index < 0 || static_cast<std::size_t>(index) >= books.size()) {
    Log::Warning("TalentPointUpdate: book index {0} out of range; skipped", index);
    return;
  }
  // The gain must be taken before books[0] is overwritten below. With 3 held, 1 still unannounced
  // and a message of 5, the stored count becomes 1 + (5 - 3) = 3. A lower or equal count leaves it
  // alone, and the sum is done in 64 bits before it is saturated.
  if (index == 0 && count > books[0])
    LocalCache::newCommonTalentBook(
        SaturateToInt32(int64_t{LocalCache::newCommonTalentBook()} + (int64_t{count} - books[0])));
  books[static_cast<std::size_t>(index)] = count;
}

// i32 pool kind, i32 pity streak, i64 last pull time, i64 last free pull time, i32
// total pulls.
void LocalPlayer::HandleGachaInfoUpdate(NetReader& reader) {
  const int32_t pool = reader.ReadI32();
  const int32_t streak = reader.ReadI32();
  const int64_t lastPull = reader.ReadI64();
  const int64_t lastFreePull = reader.ReadI64();
  const int32_t totalPulls = reader.ReadI32();
  // Looks for the pool's record first, so that each pool kind has at most one entry and a repeated
  // message updates it.
  const auto record =
      std::find_if(mSummonPityStreakRecords.begin(), mSummonPityStreakRecords.end(),
                   [pool](const DataStructure::SummonPityStreakRecord& r) { return r.mSummonPoolKind == pool; });
  if (record != mSummonPityStreakRecords.end()) {
    record->mStreak = streak;
  } else {
    DataStructure::SummonPityStreakRecord added;
    added.mSummonPoolKind = pool;
    added.mStreak = streak;
    mSummonPityStreakRecords.push_back(added);
  }
  // The streak list lives outside the account record, so the streak above is kept even when no
  // record has been loaded.
  if (!mAccountInfo) return;
  // These three values belong to the account and not to a pool: a message about any pool
  // overwrites them.
  mAccountInfo->mLastPullTime = lastPull;
  mAccountInfo->mLastFreePullTime = lastFreePull;
  mAccountInfo->mTotalPulls = totalPulls;
}

// ---- Level-up bookkeeping

void LocalPlayer::AccountLevelSync() {
  // Closes the level-up range: afterwards GetLevelUpReward returns an empty list until a message
  // changes the level again. mPrevExp is left alone.
  if (mAccountInfo) mPrevLevel = mAccountInfo->mLevel;
}

// Gathers the rewards of the levels passed since mPrevLevel. It changes no state, so calling it
// twice gives the same list; AccountLevelSync is what marks the levels as dealt with.
std::vector<MerchInfo> LocalPlayer::GetLevelUpReward() {
  std::vector<MerchInfo> rewards;
  if (!mAccountInfo) return rewards;
  // A row's reward is earned by leaving its level, so the current level is excluded: going from 10
  // to 12 collects rows 10 and 11. If the level is equal or lower, the loop does not run.
  for (int32_t level = mPrevLevel; level < mAccountInfo->mLevel; ++level) {
    const auto row = AccountLevelTable::Get(level);
    if (!row) break;  // an empty table
    for (const auto& reward : row->mRewardInfoList) {
      if (!reward) continue;
      // Rewards equal in mType and mData0 become one entry whose mData1 is the sum: 100 from one
      // row and 150 from the next give 250. Entries keep the order in which they first appeared.
      const auto same = std::find_if(rewards.begin(), rewards.end(), [&reward](const MerchInfo& m) {
        return m.mType == reward->mType && m.mData0 == reward->mData0;
      });
      if (same != rewards.end()) {
        same->mData1 = SaturateToInt32(int64_t{same->mData1} + reward->mData1);
      } else {
        // Pushes a copy, so later sums change the list and not the shared table row.
        rewards.push_back(*reward);
      }
    }
  }
  return rewards;
}

// ---- Derived values

std::shared_ptr<AccountLevelTable::Data> LocalPlayer::levelData() {
  // Without a record this asks for the row of level 0. Callers still test the result for null.
  return AccountLevelTable::Get(mAccountInfo ? mAccountInfo->mLevel : 0);
}

// The share of the row's experience already reached: 50 of 200 gives 0.25. A missing row or a
// requirement of zero counts as full, which also avoids dividing by zero. The quotient is not
// capped, so it can exceed 1.
float LocalPlayer::levelProgress() {
  const auto row = levelData();
  const int64_t experience = mAccountInfo ? mAccountInfo->mExperience : 0;
  return row && row->mExperience > 0 ? static_cast<float>(static_cast<double>(experience) / row->mExperience) : 1.0f;
}

// The level row's cap plus the VIP privilege. A missing row adds 0, so the VIP part remains.
int32_t LocalPlayer::staminaLimit() {
  const auto row = levelData();
  return SaturateToInt32(int64_t{row ? row->mStaminaCap : 0} +
                         VipPrivilegeTable::GetPrivilegeParam1(LocalVip::Level(), VipPrivilegeType::StaminaMax));
}

// Works out the current stamina from the last stored value and the time since mStaminaConsumeTime,
// without writing anything back. With a limit of 120, 100 stored, a duration of 300 and 1000
// elapsed, 3 units are gained and the result is 103.
int32_t LocalPlayer::stamina() {
  if (!mAccountInfo) return 0;
  const int64_t limit = staminaLimit();
  const int64_t stored = mAccountInfo->mStamina;
  // Stamina at or above the limit is returned as stored. Without this exit the min below would cut
  // a surplus down to the limit.
  if (stored >= limit) return static_cast<int32_t>(stored);
  const int64_t duration = ServerReplication::playerModule().mStaminaRegenDuration;
  // Integer division counts whole units, so a part-elapsed one adds nothing yet. A duration of 0
  // turns regeneration off instead of dividing by it.
  const int64_t gained =
      duration != 0 ? (ServerReplication::serverTime() - mAccountInfo->mStaminaConsumeTime) / duration : 0;
  return SaturateToInt32(std::min(stored + gained, limit));
}

// The level row's capacity, the bought expansions and the VIP privilege added together: 50 + 3 * 5
// + 10 = 75. The product is taken in 64 bits, so it cannot overflow before the saturation.
int32_t LocalPlayer::barrackCapacity() {
  const auto row = levelData();
  const int64_t bought = mAccountInfo ? mAccountInfo->mBarrackSlotPurchaseTimes : 0;
  return SaturateToInt32(int64_t{row ? row->mBarracksCapacity : 0} +
                         bought * ServerReplication::playerModule().mBarrackExpandAddNum +
                         VipPrivilegeTable::GetPrivilegeParam1(LocalVip::Level(), VipPrivilegeType::BarrackCapicity));
}

int16_t LocalPlayer::arenaStaminaPurchaseCount() {
  // The count holds for the day it was stored with. Once the service day moves on, this reads 0
  // although the field still has the old number, so no message is needed to reset it.
  if (!mAccountInfo || mAccountInfo->mArenaStaminaPurchaseDay != ServerReplication::dayOfService()) return 0;
  return mAccountInfo->mArenaStaminaPurchaseCount;
}

int32_t LocalPlayer::GetSummonResource(int32_t type) {
  // Returns 0 both for a type outside the array and for a resource the player has none of; the
  // caller cannot tell them apart.
  if (!mAccountInfo || type < 0 || static_cast<std::size_t>(type) >= mAccountInfo->mSummon.size()) return 0;
  return mAccountInfo->mSummon[static_cast<std::size_t>(type)];
}

void LocalPlayer::SetSummonResource(int32_t type, int32_t amount) {
  if (!mAccountInfo || type < 0 || static_cast<std::size_t>(type) >= mAccountInfo->mSummon.size()) return;
  mAccountInfo->mSummon[static_cast<std::size_t>(type)] = amount;
}

// Time left until the next free pull: a last pull at 1000 and an interval of 500 give 300 at time
// 1200. At 1600 the result is -100, so callers must take zero or less as ready.
int64_t LocalPlayer::GetFreePullRemainTime() {
  const int64_t last = mAccountInfo ? mAccountInfo->mLastFreePullTime : 0;
  return last + ServerReplication::gachaModule().mFreePullInterval - ServerReplication::serverTime();
}

int32_t LocalPlayer::GetPityStreak(int32_t summonPoolKind) {
  for (const auto& record : mSummonPityStreakRecords)
    if (record.mSummonPoolKind == summonPoolKind) return record.mStreak;
  // A pool with no record yet has a streak of 0.
  return 0;
}

// Combines the milestone's bonuses with the VIP ones for each loot type. Account experience has no
// VIP factor, and the three item bonuses share a single VIP rate.
DataStructure::LootBonus LocalPlayer::CalcIncomeBonus() {
  DataStructure::LootBonus bonus;
  const auto milestone = MilestoneTable::Get(mAccountInfo ? mAccountInfo->mMilestone : 0);
  // Without a milestone row the default bonus is returned, so the VIP privileges are left out as
  // well.
  if (!milestone) return bonus;
  // Privilege values are whole percents and the bonuses are fractions: 15 becomes 0.15.
  const auto percent = [](VipPrivilegeType type) {
    return static_cast<float>(VipPrivilegeTable::GetPrivilegeParam1(LocalVip::Level(), type)) / 100.0f;
  };
  const float silver = percent(VipPrivilegeType::ExpeditionMoreSilver);
  const float items = percent(VipPrivilegeType::ExpeditionItemRate);
  const float pawnExp = percent(VipPrivilegeType::ExtendPawnExpFastLoot);
  const auto set = [&bonus](LootBonusType type, std::initializer_list<float> factors) {
    // The span points into the braced list's temporary array, which lasts until the end of the
    // calling statement, so the factors have to be used within this call.
    bonus.Set(type, std::span<const float>(factors.begin(), factors.size()));
  };
  set(LootBonusType::AccountExp, {milestone->mAccountExpBonus});
  set(LootBonusType::PawnExp, {milestone->mPawnExpBonus, pawnExp});
  set(LootBonusType::Silver, {milestone->mSilverBonus, silver});
  set(LootBonusType::Bonus_1, {milestone->mItemBonus1, items});
  set(LootBonusType::Bonus_2, {milestone->mItemBonus2, items});
  set(LootBonusType::Bonus_3, {milestone->mItemBonus3, items});
  return bonus;
}

namespace {

// floor(base * (1 + bonus)) in single precision, kept within the i32 range.
int32_t ScaledIncome(int64_t base, float bonus) {
  // For example, a base of 101 with a bonus of 0.5 gives 151.5 and returns 151. Single precision
  // holds whole numbers exactly up to 16777216; larger bases may be rounded before the floor.
  const float value = std::floor(static_cast<float>(base) * (1.0f + bonus));
  // The comparison is negated so that NaN, which fails every comparison, also ends here and never
  // reaches the cast.
  if (!(value > -2147483648.0f)) return std::numeric_limits<int32_t>::min();
  // 2147483648 is exact as a float while the largest i32 is not. Testing against it keeps the cast
  // below in range, since converting a larger float is undefined.
  if (!(value < 2147483648.0f)) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(value);
}

}  // namespace

CommonReward LocalPlayer::CalcIncomePerMinute() {
  CommonReward income;
  // Chapter 0 earns nothing, the same as having no record.
  if (!mAccountInfo || mAccountInfo->mCurrentChapter == 0) return income;
  const auto chapter = ChapterLootTable::Get(mAccountInfo->mCurrentChapter);
  // The chapter row names a loot kind, and that kind's row holds the base amounts. If either is
  // missing, the income stays at its defaults.
  const auto loot = chapter ? LootTable::Get(chapter->mLootKind) : nullptr;
  if (!loot) return income;
  const DataStructure::LootBonus bonus = CalcIncomeBonus();
  const CommonReward& base = loot->mBaseReward;
  // Just these three fields are scaled. The item bonuses that CalcIncomeBonus also computes are
  // not used here.
  income.mAccountExp = ScaledIncome(base.mAccountExp, bonus.Get(LootBonusType::AccountExp));
  income.mMoney0 = ScaledIncome(base.mMoney0, bonus.Get(LootBonusType::Silver));
  income.mPawnExp = ScaledIncome(base.mPawnExp, bonus.Get(LootBonusType::PawnExp));
  return income;
}

namespace {

// The row of the account's milestone; null before login or without a row.
std::shared_ptr<MilestoneTable::Data> MilestoneOf(const DataStructure::AccountInfo* account) {
  return account ? MilestoneTable::Get(account->mMilestone) : nullptr;
}

}  // namespace

bool LocalPlayer::CheckMilestoneProceedCondition() { return CheckMilestoneProceedCondition(nullptr); }

bool LocalPlayer::CheckMilestoneProceedCondition(bool* rewardNotTaken) {
  // Cleared before the first exit, so a false result with the flag still false means that
  // something other than an uncollected reward blocks the milestone.
  if (rewardNotTaken) *rewardNotTaken = false;
  const auto milestone = MilestoneOf(mAccountInfo.get());
  if (!milestone || milestone->mIndex >= MilestoneTable::max()) return false;
  // A milestone row is found only through a record, so mAccountInfo is not null past the check
  // above.
  if (mAccountInfo->mLevel < milestone->mPromoteAccountLevel) return false;
  const auto quests = MilestoneQuestTable::GetOfMilestone(milestone->mIndex);
  // A milestone without quests cannot be passed; otherwise the loop would run zero times and the
  // result would be true.
  if (!quests || quests->empty()) return false;
  for (const auto& row : *quests) {
    const DataStructure::QuestInstance* quest = row ? LocalQuests::GetQuest(row->mQuestKind) : nullptr;
    // A null row also gives a null quest, so this exit covers both and row can be dereferenced
    // below.
    if (!quest) return false;
    if (!QuestTable::Get(row->mQuestKind)) {
      Log::Error("can not find quest, kind {0}", row->mQuestKind);
      return false;
    }
    if (!LocalQuests::Completed(row->mQuestKind)) return false;
    // The first quest that fails decides the outcome. If an unfinished quest precedes a finished
    // one with its reward uncollected, the flag stays false; CheckMilestoneQuestReward looks at
    // all rows instead.
    if (!quest->Rewarded()) {
      if (rewardNotTaken) *rewardNotTaken = true;
      return false;
    }
  }
  return true;
}

bool LocalPlayer::CheckMilestoneQuestReward() {
  const auto milestone = MilestoneOf(mAccountInfo.get());
  const auto quests = milestone ? MilestoneQuestTable::GetOfMilestone(milestone->mIndex) : std::nullopt;
  if (!quests) return false;
  // Null rows are passed over here, whereas CheckMilestoneProceedCondition gives up on one.
  return std::any_of(quests->begin(), quests->end(),
                     [](const auto& row) { return row && LocalQuests::CheckReward(row->mQuestKind); });
}

RoleInfo LocalPlayer::GetRoleInfo() {
  RoleInfo role;
  if (!mAccountInfo) return role;
  role.mRoleName = mAccountInfo->mNickname;
  role.mRoleID = std::to_string(mGUID);
  role.mRoleLevel = std::to_string(mAccountInfo->mLevel);
  const auto& guild = LocalGuild::GuildInfo();
  // The name needs both a guild id of at least 1 and loaded guild data. mPartyID below is filled
  // regardless, so it can be set while the name is still at its default.
  if (mAccountInfo->mGuild >= 1 && guild) role.mPartyName = guild->mName;
  role.mRoleCreateTime = std::to_string(mAccountInfo->mCreateTime);
  role.mPartyID = std::to_string(mAccountInfo->mGuild);
  return role;
}

bool LocalPlayer::HasApplicationTarget(int32_t guildID) {
  return std::any_of(mMyApplications.begin(), mMyApplications.end(),
                     [guildID](const DataStructure::PlayerApplication& a) { return a.mGuildID == guildID; });
}

bool LocalPlayer::IsGuildChapterRewardAccpeted(int32_t chapter) {
  const auto it = mGuildChapterRecords.find(chapter);
  // A record alone is not enough: one whose time is 0 counts as not accepted. The lookup uses
  // find, so asking about an unknown chapter adds no entry.
  return it != mGuildChapterRecords.end() && it->second.mTime > 0;
}

const DataStructure::FetterGroupInstance* LocalPlayer::GetFetterGroup(int32_t kind) {
  const auto it = std::find_if(mFetterGroup.begin(), mFetterGroup.end(),
                               [kind](const DataStructure::FetterGroupInstance& g) { return g.mKind == kind; });
  // The pointer leads into mFetterGroup itself, so use it at once and do not keep it across a
  // change to that container. Null means there is no group of this kind.
  return it == mFetterGroup.end() ? nullptr : &*it;
}
