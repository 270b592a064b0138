#pragma once
// UISystemMazeObtainablePicker: the Maze's reward choice of an encounter, the additive
// scene "MazeObtainablePicker" drawn as the Realm's. What it shows and sends is
// MapObtainablePicker's (the chosen reward's source index goes to the server), what it
// keeps MapObtainablePickerScreen's; after a boss it opens the run's pending talent
// choice (or, with none pending, lets the battle's end go on). No step of the run opens
// it yet: the Maze's treasures offer a skill choice instead. Main thread only.
//
//   UISystemMazeObtainablePicker::Show(encounterId, choices, commons);

#include "battle/modes/BattleModeMaze.h"
#include "mapmode/MapObtainablePickerScreen.h"
#include "mapmode/maze/MazeEncounter.h"
#include "mapmode/maze/MazeMode.h"
#include "model/MazeGearView.h"

class UISystemMazeObtainablePicker
    : public MapObtainablePickerScreen<UISystemMazeObtainablePicker, MazeMode, BattleModeMaze, MazeWrapper::Gear> {
 public:
  static constexpr const char* kSceneName = "MazeObtainablePicker";

  static void Register();
};
