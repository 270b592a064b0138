#include "ui/guidance/GuideBase.h"

#include "ui/guidance/GuidanceManager.h"

GuideBase::GuideBase(int32_t guideStep) : mManager(GuidanceManager::Instance()), mGuideStep(guideStep) {}

void GuideBase::GotoStep(int32_t subStep) {
  mSubStep = subStep;
  MoveDriverSubStep(subStep);
}

void GuideBase::MoveDriverSubStep(int32_t subStep) {
  if (GuidanceManager* driver = manager()) driver->SetSubStep(subStep);
}

void GuideBase::InitAtFirstSubStep() { GotoStep(1); }

void GuideBase::LoadStepDoneWhenReached(int32_t guideStep) {
  if (guideStep < mGuideStep) return;
  mIsOver = true;
  if (GuidanceManager* driver = manager()) driver->NextStep(mGuideStep);
}

void GuideBase::FinishStep() {
  // The driver may drop this process while it moves on; it stays alive until the next
  // frame, so marking it over afterwards is safe.
  if (GuidanceManager* driver = manager()) driver->NextStep(mGuideStep);
  mIsOver = true;
}
