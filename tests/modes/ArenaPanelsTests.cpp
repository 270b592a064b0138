// The Arena screen's reward, leaderboard and defence record panels built from their
// templates over the sample tables and texts, fed through the Arena cache's handlers,
// on a world connection to a loopback server that records what they send.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "ArenaScreenFixture.h"
#include "battle/BattlePersistentInfo.h"
#include "model/WireBlob.h"
#include "modes/arena/ArenaComponents.h"
#include "modes/arena/UIModuleArenaDefenseRecord.h"
#include "modes/arena/UIModuleArenaLeaderboard.h"
#include "modes/arena/UIModuleArenaRewards.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "platform/Button.h"
#include "platform/Clock.h"
#include "platform/FakeClock.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/ScrollRect.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/LocalArena.h"
#include "state/LocalPlayer.h"
#include "state/LocalPlayerTestAccess.h"
#include "support/HexText.h"
#include "support/SampleTables.h"
#include "support/TestServer.h"
#include "tables/ArenaDailyRewardTable.h"
#include "tables/ArenaSeasonRewardTable.h"
#include "tables/ArenaTierTable.h"
#include "ui/framework/UISystem.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UISystemExpeditionLootCollector.h"
#include "ui/widgets/UIWidgetsComponents.h"

namespace {

// Appears in hex frames low byte first: 4711 is 0x1267, so it goes out as 67120000.
constexpr int32_t kSelf = 4711;
// Ends the frame loop in SentHex, so no message a panel sends may carry this id.
constexpr uint16_t kMarkerId = 0xFFFF;

// Each test fills the Arena cache or the account first, then builds a panel and opens it, because
// the panels draw what is held at the moment they open or change tab. Tests that change data later
// reopen the panel, switch tabs or hand it a reply to see the change.
class ArenaPanelsTest : public ArenaScreenTest {
 protected:
  // Sets the state the tests take for granted: English texts for the label comparisons, kSelf as
  // the local player, and an open Arena with both deadlines ahead.
  ArenaPanelsTest() {
    std::ifstream in(GAME_SOURCE_DIR "/data/Bundles/localization/English.txt");
    std::stringstream text;
    text << in.rdbuf();
    Localization::Load(text.str());
    LocalPlayer::Setup(kSelf, 1);
    // Tiers 0 to 5 count as reached. The tier tests lean on this number: Tier5 can be claimed and
    // Tier6 cannot.
    Account().mArenaTierHighestInSeason = 5;
    // The first argument is the state, where 1 is open and 0 is closed. The next two are the
    // targets of the countdown, one hour ahead for the Daily tab and three days ahead for the
    // Season tab.
    DeliverSync(1, kNow + 3600, kNow + 86400 * 3);
    // Stands in for the real input blocker and notes which reply each request waits for. The
    // lambda holds this fixture's address, so it must not outlive the fixture.
    ServerRequest::SetInputBlocker([this](PlayerMessage until, bool, float) { mBlockedUntil.push_back(until); });
  }
  // The blocker is set through a static call and would otherwise stay behind after the test, with
  // a pointer to a destroyed fixture.
  ~ArenaPanelsTest() override { ServerRequest::SetInputBlocker(nullptr); }

