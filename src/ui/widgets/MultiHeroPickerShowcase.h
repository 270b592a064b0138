#pragma once
// MultiHeroPickerShowcase: a developer screen (scene "MultiHeroPickers", registered in
// builds other than release) that fills a sample roster of eighteen heroes (some of one
// kind twice) and opens the multi-hero picker over it with a team size of five, two
// heroes preselected and the team caption, so that a screenshot run can tap through it.
// A status line tells the last confirmed team. No flow of the game loads its scene.

#include "ui/widgets/PickerShowcase.h"

class MultiHeroPickerShowcase : public PickerShowcase {
 public:
  static constexpr int kRosterSize = 18;
  static constexpr int kTeamSize = 5;

  static void Register();

 protected:
  void PostInit() override;

 private:
  void OpenPicker() override;
};
