// The tower ranking and recent chapter records cache: what each request sends, when a
// list counts as complete, who gets called back, the wake, and malformed replies.
#include "state/RecentChapterRecordsCache.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "support/RequestFixture.h"

namespace {

using Cache = RecentChapterRecordsCache;
using Calls = std::vector<std::string>;

constexpr uint16_t kTowerReply = 5014;
constexpr uint16_t kChapterReply = 5015;

// A record of the wire layout whose fields all differ, keyed by the player id.
void RecentChapterRecordsAddRecord(TestFrame& frame, int32_t player, int32_t chapter = 1010203) {
  frame.I32(player).I32(chapter).I16(9).I16(-2).F32(1234.5f).I64(1'700'000'001).I64(1'700'000'099).I32(47);
}

TestFrame TowerReply(int16_t kind, int32_t ownRanking, std::vector<int32_t> players) {
  TestFrame frame(kTowerReply);
  frame.I16(kind).I32(ownRanking).I16(static_cast<int16_t>(players.size()));
  for (int32_t p : players) RecentChapterRecordsAddRecord(frame, p);
  return frame;
}

TestFrame ChapterReply(int32_t chapter, std::vector<int32_t> players) {
  TestFrame frame(kChapterReply);
  frame.I16(static_cast<int16_t>(players.size())).I32(chapter);
  for (int32_t p : players) RecentChapterRecordsAddRecord(frame, p, chapter);
  return frame;
}

std::vector<int32_t> Players(const std::vector<DataStructure::BattleRecord>& records) {
  std::vector<int32_t> players;
  for (const auto& r : records) players.push_back(r.mPlayer);
  return players;
}

class RecentChapterRecordsCacheTest : public RequestFixture {
 protected:
  void SetUp() override {
    RequestFixture::SetUp();
    Cache::Reset();
    Wake();
  }
  void TearDown() override {
    Cache::Reset();
    RequestFixture::TearDown();
  }

  // A host object comes with a scene: its cache wakes.
  void Wake() { (void)GameObject::Create("Caches")->AddComponent<Cache>(); }
  // The reply handled as the connection dispatches it.
  void Reply(const TestFrame& frame) { mWorld.OnReceive(frame.bytes()); }
  // A free callback that notes its name.
  Cache::Callback Note(std::string name) {
    return [this, name] { mCalls.push_back(name); };
  }
  static std::string TowerRequestHex(int16_t kind) { return Hex(TestFrame(kTowerReply).I16(kind).bytes()); }
  static std::string ChapterRequestHex(int32_t chapter) { return Hex(TestFrame(kChapterReply).I32(chapter).bytes()); }