  // ---- The Arena cache as the server fills it
  struct Listed {
    // Zero marks an empty slot, for which the leaderboard makes no row.
    int32_t player;
    int32_t standing;
    int16_t tier = 3;
    int32_t points = 900;
  };
  // The listing has a fixed length and no count, so kNumListed slots are written whatever the size
  // of rows. Missing ones are filled up with player 0, and rows beyond kNumListed are left out.
  // The order of the fields is that of the wire and differs from the order in Listed.
  static void AddListed(WireBlob& body, const std::vector<Listed>& rows) {
    for (std::size_t i = 0; i < LocalArena::kNumListed; ++i) {
      const Listed row = i < rows.size() ? rows[i] : Listed{0, 0, 0, 0};
      body.I32(1).I32(row.player).I16(row.tier).I32(row.points).I64(0).I32(row.standing);
    }
  }
  // The leaderboard page (122, behind its flag 1) or the top ten (118).
  static void Listing(const std::vector<Listed>& rows, bool page) {
    // Both messages share the same slots. Only the page has the leading 16-bit flag, so body and
    // handler must be chosen by the same condition or every field after it would be read two bytes
    // off.
    WireBlob body;
    if (page) body.I16(1);
    AddListed(body, rows);
    NetReader reader(body.bytes());
    if (page) LocalArena().HandleArenaLeaderboardReplicate(reader);
    else LocalArena().HandleArenaTopPlayerReplicate(reader);
  }
  static void Leaderboard(const std::vector<Listed>& rows) { Listing(rows, true); }
  static void TopPlayers(const std::vector<Listed>& rows) { Listing(rows, false); }
  // performance is the number of stars the attacker earned, and 0 means that the defence held. A
  // negative resolution is the number of tiers lost: -2 reads as "Lost 2 tier(s)", while 0 and 1
  // show no tier line.
  struct Defense {
    int32_t attacker;
    int64_t time;
    int16_t performance = 2;
    int16_t resolution = 0;
  };
  // Unlike the listings, this body starts with a 16-bit count and is not padded. The index goes in
  // as the second field, which gives each record a different number there.
  static void Defenses(const std::vector<Defense>& records) {
    WireBlob body;
    body.I16(static_cast<int16_t>(records.size()));
    for (std::size_t i = 0; i < records.size(); ++i)
      body.I32(1)
          .I32(static_cast<int32_t>(i))
          .I32(records[i].attacker)
          .I16(records[i].performance)
          .I64(records[i].time)
          .I32(kSeason)
          .I16(records[i].resolution);
    NetReader reader(body.bytes());
    LocalArena().HandleArenaDefenseLoad(reader);
  }
  // Bit n stands for tier n, so 0b1001 means that tiers 0 and 3 are claimed. The season is written
  // along with the flags so that they belong to the season the tests run in.
  static void ClaimedTiers(uint64_t flags) {
    Account().mArenaTierRewardClaimFlags = static_cast<int64_t>(flags);
    Account().mArenaTierRewardClaimSeason = kSeason;
  }

  // ---- The panels
  template <class Panel>
  void Open(Panel& panel) {
    // The steps after the transition let the panel finish opening before its rows and labels are
    // read.
    panel.TransitionIn();
    Step(2);
  }
  template <class Panel>
  void Close(Panel& panel) {
    // Closing gets more steps than opening. The panel object stays alive, so a test can change the
    // cache and open the same panel again.
    panel.TransitionOut();
    Step(8);
  }
  UIModuleArenaRewards& Rewards() { return Build<UIModuleArenaRewards>("Prefabs/Arena/ArenaRewards"); }
  UIModuleArenaLeaderboard& Board() { return Build<UIModuleArenaLeaderboard>("Prefabs/Arena/ArenaLeaderboard"); }
  UIModuleArenaDefenseRecord& Records() {
    return Build<UIModuleArenaDefenseRecord>("Prefabs/Arena/ArenaDefenseRecord");
  }

  // A path without a Button gives false, just as a disabled button does, so a false result alone
  // does not show that the row exists.
  static bool Interactable(const Component& panel, const std::string& path) {
    const Button* button = panel.gameObject().GetComponentAt<Button>(path);
    return button && button->interactable();
  }
  // Takes a path relative to the panel and puts the panel's own path in front. True does not mean
  // that the button acted: a tap on a claimed row, whose mask takes it, also returns true.
  bool TapIn(const Component& panel, const std::string& path) { return Tap(panel.gameObject().Path() + "/" + path); }

  // ---- The world connection
  // The frames sent since the last look, as hex, marked off by a frame of ours.
  std::vector<std::string> SentHex() {
    // A whole frame with the low byte first: length 4, which counts the four header bytes
    // themselves, then id 0xFFFF and no body.
    static constexpr uint8_t kMarker[] = {4, 0, 0xFF, 0xFF};
    EXPECT_TRUE(mWorld.Send(kMarker));
    std::vector<std::string> frames;
    // Frames arrive in the order they were sent, so whatever the panel sent before the marker is
    // read before it. The loop therefore ends without a timeout, and gives an empty list when
    // nothing was sent. Calls that discard the result use this to drop earlier traffic.
    for (ReceivedFrame frame = mClient->Receive(); frame.id != kMarkerId; frame = mClient->Receive())
      frames.push_back(test_support::Hex(frame.bytes));
    return frames;
  }

