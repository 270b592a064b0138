/*
 * Feeds a sample roster to the detailed hero picker and keeps the result in mSlotPawn, which each
 * later opening passes back as the hero to replace.
 */
#include "ui/widgets/DetailedHeroPickerShowcase.h"

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/PawnView.h"
#include "platform/ComponentRegistry.h"
#include "state/LocalPlayer.h"
#include "ui/widgets/ShowcaseSetup.h"
#include "ui/widgets/UISystemPawnSelectorDetailed.h"

void DetailedHeroPickerShowcase::Register() {
  auto r = ComponentRegistry::Register<DetailedHeroPickerShowcase>("DetailedHeroPickerShowcase");
  UISystem::AddProperties(r);
}

void DetailedHeroPickerShowcase::PostInit() {
  ShowcaseSetup::OpenBundles(true);
  ShowcaseSetup::AddSampleRoster({kRosterSize, 3, 5, 4, 0});
  // With an empty roster the slot stays null and the picker is opened for an empty slot.
  if (!LocalPlayer::pawns().empty()) mSlotPawn = LocalPlayer::pawns().front();
  ShowFrame("pawn_selector_detailed_title");
}

void DetailedHeroPickerShowcase::OpenPicker() {
  UISystemPawnSelectorDetailed::Show(
      [self = Ref<DetailedHeroPickerShowcase>(this)](const std::shared_ptr<Wrapper::Pawn>& chosen) {
        // The picker can outlive this screen, so the callback goes through a handle. A null choice
        // is stored too: it empties the slot and selects the other status text.
        DetailedHeroPickerShowcase* showcase = self.Get();
        if (!showcase) return;
        showcase->mSlotPawn = chosen;
        showcase->SetStatus(chosen
                                ? TextFormat::Format(Localization::Get("pawn_selector_detailed_status"), chosen->name())
                                : Localization::Get("pawn_selector_detailed_status_empty"));
      },
      mSlotPawn);
}
