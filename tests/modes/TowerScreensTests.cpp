// The challenge tower's selection screen, chapter info pop-up and rankings built from
// their scene and template over the sample tables and a tower state the test sets: the
// selection's next floors, floor strip, locks, closed towers and which taps open a
// tower's floors; a floor's drops; the rankings' batches of ten at their pacing, medals,
// own row and the list kept in the cache for a second opening.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/WireBlob.h"
#include "modes/tower/TowerComponents.h"
#include "modes/tower/UISystemChallengeTowerChapterInfo.h"
#include "modes/tower/UISystemChallengeTowerRankings.h"
#include "modes/tower/UISystemChallengeTowerSelection.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/ScrollRect.h"
#include "platform/Text.h"
#include "state/AccountBriefCache.h"
#include "state/ChallengeTowerSystem.h"
#include "state/LocalPlayer.h"
#include "state/RecentChapterRecordsCache.h"
#include "support/SampleTables.h"
#include "support/TestServer.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/ScreenFixture.h"
#include "ui/widgets/UIWidgetsComponents.h"

namespace {

constexpr int32_t kOwnPlayer = 4711;
constexpr uint16_t kRankingList = 5014;
using Row = std::array<int16_t, 3>;

class TowerScreensTest : public ScreenTest {
 protected:
  TowerScreensTest() {
    RegisterUIWidgetsComponents();
    RegisterTowerComponents();
    LoadSampleTables();
    mSavedShows = RegisteredScreen::SaveShows();
    LocalPlayer::Setup(kOwnPlayer, 7);
    AccountBriefCache::Clear();
    Localization::Load(
        "challenge_tower_open_weekdays=Open on days {0}\nfaction_challenge_tower_unlock_tips=Unlocks at floor {0}\n"
        "challenge_tower_chapter_info_floor=Floor {0}\nchallenge_tower_title_2=Roots\n");
    mTower = GameObject::Create("Player")->AddComponent<ChallengeTowerSystem>();
    mCache = GameObject::Create("Caches")->AddComponent<RecentChapterRecordsCache>();
    // The floor screen is another library's: its show is recorded here.
    RegisteredScreen::RegisterShow("UISystemChallengeTower",
                                   [this](const RegisteredScreen::ShowArguments& a) { mFloorShows.push_back(a); });
  }
  ~TowerScreensTest() override {
    RegisteredScreen::RestoreShows(mSavedShows);
    if (mClient) {
      ServerProxyManager::DisconnectWithWorldServer();
      mWorld.Update(0.0f);
      mWorld.Update(0.0f);
    }
    SetTowerSetup(0, 0, {});
    ServerReplication::Reset();
    AccountBriefCache::Clear();
    LocalPlayer::Clear();
  }

  // The world configuration's tower setup (the tower setup closes the 616-byte record).
  static void SetTowerSetup(int16_t unlockFloor, int16_t victoriesLimit, const std::array<Row, 5>& rows) {
    std::vector<uint8_t> body(616 - 36, 0);
    WireBlob setup;
    setup.I16(unlockFloor).I16(0).I16(victoriesLimit);
    for (const Row& row : rows)
      for (const int16_t day : row) setup.I16(day);
    body.insert(body.end(), setup.bytes().begin(), setup.bytes().end());
    NetReader reader(body);
    ServerReplication().HandleServerConfigurationLoad(reader);
  }
  static void SetWeekDay(int16_t day) {
    WireBlob calendar;
    calendar.I32(1).I64(0).I32(0).I32(0).I16(day).I16(1);
    NetReader reader(calendar.bytes());
    ServerReplication().HandleServiceEssentialReplicate(reader);
  }
  void SetFloors(const std::array<int32_t, 5>& floors) {
    WireBlob record;
    for (const int32_t floor : floors) record.I32(floor);
    record.I64(ServerReplication::serverTime());
    for (int i = 0; i < 5; ++i) record.I32(0);
    NetReader reader(record.bytes());
    mTower->HandlePlayerChallengeTowerDataLoad(reader);
  }
  // Weekday 1; the green tower closed today (days 2, 4, 0), the others open.
  void SetUpTowers(int32_t mainFloor) {
    SetTowerSetup(10, 5, {Row{9, -1, -1}, Row{1, 3, 5}, Row{2, 4, 0}, Row{9, -1, -1}, Row{1, -1, -1}});
    SetWeekDay(1);
    SetFloors({mainFloor, 6, 3, 8, 0});
  }

  UISystemChallengeTowerSelection* OpenSelection() {
    UISystemChallengeTowerSelection::Show();
    Step(3);
    return UISystem::Get<UISystemChallengeTowerSelection>();
  }
  static std::string TextOf(const GameObject* root, const std::string& path) {
    const Text* text = root ? root->GetComponentAt<Text>(path) : nullptr;
    return text ? text->text() : "<no text at " + path + ">";
  }
  static bool Shown(const GameObject* root, const std::string& path) {
    const GameObject* object = root ? root->Find(path) : nullptr;
    return object && object->activeInHierarchy();
  }

