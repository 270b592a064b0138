#pragma once
// HeroPickerShowcase: a developer screen (scene "HeroPickers", registered in builds other
// than release) that fills a sample roster of twelve heroes, one preselected, and opens
// the hero picker over it with a limit of three, so that a screenshot run can tap
// through it. A status line tells the last confirmed selection. No flow of the game
// loads its scene.

#include "ui/widgets/PickerShowcase.h"

class HeroPickerShowcase : public PickerShowcase {
 public:
  static constexpr int kRosterSize = 12;
  static constexpr int kPickLimit = 3;

  static void Register();

 protected:
  void PostInit() override;

 private:
  void OpenPicker() override;
};