  std::vector<PlayerMessage> mBlockedUntil;
};

// Reward and leaderboard rows happen to share a path inside two different templates, while the
// record panel has no Content level above its scroll. Each panel needs its own constant.
const std::string kRewardRows = "Window/Content/Scroll/Viewport/Content/";
const std::string kBoardRows = "Window/Content/Scroll/Viewport/Content/";
const std::string kRecordRows = "Window/Scroll/Viewport/Content/";

// ---- Rewards ------------------------------------------------------------------------------

TEST_F(ArenaPanelsTest, BandTextsInTheDailyAndTheSeasonForm) {
  // Maxima 1, 2, 3, 10 and 0 in file order.
  const std::tuple<int32_t, int32_t, const char*, const char*> bands[] = {
      {1, 1, "1", "1"}, {2, 2, "2", "2"}, {3, 3, "3", "3"}, {4, 10, "4 - 10", "4-10"}, {11, 0, "> 11", ">11"}};
  // An upper bound of 0 means an open band, shown by its lower bound alone. A band of one standing
  // shows a single number. The daily form puts spaces around the dash and after the sign, the
  // season form does not.
  for (const auto& [lower, upper, daily, season] : bands) {
    EXPECT_EQ(UIModuleArenaRewards::BandText(lower, upper, true), daily) << lower << ".." << upper;
    EXPECT_EQ(UIModuleArenaRewards::BandText(lower, upper, false), season) << lower << ".." << upper;
  }

  // The sample bands (maxima 1, 3, 10, 50, 0) as the rows show them.
  auto& panel = Rewards();
  Open(panel);
  // Each band starts one above the maximum before it, so maxima 1, 3, 10, 50 and 0 give the starts
  // 1, 2, 4, 11 and 51.
  const char* daily[] = {"No. 1", "No. 2 - 3", "No. 4 - 10", "No. 11 - 50", "No. > 51"};
  ASSERT_EQ(panel.rewardEntries().size(), std::size(daily));
  for (size_t i = 0; i < std::size(daily); ++i) {
    // Band rows are named from 1, unlike the tier rows, which are named from 0.
    const std::string row = kRewardRows + "Band" + std::to_string(i + 1);
    EXPECT_EQ(TextAt(panel, row + "/Caption/Label"), daily[i]);
    // Daily bands are only for reading: neither the claim button nor the claimed mask shows on
    // them.
    EXPECT_FALSE(Shown(panel, row + "/ButtonClaim"));
    EXPECT_FALSE(Shown(panel, row + "/Mask"));
  }
  // Tab0 is Daily, Tab1 the tier list and Tab2 Season. The band rows have the same names on Daily
  // and Season, so the same paths now lead to the season form.
  ASSERT_TRUE(TapIn(panel, "Window/Content/TabBar/Tab2"));
  EXPECT_EQ(panel.currentTab(), UIModuleArenaRewards::Tab::Season);
  EXPECT_EQ(TextAt(panel, kRewardRows + "Band2/Caption/Label"), "No. 2-3");
  EXPECT_EQ(TextAt(panel, kRewardRows + "Band5/Caption/Label"), "No. >51");
}

TEST_F(ArenaPanelsTest, ReopeningOnTheDailyTabRebuildsItAndRefreshesStandingAndCountdown) {
  // The second argument is the standing that the info line shows.
  DeliverParticipant(1520, 12);
  auto& panel = Rewards();
  Open(panel);
  EXPECT_EQ(panel.currentTab(), UIModuleArenaRewards::Tab::Daily);
  EXPECT_EQ(TextAt(panel, "Window/Info/Value/Right/Value"), "12");
  EXPECT_EQ(panel.countdownDeadline(), kNow + 3600);
  EXPECT_EQ(TextAt(panel, "Window/Info/Timer/Right/Countdown"), "1h");
  ASSERT_TRUE(TapIn(panel, "Window/Content/TabBar/Tab2"));
  EXPECT_EQ(panel.countdownDeadline(), kNow + 86400 * 3);
  // Back to Daily before closing, so that the panel reopens on the tab it already had. This is the
  // case where a check for a changed tab alone would leave the old rows standing.
  ASSERT_TRUE(TapIn(panel, "Window/Content/TabBar/Tab0"));
  // Kept only to compare addresses. The row may be gone after reopening, so the pointer must not
  // be followed.
  const GameObject* firstRow = panel.rewardEntries().front()->root();
  Close(panel);

  // New state while closed: a new standing and a nearer state change.
  DeliverParticipant(1520, 3);
  // Ninety seconds ahead, which the label writes as 1m30s.
  DeliverSync(1, kNow + 90, kNow + 86400 * 3);
  Open(panel);
  EXPECT_EQ(panel.currentTab(), UIModuleArenaRewards::Tab::Daily);
  ASSERT_FALSE(panel.rewardEntries().empty());
  EXPECT_NE(panel.rewardEntries().front()->root(), firstRow) << "the rows are made anew";
  EXPECT_EQ(TextAt(panel, "Window/Info/Value/Right/Value"), "3");
  EXPECT_EQ(panel.countdownDeadline(), kNow + 90);
  EXPECT_EQ(TextAt(panel, "Window/Info/Timer/Right/Countdown"), "1m30s");

  // The label follows the server clock on the half-second ticks; a target passed reads "-".
  ServerReplication::RecordServerTime(kNow + 91);
  // Moving the server clock does not touch the label by itself; the old text stays until the next
  // tick.
  EXPECT_EQ(TextAt(panel, "Window/Info/Timer/Right/Countdown"), "1m30s");
  // Enough steps to reach a tick. The clock then stands at kNow + 91, one second past the target
  // of kNow + 90.
  Step(6);
  EXPECT_EQ(TextAt(panel, "Window/Info/Timer/Right/Countdown"), "-");
}

TEST_F(ArenaPanelsTest, APlayerOutsideTheSeasonSeesNoStandingAndNoClaim) {
  DeliverParticipant(1520, 12);
  // A standing of 12 is already in the cache, so the dash expected below comes from the season
  // that does not match and not from missing data.
  Account().mArenaSeason = kSeason - 1;
  auto& panel = Rewards();
  Open(panel);
  EXPECT_FALSE(panel.participated());
  EXPECT_EQ(TextAt(panel, "Window/Info/Value/Right/Value"), "-");
  ASSERT_TRUE(TapIn(panel, "Window/Content/TabBar/Tab1"));
  // Asserted before the loop because Interactable also gives false for a row that is not there.
  ASSERT_EQ(panel.rewardEntries().size(), ArenaTierTable::kTiers);
  for (size_t tier = 0; tier < ArenaTierTable::kTiers; ++tier)
    EXPECT_FALSE(Interactable(panel, kRewardRows + "Tier" + std::to_string(tier) + "/ButtonClaim")) << tier;
  // On the tier tab the info line has no countdown, and an image takes the place of the standing's
  // text.
  EXPECT_FALSE(Shown(panel, "Window/Info/Timer"));
  EXPECT_FALSE(Shown(panel, "Window/Info/Value/Right/Value"));
  EXPECT_TRUE(Shown(panel, "Window/Info/Value/Right/ValueImg"));

  // A closed Arena hides the timer and the standing even for a player who joined.
  Account().mArenaSeason = kSeason;
  DeliverSync(0, kNow + 3600, kNow + 86400);
  Close(panel);
  Open(panel);
  EXPECT_EQ(TextAt(panel, "Window/Info/Value/Right/Value"), "-");
  EXPECT_FALSE(Shown(panel, "Window/Info/Timer"));
}

TEST_F(ArenaPanelsTest, TheTierListScrollsToTheFirstReachedUnclaimedTierOrToTheTop) {
  auto& panel = Rewards();
  Open(panel);
  auto scrolledTo = [&]() {
    return panel.gameObject().GetComponentAt<ScrollRect>("Window/Content/Scroll")->verticalNormalizedPosition();
  };
  // Works out the expected position with the panel's current layout, so it can be called only
  // while the tier rows exist. The last argument, 0.2, is the vertical alignment that the panel
  // must use as well.
  auto alignedAt = [&](int tier) {
    const ScrollRect* scroll = panel.gameObject().GetComponentAt<ScrollRect>("Window/Content/Scroll");
    const auto* row = panel.gameObject().GetComponentAt<RectTransform>(kRewardRows + "Tier" + std::to_string(tier));
    return UIHelper::GetNormalizedCenterPositionOf(*scroll, *row, 0.0f, 0.2f).y;
  };

  // Tiers 0 to 2 claimed, 3 to 5 reached: tier 3 comes to the 0.2 alignment.
  ClaimedTiers(0b111);
  ASSERT_TRUE(TapIn(panel, "Window/Content/TabBar/Tab1"));
  EXPECT_FLOAT_EQ(scrolledTo(), alignedAt(3));
  // Guards the check before it: if tiers 0 and 3 gave the same position, a list that never
  // scrolled would pass too.
  EXPECT_NE(alignedAt(3), alignedAt(0));
  // The mask marks a claimed tier. Tier 2 has its bit set in 0b111, tier 3 does not.
  EXPECT_TRUE(Shown(panel, kRewardRows + "Tier2/Mask"));
  EXPECT_FALSE(Shown(panel, kRewardRows + "Tier3/Mask"));
  EXPECT_TRUE(Interactable(panel, kRewardRows + "Tier5/ButtonClaim"));
  EXPECT_FALSE(Interactable(panel, kRewardRows + "Tier6/ButtonClaim"));

  // Everything reached is claimed: row 0.
  ClaimedTiers(0b111111);
  // Leaving the tier tab and coming back makes the panel read the new flags and scroll again.
  ASSERT_TRUE(TapIn(panel, "Window/Content/TabBar/Tab0"));
  ASSERT_TRUE(TapIn(panel, "Window/Content/TabBar/Tab1"));
  EXPECT_FLOAT_EQ(scrolledTo(), alignedAt(0));
}

TEST_F(ArenaPanelsTest, ATierMissingFromTheTableMakesNoRow) {
  // The sample tiers are replaced by two rows, for tiers 0 and 2, before the panel is built.
  ArenaTierTable::Clear();
  ArenaTierTable().Load(
      "0 arena_tier_name_0 3 20.0 -10.0 arena_tier_flavor_0 0 0 0 0 0 0 0 0 0\n"
      "2 arena_tier_name_2 3 24.0 -12.0 arena_tier_flavor_2 30 0 100 2 0 40 0 0 0\n",
      false);
  auto& panel = Rewards();
  Open(panel);
  ASSERT_TRUE(TapIn(panel, "Window/Content/TabBar/Tab1"));
  ASSERT_EQ(panel.rewardEntries().size(), 2u);
  // An entry's index is not its tier: the gap closes up in the list, so index 1 holds tier 2,
  // while the row objects keep the tier in their names.
  EXPECT_EQ(panel.rewardEntries()[1]->tier(), 2);
  EXPECT_FALSE(Shown(panel, kRewardRows + "Tier1"));
}

TEST_F(ArenaPanelsTest, AClaimSendsTheTierAndItsReplyShowsTheLootAndTheMask) {
  // Only tier 0 is claimed and tier 5 is the highest reached, so tier 3 is open to claim.
  ClaimedTiers(0b1);
  auto& panel = Rewards();
  Open(panel);
  ASSERT_TRUE(TapIn(panel, "Window/Content/TabBar/Tab1"));
  (void)SentHex();
  // Drops what opening the panel may have noted, so that the comparison below sees the claim's
  // block alone.
  mBlockedUntil.clear();
  ASSERT_TRUE(TapIn(panel, kRewardRows + "Tier3/ButtonClaim"));
  // Low byte first: length 6, id 0x79, which is 121, then the tier 3 as a 16-bit number.
  EXPECT_EQ(SentHex(), (std::vector<std::string>{"060079000300"}));
  EXPECT_EQ(mBlockedUntil, (std::vector<PlayerMessage>{PlayerMessage::ArenaTierRewardClaim}));

  // The account's claim flags come first, then the reply.
  ClaimedTiers(0b1001);
  WireBlob reply;
  reply.I16(3);
  NetReader reader(reply.bytes());
  // The reply is handed straight to the panel and does not pass through the loopback server.
  panel.HandleArenaTierRewardClaim(reader);
  Step(3);
  auto* loot = UISystem::Get<UISystemExpeditionLootCollector>();
  ASSERT_NE(loot, nullptr);
  EXPECT_EQ(loot->title(), "Obtained");
  std::vector<std::shared_ptr<MerchInfo>> expected;
  // The expected loot comes from the same table the panel reads, so the comparison covers which
  // items are shown and in what order.
  ArenaTierTable::GetValidRewardList(3, expected);
  ASSERT_EQ(loot->shown().size(), expected.size());
  // A fixed count keeps the loop from passing on two empty lists.
  ASSERT_EQ(expected.size(), 3u);
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(loot->shown()[i].mType, expected[i]->mType) << i;
    EXPECT_EQ(loot->shown()[i].mData0, expected[i]->mData0) << i;
    EXPECT_EQ(loot->shown()[i].mData1, expected[i]->mData1) << i;
  }
  EXPECT_TRUE(Shown(panel, kRewardRows + "Tier3/Mask"));
  EXPECT_FALSE(Shown(panel, kRewardRows + "Tier4/Mask"));
  // The mask takes the taps of a claimed row: its Claim cannot be sent again.
  ASSERT_TRUE(Tap(loot->gameObject().Path() + "/Window/ButtonLayout/ButtonOK"));
  Step(30);
  ASSERT_EQ(UISystem::Get<UISystemExpeditionLootCollector>(), nullptr);
  (void)SentHex();
  ASSERT_TRUE(TapIn(panel, kRewardRows + "Tier3/ButtonClaim"));
  EXPECT_TRUE(SentHex().empty());
}

