#pragma once
// GuideProcessAdventure: the common guide shown when an early player opens the adventure
// tab: one sub-step pointing back to the castle button of the bottom tray. The tray
// starts it (Start); the driver runs it while no tutorial step is current and forgets it
// afterwards, leaving the tutorial's own step as it was. Main thread only.

#include <array>
#include <cstdint>

#include "core/EnumHelper.h"
#include "ui/guidance/GuideBase.h"

class GuideProcessAdventure : public GuideBase {
 public:
  enum class SubStepEnum : int32_t { S1 = 1 };
  // The guide belongs to the chapters up to this one.
  static constexpr int32_t kLastGuidedChapter = 1009;

  // Starts the guide as a common guide while the campaign is at kLastGuidedChapter or
  // below; nothing while another process is current.
  static void Start();

  GuideProcessAdventure();

  void Init() override;
  bool CheckStart() override;
  bool CanStepBegin(int32_t subStep) override;
  void StartStep(int32_t subStep) override;
  void LoadStep(int32_t guideStep, int32_t subGuideStep) override;
  void EndStep(int32_t subStep) override;
};
