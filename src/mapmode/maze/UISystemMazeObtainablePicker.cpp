#include "mapmode/maze/UISystemMazeObtainablePicker.h"

#include "battle/modes/BattleModeMaze.h"
#include "mapmode/maze/MazeEncounter.h"
#include "mapmode/maze/MazeMode.h"
#include "model/MazeGearView.h"
#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "tables/RealmEncounterType.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

void UISystemMazeObtainablePicker::Register() {
  using S = UISystemMazeObtainablePicker;
  auto r = ComponentRegistry::Register<S>("UISystemMazeObtainablePicker");
  UISystem::AddProperties(r).Property("runtimeSprites", &S::runtimeSprites);
  // The rewards come only with an encounter's: opened by name it would offer old ones.
  RegisteredScreen::RegisterShow("UISystemMazeObtainablePicker", [](const RegisteredScreen::ShowArguments&) {
    Log::Warning("UISystemMazeObtainablePicker: the reward choice opens only with an encounter's rewards; not opened.");
  });
}

void UISystemMazeObtainablePicker::Show(int32_t encounterId,
                                        const std::vector<DataStructure::RealmObtainable>& obtainables,
                                        const std::vector<DataStructure::RealmObtainable>& commonRewards) {
  mEncounterID = encounterId;
  mObtainables = obtainables;
  mCommonReward = commonRewards;
  (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive);
}

bool UISystemMazeObtainablePicker::EngagedWithBoss() const {
  const MazeEncounter* engaged = MazeMode::encounter();
  return engaged && engaged->instance().mType == RealmEncounterType::Boss;
}

bool UISystemMazeObtainablePicker::OpenTalentPicker() const { return MazeMode::OpenTalentPicker(); }

void UISystemMazeObtainablePicker::ResetOpenedTalentUIFlag() const { BattleModeMaze::ResetOpenedTalentUIFlag(); }

std::shared_ptr<Wrapper::Gear> UISystemMazeObtainablePicker::GearView(const DataStructure::RealmGear& record) const {
  return std::make_shared<MazeWrapper::Gear>(std::make_shared<DataStructure::RealmGear>(record));
}
