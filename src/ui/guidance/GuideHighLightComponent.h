#pragma once
// GuideHighLightComponent: lifts its object above the guide window's mask: on the frame
// after it is enabled it gives the object a canvas (added when missing) that overrides
// sorting on the "Guide" layer at `order`, and a touch raycaster, remembering the canvas
// settings it replaced; ClearGuide puts them back (or removes what it added).

#include <cstdint>
#include <string>

#include "platform/Component.h"

struct GuideChangeData {
  bool isCreateCanvas = false;
  bool isCreateGraphic = false;
  std::string oldSortingLayerName;
  int32_t OldSortingOrder = 0;
  bool OldOverrideSorting = false;
};

class GuideHighLightComponent : public Component {
 public:
  int32_t order = 8;
  GuideChangeData status;
  bool RunGuide = true;

  void SetHeightLight();
  void ClearGuide();

  static void Register();

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  // The settings are remembered once: a lift applied again (the object was hidden and
  // shown) must not take the lifted settings for the ones to restore.
  bool mLifted = false;
};
