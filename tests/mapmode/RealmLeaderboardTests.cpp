// The Realm season leaderboard built from its scene over the sample tables, on a world
// connection to a loopback server that records what the screen asks for: the
// five-minute reuse of the top ten, the rows of the filled slots, the own standing
// following the cache, the bracket texts and highlights of the reward bands, and the
// screen leaving when no list comes.

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "RealmMarkersFixture.h"
#include "mapmode/realm/UISystemRealmLeaderboard.h"
#include "net/Timelines.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "state/LocalPlayer.h"
#include "ui/widgets/UIModuleMerchandiseListing.h"

namespace {

// Wire bodies built by hand go through the handlers of Timelines and LocalRealm, the screen is
// opened on top of that cache, and after some stepped frames its nodes are read by path. The list
// and the own standing come through one handler but independently: the list ends the screen's wait
// and builds the rows, while the standing is picked up by a repeating tick. Tests that open the
// screen call Connect() first, so that its query reaches the recording server. The cache and the
// season lie outside the objects that load them, so a test can fill them before or after opening.
constexpr uint16_t kQueryId = 1051;
constexpr int32_t kOwnPlayer = 4711;

class RealmLeaderboardTest : public RealmMarkersTest {
 protected:
  RealmLeaderboardTest() {
    Localization::Load(
        "realm_leaderboard_reward_tier=No. "
        "{0}\nrealm_leaderboard_tab_ranking=Top\nrealm_leaderboard_tab_reward=Rewards\n"
        "span_day=d\nspan_hour=h\nspan_min=m\nspan_sec=s\n");
    // The player id is what ties a row to the player: a slot carrying 4711 gets the highlight.
    LocalPlayer::Setup(kOwnPlayer, 7);
    // An end 90000 s ahead is one day (86400 s) plus one hour (3600 s), which the countdown shows
    // as "1d1h".
    SetSeason(kNow - 1000, kNow + 90000);
  }
  // The season was loaded through a temporary Timelines and outlives it, so it has to be cleared
  // here or the next test would start with it.
  ~RealmLeaderboardTest() override { Timelines::Clear(); }

  static void SetSeason(int64_t start, int64_t end) {
    WireBlob body;
    body.I16(1).I16(1001).I64(start).I64(end).I32(1);
    NetReader reader(body.bytes());
    Timelines().HandleTimelineReplicate(reader);
  }
  // The top ten as the server sends them: player ids and scores by slot, 0 for empty.
  static void DeliverTopTen(const std::vector<std::pair<int32_t, int32_t>>& slots) {
    WireBlob body;
    // The leading number selects the kind of answer: 0 for the top ten, 1 for the own standing as
    // in DeliverStanding().
    body.I16(0);
    // The message has a fixed number of slots, so a shorter list is filled up with zero players.
    // Pairs beyond kLeaderboardSize would be dropped.
    for (size_t i = 0; i < LocalRealm::kLeaderboardSize; ++i) {
      const auto [player, score] = i < slots.size() ? slots[i] : std::pair<int32_t, int32_t>{0, 0};
      // Each slot has the same layout as the participant body in SetScore(): the player comes
      // first and the score fifth.
      body.I32(player).I32(1).I64(kNow - 5000).I16(3).I32(score).I32(0);
    }
    NetReader reader(body.bytes());
    LocalRealm().HandleLeaderboardQuery(reader);
  }
  // Sends the second kind of answer, which holds just one number. It leaves the list alone, so a
  // screen that got only this still waits for its rows.
  static void DeliverStanding(int32_t standing) {
    WireBlob body;
    body.I16(1).I32(standing);
    NetReader reader(body.bytes());
    LocalRealm().HandleLeaderboardQuery(reader);
  }
  static void SetScore(int32_t total) {
    WireBlob body;
    body.I32(kOwnPlayer).I32(1).I64(kNow - 5000).I16(3).I32(total).I32(0);
    NetReader reader(body.bytes());
    LocalRealm().HandleParticipantLoad(reader);
  }
  // Reading the sent ids also uses them up, so this counts the queries since the previous call,
  // not since the start of the test. That is why a reopening that asks nothing gives 0 after an
  // earlier 1.
  int QueriesSent() {
    const std::vector<uint16_t> ids = SentIds();
    return static_cast<int>(std::count(ids.begin(), ids.end(), kQueryId));
  }

