// The Xarena cache: the record and its update messages, today's tickets, the season's
// open interval, the top list and defence records with rejected bodies, the names of
// the two sides, the error texts and what the open screen is told.
#include "state/LocalXarena.h"

#include <gtest/gtest.h>

#include <utility>

#include "CacheFixture.h"
#include "core/Localization.h"
#include "tables/XarenaBotTable.h"

namespace {

// TestFrame takes the message id first, then the body fields in the order the handler reads them.
// The ids are written out as numbers here and do not follow the cache's own names.
constexpr uint16_t kXarenaLoad = 3470, kTopLoad = 3471, kHonorUpdate = 3472, kDrawReward = 3475, kBattleEnd = 3477;
constexpr uint16_t kChallengeTimes = 3478, kReplica = 3479, kAttacked = 3480, kDefenseRecord = 3481;
constexpr uint16_t kRankUpdate = 3482, kPurchaseTicket = 3484, kShuffle = 3485;
// A fixed clock: the tests write their timestamps as offsets from this value, so none depends on
// the real time.
constexpr int64_t kXarenaNow = 1'700'000'000;
constexpr int32_t kXarenaToday = 500;
// Key of the configuration entry that SetUp sets to 5. That 5 is the free part of every ticket
// total below.
constexpr std::size_t kFreeChallengeTimesPerDay = 546;

// Each count travels with the day it belongs to, so a test can send a count that is already out of
// date. The fields without a parameter are fixed filler.
TestFrame XarenaInfo(int32_t rank, int16_t challenges, int32_t challengeDay, int16_t purchases, int32_t purchaseDay) {
  TestFrame f(kXarenaLoad);
  f.I16(1)
      .I32(rank)
      .I32(300)
      .I32(40)
      .I64(kXarenaNow - 5)
      .I16(challenges)
      .I32(challengeDay)
      .I16(purchases)
      .I32(purchaseDay)
      .I16(6)
      .I16(7);
  // Nine different values, so a handler that mixes up the three groups or their order gives a
  // wrong number instead of passing by chance.
  for (int i = 0; i < 9; ++i) f.I32(i + 1);  // attack teams 1-3, defence teams 4-6, powers 7-9
  return f;
}

// Only the id and the rank vary. The entry has no length of its own, so the reader finds the next
// one only if every field here keeps its width and order.
void XarenaAddParticipant(TestFrame& f, int32_t id, int32_t rank) {
  f.I32(1).I32(id).I32(rank).I16(1).I16(2).I16(3).I32(10).I32(20).I32(30).I32(0).I64(0).I64(0).I64(0);
}

// The time is the field the cache keeps as its newest known record; the 99 after it is a different
// value, so reading the wrong one of the two shows.
void AddDefense(TestFrame& f, int32_t id, int64_t time) {
  f.I32(1).I32(id).I32(2).I32(3).I16(1).I32(4).I64(time).I64(99);
}

// The cache keeps its state and its hooks in static members, which outlive a test. Both SetUp and
// TearDown therefore clear them, so that no test sees what another one left.
class LocalXarenaTest : public CacheFixture {
 protected:
  void SetUp() override {
    CacheFixture::SetUp();
    SetServerTime(kXarenaNow);
    SetDayOfService(kXarenaToday);
    SetConfiguration({{kFreeChallengeTimesPerDay, 5}});
    LocalXarena::Clear();
    // Keeps the notices in the order they come, so the tests can check their sequence and that no
    // extra one was sent.
    LocalXarena::screenListener = [this](XarenaNotice notice, int32_t value) { mNotices.emplace_back(notice, value); };
    mCache = Wake<LocalXarena>();
  }
  void TearDown() override {
    LocalXarena::Clear();
    // The listener captures this fixture. Left installed, the static hook would point at a
    // destroyed object once the test is over.
    LocalXarena::screenListener = nullptr;
    LocalXarena::nicknameSource = nullptr;
    LocalXarena::battleEndHandler = nullptr;
    XarenaBotTable::Clear();
    Localization::Load("");
    CacheFixture::TearDown();
  }

