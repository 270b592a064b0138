#pragma once
// DetailedHeroPickerShowcase: a developer screen (scene "DetailedHeroPicker", registered
// in builds other than release) that fills a sample roster of twelve heroes, puts the
// first in a slot and opens the detailed hero picker for that slot, so that a
// screenshot run can tap through it. A swap puts the chosen hero in the slot and undo
// empties it; a status line tells which, and the open button offers the slot again.
// No flow of the game loads its scene.

#include <memory>

#include "ui/widgets/PickerShowcase.h"

namespace Wrapper {
class Pawn;
}

class DetailedHeroPickerShowcase : public PickerShowcase {
 public:
  static constexpr int kRosterSize = 12;

  static void Register();

 protected:
  void PostInit() override;

 private:
  void OpenPicker() override;

  std::shared_ptr<Wrapper::Pawn> mSlotPawn;
};
