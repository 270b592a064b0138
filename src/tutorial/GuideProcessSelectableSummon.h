#pragma once
// GuideProcessSelectableSummon: the last tutorial step, once the campaign has passed
// chapter 10059: from the tray's Summon tab to the appointed-quality pick of the summon
// pool viewer, the hall switched to the selectable pool first.

#include <cstdint>

#include "tutorial/GuideStepRoutineProcess.h"

class GuideProcessSelectableSummon : public GuideStepRoutineProcess {
 public:
  enum class SubStepEnum : int32_t { S1 = 1, S2 = 2, S3 = 3, Last = 4 };
  // The summon pool the guide shows.
  static constexpr int32_t kSelectablePool = 20000;

  GuideProcessSelectableSummon();

  // The summon screen has been told to show the selectable pool.
  bool setPoolFinished = false;

 protected:
  bool CanStart() override;

 private:
  bool RunStepS1(bool check);
  bool RunStepS2(bool check);
  bool RunStepS3(bool check);
  bool RunStepLast(bool check);
};
