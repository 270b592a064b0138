#pragma once
// GuideProcessBounty: the tutorial step that introduces the bounty tasks once the campaign
// has passed chapter 3005: from the battle result (or the hub) through the tray's
// Adventure tab and the mode map to the first task's dispatch and its dispatch panel.

#include <cstdint>

#include "tutorial/GuideStepRoutineProcess.h"

class GuideProcessBounty : public GuideStepRoutineProcess {
 public:
  enum class SubStepEnum : int32_t { S1 = 1, S2 = 2, S3 = 3, S4 = 4, Last = 5 };

  GuideProcessBounty();

 protected:
  bool CanStart() override;

 private:
  bool RunStepS1(bool check);
  bool RunStepS2(bool check);
  bool RunStepS3(bool check);
  bool RunStepS4(bool check);
  bool RunStepLast(bool check);
};