  // Needed only to call a handler directly through Rejects; everything else goes through static
  // functions.
  LocalXarena* mCache = nullptr;
  std::vector<std::pair<XarenaNotice, int32_t>> mNotices;
};

TEST_F(LocalXarenaTest, TicketsCountTodaysPurchasesUpToFive) {
  const struct {
    int16_t challenges;
    int32_t challengeDay;
    int16_t purchases;
    int32_t purchaseDay;
    // Total is the free tickets plus three per purchase made today; left is the total minus
    // today's battles. In the second row 5 + 3 x 2 = 11, and the two battles of the day before
    // take nothing off.
    int16_t total, left;
  } cases[] = {
      {2, kXarenaToday, 7, kXarenaToday, 20, 18},      // 5 + 3 x 5: purchases beyond five do not count
      {2, kXarenaToday - 1, 2, kXarenaToday, 11, 11},  // battles of an earlier day are not today's
      {3, kXarenaToday, 4, kXarenaToday - 1, 5, 2},    // purchases of an earlier day neither
  };
  for (const auto& c : cases) {
    Deliver(XarenaInfo(12, c.challenges, c.challengeDay, c.purchases, c.purchaseDay));
    EXPECT_EQ(LocalXarena::GetTotalTicket(), c.total);
    EXPECT_EQ(LocalXarena::GetLeftTickets(), c.left);
  }
  // The state is still that of the last case. Both messages replace the stored count and day: one
  // purchase today gives 5 + 3 = 8 tickets, less 4 battles leaves 4. Adding to the old four
  // purchases would give 16. Note that one message has the day first and the other the count.
  Deliver(TestFrame(kChallengeTimes).I32(kXarenaToday).I16(4));
  Deliver(TestFrame(kPurchaseTicket).I16(1).I32(kXarenaToday));
  EXPECT_EQ(LocalXarena::GetTodayBattlTimes(), 4);
  EXPECT_EQ(LocalXarena::GetLeftTickets(), 4);
}

TEST_F(LocalXarenaTest, SeasonIsOpenFromItsBeginUpToBeforeItsEnd) {
  // After the season number come its begin, its end and the end of the season before it.
  Deliver(TestFrame(kReplica).I16(3).I64(kXarenaNow).I64(kXarenaNow + 100).I64(kXarenaNow - 1000));
  EXPECT_EQ(LocalXarena::Season(), 3);
  EXPECT_EQ(LocalXarena::LastSeasonEndTimeStamp(), kXarenaNow - 1000);
  EXPECT_TRUE(LocalXarena::IsOpen());
  SetServerTime(kXarenaNow + 99);
  EXPECT_TRUE(LocalXarena::IsOpen());
  SetServerTime(kXarenaNow + 100);
  EXPECT_FALSE(LocalXarena::IsOpen());

  Wake<LocalXarena>();  // a wake forgets the season but not the previous season's end
  EXPECT_EQ(LocalXarena::SeasonEndTimeStamp(), 0);
  EXPECT_EQ(LocalXarena::LastSeasonEndTimeStamp(), kXarenaNow - 1000);
}

TEST_F(LocalXarenaTest, RecordUpdatesTouchOnlyTheirFields) {
  Deliver(XarenaInfo(12, 0, 0, 0, 0));
  // The index counts the defence teams from 0, so 0 to 2 give 4 to 6 from the load. An index
  // outside that range gives 0 and does not read past the array.
  EXPECT_EQ(LocalXarena::GetTeamIndex(0), 4);
  EXPECT_EQ(LocalXarena::GetTeamIndex(2), 6);
  EXPECT_EQ(LocalXarena::GetTeamIndex(3), 0);
  EXPECT_EQ(LocalXarena::GetTeamIndex(-1), 0);

  // The first value picks the side, 0 for defence and 1 for attack. Both sides are sent so that
  // each is seen to leave the other alone.
  Deliver(TestFrame(kShuffle).I32(0).I32(14).I32(15).I32(16));
  Deliver(TestFrame(kShuffle).I32(1).I32(11).I32(12).I32(13));
  EXPECT_EQ(LocalXarena::Info().mDefTeamIndex, (std::array<int32_t, 3>{14, 15, 16}));
  EXPECT_EQ(LocalXarena::Info().mAttTeamIndex, (std::array<int32_t, 3>{11, 12, 13}));

  Deliver(TestFrame(kHonorUpdate).I32(900).I64(kXarenaNow).I32(55).I16(0));
  EXPECT_EQ(LocalXarena::Honor(), 900);
  Deliver(TestFrame(kDrawReward).I32(-1));  // failed: nothing changes
  EXPECT_EQ(LocalXarena::Info().mUndrawHonor, 55);
  // After the result code come the honor still undrawn, the amount drawn and the time of the draw.
  Deliver(TestFrame(kDrawReward).I32(0).I32(0).I32(55).I64(kXarenaNow + 1));
  EXPECT_EQ(LocalXarena::Info().mUndrawHonor, 0);
  EXPECT_EQ(LocalXarena::Info().mLastDrawTime, kXarenaNow + 1);
  EXPECT_EQ(LocalXarena::Honor(), 900);  // honor itself moves only with its update
  // The whole list is compared, which also shows that the load sent no notice.
  EXPECT_EQ(mNotices, (std::vector<std::pair<XarenaNotice, int32_t>>{{XarenaNotice::TeamShuffled, 0},
                                                                     {XarenaNotice::TeamShuffled, 1},
                                                                     {XarenaNotice::HonorChanged, 900},
                                                                     {XarenaNotice::HonorChanged, 900},
                                                                     {XarenaNotice::HonorDrawn, 55}}));
}

TEST_F(LocalXarenaTest, RankChangesTellTheScreenAndBattleEndReadsRankFirst) {
  Deliver(TestFrame(kRankUpdate).I32(51));
  EXPECT_EQ(mNotices, (std::vector<std::pair<XarenaNotice, int32_t>>{{XarenaNotice::RankChanged, 51}}));
  // Leaves only the battle end's notices for the next comparison.
  mNotices.clear();
  int ended = 0;
  // The handler refers to a local variable, which is gone after the test body; TearDown removes
  // the handler before another test can call it.
  LocalXarena::battleEndHandler = [&] { ++ended; };
  Deliver(TestFrame(kBattleEnd).I32(7).I32(1));
  EXPECT_EQ(LocalXarena::Info().mRank, 7);
  EXPECT_EQ(ended, 1);
  // Rank 51 above brought RankChanged alone; here TopListStale comes before it, with the same new
  // rank.
  EXPECT_EQ(mNotices, (std::vector<std::pair<XarenaNotice, int32_t>>{{XarenaNotice::TopListStale, 7},
                                                                     {XarenaNotice::RankChanged, 7}}));
  LocalXarena::SetLastRank();
  EXPECT_EQ(LocalXarena::LastRank(), 7);
}

TEST_F(LocalXarenaTest, TopListIsReplacedAndAnOverrunningCountKeepsTheOldOne) {
  TestFrame top(kTopLoad);
  top.I16(2);
  XarenaAddParticipant(top, 100, 1);
  XarenaAddParticipant(top, -3, 2);
  Deliver(top);
  ASSERT_NE(LocalXarena::GetParticipant(2), nullptr);
  EXPECT_EQ(LocalXarena::GetParticipant(2)->mID, -3);
  // Positions start at 1, so 0 finds nothing and 3 lies beyond the two entries.
  EXPECT_EQ(LocalXarena::GetParticipant(3), nullptr);
  EXPECT_EQ(LocalXarena::GetParticipant(0), nullptr);

  TestFrame overrun(kTopLoad);
  // Promises three entries but carries one. The list must be read completely before it replaces
  // the old one, or id 200 would show up at rank 1.
  overrun.I16(3);
  XarenaAddParticipant(overrun, 200, 1);
  EXPECT_TRUE(Rejects(*mCache, &LocalXarena::HandleXarenaTopParticipantLoad, overrun));
  EXPECT_EQ(LocalXarena::TopParticipants().size(), 2u);
  EXPECT_EQ(LocalXarena::GetParticipant(1)->mID, 100);
  EXPECT_TRUE(Rejects(*mCache, &LocalXarena::HandleXarenaLoad, TestFrame(kXarenaLoad).I16(1).I32(5)));
  EXPECT_TRUE(Rejects(*mCache, &LocalXarena::HandleXarenaReplica, TestFrame(kReplica).I16(3).I64(1)));
  // The season number 3 was readable before the body ran out, yet it is not kept: nothing is
  // stored until all fields are read.
  EXPECT_EQ(LocalXarena::Season(), 0);
}

TEST_F(LocalXarenaTest, DefenseRecordsAppendAndAskForNewerOnes) {
  LocalXarena::RequestDefenseRecord();  // dirty from the start: asks for everything
  EXPECT_EQ(NextFrameHex(), Hex(TestFrame(kDefenseRecord).I64(0).bytes()));
  TestFrame first(kDefenseRecord);
  first.I16(2);
  AddDefense(first, 1, kXarenaNow - 50);
  AddDefense(first, 2, kXarenaNow - 80);
  Deliver(first);
  EXPECT_EQ(LocalXarena::DefenseRecordNewestTime(), kXarenaNow - 50);

  // The one complete record is newer than those held. If it were kept, the next request would
  // start from its time and the record that was cut off would be skipped.
  TestFrame cut(kDefenseRecord);
  cut.I16(2);
  AddDefense(cut, 3, kXarenaNow);
  EXPECT_TRUE(Rejects(*mCache, &LocalXarena::HandleXarenaGetDefenseRecord, cut));
  EXPECT_EQ(LocalXarena::DefenseRecrods().size(), 2u);
  EXPECT_EQ(LocalXarena::DefenseRecordNewestTime(), kXarenaNow - 50);

  // An attack notice has no body. It only marks the records as out of date, and the next request
  // sends the newest time held, so older ones need not come again.
  Deliver(TestFrame(kAttacked));
  EXPECT_TRUE(LocalXarena::DefenseRecordDirty());
  LocalXarena::RequestDefenseRecord();
  EXPECT_EQ(NextFrameHex(), Hex(TestFrame(kDefenseRecord).I64(kXarenaNow - 50).bytes()));
}

TEST_F(LocalXarenaTest, TargetNameIsThePlayersNicknameOrTheBotsLocalisedName) {
  XarenaBotTable().Load("4 xbot_4 3 50 5 6 7 12000 11000 10000\n", false);
  Localization::Load("xbot_4=Sentinel\nxarena_not_open=Closed\nxarena_target_changed=Changed");
  LocalXarena::nicknameSource = [](int32_t player) { return player == 77 ? std::string("Rhea") : std::string(); };
  DataStructure::XarenaAggregation self, target;
  target.mParticipantInfo.mID = 77;
  LocalXarena::SetParticipantInfo(self, target);
  EXPECT_EQ(LocalXarena::BattleTargetName(), "Rhea");
  const struct {
    int32_t id, rank;
    const char* name;
  } bots[] = {{0, 4, "Sentinel"}, {-2, 4, "Sentinel"}, {0, 5, ""}};
  for (const auto& b : bots) {
    target.mParticipantInfo.mID = b.id;
    target.mParticipantInfo.mRank = b.rank;
    LocalXarena::SetParticipantInfo(self, target);
    EXPECT_EQ(LocalXarena::BattleTargetName(), b.name) << b.id << " " << b.rank;
  }

  // Codes 25 to 27 share one text, and the number in brackets tells the last two apart. Codes 23
  // and 28 border the range and have no text.
  const std::pair<int32_t, const char*> errors[] = {{23, ""},           {24, "Closed"},     {25, "Changed"},
                                                    {26, "Changed(1)"}, {27, "Changed(2)"}, {28, ""}};
  for (const auto& [code, text] : errors) EXPECT_EQ(LocalXarena::GetNetErrorMsg(code), text) << code;
}

}  // namespace
