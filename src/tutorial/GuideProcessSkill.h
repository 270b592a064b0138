#pragma once
// GuideProcessSkill: a guide through the hero skills (barracks, first hero, skill tab,
// skill slots) kept with the feature guides. It carries step 8, which is no step of the
// tutorial's sequence, so the process table never makes it and it never runs.

#include <cstdint>

#include "tutorial/GuideStepRoutineProcess.h"

class GuideProcessSkill : public GuideStepRoutineProcess {
 public:
  enum class SubStepEnum : int32_t { S1 = 1, S2 = 2, S3 = 3, Last = 4 };
  static constexpr int32_t kStep = 8;

  GuideProcessSkill();

 protected:
  bool CanStart() override;

 private:
  bool RunStepS1(bool check);
  bool RunStepS2(bool check);
  bool RunStepS3(bool check);
  bool RunStepLast(bool check);
};
