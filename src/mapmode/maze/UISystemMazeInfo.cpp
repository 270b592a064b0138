#include "mapmode/maze/UISystemMazeInfo.h"

#include "net/ServerRequest.h"
#include "platform/ComponentRegistry.h"
#include "platform/SceneManager.h"
#include "ui/framework/RegisteredScreen.h"

void UISystemMazeInfo::Register() {
  auto r = ComponentRegistry::Register<UISystemMazeInfo>("UISystemMazeInfo");
  UISystem::AddProperties(r);
  RegisteredScreen::RegisterShow("UISystemMazeInfo", [](const RegisteredScreen::ShowArguments&) { Show(); });
}

void UISystemMazeInfo::Show() { (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

void UISystemMazeInfo::GiveUp() {
  // The server ends the run; its reply runs the run's game-over process, which offers
  // the talents still pending and leaves for the castle.
  ServerRequest::MazeGameReset();
}
