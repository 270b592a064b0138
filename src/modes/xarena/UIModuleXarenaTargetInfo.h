#pragma once
// UIModuleXarenaTargetInfo: a ranked participant's three defence teams (child "TargetInfo").
// Main thread only.

#include <cstdint>

#include "ui/widgets/UIPopupPanel.h"

class UIModuleXarenaTargetInfo : public UIPopupPanel {
 public:
  // Loads the participant of the rank.
  void SetTarget(int32_t rank);
  int32_t targetRank() const { return mTargetRank; }

  static void Register();

 private:
  int32_t mTargetRank = 0;
};
