/*
 * Ends sub-steps for the simple guide processes: the last one finishes the step, any other
 * advances through the mNext function chosen by the constructor, and the mask is dealt with
 * afterwards.
 */
#include "tutorial/GuideSubStepProcess.h"

#include <algorithm>

#include "ui/guidance/GuidanceManager.h"
#include "ui/guidance/GuideWindow.h"

void GuideSubStepProcess::LoadStep(int32_t guideStep, int32_t subGuideStep) {
  (void)subGuideStep;  // these steps never resume mid-way
  LoadStepDoneWhenReached(guideStep);
}

void GuideSubStepProcess::EndStep(int32_t subStep) {
  if (subStep == mLast) FinishStep();
  else NextSubStep(subStep);
  ActionAfterEndStep(subStep);
}

void GuideSubStepProcess::ActionAfterEndStep(int32_t subStep) {
  if (subStep == mLast || std::ranges::find(mMaskOffAfter, subStep) != mMaskOffAfter.end()) GuideWindow::DisableMask();
}

// Without a successor function the counters are set to the same sub-step again.
void GuideSubStepProcess::NextSubStep(int32_t subStep) { GotoStep(mNext ? mNext(subStep) : subStep); }

bool GuideSubStepProcess::OnOwnStep() const {
  const GuidanceManager* driver = manager();
  return driver && driver->mCurrentStep == mGuideStep && !mIsOver;
}
