// The Explore map's markers: the boss's team (the leader first, no second leader, empty
// places skipped, no more heroes than slots), its lock and its ultra icons with their
// tooltips; the door's preview of the zone behind it (its record's level or its base
// level, 0 for revive and treasure zones, a cage zone's note); the camp's reset limit of
// the save's zone.

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ExploreObjectsFrames.h"
#include "RealmMarkersFixture.h"
#include "mapmode/explore/UISystemExploreMarkers.h"
#include "platform/Image.h"
#include "platform/Sprite.h"
#include "platform/Texture2D.h"
#include "state/LocalExplore.h"
#include "tables/ExploreEnemyTable.h"
#include "tables/GearTable.h"
#include "ui/framework/TooltipsTrigger.h"
#include "ui/framework/UISystemTooltips.h"

namespace {

using explore_frames::DeliverEnemies;
using explore_frames::DeliverSave;
using explore_frames::DeliverZone;

// The Explore markers over zone descriptors, a walker and a state the test sets.
class TestExploreMarkers : public UISystemExploreMarkers {
 public:
  // A std::map keeps its elements in place when others are added, so the reference returned by
  // Zone() and the pointers from ZoneInfo stay valid until the map is cleared.
  static inline std::map<int32_t, RealmZoneInfo> zones;

  static void Register() {
    auto r = ComponentRegistry::Register<TestExploreMarkers>("TestExploreMarkers");
    AddMarkerProperties(r);
  }

