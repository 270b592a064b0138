/*
 * Opens the run information window and passes a give-up on to the running Realm mode, which ends
 * the run; this screen sends no request itself.
 */
#include "mapmode/realm/UISystemRealmInfo.h"

#include "mapmode/realm/RealmMode.h"
#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "ui/framework/RegisteredScreen.h"

void UISystemRealmInfo::Register() {
  auto r = ComponentRegistry::Register<UISystemRealmInfo>("UISystemRealmInfo");
  UISystem::AddProperties(r);
  RegisteredScreen::RegisterShow("UISystemRealmInfo", [](const RegisteredScreen::ShowArguments&) { Show(); });
}

void UISystemRealmInfo::Show() { (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

void UISystemRealmInfo::GiveUp() {
  // The instance is null when no Realm map runs, so it is tested before use.
  RealmMode* running = RealmMode::instance();
  if (!running) {
    Log::Warning("UISystemRealmInfo: the run was given up with no Realm map running; nothing ends.");
    return;
  }
  running->ManuallySetGameOver();
}
