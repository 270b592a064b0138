// The Explore run's main menu built from its template over the sample tables and an
// Explore season the test sets in the caches. The mode's state and leaving are answered by
// a menu that stands for the mode; the running battle is a real battle-mode object of
// Explore or of another mode, so that the menu's own test of the battle is what decides.
// Time is stepped at 60 frames a second, so the menu's 0.3 s tick sees a change within
// 18 frames.

#include <string>
#include <vector>

#include "ExploreObjectsFrames.h"
#include "MapMainMenuFixture.h"
#include "battle/BattleStatics.h"
#include "battle/modes/BattleModeExplore.h"
#include "battle/modes/BattleModeMaze.h"
#include "mapmode/explore/ExploreController.h"
#include "mapmode/explore/ExploreModeComponents.h"
#include "mapmode/explore/UISystemExploreMainMenu.h"
#include "platform/Animator.h"
#include "ui/framework/RegisteredScreen.h"

namespace explore_main_menu_tests {

using explore_frames::DeliverZone;

// The overrides answer from statics because the template creates the menu itself, so a test can
// set the state before any instance exists. Statics outlive a test, which is why the fixture's
// constructor puts both back.
class TestExploreMainMenu : public UISystemExploreMainMenu {
 public:
  static inline RealmModeState state = RealmModeState::Explore;
  static inline int exits = 0;

  // The class is registered under its own name, which OpenMenu passes as the replacement for the
  // template's UISystemExploreMainMenu.
  static void Register() {
    auto r = ComponentRegistry::Register<TestExploreMainMenu>("TestExploreMainMenu");
    AddProperties(r);
  }

 protected:
  RealmModeState ModeState() const override { return state; }
  const Transform* PlayerTransform() const override { return nullptr; }
  void ExitMode() override { ++exits; }
  bool CurrentZoneIsRevive() const override { return false; }
};

// Battle modes that count their Abort instead of ending a battle nobody set up.
template <class Mode>
class CountingBattle : public Mode {
 public:
  // Each instantiation has its own counter, so aborting the Explore battle never changes the count
  // of the Maze battle.
  static inline int aborts = 0;
  void Abort() override { ++aborts; }
};

constexpr int16_t kZone = 3;

// The argument is the number the menu writes as "Doors {0}"; the save stands in kZone, the same
// zone the enemies are delivered to.
void DeliverSave(int32_t entryTimes) { explore_frames::DeliverSave(kZone, kZone, entryTimes); }

// Enemies of type 0 in the zone, the first `defeated` of them no longer idle.
void DeliverEnemies(int count, int defeated) {
  std::vector<explore_frames::Enemy> enemies;
  // With count 3 and defeated 1 the ids are 100, 101 and 102: 100 is Cleared, the other two stay
  // Idle, and the menu reads "Foes 1/3".
  for (int i = 0; i < count; ++i)
    enemies.push_back({.id = 100 + i,
                       .zone = kZone,
                       .state = i < defeated ? RealmEncounterState::Cleared : RealmEncounterState::Idle});
  explore_frames::DeliverEnemies(enemies);
}

class ExploreMainMenuTest : public MapMainMenuTest<TestExploreMainMenu> {
 protected:
  // The component types are registered before any test opens the template, and every static the
  // tests change is put back, so the order of the tests does not matter.
  ExploreMainMenuTest() {
    RegisterExploreModeComponents();
    TestExploreMainMenu::Register();
    TestExploreMainMenu::state = RealmModeState::Explore;
    TestExploreMainMenu::exits = 0;
    ExploreController::enableAuto = false;
    ExploreController::pauseAuto = false;
    LocalExplore::ClearAll();
    // The two boss texts share no words, so a label shows at once which of the two keys the menu
    // used.
    Localization::Load(
        "realm_party_level=Lv. {0}\nexplore_boss_progress=Foes {0}/{1}\nexplore_boss_unlocked=Boss awake\n"
        "explore_entry_door_times=Doors {0}\n");
    RecordShows(
        {"UISystemExploreBarracks", "UISystemExploreMapViewer", "UISystemExploreKnapsack", "UISystemExploreInfo"});
    // Count reads the animator's records; triggers left from an earlier test would be added to
    // this one's.
    Animator::ClearRecords();
  }
  ~ExploreMainMenuTest() override {
    BattleStatics::Clear();
    ExploreController::enableAuto = false;
    ExploreController::pauseAuto = false;
    LocalExplore::ClearAll();
  }

