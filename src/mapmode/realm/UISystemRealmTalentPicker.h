#pragma once
// UISystemRealmTalentPicker: the Realm's talent choice, the additive scene
// "RealmTalentPicker", opened by the mode with the options the server drew (after a
// boss, or when the run ends). What it shows and sends is MapTalentPicker's; opening
// clears the Realm battle's wait for it. Main thread only.
//
//   UISystemRealmTalentPicker::Show(options);

#include <vector>

#include "mapmode/MapTalentPicker.h"

class UISystemRealmTalentPicker : public MapTalentPicker {
 public:
  static constexpr const char* kSceneName = "RealmTalentPicker";

  static inline std::vector<DataStructure::TalentInstance> mOptions;

  static void Show(const std::vector<DataStructure::TalentInstance>& options);
  // Whether a picker is open and not closing.
  static bool IsOpen();

  static void Register();

 protected:
  const std::vector<DataStructure::TalentInstance>& options() const override { return mOptions; }
  void ResetOpenedTalentUIFlag() const override;
};
