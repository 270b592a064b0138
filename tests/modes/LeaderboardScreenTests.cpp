// The general leaderboard and the Ranging leaderboard built from their scenes over the
// sample tables, on a world connection to a loopback server that records what they ask
// for; the leaderboard replies are handed to the cache, which refreshes the open screens
// through the hooks the leaderboard library fills.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "model/WireBlob.h"
#include "modes/leaderboard/LeaderboardComponents.h"
#include "modes/leaderboard/UISystemLeaderboard.h"
#include "modes/leaderboard/UISystemLeaderboardRanging.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerRequest.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RawImage.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "state/AccountBriefCache.h"
#include "state/LocalLeaderboard.h"
#include "state/LocalPlayer.h"
#include "state/TeamSnapshotCache.h"
#include "support/SampleTables.h"
#include "support/TestServer.h"
#include "ui/framework/ScreenFixture.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIWidgetsComponents.h"

namespace {

constexpr int32_t kOwn = 4711;
constexpr uint16_t kQueryPlayer = 3200;
constexpr uint16_t kQueryRange = 3201;
constexpr uint16_t kSnapshotLoad = 3045;
constexpr const char* kCommon = "UI/RealmLeaderboard/StandingDisc";
const std::string kList = "LeaderBoardContent/Window/Scroll/Viewport/Layout/";

using Type = LeaderboardType;

// A request as the server reads it: its identifier and its little-endian fields.
struct Request {
  uint16_t id;
  std::vector<uint8_t> body;
  int64_t Field(std::size_t at, std::size_t width) const {
    uint64_t v = 0;
    for (std::size_t i = 0; i < width; ++i) v |= uint64_t{body.at(at + i)} << (8 * i);
    return width == 2 ? static_cast<int16_t>(v) : static_cast<int64_t>(static_cast<int32_t>(v));
  }
};

class LeaderboardScreenTest : public ScreenTest {
 protected:
  LeaderboardScreenTest() {
    RegisterUIWidgetsComponents();
    RegisterLeaderboardComponents();
    InstallLeaderboardHooks();
    LoadSampleTables();
    LocalLeaderboard::Clear();
    AccountBriefCache::Clear();
    TeamSnapshotCache::Clear();
    LocalPlayer::Setup(kOwn, 7);
    Localization::Load(
        "leaderboard_scoreformat_3=Chapter {0}-{1}\nleaderboard_scoreformat_4=Floor {0}\n"
        "leaderboard_not_found=Unranked\nleaderboard_3=Campaign\nleaderboard_1=Grove\n"
        "leaderboard_ranging={0}: top ten\nranging_catalog_0=Dorian\nserver_disconnect=Connection lost\n");
    ServerRequest::SetInputBlocker([this](PlayerMessage until, bool, float) { mBlockedUntil.push_back(until); });
    EXPECT_TRUE(ServerProxyManager::ConnectToWorldServer(mServer.address(), mServer.port()));
    mClient = &mServer.Accept();
    EXPECT_TRUE(PumpUntil([this] { return mWorld.connected(); }, [this] { mWorld.Update(0.0f); }));
    mClient->Ignore(static_cast<uint16_t>(PlayerMessage::Ping));
  }
  ~LeaderboardScreenTest() override {
    ServerRequest::SetInputBlocker(nullptr);
    LocalLeaderboard::mBoardRefresh = nullptr;
    LocalLeaderboard::mRangingQuerySelf = nullptr;
    LocalLeaderboard::mRangingQueryRange = nullptr;
    ServerProxyManager::DisconnectWithWorldServer();
    mWorld.Update(0.0f);
    mWorld.Update(0.0f);
    LocalLeaderboard::Clear();
    AccountBriefCache::Clear();
    TeamSnapshotCache::Clear();
    LocalPlayer::Clear();
  }