TEST_F(ArenaPanelsTest, AClaimReplyOutsideTheTiersOrWithoutATierShowsNothing) {
  auto& panel = Rewards();
  Open(panel);
  for (const std::vector<uint8_t>& body :
       {std::vector<uint8_t>{10, 0}, std::vector<uint8_t>{0xFF, 0xFF}, std::vector<uint8_t>{3}}) {
    // The bodies are 10, one past the last tier; 0xFFFF, which is -1 as a signed 16-bit number;
    // and a single byte, too short to hold a tier. None of them may open the loot window.
    NetReader reader(body);
    panel.HandleArenaTierRewardClaim(reader);
    Step(3);
    EXPECT_EQ(UISystem::Get<UISystemExpeditionLootCollector>(), nullptr) << test_support::Hex(body);
  }
}

// ---- Leaderboard --------------------------------------------------------------------------

TEST_F(ArenaPanelsTest, APlayerOffTheSelfPageGetsALastRowOfTheirOwn) {
  std::vector<Listed> page;
  // Standings run from 21 to 30 and points from 800 down to 791. None of the players is kSelf.
  for (int32_t i = 0; i < 10; ++i) page.push_back({6000 + i, 21 + i, 4, 800 - i});
  page[4].player = 0;  // an empty slot
  Leaderboard(page);
  auto& panel = Board();
  Open(panel);
  // Ten slots less the empty one make nine rows, and the player's own row brings the count back to
  // ten.
  ASSERT_EQ(panel.entries().size(), 10u);
  // Rows are named by their slot on the page, so the empty fifth slot leaves a gap in the names.
  EXPECT_FALSE(Shown(panel, kBoardRows + "Row5"));
  EXPECT_EQ(TextAt(panel, kBoardRows + "Row1/Standing/StandingBg/Label"), "21");
  EXPECT_EQ(TextAt(panel, kBoardRows + "Row1/Points/Right/Label"), "800");
  EXPECT_TRUE(Shown(panel, kBoardRows + "Row1/Background"));
  EXPECT_FALSE(Shown(panel, kBoardRows + "Row1/Highlight"));
  const std::string self = kBoardRows + "RowSelf/";
  // No participant data was delivered in this test, so standing and points both read as a dash.
  EXPECT_EQ(TextAt(panel, self + "Standing/StandingBg/Label"), "-");
  EXPECT_EQ(TextAt(panel, self + "Points/Right/Label"), "-");
  // The own row swaps the plain background for the highlight. The image inside the highlight stays
  // off here, as this is the Self tab.
  EXPECT_TRUE(Shown(panel, self + "Highlight"));
  EXPECT_FALSE(Shown(panel, self + "Highlight/Image"));
  EXPECT_FALSE(Shown(panel, self + "Background"));
  // A row without a standing gets none of the three medals.
  for (int k = 1; k <= 3; ++k) EXPECT_FALSE(Shown(panel, self + "Standing/Standing" + std::to_string(k)));
  EXPECT_EQ(panel.gameObject().GetComponentAt<Image>(self + "Tier")->sprite(), "UI/Arena/Tier_4");
}