  // This method hides the base's OpenMenu, so the call inside must name the base class;
  // unqualified, it would find only this version without parameters.
  TestExploreMainMenu& OpenMenu() {
    return MapMainMenuTest::OpenMenu(UISystemExploreMainMenu::kTemplatePath, "UISystemExploreMainMenu",
                                     "TestExploreMainMenu");
  }
};

// ---- The boss block ------------------------------------------------------------------------

TEST_F(ExploreMainMenuTest, TheBossBlockCountsTheZonesDefeatedEnemiesAndPlaysUnlockOnce) {
  struct Case {
    const char* name;
    int enemies, defeated;
    std::string progress;
    // The number of Unlock triggers expected over the whole time the menu is open, not per tick.
    int unlocks;
  };
  const Case cases[] = {
      {"one of three defeated", 3, 1, "Foes 1/3", 0},
      {"every enemy defeated", 3, 3, "Boss awake", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Rows share the zone and the enemy ids 100 to 102, so the cache and the animator's records
    // start empty for each row.
    LocalExplore::ClearAll();
    Animator::ClearRecords();
    DeliverSave(5);
    DeliverZone(kZone, 4, false);
    DeliverEnemies(c.enemies, c.defeated);
    OpenMenu();
    // 20 frames are about 0.33 s, just past the first 0.3 s tick.
    Frames(20);
    EXPECT_EQ(Label("BossMessage/Progress"), c.progress);
    // One more second holds about three further ticks, so a menu that fired the trigger on every
    // tick would be caught with a count above 1.
    Frames(60);
    EXPECT_EQ(Count("SetTrigger", "Unlock"), c.unlocks) << "once";
    // The menu goes at once, so that the next row builds a fresh one and its triggers come from
    // that one alone.
    Object::DestroyImmediate(mRoot);
    Frames(1);
  }
}

TEST_F(ExploreMainMenuTest, TheLastEnemyDefeatedWhileOpenTurnsTheProgressIntoTheUnlockOnce) {
  DeliverSave(5);
  DeliverZone(kZone, 4, false);
  DeliverEnemies(2, 1);
  OpenMenu();
  Frames(20);
  EXPECT_EQ(Label("BossMessage/Progress"), "Foes 1/2");
  // The same two ids come again, now both Cleared: enemy 101 is the one that changes while the
  // menu is open.
  DeliverEnemies(2, 2);
  Frames(60);
  EXPECT_EQ(Label("BossMessage/Progress"), "Boss awake");
  EXPECT_EQ(Count("SetTrigger", "Unlock"), 1);
}

// ---- The door entries ----------------------------------------------------------------------

TEST_F(ExploreMainMenuTest, TheEntryCountIsWrittenAtStartAndOnRefreshOnlyNotOnTheTickOrAZoneReset) {
  DeliverSave(5);
  DeliverZone(kZone, 4, false);
  TestExploreMainMenu& menu = OpenMenu();
  EXPECT_EQ(Label("BossMessage/EntryTimes"), "Doors 5");
  // The save now holds 4, but the label must keep 5 through half a second of ticks and through the
  // reset event with another half second after it.
  DeliverSave(4);
  Frames(30);
  Events::Invoke(EventEnum::RealmZoneResetStart);
  Frames(30);
  EXPECT_EQ(Label("BossMessage/EntryTimes"), "Doors 5");
  menu.Refresh();
  // No frame is stepped after Refresh, so the label has to be written inside the call.
  EXPECT_EQ(Label("BossMessage/EntryTimes"), "Doors 4");
}

// ---- Buttons ------------------------------------------------------------------------------

TEST_F(ExploreMainMenuTest, TheButtonsOpenExploresScreensByNameAndTheAutoButtonHasNoGlow) {
  OpenMenu();
  for (const char* path : {"SystemButtonLayout/AreaBarracks/ButtonBarracks", "SystemButtonLayout/AreaMap/ButtonMap",
                           "SystemButtonLayout/AreaInventory/ButtonInventory",
                           "SystemButtonLayout/AreaArtifact/ButtonArtifact", "BottomLeft/LevelRoot"})
    EXPECT_TRUE(TapMenu(path)) << path;
  // The names stand in the order of the taps; the artifact button and the level block both open
  // UISystemExploreInfo, hence the pair at the end.
  EXPECT_EQ(mOpened,
            (std::vector<std::string>{"UISystemExploreBarracks", "UISystemExploreMapViewer", "UISystemExploreKnapsack",
                                      "UISystemExploreInfo", "UISystemExploreInfo"}));
  // The auto button has to work although its EffectLight child does not exist.
  EXPECT_EQ(mRoot->Find("ButtonAutoArea/ButtonAuto/EffectLight"), nullptr);
  EXPECT_TRUE(TapMenu("ButtonAutoArea/ButtonAuto"));
  Frames(20);
  EXPECT_TRUE(ExploreController::enableAuto);
  EXPECT_TRUE(Shown(mRoot, "AutoIndicator"));
}

TEST_F(ExploreMainMenuTest, TheCloseButtonLeavesTheMapGivesUpAnExploreBattleAndLeavesAnotherModesBattleAlone) {
  TestExploreMainMenu& menu = OpenMenu();
  // The battle objects are woken but never started: the close is asked in the same frame.
  GameObject* exploreBattle = GameObject::Create("ExploreBattle");
  auto* explore = exploreBattle->AddComponent<CountingBattle<BattleModeExplore>>();
  GameObject* mazeBattle = GameObject::Create("MazeBattle");
  auto* maze = mazeBattle->AddComponent<CountingBattle<BattleModeMaze>>();
  struct Case {
    const char* name;
    RealmModeState state;
    BattleModeBase* battle;
    // Expected calls for one close: at most one of the three counts is 1, and with another mode's
    // battle or none in Combat all stay 0.
    int exits, exploreAborts, mazeAborts;
  };
  const Case cases[] = {
      {"exploring", RealmModeState::Explore, nullptr, 1, 0, 0},
      {"an Explore battle", RealmModeState::Combat, explore, 0, 1, 0},
      {"another mode's battle", RealmModeState::Combat, maze, 0, 0, 0},
      {"no battle at all", RealmModeState::Combat, nullptr, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestExploreMainMenu::state = c.state;
    // The counters are static and would otherwise add up from row to row.
    TestExploreMainMenu::exits = 0;
    CountingBattle<BattleModeExplore>::aborts = 0;
    CountingBattle<BattleModeMaze>::aborts = 0;
    // A row without a battle clears the statics; otherwise the last row would still find the Maze
    // battle of the row before.
    if (c.battle) BattleStatics::AttachMode(*c.battle);
    else BattleStatics::Clear();
    menu.OnButtonClose();
    EXPECT_EQ(TestExploreMainMenu::exits, c.exits);
    EXPECT_EQ(CountingBattle<BattleModeExplore>::aborts, c.exploreAborts);
    EXPECT_EQ(CountingBattle<BattleModeMaze>::aborts, c.mazeAborts);
  }
  // The statics let go of the battles before their objects are destroyed, so no destroyed battle
  // stays attached.
  BattleStatics::Clear();
  Object::DestroyImmediate(exploreBattle);
  Object::DestroyImmediate(mazeBattle);
}

}  // namespace explore_main_menu_tests
