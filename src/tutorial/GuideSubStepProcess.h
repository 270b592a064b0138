#pragma once
// GuideSubStepProcess: the shape the simple tutorial steps share. Each runs its own
// SubStepEnum in declaration order from sub-step 1 and never resumes mid-way: a saved
// step at or past its own counts the step as done at the castle load. After the last
// sub-step the step ends and the guide window's mask goes; a step may take the mask away
// after other sub-steps too. The derived process answers CheckStart, CanStepBegin and
// StartStep, with the shared checks and windows of GuideConditions.

#include <cstdint>
#include <type_traits>
#include <vector>

#include "core/EnumHelper.h"
#include "ui/guidance/GuideBase.h"
#include "ui/guidance/GuideSteps.h"

class GuideSubStepProcess : public GuideBase {
 public:
  // A process whose sub-steps are the values of E (its last one named Last, the order
  // from EnumTraits<E>).
  template <class E>
  GuideSubStepProcess(int32_t guideStep, std::type_identity<E>)
      : GuideBase(guideStep), mNext(&NextOf<E>), mLast(static_cast<int32_t>(E::Last)) {}

  void Init() override { InitAtFirstSubStep(); }
  void LoadStep(int32_t guideStep, int32_t subGuideStep) override;
  // The last sub-step ends the step; any other moves both counters to the next one.
  void EndStep(int32_t subStep) override;

  // An ended sub-step's follow-up: the mask goes after the last one and after each of
  // `maskOffAfter`.
  void ActionAfterEndStep(int32_t subStep);
  // Both counters to the sub-step after `subStep`, state NotBegin.
  void NextSubStep(int32_t subStep);

 protected:
  // The driver is on this process's step and the process is not over.
  bool OnOwnStep() const;

  // How far above a mode selection button its tip reads.
  static constexpr float kModeTipOffset = 250.0f;

  // Sub-steps after which the mask goes, besides the last.
  std::vector<int32_t> mMaskOffAfter;

 private:
  template <class E>
  static int32_t NextOf(int32_t subStep) {
    return static_cast<int32_t>(EnumHelper::EnumNext(static_cast<E>(subStep)));
  }

  int32_t (*mNext)(int32_t) = nullptr;
  int32_t mLast = 0;
};
