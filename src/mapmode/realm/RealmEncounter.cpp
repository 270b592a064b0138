#include "mapmode/realm/RealmEncounter.h"

#include "platform/ComponentRegistry.h"

const DataStructure::RealmEncounterInstance& RealmEncounter::instance() const { return mEncounterInstance; }
void RealmEncounter::Setup(const DataStructure::RealmEncounterInstance& instance) { mEncounterInstance = instance; }
void RealmEncounter::Clear() {}
void RealmEncounter::ClearVisual() {}
void RealmEncounter::SetCooldown(float) {}
bool RealmEncounter::coolingDown() const { return false; }
RealmAgent* RealmEncounter::agent() const { return nullptr; }
RealmEncounter* RealmEncounter::Get(int32_t) { return nullptr; }
void RealmEncounter::ClearAll() {}
void RealmEncounter::ClearNonPersistent() {}
void RealmEncounter::Register() { ComponentRegistry::Register<RealmEncounter>("RealmEncounter"); }
void RealmEncounter::Awake() {}
void RealmEncounter::OnDestroy() {}
void RealmEncounter::OnTriggerEnter(Collider&) {}
void RealmEncounter::OnTriggerExit(Collider&) {}
void RealmEncounter::OnPartyEnter() {}
bool RealmEncounter::IsParty(const Collider&) { return false; }
void RealmEncounter::Unregister(const RealmEncounter*) {}

void RealmEncounterBoss::Setup(const DataStructure::RealmEncounterInstance& instance) { RealmEncounter::Setup(instance); }
void RealmEncounterBoss::OnClear() {}
void RealmEncounterBoss::OnBossEncounterDecision() {}
bool RealmEncounterBoss::ZoneProgressMet() { return false; }
void RealmEncounterBoss::Register() { ComponentRegistry::Register<RealmEncounterBoss>("RealmEncounterBoss"); }
void RealmEncounterBoss::Update() {}
void RealmEncounterBoss::OnPartyEnter() {}
void RealmEncounterBoss::OnPartyExit() {}

void RealmEncounterObtainable::Setup(const DataStructure::RealmEncounterInstance& instance) {
  RealmEncounter::Setup(instance);
}
void RealmEncounterObtainable::OnClear() {}
void RealmEncounterObtainable::ClearVisual() {}
void RealmEncounterObtainable::OnTapped() {}
void RealmEncounterObtainable::Register() {
  ComponentRegistry::Register<RealmEncounterObtainable>("RealmEncounterObtainable");
}
void RealmEncounterObtainable::OnPartyEnter() {}
void RealmEncounterObtainable::OnPartyExit() {}

void RealmEncounterTutor::Register() { ComponentRegistry::Register<RealmEncounterTutor>("RealmEncounterTutor"); }
