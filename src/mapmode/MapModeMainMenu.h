#pragma once
// MapModeMainMenu: the side of MapMainMenu that the Maze's and Explore's menus answer the
// same way, each from its own run controller, touch controller, battle mode and cache:
// the run's state and walker, leaving the run, giving up the mode's own battle, the
// auto-run switches, the current zone record's facility, and the zone's boss-unlock
// progress counted by the cache (done so far, and in all). Both modes' artifact button
// opens the run's info screen. A mode's menu derives from it and adds its own labels.
// Main thread only.
//
//   class UISystemMazeMainMenu
//       : public MapModeMainMenu<MazeMode, MazeController, BattleModeMaze, LocalMaze> { ... };

#include <cstdint>
#include <optional>
#include <string_view>

#include "battle/BattleStatics.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "mapmode/MapMainMenu.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Transform.h"

template <class Mode, class Controller, class Battle, class Cache>
class MapModeMainMenu : public MapMainMenu {
 public:
  // The artifact panel never opens in these modes: the button leads to the run's info.
  void OnButtonArtifact() override { OnButtonLevel(); }

  // Fills the mode's hooks (Hooks: its MapRunHooks) with the menu Menu found under the
  // running map's HUD root: shown and hidden around battles, refreshed after a zone enter.
  template <class Menu, class Hooks>
  static void InstallHooks() {
    Hooks::mainMenuVisible = [](bool visible) {
      if (Menu* menu = RunningMenu<Menu>(visible ? "shown" : "hidden")) {
        if (visible) menu->Show();
        else menu->Hide();
      }
    };
    Hooks::mainMenuRefresh = [] {
      if (Menu* menu = RunningMenu<Menu>("refreshed")) menu->Refresh();
    };
  }

 protected:
  using MapMainMenu::MapMainMenu;

  RealmModeState ModeState() const override { return Mode::state(); }
  const Transform* PlayerTransform() const override {
    const auto* player = Mode::player();
    return player ? &player->transform() : nullptr;
  }
  void ExitMode() override { Mode::Exit(); }
  bool AbortModeBattle() override {
    auto* battle = dynamic_cast<Battle*>(BattleStatics::battleMode());
    if (!battle) return false;
    battle->Abort();
    return true;
  }
  bool& AutoEnabled() const override { return Controller::enableAuto; }
  bool& AutoPaused() const override { return Controller::pauseAuto; }
  std::optional<bool> ZoneFacilityUnlocked() const override {
    const auto* zone = Cache::currentZone();
    if (!zone) return std::nullopt;
    return zone->mFacilityUnlocked;
  }

  // The menu under the running map's HUD root, or null (logged).
  template <class Menu>
  static Menu* RunningMenu(const char* what) {
    Mode* running = Mode::instance();
    GameObject* root = running ? running->mainUIRoot.Get() : nullptr;
    Menu* menu = root ? root->GetComponentAt<Menu>(kObjectName) : nullptr;
    if (!menu) Log::Warning("{0}: no main menu under the map's HUD; it is not {1}.", Mode::kLogOwner, what);
    return menu;
  }

  // The boss banner's progress from the cache's count (with false: done so far; with
  // true: in all), written only while the current zone's record keeps its facility
  // locked and only when the count done has changed.
  void RefreshZoneBossProgress(int32_t (*count)(bool total)) {
    const auto* zone = Cache::currentZone();
    if (!zone || zone->mFacilityUnlocked) return;
    const int32_t done = count(false);
    if (done == cachedProgress()) return;
    const int32_t total = count(true);
    ShowBossProgress(done, total, TextFormat::Format(Localization::Get("explore_boss_progress"), done, total),
                     "explore_boss_unlocked");
  }
};