TEST_F(ArenaPanelsTest, MedalsBadgesAndTheOwnRowOnBothTabsAndNewDataOnReopening) {
  // The standings start at 2 so that row number and standing differ: a medal chosen by row
  // position would show Standing1 on Row1.
  Leaderboard({{6001, 2, 9, 5000}, {kSelf, 3, 8, 4800}, {6003, 4, 8, 4700}});
  TopPlayers({{kSelf, 1, 9, 9000}, {6002, 2, 9, 8000}, {6003, 3, 9, 7000}, {6004, 4, 8, 6000}});
  auto& panel = Board();
  Open(panel);
  ASSERT_EQ(panel.entries().size(), 3u) << "the player is on the page: no extra row";
  EXPECT_TRUE(Shown(panel, kBoardRows + "Row1/Standing/Standing2"));
  EXPECT_FALSE(Shown(panel, kBoardRows + "Row1/Standing/StandingBg"));
  EXPECT_TRUE(Shown(panel, kBoardRows + "Row2/Highlight"));
  EXPECT_FALSE(Shown(panel, kBoardRows + "Row2/Highlight/Image")) << "the highlight image is the Top tab's";
  EXPECT_FALSE(Shown(panel, kBoardRows + "Row2/Background"));
  // Standing 4 is the first without a medal and falls back to the plain badge with a number.
  EXPECT_TRUE(Shown(panel, kBoardRows + "Row3/Standing/StandingBg"));
  EXPECT_EQ(panel.gameObject().GetComponentAt<Image>(kBoardRows + "Row1/Tier")->sprite(), "UI/Arena/Tier_9");

  ASSERT_TRUE(TapIn(panel, "Window/Content/TabBar/Tab1"));
  ASSERT_EQ(panel.entries().size(), 4u);
  EXPECT_TRUE(Shown(panel, kBoardRows + "Row1/Standing/Standing1"));
  // The player leads the top ten, and on this tab the highlight comes with its image.
  EXPECT_TRUE(Shown(panel, kBoardRows + "Row1/Highlight/Image"));
  EXPECT_FALSE(Shown(panel, kBoardRows + "Row2/Highlight"));
  EXPECT_EQ(TextAt(panel, kBoardRows + "Row4/Standing/StandingBg/Label"), "4");

  // Closed on Self; a new page fetched; reopened: the new page.
  ASSERT_TRUE(TapIn(panel, "Window/Content/TabBar/Tab0"));
  Close(panel);
  // The new page has one filled slot and lacks the player, so two entries are expected: that row
  // and RowSelf.
  Leaderboard({{6101, 40, 2, 100}});
  Open(panel);
  EXPECT_EQ(panel.currentTab(), UIModuleArenaLeaderboard::Tab::Self);
  ASSERT_EQ(panel.entries().size(), 2u);
  EXPECT_EQ(TextAt(panel, kBoardRows + "Row1/Standing/StandingBg/Label"), "40");
  EXPECT_TRUE(Shown(panel, kBoardRows + "RowSelf"));
}