  // The screen exists as soon as it is shown, even while its list is outstanding, so a non-null
  // result says nothing about the rows.
  UISystemRealmLeaderboard* Open() {
    UISystemRealmLeaderboard::Show();
    Step(3);
    return UISystem::Get<UISystemRealmLeaderboard>();
  }
  // Gives the closing 25 frames to finish, so that the next Open() gets a new screen and not the
  // one on its way out.
  void CloseAndSettle(UISystemRealmLeaderboard& screen) {
    screen.OnButtonClose();
    Step(25);
  }
  static GameObject* RootOf(UISystemRealmLeaderboard* screen) { return screen ? &screen->gameObject() : nullptr; }
};

TEST_F(RealmLeaderboardTest, BracketTextsAndTheBandHoldingTheOwnStanding) {
  // Equal bounds give the single-place text, and an upper bound of 0 or less makes the band
  // open-ended.
  const std::tuple<int32_t, int32_t, const char*> texts[] = {{1, 1, "No. 1"},   {7, 7, "No. 7"},
                                                             {2, 10, "2 - 10"}, {11, 100, "11 - 100"},
                                                             {101, 0, "> 101"}, {101, -3, "> 101"}};
  for (const auto& [lower, upper, text] : texts)
    EXPECT_EQ(UISystemRealmLeaderboard::BracketText(lower, upper), text) << lower << ".." << upper;

  // Both bounds belong to the band: 10 is in 2..10 and 11 is not. A standing of 0 or less means
  // unranked and matches no band, even where the bounds alone would let it in, as with 0 in 0..0.
  const std::tuple<int32_t, int32_t, int32_t, bool> standings[] = {
      {1, 1, 1, true},      {2, 1, 1, false},     {2, 2, 10, true}, {10, 2, 10, true}, {11, 2, 10, false},
      {5000, 101, 0, true}, {100, 101, 0, false}, {0, 1, 1, false}, {0, 0, 0, false},  {-4, 101, 0, false}};
  for (const auto& [standing, lower, upper, in] : standings)
    EXPECT_EQ(UISystemRealmLeaderboard::InBracket(standing, lower, upper), in)
        << standing << " in " << lower << ".." << upper;
}

TEST_F(RealmLeaderboardTest, ShowsOnceTheTopTenArriveWithARowPerFilledSlot) {
  Connect();
  SetScore(123456);
  UISystemRealmLeaderboard* screen = Open();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(QueriesSent(), 1);
  EXPECT_TRUE(screen->leaderboardEntries().empty()) << "the rows wait for the list";

  DeliverStanding(5);
  // Slots 0, 1 and 4 filled; the own player in slot 4.
  DeliverTopTen({{5001, 9800}, {5002, 4200}, {0, 0}, {0, 0}, {kOwnPlayer, 1500}});
  Step(3);
  GameObject* root = RootOf(screen);
  // Two of the five delivered slots are empty and get no row. Rows are named after their slot, so
  // the last one is Row5 and not Row3.
  ASSERT_EQ(screen->leaderboardEntries().size(), 3u);
  const std::string content = "Window/Content/ScrollLeaderboard/Viewport/Content/";
  EXPECT_TRUE(Shown(root, (content + "Row1/Standing/Standing1").c_str()));
  EXPECT_TRUE(Shown(root, (content + "Row1/Standing/SpecialBg").c_str()));
  EXPECT_FALSE(Shown(root, (content + "Row1/Standing/StandingBg").c_str()));
  EXPECT_FALSE(Shown(root, (content + "Row1/Highlight").c_str()));
  EXPECT_TRUE(Shown(root, (content + "Row2/Standing/Standing2").c_str()));
  EXPECT_FALSE(Shown(root, (content + "Row2/Standing/Standing1").c_str()));
  // The fifth slot keeps its standing, drawn on the regular disc, and is the player's.
  EXPECT_FALSE(Shown(root, (content + "Row5/Standing/SpecialBg").c_str()));
  EXPECT_FALSE(Shown(root, (content + "Row5/Standing/Standing3").c_str()));
  EXPECT_TRUE(Shown(root, (content + "Row5/Standing/StandingBg").c_str()));
  EXPECT_EQ(TextAt(root, (content + "Row5/Standing/StandingBg/Label").c_str()), "5");
  EXPECT_TRUE(Shown(root, (content + "Row5/Highlight").c_str()));
  EXPECT_EQ(TextAt(root, (content + "Row1/Score/Value").c_str()), "9,800");
  EXPECT_FALSE(Shown(root, (content + "Template").c_str()));

  EXPECT_TRUE(Shown(root, "Window/Content/ScrollLeaderboard"));
  EXPECT_FALSE(Shown(root, "Window/Content/ScrollReward"));
  EXPECT_EQ(TextAt(root, "Window/Info/Score/Value"), "123,456");
  EXPECT_EQ(TextAt(root, "Window/Content/Timer/Countdown"), "1d1h");
  Step(6);  // a tick
  EXPECT_EQ(TextAt(root, "Window/Info/Standing/Right/Value"), "5");

  // A later standing shows on the next tick; a later list does not rebuild the rows.
  DeliverStanding(3);
  DeliverTopTen({{5003, 20000}});
  Step(6);
  EXPECT_EQ(TextAt(root, "Window/Info/Standing/Right/Value"), "3");
  EXPECT_EQ(screen->leaderboardEntries().size(), 3u);
  // A season that has ended reads "-".
  ServerReplication::RecordServerTime(kNow + 90001);
  // Server time is now one second past the season's end at kNow + 90000, and the countdown needs a
  // tick to notice.
  Step(6);
  EXPECT_EQ(TextAt(root, "Window/Content/Timer/Countdown"), "-");
}

TEST_F(RealmLeaderboardTest, ReopeningWithinFiveMinutesReusesTheListAndAfterThemAsksAgain) {
  Connect();
  UISystemRealmLeaderboard* screen = Open();
  ASSERT_NE(screen, nullptr);
  DeliverTopTen({{5001, 100}, {5002, 90}});
  Step(3);
  // This also takes the first query off the record, which the count of 0 after the reopening
  // relies on.
  EXPECT_EQ(QueriesSent(), 1);
  CloseAndSettle(*screen);

  // 300 s later exactly: the cached list shows at once, nothing asked.
  ServerReplication::RecordServerTime(kNow + 300);
  screen = Open();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->leaderboardEntries().size(), 2u);
  EXPECT_EQ(QueriesSent(), 0);
  CloseAndSettle(*screen);