  // ---- The server's side
  // The requests of that identifier sent since the last look, up to a marker of ours.
  std::vector<Request> SentOf(uint16_t id) {
    static constexpr uint8_t kMarker[] = {4, 0, 0xFF, 0xFF};
    EXPECT_TRUE(mWorld.Send(kMarker));
    std::vector<Request> sent;
    for (ReceivedFrame frame = mClient->Receive(); frame.id != 0xFFFF; frame = mClient->Receive())
      if (frame.id == id) sent.push_back({frame.id, {frame.body().begin(), frame.body().end()}});
    return sent;
  }
  // Asserts one range request of the board with that start and count went out.
  void ExpectRangeRequest(Type type, uint32_t start, uint32_t count) {
    const std::vector<Request> sent = SentOf(kQueryRange);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Field(0, 2), static_cast<int16_t>(type));
    EXPECT_EQ(sent[0].Field(2, 4), start);
    EXPECT_EQ(sent[0].Field(6, 4), count);
  }
  // A range reply: the board's total and the entries (player, rank, score).
  static void DeliverRange(Type type, uint32_t total, const std::vector<std::tuple<int32_t, uint32_t, int64_t>>& rows) {
    WireBlob body;
    body.I16(static_cast<int16_t>(type)).I32(static_cast<int32_t>(total)).I32(static_cast<int32_t>(rows.size()));
    for (const auto& [player, rank, score] : rows)
      body.I32(player).I64(score).I64(1767000000).I32(static_cast<int32_t>(rank));
    NetReader reader(body.bytes());
    LocalLeaderboard().HandleQueryRangeByRank(reader);
  }
  // Ranks first to last of the board, players 6000 + rank, score 3000 - rank.
  static void DeliverRanks(Type type, uint32_t total, uint32_t first, uint32_t last) {
    std::vector<std::tuple<int32_t, uint32_t, int64_t>> rows;
    for (uint32_t rank = first; rank <= last; ++rank)
      rows.emplace_back(static_cast<int32_t>(6000 + rank), rank, 3000 - static_cast<int64_t>(rank));
    DeliverRange(type, total, rows);
  }
  // The player's own entries: (board, rank, score).
  static void DeliverOwn(const std::vector<std::tuple<int16_t, uint32_t, int64_t>>& items) {
    WireBlob body;
    body.I32(kOwn).I32(static_cast<int32_t>(items.size()));
    for (const auto& [type, rank, score] : items)
      body.I16(type).I32(static_cast<int32_t>(rank)).I64(score).I64(1767000000);
    NetReader reader(body.bytes());
    LocalLeaderboard().HandleQueryPlayer(reader);
  }

  // ---- The screens
  UISystemLeaderboard* OpenBoard() {
    UISystemLeaderboard::Show();
    Step(3);
    (void)SentOf(kQueryRange);  // the header queries
    return UISystem::Get<UISystemLeaderboard>();
  }
  static std::string TextOf(const GameObject* root, const std::string& path) {
    const Text* text = root ? root->GetComponentAt<Text>(path) : nullptr;
    return text ? text->text() : "<no text at " + path + ">";
  }
  static std::string SpriteOf(const GameObject* root, const std::string& path) {
    const Image* image = root ? root->GetComponentAt<Image>(path) : nullptr;
    return image ? image->sprite() : "<no image at " + path + ">";
  }
  static bool Shown(const GameObject* root, const std::string& path) {
    const GameObject* object = root ? root->Find(path) : nullptr;
    return object && object->activeInHierarchy();
  }

  TestServer mServer;
  TestConnection* mClient = nullptr;
  TcpServerProxy& mWorld = ServerProxyManager::worldServerProxy();
  std::vector<PlayerMessage> mBlockedUntil;
};

// ---- The general leaderboard --------------------------------------------------------------

