#pragma once
// UISystemMazeTalentPicker: the Maze's talent choice over the shared scene
// "RealmTalentPicker", opened by the run with the options the server drew (after a boss,
// or before the run is left at its end). What it shows and sends is MapTalentPicker's;
// opening clears the Maze battle's wait for it. Main thread only.
//
//   UISystemMazeTalentPicker::Show(options);

#include <vector>

#include "mapmode/MapTalentPicker.h"

class UISystemMazeTalentPicker : public MapTalentPicker {
 public:
  static constexpr const char* kSceneName = "MazeTalentPicker";

  static inline std::vector<DataStructure::TalentInstance> mOptions;

  // Refused (logged) without options: a choice with no way out but a choice would hold
  // the player for good.
  static void Show(const std::vector<DataStructure::TalentInstance>& options);
  // Whether a picker is open and not closing.
  static bool IsOpen();

  static void Register();

 protected:
  const std::vector<DataStructure::TalentInstance>& options() const override { return mOptions; }
  void ResetOpenedTalentUIFlag() const override;
};