  // One second over the limit makes the list stale. The screen then starts empty and waits for the
  // answer; the two old rows are not shown in the meantime.
  ServerReplication::RecordServerTime(kNow + 301);
  screen = Open();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(QueriesSent(), 1);
  EXPECT_TRUE(screen->leaderboardEntries().empty());
  DeliverTopTen({{5004, 300}});
  Step(3);
  EXPECT_EQ(screen->leaderboardEntries().size(), 1u);
}

TEST_F(RealmLeaderboardTest, TheRewardTabBuildsTheBandsOnceAndMarksTheOwnBand) {
  Connect();
  UISystemRealmLeaderboard* screen = Open();
  ASSERT_NE(screen, nullptr);
  // Standing 17 lies in 11..100, so the third band is the one to be marked.
  DeliverStanding(17);
  DeliverTopTen({{5001, 100}});
  Step(8);
  GameObject* root = RootOf(screen);
  // The bands are built on the first visit to their tab, not when the screen opens.
  EXPECT_FALSE(screen->rewardTierSetup());
  ASSERT_TRUE(Tap(root->Path() + "/Window/Content/TabBar/Tab1"));
  EXPECT_TRUE(Shown(root, "Window/Content/ScrollReward"));
  EXPECT_FALSE(Shown(root, "Window/Content/ScrollLeaderboard"));
  ASSERT_TRUE(screen->rewardTierSetup());
  // The sample bands: 1, 2-10, 11-100 and the open band from 101.
  const std::string content = "Window/Content/ScrollReward/Viewport/Content/";
  const std::pair<const char*, bool> bands[] = {
      {"No. 1", false}, {"2 - 10", false}, {"11 - 100", true}, {"> 101", false}};
  ASSERT_EQ(screen->rewardEntries().size(), std::size(bands));
  for (size_t i = 0; i < std::size(bands); ++i) {
    const std::string band = content + "Band" + std::to_string(i + 1);
    EXPECT_EQ(TextAt(root, (band + "/Caption/Label").c_str()), bands[i].first);
    EXPECT_EQ(Shown(root, (band + "/BackgroundSelf").c_str()), bands[i].second) << band;
  }
  // The first band's four rewards, the last band's one (its empty slots left out).
  auto* first = root->GetComponentAt<UIModuleMerchandiseListing>(content + "Band1/Rewards");
  auto* last = root->GetComponentAt<UIModuleMerchandiseListing>(content + "Band4/Rewards");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(first->entryCount(), 4);
  EXPECT_EQ(last->entryCount(), 1);

  // Back and forth: the same bands, not built again.
  const GameObject* band1 = screen->rewardEntries()[0]->root();
  ASSERT_TRUE(Tap(root->Path() + "/Window/Content/TabBar/Tab0"));
  EXPECT_TRUE(Shown(root, "Window/Content/ScrollLeaderboard"));
  EXPECT_FALSE(Shown(root, "Window/Content/ScrollReward"));
  ASSERT_TRUE(Tap(root->Path() + "/Window/Content/TabBar/Tab1"));
  EXPECT_EQ(screen->rewardEntries().size(), std::size(bands));
  EXPECT_EQ(screen->rewardEntries()[0]->root(), band1);
}

