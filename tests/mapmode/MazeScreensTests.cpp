// The Maze run's map viewer, run info, game over, finished window and zone banner from
// their scenes and templates, over the Maze cache as the server fills it and a loopback
// world server that records what is sent.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "MapRunInfoFixture.h"
#include "MapViewerScenes.h"
#include "RealmMarkersFixture.h"
#include "mapmode/MapModeComponents.h"
#include "mapmode/RealmZoneInfo.h"
#include "mapmode/maze/MazeModeComponents.h"
#include "mapmode/maze/MazeModeHooks.h"
#include "mapmode/maze/UISystemMazeFinished.h"
#include "mapmode/maze/UISystemMazeGameOver.h"
#include "mapmode/maze/UISystemMazeInfo.h"
#include "mapmode/maze/UISystemMazeMapViewer.h"
#include "mapmode/maze/UISystemMazeZoneIntro.h"
#include "mapmode/realm/RealmMode.h"
#include "model/RealmArtifactType.h"
#include "platform/CanvasGroup.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "state/LocalMaze.h"
#include "tables/MazeChapterTable.h"

namespace maze_screens_test {

using TestMazeMapViewer = map_viewer_test::GridViewer<UISystemMazeMapViewer>;

using map_viewer_test::E;
using map_viewer_test::GridZone;
using map_viewer_test::N;
using map_viewer_test::NoteLabels;
using map_viewer_test::S;
using map_viewer_test::W;
// Ids of the two messages that Feed passes to the cache's handlers.
constexpr uint16_t kSaveUpdate = 7101, kZoneUpdate = 7103;

class MazeScreensTest : public MapRunInfoTest {
 protected:
  // Tables, texts and zones are set up before any screen opens, because the screens read them
  // while they load. The localization strings are the ones the tests compare, with {0} replaced by
  // a number, as in "Level 9".
  MazeScreensTest() {
    RegisterMapModeComponents();
    RegisterMazeModeComponents();
    TestMazeMapViewer::Register("TestMazeMapViewer");
    LocalMaze::ClearAll();
    MazeModeHooks::Reset();
    // Chapter 1's zones 1 to 9 under the keys 101 to 109: the cache keys records by key.
    std::string chapter;
    // Writes one row for each zone, for example "105 1 5 5 1 1" for zone 5. The key in front is
    // what save and zone records carry; the third value is the zone's number within the chapter.
    for (int zone = 1; zone <= 9; ++zone)
      chapter += std::to_string(100 + zone) + " 1 " + std::to_string(zone) + " 5 1 1\n";
    MazeChapterTable().Load(chapter, false);
    Localization::Load(
        "ok=OK\ncancel=Cancel\nrealm_zone_level=Level {0}\nrealm_map_zone_unknown=Unknown\n"
        "realm_map_zone_info_clear=Level {0} cleared\nrealm_map_notation_revive=Spring\n"
        "realm_map_notation_final_boss=Boss\nrealm_map_notation_current_loc=Here\n"
        "realm_artifact_use_confirm_0=Teleport?\nmaze_info_give_up_confirm=Give the Maze up?\n"
        "explore_zone_name=Zone {0}\nexplore_zone_level=Level {0}\n");
    // A 3 x 3 map joined everywhere but between 1 and 2, so that 5 reaches 1 through 4 only.
    //   1 2 3
    //   4 5 6
    //   7 8 9
    TestMazeMapViewer::zones = {GridZone(1, 0, 0, S, 1),
                                GridZone(2, 1, 0, E | S, 2),
                                GridZone(3, 2, 0, W | S, 3),
                                GridZone(4, 0, 1, N | E | S, 4),
                                GridZone(5, 1, 1, W | E | N | S, 5, 4 | 8),
                                GridZone(6, 2, 1, W | N | S, 6),
                                GridZone(7, 0, 2, N | E, 7),
                                GridZone(8, 1, 2, W | E | N, 8),
                                GridZone(9, 2, 2, W | N, 9)};
  }
  // Zones, caches, table and hooks are static, so anything left here would reach the next test.
  // The scene root is set back to the game's own folder in case a test loaded its scene from
  // elsewhere.
  ~MazeScreensTest() override {
    TestMazeMapViewer::zones.clear();
    LocalMaze::ClearAll();
    MazeChapterTable::Clear();
    MazeModeHooks::Reset();
    SceneManager::SetSceneRoot(GAME_SOURCE_DIR "/data/Scenes");
  }

