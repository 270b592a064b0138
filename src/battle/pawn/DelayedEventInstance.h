#pragma once
// DelayedEvent: a callback with no arguments and no result, kept in place: its capture
// lives inside the object (at most kCapacity bytes, checked when it is made), so that
// scheduling an ability's delayed event never allocates. DelayedEventInstance: one of an
// ability's delayed-event slots.

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

class DelayedEvent {
 public:
  static constexpr std::size_t kCapacity = 48;

  DelayedEvent() = default;
  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, DelayedEvent>>>
  DelayedEvent(F&& f) {  // NOLINT: implicit, as a lambda is handed over
    using Fn = std::decay_t<F>;
    static_assert(sizeof(Fn) <= kCapacity, "a delayed event's capture must fit its slot");
    static_assert(alignof(Fn) <= alignof(std::max_align_t));
    static_assert(std::is_nothrow_move_constructible_v<Fn>);
    ::new (static_cast<void*>(mStorage)) Fn(std::forward<F>(f));
    mOps = &kOps<Fn>;
  }
  DelayedEvent(DelayedEvent&& other) noexcept { MoveFrom(other); }
  DelayedEvent& operator=(DelayedEvent&& other) noexcept {
    if (this != &other) {
      Reset();
      MoveFrom(other);
    }
    return *this;
  }
  DelayedEvent(const DelayedEvent&) = delete;
  DelayedEvent& operator=(const DelayedEvent&) = delete;
  ~DelayedEvent() { Reset(); }

  explicit operator bool() const { return mOps != nullptr; }
  void operator()() { mOps->invoke(mStorage); }
  void Reset() {
    if (mOps) mOps->destroy(mStorage);
    mOps = nullptr;
  }

 private:
  struct Ops {
    void (*invoke)(void*);
    void (*move)(void* to, void* from);
    void (*destroy)(void*);
  };
  template <class Fn>
  static constexpr Ops kOps{
      [](void* p) { (*static_cast<Fn*>(p))(); },
      [](void* to, void* from) { ::new (to) Fn(std::move(*static_cast<Fn*>(from))); },
      [](void* p) { static_cast<Fn*>(p)->~Fn(); },
  };
  void MoveFrom(DelayedEvent& other) {
    if (!other.mOps) return;
    other.mOps->move(mStorage, other.mStorage);
    mOps = other.mOps;
    other.Reset();
  }

  alignas(std::max_align_t) unsigned char mStorage[kCapacity];
  const Ops* mOps = nullptr;
};

struct DelayedEventInstance {
  float mDelayCountdown = 0;  // seconds of battle time left
  bool mActive = false;
  DelayedEvent mDelayedEvent;  // empty while the slot is free
};
