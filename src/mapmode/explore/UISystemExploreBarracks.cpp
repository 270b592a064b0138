#include "mapmode/explore/UISystemExploreBarracks.h"

#include "platform/ComponentRegistry.h"
#include "platform/SceneManager.h"
#include "state/LocalExplore.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

void UISystemExploreBarracks::Register() {
  auto r = ComponentRegistry::Register<UISystemExploreBarracks>("UISystemExploreBarracks");
  AddBarracksProperties(r);
  RegisteredScreen::RegisterShow("UISystemExploreBarracks", [](const RegisteredScreen::ShowArguments&) { Show(); });
}

void UISystemExploreBarracks::Show() { (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

int UISystemExploreBarracks::Comparer(const PawnPtr& a, const PawnPtr& b) {
  return Compare(a, b, &LocalExplore::IsPawnEnable);
}

int32_t UISystemExploreBarracks::MinPawnRarity() const { return LocalExplore::MinPawnRarity(); }

MapBarracks::UsableRule UISystemExploreBarracks::usableRule() const { return &LocalExplore::IsPawnEnable; }

void UISystemExploreBarracks::Init() {
  MapBarracks::Init();
  Label("Header/Title", "explore_barracks_title");
  Label("Hint", "explore_barracks_hint");
}
