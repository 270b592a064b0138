/*
 * Sets up sample data and opens the team entry screen on it. The roster is added first because
 * both teams take their heroes from it, and the screen is shown last, once the teams are filled.
 */
#include "battle/screens/TeamEntryShowcase.h"

#include "battle/screens/UISystemBattleEntrance2.h"
#include "model/LoadoutView.h"
#include "model/PawnView.h"
#include "model/TeamInstance.h"
#include "platform/ComponentRegistry.h"
#include "state/LocalPlayer.h"
#include "ui/widgets/ShowcaseSetup.h"

void TeamEntryShowcase::Register() {
  auto r = ComponentRegistry::Register<TeamEntryShowcase>("TeamEntryShowcase");
  UISystem::AddProperties(r);
}

void TeamEntryShowcase::PostInit() {
  ShowcaseSetup::OpenBundles(true);
  ShowcaseSetup::AddSampleRoster({});
  // Two heroes already in the team: the roster marks them and the team of another kind.
  DataStructure::TeamInstance& team = LocalPlayer::activeTeam();
  const auto& roster = LocalPlayer::pawns();
  // The active team takes roster indexes 0 and 3 and the saved team 1, 5 and 9, so the two share
  // no position. With a shorter roster the bounds tests leave the remaining slots as they were.
  for (size_t i = 0; i < 2 && i * 3 < roster.size(); ++i) {
    const auto& pawn = roster[i * 3];
    team.mMembers[i] = pawn->id();
    const auto loadout = pawn->mainLoadout();
    team.mLoadouts[i] = loadout ? loadout->id() : 0;
  }
  // A saved team for the selector.
  if (auto saved = LocalPlayer::GetOrCreateTeam(1))
    for (size_t i = 0; i < 3 && 1 + i * 4 < roster.size(); ++i) saved->mMembers[i] = roster[1 + i * 4]->id();
  UISystemBattleEntrance2::Show(BattleMode::Campaign, kChapter, 0);
}
