#include "platform/Component.h"

#include <exception>

#include <fmt/format.h>

#include "platform/Contain.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace {

// Runs one lifecycle hook; an exception stops at this boundary, logged with the
// object's path, so one faulty component never breaks the frame.
template <class Fn>
void Contained(Component& c, const char* hook, Fn&& fn) {
  RunContained(fn, [&] {
    return fmt::format("{0} of {1} on \"{2}\"", hook, c.TypeName().empty() ? "component" : c.TypeName(),
                       c.gameObject().Path());
  });
}

}  // namespace

Component::~Component() {
  if (mInUpdaters || mInLateUpdaters) Engine::Unlist(*this);
}

Transform& Component::transform() const { return mGameObject->transform(); }

void Component::SetEnabled(bool enabled) {
  if (mEnabled == enabled) return;
  mEnabled = enabled;
  if (enabled) {
    mHookGate &= static_cast<uint8_t>(~kGateDisabled);
    if (!mStarted) Engine::NoteStartable();
  } else {
    mHookGate |= kGateDisabled;
  }
  if (!IsAlive() || !mGameObject->activeInHierarchy() || !mAwoken) return;
  if (enabled) RunEnable();
  else RunDisable();
}

void Component::RunAwakeAndEnable() {
  if (!mAwoken) {
    // Awoken as it is attached, queued behind the components still waiting (which a
    // start pass looks at anyway), or as its object's hierarchy activated, which told.
    mAwoken = true;
    Contained(*this, "Awake", [&] { Awake(); });
  }
  if (IsAlive() && mEnabled && mGameObject->activeInHierarchy()) RunEnable();
}

void Component::RunEnable() {
  if (mEnableCalled || !IsAlive()) return;
  mEnableCalled = true;
  Contained(*this, "OnEnable", [&] { OnEnable(); });
}

void Component::RunDisable() {
  if (!mEnableCalled) return;
  mEnableCalled = false;
  Contained(*this, "OnDisable", [&] { OnDisable(); });
}

void Component::RunDestroyHooks() {
  if (mDestroyHooksRan) return;
  mDestroyHooksRan = true;
  RoutineScheduler::StopAllOwnedBy(*this);
  if (mAwoken) Contained(*this, "OnDestroy", [&] { OnDestroy(); });
}

void Component::DestroyNow() {
  RunDisable();
  RunDestroyHooks();
  RoutineScheduler::StopAllOwnedBy(*this);
  MarkComponentDestroyed();
  auto& list = mGameObject->mComponents;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->get() == this) {
      std::unique_ptr<Object> owned(it->release());
      list.erase(it);
      ++mGameObject->mComponentsVersion;
      Engine::Current().Bury(std::move(owned));
      return;
    }
  }
}

RoutineHandle Component::StartRoutine(Routine routine) { return RoutineScheduler::Start(*this, std::move(routine)); }
void Component::StopRoutine(const RoutineHandle& handle) { RoutineScheduler::Stop(handle); }
void Component::StopAllRoutines() { RoutineScheduler::StopAllOwnedBy(*this); }

void Component::RunStart() {
  mStarted = true;
  mHookGate &= static_cast<uint8_t>(~kGateNotStarted);
  Contained(*this, "Start", [&] { Start(); });
}

void Component::Update() {
  mNoUpdate = true;
  mHookGate |= kGateNoUpdate;
}
void Component::LateUpdate() {
  mNoLateUpdate = true;
  mHookGate |= kGateNoLateUpdate;
}

void Component::ChangeSuspension(bool late, bool suspended) {
  (late ? mLateUpdateSuspended : mUpdateSuspended) = suspended;
  const uint8_t bit = late ? kGateLateUpdateSuspended : kGateUpdateSuspended;
  if (suspended) {
    // Its entry, if any, stays in place and the walks pass it by.
    mHookGate |= bit;
    return;
  }
  mHookGate &= static_cast<uint8_t>(~bit);
  // An entry still listed runs again where it is. One not started enters the lists as it
  // starts, as its flags say; a dead one's entry is dropped by compaction or its destructor.
  if ((late ? mInLateUpdaters : mInUpdaters) || !mStarted || !IsAlive() || !Engine::HasCurrent()) return;
  Engine::Current().EnterUpdateList(*this, late);
}

void Component::SuspendUpdateUntil(double scaledTime) {
  SetUpdateSuspended(true);
  if (!Engine::HasCurrent()) return;
  mResumeTimed = true;
  mResumeAt = scaledTime;
  Engine::Current().ResumeUpdateAt(*this, scaledTime);
}

void Component::ReportHookException(const char* hook) {
  Contained(*this, hook, [] { throw; });
}

void Component::RunApplicationFocus(bool hasFocus) {
  Contained(*this, "OnApplicationFocus", [&] { OnApplicationFocus(hasFocus); });
}

void Component::RunApplicationPause(bool paused) {
  Contained(*this, "OnApplicationPause", [&] { OnApplicationPause(paused); });
}
