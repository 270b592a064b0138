#pragma once
// MazeEncounter: the component of a Maze map object that stands for one enemy record of
// the zone (a regular enemy, a boss, the treasure a won battle leaves). A regular enemy
// out of its cooldown asks the run for the battle as soon as the party walks into it;
// the boss and the treasure (subclasses) answer in their own ways. The glue shared with
// the other modes is MapRunEncounter's; the record shown is the Maze cache's
// (LocalMaze), else the copy taken at set-up. Main thread only.

#include <cstdint>

#include "mapmode/MapRunEncounter.h"
#include "model/MazeEnemyInfo.h"

class MazeAgent;
class MazeController;
class MazeEncounter;
class MazeEncounterBoss;
class MazeEncounterObtainable;
class MazeMode;
class UISystemMazeMarkers;

extern template class MapRunEncounter<MazeEncounter, DataStructure::MazeEnemyInfo, MazeMode, MazeAgent,
                                      UISystemMazeMarkers, MazeController>;

class MazeEncounter : public MapRunEncounter<MazeEncounter, DataStructure::MazeEnemyInfo, MazeMode, MazeAgent,
                                             UISystemMazeMarkers, MazeController> {
 public:
  // The Maze cache's record of the id; null when it has none.
  static const DataStructure::MazeEnemyInfo* CachedRecord(int32_t encounterId);

  static void Register();
};

extern template class MapRunEncounterBoss<MazeEncounter, MazeEncounterBoss>;
extern template class MapRunEncounterObtainable<MazeEncounter, MazeEncounterObtainable>;

// A boss: the party walking in asks for its battle once per entry into its trigger (the
// cooldown is not consulted), and from the first frame of exploring an edge pointer
// leads to it; a tap on the pointer switches auto-run on.
class MazeEncounterBoss : public MapRunEncounterBoss<MazeEncounter, MazeEncounterBoss> {
 public:
  // The boss marker's decision; the Maze has no boss marker.
  void OnBossEncounterDecision() {}
  bool openBattleEntrance() const { return mOpenBattleEntrance; }

  static void Register();

 protected:
  void OnPartyEnter() override;
  void OnPartyExit() override;

 private:
  bool mOpenBattleEntrance = false;
};

// The treasure a won battle leaves: the party walking in is put beside it and the skill
// choice opens for its record (once a second at most).
class MazeEncounterObtainable : public MapRunEncounterObtainable<MazeEncounter, MazeEncounterObtainable> {
 public:
  static constexpr const char* kSkillSelectScreen = "UISystemMazeSkillSelect";
  static constexpr const char* kSkillSelectScene = "MazeSkillSelect";
  // The walker's step aside: game seconds before it, metres beyond the trigger.
  static constexpr float moveBackDelay = 0.6f;
  static constexpr float moveBackMargin = 1.6f;

  // The Maze's treasure has no marker to tap.
  void OnTapped() {}

  static void Register();

 protected:
  void OnPartyEnter() override;
};

// A tutor encounter: the base behaviour.
class MazeEncounterTutor : public MazeEncounter {
 public:
  static void Register();
};
