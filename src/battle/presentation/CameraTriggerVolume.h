#pragma once
// CameraTriggerVolume: a trigger volume that raises the priority of the virtual camera on
// its first child while something is inside it: entering sets `priority`, leaving sets
// 0. While the heroes are fighting (a skirmish on and the sides clashed) the change
// waits: only the last value asked for is kept and applied when the skirmish ends
// (SkirmishExit), so the camera does not cut away in the middle of a fight. With
// `once`, only the first entry counts (a later exit still sets 0).

#include <cstdint>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/VirtualCamera.h"

class CameraTriggerVolume : public Component {
 public:
  int32_t priority = 100;
  bool once = false;
  Ref<VirtualCamera> mVcam;
  bool mDelayed = false;
  int32_t mDelayedValue = 0;
  int32_t mTriggerCount = 0;

  // Applies the deferred priority, if any, to the camera (if it still exists).
  void OnSkirmishExit();

  static void Register();

 protected:
  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  // Whether a skirmish is on and the sides have clashed (the battle's state).
  virtual bool inRealCombat() const;

 private:
  void Apply(int32_t value);
};
