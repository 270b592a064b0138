// The Maze run's main menu built from its template over the sample tables and a Maze
// season the test sets in the caches. The mode's side (its state, leaving, the running
// battle) is answered by a menu that stands for the mode; time is stepped at 60 frames a
// second, so the menu's 0.3 s tick sees a change within 18 frames.

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "MapMainMenuFixture.h"
#include "MazeCacheFrames.h"
#include "core/TextFormat.h"
#include "mapmode/maze/MazeController.h"
#include "mapmode/maze/MazeModeComponents.h"
#include "mapmode/maze/UISystemMazeMainMenu.h"
#include "platform/Animator.h"
#include "state/LocalMaze.h"
#include "ui/framework/RegisteredScreen.h"

namespace maze_main_menu_tests {

class TestMazeMainMenu : public UISystemMazeMainMenu {
 public:
  static inline RealmModeState state = RealmModeState::Explore;
  static inline bool mazeBattle = true;
  static inline int exits = 0;
  static inline int aborts = 0;

  static void Register() {
    auto r = ComponentRegistry::Register<TestMazeMainMenu>("TestMazeMainMenu");
    AddProperties(r);
  }

 protected:
  RealmModeState ModeState() const override { return state; }
  const Transform* PlayerTransform() const override { return nullptr; }
  void ExitMode() override { ++exits; }
  bool AbortModeBattle() override {
    if (!mazeBattle) return false;
    ++aborts;
    return true;
  }
  bool CurrentZoneIsRevive() const override { return false; }
};

constexpr int32_t kZone = 102;  // chapter 1's second zone: event groups 3 and 4

// The save at the zone, the furthest reached being maxZone, in a season that runs on.
void DeliverSave(int32_t zone, int32_t maxZone) { maze_frames::DeliverSave(zone, maxZone, 1, 4'000'000'000); }
using maze_frames::DeliverZone;
void DeliverGroup(int32_t groupId) { maze_frames::DeliverGroup(groupId, 1); }

class MazeMainMenuTest : public MapMainMenuTest<TestMazeMainMenu> {
 protected:
  MazeMainMenuTest() {
    RegisterMazeModeComponents();
    TestMazeMainMenu::Register();
    TestMazeMainMenu::state = RealmModeState::Explore;
    TestMazeMainMenu::mazeBattle = true;
    TestMazeMainMenu::exits = 0;
    TestMazeMainMenu::aborts = 0;
    MazeController::enableAuto = false;
    MazeController::pauseAuto = false;
    LocalMaze::Clear();
    Localization::Load(
        "realm_party_level=Lv. {0}\nexplore_boss_progress=Events {0}/{1}\nexplore_boss_unlocked=Boss awake\n"
        "maze_boss_progress={0} zones to the boss\nlegion_catalog_completed=Boss reached\n");
    RecordShows({"UISystemMazeBarracks", "UISystemMazeMapViewer", "UISystemMazeKnapsack", "UISystemMazeInfo"});
    Animator::ClearRecords();
  }
  ~MazeMainMenuTest() override {
    MazeController::enableAuto = false;
    MazeController::pauseAuto = false;
    LocalMaze::Clear();
  }

  TestMazeMainMenu& OpenMenu() {
    return MapMainMenuTest::OpenMenu(UISystemMazeMainMenu::kTemplatePath, "UISystemMazeMainMenu", "TestMazeMainMenu");
  }
};

// ---- Resources ----------------------------------------------------------------------------

// A rise of 2 jumps (no count-up, no icons) about 0.1 s after the tick saw it; a credit
// rise of 10 counts up over 2 s with at most one icon a pulse of 0.13 s.
TEST_F(MazeMainMenuTest, ASmallCurrencyRiseJumpsAndACreditRiseOfTenCountsUpForTwoSeconds) {
  LocalRealm::saveState().mCurrency = 500;
  LocalRealm::saveState().mCredit = 40;
  TestMazeMainMenu& menu = OpenMenu();
  EXPECT_EQ(Label("ResourceRoot/Currency/Label"), "500");
  Frames(20);

  LocalRealm::saveState().mCurrency = 502;
  int frames = 0;
  while (!menu.lootAnimationRunning() && frames++ < 30) Frames(1);
  ASSERT_TRUE(menu.lootAnimationRunning());
  int shownAfter = 0;
  while (Label("ResourceRoot/Currency/Label") == "500" && shownAfter++ < 30) Frames(1);
  EXPECT_EQ(Label("ResourceRoot/Currency/Label"), "502");
  EXPECT_NEAR(shownAfter, 6, 1) << "0.1 s at 60 frames a second";
  Frames(100);
  EXPECT_EQ(Count("SetTrigger", "LootCurrency"), 0);

  LocalRealm::saveState().mCredit = 50;
  std::vector<int> creditFrames;  // frames at which the shown credit changed
  std::string last = Label("ResourceRoot/Credit/Label");
  for (int i = 0; i < 300; ++i) {
    Frames(1);
    const std::string now = Label("ResourceRoot/Credit/Label");
    if (now != last) creditFrames.push_back(i);
    last = now;
  }
  EXPECT_EQ(last, "50");
  ASSERT_GE(creditFrames.size(), 2u);
  // 41 shows on the count's first frame, 50 on its last: 2 s apart.
  EXPECT_NEAR(creditFrames.back() - creditFrames.front(), 120, 3);
  const int icons = Count("SetTrigger", "LootCredit");
  EXPECT_GT(icons, 0);
  EXPECT_LE(icons, static_cast<int>(2.0f / 0.13f) + 1);
  EXPECT_LE(icons, 10) << "only when the shown number grew";
  EXPECT_EQ(menu.lootDisplayerCount(), 0) << "the icons are gone once the animation ends";
}

// ---- Boss figures -------------------------------------------------------------------------

TEST_F(MazeMainMenuTest, TheBossBlockCountsTheZonesEventsAndTheChaptersZonesLeft) {
  struct Case {
    const char* name;
    int32_t maxZone;
    int32_t group;
    std::string progress;
    std::string left;
    int unlocks;
  };
  // Chapter 1 has zones 101 to 103; zone 102's groups are 3 and 4.
  const Case cases[] = {
      {"the first of two groups", kZone, 3, "Events 1/2", "2 zones to the boss", 0},
      {"both groups passed", kZone, 4, "Boss awake", "2 zones to the boss", 1},
      // Back in an earlier zone every group counts as passed.
      {"an earlier zone", 103, 3, "Boss awake", "1 zones to the boss", 1},
      {"no zone left before the boss", 999, 3, "Boss awake", "Boss reached", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Animator::ClearRecords();
    DeliverSave(kZone, c.maxZone);
    DeliverZone(kZone, false);
    DeliverGroup(c.group);
    OpenMenu();
    Frames(20);
    EXPECT_EQ(Label("BossMessage/Progress"), c.progress);
    EXPECT_EQ(Label("BossMessage/BossProgress"), c.left);
    Frames(60);
    EXPECT_EQ(Count("SetTrigger", "Unlock"), c.unlocks) << "once";
    Object::DestroyImmediate(mRoot);
    Frames(1);
  }
}

TEST_F(MazeMainMenuTest, TheZonesLeftLabelChangesOnlyWithTheCountAndAfterAZoneEnter) {
  DeliverSave(kZone, kZone);
  DeliverZone(kZone, true);  // the facility open: the tick leaves the boss block alone
  DeliverGroup(3);
  TestMazeMainMenu& menu = OpenMenu();
  EXPECT_EQ(Label("BossMessage/BossProgress"), "2 zones to the boss");
  Text* left = mRoot->GetComponentAt<Text>("BossMessage/BossProgress");
  ASSERT_NE(left, nullptr);
  left->SetText("marked");
  menu.Refresh();
  EXPECT_EQ(Label("BossMessage/BossProgress"), "marked") << "the same count leaves the label untouched";
  DeliverSave(kZone, 999);
  Frames(30);
  EXPECT_EQ(Label("BossMessage/BossProgress"), "marked") << "a zone whose facility is open is not ticked";
  menu.Refresh();
  EXPECT_EQ(Label("BossMessage/BossProgress"), "Boss reached");
}

// ---- Buttons ------------------------------------------------------------------------------

TEST_F(MazeMainMenuTest, TheButtonsOpenTheRunScreensByNameAndTheArtifactButtonOpensTheInfo) {
  OpenMenu();
  for (const char* path : {"SystemButtonLayout/AreaBarracks/ButtonBarracks", "SystemButtonLayout/AreaMap/ButtonMap",
                           "SystemButtonLayout/AreaInventory/ButtonInventory",
                           "SystemButtonLayout/AreaArtifact/ButtonArtifact", "BottomLeft/LevelRoot"})
    EXPECT_TRUE(TapMenu(path)) << path;
  EXPECT_EQ(mOpened, (std::vector<std::string>{"UISystemMazeBarracks", "UISystemMazeMapViewer", "UISystemMazeKnapsack",
                                               "UISystemMazeInfo", "UISystemMazeInfo"}));
  EXPECT_FALSE(Shown(mRoot, "SystemButtonLayout/AreaArtifact/Layout")) << "the artifact panel stays shut";
}

TEST_F(MazeMainMenuTest, TheCloseButtonLeavesTheMapGivesUpAMazeBattleAndLeavesAnyOtherBattleAlone) {
  struct Case {
    RealmModeState state;
    bool mazeBattle;
    int exits, aborts;
  };
  OpenMenu();
  for (const Case& c : {Case{RealmModeState::Explore, true, 1, 0}, Case{RealmModeState::Combat, true, 0, 1},
                        Case{RealmModeState::Combat, false, 0, 0}}) {
    SCOPED_TRACE(static_cast<int>(c.state) * 10 + c.mazeBattle);
    TestMazeMainMenu::state = c.state;
    TestMazeMainMenu::mazeBattle = c.mazeBattle;
    TestMazeMainMenu::exits = 0;
    TestMazeMainMenu::aborts = 0;
    EXPECT_TRUE(TapMenu("ButtonCloseArea/ButtonClose"));
    EXPECT_EQ(TestMazeMainMenu::exits, c.exits);
    EXPECT_EQ(TestMazeMainMenu::aborts, c.aborts);
  }
}

TEST_F(MazeMainMenuTest, TheAutoButtonGlowsWhileTheMenuShowsAndAutoRunIsOffOrPaused) {
  TestMazeMainMenu& menu = OpenMenu();
  Frames(20);
  EXPECT_TRUE(Shown(mRoot, "ButtonAutoArea/ButtonAuto/EffectLight"));
  EXPECT_FALSE(Shown(mRoot, "AutoIndicator"));
  EXPECT_TRUE(TapMenu("ButtonAutoArea/ButtonAuto"));
  Frames(20);
  EXPECT_TRUE(MazeController::enableAuto);
  EXPECT_FALSE(Shown(mRoot, "ButtonAutoArea/ButtonAuto/EffectLight"));
  EXPECT_TRUE(Shown(mRoot, "AutoIndicator"));
  MazeController::pauseAuto = true;
  Frames(20);
  EXPECT_TRUE(Shown(mRoot, "ButtonAutoArea/ButtonAuto/EffectLight"));
  EXPECT_FALSE(Shown(mRoot, "AutoIndicator"));
  // Hidden behind a battle it does not glow.
  menu.Hide();
  Frames(20);
  EXPECT_FALSE(Shown(mRoot, "ButtonAutoArea/ButtonAuto/EffectLight"));
  // A paused run is turned fully on by one tap.
  menu.Show();
  menu.OnButtonAuto();
  EXPECT_TRUE(MazeController::enableAuto);
  EXPECT_FALSE(MazeController::pauseAuto);
}

}  // namespace maze_main_menu_tests
