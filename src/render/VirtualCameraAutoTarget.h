#pragma once
// VirtualCameraAutoTarget: at start, points the virtual camera on its object at the
// scene's camera target (the object tagged "VirtualCameraTarget"): it follows and looks
// at it. Nothing when either is missing.

#include "platform/Component.h"

class VirtualCameraAutoTarget : public Component {
 public:
  static constexpr const char* kCameraTargetTag = "VirtualCameraTarget";

  static void Register();

 protected:
  void Start() override;
};
