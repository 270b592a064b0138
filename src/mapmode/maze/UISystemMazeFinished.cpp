/*
 * Loads the window's scene on top of the running ones, then wires its button and fills its texts
 * when the new instance's Init runs. Show is static, so the opener registered under the type name
 * can call it before an instance exists. A press reaches OnButtonFinished through the listener
 * added in Init or through the entry point registered by name, and the mode's state decides there
 * how the run is left.
 */
#include "mapmode/maze/UISystemMazeFinished.h"

#include "battle/BattleStatics.h"
#include "battle/modes/BattleModeMaze.h"
#include "core/Localization.h"
#include "mapmode/maze/MazeMode.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "ui/framework/RegisteredScreen.h"

void UISystemMazeFinished::Register() {
  auto r = ComponentRegistry::Register<UISystemMazeFinished>("UISystemMazeFinished");
  UISystem::AddProperties(r).EntryPoint("OnButtonFinished", &UISystemMazeFinished::OnButtonFinished);
  RegisteredScreen::RegisterShow("UISystemMazeFinished", [](const RegisteredScreen::ShowArguments&) { Show(); });
}

void UISystemMazeFinished::Show() { (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

void UISystemMazeFinished::Init() {
  GameObject& root = gameObject();
  if (Button* button = root.GetComponentAt<Button>("Window/ButtonFinished"))
    button->onClick().AddListener(Ref<Object>(this), [this] { OnButtonFinished(); });
  else Log::Warning("UISystemMazeFinished: no button at Window/ButtonFinished");
  // A missing text object is passed over silently, so the window still opens without it; only the
  // missing button is logged.
  const auto label = [&root](const char* path, const char* key) {
    if (Text* t = root.GetComponentAt<Text>(path)) t->SetText(Localization::Get(key));
  };
  label("Window/Title", "maze_finished_title");
  label("Window/Message", "maze_finished_message");
  label("Window/ButtonFinished/Label", "maze_finished_leave");
}

void UISystemMazeFinished::OnButtonFinished() {
  // Outside combat the mode is left at once. In combat Exit is not called from here: the battle is
  // aborted instead, and with no battle, or one of another mode, the cast gives null and the press
  // does nothing.
  if (MazeMode::state() != RealmModeState::Combat) {
    MazeMode::Exit();
    return;
  }
  // During a battle over the map only a Maze battle is the run's to end.
  if (auto* battle = dynamic_cast<BattleModeMaze*>(BattleStatics::battleMode())) battle->Abort();
}
