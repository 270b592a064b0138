/*
 * Fills the sample roster, then shows the frame from which the picker is opened; each confirmed
 * selection is reported as a count in the status line.
 */
#include "ui/widgets/HeroPickerShowcase.h"

#include <string>
#include <vector>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/PawnView.h"
#include "platform/ComponentRegistry.h"
#include "state/LocalPlayer.h"
#include "ui/widgets/ShowcaseSetup.h"
#include "ui/widgets/UISystemPawnSelector.h"

void HeroPickerShowcase::Register() {
  auto r = ComponentRegistry::Register<HeroPickerShowcase>("HeroPickerShowcase");
  UISystem::AddProperties(r);
}

void HeroPickerShowcase::PostInit() {
  ShowcaseSetup::OpenBundles(true);
  ShowcaseSetup::AddSampleRoster({kRosterSize, 3, 5, 4, 0});
  ShowFrame("pawn_selector_title");
}

void HeroPickerShowcase::OpenPicker() {
  // front() needs a roster that isn't empty; PostInit adds the sample heroes before it shows the
  // frame.
  const std::vector<UISystemPawnSelector::PawnPtr> preselected = {LocalPlayer::pawns().front()};
  UISystemPawnSelector::Show(
      PawnSelectMode::LocalPawn,
      [this](const std::vector<UISystemPawnSelector::PawnPtr>& picked) {
        SetStatus(TextFormat::Format(Localization::Get("pawn_selector_status"), static_cast<int>(picked.size())));
      },
      {}, kPickLimit, preselected);
}
