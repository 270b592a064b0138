#pragma once
// RealmEncounter: the component of a map object that shows one encounter of the Realm
// cache (an enemy group, a boss, the loot a battle left). It decides when the party
// engages: a regular enemy fights as soon as the party walks into it; the boss and the
// loot chest (subclasses) answer through their HUD markers instead.
//
// The glue shared with the other modes is MapRunEncounter's; the record shown is the
// Realm cache's. Main thread only.

#include <cstdint>

#include "mapmode/MapRunEncounter.h"
#include "model/RealmEncounterInstance.h"

class RealmAgent;
class RealmController;
class RealmEncounter;
class RealmEncounterBoss;
class RealmEncounterObtainable;
class RealmMode;
class UISystemRealmMarkers;

extern template class MapRunEncounter<RealmEncounter, DataStructure::RealmEncounterInstance, RealmMode, RealmAgent,
                                      UISystemRealmMarkers, RealmController>;

class RealmEncounter : public MapRunEncounter<RealmEncounter, DataStructure::RealmEncounterInstance, RealmMode,
                                              RealmAgent, UISystemRealmMarkers, RealmController> {
 public:
  // Stores the instance and caches its state.
  void Setup(const DataStructure::RealmEncounterInstance& instance) override;
  RealmEncounterState cachedState() const { return mCachedState; }

  // The Realm cache's record of the id; null when it has none.
  static const DataStructure::RealmEncounterInstance* CachedRecord(int32_t encounterId);

  static void Register();

 protected:
  // Out of its cooldown, the contact refreshes the cached state before engaging.
  void OnPartyEnter() override;

  RealmEncounterState mCachedState{};
};

extern template class MapRunEncounterBoss<RealmEncounter, RealmEncounterBoss>;
extern template class MapRunEncounterObtainable<RealmEncounter, RealmEncounterObtainable>;

// A boss: its marker's fight button starts the battle once the zone's progress allows
// it, and a pointer leads the party to it from then on.
class RealmEncounterBoss : public MapRunEncounterBoss<RealmEncounter, RealmEncounterBoss> {
 public:
  // The save state's zone progress has reached the zone's requirement.
  static bool ZoneProgressMet();

  static void Register();

 protected:
  bool BossUnlocked() const override { return ZoneProgressMet(); }
};

// A loot chest: tapping its marker asks the server for the loot (once a second at most).
class RealmEncounterObtainable : public MapRunEncounterObtainable<RealmEncounter, RealmEncounterObtainable> {
 public:
  // The marker's button: sends the trigger request unless a tap was accepted within the
  // last second.
  void OnTapped();

  static void Register();
};

// A tutor encounter: the base behaviour.
class RealmEncounterTutor : public RealmEncounter {
 public:
  static void Register();
};
