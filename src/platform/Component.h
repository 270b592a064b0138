#pragma once
// Base of all behaviour attached to a game object. The engine calls the lifecycle
// virtuals: Awake and OnEnable when the component first lives in an active hierarchy,
// Start once before its first Update, Update and LateUpdate every frame while enabled
// and active, OnEnable/OnDisable on every activation change, OnDestroy once.

#include <cstdint>
#include <string>
#include <type_traits>

#include "platform/Object.h"
#include "platform/Routine.h"

class Collider;
class GameObject;
class Transform;

class Component : public Object {
 public:
  ~Component() override;

  GameObject& gameObject() const { return *mGameObject; }
  Transform& transform() const;

  bool enabled() const { return mEnabled; }
  void SetEnabled(bool enabled);
  // Enabled, and its object active in the hierarchy. The gate's bits follow the enabled
  // flag and the object's active chain, and a live component's object is alive, so the
  // test reads nothing of the object.
  bool isActiveAndEnabled() const { return IsAlive() && mGameObject && !(mHookGate & (kGateDisabled | kGateInactive)); }
  // The same for a component that is attached (per-frame walks over their lists).
  bool AttachedActiveAndEnabled() const { return IsAlive() && !(mHookGate & (kGateDisabled | kGateInactive)); }

  // The registered type name, or empty for types made only from code.
  const std::string& TypeName() const {
    static const std::string kNone;
    return mTypeName ? *mTypeName : kNone;
  }

  // Routines owned by this component. They stop when the object is deactivated or
  // destroyed; disabling the component alone does not stop them.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

 protected:
  Component() = default;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The defaults mark the component as having no such hook, so the frame loop stops
  // calling them; an override never calls them.
  virtual void Update();
  virtual void LateUpdate();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // A trigger pair this component's object belongs to began or ended touching (the
  // physics pass after navigation); other is the collider of the other object.
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  // The application gained or lost the input focus, or was sent to or back from the
  // background; delivered from the main-thread queue at the start of a frame to every
  // awake, enabled component in an active hierarchy.
  virtual void OnApplicationFocus(bool /*hasFocus*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}

  // Takes this component out of the frame loop's Update (or LateUpdate) walk, or puts it
  // back, for one that knows its hook has nothing to do until something changes. Out of
  // the walk it costs the walk at most a test of its gate; back in, it runs in its
  // registration order: in a walk under way only when its place is still ahead. Composes with enabling,
  // activation and the start: a suspended component that starts enters no walk.
  void SetUpdateSuspended(bool suspended) {
    mResumeTimed = false;
    if (suspended != mUpdateSuspended) ChangeSuspension(false, suspended);
  }
  // Suspends the Update walk until the first step whose scaled time (Time::timeAsDouble)
  // has reached scaledTime: the engine resumes it just before that step's Update walk,
  // so a hook that would only find "not yet" meanwhile costs the frames nothing. A
  // later SetUpdateSuspended, or another call, replaces the wait.
  void SuspendUpdateUntil(double scaledTime);
  void SetLateUpdateSuspended(bool suspended) {
    if (suspended != mLateUpdateSuspended) ChangeSuspension(true, suspended);
  }
  bool updateSuspended() const { return mUpdateSuspended; }
  bool lateUpdateSuspended() const { return mLateUpdateSuspended; }

  void DestroyNow() override;

 private:
  friend class GameObject;
  friend class Engine;
  friend class ComponentRegistry;
  friend class Physics;
  friend class Collider;
  friend class Rigidbody;

  // Lifecycle plumbing, called by GameObject and Engine with exception containment.
  void RunAwakeAndEnable();
  void RunEnable();
  void RunDisable();
  void RunDestroyHooks();
  void RunStart();
  // Marks a component dead (MarkDestroyed) and closes its gate.
  void MarkComponentDestroyed() {
    MarkDestroyed();
    mHookGate |= kGateDead;
  }
  // Called inside a handler of an exception the hook threw: logs it as the other
  // hooks' containment does. The frame loop guards its Update and LateUpdate walks
  // with one handler each, so a call to a hook costs no handler of its own.
  void ReportHookException(const char* hook);
  void RunApplicationFocus(bool hasFocus);
  void RunApplicationPause(bool paused);
  void ChangeSuspension(bool late, bool suspended);
  // For a component just made as a T: marks the hooks T leaves as the empty defaults as
  // their first call would, so the component joins no update list for them. A type that
  // declares a hook of that name itself (even one that may call the default) is left to
  // the first call.
  template <class T>
  void NoteDefaultHooks() {
    if constexpr (InheritsDefault<T, false>()) {
      mNoUpdate = true;
      mHookGate |= kGateNoUpdate;
    }
    if constexpr (InheritsDefault<T, true>()) {
      mNoLateUpdate = true;
      mHookGate |= kGateNoLateUpdate;
    }
  }
  template <class T, bool Late>
  static constexpr bool InheritsDefault() {
    if constexpr (Late) {
      if constexpr (requires { &T::LateUpdate; })
        return std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
      else return false;
    } else {
      if constexpr (requires { &T::Update; }) return std::is_same_v<decltype(&T::Update), void (Component::*)()>;
      else return false;
    }
  }

  // The reasons the frame loop passes this component by, one bit each, so a walk of
  // the update lists tests one byte: set with the flags below, the liveness flag and
  // the object's active chain (GameObject::RefreshActiveChain).
  enum : uint8_t {
    kGateDead = 1,
    kGateNotStarted = 2,
    kGateDisabled = 4,
    kGateNoUpdate = 8,
    kGateNoLateUpdate = 16,
    kGateInactive = 32,
    // Suspended from the Update (LateUpdate) walk: set with the flags, so a suspended
    // entry can stay in its list, passed by, until the list is next compacted.
    kGateUpdateSuspended = 64,
    kGateLateUpdateSuspended = 128,
  };
  // The gate and the flags read most come first: they fill the room the base leaves
  // after its own fields, in the cache line of the vtable pointer the call reads next.
  uint8_t mHookGate = kGateNotStarted;
  bool mEnabled = true;
  bool mAwoken = false;
  bool mStarted = false;
  bool mUpdateSuspended = false;  // kept out of the Update walk
  // Whether the engine's update lists hold an entry for this component.
  bool mInUpdaters = false;
  bool mInLateUpdaters = false;
  GameObject* mGameObject = nullptr;
  const std::string* mTypeName = nullptr;  // the registry's record, which is never freed
  bool mEnableCalled = false;              // OnEnable ran without a matching OnDisable
  bool mDestroyHooksRan = false;
  bool mNoUpdate = false;             // Update is the empty default
  bool mNoLateUpdate = false;         // LateUpdate is the empty default
  bool mLateUpdateSuspended = false;  // kept out of the LateUpdate walk
  // Suspended from Update until the engine's clock reaches mResumeAt (SuspendUpdateUntil).
  bool mResumeTimed = false;
  // A Rigidbody (the type is final): a collider finds its body by this flag alone.
  bool mIsRigidbody = false;
  // The order of registration with the engine: the update lists hold their components in it.
  uint64_t mSerial = 0;
  double mResumeAt = 0.0;
  // The registry's index of this component's type, as of the registry's epoch
  // mTypeEpoch (0: never asked).
  mutable uint32_t mTypeEpoch = 0;
  mutable size_t mTypeIndex = 0;
};
