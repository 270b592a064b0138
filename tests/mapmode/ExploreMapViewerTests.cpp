// The Explore run's map viewer over Explore's sources: the party's zone from the Explore
// save, the visited zones of LocalExplore, the teleport route starting at the save's zone;
// and its scene opened by the game with no Explore map loaded.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ExplorePartyFrames.h"
#include "MapViewerScenes.h"
#include "RealmMarkersFixture.h"
#include "mapmode/MapModeComponents.h"
#include "mapmode/explore/ExploreModeComponents.h"
#include "mapmode/explore/UISystemExploreMapViewer.h"
#include "platform/CanvasGroup.h"
#include "state/LocalExplore.h"

namespace {

using TestExploreMapViewer = map_viewer_test::GridViewer<UISystemExploreMapViewer>;
using map_viewer_test::E;
using map_viewer_test::GridZone;
using map_viewer_test::N;
using map_viewer_test::S;
using map_viewer_test::W;

class ExploreMapViewerTest : public RealmMarkersTest {
 protected:
  ExploreMapViewerTest() {
    RegisterMapModeComponents();
    RegisterExploreModeComponents();
    TestExploreMapViewer::Register("TestExploreMapViewer");
    LocalExplore::ClearAll();
    Localization::Load(
        "ok=OK\ncancel=Cancel\nrealm_zone_level=Level {0}\nrealm_map_zone_info_clear=Level {0} cleared\n"
        "realm_artifact_use_confirm_0=Teleport?\nrealm_map_notation_revive=Spring\n"
        "realm_map_notation_final_boss=Boss\n");
    // Two rows of three zones, joined along each row and between 1 and 4 only:
    //   1 2 3
    //   4 5 6
    TestExploreMapViewer::zones = {GridZone(1, 0, 0, E | S, 1), GridZone(2, 1, 0, W | E, 2), GridZone(3, 2, 0, W, 3),
                                   GridZone(4, 0, 1, N | E, 4), GridZone(5, 1, 1, W | E, 5), GridZone(6, 2, 1, W, 6)};
  }
  ~ExploreMapViewerTest() override {
    TestExploreMapViewer::zones.clear();
    LocalExplore::ClearAll();
    SceneManager::SetSceneRoot(GAME_SOURCE_DIR "/data/Scenes");
  }

  // The party in zone 6 of the save, with 1, 2, 5 and 6 visited (2 cleared).
  static void Run() {
    explore_frames::DeliverSave(6, 6, 0);
    explore_frames::DeliverZone(1, 11, false);
    explore_frames::DeliverZone(2, 12, true);
    explore_frames::DeliverZone(5, 15, false);
    explore_frames::DeliverZone(6, 16, false);
  }
  // Explore's viewer scene with the test's viewer in its place; the viewer once open.
  TestExploreMapViewer& OpenViewer() {
    map_viewer_test::LoadViewerScene("ExploreMapViewer", "UISystemExploreMapViewer", "TestExploreMapViewer");
    Step(4);
    return *UISystem::Get<TestExploreMapViewer>();
  }
  static bool Visible(const GameObject* object) { return object && object->activeInHierarchy(); }
};

TEST_F(ExploreMapViewerTest, TheMapShowsTheExploreSavesZoneAndTheCachesVisits) {
  Run();
  TestExploreMapViewer& viewer = OpenViewer();
  ASSERT_EQ(viewer.zoneEntries().size(), 6u);
  ASSERT_NE(viewer.playerZone(), nullptr);
  EXPECT_EQ(viewer.playerZone()->zoneId(), 6);
  struct Case {
    int16_t zone;
    bool square;
    float alpha;  // of the cell's group; 1 when it has none
    const char* line;
  };
  for (const Case c :
       {Case{1, true, 1.0f, "Level 11"}, Case{2, true, 1.0f, "Level 12 cleared"}, Case{3, false, 0.6f, "Level 3"},
        Case{4, false, 0.3f, "Level 4"}, Case{6, true, 1.0f, "Level 16"}}) {
    const UISystemMapViewer::ZoneEntry* entry = viewer.EntryOf(c.zone);
    ASSERT_NE(entry, nullptr) << c.zone;
    EXPECT_EQ(Visible(entry->square()), c.square) << c.zone;
    const CanvasGroup* group = entry->items()->GetComponent<CanvasGroup>();
    EXPECT_NEAR(group ? group->alpha() : 1.0f, c.alpha, 1e-5f) << c.zone;
    viewer.SelectZone(viewer.EntryOf(c.zone));
    Step();
    EXPECT_EQ(TextAt(&viewer.gameObject(), "Window/Notation/Info/Label"), c.line) << c.zone;
  }
}

TEST_F(ExploreMapViewerTest, TheTeleportIsOfferedForAnotherVisitedZoneAndRoutesFromTheSavesZone) {
  Run();
  map_viewer_test::SetTeleport(1, 0);
  Connect();
  TestExploreMapViewer& viewer = OpenViewer();
  const Ref<TestExploreMapViewer> screen(&viewer);
  struct Case {
    int16_t zone;
    bool offered;
    const char* why;
  };
  for (const Case c : {Case{6, false, "the party's own zone"}, Case{3, false, "never visited"},
                       Case{5, true, "visited"}, Case{1, true, "visited, two zones away"}}) {
    viewer.SelectZone(viewer.EntryOf(c.zone));
    Step();
    EXPECT_EQ(Shown(&viewer.gameObject(), "Window/Notation/ButtonTeleport"), c.offered) << c.why;
  }
  // From 6 the only way to 1 runs through 5 and 4: 1047 names 1 and the zone before it.
  ASSERT_TRUE(Tap(viewer.gameObject().Path() + "/Window/Notation/ButtonTeleport"));
  ASSERT_TRUE(TapPopup("ButtonOK"));
  map_viewer_test::ExpectOneTeleport(Sent(), 1, 4);
  EXPECT_TRUE(!screen || screen->closing());
}

TEST_F(ExploreMapViewerTest, NoteRowsStandAboveThePanelsPlateInTheirReverseOrder) {
  TestExploreMapViewer::zones[2].mFlags = 4 | 8;  // zone 3: a revive spring and the final boss
  Run();
  TestExploreMapViewer& viewer = OpenViewer();
  viewer.SelectZone(viewer.EntryOf(3));
  Step();
  EXPECT_EQ(map_viewer_test::NoteLabels(viewer), (std::vector<std::string>{"Boss", "Spring"}));
  // The plate is drawn first; a row before it would be hidden under it.
  const GameObject* plate = viewer.gameObject().Find("Window/Notation/Plate");
  ASSERT_NE(plate, nullptr);
  for (const Ref<GameObject>& row : viewer.notations())
    EXPECT_GT(row.Get()->GetSiblingIndex(), plate->GetSiblingIndex());
}

TEST_F(ExploreMapViewerTest, TheGamesSceneOpensExploresViewerAndShowsNothingWithoutAMap) {
  // No Explore run has loaded its zones: the viewer opens empty and still closes.
  Run();
  auto* viewer = LoadScreen<UISystemExploreMapViewer>(std::string(UISystemExploreMapViewer::kSceneName).c_str());
  ASSERT_NE(viewer, nullptr);
  EXPECT_TRUE(viewer->zoneEntries().empty());
  EXPECT_EQ(viewer->playerZone(), nullptr);
  viewer->CenterOn();
  viewer->SelectZone(nullptr);
  ASSERT_TRUE(Tap(viewer->gameObject().Path() + "/Window/ButtonClose"));
  EXPECT_TRUE(viewer->closing());
}

}  // namespace
