#include "mapmode/maze/UISystemMazeInfo.h"

#include "mapmode/maze/MazeMode.h"
#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "ui/framework/RegisteredScreen.h"

void UISystemMazeInfo::Register() {
  auto r = ComponentRegistry::Register<UISystemMazeInfo>("UISystemMazeInfo");
  UISystem::AddProperties(r);
  RegisteredScreen::RegisterShow("UISystemMazeInfo", [](const RegisteredScreen::ShowArguments&) { Show(); });
}

void UISystemMazeInfo::Show() { (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

void UISystemMazeInfo::GiveUp() {
  // The run's end sums the run up first; its own give-up asks the server for the reset.
  MazeMode* running = MazeMode::instance();
  if (!running) {
    Log::Warning("UISystemMazeInfo: the run was given up with no Maze map running; nothing ends.");
    return;
  }
  running->ManuallySetGameOver();
}
