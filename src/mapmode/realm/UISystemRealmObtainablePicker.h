#pragma once
// UISystemRealmObtainablePicker: the Realm's reward choice of a cleared encounter, the
// additive scene "RealmObtainablePicker", opened by the mode when the server reports the
// encounter's rewards. What it shows and sends is MapObtainablePicker's, what it keeps
// MapObtainablePickerScreen's; after a boss it opens the mode's talent choice (or, with
// none pending, lets the battle's end go on). Main thread only.
//
//   UISystemRealmObtainablePicker::Show(encounterId, choices, commons);

#include "battle/modes/BattleModeRealm.h"
#include "mapmode/MapObtainablePickerScreen.h"
#include "mapmode/realm/RealmEncounter.h"
#include "mapmode/realm/RealmMode.h"
#include "model/RealmEncounterInstance.h"
#include "model/RealmGearView.h"

class UISystemRealmObtainablePicker
    : public MapObtainablePickerScreen<UISystemRealmObtainablePicker, RealmMode, BattleModeRealm, RealmWrapper::Gear> {
 public:
  static constexpr const char* kSceneName = "RealmObtainablePicker";

  static void Register();
};