TEST_F(LeaderboardScreenTest, ScoresReadAsTheirBoardWritesThem) {
  const std::tuple<int64_t, Type, const char*> cases[] = {
      {2005, Type::ChapterScore, "Chapter 2-5"},
      {1001012, Type::ChapterScore, "Chapter 1-12"},
      {(int64_t{7} << 32) + 3004, Type::ChapterScore, "Chapter 3-4"},  // the low 32 bits are the chapter
      {42, Type::TowerScore, "Floor 42"},
      {2005, Type::FactionRedScore, "2005"},
      {980000, Type::Ranging_BOSS_0, "980000"},
  };
  for (const auto& [score, type, text] : cases)
    EXPECT_EQ(UISystemLeaderboard::GetScoreText(score, type), text) << score << " on " << static_cast<int>(type);
}

TEST_F(LeaderboardScreenTest, FrontPageShowsEachFirstPlaceAndThePanelStaysEmptyUntilATap) {
  UISystemLeaderboard* screen = OpenBoard();
  ASSERT_NE(screen, nullptr);
  GameObject* root = &screen->gameObject();
  DeliverRange(Type::ChapterScore, 25, {{5400, 1, 2005}});
  DeliverRange(Type::TowerScore, 60, {{5500, 1, 42}});
  DeliverOwn({{3, 12, 1002}});
  Step();

  ASSERT_EQ(screen->rankGroup().size(), 5u);
  EXPECT_EQ(TextOf(root, "Window/RankGroup/RankCell3/Points/Label"), "Chapter 2-5");
  EXPECT_EQ(TextOf(root, "Window/RankGroup/RankCell4/Points/Label"), "Floor 42");
  // Board 0 has no first place: its texts empty and its banner the empty one.
  EXPECT_EQ(TextOf(root, "Window/RankGroup/RankCell0/Points/Label"), "");
  EXPECT_EQ(TextOf(root, "Window/RankGroup/RankCell0/Nickname"), "");
  EXPECT_EQ(root->GetComponentAt<RawImage>("Window/RankGroup/RankCell0/AvatarBanner")->texture(),
            root->GetComponentAt<RawImage>("Window/EmptyBanner")->texture());

  // Whatever the cache reports, the hidden panel lists nothing and has no own row.
  EXPECT_FALSE(Shown(root, "LeaderBoardContent"));
  EXPECT_TRUE(screen->rankList().empty());
  EXPECT_EQ(screen->selfRankInfo(), nullptr);
  EXPECT_EQ(screen->shownType(), Type::Count_1);
  EXPECT_TRUE(mBlockedUntil.empty());
}

TEST_F(LeaderboardScreenTest, PagesOfTenUntilTheBoardsTotalWithTheLoadMoreRow) {
  UISystemLeaderboard* screen = OpenBoard();
  ASSERT_NE(screen, nullptr);
  GameObject* root = &screen->gameObject();
  ASSERT_TRUE(Tap("LeaderBoard/Window/RankGroup/RankCell3"));
  EXPECT_TRUE(Shown(root, "LeaderBoardContent"));
  EXPECT_EQ(TextOf(root, "LeaderBoardContent/Window/Header/Title"), "Campaign");
  ExpectRangeRequest(Type::ChapterScore, 0, 10);
  EXPECT_EQ(mBlockedUntil, std::vector<PlayerMessage>{PlayerMessage::LeaderboardQueryRangeByRank});

  // Each page: the server's ranks after start up to count; the rows and the load-more row.
  const std::tuple<uint32_t, uint32_t, uint32_t, bool> pages[] = {
      {1, 10, 10, true}, {11, 20, 20, true}, {21, 25, 25, false}};
  for (const auto& [first, last, rows, more] : pages) {
    DeliverRanks(Type::ChapterScore, 25, first, last);
    Step();
    EXPECT_EQ(screen->rankList().size(), rows);
    EXPECT_EQ(screen->maxExist(Type::ChapterScore), last);
    EXPECT_EQ(Shown(root, kList + "LoadMore"), more) << "after ranks " << first << " to " << last;
    GameObject* layout = root->Find(kList.substr(0, kList.size() - 1));
    EXPECT_EQ(layout->GetChild(layout->childCount() - 1)->name(), "LoadMore");
    if (!more) break;
    screen->OnLoadMoreClick();
    ExpectRangeRequest(Type::ChapterScore, last, last + 10);
  }
  // The rows are in rank order: the 25th last.
  EXPECT_EQ(screen->rankList().back()->data()->mRank, 25u);
  EXPECT_EQ(screen->rankList().front()->data()->mRank, 1u);
  // Past the total no request goes out, however often the row is asked.
  screen->OnLoadMoreClick();
  EXPECT_TRUE(SentOf(kQueryRange).empty());
}