// ---- Defence records ----------------------------------------------------------------------

TEST_F(ArenaPanelsTest, DefenceRecordsPlaceholderAndTheFiftyNewest) {
  auto& panel = Records();
  Open(panel);
  // Nothing has been loaded yet, so the placeholder stands in for the rows.
  EXPECT_TRUE(panel.entries().empty());
  EXPECT_TRUE(Shown(panel, "Window/Placeholder"));
  Close(panel);

  // Sixty records in no order of time.
  std::vector<Defense> records;
  // 37 and 60 share no factor, so i * 37 % 60 takes each value from 0 to 59 once. The ages are
  // therefore 1 to 60 minutes without a repeat, but mixed: 1, 38, 15 and so on.
  for (int i = 0; i < 60; ++i) records.push_back({7000 + i, kNow - 60 * ((i * 37) % 60 + 1)});
  Defenses(records);
  Open(panel);
  EXPECT_FALSE(Shown(panel, "Window/Placeholder"));
  ASSERT_EQ(panel.entries().size(), UIModuleArenaDefenseRecord::kMaxEntries);
  // Newest first, entry i is i + 1 minutes old. The ten records aged 51 to 60 minutes fall away,
  // so the list must be sorted before it is cut.
  for (size_t i = 0; i < panel.entries().size(); ++i)
    EXPECT_EQ(panel.entries()[i]->record().mTime, kNow - 60 * static_cast<int64_t>(i + 1)) << i;
  EXPECT_EQ(TextAt(panel, kRecordRows + "Record1/Time"), "1m00s ago");
}

