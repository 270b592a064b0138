/*
 * Points the process-wide folder settings at one data directory and registers a base set of
 * component types, keeping no state of its own.
 */
#include "ClientStartup.h"

#include <filesystem>

#include "battle/BattleComponents.h"
#include "battle/presentation/BattlePresentationComponents.h"
#include "core/CoreComponents.h"
#include "login/LoginComponents.h"
#include "net/NetComponents.h"
#include "platform/AppFolders.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "state/StateComponents.h"
#include "tables/TableComponents.h"
#include "ui/framework/UIFrameworkComponents.h"

void ClientStartup::SetFolders(const Folders& folders) {
  AppFolders::SetDataPath(folders.dataPath);
  // An empty override is skipped, so it leaves a path set by an earlier call in place instead of
  // clearing it.
  if (!folders.streamingAssets.empty()) AppFolders::SetStreamingAssetsPath(folders.streamingAssets);
  if (!folders.persistent.empty()) AppFolders::SetPersistentDataPath(folders.persistent);
  // Both roots derive from dataPath alone: "data" gives data/Resources and data/Scenes, whatever
  // the two overrides say.
  Resources::SetRoot(std::filesystem::path(folders.dataPath) / "Resources");
  SceneManager::SetSceneRoot(std::filesystem::path(folders.dataPath) / "Scenes");
}

// Registers a subset of what ComposeClient does, in the same relative order and without its
// Install calls.
void ClientStartup::RegisterComponents() {
  RegisterCoreComponents();
  RegisterNetComponents();
  RegisterTableComponents();
  RegisterStateComponents();
  RegisterBattleComponents();
  RegisterUIFrameworkComponents();
  RegisterBattlePresentationComponents();
  RegisterLoginComponents();
}