  Engine mEngine;
  Calls mCalls;
};

TEST_F(RecentChapterRecordsCacheTest, RequestsSentWithoutBlockerCarryTheKindOrChapter) {
  Cache::requestTowerRankingList(3, Note("tower"));
  EXPECT_EQ(NextFrameHex(), "060096130300");
  Cache::requestRecentChapterRecords(1010203, Note("chapter"));
  EXPECT_EQ(NextFrameHex(), "080097131b6a0f00");
  EXPECT_TRUE(BlockedUntil().empty());
  EXPECT_TRUE(mCalls.empty());
}

// Every call before the reply asks again; the first reply answers all of them, a later
// one nobody, and its list replaces the held one.
TEST_F(RecentChapterRecordsCacheTest, TowerRequestsBeforeTheReplyAllRunOnTheFirstReply) {
  Cache::requestTowerRankingList(2, Note("first"));
  Cache::requestTowerRankingList(2, Note("second"));
  EXPECT_EQ(NextFrameHex(), TowerRequestHex(2));
  EXPECT_EQ(NextFrameHex(), TowerRequestHex(2));

  Reply(TowerReply(2, 7, {11, 12}));
  EXPECT_EQ(mCalls, (Calls{"first", "second"}));
  EXPECT_EQ(Players(Cache::GetTowerRankingList(2)), (std::vector<int32_t>{11, 12}));
  EXPECT_EQ(Cache::myOwnRanking()[2], 7);
  EXPECT_TRUE(Cache::GetTowerRankingList(1).empty());

  Reply(TowerReply(2, 8, {13}));
  EXPECT_EQ(mCalls.size(), 2u);
  EXPECT_EQ(Players(Cache::GetTowerRankingList(2)), (std::vector<int32_t>{13}));
  EXPECT_EQ(Cache::myOwnRanking()[2], 8);

  Cache::requestTowerRankingList(2, Note("cached"));
  EXPECT_EQ(mCalls.back(), "cached");
  EXPECT_TRUE(NothingSent());
}

TEST_F(RecentChapterRecordsCacheTest, RecordsAreDecodedFieldByField) {
  Cache::requestTowerRankingList(0, {});
  Reply(TowerReply(0, 1, {77}));
  ASSERT_EQ(Cache::GetTowerRankingList(0).size(), 1u);
  const DataStructure::BattleRecord& r = Cache::GetTowerRankingList(0)[0];
  EXPECT_EQ(r.mPlayer, 77);
  EXPECT_EQ(r.mChapter, 1010203);
  EXPECT_EQ(r.mMode, 9);
  EXPECT_EQ(r.mSubData, -2);
  EXPECT_EQ(r.mTeamPower, 1234.5f);
  EXPECT_EQ(r.mStartTime, 1'700'000'001);
  EXPECT_EQ(r.mEndTime, 1'700'000'099);
  EXPECT_EQ(r.mAccountLevel, 47);
}

// A list is complete, and answered from the cache from then on, when the reply brought
// records or ranked the player above 50.
TEST_F(RecentChapterRecordsCacheTest, TowerListCompletenessFollowsRecordsAndOwnRanking) {
  struct Case {
    int16_t kind;
    int32_t ownRanking;
    std::vector<int32_t> players;
    bool complete;
  };
  const Case cases[] = {
      {0, 51, {}, true}, {1, 50, {}, false},    {2, 0, {}, false},  // unranked
      {3, 0, {5}, true}, {4, -3, {5, 6}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Cache::requestTowerRankingList(c.kind, {});
    EXPECT_EQ(NextFrameHex(), TowerRequestHex(c.kind));
    Reply(TowerReply(c.kind, c.ownRanking, c.players));
    EXPECT_EQ(Cache::myOwnRanking()[static_cast<std::size_t>(c.kind)], c.ownRanking);

    mCalls.clear();
    Cache::requestTowerRankingList(c.kind, Note("again"));
    EXPECT_EQ(mCalls, c.complete ? Calls{"again"} : Calls{});
    if (c.complete) {
      EXPECT_TRUE(NothingSent());
    } else {
      EXPECT_EQ(NextFrameHex(), TowerRequestHex(c.kind));
      Reply(TowerReply(c.kind, c.ownRanking, c.players));
      EXPECT_EQ(mCalls, Calls{"again"});
    }
  }
}

TEST_F(RecentChapterRecordsCacheTest, TowerKindsOutsideTheFiveAreIgnored) {
  for (int16_t kind : {int16_t{5}, int16_t{-1}, int16_t{300}}) Cache::requestTowerRankingList(kind, Note("never"));
  EXPECT_TRUE(NothingSent());
  EXPECT_TRUE(Cache::GetTowerRankingList(5).empty());
  EXPECT_TRUE(Cache::GetTowerRankingList(-1).empty());

  // The rest of a reply of an unknown kind is not read: a body too short for its
  // claimed records does not fail.
  Cache::requestTowerRankingList(0, Note("main"));
  EXPECT_EQ(NextFrameHex(), TowerRequestHex(0));
  Reply(TestFrame(kTowerReply).I16(5).I32(99).I16(30));
  Reply(TestFrame(kTowerReply).I16(-1));
  EXPECT_TRUE(mCalls.empty());
  for (int16_t kind = 0; kind < Cache::kNumTowerKinds; ++kind) {
    EXPECT_TRUE(Cache::GetTowerRankingList(kind).empty());
    EXPECT_EQ(Cache::myOwnRanking()[static_cast<std::size_t>(kind)], 0);
  }
}

TEST_F(RecentChapterRecordsCacheTest, ChapterRepliesAppendAndCompleteTheList) {
  EXPECT_EQ(Cache::GetRecentChapterRecords(4), nullptr);
  Cache::requestRecentChapterRecords(4, Note("a"));
  Cache::requestRecentChapterRecords(4, Note("b"));
  EXPECT_EQ(NextFrameHex(), ChapterRequestHex(4));
  EXPECT_EQ(NextFrameHex(), ChapterRequestHex(4));
  ASSERT_NE(Cache::GetRecentChapterRecords(4), nullptr);  // registered by the request
  EXPECT_TRUE(Cache::GetRecentChapterRecords(4)->empty());

  Reply(ChapterReply(4, {1, 2}));
  EXPECT_EQ(mCalls, (Calls{"a", "b"}));
  Reply(ChapterReply(4, {3}));
  EXPECT_EQ(mCalls.size(), 2u);
  EXPECT_EQ(Players(*Cache::GetRecentChapterRecords(4)), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ((*Cache::GetRecentChapterRecords(4))[2].mChapter, 4);

  Cache::requestRecentChapterRecords(4, Note("cached"));
  EXPECT_EQ(mCalls.back(), "cached");
  EXPECT_TRUE(NothingSent());

  // An empty reply completes a list too, one never asked for included.
  Reply(ChapterReply(6, {}));
  ASSERT_NE(Cache::GetRecentChapterRecords(6), nullptr);
  Cache::requestRecentChapterRecords(6, Note("empty"));
  EXPECT_EQ(mCalls.back(), "empty");
  EXPECT_TRUE(NothingSent());
}

// A caller bound to an object runs only while the object exists, whether the list is
// answered later or at once; an unbound one always runs.
TEST_F(RecentChapterRecordsCacheTest, CallbacksOfDeadOwnersAreSkipped) {
  GameObject* screen = GameObject::Create("Screen");
  GameObject* closed = GameObject::Create("Closed");
  auto plain = std::make_shared<int>(0);
  Cache::requestTowerRankingList(1, Cache::Callback(screen, [this] { mCalls.push_back("screen"); }));
  Cache::requestTowerRankingList(1, Cache::Callback(closed, [this] { mCalls.push_back("closed"); }));
  Cache::requestTowerRankingList(1, Cache::Callback(plain, [this] { mCalls.push_back("plain"); }));
  Cache::requestTowerRankingList(1, Note("free"));
  Object::DestroyImmediate(closed);
  plain.reset();

  Reply(TowerReply(1, 3, {8}));
  EXPECT_EQ(mCalls, (Calls{"screen", "free"}));

  Object::DestroyImmediate(screen);
  Cache::requestTowerRankingList(1, Cache::Callback(screen, [this] { mCalls.push_back("late"); }));
  EXPECT_EQ(mCalls.size(), 2u);
}

// A caller that asks again from inside its callback, while the list is still
// incomplete, waits for the next reply instead of being lost.
TEST_F(RecentChapterRecordsCacheTest, CallbackAskingAgainWaitsForTheNextReply) {
  int runs = 0;
  std::function<void()> ask = [&] {
    ++runs;
    if (runs == 1) Cache::requestTowerRankingList(0, ask);
  };
  Cache::requestTowerRankingList(0, ask);
  EXPECT_EQ(NextFrameHex(), TowerRequestHex(0));
  Reply(TowerReply(0, 12, {}));  // empty, ranked 12: still incomplete
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(NextFrameHex(), TowerRequestHex(0));
  Reply(TowerReply(0, 12, {4}));
  EXPECT_EQ(runs, 2);
}

// A new wake starts every tower list over and drops its waiting callers; chapter lists
// and their callers stay.
TEST_F(RecentChapterRecordsCacheTest, WakeResetsTowerListsAndKeepsChapterLists) {
  Cache::requestTowerRankingList(0, Note("dropped"));
  Cache::requestTowerRankingList(1, {});
  Reply(TowerReply(1, 60, {}));
  Cache::requestRecentChapterRecords(3, {});
  Reply(ChapterReply(3, {21}));
  Cache::requestRecentChapterRecords(9, Note("kept"));
  for (int i = 0; i < 4; ++i) NextFrameHex();

  Wake();
  EXPECT_EQ(Cache::myOwnRanking()[1], 0);
  EXPECT_TRUE(Cache::GetTowerRankingList(1).empty());
  Reply(TowerReply(0, 2, {5}));
  EXPECT_TRUE(mCalls.empty());
  EXPECT_EQ(Players(Cache::GetTowerRankingList(0)), (std::vector<int32_t>{5}));

  Cache::requestTowerRankingList(1, {});
  EXPECT_EQ(NextFrameHex(), TowerRequestHex(1));
  Cache::requestRecentChapterRecords(3, Note("chapter"));
  EXPECT_EQ(mCalls, Calls{"chapter"});
  EXPECT_EQ(Players(*Cache::GetRecentChapterRecords(3)), (std::vector<int32_t>{21}));
  Reply(ChapterReply(9, {}));
  EXPECT_EQ(mCalls, (Calls{"chapter", "kept"}));
  EXPECT_TRUE(NothingSent());
}

// A count the frame cannot hold breaks the stream: the connection closes, and the
// cache keeps what it held, its waiting callers included.
class RecentChapterRecordsMalformedTest : public RecentChapterRecordsCacheTest {
 protected:
  void ExpectClosedBy(const TestFrame& frame) {
    mClient->Send(frame);
    ASSERT_TRUE(PumpUntil([this] { return !mWorld.connected(); }, [this] { mWorld.Update(0.0f); }));
    EXPECT_TRUE(mClient->WaitForClose());
  }
};

TEST_F(RecentChapterRecordsMalformedTest, TowerCountLargerThanTheFrame) {
  Cache::requestTowerRankingList(2, {});
  Reply(TowerReply(2, 4, {1}));
  Cache::requestTowerRankingList(3, Note("waiting"));

  TestFrame bad(kTowerReply);
  bad.I16(2).I32(9).I16(32767);
  RecentChapterRecordsAddRecord(bad, 5);
  ExpectClosedBy(bad);
  EXPECT_EQ(Players(Cache::GetTowerRankingList(2)), (std::vector<int32_t>{1}));
  EXPECT_EQ(Cache::myOwnRanking()[2], 4);
  EXPECT_TRUE(mCalls.empty());
}

TEST_F(RecentChapterRecordsMalformedTest, ChapterCountLargerThanTheFrame) {
  Cache::requestRecentChapterRecords(8, {});
  Reply(ChapterReply(8, {1}));

  TestFrame bad(kChapterReply);
  bad.I16(3).I32(8);
  RecentChapterRecordsAddRecord(bad, 2, 8);
  RecentChapterRecordsAddRecord(bad, 3, 8);
  TestFrame unknown(kChapterReply);
  unknown.I16(1000).I32(12);
  ExpectClosedBy(bad);
  EXPECT_EQ(Players(*Cache::GetRecentChapterRecords(8)), (std::vector<int32_t>{1}));

  // Handled directly, the unknown chapter's short reply fails before registering it.
  EXPECT_THROW(Reply(unknown), NetReadPastEnd);
  EXPECT_EQ(Cache::GetRecentChapterRecords(12), nullptr);
}

}  // namespace
