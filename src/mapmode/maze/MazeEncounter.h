#pragma once
// MazeEncounter: the component of a Maze map object that stands for one enemy record of
// the zone (a regular enemy, a boss, the treasure a won battle leaves). A regular enemy
// out of its cooldown asks the run for the battle as soon as the party walks into it;
// the boss and the treasure (subclasses) answer in their own ways. The registry, the
// cooldown and the clearing are the shared MapEncounter's; the record shown is the Maze
// cache's (LocalMaze), else the copy taken at set-up. Main thread only.

#include <cstdint>

#include "mapmode/MapEncounter.h"
#include "model/MazeEnemyInfo.h"

class Collider;
class MazeAgent;

class MazeEncounter : public MapEncounter<MazeEncounter, DataStructure::MazeEnemyInfo> {
 public:
  // The walker on the same object, if any.
  MazeAgent* agent() const;

  // The Maze cache's record of the id; null when it has none.
  static const DataStructure::MazeEnemyInfo* CachedRecord(int32_t encounterId);
  // The collider belongs to the run's player walker; the Maze's map objects ask the same.
  static bool IsParty(const Collider& other);

  static void Register();

 protected:
  void OnPartyEnter() override;
  void LeaveMode() override;
};

// A boss: the party walking in asks for its battle once per entry into its trigger (the
// cooldown is not consulted), and from the first frame of exploring an edge pointer
// leads to it; a tap on the pointer switches auto-run on.
class MazeEncounterBoss : public MazeEncounter {
 public:
  void Setup(const DataStructure::MazeEnemyInfo& instance) override;
  void OnClear() override;
  // The pointer's button: auto-run on and unpaused.
  void OnTapPointer();
  // The boss marker's decision; the Maze has no boss marker.
  void OnBossEncounterDecision() {}
  bool pointerShown() const { return mPointerShown; }
  bool openBattleEntrance() const { return mOpenBattleEntrance; }

  static void Register();

 protected:
  void Update() override;
  void OnPartyEnter() override;
  void OnPartyExit() override;

 private:
  bool mPointerShown = false;
  bool mOpenBattleEntrance = false;
  // Cleared: its object goes at the end of the frame and adds no pointer before then.
  bool mCleared = false;
};

// The treasure a won battle leaves: the party walking in is put beside it and the skill
// choice opens for its record (once a second at most).
class MazeEncounterObtainable : public MazeEncounter {
 public:
  static constexpr const char* kSkillSelectScreen = "UISystemMazeSkillSelect";
  static constexpr const char* kSkillSelectScene = "MazeSkillSelect";
  // Seconds of unscaled time between two accepted contacts.
  static constexpr float tapInterval = 1.0f;
  // The walker's step aside: game seconds before it, metres beyond the trigger.
  static constexpr float moveBackDelay = 0.6f;
  static constexpr float moveBackMargin = 1.6f;

  void Setup(const DataStructure::MazeEnemyInfo& instance) override;
  void OnClear() override;
  void ClearVisual() override;
  // The Maze's treasure has no marker to tap.
  void OnTapped() {}

  static void Register();

 protected:
  void OnPartyEnter() override;
  void OnPartyExit() override;

 private:
  MapTapGate mTaps;
};

// A tutor encounter: the base behaviour.
class MazeEncounterTutor : public MazeEncounter {
 public:
  static void Register();
};
