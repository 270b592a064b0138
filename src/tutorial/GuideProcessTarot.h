#pragma once
// GuideProcessTarot: the tutorial step that introduces the tarot draw once it is open to
// the account: from the hub's bonus menu to the tarot screen's hero-card switch. It starts
// only with the castle hub on top, closing whatever lies above the hub.

#include <cstdint>

#include "tutorial/GuideStepRoutineProcess.h"

class GuideProcessTarot : public GuideStepRoutineProcess {
 public:
  enum class SubStepEnum : int32_t { S1 = 1, S2 = 2, S3 = 3, Last = 4 };

  GuideProcessTarot();

 protected:
  bool CanStart() override;

 private:
  bool RunStepS1(bool check);
  bool RunStepS2(bool check);
  bool RunStepS3(bool check);
  bool RunStepLast(bool check);
};
