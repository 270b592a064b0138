#pragma once
// GuideSteps: the tutorial's steps in the order they run (ascending value), the end of
// the sequence and the two common guides that other screens start on demand.

#include <array>
#include <cstdint>

#include "core/EnumHelper.h"

enum class GuideSteps : int32_t {
  Start = 0,
  Step1 = 1,
  Step2 = 2,
  Step3 = 5,
  StepRealm = 6,
  StepMarket = 7,
  StepBounty = 9,
  Step4 = 20,
  Step5 = 25,
  Step6 = 30,
  StepRanging = 32,
  Step7 = 35,
  StepTarot = 40,
  XArena = 41,
  StepSelectableSummon = 42,
  Finished = 99,
  CommonGuide1 = 200,
  CommonGuide2 = 201,
};

template <>
struct EnumTraits<GuideSteps> {
  static constexpr std::array values{
      GuideSteps::Start,      GuideSteps::Step1,        GuideSteps::Step2,
      GuideSteps::Step3,      GuideSteps::StepRealm,    GuideSteps::StepMarket,
      GuideSteps::StepBounty, GuideSteps::Step4,        GuideSteps::Step5,
      GuideSteps::Step6,      GuideSteps::StepRanging,  GuideSteps::Step7,
      GuideSteps::StepTarot,  GuideSteps::XArena,       GuideSteps::StepSelectableSummon,
      GuideSteps::Finished,   GuideSteps::CommonGuide1, GuideSteps::CommonGuide2,
  };
};

// The step value after `step` (any number: the first step value above it); the last stays.
int32_t NextGuideStep(int32_t step);
// The first step value not below `step`, or 0 when there is none.
int32_t FirstGuideStepFrom(int32_t step);
