#pragma once
// PostProcessManual: a post-process setting applier registered by code. It finds the
// pass (GetPostProcessLayer) when it is created; Apply registers it with that pass (a
// second Apply changes nothing), Unapply unregisters it. Without a pass both do nothing;
// a pass not there at creation is looked for again at the next Apply, so an applier
// created before its camera still works. Main thread.
//
//   shifter->Apply();    // the pass blends towards the shifter's look
//   shifter->Unapply();  // and back
//
// Template: {"type": "PostProcessManual", "properties": {"settings": "PostProcess/SummonToneShift",
//   "priority": 5, "transitionSpeed": 3}}
// Users: summon (its tone shifts).

#include "render/PostProcessSettingApplier.h"

class PostProcessManual : public PostProcessSettingApplier {
 public:
  void Apply();
  void Unapply();

  static void Register();

 protected:
  void Awake() override;
};
