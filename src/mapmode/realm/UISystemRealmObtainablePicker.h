#pragma once
// UISystemRealmObtainablePicker: the Realm's reward choice of a cleared encounter, the
// additive scene "RealmObtainablePicker", opened by the mode when the server reports the
// encounter's rewards. What it shows and sends is MapObtainablePicker's; the Realm gives
// the arguments, keeps how the last picker ended for the touch control, and after a
// boss opens the mode's talent choice (or, with none pending, lets the battle's end go
// on). Main thread only.
//
//   UISystemRealmObtainablePicker::Show(encounterId, choices, commons);

#include <cstdint>
#include <string>
#include <vector>

#include "mapmode/MapObtainablePicker.h"

class UISystemRealmObtainablePicker : public MapObtainablePicker {
 public:
  static constexpr const char* kSceneName = "RealmObtainablePicker";

  static inline int32_t mEncounterID = 0;
  static inline std::vector<DataStructure::RealmObtainable> mObtainables;
  static inline std::vector<DataStructure::RealmObtainable> mCommonReward;
  // True when the last picker was left with a confirmed choice.
  static inline bool lastSelection = false;
  static inline const std::string attributeColorCode = "B6C72F";

  static void Show(int32_t encounterId, const std::vector<DataStructure::RealmObtainable>& obtainables,
                   const std::vector<DataStructure::RealmObtainable>& commonRewards);
  // Whether a picker is open and not closing.
  static bool IsOpen();

  static void Register();

 protected:
  Arguments arguments() const override;
  const std::string& entryAttributeColor() const override { return attributeColorCode; }
  void SetLastSelection(bool confirmed) const override { lastSelection = confirmed; }
  bool EngagedWithBoss() const override;
  bool OpenTalentPicker() const override;
  void ResetOpenedTalentUIFlag() const override;
  std::shared_ptr<Wrapper::Gear> GearView(const DataStructure::RealmGear& record) const override;
};
