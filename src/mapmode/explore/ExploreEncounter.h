#pragma once
// ExploreEncounter: the component of an Explore map object that stands for one enemy
// record of the zone (a regular enemy, a boss, the treasure a won battle leaves). A
// regular enemy out of its cooldown asks the run for the battle as soon as the party
// walks into it. The boss and the treasure act through markers on the markers screen
// (UISystemExploreMarkers): the player's tap on the marker starts the boss battle or
// opens the skill choice. The registry, the cooldown and the clearing are the shared
// MapEncounter's; the record shown is the Explore cache's (LocalExplore), else the copy
// taken at set-up. Main thread only.

#include <cstdint>

#include "mapmode/MapEncounter.h"
#include "model/ExploreEnemyInfo.h"

class Collider;
class ExploreAgent;

class ExploreEncounter : public MapEncounter<ExploreEncounter, DataStructure::ExploreEnemyInfo> {
 public:
  // The walker on the same object, if any.
  ExploreAgent* agent() const;

  // The Explore cache's record of the id; null when it has none.
  static const DataStructure::ExploreEnemyInfo* CachedRecord(int32_t encounterId);
  // The collider belongs to the run's player walker.
  static bool IsParty(const Collider& other);

  static void Register();

 protected:
  void OnPartyEnter() override;
  void LeaveMode() override;
};

// A boss: the party walking in puts a boss marker on the markers screen whose button asks
// for the battle once the boss is unlocked; from the first frame of exploring with the
// boss unlocked an edge pointer leads to it, and a tap on the pointer switches auto-run on.
class ExploreEncounterBoss : public ExploreEncounter {
 public:
  void OnClear() override;
  // The boss marker's button: the battle when the boss is unlocked, else nothing.
  void OnBossEncounterDecision();
  // The pointer's button: auto-run on and unpaused.
  void OnTapPointer();
  bool pointerShown() const { return mPointerShown; }

  static void Register();

 protected:
  void Update() override;
  void OnPartyEnter() override;
  void OnPartyExit() override;

 private:
  bool mPointerShown = false;
  // Cleared: its object goes at the end of the frame and adds no pointer before then.
  bool mCleared = false;
};

// The treasure a won battle leaves: the party walking in puts a treasure marker on the
// markers screen whose button opens the skill choice for its record (once a second at
// most). The walker is not moved.
class ExploreEncounterObtainable : public ExploreEncounter {
 public:
  static constexpr const char* kSkillSelectScreen = "UISystemExploreSkillSelect";
  static constexpr const char* kSkillSelectScene = "ExploreSkillSelect";
  // Seconds of unscaled time between two accepted taps.
  static constexpr float tapInterval = 1.0f;

  void OnClear() override;
  // The treasure marker's button.
  void OnTapped();

  // Opens the skill choice for the encounter id (by type name: the screen sits above the
  // map library); false (logged) when it cannot open.
  static bool OpenSkillSelect(int32_t encounterId);

  static void Register();

 protected:
  void OnPartyEnter() override;
  void OnPartyExit() override;

 private:
  MapTapGate mTaps;
};

// A tutor encounter: the base behaviour.
class ExploreEncounterTutor : public ExploreEncounter {
 public:
  static void Register();
};
