#pragma once
// UISystemRealmTeamSettings: the battle strategy editor of the Realm run's party, the
// additive scene "RealmTeamSettings", opened from the run barracks. It shows the four
// party slots and, for the selected hero, that hero's own strategy (preset 0), edited as
// TeamStrategyScreen edits a team's.
//
//   UISystemRealmTeamSettings::Show();
//
// On closing, when anything changed, every party hero's strategy is sent
// (RealmPartyStrategyUpdate), nothing otherwise. The party is taken once when the screen
// opens. Main thread only.

#include <cstdint>

#include "battle/screens/TeamStrategyScreen.h"

class UISystemRealmTeamSettings : public TeamStrategyScreen {
 public:
  static constexpr const char* kSceneName = "RealmTeamSettings";
  // A Realm hero fights with its first preset.
  static constexpr int16_t presetIndex = 0;

  // Loads the screen's scene.
  static void Show();
  static void Register();

 protected:
  void Init() override;
  Team TakeTeam() override;
  // The hero's run loadout, its gear views rebuilt from the run's pool.
  LoadoutPtr LoadoutOf(const PawnPtr& pawn) override;
  int16_t PresetOf(const Wrapper::Pawn&) const override { return presetIndex; }
  void SendStrategy(const Wrapper::Pawn& pawn) override;
  bool NamesFromRealmRun() const override { return true; }
};
