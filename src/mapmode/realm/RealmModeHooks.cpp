/*
 * Each wrapper runs its hook when one is set and otherwise reports which screen is absent and what
 * happens instead, so callers need no check of their own. Arguments and results pass straight
 * through. The two wrappers that return a value answer false for an empty slot, which reads the
 * same as no open screen. Reset empties the slots and the shared log together.
 */
#include "mapmode/realm/RealmModeHooks.h"

#include <string_view>

#include "battle/MissingHookLog.h"

namespace {

// Built on first use, so the start-up order of other static objects does not matter, and kept
// between calls so that the log can remember what it has reported.
MissingHookLog& AbsentRealmHooks() {
  static MissingHookLog log("RealmMode");
  return log;
}

void Missing(std::string_view screen, std::string_view instead) { AbsentRealmHooks().Report(screen, instead); }

}  // namespace

void RealmModeHooks::MainMenuVisible(bool visible) {
  if (mainMenuVisible) return mainMenuVisible(visible);
  Missing("map main menu", "the HUD stays as it is");
}

void RealmModeHooks::PartyDashboardRefresh() {
  if (partyDashboardRefresh) return partyDashboardRefresh();
  Missing("party dashboard", "the party is not shown");
}

void RealmModeHooks::OpenGameOver() {
  if (openGameOver) return openGameOver();
  Missing("game-over screen", "the run's end is not offered");
}

bool RealmModeHooks::CloseGameOver() {
  if (closeGameOver) return closeGameOver();
  Missing("game-over screen", "none counts as open");
  return false;
}

void RealmModeHooks::OpenBarracks() {
  if (openBarracks) return openBarracks();
  Missing("run barracks", "the party cannot be assembled");
}

bool RealmModeHooks::BarracksOpen() {
  if (barracksOpen) return barracksOpen();
  Missing("run barracks", "none counts as open");
  return false;
}

void RealmModeHooks::OpenTalentPicker(const std::vector<DataStructure::TalentInstance>& options) {
  if (openTalentPicker) return openTalentPicker(options);
  Missing("talent picker", "the talents are not offered");
}

void RealmModeHooks::OpenObtainablePicker(int32_t encounterId,
                                          const std::vector<DataStructure::RealmObtainable>& choices,
                                          const std::vector<DataStructure::RealmObtainable>& commons) {
  if (openObtainablePicker) return openObtainablePicker(encounterId, choices, commons);
  Missing("obtainable picker", "the loot is not offered");
}

// A slot added to the class needs its line here too, or its callable outlives the reset.
void RealmModeHooks::Reset() {
  mainMenuVisible = nullptr;
  partyDashboardRefresh = nullptr;
  openGameOver = nullptr;
  closeGameOver = nullptr;
  openBarracks = nullptr;
  barracksOpen = nullptr;
  openTalentPicker = nullptr;
  openObtainablePicker = nullptr;
  AbsentRealmHooks().Reset();
}