TEST_F(LeaderboardScreenTest, MedalsForTheFirstThreeTheNumberFromFourAndTheOwnRow) {
  UISystemLeaderboard* screen = OpenBoard();
  ASSERT_NE(screen, nullptr);
  screen->OnEntranceClick(Type::FactionGreenScore);
  DeliverRanks(Type::FactionGreenScore, 4, 1, 4);
  Step();
  ASSERT_EQ(screen->rankList().size(), 4u);
  for (uint32_t i = 0; i < 4; ++i) {
    const GameObject* row = screen->rankList()[i]->root();
    EXPECT_EQ(SpriteOf(row, "Caption"),
              i < 3 ? "UI/RealmLeaderboard/Medal" + std::to_string(i + 1) : std::string(kCommon));
    EXPECT_EQ(TextOf(row, "Caption/Label"), i < 3 ? "" : "4") << "rank " << i + 1;
    EXPECT_EQ(TextOf(row, "Points/Label"), std::to_string(3000 - (i + 1)));
  }

  // No own entry yet: the player's row with the common sprite, no number and score 0.
  const GameObject* own = screen->selfRankInfo() ? screen->selfRankInfo()->root() : nullptr;
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->parent()->name(), "TemplateRoot");
  EXPECT_EQ(SpriteOf(own, "Caption"), kCommon);
  EXPECT_EQ(TextOf(own, "Caption/Label"), "");
  EXPECT_EQ(TextOf(own, "Points/Label"), "0");
  // The player's submitted entry (3202) refreshes it.
  WireBlob submit;
  submit.I16(1).I32(7).I32(1580).I64(1767000000);
  NetReader reader(submit.bytes());
  LocalLeaderboard().HandleSubmit(reader);
  EXPECT_EQ(TextOf(own, "Caption/Label"), "7");
  EXPECT_EQ(TextOf(own, "Points/Label"), "1580");
}

TEST_F(LeaderboardScreenTest, AnotherBoardReplacesTheRowsTheSameBoardKeepsThemAndACloseStartsAgain) {
  UISystemLeaderboard* screen = OpenBoard();
  ASSERT_NE(screen, nullptr);
  screen->OnEntranceClick(Type::ChapterScore);
  DeliverRanks(Type::ChapterScore, 25, 1, 10);
  Step();
  ASSERT_EQ(screen->rankList().size(), 10u);
  const GameObject* first = screen->rankList()[0]->root();
  (void)SentOf(kQueryRange);

  // The same board again: its rows stay and are filled anew.
  screen->OnEntranceClick(Type::ChapterScore);
  DeliverRanks(Type::ChapterScore, 25, 1, 10);
  ASSERT_EQ(screen->rankList().size(), 10u);
  EXPECT_EQ(screen->rankList()[0]->root(), first);

  // Another board: the rows go, its own are made.
  screen->OnEntranceClick(Type::TowerScore);
  DeliverRanks(Type::TowerScore, 3, 1, 3);
  ASSERT_EQ(screen->rankList().size(), 3u);
  EXPECT_NE(screen->rankList()[0]->root(), first);
  Step();
  EXPECT_EQ(TextOf(screen->rankList()[0]->root(), "Points/Label"), "Floor 2999");
  (void)SentOf(kQueryRange);

  // The close hides the panel after its exit and forgets the ranks asked for: a later
  // reply lists nothing, and the next tap starts from ten.
  screen->OnLeaderboardClose();
  DeliverRanks(Type::TowerScore, 3, 1, 3);
  EXPECT_TRUE(screen->rankList().empty());
  EXPECT_NE(screen->selfRankInfo(), nullptr) << "the own row stays until the next tap";
  Step(5);
  EXPECT_FALSE(Shown(&screen->gameObject(), "LeaderBoardContent"));
  screen->OnEntranceClick(Type::TowerScore);
  ExpectRangeRequest(Type::TowerScore, 0, 10);
  EXPECT_EQ(screen->maxRequest(Type::TowerScore), 10u);
}