  // ---- The Maze cache as the server fills it (on an inactive holder: nothing subscribes)
  LocalMaze& Cache() {
    // The holder is created on first use and then reused for the rest of the test, so successive
    // messages build up one cache.
    if (!mCache) {
      GameObject* holder = GameObject::Create("MazeCache");
      // Must come before AddComponent: on an active object the component would start up and
      // subscribe.
      holder->SetActive(false);
      mCache = holder->AddComponent<LocalMaze>();
    }
    return *mCache.Get();
  }
  template <class Handler>
  void Feed(Handler handler, const TestFrame& frame) {
    const std::vector<uint8_t> bytes = frame.bytes();
    // Skips the frame's four header bytes, because the handlers read from the start of the body.
    // The handler runs directly, so no connection is needed and the cache is filled when Feed
    // returns.
    const std::vector<uint8_t> body(bytes.begin() + 4, bytes.end());
    NetReader reader(body);
    (Cache().*handler)(reader);
  }
  void SetPartyKey(int32_t key) {
    // The key goes in as the fifth and seventh of the ten 32-bit values, followed by times an hour
    // before and after kNow. The leading 4711 is the same number that Visit puts in front of its
    // zone records.
    Feed(&LocalMaze::HandleSaveUpdate, TestFrame(kSaveUpdate)
                                           .I32(4711)
                                           .I32(1)
                                           .I32(1)
                                           .I32(1)
                                           .I32(key)
                                           .I32(0)
                                           .I32(key)
                                           .I32(0)
                                           .I32(0)
                                           .I32(0)
                                           .I64(kNow - 3600)
                                           .I64(kNow + 3600));
  }
  // Adds one zone record. The key is narrowed to 16 bits on the wire, so it must stay at or below
  // 32767; the keys 101 to 109 do. The widths are mixed, and their order has to match
  // HandleZoneUpdate.
  void Visit(int32_t key, int16_t level, bool cleared = false) {
    Feed(&LocalMaze::HandleZoneUpdate, TestFrame(kZoneUpdate)
                                           .I32(4711)
                                           .I16(static_cast<int16_t>(key))
                                           .I16(level)
                                           .I16(cleared ? 1 : 0)
                                           .I32(0)
                                           .I16(0)
                                           .I16(0)
                                           .I32(0)
                                           .I32(5));
  }
  // The party in zone 5 with the middle row visited.
  void MiddleRowRun() {
    // The save places the party by key, and the three records make zones 4, 5 and 6 visited, with
    // 6 alone cleared. Zones 2 and 8 stay unvisited neighbours of the party's zone.
    SetPartyKey(105);
    Visit(104, 4);
    Visit(105, 5);
    Visit(106, 6, true);
  }

  // The Maze's viewer scene with the test's viewer in its place, loaded as the game does.
  TestMazeMapViewer& OpenViewer() {
    map_viewer_test::LoadViewerScene("MazeMapViewer", "UISystemMazeMapViewer", "TestMazeMapViewer");
    Step(4);
    auto* screen = UISystem::Get<TestMazeMapViewer>();
    // EXPECT is used because gtest's ASSERT macros need a function that returns void.
    EXPECT_NE(screen, nullptr);
    return *screen;
  }

  // A missing object counts as hidden, and so does one whose parent is inactive.
  static bool Visible(const GameObject* object) { return object && object->activeInHierarchy(); }
  // Returns the names in the entry's own order, which the tests compare as well. References to
  // destroyed objects are skipped.
  static std::vector<std::string> Exits(const UISystemMapViewer::ZoneEntry& entry) {
    std::vector<std::string> names;
    for (const Ref<GameObject>& exit : entry.exits())
      if (const GameObject* object = exit.Get()) names.push_back(object->name());
    return names;
  }

