/*
 * Gives the shared encounter code its Maze-specific answers: where a record is looked up and what
 * happens when the party walks into a boss or a treasure. Contact with a boss leads through
 * MazeMode to the battle transition, contact with a treasure to the skill choice. Both handlers
 * raise RealmTriggerEnter with the record's id after their own step.
 */
#include "mapmode/maze/MazeEncounter.h"

#include "core/EventEnum.h"
#include "core/Events.h"
#include "mapmode/maze/MazeAgent.h"
#include "mapmode/maze/MazeController.h"
#include "mapmode/maze/MazeMode.h"
#include "mapmode/maze/UISystemMazeMarkers.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "state/LocalMaze.h"
#include "ui/framework/RegisteredScreen.h"

// These definitions match the extern declarations in the header, which keep other files from
// instantiating the templates themselves; dropping one leaves the linker without its members.
template class MapRunEncounter<MazeEncounter, DataStructure::MazeEnemyInfo, MazeMode, MazeAgent, UISystemMazeMarkers,
                               MazeController>;
template class MapRunEncounterBoss<MazeEncounter, MazeEncounterBoss>;
template class MapRunEncounterObtainable<MazeEncounter, MazeEncounterObtainable>;

// ---- MazeEncounter -------------------------------------------------------------------

const DataStructure::MazeEnemyInfo* MazeEncounter::CachedRecord(int32_t encounterId) {
  return LocalMaze::GetEnemy(encounterId);
}

void MazeEncounter::Register() { ComponentRegistry::Register<MazeEncounter>("MazeEncounter"); }

// ---- MazeEncounterBoss ---------------------------------------------------------------

// The battle is asked for on contact, once per entry into the trigger.
void MazeEncounterBoss::OnPartyEnter() {
  // A cleared boss, or a repeated contact before the party has left, stops here, so neither the
  // battle request nor the event is repeated.
  if (instance().mState == RealmEncounterState::Cleared || mOpenBattleEntrance) return;
  // Set even when no MazeMode is running; it stays set until OnPartyExit lowers it.
  mOpenBattleEntrance = true;
  if (MazeMode* mode = MazeMode::instance()) mode->TransitionToBattle(*this);
  Events::Invoke(EventEnum::RealmTriggerEnter, instance().mID);
}

void MazeEncounterBoss::OnPartyExit() {
  mOpenBattleEntrance = false;
  MapRunEncounterBoss::OnPartyExit();
}

void MazeEncounterBoss::Register() { ComponentRegistry::Register<MazeEncounterBoss>("MazeEncounterBoss"); }

// ---- MazeEncounterObtainable ---------------------------------------------------------

// The walker steps aside and the skill choice opens on contact, without a marker.
void MazeEncounterObtainable::OnPartyEnter() {
  const int32_t id = instance().mID;
  // TapPasses gates the step aside and the screen together, while the event below is raised on
  // every contact, even a refused one.
  if (TapPasses()) {
    if (MazeAgent* player = MazeMode::player()) player->MoveBackFromAgent(&gameObject(), moveBackDelay, moveBackMargin);
    (void)RegisteredScreen::OpenScene(kSkillSelectScreen, kSkillSelectScene, {id});
  }
  Events::Invoke(EventEnum::RealmTriggerEnter, id);
}

void MazeEncounterObtainable::Register() {
  ComponentRegistry::Register<MazeEncounterObtainable>("MazeEncounterObtainable");
}

// ---- MazeEncounterTutor --------------------------------------------------------------

void MazeEncounterTutor::Register() { ComponentRegistry::Register<MazeEncounterTutor>("MazeEncounterTutor"); }
