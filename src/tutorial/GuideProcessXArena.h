#pragma once
// GuideProcessXArena: the tutorial step that leads through the mode map to the Xarena's
// defence set-up once the Xarena is unlocked for the account.

#include <cstdint>

#include "tutorial/GuideStepRoutineProcess.h"

class GuideProcessXArena : public GuideStepRoutineProcess {
 public:
  enum class SubStepEnum : int32_t { S1 = 1, S2 = 2, S3 = 3, S4 = 4, Last = 5 };

  GuideProcessXArena();

 protected:
  bool CanStart() override;

 private:
  bool RunStepS1(bool check);
  bool RunStepS2(bool check);
  bool RunStepS3(bool check);
  bool RunStepS4(bool check);
  bool RunStepLast(bool check);
};
