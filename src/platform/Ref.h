#pragma once
// Ref<T>: a weak handle to an engine object or component. It reads as null once its
// object is destroyed and never revives when the slot is reused. Hold a Ref, never a
// raw pointer, for anything that outlives the current frame.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

#include "platform/Object.h"

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) {  // NOLINT: implicit like a pointer
    // Through the base: a type may have an IsAlive of its own meaning.
    if (object && static_cast<const Object*>(object)->IsAlive()) {
      mSlot = object->InstanceSlot();
      mGeneration = object->InstanceGeneration();
    }
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {
    if (!other.Get()) {
      mSlot = other.Slot();
      mGeneration = other.Generation();
    }
  }

  T* Get() const { return static_cast<T*>(Object::Resolve(mSlot, mGeneration)); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool IsNull() const { return Get() == nullptr; }

  // Equality compares identity: two handles to one object, or two dead or empty handles
  // of the same slot and generation.
  friend bool operator==(const Ref& a, const Ref& b) { return a.mSlot == b.mSlot && a.mGeneration == b.mGeneration; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

  uint32_t Slot() const { return mSlot; }
  uint32_t Generation() const { return mGeneration; }

 private:
  uint32_t mSlot = 0;
  uint32_t mGeneration = 0;
};

template <class T>
struct std::hash<Ref<T>> {
  size_t operator()(const Ref<T>& r) const noexcept {
    return std::hash<uint64_t>()((uint64_t(r.Slot()) << 32) | r.Generation());
  }
};

// Binds a callback to an owner: the call does nothing and reports false ("dead") once
// the owner is gone, so whoever holds it can drop it.
template <class Owner, class Fn>
auto Bind(Ref<Owner> owner, Fn fn) {
  return [owner, fn = std::move(fn)](auto&&... args) -> bool {
    if (!owner) return false;
    fn(std::forward<decltype(args)>(args)...);
    return true;
  };
}
