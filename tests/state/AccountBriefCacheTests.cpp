// The account brief cache: the refresh of old replies at its boundary, waiting
// callbacks whose widgets are destroyed mid-wait, bots and the own player filled
// locally, and replies that are unasked for or cut short.
#include "state/AccountBriefCache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BriefTestWire.h"
#include "CacheFixture.h"
#include "LocalPlayerTestAccess.h"
#include "core/Localization.h"
#include "platform/Object.h"
#include "state/LocalVip.h"
#include "tables/ArenaBotTable.h"

namespace {

constexpr int64_t kNow = 1'700'000'000;

class AccountBriefCacheTest : public CacheFixture {
 protected:
  void SetUp() override {
    CacheFixture::SetUp();
    SetServerTime(kNow);
    mCache = Wake<AccountBriefCache>();
  }
  void TearDown() override {
    AccountBriefCache::Clear();
    ArenaBotTable::Clear();
    CacheFixture::TearDown();
  }

  // A callback that records what it was given, as a list row would show it.
  AccountBriefCache::Callback Recorder(std::vector<std::string>& seen) {
    return [&seen](const DataStructure::AccountBrief* b) {
      seen.push_back(b ? b->mNickname : "<empty>");
      return true;
    };
  }
  static std::string RequestHex(int32_t player) { return Hex(TestFrame(166).I32(player).bytes()); }

