#pragma once
// UISystemMazeObtainablePicker: the Maze's reward choice of an encounter, the additive
// scene "MazeObtainablePicker" drawn as the Realm's. What it shows and sends is
// MapObtainablePicker's (the chosen reward's source index goes to the server); the Maze
// gives the arguments, keeps how the last picker ended for the touch control, and after
// a boss opens the run's pending talent choice (or, with none pending, lets the battle's
// end go on). No step of the run opens it yet: the Maze's treasures offer a skill
// choice instead. Main thread only.
//
//   UISystemMazeObtainablePicker::Show(encounterId, choices, commons);

#include <cstdint>
#include <string>
#include <vector>

#include "mapmode/MapObtainablePicker.h"

class UISystemMazeObtainablePicker : public MapObtainablePicker {
 public:
  static constexpr const char* kSceneName = "MazeObtainablePicker";

  static inline int32_t mEncounterID = 0;
  static inline std::vector<DataStructure::RealmObtainable> mObtainables;
  static inline std::vector<DataStructure::RealmObtainable> mCommonReward;
  // True when the last picker was left with a confirmed choice.
  static inline bool lastSelection = false;
  static inline const std::string attributeColorCode = "B6C72F";

  static void Show(int32_t encounterId, const std::vector<DataStructure::RealmObtainable>& obtainables,
                   const std::vector<DataStructure::RealmObtainable>& commonRewards);

  static void Register();

 protected:
  Arguments arguments() const override { return Arguments{mEncounterID, &mObtainables, &mCommonReward}; }
  const std::string& entryAttributeColor() const override { return attributeColorCode; }
  void SetLastSelection(bool confirmed) const override { lastSelection = confirmed; }
  bool EngagedWithBoss() const override;
  bool OpenTalentPicker() const override;
  void ResetOpenedTalentUIFlag() const override;
  std::shared_ptr<Wrapper::Gear> GearView(const DataStructure::RealmGear& record) const override;
};
