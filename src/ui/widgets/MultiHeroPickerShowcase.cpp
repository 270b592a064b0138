/*
 * Fills the local player's roster with sample heroes and shows the multi-hero picker over it, at
 * once and again on the button, writing the size of the team the picker reports to the status
 * line.
 */
#include "ui/widgets/MultiHeroPickerShowcase.h"

#include <string>
#include <vector>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/PawnView.h"
#include "platform/ComponentRegistry.h"
#include "state/LocalPlayer.h"
#include "ui/widgets/ShowcaseSetup.h"
#include "ui/widgets/UISystemMultiPawnSelector.h"

void MultiHeroPickerShowcase::Register() {
  auto r = ComponentRegistry::Register<MultiHeroPickerShowcase>("MultiHeroPickerShowcase");
  UISystem::AddProperties(r);
}

void MultiHeroPickerShowcase::PostInit() {
  ShowcaseSetup::OpenBundles(true);
  ShowcaseSetup::AddSampleRoster({kRosterSize, 7, 10, 3, 5});
  // Comes last because ShowFrame opens the picker at once, and OpenPicker reads the roster at
  // indices 1 and 4, so at least five heroes must be there by then.
  ShowFrame("multi_pawn_selector_open");
}

void MultiHeroPickerShowcase::OpenPicker() {
  const auto& roster = LocalPlayer::pawns();
  const std::vector<UISystemMultiPawnSelector::PawnPtr> lastTeam = {roster[1], roster[4]};
  UISystemMultiPawnSelector* picker = UISystemMultiPawnSelector::Show(
      [this](const std::vector<UISystemMultiPawnSelector::PawnPtr>& team) {
        SetStatus(TextFormat::Format(Localization::Get("multi_pawn_selector_status"), static_cast<int>(team.size())));
      },
      roster, kTeamSize, lastTeam);
  if (picker) picker->SetCountCaption(Localization::Get("multi_pawn_selector_count"));
}