  // ---- Rankings: a world connection to a server that records the list requests.
  void Connect() {
    EXPECT_TRUE(ServerProxyManager::ConnectToWorldServer(mServer.address(), mServer.port()));
    mClient = &mServer.Accept();
    EXPECT_TRUE(PumpUntil([this] { return mWorld.connected(); }, [this] { mWorld.Update(0.0f); }));
    mClient->Ignore(static_cast<uint16_t>(PlayerMessage::Ping));
  }
  // The list requests (their tower kinds) sent since the last look.
  std::vector<int16_t> ListRequests() {
    static constexpr uint8_t kMarker[] = {4, 0, 0xFF, 0xFF};
    EXPECT_TRUE(mWorld.Send(kMarker));
    std::vector<int16_t> kinds;
    for (ReceivedFrame frame = mClient->Receive(); frame.id != 0xFFFF; frame = mClient->Receive()) {
      if (frame.id != kRankingList) continue;
      const std::vector<uint8_t> body(frame.body().begin(), frame.body().end());
      NetReader reader(body);
      kinds.push_back(reader.ReadI16());
    }
    return kinds;
  }
  // The list reply of the main tower: players 8001 to 8000 + count, floors 40 down.
  void DeliverList(int32_t count, int32_t ownRanking) {
    WireBlob reply;
    reply.I16(0).I32(ownRanking).I16(static_cast<int16_t>(count));
    for (int32_t i = 0; i < count; ++i)
      reply.I32(8001 + i).I32(40 - i).I16(9).I16(0).F32(1000.0f).I64(1766800000).I64(1766900000).I32(50);
    NetReader reader(reply.bytes());
    mCache->handleRequestTowerRankingList(reader);
  }

