#include "mapmode/maze/UISystemMazeGameOver.h"

#include <string>

#include "net/ServerRequest.h"
#include "platform/ComponentRegistry.h"
#include "platform/SceneManager.h"
#include "ui/framework/RegisteredScreen.h"

namespace maze_game_over {

Ref<MapGameOver> gCurrent;

}  // namespace maze_game_over

void UISystemMazeGameOver::Register() {
  using S = UISystemMazeGameOver;
  auto registration = ComponentRegistry::Register<S>("UISystemMazeGameOver");
  AddGameOverEntryPoints<S>(UISystem::AddProperties(registration));
  RegisteredScreen::RegisterShow("UISystemMazeGameOver", [](const RegisteredScreen::ShowArguments&) { Show(); });
}

void UISystemMazeGameOver::Show() { (void)SceneManager::LoadScene(std::string(kSceneName), LoadSceneMode::Additive); }

UISystemMazeGameOver* UISystemMazeGameOver::Current() {
  return static_cast<UISystemMazeGameOver*>(OpenScreen(maze_game_over::gCurrent));
}

bool UISystemMazeGameOver::CloseCurrent() { return CloseScreen(maze_game_over::gCurrent); }

void UISystemMazeGameOver::Init() {
  maze_game_over::gCurrent = Ref<MapGameOver>(this);
  MapGameOver::Init();
}

void UISystemMazeGameOver::SendGiveUp() { ServerRequest::MazeGameReset(); }
