/*
 * Turns slow-motion requests and the manual play rate into one engine time scale. Begin and
 * SetPlayRate create the host on demand, while Revert and playRate only use one that exists. A new
 * request, a new rate or a motion running out in Update leads to RefreshTimeScale, which computes
 * the scale afresh from the whole state, so no change has to be undone step by step.
 */
#include "battle/presentation/BattleSlowMotion.h"

#include "platform/GameObject.h"
#include "platform/Time.h"

BattleSlowMotion& BattleSlowMotion::Host() {
  if (BattleSlowMotion* host = mInstance.Get()) return *host;
  GameObject* object = GameObject::Create("_SlowMo");
  BattleSlowMotion* host = object->AddComponent<BattleSlowMotion>();
  mInstance = host;
  return *host;
}

void BattleSlowMotion::Begin(float duration, float scale) { Host().Add(duration, scale); }

void BattleSlowMotion::SetPlayRate(float rate) { Host().SetManualPlayRate(rate); }

void BattleSlowMotion::Revert() {
  if (BattleSlowMotion* host = mInstance.Get()) host->SetManualPlayRate(1.0f);
}

float BattleSlowMotion::playRate() {
  const BattleSlowMotion* host = mInstance.Get();
  return host ? host->mManualPlayRate : 1.0f;
}

void BattleSlowMotion::SetManualPlayRate(float rate) {
  mManualPlayRate = RateModifier * rate;
  RefreshTimeScale();
}

void BattleSlowMotion::Add(float duration, float scale) {
  for (Motion& motion : mMotions) {
    if (motion.mActive) continue;
    motion.mActive = true;
    motion.mStartTime = Time::unscaledTimeAsDouble();
    motion.mDuration = duration;
    motion.mScale = scale;
    break;
  }
  RefreshTimeScale();
}

// Overlapping motions do not multiply; the slowest one wins. Example: motions of 0.5 and 0.2 at
// rate 2 give 0.2 x 2 = 0.4. At rate 3 the 0.2 is softened to 1 - 0.8 x 0.2 = 0.84, which gives
// 2.52.
void BattleSlowMotion::RefreshTimeScale() {
  float smallest = 1.0f;
  for (const Motion& motion : mMotions) {
    if (motion.mActive && motion.mScale < smallest) smallest = motion.mScale;
  }
  const float rate = mManualPlayRate;
  if (rate > kSoftenAboveRate) smallest = 1.0f + (smallest - 1.0f) * kSoftening;
  Time::SetTimeScale(smallest * rate);
}

void BattleSlowMotion::OnEnable() { mMotions.fill(Motion{}); }

void BattleSlowMotion::OnDisable() { Time::SetTimeScale(1.0f); }

void BattleSlowMotion::OnDestroy() {
  Time::SetTimeScale(1.0f);
  // The test keeps a component that is not the current host from clearing the reference to the one
  // that is.
  if (mInstance.Get() == this) mInstance = nullptr;
}

void BattleSlowMotion::Update() {
  const double now = Time::unscaledTimeAsDouble();
  bool ended = false;
  for (Motion& motion : mMotions) {
    if (motion.mActive && now - motion.mStartTime > motion.mDuration) {
      motion.mActive = false;
      ended = true;
    }
  }
  if (ended) RefreshTimeScale();
}