TEST_F(RealmLeaderboardTest, AnUnrankedPlayerSeesADashAndNoMarkedBand) {
  Connect();
  UISystemRealmLeaderboard* screen = Open();
  ASSERT_NE(screen, nullptr);
  DeliverStanding(0);
  DeliverTopTen({{5001, 100}});
  Step(8);
  GameObject* root = RootOf(screen);
  EXPECT_EQ(TextAt(root, "Window/Info/Standing/Right/Value"), "-");
  ASSERT_TRUE(Tap(root->Path() + "/Window/Content/TabBar/Tab1"));
  // The count is asserted first because the loop below would pass without checking anything on an
  // empty list.
  ASSERT_EQ(screen->rewardEntries().size(), 4u);
  for (const auto& band : screen->rewardEntries()) EXPECT_FALSE(Shown(band->root(), "BackgroundSelf"));
}

TEST_F(RealmLeaderboardTest, AListThatNeverComesClosesTheScreenInsteadOfHoldingIt) {
  Connect();
  UISystemRealmLeaderboard* screen = Open();
  ASSERT_NE(screen, nullptr);
  // The screen may be destroyed while time runs, so it is held through a Ref, which can be asked
  // for null, and the raw pointer is not used again.
  const Ref<UISystemRealmLeaderboard> handle(screen);
  // No list is delivered, and time runs one second past the sync timeout.
  StepUntil(LocalRealm::syncTimeout + 1.0f);
  EXPECT_TRUE(LocalRealm::syncTimedOut());
  Step(5);
  // A screen still playing its closing is accepted as well as one already gone.
  EXPECT_TRUE(handle.Get() == nullptr || handle->closing());
  EXPECT_TRUE(handle.Get() == nullptr || handle->leaderboardEntries().empty());
}

}  // namespace
