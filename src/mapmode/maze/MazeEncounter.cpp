#include "mapmode/maze/MazeEncounter.h"

#include "core/EventEnum.h"
#include "core/Events.h"
#include "mapmode/RealmModeState.h"
#include "mapmode/maze/MazeAgent.h"
#include "mapmode/maze/MazeController.h"
#include "mapmode/maze/MazeMode.h"
#include "mapmode/maze/UISystemMazeMarkers.h"
#include "platform/Button.h"
#include "platform/Collider.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "state/LocalMaze.h"
#include "ui/framework/RegisteredScreen.h"

namespace {

UISystemMazeMarkers* MazeMarkersScreen() { return UISystem::Get<UISystemMazeMarkers>(); }

void RemoveMarkers(MazeEncounter& encounter) {
  if (UISystemMazeMarkers* screen = MazeMarkersScreen()) screen->Remove(encounter.gameObject());
}

}  // namespace

// ---- MazeEncounter -------------------------------------------------------------------

const DataStructure::MazeEnemyInfo* MazeEncounter::CachedRecord(int32_t encounterId) {
  return LocalMaze::GetEnemy(encounterId);
}

MazeAgent* MazeEncounter::agent() const { return gameObject().GetComponent<MazeAgent>(); }

bool MazeEncounter::IsParty(const Collider& other) {
  const MazeAgent* player = MazeMode::player();
  return player && other.gameObject().IsChildOf(player->gameObject());
}

void MazeEncounter::LeaveMode() {
  if (MazeAgent* walker = agent())
    if (MazeMode* mode = MazeMode::instance()) mode->RemoveEnemyAgent(walker);
}

void MazeEncounter::OnPartyEnter() {
  if (!Engages()) return;
  // The run refuses it outside Explore and once the run is over.
  if (MazeMode* mode = MazeMode::instance()) mode->TransitionToBattle(*this);
}

void MazeEncounter::Register() { ComponentRegistry::Register<MazeEncounter>("MazeEncounter"); }

// ---- MazeEncounterBoss ---------------------------------------------------------------

void MazeEncounterBoss::Setup(const DataStructure::MazeEnemyInfo& instance) { MazeEncounter::Setup(instance); }

void MazeEncounterBoss::OnPartyEnter() {
  if (instance().mState == RealmEncounterState::Cleared || mOpenBattleEntrance) return;
  mOpenBattleEntrance = true;
  if (MazeMode* mode = MazeMode::instance()) mode->TransitionToBattle(*this);
  Events::Invoke(EventEnum::RealmTriggerEnter, instance().mID);
}

void MazeEncounterBoss::OnPartyExit() {
  mOpenBattleEntrance = false;
  RemoveMarkers(*this);
}

void MazeEncounterBoss::Update() {
  if (mPointerShown || mCleared || MazeMode::state() != RealmModeState::Explore) return;
  UISystemMazeMarkers* screen = MazeMarkersScreen();
  if (!screen) return;
  mPointerShown = true;
  GameObject* pointer = screen->AddBossPointer(gameObject());
  if (!pointer) return;
  if (Button* button = pointer->GetComponentInChildren<Button>(true))
    button->onClick().AddListener(Ref<Object>(pointer), [self = Ref<MazeEncounterBoss>(this)] {
      if (MazeEncounterBoss* boss = self.Get()) boss->OnTapPointer();
    });
}

void MazeEncounterBoss::OnTapPointer() {
  MazeController::enableAuto = true;
  MazeController::pauseAuto = false;
}

void MazeEncounterBoss::OnClear() {
  mCleared = true;
  if (mPointerShown)
    if (UISystemMazeMarkers* screen = MazeMarkersScreen()) screen->RemovePointer(gameObject());
  mPointerShown = false;
}

void MazeEncounterBoss::Register() { ComponentRegistry::Register<MazeEncounterBoss>("MazeEncounterBoss"); }

// ---- MazeEncounterObtainable ---------------------------------------------------------

void MazeEncounterObtainable::Setup(const DataStructure::MazeEnemyInfo& instance) { MazeEncounter::Setup(instance); }

void MazeEncounterObtainable::OnPartyEnter() {
  const int32_t id = instance().mID;
  if (mTaps.Pass(Time::unscaledTime(), tapInterval)) {
    if (MazeAgent* player = MazeMode::player()) player->MoveBackFromAgent(&gameObject(), moveBackDelay, moveBackMargin);
    (void)RegisteredScreen::OpenScene(kSkillSelectScreen, kSkillSelectScene, {id});
  }
  Events::Invoke(EventEnum::RealmTriggerEnter, id);
}

void MazeEncounterObtainable::OnPartyExit() { RemoveMarkers(*this); }

void MazeEncounterObtainable::OnClear() { RemoveMarkers(*this); }

void MazeEncounterObtainable::ClearVisual() { MazeEncounter::ClearVisual(); }

void MazeEncounterObtainable::Register() {
  ComponentRegistry::Register<MazeEncounterObtainable>("MazeEncounterObtainable");
}

// ---- MazeEncounterTutor --------------------------------------------------------------

void MazeEncounterTutor::Register() { ComponentRegistry::Register<MazeEncounterTutor>("MazeEncounterTutor"); }
