/*
 * Connects the Arena screens to code that does not call them directly. One function registers the
 * component types; the other stores callbacks in LocalArena, which report the battle just left,
 * open the matching screen and show notices, and ties LocalArena to the start of a castle session.
 */
#include "modes/arena/ArenaComponents.h"

#include <memory>

#include "battle/BattlePersistentInfo.h"
#include "core/Localization.h"
#include "hub/CastleSessionListener.h"
#include "model/BattleMode.h"
#include "model/ReplayType.h"
#include "state/LocalArena.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UISystemTray.h"

#include "modes/arena/UIModuleArenaChallenge.h"
#include "modes/arena/UIModuleArenaDefenseRecord.h"
#include "modes/arena/UIModuleArenaEntrance.h"
#include "modes/arena/UIModuleArenaLeaderboard.h"
#include "modes/arena/UIModuleArenaRewards.h"
#include "modes/arena/UISystemArena.h"

void RegisterArenaComponents() {
  // UISystemArena, UIModuleArenaEntrance
  UISystemArena::Register();
  UIModuleArenaEntrance::Register();

  // UIModuleArenaChallenge
  UIModuleArenaChallenge::Register();

  // UIModuleArenaRewards, UIModuleArenaLeaderboard, UIModuleArenaDefenseRecord
  UIModuleArenaRewards::Register();
  UIModuleArenaLeaderboard::Register();
  UIModuleArenaDefenseRecord::Register();
}

namespace {
// Kept at file scope so that the pointer given to Install outlives InstallArenaHooks.
std::shared_ptr<CastleSessionListener> gCastleReturn;
}  // namespace

void InstallArenaHooks() {
  // UISystemArena, UIModuleArenaEntrance: LocalArena's castle return and notices.
  LocalArena::lastBattleReturn = [] {
    if (BattlePersistentInfo::mode() == BattleMode::Arena) return LocalArena::BattleReturn::Battle;
    // A replay counts only when it is an Arena one; replays of other kinds fall through to None.
    if (BattlePersistentInfo::mode() == BattleMode::Replay && BattlePersistentInfo::replayType() == ReplayType::Arena)
      return LocalArena::BattleReturn::DefenseReplay;
    return LocalArena::BattleReturn::None;
  };
  LocalArena::screenOpener = [](LocalArena::BattleReturn origin) {
    UISystemTray::StoreTab(UISystemTray::TrayButton::Adventure);
    // After a defence replay the player lands back on the defence record; other origins open the
    // Arena screen itself.
    if (origin == LocalArena::BattleReturn::DefenseReplay) UISystemArena::ShowAndOpenDefenseRecord();
    else UISystemArena::Show(true);
  };
  LocalArena::noticePresenter = [](const std::string& key) {
    if (UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get(key))) box->SetButtonLayout(1);
  };
  CastleSessionListener::Install(gCastleReturn, &LocalArena::OnCastleSessionStart);
}