// ---- The Ranging leaderboard --------------------------------------------------------------

class RangingLeaderboardTest : public LeaderboardScreenTest {
 protected:
  // Opens catalog 0's board and checks its two preparation requests.
  void Open() {
    UISystemLeaderboardRanging::Show(0);
    Step(3);
    const std::vector<Request> range = SentOf(kQueryRange);
    ASSERT_EQ(range.size(), 1u);
    EXPECT_EQ(range[0].Field(0, 2), 9);
    EXPECT_EQ(range[0].Field(2, 4), 0);
    EXPECT_EQ(range[0].Field(6, 4), 10);
  }
  static UISystemLeaderboardRanging* Screen() { return UISystem::Get<UISystemLeaderboardRanging>(); }
};

TEST_F(RangingLeaderboardTest, WaitsForBothRepliesThenListsTheTenBestRanked) {
  UISystemLeaderboardRanging::Show(0);
  Step(3);
  const std::vector<Request> own = SentOf(kQueryPlayer);
  ASSERT_EQ(own.size(), 1u);
  EXPECT_EQ(own[0].Field(0, 4), kOwn);
  EXPECT_EQ(own[0].Field(4, 2), 9);
  EXPECT_TRUE(mBlockedUntil.empty()) << "neither request blocks input by itself";
  UISystemLeaderboardRanging* screen = Screen();
  ASSERT_NE(screen, nullptr);

  DeliverRanks(Type::Ranging_BOSS_0, 12, 1, 12);
  Step(3);
  EXPECT_TRUE(screen->rankList().empty()) << "the player's entry has not come";
  DeliverOwn({});
  Step(3);
  ASSERT_EQ(screen->rankList().size(), 10u);
  EXPECT_EQ(screen->rankList().back()->data()->mRank, 10u);
  EXPECT_EQ(TextOf(&screen->gameObject(), "Window/Header/Title"), "Dorian: top ten");
  EXPECT_FALSE(Shown(&screen->gameObject(), "Window/Empty"));
  // The player has no rank: "-" and the not-found text.
  const GameObject* ownRow = screen->selfRankInfo()->root();
  EXPECT_EQ(TextOf(ownRow, "Points/Value"), "-");
  EXPECT_EQ(TextOf(ownRow, "Caption/Label"), "Unranked");
  EXPECT_EQ(SpriteOf(ownRow, "Caption"), kCommon);
}

TEST_F(RangingLeaderboardTest, FourRankedMedalsAndNumberAndAnUnrankedEntryNeverListed) {
  Open();
  // A rank-0 entry is cached under rank 0 and never listed; its player's own row reads
  // as not found.
  DeliverRange(Type::Ranging_BOSS_0, 4,
               {{7001, 1, 900}, {7002, 2, 800}, {7003, 3, 700}, {7004, 4, 600}, {7005, 0, 500}});
  DeliverOwn({{9, 0, 450}});
  Step(3);
  UISystemLeaderboardRanging* screen = Screen();
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(screen->rankList().size(), 4u);
  for (uint32_t i = 0; i < 4; ++i) {
    const GameObject* row = screen->rankList()[i]->root();
    EXPECT_EQ(SpriteOf(row, "Caption"),
              i < 3 ? "UI/RealmLeaderboard/Medal" + std::to_string(i + 1) : std::string(kCommon));
    EXPECT_EQ(TextOf(row, "Caption/Label"), i < 3 ? "" : "4");
    EXPECT_NE(screen->rankList()[i]->data()->mPlayer, 7005);
  }
  EXPECT_EQ(TextOf(screen->selfRankInfo()->root(), "Points/Value"), "-");
  EXPECT_EQ(TextOf(screen->selfRankInfo()->root(), "Caption/Label"), "Unranked");
}

