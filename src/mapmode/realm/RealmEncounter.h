#pragma once
// RealmEncounter: the component of a map object that shows one encounter of the Realm
// cache (an enemy group, a boss, the loot a battle left). It decides when the party
// engages: a regular enemy fights as soon as the party walks into it; the boss and the
// loot chest (subclasses) answer through their HUD markers instead.
//
// The registry, the cooldown and the clearing are the shared MapEncounter's; the record
// shown is the Realm cache's. Main thread only.

#include <cstdint>
#include <optional>
#include <vector>

#include "mapmode/MapEncounter.h"
#include "model/RealmEncounterInstance.h"

class Collider;
class RealmAgent;

class RealmEncounter : public MapEncounter<RealmEncounter, DataStructure::RealmEncounterInstance> {
 public:
  // Stores the instance and caches its state.
  void Setup(const DataStructure::RealmEncounterInstance& instance) override;
  RealmEncounterState cachedState() const { return mCachedState; }
  // The walker on the same object, if any.
  RealmAgent* agent() const;

  // The Realm cache's record of the id; null when it has none.
  static const DataStructure::RealmEncounterInstance* CachedRecord(int32_t encounterId);
  // The collider belongs to the player walker; the other map objects ask the same.
  static bool IsParty(const Collider& other);

  static void Register();

 protected:
  void OnPartyEnter() override;
  void LeaveMode() override;

  RealmEncounterState mCachedState{};
};

// A boss: its marker's fight button starts the battle once the zone's progress allows
// it, and a pointer leads the party to it from then on.
class RealmEncounterBoss : public RealmEncounter {
 public:
  void Setup(const DataStructure::RealmEncounterInstance& instance) override;
  void OnClear() override;
  // The marker's fight button.
  void OnBossEncounterDecision();
  bool pointerShown() const { return mPointerShown; }
  // The save state's zone progress has reached the zone's requirement.
  static bool ZoneProgressMet();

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

// A loot chest: tapping its marker asks the server for the loot (once a second at most).
class RealmEncounterObtainable : public RealmEncounter {
 public:
  // Seconds of unscaled time between two accepted taps.
  static constexpr float tapInterval = 1.0f;

  void Setup(const DataStructure::RealmEncounterInstance& instance) override;
  void OnClear() override;
  void ClearVisual() override;
  // The marker's button: sends the trigger request unless a tap was accepted within the
  // last second.
  void OnTapped();

  static void Register();

 protected:
  void OnPartyEnter() override;
  void OnPartyExit() override;

 private:
  MapTapGate mTaps;
};

// A tutor encounter: the base behaviour.
class RealmEncounterTutor : public RealmEncounter {
 public:
  static void Register();
};