 protected:
  // An id without a descriptor gives null; the door test uses this with zone 999, whose preview
  // then reads level 0.
  const RealmZoneInfo* ZoneInfo(int32_t zoneId) const override {
    const auto found = zones.find(zoneId);
    return found == zones.end() ? nullptr : &found->second;
  }
  const Transform* PlayerTransform() const override { return nullptr; }
  bool Exploring() const override { return true; }
};

// Returns the whole table as text so that a test can append or alter rows before loading it. A
// file that cannot be opened gives an empty string, not an error.
std::string SampleText(const char* table) {
  std::ifstream in(std::string(GAME_SOURCE_DIR "/data/Bundles/tables/") + table + ".txt");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class ExploreMarkersTest : public RealmMarkersTest {
 protected:
  ExploreMarkersTest() {
    TestExploreMarkers::Register();
    TestExploreMarkers::zones.clear();
    LocalExplore::ClearAll();
    Localization::Load(
        "ok=OK\ncancel=Cancel\nrealm_portal_preview=Level {0}\nrealm_zone_cage=(cage)\n"
        "realm_reset_limit_reached=At the limit\nrealm_reset_confirm=Raise the zone?\n"
        "gear_name_21011=Blade Storm\ngear_desc_21011=Strikes every foe.\n");
    // Beside the sample rows: the leader in place 1 with another kind twice; the leader's
    // kind twice with an empty place; empty places around the leader; four kinds.
    ExploreEnemyTable().Load(SampleText("ExploreEnemyData") +
                                 "\n9001 1 1 1001 0 0 0 1 1 110 0 1 103 1 1 110 2 1 111 0 1 0 1 70 2 25 3 5\n"
                                 "9002 1 1 1001 0 0 0 1 0 104 0 1 104 0 1 0 0 1 104 0 1 0 1 70 2 25 3 5\n"
                                 "9003 1 1 1001 0 0 0 1 2 0 0 1 105 0 1 101 0 1 101 0 1 0 1 70 2 25 3 5\n"
                                 "9004 1 1 1001 0 0 0 1 0 101 0 1 102 0 1 103 0 1 104 0 1 0 1 70 2 25 3 5\n",
                             false);
  }
  // The ultra test loads an altered gear table, so the sample one is loaded again here for
  // whatever test runs next.
  ~ExploreMarkersTest() override {
    LocalExplore::ClearAll();
    TestExploreMarkers::zones.clear();
    GearTable().Load(SampleText("GearData"), false);
  }

  TestExploreMarkers& OpenExplore() {
    GameObject* root =
        InstantiateAs(UISystemExploreMarkers::kTemplatePath, "UISystemExploreMarkers", "TestExploreMarkers");
    Step();
    auto* screen = root ? root->GetComponent<TestExploreMarkers>() : nullptr;
    // EXPECT is used because ASSERT returns without a value and so cannot stand in a function that
    // returns a reference.
    EXPECT_NE(screen, nullptr);
    return *screen;
  }
  // The descriptor is created on first use and overwritten on a repeated call with the same id.
  // Flags default to 0, an ordinary zone.
  static RealmZoneInfo& Zone(int32_t id, int16_t baseLevel, int16_t maxLevel, int32_t flags = 0) {
    RealmZoneInfo& info = TestExploreMarkers::zones[id];
    info.mZoneId = static_cast<int16_t>(id);
    info.mBaseLevel = baseLevel;
    info.mMaxLevel = maxLevel;
    info.mFlags = flags;
    return info;
  }
  // The kind selects the row of the enemy table and so the team. Id 70 and zone 301 match the boss
  // that the lock test delivers to the cache, and the zone is the one whose enemies decide the
  // lock.
  static DataStructure::ExploreEnemyInfo Boss(int32_t kind, int16_t level = 12) {
    DataStructure::ExploreEnemyInfo boss;
    boss.mID = 70;
    boss.mZone = 301;
    boss.mType = RealmEncounterType::Boss;
    boss.mKind = kind;
    boss.mLevel = level;
    return boss;
  }
  // Slots count from 0: slot 0 gives "Layout/Slot0/UltraIcon".
  static Image* UltraIcon(const UISystemMapMarkers::PlaceMarker& marker, int slot) {
    return marker.root()->GetComponentAt<Image>(("Layout/Slot" + std::to_string(slot) + "/UltraIcon").c_str());
  }
};

// ---- The boss ------------------------------------------------------------------------

TEST_F(ExploreMarkersTest, TheBossTeamShowsTheLeaderFirstOnceSkipsEmptyPlacesAndFillsNoMoreThanItsSlots) {
  TestExploreMarkers& screen = OpenExplore();
  struct Case {
    int32_t kind;
    std::vector<int32_t> lineUp;
  };
  // Row 9001 holds 110, 103, 110, 111 with the leader in place 1: 103 comes first, the others
  // follow in order, and the repeated 110 stays. Row 9002 holds 104, 104, empty, 104: only the
  // leader is left, since his own kind is not shown again. Row 9003 holds empty, 105, 101, 101
  // with the leader in place 2, which gives 101, 105. Kind 77777 has no row and gives an empty
  // team, but still a marker.
  for (const Case& c : {Case{101, {110, 101, 107}}, Case{9001, {103, 110, 110, 111}}, Case{9002, {104}},
                        Case{9003, {101, 105}}, Case{77777, {}}}) {
    SCOPED_TRACE(c.kind);
    auto* marker = screen.AddBossMarker(Anchor(0, 0), Boss(c.kind), nullptr);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->lineUp(), c.lineUp);
    // A slot is visible exactly when the team reaches it: a team of two shows slots 0 and 1 and
    // hides 2 and 3.
    for (std::size_t slot = 0; slot < 4; ++slot)
      EXPECT_EQ(Shown(marker->root(), ("Layout/Slot" + std::to_string(slot)).c_str()), slot < c.lineUp.size())
          << "no empty card beside the team: slot " << slot;
    EXPECT_TRUE(Shown(marker->root(), "Button/Lock") || Shown(marker->root(), "Button/Battle"))
        << "the icons show without heroes too";
  }

  // A template with three slots shows the first three of four heroes.
  GameObject* boss = screen.gameObject().Find("BossTemplate");
  ASSERT_NE(boss, nullptr);
  // The slot is taken from the template, so it affects only markers added from here on. Row 9004
  // has its leader in place 0, so the order stays 101, 102, 103 and 104 finds no slot.
  Object::DestroyImmediate(boss->Find("Layout/Slot3"));
  auto* marker = screen.AddBossMarker(Anchor(0, 0), Boss(9004), nullptr);
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->lineUp(), (std::vector<int32_t>{101, 102, 103}));
}

TEST_F(ExploreMarkersTest, TheBossIsLockedWhileAnOrdinaryEnemyOfTheZoneIsIdleAndAMarkerKeepsWhatItShowedWhenAdded) {
  TestExploreMarkers& screen = OpenExplore();
  DeliverSave(301, 301, 1);
  // Enemy 1 is the only one that holds the lock: 2 is already cleared, 70 is the boss itself and 3
  // stands in zone 302.
  DeliverEnemies({{1, 301},
                  {2, 301, RealmEncounterType::Enemy, RealmEncounterState::Cleared},
                  {70, 301, RealmEncounterType::Boss},
                  {3, 302}});
  auto* locked = screen.AddBossMarker(Anchor(0, 0), Boss(101), nullptr);
  ASSERT_NE(locked, nullptr);
  EXPECT_TRUE(Shown(locked->root(), "Button/Lock"));
  EXPECT_FALSE(Shown(locked->root(), "Button/Battle"));

  // The last ordinary enemy falls (the idle boss and another zone's enemy do not count).
  DeliverEnemies({{1, 301, RealmEncounterType::Enemy, RealmEncounterState::ClearedWithLoot}});
  // The delivery names only enemy 1, and ClearedWithLoot counts as beaten although its treasure
  // still waits. The step gives the old marker the chance to change, which it must not take.
  Step();
  EXPECT_TRUE(Shown(locked->root(), "Button/Lock")) << "not refreshed by itself";
  // The lock is worked out when a marker is added, so a second marker is needed to see the new
  // state.
  auto* open = screen.AddBossMarker(Anchor(0, 0), Boss(101), nullptr);
  ASSERT_NE(open, nullptr);
  EXPECT_TRUE(Shown(open->root(), "Button/Battle"));
  EXPECT_FALSE(Shown(open->root(), "Button/Lock"));

  // A tap on the marker runs the encounter's callback.
  int taps = 0;
  screen.Remove(*open->anchor());
  auto* tapped = screen.AddBossMarker(Anchor(0, 0), Boss(101), [&] { ++taps; });
  Step(3);
  ASSERT_TRUE(Tap(tapped->root()->Path() + "/Button"));
  EXPECT_EQ(taps, 1);
}

