/*
 * Keeps track of the one open game-over screen so that static calls can reach it. Init stores the
 * screen in gCurrent, Current and CloseCurrent work through that reference, and SendGiveUp
 * supplies the Realm's own request.
 */
#include "mapmode/realm/UISystemRealmGameOver.h"

#include <string>

#include "net/ServerRequest.h"
#include "platform/ComponentRegistry.h"
#include "platform/SceneManager.h"
#include "ui/framework/RegisteredScreen.h"

namespace realm_game_over {

// Typed as the base class because the shared OpenScreen and CloseScreen helpers are given it.
Ref<MapGameOver> gCurrent;

}  // namespace realm_game_over

void UISystemRealmGameOver::Register() {
  using S = UISystemRealmGameOver;
  auto registration = ComponentRegistry::Register<S>("UISystemRealmGameOver");
  AddGameOverEntryPoints<S>(UISystem::AddProperties(registration));
  RegisteredScreen::RegisterShow("UISystemRealmGameOver", [](const RegisteredScreen::ShowArguments&) { Show(); });
}

void UISystemRealmGameOver::Show() { (void)SceneManager::LoadScene(std::string(kSceneName), LoadSceneMode::Additive); }

UISystemRealmGameOver* UISystemRealmGameOver::Current() {
  // The downcast holds because Init stores only a UISystemRealmGameOver here.
  return static_cast<UISystemRealmGameOver*>(OpenScreen(realm_game_over::gCurrent));
}

bool UISystemRealmGameOver::CloseCurrent() { return CloseScreen(realm_game_over::gCurrent); }

void UISystemRealmGameOver::Init() {
  realm_game_over::gCurrent = Ref<MapGameOver>(this);
  MapGameOver::Init();
}

void UISystemRealmGameOver::SendGiveUp() { ServerRequest::RealmGameOver(); }
