#pragma once
// GuideBase: one tutorial step (or common guide) carried out as a chain of numbered
// sub-steps. The driver (GuidanceManager) calls the virtual operations; each process
// decides when it may start, when each sub-step may begin, what the sub-step shows on the
// guide window, how saved progress is resumed and what follows a sub-step's end.
//
// Two sub-step counters exist: the driver's mSubStep (asked about by the tick, matched by
// the end event) and the process's own mSubStep (the value saved when a sub-step ends).
// Every ordinary move sets both; a process waiting for a sub-step may move only the
// driver's. Main thread only.

#include <cstdint>

#include "platform/Ref.h"

class GuidanceManager;
class UISystem;

class GuideBase {
 public:
  explicit GuideBase(int32_t guideStep);
  virtual ~GuideBase() = default;
  GuideBase(const GuideBase&) = delete;
  GuideBase& operator=(const GuideBase&) = delete;

  int32_t GuideStep() const { return mGuideStep; }
  int32_t SubStep() const { return mSubStep; }
  bool IsOver() const { return mIsOver; }
  int32_t MaxSubStep() const { return mMaxSubStep; }

  // When the process becomes current, and once before LoadStep at the castle load.
  virtual void Init() {}
  // While no process is current and this process's step is the driver's step.
  virtual bool CheckStart() { return false; }
  // While the driver's sub-step has not begun.
  virtual bool CanStepBegin(int32_t subStep) {
    (void)subStep;
    return false;
  }
  // Right after CanStepBegin answered true.
  virtual void StartStep(int32_t subStep) { (void)subStep; }
  // Once at the castle load, for the process of the first step not below the saved one.
  virtual void LoadStep(int32_t guideStep, int32_t subGuideStep) {
    (void)guideStep;
    (void)subGuideStep;
  }
  // When the current sub-step has ended.
  virtual void EndStep(int32_t subStep) { (void)subStep; }
  // A screen finished its post-initialisation / ended, before the driver's own handling.
  virtual void OnExtraDetectUIOpen(UISystem* screen) { (void)screen; }
  virtual void OnExtraDetectUIClose(UISystem* screen) { (void)screen; }

  // Both counters to subStep, the driver's state NotBegin.
  void GotoStep(int32_t subStep);

 protected:
  // The driver; null once it is gone.
  GuidanceManager* manager() const { return mManager.Get(); }
  // The shared Init: both counters to 1, state NotBegin.
  void InitAtFirstSubStep();
  // The shared LoadStep of every process that does not resume: a saved step at or past
  // this one counts the step as done (mIsOver, NextStep).
  void LoadStepDoneWhenReached(int32_t guideStep);
  // The shared end of the last sub-step: NextStep (own step) on the driver, then mIsOver.
  void FinishStep();
  // Only the driver's counter to subStep, state NotBegin.
  void MoveDriverSubStep(int32_t subStep);

  Ref<GuidanceManager> mManager;
  bool mIsOver = false;
  int32_t mGuideStep = 0;
  int32_t mSubStep = 0;
  int32_t mMaxSubStep = 0;
};
