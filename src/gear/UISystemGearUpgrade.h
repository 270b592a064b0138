#pragma once
// UISystemGearUpgrade: the additive scene "GearUpgrade", the gear upgrade screen (a
// GearTabHost, titled for the upgrade), opened with a gear id by the gear viewer's refine
// button. Main thread only.

#include "gear/GearTabHost.h"

class UISystemGearUpgrade : public GearTabHostOf<UISystemGearUpgrade> {
 public:
  static constexpr const char* kSceneName = "GearUpgrade";
  static constexpr const char* kTitleKey = "gear_upgrade_title";

  UISystemGearUpgrade();
  ~UISystemGearUpgrade() override;
  static void Register();
};
