/*
 * Adds the Maze's own parts to the shared main menu: the names of the screens it opens, the test
 * for a revive zone and the boss figures. Init and PostInit run the base step first, then bind and
 * fill the count of what is left before the boss.
 */
#include "mapmode/maze/UISystemMazeMainMenu.h"

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "mapmode/RealmZoneInfo.h"
#include "mapmode/maze/MazeMode.h"
#include "platform/ComponentRegistry.h"
#include "platform/Text.h"
#include "state/LocalMaze.h"

UISystemMazeMainMenu::UISystemMazeMainMenu()
    : Base({"UISystemMazeBarracks", "UISystemMazeMapViewer", "UISystemMazeKnapsack", "UISystemMazeInfo"}) {}

void UISystemMazeMainMenu::Register() {
  auto r = ComponentRegistry::Register<UISystemMazeMainMenu>("UISystemMazeMainMenu");
  AddProperties(r);
}

void UISystemMazeMainMenu::Init() {
  MapMainMenu::Init();
  mLabelBossCount = BindAt<Text>("BossMessage/BossProgress");
}

void UISystemMazeMainMenu::PostInit() {
  MapMainMenu::PostInit();
  RefreshBossCount();
}

// ---- The mode's side -------------------------------------------------------------------

bool UISystemMazeMainMenu::CurrentZoneIsRevive() const {
  // Without a descriptor for the current zone the answer is no.
  const RealmZoneInfo* zone = MazeMode::GetCurZone();
  return zone && zone->isReviveZone();
}

// ---- Boss figures ----------------------------------------------------------------------

void UISystemMazeMainMenu::RefreshBossProgress() {
  // With no zone record, or once the zone's facility is unlocked, both figures stay as they were
  // last drawn.
  if (!LocalMaze::currentZone() || LocalMaze::currentZone()->mFacilityUnlocked) return;
  RefreshZoneBossProgress(&LocalMaze::GetEventProgress);
  RefreshBossCount();
}

void UISystemMazeMainMenu::RefreshBossCount() {
  const int32_t left = LocalMaze::GetBossProgress();
  // The text is rebuilt only when the count changes. The cache starts at -1, so a first count of 0
  // or more is drawn: 3 is formatted into the progress text, 0 shows the completed text.
  if (left == mBossProgress) return;
  mBossProgress = left;
  SetText(mLabelBossCount, left < 1 ? Localization::Get("legion_catalog_completed")
                                    : TextFormat::Format(Localization::Get("maze_boss_progress"), left));
}
