#include "mapmode/realm/RealmEncounter.h"

#include <algorithm>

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

const DataStructure::RealmEncounterInstance& RealmEncounter::instance() const {
  const DataStructure::RealmEncounterInstance* cached = LocalRealm::GetEncounterInstance(mEncounterInstance.mID);
  return cached ? *cached : mEncounterInstance;
}

void RealmEncounter::Setup(const DataStructure::RealmEncounterInstance& instance) {
  mEncounterInstance = instance;
  mCachedState = instance.mState;
}

void RealmEncounter::Clear() {
  OnClear();
  if (RealmAgent* walker = agent())
    if (RealmMode* mode = RealmMode::instance()) mode->RemoveEnemyAgent(walker);
  ClearVisual();
}

void RealmEncounter::ClearVisual() { Object::Destroy(&gameObject()); }

void RealmEncounter::SetCooldown(float seconds) { mEarliestNextEffectiveTime = Time::unscaledTime() + seconds; }

bool RealmEncounter::coolingDown() const { return Time::unscaledTime() < mEarliestNextEffectiveTime; }

RealmAgent* RealmEncounter::agent() const { return gameObject().GetComponent<RealmAgent>(); }

RealmEncounter* RealmEncounter::Get(int32_t encounterId) {
  for (const Ref<RealmEncounter>& entry : mEncounterList)
    if (RealmEncounter* e = entry.Get(); e && e->instance().mID == encounterId) return e;
  return nullptr;
}

void RealmEncounter::ClearAll() {
  // Clear destroys at the end of the frame; the registry is emptied at once.
  const std::vector<Ref<RealmEncounter>> list = mEncounterList;
  for (const Ref<RealmEncounter>& entry : list)
    if (RealmEncounter* e = entry.Get()) e->Clear();
  for (const Ref<RealmEncounter>& entry : list)
    if (RealmEncounter* e = entry.Get()) e->mRegistered = false;
  mEncounterList.clear();
}

void RealmEncounter::ClearNonPersistent() {
  const std::vector<Ref<RealmEncounter>> list = mEncounterList;
  for (const Ref<RealmEncounter>& entry : list) {
    RealmEncounter* e = entry.Get();
    if (!e) continue;
    const bool persistent =
        (static_cast<int32_t>(e->instance().mFlags) & static_cast<int32_t>(RealmEncounterFlags::Persistent)) != 0;
    if (!persistent) e->Clear();
    e->mRegistered = false;
  }
  mEncounterList.clear();
}

void RealmEncounter::Awake() {
  mEncounterList.emplace_back(this);
  mRegistered = true;
}

void RealmEncounter::OnDestroy() { Unregister(this); }

void RealmEncounter::Unregister(const RealmEncounter* encounter) {
  if (!encounter->mRegistered) return;
  std::erase_if(mEncounterList,
                [encounter](const Ref<RealmEncounter>& entry) { return entry.Get() == encounter || entry.IsNull(); });
}

bool RealmEncounter::IsParty(const Collider& other) {
  const RealmAgent* player = RealmMode::player();
  return player && other.gameObject().IsChildOf(player->gameObject());
}

void RealmEncounter::OnTriggerEnter(Collider& other) {
  if (IsParty(other)) OnPartyEnter();
}

void RealmEncounter::OnTriggerExit(Collider& other) {
  if (IsParty(other)) OnPartyExit();
}

void RealmEncounter::OnPartyEnter() {
  if (coolingDown()) return;
  const DataStructure::RealmEncounterInstance& shown = instance();
  mCachedState = shown.mState;
  if (shown.mType != RealmEncounterType::Enemy || shown.mState != RealmEncounterState::Idle) return;
  if (RealmMode* mode = RealmMode::instance()) mode->TransitionToBattle(*this);
}

void RealmEncounter::Register() { ComponentRegistry::Register<RealmEncounter>("RealmEncounter"); }

// ---- RealmEncounterBoss --------------------------------------------------------------

void RealmEncounterBoss::Setup(const DataStructure::RealmEncounterInstance& instance) {
  RealmEncounter::Setup(instance);
}

void RealmEncounterBoss::OnClear() {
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
  if (mPointerShown || RealmMode::state() != RealmModeState::Explore || !ZoneProgressMet()) return;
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
  const float now = Time::unscaledTime();
  if (mLastTapTime && now - *mLastTapTime <= tapInterval) return;
  ServerRequest::RealmObtainableTrigger(instance().mID);
  mLastTapTime = now;
}

void RealmEncounterObtainable::Register() {
  ComponentRegistry::Register<RealmEncounterObtainable>("RealmEncounterObtainable");
}

// ---- RealmEncounterTutor -------------------------------------------------------------

void RealmEncounterTutor::Register() { ComponentRegistry::Register<RealmEncounterTutor>("RealmEncounterTutor"); }
