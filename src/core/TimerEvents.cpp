#include "core/TimerEvents.h"

#include <algorithm>
#include <new>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"

Ref<TimerEvents> TimerEvents::mInstance;

TimerEvents::TimerEvents() {
  static_assert(alignof(Slots) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
  void* block = SharedBlockRecycler().Take(sizeof(Slots));
  try {
    mEvents.reset(new (block) Slots());
  } catch (...) {
    SharedBlockRecycler().Give(block, sizeof(Slots));
    throw;
  }
}

void TimerEvents::SlotsRelease::operator()(Slots* slots) const noexcept {
  slots->~Slots();
  SharedBlockRecycler().Give(slots, sizeof(Slots));
}

TimerEvents::~TimerEvents() = default;

void TimerEvents::Add(float duration, Callback callback, bool isStatic) {
  if (!mInstance) {
    GameObject* object = GameObject::Create("_TimerEvents");
    mInstance = object->AddComponent<TimerEvents>();
    SceneManager::KeepAcrossScenes(object);
  }
  mInstance->AddEvent(duration, std::move(callback), isStatic);
}

void TimerEvents::AddEvent(float duration, Callback callback, bool isStatic) {
  for (int i = 0; i < maxConcurrentEvents; ++i) {
    EventInstance& slot = (*mEvents)[i];
    if (slot.mActive) continue;
    mUsedEnd = std::max(mUsedEnd, i + 1);
    slot.mActive = true;
    slot.mDuration = duration;
    slot.mElapsed = 0.0;
    slot.mAddedFrame = Time::frameCount();
    slot.mCallback = std::move(callback);
    slot.mIsStatic = isStatic;
    return;
  }
  Log::Error("TimerEvents Overflowed.");
}

void TimerEvents::Clear() {
  if (TimerEvents* scheduler = mInstance.Get()) Object::DestroyImmediate(&scheduler->gameObject());
  mInstance = nullptr;
}

void TimerEvents::Update() {
  const int64_t frame = Time::frameCount();
  const double step = Time::deltaTime();
  // The bound is read again after each callback, which may take later slots.
  for (int i = 0; i < mUsedEnd; ++i) {
    EventInstance& slot = (*mEvents)[i];
    if (!slot.mActive) continue;
    // A timer added this frame has waited nothing yet, whether before or during this pass.
    if (slot.mAddedFrame != frame) slot.mElapsed += step;
    if (!(slot.mElapsed >= slot.mDuration)) continue;
    slot.mActive = false;
    // Taken out of the slot first: the callback may schedule into this very slot.
    Callback callback = std::move(slot.mCallback);
    slot.mCallback = Callback();
    if (!callback) continue;
    if (callback.hasOwner() ? callback.ownerAlive() : slot.mIsStatic) callback.Run();
    // A callback that cleared the scheduler dropped the slots not reached yet.
    if (!IsAlive()) return;
  }
  while (mUsedEnd > 0 && !(*mEvents)[mUsedEnd - 1].mActive) --mUsedEnd;
}

void TimerEvents::OnDestroy() {
  if (!mInstance || mInstance.Get() == this) mInstance = nullptr;
}