TEST_F(RangingLeaderboardTest, ABoardWithoutRanksShowsTheEmptyLabel) {
  Open();
  DeliverRange(Type::Ranging_BOSS_0, 0, {});
  DeliverOwn({});
  Step(3);
  ASSERT_NE(Screen(), nullptr);
  EXPECT_TRUE(Screen()->rankList().empty());
  EXPECT_TRUE(Shown(&Screen()->gameObject(), "Window/Empty"));
}

TEST_F(RangingLeaderboardTest, EachRowAsksForItsTeamOnceAndTheOwnRowForThePlayersOwn) {
  Open();
  DeliverRanks(Type::Ranging_BOSS_0, 3, 1, 3);
  DeliverOwn({});
  Step(3);
  UISystemLeaderboardRanging* screen = Screen();
  ASSERT_NE(screen, nullptr);
  (void)SentOf(kSnapshotLoad);
  UISystemLeaderboardRanging::RankEntry& row = *screen->rankList()[0];
  auto* rect = row.root()->GetComponent<RectTransform>();
  const GameObject& button = *row.root()->Find("ButtonShowExtension");

  // Expand, collapse, expand: one request for the row's player, kind = the catalog.
  const std::tuple<bool, float, float> steps[] = {
      {true, 284.0f, 180.0f}, {false, 144.0f, 0.0f}, {true, 284.0f, 180.0f}};
  for (const auto& [visible, height, turn] : steps) {
    row.ToggleExtension();
    EXPECT_EQ(row.extensionVisible(), visible);
    EXPECT_EQ(Shown(row.root(), "Extension"), visible);
    EXPECT_FLOAT_EQ(rect->rect().size().y, height);
    EXPECT_NEAR(button.transform().localEulerAngles().z, turn, 0.01f);
  }
  const std::vector<Request> asked = SentOf(kSnapshotLoad);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].Field(0, 4), 6001);
  EXPECT_EQ(asked[0].Field(4, 4), 0);

  // The snapshot's heroes fill the row's hero list.
  WireBlob snapshot;
  snapshot.I32(6001).I32(0).I32(1).I32(101);  // the first hero: id 1, kind 101; the others empty
  while (snapshot.bytes().size() < DataStructure::TeamSnapshot::kWireSize) snapshot.U8(0);
  ASSERT_EQ(snapshot.bytes().size(), DataStructure::TeamSnapshot::kWireSize);
  NetReader reader(snapshot.bytes());
  TeamSnapshotCache().HandleTeamSnapshotLoad(reader);
  ASSERT_NE(row.teamData(), nullptr);
  EXPECT_EQ(row.teamData()->mPawns[0].mKind, 101);

  // The own row has no rank: it shows the player's own team of this catalog.
  screen->selfRankInfo()->ToggleExtension();
  const std::vector<Request> own = SentOf(kSnapshotLoad);
  ASSERT_EQ(own.size(), 1u);
  EXPECT_EQ(own[0].Field(0, 4), kOwn);
  EXPECT_EQ(own[0].Field(4, 4), 0);
}

TEST_F(RangingLeaderboardTest, ASilentServerEndsTheWaitWithTheDisconnectNoticeAndTheScreenCloses) {
  Open();
  DeliverRanks(Type::Ranging_BOSS_0, 3, 1, 3);  // the player's entry never comes
  StepUntil(14.5f);
  ASSERT_NE(Screen(), nullptr);
  EXPECT_EQ(UISystem::Get<UISystemPopupBox>(), nullptr);
  StepUntil(16.0f);
  UISystemPopupBox* box = UISystem::Get<UISystemPopupBox>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(TextOf(&box->gameObject(), "Window/TextField"), "Connection lost");
  Step(5);
  EXPECT_EQ(Screen(), nullptr);
}

}  // namespace
