// The account record's messages as the account cache applies them: whole or not at all,
// the skipped out-of-range indexes, the level-up bookkeeping and its events, the login
// record with its events, and the values derived from the record per call.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "LocalPlayerTestAccess.h"
#include "LocalPlayerTestWire.h"
#include "core/Events.h"
#include "model/AccountInfo.h"
#include "model/LootBonus.h"
#include "model/PawnView.h"
#include "model/SummonPityStreakRecord.h"
#include "net/NetReader.h"
#include "net/ServerReplication.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "state/LocalCache.h"
#include "state/LocalPlayer.h"
#include "state/LocalQuests.h"
#include "support/RequestFixture.h"
#include "tables/AccountLevelTable.h"
#include "tables/ChapterLootTable.h"
#include "tables/CommonReward.h"
#include "tables/LeaderboardType.h"
#include "tables/LootTable.h"
#include "tables/MerchType.h"
#include "tables/MilestoneQuestTable.h"
#include "tables/MilestoneTable.h"
#include "tables/QuestTable.h"
#include "tables/UnlockableFeatureTable.h"
#include "tables/VipPrivilegeTable.h"

namespace {

using DataStructure::AccountInfo;

// The login record: every field 0 but the last login time, the level and the experience.
std::vector<uint8_t> AccountRecord(int64_t lastLoginTime, int16_t level, int64_t experience) {
  // Zero filling leaves only three fields to place by offset. The offsets are fixed numbers, so a
  // field added to the record ahead of them moves them, and all three must be corrected together.
  // The level takes bytes 746 and 747 and the experience follows directly at 748.
  std::vector<uint8_t> body(AccountInfo::kWireSize, 0);
  std::memcpy(&body[690], &lastLoginTime, 8);  // after the three names, creation time and day
  std::memcpy(&body[746], &level, 2);
  std::memcpy(&body[748], &experience, 8);
  return body;
}

// The bus events of a login, by name.
struct LoginListener {
  // The flag becomes part of the entry, so a single comparison of the list checks which events
  // came, their order and their arguments.
  void OnRoleInfo(bool isNew) { seen.push_back(isNew ? "UpdateRoleInfo(new)" : "UpdateRoleInfo"); }
  void OnCastle() { seen.push_back("UICastleLoaded"); }
  void OnCreate() { seen.push_back("CreateRole"); }
  void OnLogin() { seen.push_back("Login"); }
  void OnLevelUp(int level) { seen.push_back("RoleLevelUp " + std::to_string(level)); }
  std::vector<std::string> seen;
};

class LocalPlayerAccountTest : public RequestFixture {
 protected:
  void SetUp() override {
    RequestFixture::SetUp();
    // Preferences are kept in memory, so the counters that the cache saves can be read back
    // without touching a stored file.
    Preferences::OpenInMemory();
    ServerReplication::Reset();
    AccountLevelTable().Load("", false);
    (void)GameObject::Create("Caches")->AddComponent<LocalPlayer>();
    // The bus does not keep the listener alive. Releasing this pointer in TearDown is therefore
    // enough to end all five subscriptions.
    mListener = std::make_shared<LoginListener>();
    Events::Subscribe(EventEnum::UpdateRoleInfo, mListener, &LoginListener::OnRoleInfo);
    Events::Subscribe(EventEnum::UICastleLoaded, mListener, &LoginListener::OnCastle);
    Events::Subscribe(EventEnum::CreateRole, mListener, &LoginListener::OnCreate);
    Events::Subscribe(EventEnum::Login, mListener, &LoginListener::OnLogin);
    Events::Subscribe(EventEnum::RoleLevelUp, mListener, &LoginListener::OnLevelUp);
  }
  void TearDown() override {
    mListener.reset();  // its handlers drop at their next raise
    // A test may have set a function that writes to its own local vector. That vector is gone by
    // now, so the function must not stay behind for the next test.
    LocalPlayer::SetLeaderboardSubmit(nullptr);
    LocalCache::Reset();
    Preferences::Close();
    LocalPlayer::Clear();
    AccountLevelTable().Load("", false);
    ServerReplication::Reset();
    RequestFixture::TearDown();
  }
  void Deliver(const TestFrame& frame) { mWorld.OnReceive(frame.bytes()); }
  // The frame without its last byte: every read of the body but the last one fits.
  void DeliverCut(const TestFrame& frame) {
    // Because everything before the last field can be read, a handler that stored each value as it
    // read it would already have changed the record when the exception comes. That is what the
    // callers look for afterwards.
    std::vector<uint8_t> bytes = frame.bytes();
    bytes.pop_back();
    EXPECT_THROW(mWorld.OnReceive(bytes), NetReadPastEnd);
  }
  static const AccountInfo& account() { return *LocalPlayer::accountInfo(); }

