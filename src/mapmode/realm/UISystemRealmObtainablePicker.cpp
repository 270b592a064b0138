#include "mapmode/realm/UISystemRealmObtainablePicker.h"

#include "battle/modes/BattleModeRealm.h"
#include "mapmode/realm/RealmEncounter.h"
#include "mapmode/realm/RealmMode.h"
#include "model/RealmEncounterInstance.h"
#include "model/RealmGearView.h"
#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "tables/RealmEncounterType.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

void UISystemRealmObtainablePicker::Register() {
  using S = UISystemRealmObtainablePicker;
  auto r = ComponentRegistry::Register<S>("UISystemRealmObtainablePicker");
  UISystem::AddProperties(r).Property("runtimeSprites", &S::runtimeSprites);
  // The rewards come only with the mode's message: a choice opened by name would offer a
  // chest's rewards again.
  RegisteredScreen::RegisterShow("UISystemRealmObtainablePicker", [](const RegisteredScreen::ShowArguments&) {
    Log::Warning("UISystemRealmObtainablePicker: the loot choice opens only with a chest's rewards; not opened.");
  });
}

void UISystemRealmObtainablePicker::Show(int32_t encounterId,
                                         const std::vector<DataStructure::RealmObtainable>& obtainables,
                                         const std::vector<DataStructure::RealmObtainable>& commonRewards) {
  mEncounterID = encounterId;
  mObtainables = obtainables;
  mCommonReward = commonRewards;
  (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive);
}

bool UISystemRealmObtainablePicker::IsOpen() {
  const auto* open = UISystem::Get<UISystemRealmObtainablePicker>();
  return open && !open->closing();
}

MapObtainablePicker::Arguments UISystemRealmObtainablePicker::arguments() const {
  return Arguments{mEncounterID, &mObtainables, &mCommonReward};
}

bool UISystemRealmObtainablePicker::EngagedWithBoss() const {
  const RealmEncounter* engaged = RealmMode::encounter();
  return engaged && engaged->instance().mType == RealmEncounterType::Boss;
}

bool UISystemRealmObtainablePicker::OpenTalentPicker() const { return RealmMode::OpenTalentPicker(); }

void UISystemRealmObtainablePicker::ResetOpenedTalentUIFlag() const { BattleModeRealm::ResetOpenedTalentUIFlag(); }

std::shared_ptr<Wrapper::Gear> UISystemRealmObtainablePicker::GearView(const DataStructure::RealmGear& record) const {
  return std::make_shared<RealmWrapper::Gear>(std::make_shared<DataStructure::RealmGear>(record));
}
