#pragma once
// TimerEvents: parameterless callbacks run after a delay in scaled game time, so pausing
// (time scale 0) or slowing the game stretches every pending timer alike. At most 64
// timers wait at once, in fixed slots; a single timer cannot be cancelled, Clear drops
// them all.
//
// The scheduler is a component on an object "_TimerEvents" that Add creates on first
// use and keeps across scene loads; the engine's Update phase drives it, so nothing
// else has to call it each frame. Each update adds the frame's game time to every
// waiting timer (nothing on the frame it was set) and fires the due slots in slot order
// (not in trigger order), freeing each slot before its callback runs. A timer counts its
// own time from zero rather than reading the process clock, so the frame it fires on
// does not depend on how long the process ran before (a float clock rounds differently
// later in a run). A callback may add timers: one landing in a later slot that is
// already due fires in the same pass, one landing in its own or an earlier slot fires
// next frame.
// An exception from a callback ends that update; the remaining slots wait for the next.
//
// Owners: a callback bound to an engine object runs only while that object exists; one
// bound to a plain object (std::shared_ptr, held weakly) only while it is alive. A
// callback bound to no owner runs only for a static timer. A bound callback never runs
// after its owner died, static or not: it would call into freed memory.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/BlockRecycler.h"
#include "platform/Component.h"
#include "platform/Ref.h"

class TimerEvents : public Component {
 public:
  static constexpr int maxConcurrentEvents = 64;

  class Callback;

  // Schedules callback after duration seconds of game time, creating the scheduler
  // when there is none. With every slot taken it logs "TimerEvents Overflowed." and
  // drops the request.
  static void Add(float duration, Callback callback, bool isStatic);
  // The slot search behind Add, on this scheduler.
  void AddEvent(float duration, Callback callback, bool isStatic);
  // Destroys the scheduler at once, with every pending timer. Leaving the castle
  // session calls this; the next Add starts a fresh scheduler.
  static void Clear();

  // The current scheduler, or null.
  static Ref<TimerEvents> mInstance;

  TimerEvents();
  ~TimerEvents() override;

  static void* operator new(std::size_t size) { return SharedBlockRecycler().Take(size); }
  static void operator delete(void* block, std::size_t size) noexcept { SharedBlockRecycler().Give(block, size); }

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  struct EventInstance;
  using Slots = std::array<EventInstance, maxConcurrentEvents>;
  struct SlotsRelease {
    void operator()(Slots* slots) const noexcept;
  };
  // The slots, made with the scheduler; like the scheduler itself, in recycled memory,
  // so a scheduler made again (a new engine, a Clear) allocates nothing.
  std::unique_ptr<Slots, SlotsRelease> mEvents;
  // Every slot from this one on is free, so an update looks at the slots before it only.
  int mUsedEnd = 0;
};

// A parameterless callback, free or bound to an owner.
class TimerEvents::Callback {
 public:
  Callback() = default;
  // Free: no owner.
  template <class F,
            class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Callback> && std::is_invocable_r_v<void, F&>>>
  Callback(F fn) : mFn(std::move(fn)) {}  // NOLINT: implicit, like a plain function
  // Bound to an engine object (component or game object): a member function of it,
  // or any callable that should run only while it exists.
  template <class Owner, class F, class = std::enable_if_t<std::is_base_of_v<Object, Owner>>>
  Callback(Owner* owner, F fn) : mOwner(owner), mBound(true) {
    if constexpr (std::is_member_function_pointer_v<F>) {
      Ref<Owner> ref(owner);
      if (fn)
        mFn = [ref, fn] {
          if (Owner* o = ref.Get()) (o->*fn)();
        };
    } else {
      mFn = std::move(fn);
    }
  }
  // Bound to a plain object, held weakly.
  template <class Owner, class F>
  Callback(const std::shared_ptr<Owner>& owner, F fn) : mPlain(owner), mBound(true) {
    if constexpr (std::is_member_function_pointer_v<F>) {
      std::weak_ptr<Owner> weak = owner;
      if (fn)
        mFn = [weak, fn] {
          if (auto o = weak.lock()) ((*o).*fn)();
        };
    } else {
      mFn = std::move(fn);
    }
  }

  explicit operator bool() const { return static_cast<bool>(mFn); }
  bool hasOwner() const { return mBound; }
  bool ownerAlive() const { return mOwner || !mPlain.expired(); }
  void Run() const { mFn(); }

 private:
  std::function<void()> mFn;
  Ref<Object> mOwner;
  std::weak_ptr<const void> mPlain;
  bool mBound = false;
};

struct TimerEvents::EventInstance {
  bool mActive = false;
  float mDuration = 0.0f;   // game seconds to wait
  double mElapsed = 0.0;    // game seconds waited, summed frame by frame
  int64_t mAddedFrame = 0;  // Time::frameCount() when it was set: that frame adds nothing
  Callback mCallback;
  bool mIsStatic = false;
};