TEST_F(ArenaPanelsTest, DefenceRowOutcomeTierLossAndStars) {
  // Performance 0, 3 and 1 leaves 3, 0 and 2 stars empty. The ages rise from row to row, so the
  // panel keeps the records in this order.
  Defenses({{7001, kNow - 100, 0, 0}, {7002, kNow - 200, 3, -2}, {7003, kNow - 300, 1, 1}});
  auto& panel = Records();
  Open(panel);
  ASSERT_EQ(panel.entries().size(), 3u);
  struct Row {
    const char* outcome;
    bool tierLine;
    const char* tierText;
    int emptyStars;
  };
  const Row rows[] = {
      {"Defence held", false, "", 3}, {"Defence broken", true, "Lost 2 tier(s)", 0}, {"Defence broken", false, "", 2}};
  for (size_t r = 0; r < std::size(rows); ++r) {
    const std::string row = kRecordRows + "Record" + std::to_string(r + 1) + "/";
    EXPECT_EQ(TextAt(panel, row + "Outcome"), rows[r].outcome) << r;
    const Text* offset = panel.gameObject().GetComponentAt<Text>(row + "TierOffset");
    ASSERT_NE(offset, nullptr);
    // The tier line is switched off through its Text component, so the object is still found and
    // its text matters only while it is enabled.
    EXPECT_EQ(offset->enabled(), rows[r].tierLine) << r;
    if (rows[r].tierLine) {
      EXPECT_EQ(offset->text(), rows[r].tierText);
    }
    int empty = 0;
    // Each place has an Empty image that is enabled while the star is not earned. Counting them
    // gives three less the performance.
    for (int s = 0; s < UIModuleArenaDefenseRecord::kStarPlaces; ++s) {
      const Image* star =
          panel.gameObject().GetComponentAt<Image>(row + "StarGrid/Star" + std::to_string(s) + "/Empty");
      ASSERT_NE(star, nullptr) << r << " " << s;
      empty += star->enabled() ? 1 : 0;
      if (star->enabled()) {
        // With two empty stars only places 1 and 2 may be empty, so place 0 must be the earned
        // one.
        EXPECT_GE(s, 3 - rows[r].emptyStars) << "the earned places come first";
      }
    }
    EXPECT_EQ(empty, rows[r].emptyStars) << r;
    EXPECT_EQ(panel.gameObject().Find(row + "StarGrid")->childCount(), UIModuleArenaDefenseRecord::kStarPlaces);
  }
  // Reopening rebuilds the stars, never adds to them.
  Close(panel);
  Open(panel);
  // The count must still be kStarPlaces; stars appended to those of the first opening would raise
  // it.
  EXPECT_EQ(panel.gameObject().Find(kRecordRows + "Record1/StarGrid")->childCount(),
            UIModuleArenaDefenseRecord::kStarPlaces);
}