TEST_F(ExploreMarkersTest, AHerosLastUltraShowsItsMiniIconWithItsTooltipAndAHeroWithoutOneShowsNone) {
  ASSERT_TRUE(SpriteAtlas::Load(
      R"({"name": "ExploreMarkersTest", "texture": "ExploreMarkersTest.png", "width": 8, "height": 8,
          "sprites": {"icon/skill/ultra_101_Mini": {"rect": [0, 0, 8, 8]}}})",
      std::make_shared<Texture2D>("ExploreMarkersTest.png", 8, 8, Texture2D::Format::RGBA32), "ExploreMarkersTest"));
  (void)SceneManager::LoadScene(UISystemTooltips::kSceneName, LoadSceneMode::Additive);
  // The additive scene needs a frame before its screen can be found. It has to be there before the
  // markers are added, because without it the icon gets no tooltip.
  Step();
  ASSERT_NE(UISystemTooltips::Get(), nullptr);
  TestExploreMarkers& screen = OpenExplore();
  // A boss without a row has no heroes, so slot 0 keeps the icon state of the template; this is
  // the value a hero without an ultra is compared with below.
  const bool template_shown = UltraIcon(*screen.AddBossMarker(Anchor(0, 0), Boss(77777), nullptr), 0)->enabled();

  // Hero 101's default gears hold one ultra, 21011 (icon/skill ultra_101).
  auto* marker = screen.AddBossMarker(Anchor(0, 0), Boss(9004), nullptr);
  ASSERT_NE(marker, nullptr);
  Image* icon = UltraIcon(*marker, 0);
  ASSERT_NE(icon, nullptr);
  EXPECT_TRUE(icon->enabled());
  // The sprite is the gear's own icon, ultra_101, with "_Mini" added; the atlas loaded above holds
  // just this name.
  EXPECT_EQ(icon->sprite(), "icon/skill/ultra_101_Mini");
  const TooltipsTrigger* tip = icon->gameObject().GetComponent<TooltipsTrigger>();
  ASSERT_NE(tip, nullptr);
  // Caption and content come from the texts gear_name_21011 and gear_desc_21011, that is, by the
  // gear's id and not the hero's.
  EXPECT_EQ(tip->caption(), "Blade Storm");
  EXPECT_EQ(tip->content(), "Strikes every foe.");

  // With 21011 a passive, hero 101 has no ultra: the icon keeps its template state.
  std::string gears = SampleText("GearData");
  const std::size_t at = gears.find("21011 1 0 0 ");
  // Without this check a changed sample row would make replace throw on npos instead of failing
  // with a clear message.
  ASSERT_NE(at, std::string::npos);
  // Old and new text are both 12 characters long and differ only in the fourth value, so the rest
  // of the row stays as it was.
  gears.replace(at, 12, "21011 1 0 1 ");
  GearTable().Load(gears, false);
  // The icon is filled when the marker is added, so the altered table shows only on a new marker.
  auto* plain = screen.AddBossMarker(Anchor(0, 0), Boss(9004), nullptr);
  Image* none = UltraIcon(*plain, 0);
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->enabled(), template_shown);
  EXPECT_EQ(none->gameObject().GetComponent<TooltipsTrigger>(), nullptr);
}

TEST_F(ExploreMarkersTest, WithoutTheTooltipsScreenTheUltraIconGetsNoTooltip) {
  TestExploreMarkers& screen = OpenExplore();
  auto* marker = screen.AddBossMarker(Anchor(0, 0), Boss(9004), nullptr);
  ASSERT_NE(marker, nullptr);
  // The marker is still built; only the trigger is left out.
  EXPECT_EQ(UltraIcon(*marker, 0)->gameObject().GetComponent<TooltipsTrigger>(), nullptr);
}

