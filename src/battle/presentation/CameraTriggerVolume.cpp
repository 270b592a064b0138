/*
 * Turns trigger enters and exits into priority changes on a virtual camera. Both go through Apply,
 * which writes at once outside combat and otherwise parks the value in mDelayed and mDelayedValue;
 * OnSkirmishExit then writes what was parked.
 */
#include "battle/presentation/CameraTriggerVolume.h"

#include "battle/BattleStatics.h"
#include "core/Events.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"

void CameraTriggerVolume::Start() {
  const GameObject* child = gameObject().GetChild(0);
  mVcam = child ? child->GetComponent<VirtualCamera>() : nullptr;
  mTriggerCount = 0;
  Events::Subscribe(EventEnum::SkirmishExit, this, &CameraTriggerVolume::OnSkirmishExit);
}

bool CameraTriggerVolume::inRealCombat() const { return BattleStatics::inRealCombat(); }

void CameraTriggerVolume::Apply(int32_t value) {
  if (inRealCombat()) {
    // Overwrites a value parked earlier: entering with priority 100 and leaving during the same
    // fight leaves 0 to be written at its end.
    mDelayed = true;
    mDelayedValue = value;
  } else if (VirtualCamera* camera = mVcam.Get()) {
    camera->priority = value;
  }
}

void CameraTriggerVolume::OnTriggerEnter(Collider& /*other*/) {
  if (once && mTriggerCount > 0) return;
  ++mTriggerCount;
  Apply(priority);
}

void CameraTriggerVolume::OnTriggerExit(Collider& /*other*/) { Apply(0); }

void CameraTriggerVolume::OnSkirmishExit() {
  if (!mDelayed) return;
  mDelayed = false;
  if (VirtualCamera* camera = mVcam.Get()) camera->priority = mDelayedValue;
}

void CameraTriggerVolume::Register() {
  ComponentRegistry::Register<CameraTriggerVolume>("CameraTriggerVolume")
      .Property("priority", &CameraTriggerVolume::priority)
      .Property("once", &CameraTriggerVolume::once);
}