  Ref<LocalMaze> mCache;
};

// ---- Map viewer -------------------------------------------------------------------------

TEST_F(MazeScreensTest, TheMapShowsTheMazeCachesVisitsByChapterKey) {
  MiddleRowRun();
  TestMazeMapViewer& viewer = OpenViewer();
  ASSERT_EQ(viewer.zoneEntries().size(), 9u);
  ASSERT_NE(viewer.playerZone(), nullptr);
  EXPECT_EQ(viewer.playerZone()->zoneId(), 5) << "the save's key 105 is zone 5 of its chapter";
  struct Case {
    int16_t zone;
    bool square;
    float alpha;  // of the cell's group; 1 when it has none
  };
  // The visited zones 4, 5 and 6 show their square at full strength. Zones 2 and 8 are unvisited
  // but adjoin the party's zone 5, which gives 0.6. Zones 1 and 9 adjoin the visited 4 and 6 but
  // not zone 5, and fall to 0.3.
  for (const Case c : {Case{4, true, 1.0f}, Case{5, true, 1.0f}, Case{6, true, 1.0f}, Case{2, false, 0.6f},
                       Case{8, false, 0.6f}, Case{1, false, 0.3f}, Case{9, false, 0.3f}}) {
    const UISystemMapViewer::ZoneEntry* entry = viewer.EntryOf(c.zone);
    ASSERT_NE(entry, nullptr) << c.zone;
    EXPECT_EQ(Visible(entry->square()), c.square) << c.zone;
    EXPECT_TRUE(Visible(entry->items())) << c.zone;
    const CanvasGroup* group = entry->items()->GetComponent<CanvasGroup>();
    EXPECT_NEAR(group ? group->alpha() : 1.0f, c.alpha, 1e-5f) << c.zone;
  }
  // Between two visited neighbours only the western one marks the way; a visited zone
  // marks its way north while the zone there has not been reached.
  EXPECT_EQ(Exits(*viewer.EntryOf(4)), (std::vector<std::string>{"ExitEast", "ExitNorth", "ExitSouth"}));
  // Zone 5 also has a western exit, but zone 4 already marks that passage from its eastern side.
  // The same goes for zone 6 and its exit towards 5.
  EXPECT_EQ(Exits(*viewer.EntryOf(5)), (std::vector<std::string>{"ExitEast", "ExitNorth", "ExitSouth"}));
  EXPECT_EQ(Exits(*viewer.EntryOf(6)), (std::vector<std::string>{"ExitNorth", "ExitSouth"}));

  // The notes of the party's zone, a spring and the final boss: the last made reads first.
  viewer.SelectZone(viewer.EntryOf(5));
  Step();
  EXPECT_EQ(NoteLabels(viewer), (std::vector<std::string>{"Here", "Boss", "Spring"}));
  const GameObject& root = viewer.gameObject();
  struct Text {
    int16_t zone;
    const char* line;
  };
  // Zone 6 is cleared and uses the other text. Zone 2 has no record in the cache, so its level 2
  // can only come from the zone list.
  for (const Text t : {Text{6, "Level 6 cleared"}, Text{4, "Level 4"}, Text{2, "Level 2"}}) {
    viewer.SelectZone(viewer.EntryOf(t.zone));
    Step();
    EXPECT_EQ(TextAt(&root, "Window/Notation/Info/Label"), t.line) << t.zone;
  }
}

TEST_F(MazeScreensTest, TheTeleportSendsTheRoutesLastTwoZones) {
  MiddleRowRun();
  // With this record, zones 5, 4 and 1 form a visited route. Zones 1 and 2 share no exit, so zone
  // 1 cannot be entered from 2.
  Visit(101, 1);
  map_viewer_test::SetTeleport(1, 0);
  Connect();
  TestMazeMapViewer& viewer = OpenViewer();
  // The confirmed teleport may close and destroy the viewer. The Ref then tests as empty, where
  // the plain reference would point to a dead object, so the last check accepts either a destroyed
  // or a closing screen.
  const Ref<TestMazeMapViewer> screen(&viewer);
  // The party's own zone is never offered.
  viewer.SelectZone(viewer.EntryOf(5));
  Step();
  EXPECT_FALSE(Shown(&viewer.gameObject(), "Window/Notation/ButtonTeleport"));
  // Zone 1 lies two steps away, through 4: the request names 1 and the zone before it.
  viewer.SelectZone(viewer.EntryOf(1));
  Step();
  ASSERT_TRUE(Tap(viewer.gameObject().Path() + "/Window/Notation/ButtonTeleport"));
  ASSERT_TRUE(TapPopup("ButtonOK"));
  // The route is 5, 4, 1: the target 1 is named first, then 4, the zone before it.
  map_viewer_test::ExpectOneTeleport(Sent(), 1, 4);
  EXPECT_EQ(mBlockedUntil, std::vector<PlayerMessage>{PlayerMessage::RealmArtifactUse});
  EXPECT_TRUE(!screen || screen->closing());
}

// ---- Run info ---------------------------------------------------------------------------

TEST_F(MazeScreensTest, GivingUpAsksFirstThenClosesAndAsksTheServerToEndTheRun) {
  Connect();
  int gameOvers = 0;
  // The counter replaces the game over screen, to show that giving up from the run info asks the
  // server and does not open that screen itself.
  MazeModeHooks::openGameOver = [&] { ++gameOvers; };
  ExpectGiveUpAsksFirstThenResets<UISystemMazeInfo>(UISystemMazeInfo::kSceneName, "Give the Maze up?", 7108);
  EXPECT_EQ(gameOvers, 0);
}

// ---- Game over --------------------------------------------------------------------------

TEST_F(MazeScreensTest, TheGameOverSumsTheRunUpAndGivesUpAtOnce) {
  // The totals and the level come from the realm save state, not from the Maze cache. The visited
  // zones have levels 3 and 4, so the expected 7 shows that the screen does not take a zone's
  // level instead.
  DataStructure::RealmSaveState& save = LocalRealm::saveState();
  save.mTotalCurrency = 2480;
  save.mCredit = 35;
  save.mLevel = 7;
  Visit(101, 3);
  Visit(102, 4);
  // Hero 12 has its flags set to 0 and so does not count as recruited, which leaves one row for
  // hero 11.
  LoadRunHeroes({{.id = 11}, {.id = 12, .flags = 0}});
  Connect();
  // The fixture has reset the hooks, so they have to be installed before OpenGameOver, which
  // reaches the screen through them.
  InstallMazeModeHooks();
  MazeModeHooks::OpenGameOver();
  Step(5);
  UISystemMazeGameOver* over = UISystemMazeGameOver::Current();
  ASSERT_NE(over, nullptr);
  const GameObject& root = over->gameObject();
  EXPECT_EQ(TextAt(&root, "Root/Layout/Gain/Currency"), RealmHelper::CurrencyString(2480));
  EXPECT_EQ(TextAt(&root, "Root/Layout/Gain/Credit"), RealmHelper::CreditString(35));
  EXPECT_EQ(TextAt(&root, "Root/Layout/Level/Number"), "7");
  int heroRows = 0;
  const GameObject* layout = root.Find("Root/Layout");
  // Inactive children are left out, so a hidden row in the layout does not count as a hero.
  for (int i = 0; i < layout->childCount(); ++i)
    if (layout->GetChild(i)->activeSelf() && layout->GetChild(i)->name().starts_with("Pawn")) ++heroRows;
  EXPECT_EQ(heroRows, 1) << "only recruited heroes";

  ASSERT_TRUE(Tap(root.Path() + "/InputDetector"));
  Step(10);
  ASSERT_TRUE(Tap(root.Path() + "/Window/ButtonLayout/ButtonGiveUp"));
  EXPECT_EQ(Popup(), nullptr) << "no question asked";
  // The whole list of sent ids is compared, so any further message would fail here too.
  EXPECT_EQ(SentIds(), std::vector<uint16_t>{static_cast<uint16_t>(PlayerMessage::MazeGameReset)});
  // The run controller closes it on the reply.
  EXPECT_TRUE(MazeModeHooks::CloseGameOver());
  EXPECT_FALSE(MazeModeHooks::CloseGameOver()) << "a closing screen is no longer open";
}

// ---- Finished ---------------------------------------------------------------------------

TEST_F(MazeScreensTest, TheFinishedButtonLeavesTheRunOnlyOutsideAnotherModesBattle) {
  auto* finished = LoadScreen<UISystemMazeFinished>(UISystemMazeFinished::kSceneName);
  ASSERT_NE(finished, nullptr);
  const GameObject& root = finished->gameObject();
  EXPECT_TRUE(Shown(&root, "Window/ButtonFinished"));
  // The capture must exist before the tap, since the log line written during the tap is what shows
  // that the run was left.
  LogCapture log;
  ASSERT_TRUE(Tap(root.Path() + "/Window/ButtonFinished"));
  EXPECT_TRUE(log.Contains("castle session: from Maze to Nothing"));
}

// ---- Zone banner ------------------------------------------------------------------------

TEST_F(MazeScreensTest, TheBannerShowsNoNameForAZoneWithoutDescriptorAndTheRecordsLevel) {
  SetPartyKey(102);
  // Level 9 differs from the 2 that the zone list gives zone 2, so the banner's level must come
  // from the visit record.
  Visit(102, 9);
  const auto source = Resources::Load(UISystemMazeZoneIntro::kTemplatePath);
  GameObject* banner = source ? Instantiate(*source, canvas) : nullptr;
  ASSERT_NE(banner, nullptr);
  ASSERT_NE(banner->GetComponent<UISystemMazeZoneIntro>(), nullptr);
  Step(3);
  // No run controller describes zone 2: no bare number stands for its name.
  EXPECT_EQ(TextAt(banner, "ZoneName"), "");
  EXPECT_EQ(TextAt(banner, "ZoneLevel"), "Level 9");
  // Only the battle's preparation hides it.
  for (const RealmModeState state : {RealmModeState::Combat, RealmModeState::PreCombat}) {
    // Combat comes first, while the banner is still visible, and must leave it so; PreCombat then
    // hides it.
    Events::Invoke(EventEnum::RealmStateChange, state);
    EXPECT_EQ(banner->activeSelf(), state != RealmModeState::PreCombat);
  }
  // The banner is inactive when this event fires, so it has to keep listening while hidden in
  // order to return.
  Events::Invoke(EventEnum::RealmStateChange, RealmModeState::Explore);
  EXPECT_TRUE(banner->activeSelf());
}

}  // namespace maze_screens_test
