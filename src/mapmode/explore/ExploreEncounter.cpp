#include "mapmode/explore/ExploreEncounter.h"

#include "core/EventEnum.h"
#include "core/Events.h"
#include "mapmode/RealmModeState.h"
#include "mapmode/explore/ExploreAgent.h"
#include "mapmode/explore/ExploreController.h"
#include "mapmode/explore/ExploreMode.h"
#include "mapmode/explore/UISystemExploreMarkers.h"
#include "platform/Button.h"
#include "platform/Collider.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "state/LocalExplore.h"
#include "ui/framework/RegisteredScreen.h"

namespace {

UISystemExploreMarkers* MarkersScreen() { return UISystem::Get<UISystemExploreMarkers>(); }

void RemoveMarkers(ExploreEncounter& encounter) {
  if (UISystemExploreMarkers* screen = MarkersScreen()) screen->Remove(encounter.gameObject());
}

}  // namespace

// ---- ExploreEncounter ----------------------------------------------------------------

const DataStructure::ExploreEnemyInfo* ExploreEncounter::CachedRecord(int32_t encounterId) {
  return LocalExplore::GetEnemy(encounterId);
}

ExploreAgent* ExploreEncounter::agent() const { return gameObject().GetComponent<ExploreAgent>(); }

bool ExploreEncounter::IsParty(const Collider& other) {
  const ExploreAgent* player = ExploreMode::player();
  return player && other.gameObject().IsChildOf(player->gameObject());
}

void ExploreEncounter::LeaveMode() {
  if (ExploreAgent* walker = agent())
    if (ExploreMode* mode = ExploreMode::instance()) mode->RemoveEnemyAgent(walker);
}

void ExploreEncounter::OnPartyEnter() {
  if (!Engages()) return;
  if (ExploreMode* mode = ExploreMode::instance()) mode->TransitionToBattle(*this);
}

void ExploreEncounter::Register() { ComponentRegistry::Register<ExploreEncounter>("ExploreEncounter"); }

// ---- ExploreEncounterBoss ------------------------------------------------------------

void ExploreEncounterBoss::OnPartyEnter() {
  if (instance().mState == RealmEncounterState::Cleared) return;
  if (UISystemExploreMarkers* screen = MarkersScreen())
    screen->AddBossMarker(gameObject(), instance(), [self = Ref<ExploreEncounterBoss>(this)] {
      if (ExploreEncounterBoss* boss = self.Get()) boss->OnBossEncounterDecision();
    });
  Events::Invoke(EventEnum::RealmTriggerEnter, instance().mID);
}

void ExploreEncounterBoss::OnPartyExit() { RemoveMarkers(*this); }

void ExploreEncounterBoss::OnBossEncounterDecision() {
  if (!LocalExplore::IsBossUnlocked()) return;
  RemoveMarkers(*this);
  if (ExploreMode* mode = ExploreMode::instance()) mode->TransitionToBattle(*this);
}

void ExploreEncounterBoss::Update() {
  if (mPointerShown || mCleared || ExploreMode::state() != RealmModeState::Explore) return;
  if (!LocalExplore::IsBossUnlocked()) return;
  UISystemExploreMarkers* screen = MarkersScreen();
  if (!screen) return;
  mPointerShown = true;
  GameObject* pointer = screen->AddBossPointer(gameObject());
  if (!pointer) return;
  if (Button* button = pointer->GetComponentInChildren<Button>(true))
    button->onClick().AddListener(Ref<Object>(pointer), [self = Ref<ExploreEncounterBoss>(this)] {
      if (ExploreEncounterBoss* boss = self.Get()) boss->OnTapPointer();
    });
}

void ExploreEncounterBoss::OnTapPointer() {
  ExploreController::enableAuto = true;
  ExploreController::pauseAuto = false;
}

void ExploreEncounterBoss::OnClear() {
  mCleared = true;
  if (mPointerShown)
    if (UISystemExploreMarkers* screen = MarkersScreen()) screen->RemovePointer(gameObject());
  mPointerShown = false;
}

void ExploreEncounterBoss::Register() { ComponentRegistry::Register<ExploreEncounterBoss>("ExploreEncounterBoss"); }

// ---- ExploreEncounterObtainable ------------------------------------------------------

bool ExploreEncounterObtainable::OpenSkillSelect(int32_t encounterId) {
  return RegisteredScreen::OpenScene(kSkillSelectScreen, kSkillSelectScene, {encounterId});
}

void ExploreEncounterObtainable::OnPartyEnter() {
  if (UISystemExploreMarkers* screen = MarkersScreen())
    screen->AddTreasureMarker(gameObject(), instance(), [self = Ref<ExploreEncounterObtainable>(this)] {
      if (ExploreEncounterObtainable* chest = self.Get()) chest->OnTapped();
    });
  Events::Invoke(EventEnum::RealmTriggerEnter, instance().mID);
}

void ExploreEncounterObtainable::OnTapped() {
  if (mTaps.Pass(Time::unscaledTime(), tapInterval)) (void)OpenSkillSelect(instance().mID);
}

void ExploreEncounterObtainable::OnPartyExit() { RemoveMarkers(*this); }

void ExploreEncounterObtainable::OnClear() { RemoveMarkers(*this); }

void ExploreEncounterObtainable::Register() {
  ComponentRegistry::Register<ExploreEncounterObtainable>("ExploreEncounterObtainable");
}

// ---- ExploreEncounterTutor -----------------------------------------------------------

void ExploreEncounterTutor::Register() { ComponentRegistry::Register<ExploreEncounterTutor>("ExploreEncounterTutor"); }
