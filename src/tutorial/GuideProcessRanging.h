#pragma once
// GuideProcessRanging: the tutorial step that leads from the hub through the mode map to
// the Ranging boss and back, then to the account talent tree in the bonus menu, once the
// campaign has passed chapter 4019. It starts on the castle hub only.

#include <cstdint>

#include "tutorial/GuideStepRoutineProcess.h"

class GuideProcessRanging : public GuideStepRoutineProcess {
 public:
  // There is no 6: the talent entry follows the return from the Ranging screen.
  enum class SubStepEnum : int32_t { S1 = 1, S2 = 2, S3 = 3, S4 = 4, S5 = 5, S7 = 7, Last = 8 };

  GuideProcessRanging();

  // The guide has expanded the resource panel's bonus menu (once per process).
  bool bonusDropDownExpanded = false;

 protected:
  bool CanStart() override;

 private:
  bool RunStepS1(bool check);
  bool RunStepS2(bool check);
  bool RunStepS3(bool check);
  bool RunStepS4(bool check);
  bool RunStepS5(bool check);
  bool RunStepS7(bool check);
  bool RunStepLast(bool check);
};