TEST_F(ArenaPanelsTest, ARecordStampedAheadOfTheClockReadsAsJustNow) {
  // The first stamp lies 500 seconds ahead of the clock. It sorts as the newest, and its negative
  // age is shown as 0.
  Defenses({{7001, kNow + 500}, {7002, kNow - 3600}});
  auto& panel = Records();
  Open(panel);
  EXPECT_EQ(TextAt(panel, kRecordRows + "Record1/Time"), "0s ago");
  EXPECT_EQ(TextAt(panel, kRecordRows + "Record2/Time"), "1h ago");
}

TEST_F(ArenaPanelsTest, ReplaySendsTheAttackerThePlayerAndTheAttacksTime) {
  // The bytes of both numbers differ from one another, so a wrong width or byte order would show.
  // The frame is 0x14, or 20, bytes long: four of header, four each for attacker and defender, and
  // eight for the time.
  Defenses({{0x01020304, 0x0000000A0B0C0D0E, 2, 0}});
  auto& panel = Records();
  Open(panel);
  (void)SentHex();
  mBlockedUntil.clear();
  // Starts from another type, so that finding Arena at the end shows that the tap set it.
  BattlePersistentInfo::SetReplayType(ReplayType::GuildWar);
  ASSERT_TRUE(TapIn(panel, kRecordRows + "Record1/ButtonReplay"));
  // 178: attacker, defender (the player, 4711), start time.
  EXPECT_EQ(SentHex(), (std::vector<std::string>{"1400b2000403020167120000"
                                                 "0e0d0c0b0a000000"}));
  EXPECT_EQ(mBlockedUntil, (std::vector<PlayerMessage>{PlayerMessage::BattleReplay}));
  EXPECT_EQ(BattlePersistentInfo::replayType(), ReplayType::Arena);
}

}  // namespace
