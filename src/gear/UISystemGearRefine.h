#pragma once
// UISystemGearRefine: the additive scene "GearRefine", the gear refine screen (a
// GearTabHost), opened with a gear id by the change gear screen, the hero screens' gear,
// jewellery and attribute panels and the gear item detail. Main thread only.

#include "gear/GearTabHost.h"

class UISystemGearRefine : public GearTabHostOf<UISystemGearRefine> {
 public:
  static constexpr const char* kSceneName = "GearRefine";
  static constexpr const char* kTitleKey = "gear_refine_title";

  UISystemGearRefine();
  ~UISystemGearRefine() override;
  static void Register();
};
