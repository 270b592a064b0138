#pragma once
// PostProcessVolume: a post-process setting applier registered while something is inside
// its trigger volume (a trigger collider on the same object), or, when `boundless`, for its
// whole life. It finds the pass when it is created. Any collider entering registers it;
// any collider leaving unregisters it, even while another is still inside (colliders are
// neither filtered nor counted); destroying it unregisters it. Nothing happens without a
// pass. Main thread.
//
// Template: {"type": "PostProcessVolume", "properties": {"boundless": true,
//   "settings": "PostProcess/Dusk", "priority": 1, "transitionSpeed": 0.5}}
// Users: stage scenes.

#include "render/PostProcessSettingApplier.h"

class Collider;

class PostProcessVolume : public PostProcessSettingApplier {
 public:
  bool boundless = false;

  static void Register();

 protected:
  void Awake() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
};
