// The Realm's season map from its scene over a zone grid the test gives, the run cache
// as the server fills it and a loopback world server that records what is sent; and
// the map cell's frame mesh.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "MapViewerScenes.h"
#include "RealmMarkersFixture.h"
#include "mapmode/MapModeComponents.h"
#include "mapmode/RealmMapCell.h"
#include "mapmode/RealmZoneInfo.h"
#include "mapmode/realm/RealmMode.h"
#include "mapmode/realm/RealmModeComponents.h"
#include "mapmode/realm/UISystemRealmMapViewer.h"
#include "model/WireBlob.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "platform/Button.h"
#include "platform/CanvasGroup.h"
#include "platform/Clock.h"
#include "platform/ComponentRegistry.h"
#include "platform/FakeClock.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "platform/VertexHelper.h"
#include "state/LocalRealm.h"
#include "support/ConfigurationBody.h"
#include "support/SampleTables.h"
#include "support/TestServer.h"
#include "ui/framework/ScreenFixture.h"
#include "ui/framework/UIEnablePinchAndPan.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIWidgetsComponents.h"

namespace {

using TestRealmMapViewer = map_viewer_test::GridViewer<UISystemRealmMapViewer>;

using map_viewer_test::E;
using map_viewer_test::GridZone;
using map_viewer_test::N;
using map_viewer_test::NoteLabels;
using map_viewer_test::S;
using map_viewer_test::W;

class RealmMapViewerTest : public RealmMarkersTest {
 protected:
  static constexpr int32_t kTeleportCooldown = 600;

  RealmMapViewerTest() {
    RegisterMapModeComponents();
    TestRealmMapViewer::Register("TestRealmMapViewer");
    Localization::Load(
        "ok=OK\ncancel=Cancel\nrealm_zone_level=Level {0}\nrealm_map_zone_unknown=Unknown\n"
        "realm_map_zone_info_clear=Level {0} cleared\nrealm_map_notation_revive=Spring\n"
        "realm_map_notation_revive_inactive=Spring used\nrealm_map_notation_final_boss=Boss\n"
        "realm_map_notation_current_loc=Here\nrealm_map_notation_treasure=Treasure\nrealm_artifact_use_confirm_0="
        "Teleport?\n");
    // A 3 x 3 map, every neighbour joined but the middle's west side and the last row's.
    //   101 102 103
    //   104 105 106
    //   107
    TestRealmMapViewer::zones = {GridZone(101, 0, 0, E | S, 1),
                                 GridZone(102, 1, 0, W | E | S, 5),
                                 GridZone(103, 2, 0, W | S, 10, ReviveSpring),
                                 GridZone(104, 0, 1, N | S, 10),
                                 GridZone(105, 1, 1, N | E, 14),
                                 GridZone(106, 2, 1, W | N, 20, FinalBoss),
                                 GridZone(107, 0, 2, N, 15, Treasure)};
  }
  ~RealmMapViewerTest() override {
    TestRealmMapViewer::zones.clear();
    SceneManager::SetSceneRoot(GAME_SOURCE_DIR "/data/Scenes");
  }

  // The scene with the test's viewer in place of the Realm's, loaded as the game loads it.
  TestRealmMapViewer& Open() {
    map_viewer_test::LoadViewerScene("RealmMapViewer", "UISystemRealmMapViewer", "TestRealmMapViewer");
    Step(4);
    auto* screen = UISystem::Get<TestRealmMapViewer>();
    EXPECT_NE(screen, nullptr);
    return *screen;
  }

