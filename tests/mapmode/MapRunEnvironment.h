#pragma once
// What the Maze's and Explore's run tests set up around a run and take down after it:
// the sample streaming assets and a persistent folder, the asset bundles, the component
// types of the libraries up to the Realm's (with its hooks), the main canvas and the
// server's time; and afterwards every hook, cache and folder back as a fresh process has
// them. The mode's own components, hooks and tables are the caller's.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "battle/BattleComponents.h"
#include "battle/BattleEntranceHooks.h"
#include "battle/modes/BattleModeHooks.h"
#include "battle/presentation/BattlePresentationComponents.h"
#include "core/ABM.h"
#include "core/CoreComponents.h"
#include "hub/CastleSession.h"
#include "mapmode/MapModeComponents.h"
#include "mapmode/ZoneCaches.h"
#include "mapmode/realm/RealmModeComponents.h"
#include "net/ServerReplication.h"
#include "platform/AppFolders.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/PlatformComponents.h"
#include "platform/Ref.h"
#include "render/RenderComponents.h"
#include "support/MainCanvas.h"
#include "ui/framework/UIFrameworkComponents.h"
#include "ui/framework/UIStatics.h"
#include "ui/framework/UISystem.h"
#include "ui/widgets/UIWidgetsComponents.h"

namespace map_run {

inline void SetUpRunEnvironment(const std::string& persistent, int64_t serverTime) {
  ClearMapModeCaches();
  AppFolders::SetStreamingAssetsPath((std::filesystem::path(GAME_SOURCE_DIR) / "data" / "StreamingAssets").string());
  AppFolders::SetPersistentDataPath(persistent);
  (void)GameObject::Create("Managers")->AddComponent<ABM>();
  ABM::StartUp();
  RegisterPlatformComponents();
  RegisterCoreComponents();
  RegisterUIFrameworkComponents();
  RegisterMapModeComponents();
  RegisterUIWidgetsComponents();
  RegisterBattleComponents();
  RegisterBattlePresentationComponents();
  RegisterRealmModeComponents();
  RegisterRenderComponents();
  InstallRealmModeHooks();
  CreateMainCanvas();
  UIStatics::ResetCanvas();
  ServerReplication::RecordServerTime(serverTime);
  CastleSession::Reset();
}

// The run taken down: every screen closed, the run's objects gone (a step lets their
// destruction settle), the encounters' registry emptied, the mode's statics, hooks and
// auto-run back to their defaults.
template <class Mode, class Encounter, class Hooks, class Controller>
void EndRun(std::vector<Ref<GameObject>>& objects, Engine& engine) {
  UISystem::CloseAll();
  for (const Ref<GameObject>& o : objects) Object::DestroyImmediate(o.Get());
  engine.Step(0.02f);
  Encounter::ClearAll();
  Mode::ResetStatics();
  Hooks::Reset();
  Controller::enableAuto = false;
  Controller::pauseAuto = false;
  Controller::mAutoRunToSetLocation = false;
}

inline void TearDownRunEnvironment() {
  BattleModeHooks::Reset();
  BattleEntranceHooks::Reset();
  CastleSession::Reset();
  ServerReplication::Reset();
  ClearMapModeCaches();
  ABM::Clear();
  AppFolders::Reset();
}

}  // namespace map_run
