// The campaign progress cache: which chapters count as cleared, the Ranging records,
// the wake and logout, and messages rejected whole.
#include "state/LocalCampaign.h"
#include "state/StateComponents.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "CacheFixture.h"
#include "LocalPlayerTestAccess.h"
#include "core/Events.h"
#include "platform/Preferences.h"
#include "state/LocalPlayer.h"
#include "tables/ChapterLayoutTable.h"

namespace {

// Checks the campaign cache by delivering chapter and Ranging frames and asking which chapters
// count as cleared and how far each has progressed. Campaign chapters are judged by the account's
// current chapter, others by the records held, so tests set both the account and the cache. The
// chapter table is loaded before the cache wakes and is cleared with it afterwards. The last test
// sends no frames: it compares the list of screens to reopen after a battle, where the order of
// the steps matters too.
constexpr uint16_t kChapterRecordLoad = 97;
constexpr uint16_t kChapterRecordAdd = 2270;
constexpr uint16_t kRangingLoad = 154;
constexpr uint16_t kRangingUpdate = 155;

// The count comes from the list itself, so these frames are well formed; the tests for short loads
// write theirs by hand. Each clear time is 1,700,000,000 plus the chapter id.
TestFrame ChapterLoad(const std::vector<int32_t>& chapters) {
  TestFrame frame(kChapterRecordLoad);
  frame.I16(static_cast<int16_t>(chapters.size()));
  for (int32_t c : chapters) frame.I32(c).I64(1'700'000'000 + c);
  return frame;
}

// Takes a list of pairs instead of a map so that a chapter can occur twice and the order of the
// records is kept.
TestFrame RangingLoad(const std::vector<std::pair<int32_t, int16_t>>& records) {
  TestFrame frame(kRangingLoad);
  frame.I16(static_cast<int16_t>(records.size()));
  for (auto [chapter, progression] : records) frame.I32(chapter).I16(progression);
  return frame;
}

class LocalCampaignTest : public CacheFixture {
 protected:
  void SetUp() override {
    CacheFixture::SetUp();
    // Two campaign chapters of catalog 1 and a paralogue chapter.
    ChapterLayoutTable().Load(
        "1001 1 b s l p c 1\n"
        "1002 1 b s l p c 1\n"
        "2001001 2 b s l p c 1\n",
        false);
    mCache = Wake<LocalCampaign>();
  }
  void TearDown() override {
    LocalCampaign::Clear();
    ChapterLayoutTable::Clear();
    CacheFixture::TearDown();
  }

  // Used only to call a handler directly through Rejects.
  LocalCampaign* mCache = nullptr;
};

TEST_F(LocalCampaignTest, CampaignChaptersFollowTheCurrentChapterAndOthersTheirRecords) {
  LocalPlayerTestAccess::account().mCurrentChapter = 1001;
  // A record of the higher campaign chapter is held, yet it does not clear it.
  Deliver(ChapterLoad({1002}));
  struct Case {
    int32_t chapter;
    bool cleared;
  };
  // With 1001 as the current chapter, 1001 is cleared and 1002 is not. Chapter 0 counts as
  // cleared, 2001001 has no record yet, and 9999 is absent from the table and must answer false.
  for (const Case& c : std::vector<Case>{{0, true}, {1001, true}, {1002, false}, {2001001, false}, {9999, false}})
    EXPECT_EQ(LocalCampaign::IsChapterCleared(c.chapter), c.cleared) << c.chapter;

  // One added record is enough to clear the paralogue chapter, although the account's current
  // chapter has not moved.
  Deliver(TestFrame(kChapterRecordAdd).I32(2001001).I64(55));
  EXPECT_TRUE(LocalCampaign::IsChapterCleared(2001001));
  ASSERT_NE(LocalCampaign::GetChapterRecord(2001001), nullptr);
  EXPECT_EQ(LocalCampaign::GetChapterRecord(2001001)->mFirstClearTime, 55);
  EXPECT_EQ(LocalCampaign::GetChapterRecord(7), nullptr);
}

TEST_F(LocalCampaignTest, AnEmptyLoadStillMarksTheRecordsLoadedAndWakeOrLogoutForgetsThem) {
  EXPECT_FALSE(LocalCampaign::RecordsLoaded());
  // Loaded is a state of its own and cannot be read off the records: after this frame there are
  // none, yet the answer has arrived.
  Deliver(ChapterLoad({}));
  EXPECT_TRUE(LocalCampaign::RecordsLoaded());

  Deliver(ChapterLoad({2001001}));
  Deliver(RangingLoad({{3001, 2}}));
  Events::Invoke(EventEnum::Logout);
  EXPECT_FALSE(LocalCampaign::RecordsLoaded());
  EXPECT_TRUE(LocalCampaign::chapterRecords().empty());
  EXPECT_TRUE(LocalCampaign::rangingRecords().empty());

  // The logout has just emptied the cache, so it is filled again to give the wake something to
  // forget.
  Deliver(ChapterLoad({2001001}));
  Wake<LocalCampaign>();
  EXPECT_FALSE(LocalCampaign::RecordsLoaded());
  EXPECT_FALSE(LocalCampaign::IsChapterCleared(2001001));
}

// The session's logout (a kick or an expired session, not only the settings screen's
// logout event) empties the mode caches with the account cache.
TEST_F(LocalCampaignTest, TheLogoutStepOfTheSessionEmptiesTheModeCachesToo) {
  Deliver(ChapterLoad({2001001}));
  ASSERT_TRUE(LocalCampaign::IsChapterCleared(2001001));
  // Called directly and without the logout event, so the cache must be emptied by this step itself
  // and not by its event listener.
  ClearAccountCaches();
  EXPECT_FALSE(LocalCampaign::RecordsLoaded());
  EXPECT_FALSE(LocalCampaign::IsChapterCleared(2001001));
}

TEST_F(LocalCampaignTest, RangingQueriesAndUpdatesUseTheFirstRecordOfAChapter) {
  // The second 3001 is kept, which makes three records, but lookups stop at the first and return 2
  // rather than 9.
  Deliver(RangingLoad({{3001, 2}, {3002, 4}, {3001, 9}}));
  EXPECT_EQ(LocalCampaign::rangingRecords().size(), 3u);
  EXPECT_EQ(LocalCampaign::GetRangingProgress(3001), 2);

  // The update overwrites that first record, 2 to 5, and the duplicate at index 2 keeps its 9.
  Deliver(TestFrame(kRangingUpdate).I32(3001).I16(5));
  EXPECT_EQ(LocalCampaign::GetRangingProgress(3001), 5);
  EXPECT_EQ(LocalCampaign::rangingRecords()[2].mProgression, 9);

  Deliver(TestFrame(kRangingUpdate).I32(3003).I16(1));  // a new chapter is appended
  EXPECT_EQ(LocalCampaign::GetRangingProgress(3003), 1);
  // An unknown chapter gives progress 0 but a null record, so only the record tells it apart from
  // a chapter held with progress 0.
  EXPECT_EQ(LocalCampaign::GetRangingProgress(4000), 0);
  EXPECT_EQ(LocalCampaign::GetRangingRecord(4000), nullptr);

  // Three loaded records and the appended 3003 make the four that must remain.
  Deliver(RangingLoad({}));  // an empty load changes nothing
  EXPECT_EQ(LocalCampaign::rangingRecords().size(), 4u);
}

TEST_F(LocalCampaignTest, ALoadShorterThanItsCountIsRejectedWhole) {
  // Three records are announced and one complete one follows. Neither that record nor the loaded
  // mark may be kept.
  TestFrame chapters = TestFrame(kChapterRecordLoad).I16(3).I32(2001001).I64(1);
  EXPECT_TRUE(Rejects(*mCache, &LocalCampaign::HandleChapterRecordLoad, chapters));
  EXPECT_FALSE(LocalCampaign::RecordsLoaded());
  EXPECT_TRUE(LocalCampaign::chapterRecords().empty());

  // A count far beyond the data must be refused as well, without keeping the one record that could
  // be read.
  TestFrame ranging = TestFrame(kRangingLoad).I16(30000).I32(3001).I16(1);
  EXPECT_TRUE(Rejects(*mCache, &LocalCampaign::HandleRangingLoad, ranging));
  EXPECT_TRUE(LocalCampaign::rangingRecords().empty());
}

}  // namespace

// What a return to the castle reopens, by the last battle's mode and the destination.
TEST_F(LocalCampaignTest, ABattleReturnReopensItsModeOnlyFromABattleToNothingOrTheEntrance) {
  using Kind = LocalCampaign::ReturnStep::Kind;
  using Step = LocalCampaign::ReturnStep;
  // The entrance step expected below carries 1002, the chapter after this one in the table.
  LocalPlayerTestAccess::account().mCurrentChapter = 1001;
  // The store has to be open before the next line writes to it; in memory, it leaves no
  // preferences behind on the machine.
  Preferences::OpenInMemory();
  // The key ends in the player's guid, so it has to be built from the same player the cache asks
  // about.
  Preferences::SetInt("last_paralogue_chapter_" + std::to_string(LocalPlayer::guid()), 2001001);
  const LocalCampaign::LastBattle campaign{false, BattleMode::Campaign, 1001, BattleResult::Victory};
  // For this chapter the floors step expects 7 and true after a victory but 0 and false after a
  // defeat; its last value is 1 in both.
  const LocalCampaign::LastBattle tower{false, BattleMode::ChallengeTower, 6010007, BattleResult::Victory};
  const LocalCampaign::LastBattle lostTower{false, BattleMode::ChallengeTower, 6010007, BattleResult::Defeat};
  struct Case {
    int32_t from, toDest;
    LocalCampaign::LastBattle battle;
    bool mapOpen;
    std::vector<Step> steps;
  };
  // An empty list means that nothing is reopened. The two tower rows also differ in the map: the
  // step for mode selection is expected with the map closed and is absent with it open.
  const Case cases[] = {
      {2, 0, campaign, false, {{Kind::CastleTab}}},
      {2, 1, campaign, false, {{Kind::CastleTab}, {Kind::BattleEntrance, 1002}}},
      {2, 0, {false, BattleMode::Paralogue, 2001001}, false, {{Kind::Paralogue, 2001001}, {Kind::AdventureTab}}},
      {2, 0, {false, BattleMode::Ranging, 2001}, false, {{Kind::Ranging}, {Kind::AdventureTab}}},
      {2,
       1,
       tower,
       false,
       {{Kind::ModeSelection},
        {Kind::ChallengeTowerSelection},
        {Kind::ChallengeTowerFloors, 0, 7, true, 1},
        {Kind::AdventureTab}}},
      {2,
       0,
       lostTower,
       true,
       {{Kind::ChallengeTowerSelection}, {Kind::ChallengeTowerFloors, 0, 0, false, 1}, {Kind::AdventureTab}}},
      // Not from a battle, another destination, no battle set up, or another mode's battle.
      {1, 0, tower, false, {}},
      {2, 3, tower, false, {}},
      {2, 0, {true, BattleMode::ChallengeTower, 6010007}, false, {}},
      {2, 0, {false, BattleMode::Arena, 0}, false, {}},
  };
  for (const Case& c : cases) {
    // Several rows share the same origin and destination, so the mode is added to tell them apart
    // in a failure.
    SCOPED_TRACE(testing::Message() << c.from << " " << c.toDest << " mode " << static_cast<int>(c.battle.mode));
    EXPECT_EQ(LocalCampaign::BattleReturnSteps(c.from, c.toDest, c.battle, c.mapOpen), c.steps);
  }
}