  AccountBriefCache* mCache = nullptr;
};

TEST_F(AccountBriefCacheTest, AReplyIsAskedForAgainOnlyOnceItIsMoreThan600SecondsOld) {
  std::vector<std::string> seen;
  AccountBriefCache::Bind(42, Recorder(seen));
  EXPECT_EQ(NextFrameHex(), RequestHex(42));
  Deliver(wire::Brief(42, "Bea"));
  EXPECT_EQ(seen, (std::vector<std::string>{"<empty>", "Bea"}));

  struct Case {
    int64_t age;
    bool asked;
  };
  for (const Case c : {Case{100, false}, Case{600, false}, Case{601, true}}) {
    SCOPED_TRACE(c.age);
    // Each case starts from a reply stored at kNow.
    SetServerTime(kNow);
    Deliver(wire::Brief(42, "Bea"));
    SetServerTime(kNow + c.age);
    seen.clear();
    AccountBriefCache::Bind(42, Recorder(seen));
    if (c.asked) {
      EXPECT_EQ(NextFrameHex(), RequestHex(42));
      EXPECT_EQ(seen, (std::vector<std::string>{"<empty>"}));
      EXPECT_EQ(AccountBriefCache::GetBrief(42), nullptr);
      Deliver(wire::Brief(42, "Bea2"));
      EXPECT_EQ(seen, (std::vector<std::string>{"<empty>", "Bea2"}));
    } else {
      EXPECT_TRUE(NothingSent());
      EXPECT_EQ(seen, (std::vector<std::string>{"Bea"}));
    }
  }
  // An entry still waiting for its first reply is not asked for twice.
  AccountBriefCache::Bind(43, Recorder(seen));
  SetServerTime(kNow + 5000);
  AccountBriefCache::Bind(43, Recorder(seen));
  EXPECT_EQ(SentUntilQuiet(), (std::vector<std::string>{RequestHex(43)}));
}

TEST_F(AccountBriefCacheTest, AWidgetDestroyedWhileWaitingIsSkippedAndServedListsAreEmptied) {
  GameObject* kept = GameObject::Create("Row1");
  GameObject* gone = GameObject::Create("Row2");
  std::vector<std::string> keptSeen, goneSeen, widgetSeen;
  AccountBriefCache::Bind(42, Bind(Ref<GameObject>(kept), Recorder(keptSeen)));
  AccountBriefCache::Bind(42, Bind(Ref<GameObject>(gone), Recorder(goneSeen)));
  AccountBriefCache::BindWidget(42, Recorder(widgetSeen));
  Object::DestroyImmediate(gone);

  Deliver(wire::Brief(42, "Bea"));
  EXPECT_EQ(keptSeen, (std::vector<std::string>{"<empty>", "Bea"}));
  EXPECT_EQ(goneSeen, (std::vector<std::string>{"<empty>"}));
  EXPECT_EQ(widgetSeen, (std::vector<std::string>{"<empty>", "Bea"}));
  EXPECT_EQ(AccountBriefCache::GetNickname(42), "Bea");

  // Served lists are empty: a second reply calls nobody again.
  Deliver(wire::Brief(42, "Bea2"));
  EXPECT_EQ(keptSeen.size(), 2u);
  EXPECT_EQ(AccountBriefCache::GetNickname(42), "Bea2");

  // A reply for a player nobody bound is dropped; a forgotten entry is asked for anew.
  Deliver(wire::Brief(77, "Stray"));
  EXPECT_EQ(AccountBriefCache::GetBrief(77), nullptr);
  NextFrameHex();  // the request of the first bind
  AccountBriefCache::UpdateBrief(42);
  EXPECT_EQ(AccountBriefCache::GetBrief(42), nullptr);
  AccountBriefCache::Bind(42, nullptr);
  EXPECT_EQ(NextFrameHex(), RequestHex(42));
}

TEST_F(AccountBriefCacheTest, BotsAndTheOwnPlayerAreFilledLocallyAndNeverAskedFor) {
  ArenaBotTable().Load("7 9 bot_name_7 60 5", false);
  Localization::Load("bot_name_7=Iron Golem");
  std::vector<const DataStructure::AccountBrief*> briefs;
  const auto keep = [&briefs](const DataStructure::AccountBrief* b) {
    briefs.push_back(b);
    return true;
  };
  AccountBriefCache::Bind(-7, keep);
  AccountBriefCache::Bind(-8, keep);
  ASSERT_EQ(briefs.size(), 2u);
  EXPECT_EQ(briefs[0]->mNickname, "Iron Golem");
  EXPECT_EQ(briefs[0]->mArenaTier, 9);
  EXPECT_EQ(briefs[0]->mLevel, 60);
  EXPECT_EQ(briefs[0]->mAvatar, 5);
  EXPECT_EQ(briefs[1]->mPlayerID, -8);
  EXPECT_EQ(briefs[1]->mNickname, "");
  EXPECT_EQ(briefs[1]->mLevel, 1);
  EXPECT_EQ(briefs[1]->mAvatar, 1);
  EXPECT_EQ(briefs[1]->mArenaTier, 0);

  LocalPlayer::Setup(4711, 7);
  auto& account = LocalPlayerTestAccess::account();
  account.mNickname = "Ann";
  account.mLevel = 30;
  account.mMilestone = 3;
  account.mGuild = 12;
  AccountBriefCache::BindWidget(4711, keep);
  ASSERT_EQ(briefs.size(), 3u);
  EXPECT_EQ(briefs[2]->mNickname, "Ann");
  EXPECT_EQ(briefs[2]->mServerID, 7);
  EXPECT_EQ(briefs[2]->mGuild, 12);
  // The callback form of a fresh entry fills only what a list row shows.
  AccountBriefCache::UpdateBrief(4711);
  AccountBriefCache::Bind(4711, keep);
  EXPECT_EQ(briefs[3]->mLevel, 30);
  EXPECT_EQ(briefs[3]->mGuild, 0);
  EXPECT_EQ(briefs[3]->mServerID, 0);
  SetServerTime(kNow + 5000);
  AccountBriefCache::Bind(4711, keep);
  EXPECT_TRUE(NothingSent());
}

TEST_F(AccountBriefCacheTest, AShortReplyIsRejectedAndStoresNothing) {
  AccountBriefCache::Bind(42, nullptr);
  std::vector<uint8_t> cut = wire::Brief(42, "Bea").bytes();
  cut.resize(cut.size() - 3);
  TestFrame frame(166);
  frame.Raw(std::span<const uint8_t>(cut).subspan(4));
  EXPECT_TRUE(Rejects(*mCache, &AccountBriefCache::HandleAccountBriefLoad, frame));
  EXPECT_EQ(AccountBriefCache::GetBrief(42), nullptr);
}

}  // namespace
