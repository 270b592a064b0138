#pragma once
// GuideProcessRealm: the tutorial step that leads through the mode map into the Maze: its
// entrance, the automatic exploration and the first event choice, once the campaign has
// passed chapter 2007.

#include <cstdint>

#include "tutorial/GuideStepRoutineProcess.h"

class GuideProcessRealm : public GuideStepRoutineProcess {
 public:
  enum class SubStepEnum : int32_t { S1 = 1, S2 = 2, S3 = 3, S4 = 4, S5 = 5, Last = 6 };

  GuideProcessRealm();

 protected:
  bool CanStart() override;

 private:
  bool RunStepS1(bool check);
  bool RunStepS2(bool check);
  bool RunStepS3(bool check);
  bool RunStepS4(bool check);
  bool RunStepS5(bool check);
  bool RunStepLast(bool check);
};
