#include "mapmode/explore/ExploreEncounter.h"

#include "mapmode/explore/ExploreAgent.h"
#include "mapmode/explore/ExploreController.h"
#include "mapmode/explore/ExploreMode.h"
#include "platform/Collider.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "state/LocalExplore.h"
#include "ui/framework/RegisteredScreen.h"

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

void ExploreEncounterBoss::OnPartyEnter() {}
void ExploreEncounterBoss::OnPartyExit() {}
void ExploreEncounterBoss::Update() {}
void ExploreEncounterBoss::OnBossEncounterDecision() {}

void ExploreEncounterBoss::OnTapPointer() {
  ExploreController::enableAuto = true;
  ExploreController::pauseAuto = false;
}

void ExploreEncounterBoss::OnClear() { mCleared = true; }

void ExploreEncounterBoss::Register() { ComponentRegistry::Register<ExploreEncounterBoss>("ExploreEncounterBoss"); }

// ---- ExploreEncounterObtainable ------------------------------------------------------

bool ExploreEncounterObtainable::OpenSkillSelect(int32_t encounterId) {
  return RegisteredScreen::OpenScene(kSkillSelectScreen, kSkillSelectScene, {encounterId});
}

void ExploreEncounterObtainable::OnPartyEnter() {}
void ExploreEncounterObtainable::OnPartyExit() {}
void ExploreEncounterObtainable::OnClear() {}
void ExploreEncounterObtainable::OnTapped() {}

void ExploreEncounterObtainable::Register() {
  ComponentRegistry::Register<ExploreEncounterObtainable>("ExploreEncounterObtainable");
}

// ---- ExploreEncounterTutor -----------------------------------------------------------

void ExploreEncounterTutor::Register() { ComponentRegistry::Register<ExploreEncounterTutor>("ExploreEncounterTutor"); }