  // ---- The run as the server sends it
  static void SetPartyZone(int16_t zone) { LocalRealm::saveState().mCurrentZone = zone; }
  static void Visit(int16_t id, int16_t level, bool cleared = false) { LoadZones({{id, level, cleared}}); }
  static void SetTeleport(int32_t uses, int64_t lastUse) { map_viewer_test::SetTeleport(uses, lastUse); }
  // The Realm rules with the teleport's cooldown (every other value 0).
  static void SetTeleportCooldown(int32_t cooldown) {
    std::vector<uint8_t> body = test_support::EmptyConfiguration();
    const std::size_t at = test_support::ConfigurationOffset(
        body, [](const ServerConfiguration& c) { return c.mRealmModule.mMaxBrigadeSize == 1; });
    WireBlob rules;
    rules.I16(0).I16(0).I16(0).I16(0).I16(0).I32(0).F32(0.0f).I16(0).I16(0).I16(0).I16(0);
    rules.I32(cooldown).I32(0).I32(0);
    std::copy(rules.bytes().begin(), rules.bytes().end(), body.begin() + static_cast<std::ptrdiff_t>(at));
    NetReader reader(body);
    ServerReplication replication;
    replication.HandleServerConfigurationLoad(reader);
    ASSERT_EQ(ServerReplication::realmModule().mArtifactCooldown[0], cooldown);
  }
  // The party in 101 with 101, 102 and 103 visited.
  static void StandardRun() {
    SetPartyZone(101);
    Visit(101, 3);
    Visit(102, 6);
    Visit(103, 10);
  }

