// The expedition cache: the checkpoint count, the crew totals, the drop preview over
// the chapter's seeded replay (against a golden list), the booster's share, the
// newly-opened chapter tips, the collect-all reply and the messages' merge rules.
#include "state/LocalExpedition.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../model/ViewFixture.h"
#include "CacheFixture.h"
#include "ExpeditionSample.h"
#include "LocalPlayerTestAccess.h"
#include "LocalPlayerTestWire.h"
#include "core/Events.h"
#include "platform/Preferences.h"
#include "state/LocalCampaign.h"
#include "support/Golden.h"
#include "tables/ChapterDesc.h"
#include "tables/ChapterLayoutTable.h"
#include "tables/ChapterTable.h"
#include "tables/ExpeditionBoosterTable.h"

namespace {

using Expedition = DataStructure::ExpeditionInstance;
using expedition_sample::kChapter;

constexpr uint16_t kPawnLoad = 48, kExpeditionChapterRecordLoad = 97;
constexpr uint16_t kExpeditionLoad = 103, kExpeditionUpdate = 104;
constexpr uint16_t kBoosterLoad = 1001, kBoosterUpdate = 1002, kBoosterRecordLoad = 1003, kBoosterRecordUpdate = 1004;
constexpr uint16_t kCollectAll = 3027;
constexpr int64_t kExpeditionNow = 1'700'000'000;
constexpr int32_t kMe = 4711;

// Appends one record in wire order: chapter, level, status, collect time, four crew ids, seed. The
// parameters run in another order, with seed and level last, so that tests can leave them out. In
// the status field 1 is an expedition under way and 0 a suspended one.
void AddExpedition(TestFrame& frame, int32_t chapter, int16_t status, int64_t collectTime,
                   std::array<int32_t, 4> crew = {1, 2, 0, 0}, int32_t seed = 12345, int16_t level = 40) {
  frame.I32(chapter).I16(level).I16(status).I64(collectTime);
  for (int32_t id : crew) frame.I32(id);
  frame.I32(seed);
}

// One line per entry, type then both data values, in list order. Comparing two texts therefore
// checks order as well as content, and the golden file holds this very format, so changing it here
// invalidates the golden.
std::string Show(const std::vector<MerchInfo>& list) {
  std::string text;
  for (const MerchInfo& m : list)
    text += std::to_string(static_cast<int32_t>(m.mType)) + " " + std::to_string(m.mData0) + " " +
            std::to_string(m.mData1) + "\n";
  return text;
}

// Loads the tables first, then the roster, the campaign cache and the expedition cache. The tests
// call mostly static methods; mCache is needed only to hand rejected bodies to a handler.
class LocalExpeditionTest : public CacheFixture, protected views::ViewTables {
 protected:
  void SetUp() override {
    CacheFixture::SetUp();
    ClearTables();
    Preferences::OpenInMemory();
    SetServerTime(kExpeditionNow);
    LoadPawns({{.kind = 7}, {.kind = 8}});
    ChapterLayoutTable().Load("1001 1 b s l p c 1\n1002 1 b s l p c 1\n", false);
    // The second argument is the prerequisite chapter: kChapter waits for 1002, while 9002 and
    // 9003 have none and are open from the start. The tips test depends on that difference.
    ChapterTable().Load(expedition_sample::ChapterRow(kChapter, 1002) + expedition_sample::ChapterRow(9002, 0) +
                            expedition_sample::ChapterRow(9003, 0),
                        false);
    // Only kChapter gets a description. 9002 and 9003 stay without one, which the preview test
    // uses to get an empty result.
    ChapterTable::Get(kChapter)->mDesc = std::make_shared<ChapterDesc>();
    ChapterTable::Get(kChapter)->mDesc->Load(expedition_sample::Desc());
    ExpeditionBoosterTable().Load("5 2 0.5 0.25 1.0\n", false);
    // The player id becomes part of the preference key of the chapter tips, see NewOpenChapterKey.
    LocalPlayer::Setup(kMe, 1);
    Wake<LocalPlayer>();
    // Heroes 1 and 2 are the whole roster. Their rarities 3 and 2 and levels 20 and 15 give the
    // crew totals 5 and 35 expected below.
    Deliver(wire::Load<wire::Hero>(
        kPawnLoad, {{.id = 1, .kind = 7, .rarity = 3, .level = 20}, {.id = 2, .kind = 8, .rarity = 2, .level = 15}}));
    LocalCampaign::Clear();
    Wake<LocalCampaign>();
    mCache = Wake<LocalExpedition>();
  }
  void TearDown() override {
    // The presenter installed by the collect-all test captures a local vector by reference, so it
    // must not outlive that test.
    LocalExpedition::SetCollectAllPresenter(nullptr);
    LocalExpedition::Clear();
    LocalCampaign::Clear();
    LocalPlayer::Clear();
    ChapterTable::Clear();
    ChapterLayoutTable::Clear();
    ExpeditionBoosterTable::Clear();
    ClearTables();
    CacheFixture::TearDown();
  }
  // An expedition of kChapter with both roster heroes and a fixed seed, so two calls with the same
  // collect time describe the same replay.
  static Expedition Ongoing(int64_t collectTime) {
    Expedition e;
    e.mChapter = kChapter;
    e.mLevel = 40;
    e.mStatus = ExpeditionStatus::Ongoing;
    e.mCollectTime = collectTime;
    e.mPawns = {1, 2, 0, 0};
    e.mSeed = 12345;
    return e;
  }

