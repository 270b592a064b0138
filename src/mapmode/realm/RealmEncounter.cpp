#include "mapmode/realm/RealmEncounter.h"

#include "core/EventEnum.h"
#include "core/Events.h"
#include "mapmode/realm/RealmAgent.h"
#include "mapmode/realm/RealmController.h"
#include "mapmode/realm/RealmMode.h"
#include "mapmode/realm/UISystemRealmMarkers.h"
#include "net/ServerRequest.h"
#include "platform/Button.h"
#include "platform/Collider.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "state/LocalRealm.h"

namespace {

// The HUD marks of the boss and the chest, drawn by the markers screen. Every call to
// that screen is here; without the screen nothing is marked.
namespace Markers {

UISystemRealmMarkers* Screen() { return UISystem::Get<UISystemRealmMarkers>(); }

void AddBossMarker(RealmEncounterBoss& boss) {
  if (UISystemRealmMarkers* screen = Screen())
    screen->AddBossMarker(boss.gameObject(), boss.instance(), [ref = Ref<RealmEncounterBoss>(&boss)] {
      if (RealmEncounterBoss* b = ref.Get()) b->OnBossEncounterDecision();
    });
}

// The pointer's button sends the party towards the boss: auto-run on and unpaused.
void AddBossPointer(RealmEncounterBoss& boss) {
  UISystemRealmMarkers* screen = Screen();
  GameObject* pointer = screen ? screen->AddBossPointer(boss.gameObject()) : nullptr;
  if (!pointer) return;
  if (Button* button = pointer->GetComponentInChildren<Button>(true))
    button->onClick().AddListener(Ref<Object>(pointer), [] {
      RealmController::enableAuto = true;
      RealmController::pauseAuto = false;
    });
}

void RemoveBossPointer(RealmEncounterBoss& boss) {
  if (UISystemRealmMarkers* screen = Screen()) screen->RemovePointer(boss.gameObject());
}

void AddTreasureMarker(RealmEncounterObtainable& chest) {
  if (UISystemRealmMarkers* screen = Screen())
    screen->AddTreasureMarker(chest.gameObject(), chest.instance(), [ref = Ref<RealmEncounterObtainable>(&chest)] {
      if (RealmEncounterObtainable* c = ref.Get()) c->OnTapped();
    });
}

void Remove(RealmEncounter& encounter) {
  if (UISystemRealmMarkers* screen = Screen()) screen->Remove(encounter.gameObject());
}

}  // namespace Markers

}  // namespace

// ---- RealmEncounter ------------------------------------------------------------------

const DataStructure::RealmEncounterInstance* RealmEncounter::CachedRecord(int32_t encounterId) {
  return LocalRealm::GetEncounterInstance(encounterId);
}

void RealmEncounter::Setup(const DataStructure::RealmEncounterInstance& instance) {
  MapEncounter::Setup(instance);
  mCachedState = instance.mState;
}

void RealmEncounter::LeaveMode() {
  if (RealmAgent* walker = agent())
    if (RealmMode* mode = RealmMode::instance()) mode->RemoveEnemyAgent(walker);
}

RealmAgent* RealmEncounter::agent() const { return gameObject().GetComponent<RealmAgent>(); }

bool RealmEncounter::IsParty(const Collider& other) {
  const RealmAgent* player = RealmMode::player();
  return player && other.gameObject().IsChildOf(player->gameObject());
}

void RealmEncounter::OnPartyEnter() {
  if (coolingDown()) return;
  mCachedState = instance().mState;
  if (!Engages()) return;
  if (RealmMode* mode = RealmMode::instance()) mode->TransitionToBattle(*this);
}

void RealmEncounter::Register() { ComponentRegistry::Register<RealmEncounter>("RealmEncounter"); }

// ---- RealmEncounterBoss --------------------------------------------------------------

void RealmEncounterBoss::Setup(const DataStructure::RealmEncounterInstance& instance) {
  RealmEncounter::Setup(instance);
}

void RealmEncounterBoss::OnClear() {
  mCleared = true;
  Markers::Remove(*this);
  if (mPointerShown) Markers::RemoveBossPointer(*this);
  mPointerShown = false;
}

bool RealmEncounterBoss::ZoneProgressMet() {
  const DataStructure::RealmSaveState& save = LocalRealm::saveState();
  return save.mCurrentZoneProgress >= save.mCurrentZoneRequirement;
}

void RealmEncounterBoss::OnPartyEnter() {
  if (instance().mState == RealmEncounterState::Cleared) return;
  Markers::AddBossMarker(*this);
  Events::Invoke(EventEnum::RealmTriggerEnter, instance().mID);
}

void RealmEncounterBoss::OnPartyExit() { Markers::Remove(*this); }

void RealmEncounterBoss::Update() {
  if (mPointerShown || mCleared || RealmMode::state() != RealmModeState::Explore || !ZoneProgressMet()) return;
  Markers::AddBossPointer(*this);
  mPointerShown = true;
}

void RealmEncounterBoss::OnBossEncounterDecision() {
  if (!ZoneProgressMet()) return;
  Markers::Remove(*this);
  if (RealmMode* mode = RealmMode::instance()) mode->TransitionToBattle(*this);
}

void RealmEncounterBoss::Register() { ComponentRegistry::Register<RealmEncounterBoss>("RealmEncounterBoss"); }

// ---- RealmEncounterObtainable --------------------------------------------------------

void RealmEncounterObtainable::Setup(const DataStructure::RealmEncounterInstance& instance) {
  RealmEncounter::Setup(instance);
}

void RealmEncounterObtainable::OnClear() { Markers::Remove(*this); }

void RealmEncounterObtainable::ClearVisual() { RealmEncounter::ClearVisual(); }

void RealmEncounterObtainable::OnPartyEnter() {
  Markers::AddTreasureMarker(*this);
  Events::Invoke(EventEnum::RealmTriggerEnter, instance().mID);
}

void RealmEncounterObtainable::OnPartyExit() { Markers::Remove(*this); }

void RealmEncounterObtainable::OnTapped() {
  if (!mTaps.Pass(Time::unscaledTime(), tapInterval)) return;
  ServerRequest::RealmObtainableTrigger(instance().mID);
}

void RealmEncounterObtainable::Register() {
  ComponentRegistry::Register<RealmEncounterObtainable>("RealmEncounterObtainable");
}

// ---- RealmEncounterTutor -------------------------------------------------------------

void RealmEncounterTutor::Register() { ComponentRegistry::Register<RealmEncounterTutor>("RealmEncounterTutor"); }