  // As a member it is constructed before SetUp runs, and so before the game object that carries
  // the player cache is created.
  Engine mEngine;
  std::shared_ptr<LoginListener> mListener;
};

TEST_F(LocalPlayerAccountTest, WakeSubscribesEveryMessageOfTheRecordRosterGearAndStacks) {
  // The list is written out by hand, so a new message has to be added here to be covered. A failed
  // check names its message and the loop goes on, which shows all missing handlers in one run.
  for (PlayerMessage id : {PlayerMessage::PlayerLoad,
                           PlayerMessage::AccountLinkUpdate,
                           PlayerMessage::AccountLevelUpdate,
                           PlayerMessage::AvatarUpdate,
                           PlayerMessage::MoneyUpdate,
                           PlayerMessage::SummonUpdate,
                           PlayerMessage::StaminaUpdate,
                           PlayerMessage::StaminaPurchaseUpdate,
                           PlayerMessage::ExpScrollUpdate,
                           PlayerMessage::BadgeUpdate,
                           PlayerMessage::OreUpdate,
                           PlayerMessage::DustUpdate,
                           PlayerMessage::ArenaMedalUpdate,
                           PlayerMessage::TalentPointUpdate,
                           PlayerMessage::FormationCreditUpdate,
                           PlayerMessage::SummonByproductUpdate,
                           PlayerMessage::GachaInfoUpdate,
                           PlayerMessage::NicknameUpdate,
                           PlayerMessage::ArenaSeasonUpdate,
                           PlayerMessage::ArenaTierUpdate,
                           PlayerMessage::ArenaStaminaUpdate,
                           PlayerMessage::ArenaStaminaPurchaseUpdate,
                           PlayerMessage::ArenaRefreshUpdate,
                           PlayerMessage::ArenaTierRewardClaimUpdate,
                           PlayerMessage::NewComerUpdate,
                           PlayerMessage::DailyQuestLastParticipateDayUpdate,
                           PlayerMessage::MilestoneUpdate,
                           PlayerMessage::TalentResetCountUpdate,
                           PlayerMessage::RangingInfoUpdate,
                           PlayerMessage::DailyLoginUpdate,
                           PlayerMessage::BattleTicketUpdate,
                           PlayerMessage::RealmCreditUpdate,
                           PlayerMessage::RechargeAmountNumUpdate,
                           PlayerMessage::AccountCost6Time,
                           PlayerMessage::AccountCost100Time,
                           PlayerMessage::AwakeningJewelUpdate,
                           PlayerMessage::GuildPointUpdate,
                           PlayerMessage::HalidomReinforcePointUpdate,
                           PlayerMessage::VipTicketUpdate,
                           PlayerMessage::SkillExpUpdate,
                           PlayerMessage::ResonatingCrystalUpdate,
                           PlayerMessage::UpdateHideVip,
                           PlayerMessage::ReinforceOilUpdate,
                           PlayerMessage::TarotCardNumUpdate,
                           PlayerMessage::MazeReviveStoneUpdate,
                           PlayerMessage::PawnLoad,
                           PlayerMessage::PawnAdd,
                           PlayerMessage::PawnRemove,
                           PlayerMessage::PawnUpdate,
                           PlayerMessage::GearLoad,
                           PlayerMessage::GearAdd,
                           PlayerMessage::GearRemove,
                           PlayerMessage::GearUpdate,
                           PlayerMessage::LoadoutLoad,
                           PlayerMessage::LoadoutAdd,
                           PlayerMessage::LoadoutUpdateGear,
                           PlayerMessage::TeamLoad,
                           PlayerMessage::WishLoad,
                           PlayerMessage::ShardLoad,
                           PlayerMessage::ShardUpdate,
                           PlayerMessage::LootcrateLoad,
                           PlayerMessage::LootcrateUpdate,
                           PlayerMessage::LootcrateKeyLoad,
                           PlayerMessage::LootcrateKeyUpdate}) {
    EXPECT_TRUE(mWorld.HasHandler(id)) << PlayerMessageName(id);
  }
}

// Each message stores its values in wire order; cut short by one byte it stores none.
TEST_F(LocalPlayerAccountTest, StoringMessagesWriteTheirFieldsWholeOrNotAtAll) {
  using Fields = std::function<std::vector<int64_t>(const AccountInfo&)>;
  // The fields function widens the values a message touches to 64 bits, so one comparison serves
  // messages with quite different layouts.
  struct Case {
    const char* name;
    TestFrame frame;
    Fields fields;
    std::vector<int64_t> expected;
  };
  // Where a message carries several values they differ from one another, so two fields stored in
  // each other's place make the comparison fail.
  const std::vector<Case> cases = {
      {"ArenaTierUpdate",
       TestFrame(35).I16(1).I16(2).I16(3).I16(4),
       [](const AccountInfo& a) {
         return std::vector<int64_t>{a.mArenaTier, a.mArenaSubTier, a.mArenaTierHighestInSeason,
                                     a.mArenaTierHighestEver};
       },
       {1, 2, 3, 4}},
      {"StaminaUpdate",
       TestFrame(20).I16(40).I64(1'700'000'000),
       [](const AccountInfo& a) {
         return std::vector<int64_t>{a.mStamina, a.mStaminaConsumeTime};
       },
       {40, 1'700'000'000}},
      {"RangingInfoUpdate",
       TestFrame(44).I32(812).I16(3).I16(1),
       [](const AccountInfo& a) {
         return std::vector<int64_t>{a.mRangingLastParticipateDay, a.mRangingDailyCount, a.mRangingDailyRechargeCount};
       },
       {812, 3, 1}},
      {"DailyLoginUpdate",
       TestFrame(198).I32(6).I32(811),
       [](const AccountInfo& a) {
         return std::vector<int64_t>{a.mCycleLoginClaimCount, a.mCycleLoginLastClaimDay};
       },
       {6, 811}},
      {"ArenaTierRewardClaimUpdate",
       TestFrame(39).I64(0x1'0000'0003).I32(12),
       [](const AccountInfo& a) {
         // The flags have a bit set above the lower 32, so a handler that read or kept only 32
         // bits would end up with 3.
         return std::vector<int64_t>{a.mArenaTierRewardClaimFlags, a.mArenaTierRewardClaimSeason};
       },
       {0x1'0000'0003, 12}},
      {"ReinforceOilUpdate",
       TestFrame(5003).I32(1).I32(2).I32(3).I32(4).I32(5),
       [](const AccountInfo& a) { return std::vector<int64_t>(a.mReinforceOils.begin(), a.mReinforceOils.end()); },
       {1, 2, 3, 4, 5}},
      {"VipTicketUpdate",
       TestFrame(3052).I32(7).I32(8).I32(9).I32(10),
       [](const AccountInfo& a) { return std::vector<int64_t>(a.mVipTicket.begin(), a.mVipTicket.end()); },
       {7, 8, 9, 10}},
      // The i32 is widened with its sign into the i64 field.
      {"GuildPointUpdate",
       TestFrame(3050).I32(-5),
       [](const AccountInfo& a) { return std::vector<int64_t>{a.mGuildPoint}; },
       {-5}},
      // The first i32 is ignored, the count widened.
      {"TarotCardNumUpdate",
       TestFrame(6003).I32(99).I32(-3),
       [](const AccountInfo& a) { return std::vector<int64_t>{a.mTarotCard}; },
       {-3}},
      {"SummonUpdate",
       TestFrame(19).I32(1).I32(25),
       [](const AccountInfo& a) {
         // The first number of the message selects the element and the second is its amount: 1 and
         // 25 set the second element and leave the first at 0.
         return std::vector<int64_t>{a.mSummon[0], a.mSummon[1]};
       },
       {0, 25}},
      {"SkillExpUpdate",
       TestFrame(3053).I64(1LL << 40),
       [](const AccountInfo& a) { return std::vector<int64_t>{a.mSkillExp}; },
       {1LL << 40}},
      {"MilestoneUpdate",
       TestFrame(42).I16(4),
       [](const AccountInfo& a) { return std::vector<int64_t>{a.mMilestone}; },
       {4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one account, so the values before are read anew for each. The cut frame has
    // to come before the whole one; in the other order a partial write would store the values
    // already there and go unnoticed.
    const std::vector<int64_t> before = c.fields(account());
    DeliverCut(c.frame);
    EXPECT_EQ(c.fields(account()), before);
    Deliver(c.frame);
    EXPECT_EQ(c.fields(account()), c.expected);
  }
}

TEST_F(LocalPlayerAccountTest, TextsIncrementsAndIgnoredSummonTypes) {
  // The texts travel as UTF-16 and are compared here as narrow strings, so the handlers convert
  // them on the way.
  Deliver(TestFrame(33).Utf16(u"Rhea"));
  Deliver(TestFrame(15).Utf16(u"rhea@example.org"));
  EXPECT_EQ(account().mNickname, "Rhea");
  EXPECT_EQ(account().mEmailAddress, "rhea@example.org");
  // This message carries an increment, not a total: 30 and 70 give 100. Delivering the same one
  // twice would count it twice, which is not so for the messages that store a value.
  Deliver(TestFrame(1403).I32(30));
  Deliver(TestFrame(1403).I32(70));
  EXPECT_EQ(account().mRechargeAmount, 100);
  // The types 2 and -1 lie just outside the two elements on either side. The message is dropped
  // for both, and the getter answers 0 for the same types instead of reading past the array.
  Deliver(TestFrame(19).I32(2).I32(9));
  Deliver(TestFrame(19).I32(-1).I32(9));
  EXPECT_EQ(account().mSummon, (std::array<int32_t, 2>{}));
  EXPECT_EQ(LocalPlayer::GetSummonResource(2), 0);
  EXPECT_EQ(LocalPlayer::GetSummonResource(-1), 0);
}

// A money or talent-book index outside its array skips the message, logs it and keeps
// the connection.
TEST_F(LocalPlayerAccountTest, OutOfRangeIndexesAreSkippedAndLogged) {
  // The frame holds the index, the new balance and the purchase total. The valid index comes first
  // so that the later checks have values that could be overwritten.
  Deliver(TestFrame(18).I16(1).I64(500).I64(20));
  EXPECT_EQ(account().mMoney[1], 500);
  EXPECT_EQ(account().mMoneyPurchaseTotal, 20);
  LogCapture log;
  // Index 2 is the first one past the end. The purchase total has no index of its own, yet it is
  // skipped along with the balance and stays at 20.
  Deliver(TestFrame(18).I16(2).I64(900).I64(90));
  Deliver(TestFrame(18).I16(-1).I64(900).I64(90));
  EXPECT_EQ(account().mMoney, (std::array<int64_t, 2>{0, 500}));
  EXPECT_EQ(account().mMoneyPurchaseTotal, 20);
  EXPECT_TRUE(log.Contains("money index 2"));

  // Only growth of book 0 is counted as new. From 0 to 5 adds 5, the drop to 3 adds nothing, book
  // 2 does not count, and from 3 to 4 adds 1, which makes 6. The gain is measured against the
  // amount held just before, not against the highest ever held.
  Deliver(TestFrame(28).I32(0).I32(5));
  Deliver(TestFrame(28).I32(0).I32(3));  // fewer: stored, nothing gained
  Deliver(TestFrame(28).I32(2).I32(9));  // another book: nothing gained
  Deliver(TestFrame(28).I32(0).I32(4));  // one more than held
  Deliver(TestFrame(28).I32(8).I32(9));
  EXPECT_EQ(LocalCache::newCommonTalentBook(), 6);
  // The counter is also written to the preferences, under a key that LocalCache derives from the
  // name.
  EXPECT_EQ(Preferences::GetInt(LocalCache::GetPrefString("NewCommonTalentBook"), 0), 6);
  // Confirming resets the counter of new books only. The books held are untouched, as the map
  // below shows.
  LocalPlayer::ConfirmNewCommonTalentBook();
  EXPECT_EQ(LocalCache::newCommonTalentBook(), 0);
  EXPECT_EQ(account().mTalentBookMap, (std::array<int32_t, 8>{4, 0, 9, 0, 0, 0, 0, 0}));
  EXPECT_TRUE(log.Contains("book index 8"));
  // An index out of range is a complete message with a bad value, so it is not treated like a
  // frame that ends too early, which throws.
  EXPECT_TRUE(mWorld.connected());
}

TEST_F(LocalPlayerAccountTest, LevelUpdateKeepsThePreviousValuesAndAnnouncesANewLevel) {
  std::vector<LeaderboardType> submitted;
  LocalPlayer::SetLeaderboardSubmit([&submitted](LeaderboardType t) { submitted.push_back(t); });
  // The level is written straight into the record, so no event comes before the first message.
  LocalPlayerTestAccess::account().mLevel = 5;
  LocalPlayerTestAccess::account().mExperience = 10;
  // The level is the same and only the experience changes. The previous values still take over
  // what was held before, 5 and 10, but nothing is raised and nothing submitted.
  Deliver(TestFrame(16).I16(5).I64(40));
  EXPECT_EQ(LocalPlayer::prevAccountLevel(), 5);
  EXPECT_EQ(LocalPlayer::prevAccountExp(), 10);
  EXPECT_EQ(account().mExperience, 40);
  EXPECT_TRUE(mListener->seen.empty());
  EXPECT_TRUE(submitted.empty());

  // Three levels are gained at once, yet there is one event, carrying the level reached. The
  // previous experience is now 40, the value stored by the message before.
  Deliver(TestFrame(16).I16(8).I64(2));
  EXPECT_EQ(LocalPlayer::prevAccountLevel(), 5);
  EXPECT_EQ(LocalPlayer::prevAccountExp(), 40);
  EXPECT_EQ(account().mLevel, 8);
  EXPECT_EQ(mListener->seen, (std::vector<std::string>{"RoleLevelUp 8"}));
  EXPECT_EQ(submitted,
            (std::vector<LeaderboardType>{LeaderboardType::AccountLevel, LeaderboardType::GuildBattlePower}));
  // The previous level stays at 5 until this call. In between, the gap between the two levels is
  // what the level-up rewards are computed from.
  LocalPlayer::AccountLevelSync();
  EXPECT_EQ(LocalPlayer::prevAccountLevel(), 8);
}

// Levels 5 to 7 of a climb from 5 to 8; rewards merge by type and data0, so two summon
// resources stay apart, and the table keeps its own amounts.
TEST_F(LocalPlayerAccountTest, LevelUpRewardsSumTheLevelsGainedByTypeAndData0) {
  // The rewards close the row: their number first, then type, data0 and data1 for each.
  const auto line = [](int level, const std::string& rewards) {
    return std::to_string(level) + " 0 0 0 0 0 0 0 0 0 0 0 " + rewards + "\n";
  };
  // The money adds up to 100 + 50 = 150, summon resource 0 to 1 + 3 = 4, and resource 1 stays at
  // 2. The 9999 of level 8 must not appear: the level left behind counts and the level reached
  // does not.
  AccountLevelTable().Load(line(5, "2 Money0 0 100 Summon 0 1") + line(6, "2 Summon 1 2 Money0 0 50") +
                               line(7, "1 Summon 0 3") + line(8, "1 Money0 0 9999"),
                           false);
  LocalPlayerTestAccess::account().mLevel = 5;
  Deliver(TestFrame(16).I16(8).I64(0));
  // The second call guards the table. If the sums were added up inside the table's own reward
  // objects, the first call would turn the 100 into 150 and the second would return 200.
  for (int call = 0; call < 2; ++call) {
    SCOPED_TRACE(call);
    const auto rewards = LocalPlayer::GetLevelUpReward();
    ASSERT_EQ(rewards.size(), 3u);
    EXPECT_EQ(rewards[0].mType, MerchType::Money0);
    EXPECT_EQ(rewards[0].mData1, 150);
    EXPECT_EQ(rewards[1].mType, MerchType::Summon);
    EXPECT_EQ(rewards[1].mData0, 0);
    EXPECT_EQ(rewards[1].mData1, 4);
    EXPECT_EQ(rewards[2].mData0, 1);
    EXPECT_EQ(rewards[2].mData1, 2);
  }
  EXPECT_EQ(AccountLevelTable::Get(5)->mRewardInfoList[0]->mData1, 100);
  // After the sync the previous and the current level are equal, so no level is left to reward.
  LocalPlayer::AccountLevelSync();
  EXPECT_TRUE(LocalPlayer::GetLevelUpReward().empty());
}

// The login record: read aside, so a short one changes nothing; then the roster and the
// inventory empty (the loadouts stay) and the bus hears of the login in order.
TEST_F(LocalPlayerAccountTest, PlayerLoadReplacesTheRecordAndAnnouncesTheLogin) {
  // A hero and a loadout are put in first. Otherwise the empty roster and the surviving loadout
  // below would prove nothing.
  Deliver(wire::Load<wire::Hero>(48, {{.id = 1}}));
  Deliver(wire::Load<wire::Set>(92, {{.id = 3, .pawn = 1}}));
  // The address is kept to show that a login fills the existing record, so a pointer taken earlier
  // still refers to the current one.
  const AccountInfo* record = LocalPlayer::accountInfo();

  TestFrame cut(12);
  // The level lies well inside the part that does arrive. A handler that read straight into the
  // live record would leave it at 30, and the check below would not find 0.
  const auto shortRecord = AccountRecord(0, 30, 7);
  cut.Raw(std::span<const uint8_t>(shortRecord.data(), shortRecord.size() - 1));
  EXPECT_THROW(mWorld.OnReceive(cut.bytes()), NetReadPastEnd);
  EXPECT_EQ(account().mLevel, 0);
  EXPECT_EQ(LocalPlayer::pawns().size(), 1u);

  // A last login time of 0 marks a new account. That sets the flag of the first event and adds
  // CreateRole before Login.
  Deliver(TestFrame(12).Raw(AccountRecord(0, 30, 7)));
  EXPECT_EQ(LocalPlayer::accountInfo(), record);  // read into the same record
  EXPECT_EQ(account().mLevel, 30);
  // The previous values are set to the loaded ones, so the step from level 0 to 30 is not taken
  // for a level-up and no RoleLevelUp is heard.
  EXPECT_EQ(LocalPlayer::prevAccountLevel(), 30);
  EXPECT_EQ(LocalPlayer::prevAccountExp(), 7);
  EXPECT_TRUE(LocalPlayer::pawns().empty());
  EXPECT_EQ(LocalPlayer::loadouts().size(), 1u);
  EXPECT_EQ(mListener->seen,
            (std::vector<std::string>{"UpdateRoleInfo(new)", "UICastleLoaded", "CreateRole", "Login"}));

  mListener->seen.clear();
  // With a last login time set, the flag and the CreateRole event are gone. The level rises from
  // 30 to 31 here, and a login still does not announce it.
  Deliver(TestFrame(12).Raw(AccountRecord(1'700'000'000, 31, 0)));
  EXPECT_EQ(mListener->seen, (std::vector<std::string>{"UpdateRoleInfo", "UICastleLoaded", "Login"}));
}

// With the convene feature's row, an account at its level whose convene has not started
// asks the server to start it, behind the input blocker.
TEST_F(LocalPlayerAccountTest, PlayerLoadStartsTheConveneFromItsLevel) {
  // The last number of the row is the level needed. A login at 19 sends nothing, and one at 20
  // sends the request, so the level itself is included.
  UnlockableFeatureTable().Load("21 0 1 20\n", false);
  Deliver(TestFrame(12).Raw(AccountRecord(1, 19, 0)));
  EXPECT_TRUE(NothingSent());
  Deliver(TestFrame(12).Raw(AccountRecord(1, 20, 0)));
  EXPECT_EQ(NextFrameHex(), "04006c04");
  // The blocker waits for the message that modifies the start time, so input stays blocked until
  // the server has answered.
  EXPECT_EQ(BlockedUntil(), (std::vector<PlayerMessage>{PlayerMessage::ConveneStartTimeModify}));
  // This fixture's own TearDown does not clear the feature table, so the test does it; otherwise
  // the row would make later logins send the request too.
  UnlockableFeatureTable::Clear();
}

TEST_F(LocalPlayerAccountTest, PityRecordsAndPullTimes) {
  // The records are kept by the first number. The third message replaces the record of 4, so two
  // remain, with streaks 13 and 3, and 6, which was never sent, answers 0.
  Deliver(TestFrame(31).I32(4).I32(12).I64(100).I64(90).I32(40));
  Deliver(TestFrame(31).I32(5).I32(3).I64(200).I64(190).I32(41));
  Deliver(TestFrame(31).I32(4).I32(13).I64(300).I64(290).I32(42));
  EXPECT_EQ(LocalPlayer::summonPityStreakRecords().size(), 2u);
  EXPECT_EQ(LocalPlayer::GetPityStreak(4), 13);
  EXPECT_EQ(LocalPlayer::GetPityStreak(5), 3);
  EXPECT_EQ(LocalPlayer::GetPityStreak(6), 0);
  // The pull times and the total are kept once for the account, whichever record the message was
  // for, so the last message decides.
  EXPECT_EQ(account().mLastPullTime, 300);
  EXPECT_EQ(account().mLastFreePullTime, 290);
  EXPECT_EQ(account().mTotalPulls, 42);
}

// With no regeneration configured the stored stamina stands, capped by the level's
// limit; stored stamina above the limit is shown as it is.
TEST_F(LocalPlayerAccountTest, StaminaAndArenaPurchasesFollowTheirLimitAndDay) {
  // The row gives level 1 a stamina limit of 60.
  AccountLevelTable().Load("1 0 60 5 0 0 0 0 0 0 0 0 0\n", false);
  LocalPlayerTestAccess::account().mLevel = 1;
  LocalPlayerTestAccess::account().mStamina = 40;
  EXPECT_EQ(LocalPlayer::staminaLimit(), 60);
  EXPECT_EQ(LocalPlayer::stamina(), 40);
  // 75 lies above the limit of 60 and is not cut down to it, so callers must be ready for a
  // stamina greater than the limit.
  LocalPlayerTestAccess::account().mStamina = 75;
  EXPECT_EQ(LocalPlayer::stamina(), 75);
  EXPECT_EQ(LocalPlayer::levelData()->mLevel, 1);
  // A level above the table falls back to the highest row, which here is the only one, so
  // levelData still returns a row for level 12.
  LocalPlayerTestAccess::account().mLevel = 12;  // no row: the highest level's
  EXPECT_EQ(LocalPlayer::levelData()->mLevel, 1);

  // The count is valid only for the day it was stored with. Sent with today's day it answers 3;
  // sent with yesterday's it answers 0, although the record still holds the 3.
  Deliver(TestFrame(37).I16(3).I32(ServerReplication::dayOfService()));
  EXPECT_EQ(LocalPlayer::arenaStaminaPurchaseCount(), 3);
  Deliver(TestFrame(37).I16(3).I32(ServerReplication::dayOfService() - 1));
  EXPECT_EQ(LocalPlayer::arenaStaminaPurchaseCount(), 0);
  EXPECT_EQ(account().mArenaStaminaPurchaseCount, 3);
}

}  // namespace

namespace {

// Idle income of a minute at chapter 3: the milestone's silver bonus of 0.2 and the VIP
// silver privilege of 50 percent multiply; without a chapter there is none.
TEST_F(LocalPlayerAccountTest, IncomePerMinuteMultipliesTheMilestoneAndVipBonuses) {
  // The rows form a chain: chapter 3 names loot 9, and loot 9 holds the base amounts of 100
  // silver, 10 account experience and 7 hero experience. The milestone and VIP rows supply the
  // bonuses.
  MilestoneTable().Load("0 stage_0 10 0 0 0 0 0 0 0 0 0 0 0 m f mb ma fb fa 0 0 0.2 0 0 0\n", false);
  ChapterLootTable().Load("3 9 0 0 0 0 0 0 0 0 0 0 0 0\n", false);
  LootTable().Load("9 10 100 7 0\n", false);
  VipPrivilegeTable().Load("0 7 0 50 0\n", false);
  EXPECT_EQ(LocalPlayer::CalcIncomePerMinute().mMoney0, 0);  // no chapter cleared yet

  LocalPlayerTestAccess::account().mCurrentChapter = 3;
  // The silver comes to 100 × 1.2 × 1.5 = 180. Adding the bonuses instead would give 170. The two
  // kinds of experience have no bonus here and keep their base amounts.
  const CommonReward income = LocalPlayer::CalcIncomePerMinute();
  EXPECT_EQ(income.mMoney0, 180);
  EXPECT_EQ(income.mAccountExp, 10);
  EXPECT_EQ(income.mPawnExp, 7);
  // The bonus is the factor less one, 1.8 - 1 = 0.8. The comparison allows a small difference
  // because 0.2 and 0.8 have no exact float value.
  EXPECT_NEAR(LocalPlayer::CalcIncomeBonus().Get(LootBonusType::Silver), 0.8f, 1e-6f);

  // The result is the bare 100, not 150: with no row for the milestone the VIP bonus is not
  // applied either.
  LocalPlayerTestAccess::account().mMilestone = 1;  // no row: no bonus
  EXPECT_EQ(LocalPlayer::CalcIncomePerMinute().mMoney0, 100);
  MilestoneTable::Clear();
  ChapterLootTable::Clear();
  LootTable::Clear();
  VipPrivilegeTable::Clear();
}

// Milestones 0 to 3 (3 the last; promote levels 10, 20, 30, 40). Their quests: 10
// (mandatory) and 11 (optional); 12, which has no quest row; 13; 13 again. Every quest
// needs a progression of 2. The check tells when it stopped at a reward not yet taken.
TEST_F(LocalPlayerAccountTest, MilestonesProceedWhenTheLevelIsReachedAndEveryQuestIsRewarded) {
  // The level needed is 10 + 10 × index, so milestone 0 asks for 10 and milestone 3 for 40.
  const auto milestone = [](int index) {
    return std::to_string(index) + " stage " + std::to_string(10 + 10 * index) +
           " 0 0 0 0 0 0 0 0 0 0 0 m f mb ma fb fa 0 0 0 0 0 0\n";
  };
  MilestoneTable().Load(milestone(0) + milestone(1) + milestone(2) + milestone(3), false);
  MilestoneQuestTable().Load(
      "1 10 0 0 1 0 desc null\n2 11 0 1 2 0 desc null\n3 12 1 0 1 0 desc null\n"
      "4 13 2 0 1 0 desc null\n5 13 3 0 1 0 desc null\n",
      false);
  const auto questRow = [](int kind) {
    return std::to_string(kind) + " 3 0 202 1 0 2 name desc 0 0 0 0 0 0 0 0 0 0 0 0\n";
  };
  // Kind 12 is left out on purpose of the case that needs it: a milestone quest whose requirement
  // cannot be looked up must hold the milestone back.
  QuestTable().Load(questRow(10) + questRow(11) + questRow(13), false);
  (void)GameObject::Create("Quests")->AddComponent<LocalQuests>();
  struct Quest {
    int32_t kind, progression;
    int16_t status;  // 1: rewarded
  };
  struct Case {
    const char* what;
    int16_t milestone, level;
    std::vector<Quest> quests;
    bool proceeds, rewardWaiting;
    bool refusedForAReward;  // the check stops at a quest reached whose reward is not taken
  };
  // An optional quest holds the milestone back just as a mandatory one does. A reward is waiting
  // when the progression has reached 2 and the status is not 1, so status 3 counts as waiting too.
  // The last milestone shows that the two answers are separate: its quest can have a reward
  // waiting, but there is nothing to proceed to, so the refusal is not put down to that reward.
  // Without a milestone row every answer is false.
  const Case cases[] = {
      {"all rewarded", 0, 10, {{10, 2, 1}, {11, 3, 1}}, true, false, false},
      {"level short", 0, 9, {{10, 2, 1}, {11, 2, 1}}, false, false, false},
      {"optional reached, not rewarded", 0, 10, {{10, 2, 1}, {11, 2, 0}}, false, true, true},
      {"rewarded but short of its requirement", 0, 10, {{10, 2, 1}, {11, 1, 1}}, false, false, false},
      {"a quest not held", 0, 10, {{10, 2, 1}}, false, false, false},
      {"a status other than rewarded", 0, 10, {{10, 2, 3}, {11, 2, 1}}, false, true, true},
      {"a quest without its row", 1, 20, {{12, 2, 1}}, false, false, false},
      {"the next to last", 2, 30, {{13, 2, 1}}, true, false, false},
      {"the last milestone", 3, 99, {{13, 2, 1}}, false, false, false},
      {"the last milestone's reward", 3, 99, {{13, 5, 0}}, false, true, false},
      {"no milestone row", 5, 99, {{10, 2, 0}}, false, false, false},
  };
  for (const Case& c : cases) {
    // The quests of the case before must go first, or the case of a quest not held would find
    // quest 11 left over.
    LocalQuests::Clear();
    TestFrame load(138);  // QuestLoad
    // The count has to match the records that follow, since the handler reads as many as it
    // announces.
    load.I16(static_cast<int16_t>(c.quests.size()));
    for (const Quest& q : c.quests) load.I32(q.kind).I32(q.progression).I16(q.status);
    Deliver(load);
    LocalPlayerTestAccess::account().mMilestone = c.milestone;
    LocalPlayerTestAccess::account().mLevel = c.level;
    EXPECT_EQ(LocalPlayer::CheckMilestoneProceedCondition(), c.proceeds) << c.what;
    EXPECT_EQ(LocalPlayer::CheckMilestoneQuestReward(), c.rewardWaiting) << c.what;
    // The flag starts as true, so a check that returned without writing it would fail in each case
    // that expects false. The answer itself must be the same with and without the pointer.
    bool refused = true;
    EXPECT_EQ(LocalPlayer::CheckMilestoneProceedCondition(&refused), c.proceeds) << c.what;
    EXPECT_EQ(refused, c.refusedForAReward) << c.what;
  }
  // The quests and the three tables are static and not cleared by this fixture's own TearDown, so
  // they are emptied here.
  LocalQuests::Clear();
  QuestTable::Clear();
  MilestoneQuestTable::Clear();
  MilestoneTable::Clear();
}

}  // namespace
