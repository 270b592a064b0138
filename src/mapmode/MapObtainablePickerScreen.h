#pragma once
// MapObtainablePickerScreen<Self, Mode, Battle, GearViewT>: a mode's reward choice over the
// shared picker: its Show arguments and how the last picker ended, static per mode, its
// Show loading the mode's scene (Self::kSceneName), its registration under the mode's
// type name, and the mode's answers: engaged with a boss (Mode::encounter()), the
// pending talent choice (Mode::OpenTalentPicker()), the battle's wait for it
// (Battle::ResetOpenedTalentUIFlag()) and the gear view (GearViewT over a run gear
// record). Opened by name it refuses: the rewards come only with the mode's message, and
// a choice opened again would offer rewards already taken. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "mapmode/MapObtainablePicker.h"
#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "tables/RealmEncounterType.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

template <class Self, class Mode, class Battle, class GearViewT>
class MapObtainablePickerScreen : public MapObtainablePicker {
 public:
  static inline int32_t mEncounterID = 0;
  static inline std::vector<DataStructure::RealmObtainable> mObtainables;
  static inline std::vector<DataStructure::RealmObtainable> mCommonReward;
  // True when the last picker was left with a confirmed choice.
  static inline bool lastSelection = false;
  static inline const std::string attributeColorCode = "B6C72F";

  static void Show(int32_t encounterId, const std::vector<DataStructure::RealmObtainable>& obtainables,
                   const std::vector<DataStructure::RealmObtainable>& commonRewards) {
    mEncounterID = encounterId;
    mObtainables = obtainables;
    mCommonReward = commonRewards;
    (void)SceneManager::LoadScene(Self::kSceneName, LoadSceneMode::Additive);
  }
  // Whether a picker is open and not closing.
  static bool IsOpen() {
    const auto* open = UISystem::Get<Self>();
    return open && !open->closing();
  }

 protected:
  // Registers Self as typeName; opened by name it logs refused.
  static void RegisterAs(const std::string& typeName, std::string refused) {
    auto r = ComponentRegistry::Register<Self>(typeName);
    UISystem::AddProperties(r).Property("runtimeSprites", &Self::runtimeSprites);
    RegisteredScreen::RegisterShow(typeName, [typeName, refused](const RegisteredScreen::ShowArguments&) {
      Log::Warning("{0}: {1}; not opened.", typeName, refused);
    });
  }

  Arguments arguments() const override { return Arguments{mEncounterID, &mObtainables, &mCommonReward}; }
  const std::string& entryAttributeColor() const override { return attributeColorCode; }
  void SetLastSelection(bool confirmed) const override { lastSelection = confirmed; }
  bool lastSelectionConfirmed() const override { return lastSelection; }
  bool EngagedWithBoss() const override {
    const auto* engaged = Mode::encounter();
    return engaged && engaged->instance().mType == RealmEncounterType::Boss;
  }
  bool OpenTalentPicker() const override { return Mode::OpenTalentPicker(); }
  void ResetOpenedTalentUIFlag() const override { Battle::ResetOpenedTalentUIFlag(); }
  std::shared_ptr<Wrapper::Gear> GearView(const DataStructure::RealmGear& record) const override {
    return std::make_shared<GearViewT>(std::make_shared<DataStructure::RealmGear>(record));
  }
};
