#include "mapmode/maze/UISystemMazeMainMenu.h"

#include "battle/BattleStatics.h"
#include "battle/modes/BattleModeMaze.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "mapmode/RealmZoneInfo.h"
#include "mapmode/maze/MazeAgent.h"
#include "mapmode/maze/MazeController.h"
#include "mapmode/maze/MazeMode.h"
#include "platform/ComponentRegistry.h"
#include "platform/Text.h"
#include "platform/Transform.h"
#include "state/LocalMaze.h"

UISystemMazeMainMenu::UISystemMazeMainMenu()
    : MapMainMenu({"UISystemMazeBarracks", "UISystemMazeMapViewer", "UISystemMazeKnapsack", "UISystemMazeInfo"}) {}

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

// The artifact panel never opens in the Maze: the button leads to the run's info.
void UISystemMazeMainMenu::OnButtonArtifact() { OnButtonLevel(); }

// ---- The mode's side -------------------------------------------------------------------

RealmModeState UISystemMazeMainMenu::ModeState() const { return MazeMode::state(); }

const Transform* UISystemMazeMainMenu::PlayerTransform() const {
  const MazeAgent* player = MazeMode::player();
  return player ? &player->transform() : nullptr;
}

void UISystemMazeMainMenu::ExitMode() { MazeMode::Exit(); }

bool UISystemMazeMainMenu::AbortModeBattle() {
  auto* battle = dynamic_cast<BattleModeMaze*>(BattleStatics::battleMode());
  if (!battle) return false;
  battle->Abort();
  return true;
}

bool& UISystemMazeMainMenu::AutoEnabled() const { return MazeController::enableAuto; }
bool& UISystemMazeMainMenu::AutoPaused() const { return MazeController::pauseAuto; }

std::optional<bool> UISystemMazeMainMenu::ZoneFacilityUnlocked() const {
  const DataStructure::MazeZoneInfo* zone = LocalMaze::currentZone();
  if (!zone) return std::nullopt;
  return zone->mFacilityUnlocked;
}

bool UISystemMazeMainMenu::CurrentZoneIsRevive() const {
  const RealmZoneInfo* zone = MazeMode::GetCurZone();
  return zone && zone->isReviveZone();
}

// ---- Boss figures ----------------------------------------------------------------------

void UISystemMazeMainMenu::RefreshBossProgress() {
  const DataStructure::MazeZoneInfo* zone = LocalMaze::currentZone();
  if (!zone || zone->mFacilityUnlocked) return;
  const int32_t passed = LocalMaze::GetEventProgress(false);
  if (passed != cachedProgress()) {
    const int32_t total = LocalMaze::GetEventProgress(true);
    ShowBossProgress(passed, total, TextFormat::Format(Localization::Get("explore_boss_progress"), passed, total),
                     "explore_boss_unlocked");
  }
  RefreshBossCount();
}

void UISystemMazeMainMenu::RefreshBossCount() {
  const int32_t left = LocalMaze::GetBossProgress();
  if (left == mBossProgress) return;
  mBossProgress = left;
  SetText(mLabelBossCount, left < 1 ? Localization::Get("legion_catalog_completed")
                                    : TextFormat::Format(Localization::Get("maze_boss_progress"), left));
}
