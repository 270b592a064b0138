/*
 * Both set-ups store their content and then go through Reset, which re-arms the one-shot flag that
 * OnTap checks. Listeners stay registered across set-ups, so a reused pickup keeps telling them.
 */
#include "battle/BattleLootPickup.h"

#include <algorithm>

#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Random.h"

namespace {

constexpr const char* kAnimatedRoot = "AnimatedRoot";
constexpr const char* kAnimRate = "AnimRate";

}  // namespace

void BattleLootPickup::Awake() { mAnimObjectTransform = gameObject().Find(kAnimatedRoot); }

GameObject* BattleLootPickup::animRoot() const { return mAnimObjectTransform.Get(); }

void BattleLootPickup::Reset(int32_t id) {
  mID = id;
  mPickup = false;
  if (Animator* animator = gameObject().GetComponent<Animator>())
    animator->SetFloat(kAnimRate, Random::Range(0.8f, 1.2f));
}

void BattleLootPickup::Setup(int32_t id, int32_t money) {
  mMoney = money;
  // Drops the gear of an earlier set-up, so a reused pickup holds money or gear, not both.
  mGearInstance.reset();
  Reset(id);
}

void BattleLootPickup::Setup(int32_t id, const DataStructure::GearInstance& gearInstance) {
  mMoney = 0;
  mGearInstance = gearInstance;
  Reset(id);
}

void BattleLootPickup::OnTap() {
  if (mPickup) return;
  // Set before the calls, so a listener that taps again returns at the check above.
  mPickup = true;
  // A listener may add or remove listeners: call the ones present at the tap.
  const auto listeners = mOnPickup;
  for (const auto& [handle, listener] : listeners)
    if (listener) listener(*this);
}

int32_t BattleLootPickup::AddPickupListener(Listener listener) {
  const int32_t handle = mNextListener++;
  mOnPickup.emplace_back(handle, std::move(listener));
  return handle;
}

void BattleLootPickup::RemovePickupListener(int32_t handle) {
  // Numbers count upwards and are not reused; removing one twice changes nothing.
  std::erase_if(mOnPickup, [handle](const auto& entry) { return entry.first == handle; });
}
