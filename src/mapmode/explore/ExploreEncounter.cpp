/*
 * Binds the shared encounter templates to Explore's cache, unlock state and skill choice screen. A
 * treasure's skill choice opens from two sides, the marker's tap and the controller's auto-run,
 * and both end in OpenSkillSelect. Each component registers under its own class name.
 */
#include "mapmode/explore/ExploreEncounter.h"

#include "mapmode/explore/ExploreAgent.h"
#include "mapmode/explore/ExploreController.h"
#include "mapmode/explore/ExploreMode.h"
#include "mapmode/explore/UISystemExploreMarkers.h"
#include "platform/ComponentRegistry.h"
#include "state/LocalExplore.h"
#include "ui/framework/RegisteredScreen.h"

// These three instantiations pair with the extern template declarations in the header; dropping
// one would leave its users without definitions at link time.
template class MapRunEncounter<ExploreEncounter, DataStructure::ExploreEnemyInfo, ExploreMode, ExploreAgent,
                               UISystemExploreMarkers, ExploreController>;
template class MapRunEncounterBoss<ExploreEncounter, ExploreEncounterBoss>;
template class MapRunEncounterObtainable<ExploreEncounter, ExploreEncounterObtainable>;

// ---- ExploreEncounter ----------------------------------------------------------------

const DataStructure::ExploreEnemyInfo* ExploreEncounter::CachedRecord(int32_t encounterId) {
  return LocalExplore::GetEnemy(encounterId);
}

void ExploreEncounter::Register() { ComponentRegistry::Register<ExploreEncounter>("ExploreEncounter"); }

// ---- ExploreEncounterBoss ------------------------------------------------------------

bool ExploreEncounterBoss::BossUnlocked() const { return LocalExplore::IsBossUnlocked(); }

void ExploreEncounterBoss::Register() { ComponentRegistry::Register<ExploreEncounterBoss>("ExploreEncounterBoss"); }

// ---- ExploreEncounterObtainable ------------------------------------------------------

bool ExploreEncounterObtainable::OpenSkillSelect(int32_t encounterId) {
  // The encounter id travels as the screen's only argument, telling it which record the choice is
  // for.
  return RegisteredScreen::OpenScene(kSkillSelectScreen, kSkillSelectScene, {encounterId});
}

void ExploreEncounterObtainable::OnTapped() {
  // TapPasses limits repeated taps on the marker. Auto-run calls OpenSkillSelect directly and does
  // not go through this check. The result is dropped, so a failed opening changes nothing here.
  if (TapPasses()) (void)OpenSkillSelect(instance().mID);
}

void ExploreEncounterObtainable::Register() {
  ComponentRegistry::Register<ExploreEncounterObtainable>("ExploreEncounterObtainable");
}

// ---- ExploreEncounterTutor -----------------------------------------------------------

void ExploreEncounterTutor::Register() { ComponentRegistry::Register<ExploreEncounterTutor>("ExploreEncounterTutor"); }
