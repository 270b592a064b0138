#pragma once
// UISystemExploreObtainablePicker: the Explore run's reward choice of an encounter, the
// additive scene "ExploreObtainablePicker" over the shared reward-choice layout. What it
// shows and sends is MapObtainablePicker's (the chosen reward's source index goes to the
// server in 1026), what it keeps MapObtainablePickerScreen's (lastSelection: whether the
// last picker closed with a confirmed choice, read by ExploreController to resume its
// automatic route); after a boss (encounter type 1001) it opens the run's pending talent
// choice (or, with none pending, lets the Explore battle's end go on). No step of the
// run opens it: Explore's treasures offer a skill choice instead. Main thread only.
//
//   UISystemExploreObtainablePicker::Show(encounterId, choices, commons);

#include "battle/modes/BattleModeExplore.h"
#include "mapmode/MapObtainablePickerScreen.h"
#include "mapmode/explore/ExploreEncounter.h"
#include "mapmode/explore/ExploreMode.h"
#include "model/ExploreGearView.h"

class UISystemExploreObtainablePicker : public MapObtainablePickerScreen<UISystemExploreObtainablePicker, ExploreMode,
                                                                         BattleModeExplore, ExploreWrapper::Gear> {
 public:
  static constexpr const char* kSceneName = "ExploreObtainablePicker";

  static void Register();
};