// ---- Doors ---------------------------------------------------------------------------

TEST_F(ExploreMarkersTest, ADoorPreviewsTheZoneBehindItFromItsRecordOrItsBaseLevelWithACageZonesNote) {
  TestExploreMarkers& screen = OpenExplore();
  SetSave(10, 1, 0);
  DeliverSave(301, 303, 1);
  // Base level 8 against a record at 15: the preview reads 15, so the record wins. Zone 303 has no
  // record and shows its base level 13.
  Zone(302, 8, 30);
  Zone(303, 13, 30);
  Zone(304, 6, 30);
  // Zone 305 has a record at level 20 and still previews as 0: the revive flag goes before the
  // record. Treasure zone 306 gives 0 without one.
  Zone(305, 20, 30, ReviveSpring);
  Zone(306, 20, 30, Treasure);
  // Four equal cage zones differ only in their records. The note stays without a record (307) and
  // with one at base level 14 still caged (308); it goes when the facility is unlocked (309) or
  // the level has risen to 16 (310).
  Zone(307, 14, 30, Cage);
  Zone(308, 14, 30, Cage);
  Zone(309, 14, 30, Cage);
  Zone(310, 14, 30, Cage);
  // Zone 302's record is at level 15; the cage zones' records: 308 at its base level and
  // still caged, 309 at its base level with its facility unlocked, 310 raised past it.
  DeliverZone(302, 15, false);
  DeliverZone(305, 20, false);
  DeliverZone(308, 14, false);
  DeliverZone(309, 14, true);
  DeliverZone(310, 16, false);
  struct Case {
    int32_t zone;
    // The colour is part of the expected text: levels 0 and 6 are green, 13 is amber, and 14 to 16
    // are red.
    const char* text;
  };
  for (const Case& c :
       {Case{302, "Level <color=#ff8080>15</color>"}, Case{303, "Level <color=#ffc320>13</color>"},
        Case{304, "Level <color=#50ff60>6</color>"}, Case{305, "Level <color=#50ff60>0</color>"},
        Case{306, "Level <color=#50ff60>0</color>"}, Case{307, "Level <color=#ff8080>14</color> (cage)"},
        Case{308, "Level <color=#ff8080>14</color> (cage)"}, Case{309, "Level <color=#ff8080>14</color>"},
        Case{310, "Level <color=#ff8080>16</color>"}, Case{999, "Level <color=#50ff60>0</color>"}}) {
    SCOPED_TRACE(c.zone);
    UISystemMapMarkers::PortalMarker* marker = screen.AddPortalMarker(Anchor(0, 0), 301, c.zone, false, nullptr);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(TextAt(marker->root(), "Desc/Label"), c.text);
  }
  // The same door with the locked flag set: its button shows the lock in place of the portal.
  auto* locked = screen.AddPortalMarker(Anchor(0, 0), 301, 302, true, nullptr);
  EXPECT_TRUE(Shown(locked->root(), "Button/Lock"));
  EXPECT_FALSE(Shown(locked->root(), "Button/Portal"));
}

// ---- The camp ------------------------------------------------------------------------

TEST_F(ExploreMarkersTest, TheCampsResetStopsAtTheMaximumLevelOfTheZoneTheSaveStandsIn) {
  // The connection lets the last check see what was sent; the reset message would appear there as
  // 1020.
  Connect();
  TestExploreMarkers& screen = OpenExplore();
  Zone(301, 1, 6);
  Zone(302, 6, 12);
  struct Case {
    int32_t zone;
    int16_t level;
    const char* text;
  };
  // Zone 302 may still rise from 11 to its maximum 12, and at 12 it stops. The last row stands in
  // zone 301 at 6, its own maximum; measured against zone 302's 12 it would still ask.
  for (const Case& c :
       {Case{302, 11, "Raise the zone?"}, Case{302, 12, "At the limit"}, Case{301, 6, "At the limit"}}) {
    SCOPED_TRACE(c.zone);
    DeliverSave(c.zone, 302, 1);
    DeliverZone(c.zone, c.level, true);
    screen.OnButtonReset();
    EXPECT_EQ(PopupText(), c.text);
    // Cancel is tried first, and OK is pressed only when there is no Cancel to tap. In the other
    // order the question would be confirmed and the reset sent.
    ASSERT_TRUE(TapPopup("ButtonCancel") || TapPopup("ButtonOK"));
  }
  EXPECT_EQ(Count(SentIds(), 1020), 0) << "nothing confirmed";
}

}  // namespace