  bool TapPopupOK() { return TapPopup("ButtonOK"); }
  static bool Shown(const GameObject* object) { return object && object->activeInHierarchy(); }
};

// ---- The cell's frame -------------------------------------------------------------------

TEST_F(RealmMapViewerTest, CellFrameHasAGapInEachConnectedSide) {
  GameObject* object = GameObject::Create("Cell", canvas);
  object->AddComponent<RectTransform>()->SetSizeDelta({90.0f, 90.0f});
  RealmMapCell* cell = object->AddComponent<RealmMapCell>();
  struct Case {
    int32_t connections;
    int quads;
  };
  for (const Case c : {Case{0, 4}, Case{W, 5}, Case{N | S, 6}, Case{15, 8}}) {
    cell->SetConnections(c.connections);
    VertexHelper vh;
    cell->OnPopulateMesh(vh);
    EXPECT_EQ(vh.currentVertCount(), 4 * c.quads) << c.connections;
    EXPECT_EQ(vh.currentIndexCount(), 6 * c.quads) << c.connections;
  }
  // West connected: the west side is two 4-unit lines from the corners to 20 units
  // either side of the centre, overlapping the corners by 2; the east side follows whole.
  cell->SetConnections(W);
  VertexHelper vh;
  cell->OnPopulateMesh(vh);
  const auto corner = [&](int v) { return glm::vec2(vh.vertices()[static_cast<size_t>(v)].position); };
  EXPECT_EQ(corner(0), glm::vec2(-47.0f, 20.0f));
  EXPECT_EQ(corner(2), glm::vec2(-43.0f, 47.0f));
  EXPECT_EQ(corner(4), glm::vec2(-47.0f, -47.0f));
  EXPECT_EQ(corner(6), glm::vec2(-43.0f, -20.0f));
  EXPECT_EQ(corner(8), glm::vec2(43.0f, -47.0f));
  EXPECT_EQ(corner(10), glm::vec2(47.0f, 47.0f));
  EXPECT_EQ(vh.vertices()[1].uv0, glm::vec2(0.0f, 1.0f));
  EXPECT_EQ(std::vector<uint32_t>(vh.indices().begin(), vh.indices().begin() + 6),
            (std::vector<uint32_t>{0, 1, 2, 2, 3, 0}));
  // Writing the same texture asks for nothing; another one does.
  const int revision = cell->meshRevision();
  cell->SetTexture("");
  EXPECT_EQ(cell->meshRevision(), revision);
  cell->SetTexture("UI/Common/Backdrop");
  EXPECT_EQ(cell->meshRevision(), revision + 1);
}

// ---- Opening ----------------------------------------------------------------------------

TEST_F(RealmMapViewerTest, ZonesShowByVisitAndDistance) {
  StandardRun();
  TestRealmMapViewer& viewer = Open();
  ASSERT_EQ(viewer.zoneEntries().size(), 7u);
  ASSERT_NE(viewer.playerZone(), nullptr);
  EXPECT_EQ(viewer.playerZone()->zoneId(), 101);
  struct Case {
    int16_t zone;
    bool square, items;
    float alpha;  // of the items' group; 1 when it has none
  };
  for (const Case c : {Case{101, true, true, 1.0f}, Case{102, true, true, 1.0f}, Case{103, true, true, 1.0f},
                       Case{104, false, true, 0.6f}, Case{105, false, true, 0.3f}, Case{107, false, true, 0.3f},
                       Case{106, false, false, 1.0f}}) {
    const UISystemMapViewer::ZoneEntry* entry = viewer.EntryOf(c.zone);
    ASSERT_NE(entry, nullptr) << c.zone;
    EXPECT_EQ(Shown(entry->square()), c.square) << c.zone;
    EXPECT_EQ(Shown(entry->items()), c.items) << c.zone;
    const CanvasGroup* group = entry->items()->GetComponent<CanvasGroup>();
    EXPECT_NEAR(group ? group->alpha() : 1.0f, c.alpha, 1e-5f) << c.zone;
    EXPECT_TRUE(Shown(entry->root())) << c.zone;
  }
  // Placed on the grid, north up, around the mean of the cells.
  const glm::vec2 centre = viewer.layoutCenter();
  EXPECT_NEAR(centre.x, 6.0f / 7.0f * 90.0f, 1e-3f);
  EXPECT_NEAR(centre.y, 5.0f / 7.0f * 90.0f, 1e-3f);
  const glm::vec2 at = viewer.EntryOf(106)->root()->GetComponent<RectTransform>()->anchoredPosition();
  EXPECT_NEAR(at.x, 180.0f - centre.x, 1e-3f);
  EXPECT_NEAR(at.y, -90.0f - centre.y, 1e-3f);
  EXPECT_EQ(viewer.EntryOf(105)->cell()->connections(), N | E);
  // The far final boss still shows its icon; the party's zone its location icon.
  EXPECT_EQ(viewer.EntryOf(106)->markerLayout()->childCount(), 1);
  EXPECT_EQ(viewer.EntryOf(101)->markerLayout()->childCount(), 1);
  EXPECT_EQ(viewer.selectedZone(), nullptr);
  EXPECT_FALSE(Shown(viewer.gameObject().Find("Window/Notation")));
}

TEST_F(RealmMapViewerTest, ExitMarksShowOnceBetweenVisitedNeighbours) {
  StandardRun();
  // 107 reaches west to where no zone lies.
  TestRealmMapViewer::zones[6].mConnections = W | N;
  LogCapture log;
  TestRealmMapViewer& viewer = Open();
  const auto exits = [&](int16_t zone) {
    std::vector<std::string> names;
    for (const Ref<GameObject>& exit : viewer.EntryOf(zone)->exits()) names.push_back(exit.Get()->name());
    return names;
  };
  using Names = std::vector<std::string>;
  // 102's west neighbour 101 is visited: only 101's east side marks their joint.
  EXPECT_EQ(exits(101), (Names{"ExitEast", "ExitSouth"}));
  EXPECT_EQ(exits(102), (Names{"ExitEast", "ExitSouth"}));
  // 104's north neighbour 101 is visited; 105's north neighbour 102 too.
  EXPECT_EQ(exits(104), (Names{"ExitSouth"}));
  EXPECT_EQ(exits(105), (Names{"ExitEast"}));
  // 107's north neighbour 104 is not: its side marks that joint as well. A missing west
  // neighbour counts as unvisited, and is reported once.
  EXPECT_EQ(exits(107), (Names{"ExitWest", "ExitNorth"}));
  EXPECT_TRUE(exits(106).empty());  // neither visited nor approached
  const auto entries = log.Entries();
  EXPECT_EQ(
      std::count_if(entries.begin(), entries.end(),
                    [](const LogCapture::Entry& e) { return e.message.find("no zone lies") != std::string::npos; }),
      1);
  const GameObject* west = viewer.EntryOf(107)->exits()[0].Get();
  EXPECT_EQ(west->GetComponent<RectTransform>()->anchoredPosition(), glm::vec2(-45.0f, 0.0f));
}

TEST_F(RealmMapViewerTest, ASpentSpringIsGreyAndItsNoteSaysSo) {
  StandardRun();
  Visit(103, 12);  // the spring's zone has moved off its base level
  TestRealmMapViewer& viewer = Open();
  const GameObject* icon = viewer.EntryOf(103)->markerLayout()->GetChild(0);
  EXPECT_EQ(icon->GetComponentAt<Image>("AnimationRoot/Icon")->color(), glm::vec4(0.6f, 0.6f, 0.6f, 1.0f));
  EXPECT_FALSE(icon->GetComponentAt<Animator>("AnimationRoot")->enabled());
  viewer.SelectZone(viewer.EntryOf(103));
  Step();
  EXPECT_EQ(NoteLabels(viewer), (std::vector<std::string>{"Spring used"}));
  EXPECT_EQ(TextAt(&viewer.gameObject(), "Window/Notation/Info/Label"), "Level 12");
}

// ---- Selection --------------------------------------------------------------------------

TEST_F(RealmMapViewerTest, SelectionShowsNotesAndTheZoneText) {
  StandardRun();
  Visit(102, 6, true);
  SetPartyZone(103);  // the spring; the boss zone 106 is one step away
  TestRealmMapViewer& viewer = Open();
  const GameObject& root = viewer.gameObject();
  viewer.SelectZone(viewer.EntryOf(103));
  Step();
  EXPECT_TRUE(Shown(root.Find("Window/Notation")));
  EXPECT_TRUE(Shown(root.Find("Window/Viewport/PinchPanRoot/RotationRoot/Layout/Zone103/Highlight")));
  // Each row goes before the ones already there: the last made reads first.
  EXPECT_EQ(NoteLabels(viewer), (std::vector<std::string>{"Here", "Spring"}));
  struct Case {
    int16_t zone;
    const char* text;
  };
  for (const Case c :
       {Case{102, "Level 6 cleared"}, Case{103, "Level 10"}, Case{106, "Level 20"}, Case{107, "Unknown"}}) {
    viewer.SelectZone(viewer.EntryOf(c.zone));
    Step();
    EXPECT_EQ(TextAt(&root, "Window/Notation/Info/Label"), c.text) << c.zone;
    EXPECT_FALSE(Shown(root.Find("Window/Notation/InfoSkill"))) << c.zone;
  }
  EXPECT_EQ(NoteLabels(viewer), std::vector<std::string>{"Treasure"});
  // Tapping empty map clears the selection; the panel goes 0.3 s later.
  root.GetComponentAt<Button>("Window/Viewport")->onClick().Invoke();
  EXPECT_EQ(viewer.selectedZone(), nullptr);
  Step(4);
  EXPECT_FALSE(Shown(root.Find("Window/Notation")));
}

TEST_F(RealmMapViewerTest, ASelectionRightAfterClearingKeepsThePanel) {
  StandardRun();
  TestRealmMapViewer& viewer = Open();
  viewer.SelectZone(viewer.EntryOf(102));
  Step();
  viewer.SelectZone(nullptr);
  Step();
  viewer.SelectZone(viewer.EntryOf(103));
  Step(6);  // past the clearing's 0.3 s
  EXPECT_TRUE(Shown(viewer.gameObject().Find("Window/Notation")));
}

TEST_F(RealmMapViewerTest, KeyCCentresThePartysZoneAgain) {
  StandardRun();
  TestRealmMapViewer& viewer = Open();
  Step(30);  // the opening's bounds clamp has eased in
  RectTransform* panRoot = viewer.gameObject().GetComponentAt<RectTransform>("Window/Viewport/PinchPanRoot");
  ASSERT_NE(panRoot, nullptr);
  const glm::vec2 centred = panRoot->anchoredPosition();
  // The player drags the map away (inside its bounds).
  panRoot->gameObject().GetComponent<UIEnablePinchAndPan>()->MoveContentTo(centred + glm::vec2(60.0f, -30.0f));
  Step(30);
  ASSERT_NEAR(panRoot->anchoredPosition().x, centred.x + 60.0f, 1.0f);
  Input::InjectKeyDown(KeyCode::C);
  Step(30);
  EXPECT_NEAR(panRoot->anchoredPosition().x, centred.x, 1.0f);
  EXPECT_NEAR(panRoot->anchoredPosition().y, centred.y, 1.0f);
}

// ---- Teleport ---------------------------------------------------------------------------

TEST_F(RealmMapViewerTest, TeleportIsOfferedOnlyWhenAllRulesHold) {
  StandardRun();
  SetTeleportCooldown(kTeleportCooldown);
  struct Case {
    const char* what;
    int32_t uses;
    int64_t lastUse;
    int16_t zone;
    bool offered;
  };
  const int64_t ready = kNow - kTeleportCooldown - 1;
  for (const Case c :
       {Case{"charged, visited, cooled down", 1, ready, 102, true}, Case{"used up", 0, ready, 102, false},
        Case{"not visited", 1, ready, 104, false}, Case{"the party's zone", 1, ready, 101, false},
        Case{"cooldown ends this second", 1, kNow - kTeleportCooldown, 102, false},
        Case{"cooling down", 1, kNow - 10, 102, false}}) {
    SetTeleport(c.uses, c.lastUse);
    TestRealmMapViewer& viewer = Open();
    viewer.SelectZone(viewer.EntryOf(c.zone));
    Step();
    EXPECT_EQ(Shown(viewer.gameObject().Find("Window/Notation/ButtonTeleport")), c.offered) << c.what;
    viewer.Close(0.0f);
    Step(3);
  }
}

TEST_F(RealmMapViewerTest, TeleportSendsTheDestinationAndTheZoneBeforeIt) {
  StandardRun();
  SetTeleportCooldown(kTeleportCooldown);
  SetTeleport(1, 0);
  Connect();
  TestRealmMapViewer& viewer = Open();
  const Ref<TestRealmMapViewer> screen(&viewer);
  viewer.SelectZone(viewer.EntryOf(103));
  Step();
  const GameObject* button = viewer.gameObject().Find("Window/Notation/ButtonTeleport");
  ASSERT_TRUE(Shown(button));
  EXPECT_EQ(button->GetComponent<RectTransform>()->anchoredPosition(), glm::vec2(viewer.buttonTeleportPlacementLower));
  ASSERT_TRUE(Tap(button->Path()));
  ASSERT_TRUE(TapPopupOK());
  const std::vector<ReceivedFrame> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].id, static_cast<uint16_t>(PlayerMessage::RealmArtifactUse));
  WireBlob expected;
  expected.I32(0).I32(103).I32(102);
  EXPECT_EQ(std::vector<uint8_t>(sent[0].body().begin(), sent[0].body().end()), expected.bytes());
  EXPECT_EQ(mBlockedUntil, std::vector<PlayerMessage>{PlayerMessage::RealmArtifactUse});
  EXPECT_TRUE(!screen || screen->closing());
}

