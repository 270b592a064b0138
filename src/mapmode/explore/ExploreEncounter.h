#pragma once
// ExploreEncounter: the component of an Explore map object that stands for one enemy
// record of the zone (a regular enemy, a boss, the treasure a won battle leaves). A
// regular enemy out of its cooldown asks the run for the battle as soon as the party
// walks into it. The boss and the treasure act through markers on the markers screen
// (UISystemExploreMarkers): the player's tap on the marker starts the boss battle or
// opens the skill choice. The glue shared with the other modes is MapRunEncounter's;
// the record shown is the Explore cache's (LocalExplore), else the copy taken at set-up.
// Main thread only.

#include <cstdint>

#include "mapmode/MapRunEncounter.h"
#include "model/ExploreEnemyInfo.h"

class ExploreAgent;
class ExploreController;
class ExploreEncounter;
class ExploreEncounterBoss;
class ExploreEncounterObtainable;
class ExploreMode;
class UISystemExploreMarkers;

extern template class MapRunEncounter<ExploreEncounter, DataStructure::ExploreEnemyInfo, ExploreMode, ExploreAgent,
                                      UISystemExploreMarkers, ExploreController>;

class ExploreEncounter : public MapRunEncounter<ExploreEncounter, DataStructure::ExploreEnemyInfo, ExploreMode,
                                                ExploreAgent, UISystemExploreMarkers, ExploreController> {
 public:
  // The Explore cache's record of the id; null when it has none.
  static const DataStructure::ExploreEnemyInfo* CachedRecord(int32_t encounterId);

  static void Register();
};

extern template class MapRunEncounterBoss<ExploreEncounter, ExploreEncounterBoss>;
extern template class MapRunEncounterObtainable<ExploreEncounter, ExploreEncounterObtainable>;

// A boss: the party walking in puts a boss marker on the markers screen whose button asks
// for the battle once the boss is unlocked; from the first frame of exploring with the
// boss unlocked an edge pointer leads to it, and a tap on the pointer switches auto-run on.
class ExploreEncounterBoss : public MapRunEncounterBoss<ExploreEncounter, ExploreEncounterBoss> {
 public:
  static void Register();

 protected:
  // The zone's ordinary enemies are all defeated.
  bool BossUnlocked() const override;
};

// The treasure a won battle leaves: the party walking in puts a treasure marker on the
// markers screen whose button opens the skill choice for its record (once a second at
// most). The walker is not moved.
class ExploreEncounterObtainable : public MapRunEncounterObtainable<ExploreEncounter, ExploreEncounterObtainable> {
 public:
  static constexpr const char* kSkillSelectScreen = "UISystemExploreSkillSelect";
  static constexpr const char* kSkillSelectScene = "ExploreSkillSelect";

  // The treasure marker's button.
  void OnTapped();

  // Opens the skill choice for the encounter id (by type name: the screen sits above the
  // map library); false (logged) when it cannot open.
  static bool OpenSkillSelect(int32_t encounterId);

  static void Register();
};

// A tutor encounter: the base behaviour.
class ExploreEncounterTutor : public ExploreEncounter {
 public:
  static void Register();
};