  LocalExpedition* mCache = nullptr;
};

// Elapsed seconds are divided by 60 and capped at 720: 119 s gives 1, and 43,200 s gives exactly
// 720. There is no lower cap, so a collect time 120 s ahead gives -2.
TEST_F(LocalExpeditionTest, CheckpointsCountWholeMinutesUpTo720OnlyWhileOngoing) {
  struct Case {
    int64_t elapsed;
    int64_t checkpoints;
  };
  for (const Case& c :
       std::vector<Case>{{59, 0}, {60, 1}, {119, 1}, {43'199, 719}, {43'200, 720}, {900'000, 720}, {-120, -2}})
    EXPECT_EQ(LocalExpedition::GetNumCheckpoints(Ongoing(kExpeditionNow - c.elapsed), kExpeditionNow), c.checkpoints)
        << c.elapsed;
  Expedition suspended = Ongoing(kExpeditionNow - 9000);
  suspended.mStatus = ExpeditionStatus::Suspended;
  EXPECT_EQ(LocalExpedition::GetNumCheckpoints(suspended, kExpeditionNow), 0);
  // A collect time 600 s ahead gives a negative count, which the preview must answer with an empty
  // list.
  EXPECT_TRUE(LocalExpedition::CheckExpeditionDrops(Ongoing(kExpeditionNow + 600), 0, 0.0f, kExpeditionNow).empty());
}

TEST_F(LocalExpeditionTest, CrewTotalsCountOnlyHeroesTheRosterHolds) {
  Expedition e = Ongoing(kExpeditionNow);
  // Hero 99 is not in the roster and 0 is an empty slot; neither adds to the sums 3 + 2 and 20 +
  // 15.
  e.mPawns = {1, 2, 99, 0};
  EXPECT_EQ(LocalExpedition::GetCrewRarityAndLevel(e), std::make_tuple(int64_t{5}, int64_t{35}));
}

TEST_F(LocalExpeditionTest, ThePreviewOver720CheckpointsMatchesItsGoldenOnEveryCall) {
  // 50,000 s is past the 43,200 s that fill 720 checkpoints, so the replay runs at its full
  // length.
  const Expedition e = Ongoing(kExpeditionNow - 50'000);
  const std::string first = Show(LocalExpedition::CheckExpeditionDrops(e, 7200, 0.5f, kExpeditionNow));
  // The same input a second time: equal text shows that no random state is carried over from the
  // first call.
  const std::string second = Show(LocalExpedition::CheckExpeditionDrops(e, 7200, 0.5f, kExpeditionNow));
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(first, second);
  golden::ExpectGolden(GAME_SOURCE_DIR "/tests/state/goldens/expedition_preview.golden", first);

  // The boost reaches only whole minutes: 119 s boosts the first checkpoint alone.
  const Expedition twoMinutes = Ongoing(kExpeditionNow - 120);
  EXPECT_EQ(Show(LocalExpedition::CheckExpeditionDrops(twoMinutes, 119, 5.0f, kExpeditionNow)),
            Show(LocalExpedition::CheckExpeditionDrops(twoMinutes, 60, 5.0f, kExpeditionNow)));
  // 120 s reaches the second checkpoint as well, so the loot has to differ from that of a 60 s
  // boost.
  EXPECT_NE(Show(LocalExpedition::CheckExpeditionDrops(twoMinutes, 120, 5.0f, kExpeditionNow)),
            Show(LocalExpedition::CheckExpeditionDrops(twoMinutes, 60, 5.0f, kExpeditionNow)));
  Expedition noRow = e;
  noRow.mChapter = 9002;  // a row without a description
  EXPECT_TRUE(LocalExpedition::CheckExpeditionDrops(noRow, 0, 0.0f, kExpeditionNow).empty());
}

TEST_F(LocalExpeditionTest, TheBoostersShareIsCappedByTheSpanAndTheEffectElapsedOrLeft) {
  // Booster kind 5 on kChapter, lasting 3600 s and started 1000 s ago: 1000 s have elapsed and
  // 2600 s are left.
  Deliver(TestFrame(kBoosterRecordLoad).I16(1).I32(kChapter).I32(5).I32(3600).I64(kExpeditionNow - 1000));
  struct Case {
    int32_t span;
    bool regular;
    int32_t effective;
  };
  // The regular case takes the smaller of the span and the elapsed time: 5000 gives 1000, and 500
  // stays 500. The other case takes the smaller of the span and the time left: 5000 gives 2600,
  // and 100 stays 100. The two boosts come from the table row of kind 5 and do not depend on the
  // span.
  for (const Case& c :
       std::vector<Case>{{5000, true, 1000}, {500, true, 500}, {5000, false, 2600}, {100, false, 100}}) {
    const auto share = LocalExpedition::BoostCollect(kChapter, c.span, kExpeditionNow, c.regular);
    EXPECT_EQ(share.effectiveSeconds, c.effective) << c.span << " " << c.regular;
    EXPECT_FLOAT_EQ(share.moneyBoost, 0.5f);
    EXPECT_FLOAT_EQ(share.dropBoost, 0.25f);
  }
  // A booster kind without a table row still answers the seconds.
  Deliver(TestFrame(kBoosterRecordUpdate).I32(kChapter).I32(6).I32(3600).I64(kExpeditionNow - 1000));
  const auto unknown = LocalExpedition::BoostCollect(kChapter, 5000, kExpeditionNow, true);
  EXPECT_EQ(unknown.effectiveSeconds, 1000);
  EXPECT_EQ(unknown.moneyBoost, 0.0f);
  // A chapter with no booster record gets no boosted seconds, whatever the span.
  EXPECT_EQ(LocalExpedition::BoostCollect(9002, 5000, kExpeditionNow, true).effectiveSeconds, 0);
}

TEST_F(LocalExpeditionTest, UpdatesMergeIntoTheFirstRecordOfTheirKeyOrAppend) {
  TestFrame load(kExpeditionLoad);
  load.I16(2);
  AddExpedition(load, kChapter, 1, kExpeditionNow - 600, {1, 0, 0, 0});
  AddExpedition(load, 9002, 0, kExpeditionNow - 600, {2, 0, 0, 0});
  Deliver(load);
  EXPECT_TRUE(LocalExpedition::IsPawnOnExpedition(1));
  EXPECT_FALSE(LocalExpedition::IsPawnOnExpedition(2));  // suspended

  TestFrame update(kExpeditionUpdate);
  // 9002 is already held, so its record is overwritten in place: it is now under way with seed 7,
  // and hero 2 counts as being on an expedition.
  AddExpedition(update, 9002, 1, kExpeditionNow, {2, 0, 0, 0}, 7, 3);
  Deliver(update);
  EXPECT_TRUE(LocalExpedition::IsPawnOnExpedition(2));
  EXPECT_EQ(LocalExpedition::Get(9002)->mSeed, 7);
  TestFrame added(kExpeditionUpdate);
  // 9003 is a new key and is appended, which makes three records.
  AddExpedition(added, 9003, 1, kExpeditionNow);
  Deliver(added);
  EXPECT_EQ(LocalExpedition::GetAll().size(), 3u);

  Deliver(TestFrame(kBoosterLoad).I16(2).I32(5).I32(3).I32(6).I32(1));
  // An update carries the new amount, not a difference: kind 5 goes from 3 to 9, not to 12. Kind 8
  // below was not held and is added.
  Deliver(TestFrame(kBoosterUpdate).I32(5).I32(9));
  Deliver(TestFrame(kBoosterUpdate).I32(8).I32(2));
  EXPECT_EQ(LocalExpedition::GetBoosterAmount(5), 9);
  EXPECT_EQ(LocalExpedition::GetBoosterAmount(8), 2);
  EXPECT_EQ(LocalExpedition::GetBoosterAmount(4), 0);

  // The body announces two records and ends after the first chapter id. A load replaces the list
  // only once it has been read whole, so the three records stay.
  EXPECT_TRUE(Rejects(*mCache, &LocalExpedition::HandleExpeditionLoad, TestFrame(kExpeditionLoad).I16(2).I32(1)));
  EXPECT_EQ(LocalExpedition::GetAll().size(), 3u);

  Events::Invoke(EventEnum::Logout);
  EXPECT_TRUE(LocalExpedition::GetAll().empty());
  EXPECT_TRUE(LocalExpedition::boosters().empty());
}

TEST_F(LocalExpeditionTest, TipsWaitForTheCampaignRecordsThenMarkOpenUnvisitedChapters) {
  // Before the campaign's expedition records arrive the question is answered with false and the
  // map of tips stays empty.
  EXPECT_FALSE(LocalExpedition::ShouldShowExpeditionBubble());
  EXPECT_TRUE(LocalExpedition::newOpenChapterTips().empty());

  // A list of zero records still counts as loaded.
  Deliver(TestFrame(kExpeditionChapterRecordLoad).I16(0));
  TestFrame load(kExpeditionLoad);
  load.I16(1);
  AddExpedition(load, 9003, 1, kExpeditionNow);
  Deliver(load);
  LocalPlayerTestAccess::account().mCurrentChapter = 1001;      // 9001's prerequisite 1002 not cleared
  EXPECT_FALSE(LocalExpedition::ShouldShowExpeditionBubble());  // empty map: rebuilt, false
  EXPECT_TRUE(LocalExpedition::ShouldShowExpeditionBubble());   // 9002 is open and unvisited
  // kChapter is closed while the current chapter is 1001, because its prerequisite is 1002.
  EXPECT_FALSE(LocalExpedition::ShouldShowExpeditionBubble(kChapter));
  EXPECT_TRUE(LocalExpedition::ShouldShowExpeditionBubble(9002));
  EXPECT_FALSE(LocalExpedition::ShouldShowExpeditionBubble(9003));  // an expedition is there

  // A stored 1 marks the chapter as visited. The tips are rebuilt from the preferences by the
  // update call below.
  Preferences::SetInt(LocalExpedition::NewOpenChapterKey(9002), 1);
  // The key is compared letter by letter, because a visited mark is found again only under the
  // same text. It ends in the player id and the chapter, so two accounts on one device keep
  // separate marks.
  EXPECT_EQ(LocalExpedition::NewOpenChapterKey(9002), "expedtion_new_open_chapter_status_4711_9002");
  // Reaching 1002 is enough to open kChapter.
  LocalPlayerTestAccess::account().mCurrentChapter = 1002;
  LocalExpedition::UpdateNewOpenChapterTips();
  EXPECT_TRUE(LocalExpedition::ShouldShowExpeditionBubble(kChapter));
  EXPECT_FALSE(LocalExpedition::ShouldShowExpeditionBubble(9002));
}

TEST_F(LocalExpeditionTest, CollectAllShowsTheLootWithTheMoneyOrSaysItIsTooSoon) {
  std::vector<std::string> shown;
  // The presenter receives a null list when it is too soon to collect, and otherwise a list that
  // is turned into text during the call.
  LocalExpedition::SetCollectAllPresenter(
      [&shown](const std::vector<MerchInfo>* loot) { shown.push_back(loot ? Show(*loot) : "too soon"); });
  Deliver(TestFrame(kCollectAll).I32(0));  // nothing more is read
  // The money comes first, then the count and that many triples of type and two data values. The
  // money is shown after the items as an entry of its own, "1 0 500".
  Deliver(TestFrame(kCollectAll).I32(500).I16(2).I32(3).I32(101).I32(1).I32(3).I32(202).I32(2));
  EXPECT_EQ(shown, (std::vector<std::string>{"too soon", "3 101 1\n3 202 2\n1 0 500\n"}));
  // Three items are announced and one is there. The presenter must not be called with part of the
  // loot, so the number of texts stays at two.
  EXPECT_TRUE(Rejects(*mCache, &LocalExpedition::HandleExpeditionCollectAll,
                      TestFrame(kCollectAll).I32(500).I16(3).I32(3).I32(101).I32(1)));
  EXPECT_EQ(shown.size(), 2u);
}

}  // namespace

// Only the way back from a non-empty Challenge battle with no other destination, of a
// chapter the table has, reopens that chapter's expedition.
TEST_F(LocalExpeditionTest, TheWayBackFromAChallengeBattleReopensItsExpedition) {
  struct Case {
    int32_t from, toDest;
    bool empty;
    BattleMode mode;
    int32_t chapter, expected;
  };
  // The first case fulfils every condition. Each later case changes a single field of it, so a
  // failure points to the condition that is no longer checked; 0 means that nothing is reopened.
  for (const Case& c : {Case{2, 0, false, BattleMode::Challenge, kChapter, kChapter},
                        Case{1, 0, false, BattleMode::Challenge, kChapter, 0},   // from the login
                        Case{2, 1, false, BattleMode::Challenge, kChapter, 0},   // another destination
                        Case{2, 0, true, BattleMode::Challenge, kChapter, 0},    // no battle recorded
                        Case{2, 0, false, BattleMode::Campaign, kChapter, 0},    // another mode
                        Case{2, 0, false, BattleMode::Challenge, 424242, 0}}) {  // no such chapter
    SCOPED_TRACE(testing::Message() << c.from << " " << c.toDest << " " << c.empty << " " << c.chapter);
    EXPECT_EQ(LocalExpedition::BattleReturnChapter(c.from, c.toDest, c.empty, c.mode, c.chapter), c.expected);
  }
}