TEST_F(RealmMapViewerTest, TeleportToAZoneWithNoRouteSendsNothing) {
  StandardRun();
  // 103 stands alone: nothing joins it to the party's zone.
  for (RealmZoneInfo& zone : TestRealmMapViewer::zones) {
    if (zone.mZoneId == 103) zone.mConnections = 0;
    if (zone.mZoneId == 102) zone.mConnections = W | S;
    if (zone.mZoneId == 106) zone.mConnections = W;
  }
  SetTeleportCooldown(kTeleportCooldown);
  SetTeleport(1, 0);
  Connect();
  TestRealmMapViewer& viewer = Open();
  viewer.SelectZone(viewer.EntryOf(103));
  Step();
  ASSERT_TRUE(Tap(viewer.gameObject().Path() + "/Window/Notation/ButtonTeleport"));
  ASSERT_TRUE(TapPopupOK());
  EXPECT_TRUE(Sent().empty());
  EXPECT_FALSE(viewer.closing());
}

TEST_F(RealmMapViewerTest, TheWindowsCloseButtonClosesTheMap) {
  StandardRun();
  Connect();
  TestRealmMapViewer& viewer = Open();
  Step();
  ASSERT_TRUE(Tap(viewer.gameObject().Path() + "/Window/ButtonClose"));
  EXPECT_TRUE(viewer.closing());
}

}  // namespace