  ChallengeTowerSystem* mTower = nullptr;
  RecentChapterRecordsCache* mCache = nullptr;
  RegisteredScreen::SavedShows mSavedShows;
  std::vector<RegisteredScreen::ShowArguments> mFloorShows;
  TestServer mServer;
  TestConnection* mClient = nullptr;
  TcpServerProxy& mWorld = ServerProxyManager::worldServerProxy();
};

// ---- Selection --------------------------------------------------------------------------

TEST_F(TowerScreensTest, TheSelectionShowsEachTowersNextFloorTheStripAroundItAndTheClosedTower) {
  SetUpTowers(20);
  UISystemChallengeTowerSelection* screen = OpenSelection();
  ASSERT_NE(screen, nullptr);
  const GameObject* towers = screen->gameObject().Find("Towers");
  ASSERT_EQ(screen->entries().size(), 4u) << "the twilight tower has no entry";
  EXPECT_EQ(TextOf(towers, "Tower0/CurrentFloor/Text"), "21");
  EXPECT_EQ(TextOf(towers, "Tower1/CurrentFloor/Text"), "7");
  EXPECT_EQ(TextOf(towers, "Tower3/CurrentFloor/Text"), "9");

  // Seven floors from three below the next one, the next one from its own template.
  const GameObject* strip = towers->Find("Tower0/CurrentFloorsContainer/CurrentFloors");
  ASSERT_NE(strip, nullptr);
  std::vector<std::string> shown;
  for (int i = 0; i < strip->childCount(); ++i)
    if (const GameObject* child = strip->GetChild(i); child->activeSelf())
      shown.push_back(child->name() + "=" + TextOf(child, "Text"));
  EXPECT_EQ(shown, (std::vector<std::string>{"floor-18=18", "floor-19=19", "floor-20=20", "floor-21=21", "floor-22=22",
                                             "floor-23=23", "floor-24=24"}));
  EXPECT_EQ(strip->Find("floor-21")->GetComponent<Image>()->sprite(),
            strip->Find("CurrentFloorTemplate")->GetComponent<Image>()->sprite());
  EXPECT_NE(strip->Find("floor-20")->GetComponent<Image>()->sprite(),
            strip->Find("floor-21")->GetComponent<Image>()->sprite());

  // Green is closed on weekday 1: grey, with its days as the row has them, 0 shown as 7.
  EXPECT_TRUE(Shown(towers, "Tower2/NotOpenTips"));
  EXPECT_EQ(TextOf(towers, "Tower2/NotOpenTips/Text"), "Open on days 2/4/7");
  EXPECT_TRUE(towers->GetComponentAt<Image>("Tower2/BG")->hasCustomMaterial());
  for (const char* open : {"Tower0", "Tower1", "Tower3"}) {
    EXPECT_FALSE(Shown(towers, std::string(open) + "/NotOpenTips")) << open;
    EXPECT_FALSE(towers->GetComponentAt<Image>(std::string(open) + "/BG")->hasCustomMaterial()) << open;
  }
  // Floor 20 reached: the faction towers (unlocked at 10) have no lock.
  for (const char* faction : {"Tower1", "Tower2", "Tower3"})
    EXPECT_FALSE(Shown(towers, std::string(faction) + "/Lock"));
}

TEST_F(TowerScreensTest, TheStripNeverStartsBelowFloorOneAndLockedTowersSayWhereTheyOpen) {
  SetUpTowers(1);
  UISystemChallengeTowerSelection* screen = OpenSelection();
  ASSERT_NE(screen, nullptr);
  const GameObject* towers = screen->gameObject().Find("Towers");
  const GameObject* strip = towers->Find("Tower0/CurrentFloorsContainer/CurrentFloors");
  ASSERT_NE(strip, nullptr);
  EXPECT_NE(strip->Find("floor-1"), nullptr);
  EXPECT_NE(strip->Find("floor-7"), nullptr);
  EXPECT_EQ(strip->Find("floor-2")->GetComponent<Image>()->sprite(),
            strip->Find("CurrentFloorTemplate")->GetComponent<Image>()->sprite())
      << "the next floor is 2";
  for (const char* faction : {"Tower1", "Tower2", "Tower3"}) {
    EXPECT_TRUE(Shown(towers, std::string(faction) + "/Lock")) << faction;
    EXPECT_EQ(TextOf(towers, std::string(faction) + "/Lock/Tips"), "Unlocks at floor 10") << faction;
  }
}

TEST_F(TowerScreensTest, OnlyTheMainTowerAndUnlockedOpenFactionTowersOpenTheirFloors) {
  struct Case {
    int32_t mainFloor;
    const char* tower;
    bool opens;
  };
  const Case cases[] = {
      {20, "Tower0", true}, {20, "Tower1", true},  {20, "Tower2", false},  // green is closed today
      {20, "Tower3", true}, {20, "Tower4", false},                         // twilight takes no taps
      {9, "Tower0", true},  {9, "Tower1", false},                          // locked below floor 10
  };
  for (const Case& c : cases) {
    SetUpTowers(c.mainFloor);
    UISystemChallengeTowerSelection* screen = OpenSelection();
    ASSERT_NE(screen, nullptr);
    mFloorShows.clear();
    ASSERT_TRUE(Tap("Canvas/ChallengeTowerSelection/Towers/" + std::string(c.tower)));
    const int32_t kind = c.tower[5] - '0';
    if (c.opens)
      EXPECT_EQ(mFloorShows, (std::vector<RegisteredScreen::ShowArguments>{{kind, 0, 0}}))
          << c.tower << " at main floor " << c.mainFloor;
    else EXPECT_TRUE(mFloorShows.empty()) << c.tower << " at main floor " << c.mainFloor;
    screen->OnButtonClose();
    Step(3);
  }
}

// ---- Chapter info ---------------------------------------------------------------------

TEST_F(TowerScreensTest, TheChapterInfoListsTheFloorsDropsAndAFloorWithoutLootNone) {
  // Floor 10 of the main tower: its permanent rewards, then gold, scrolls and a chest.
  UISystemChallengeTowerChapterInfo* info = UISystemChallengeTowerChapterInfo::Show(6000010);
  ASSERT_NE(info, nullptr);
  Step(3);
  EXPECT_EQ(info->floor(), 10);
  EXPECT_EQ(info->towerKind(), 0);
  EXPECT_EQ(TextOf(&info->gameObject(), "Window/Floor"), "Floor 10");
  std::vector<MerchType> types;
  for (const MerchInfo& drop : info->drops()) types.push_back(drop.mType);
  EXPECT_EQ(types, (std::vector<MerchType>{MerchType::AccountExp, MerchType::Money0, MerchType::PawnExp,
                                           MerchType::Money1, MerchType::ExpScroll, MerchType::Lootcrate}));
  const GameObject* layout = info->gameObject().Find("Window/Drops/Viewport/Layout");
  ASSERT_NE(layout, nullptr);
  int cells = 0;
  for (int i = 0; i < layout->childCount(); ++i) cells += layout->GetChild(i)->activeSelf() ? 1 : 0;
  EXPECT_EQ(cells, 6);

  // The green tower's floor 7, then a floor no loot row names.
  UISystemChallengeTowerChapterInfo* green = UISystemChallengeTowerChapterInfo::Show(6020007);
  ASSERT_NE(green, nullptr);
  Step(3);
  EXPECT_EQ(green->towerKind(), 2);
  EXPECT_EQ(TextOf(&green->gameObject(), "Window/Title"), "Roots");
  UISystemChallengeTowerChapterInfo* none = UISystemChallengeTowerChapterInfo::Show(6000999);
  ASSERT_NE(none, nullptr);
  Step(3);
  EXPECT_TRUE(none->drops().empty());
}

// ---- Rankings ---------------------------------------------------------------------------

TEST_F(TowerScreensTest, RankingsComeTenAtATimeAsTheListIsScrolledToItsEndNoFasterThanEveryThirdOfASecond) {
  Connect();
  SetUpTowers(20);
  UISystemChallengeTowerRankings::Show(0);
  Step(2);
  EXPECT_EQ(ListRequests(), std::vector<int16_t>{0});
  UISystemChallengeTowerRankings* screen = UISystem::Get<UISystemChallengeTowerRankings>();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->entries().empty()) << "its preparation waits for the list";
  DeliverList(25, 0);
  Step(1, 0.05f);
  EXPECT_EQ(screen->entries().size(), 10u);
  EXPECT_FALSE(Shown(&screen->gameObject(), "Window/EmptyList"));

