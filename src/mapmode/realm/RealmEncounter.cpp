/*
 * Turns the Realm cache's encounter records into map behaviour, on top of shared encounter
 * templates that are instantiated here. Setup stores a record and its state, contact with the
 * party refreshes that state before the shared engage code runs, a boss waits for the zone's
 * progress, and a chest turns an accepted tap into a server request.
 */
#include "mapmode/realm/RealmEncounter.h"

#include "mapmode/realm/RealmAgent.h"
#include "mapmode/realm/RealmController.h"
#include "mapmode/realm/RealmMode.h"
#include "mapmode/realm/UISystemRealmMarkers.h"
#include "net/ServerRequest.h"
#include "platform/ComponentRegistry.h"
#include "state/LocalRealm.h"

// The header declares these templates extern, so this is the one place their code is generated;
// without it the link fails.
template class MapRunEncounter<RealmEncounter, DataStructure::RealmEncounterInstance, RealmMode, RealmAgent,
                               UISystemRealmMarkers, RealmController>;
template class MapRunEncounterBoss<RealmEncounter, RealmEncounterBoss>;
template class MapRunEncounterObtainable<RealmEncounter, RealmEncounterObtainable>;

// ---- RealmEncounter ------------------------------------------------------------------

const DataStructure::RealmEncounterInstance* RealmEncounter::CachedRecord(int32_t encounterId) {
  return LocalRealm::GetEncounterInstance(encounterId);
}

void RealmEncounter::Setup(const DataStructure::RealmEncounterInstance& instance) {
  MapRunEncounter::Setup(instance);
  mCachedState = instance.mState;
}

void RealmEncounter::OnPartyEnter() {
  // During the cooldown the contact is dropped whole, so the cached state also stays as it was.
  if (coolingDown()) return;
  mCachedState = instance().mState;
  MapRunEncounter::OnPartyEnter();
}

void RealmEncounter::Register() { ComponentRegistry::Register<RealmEncounter>("RealmEncounter"); }

// ---- RealmEncounterBoss --------------------------------------------------------------

bool RealmEncounterBoss::ZoneProgressMet() {
  const DataStructure::RealmSaveState& save = LocalRealm::saveState();
  // Reaching the requirement is enough: 5 of 5 unlocks the boss, 4 of 5 does not.
  return save.mCurrentZoneProgress >= save.mCurrentZoneRequirement;
}

void RealmEncounterBoss::Register() { ComponentRegistry::Register<RealmEncounterBoss>("RealmEncounterBoss"); }

// ---- RealmEncounterObtainable --------------------------------------------------------

void RealmEncounterObtainable::OnTapped() {
  // A refused tap sends nothing.
  if (!TapPasses()) return;
  ServerRequest::RealmObtainableTrigger(instance().mID);
}

void RealmEncounterObtainable::Register() {
  ComponentRegistry::Register<RealmEncounterObtainable>("RealmEncounterObtainable");
}

// ---- RealmEncounterTutor -------------------------------------------------------------

void RealmEncounterTutor::Register() { ComponentRegistry::Register<RealmEncounterTutor>("RealmEncounterTutor"); }