  ScrollRect* scroll = screen->gameObject().GetComponentAt<ScrollRect>("Window/RankingList");
  ASSERT_NE(scroll, nullptr);
  const auto atTheEndFor = [&](int frames) {
    scroll->SetVerticalNormalizedPosition(0.0f);
    Step(frames, 0.05f);
  };
  // At the end within 0.3 s of the first batch: nothing yet; past it, the next ten.
  atTheEndFor(4);
  EXPECT_EQ(screen->entries().size(), 10u);
  atTheEndFor(3);
  EXPECT_EQ(screen->entries().size(), 20u);
  // The new rows pushed the end away: nothing more while the player does not scroll.
  Step(10, 0.05f);
  EXPECT_EQ(screen->entries().size(), 20u) << scroll->verticalNormalizedPosition();
  atTheEndFor(1);
  EXPECT_EQ(screen->entries().size(), 25u);
  EXPECT_EQ(screen->loadedMaxRank(), 25);
  atTheEndFor(20);
  EXPECT_EQ(screen->entries().size(), 25u);

  // Ranks 1 to 3 wear their medal and no number; rank 4 shows its number.
  const GameObject* content = screen->gameObject().Find("Window/RankingList/Viewport/Content");
  for (int rank = 1; rank <= 4; ++rank) {
    const std::string row = "Rank" + std::to_string(rank) + "/Standing/";
    for (int medal = 1; medal <= 3; ++medal)
      EXPECT_EQ(Shown(content, row + "Standing" + std::to_string(medal)), medal == rank) << rank;
    EXPECT_EQ(Shown(content, row + "StandingBg"), rank == 4) << rank;
  }
  EXPECT_EQ(TextOf(content, "Rank4/Standing/StandingBg/Label"), "4");
  EXPECT_EQ(TextOf(content, "Rank4/TowerLevel/Value"), "37");

  // The unranked player's own row: the floor reached, neither medal nor number, no date.
  const GameObject* self = screen->gameObject().Find("Window/SelfRanking/RankingEntry");
  ASSERT_TRUE(self && self->activeInHierarchy());
  EXPECT_EQ(TextOf(self, "TowerLevel/Value"), "20");
  EXPECT_EQ(TextOf(self, "EndTime/Value"), "-");
  for (const char* part : {"Standing/Standing1", "Standing/Standing2", "Standing/Standing3", "Standing/StandingBg"})
    EXPECT_FALSE(Shown(self, part)) << part;

  // A second opening is answered from the cache at once.
  screen->OnBtnCloseClick();
  StepUntil(Time::unscaledTime() + 3.0f);
  UISystemChallengeTowerRankings::Show(0);
  Step(3);
  EXPECT_TRUE(ListRequests().empty());
  ASSERT_NE(UISystem::Get<UISystemChallengeTowerRankings>(), nullptr);
  EXPECT_EQ(UISystem::Get<UISystemChallengeTowerRankings>()->entries().size(), 10u);
}

TEST_F(TowerScreensTest, AnEmptyRankingListShowsNoRowsAndNoOwnRow) {
  Connect();
  SetUpTowers(20);
  UISystemChallengeTowerRankings::Show(0);
  Step(2);
  DeliverList(0, 12);
  Step(3);
  UISystemChallengeTowerRankings* screen = UISystem::Get<UISystemChallengeTowerRankings>();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->entries().empty());
  EXPECT_EQ(screen->selfEntry(), nullptr);
  EXPECT_TRUE(Shown(&screen->gameObject(), "Window/EmptyList"));
  EXPECT_FALSE(Shown(&screen->gameObject(), "Window/SelfRanking/RankingEntry"));
}

}  // namespace
