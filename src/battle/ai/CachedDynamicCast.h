#pragma once
// CachedDynamicCast: dynamic_cast<To*>(from) without the hierarchy walk on every call.
// The complete object's layout is fixed by its dynamic type, so the byte offset the cast
// applies (or its failure) is the same for every object of that type: it is worked out
// once per type and re-applied. A few slots per cast, keyed by the type_info's address
// (two addresses for one type only cost a second slot); a type past them is cast anew.

#include <array>
#include <cstddef>
#include <type_traits>
#include <typeinfo>

namespace BehaviorTree {

template <class To, class From>
To* CachedDynamicCast(From* from) {
  if (!from) return nullptr;
  struct Slot {
    const std::type_info* type = nullptr;
    std::ptrdiff_t offset = 0;
    bool castable = false;
  };
  constexpr size_t kSlots = 4;
  thread_local std::array<Slot, kSlots> slots;
  thread_local size_t next = 0;
  const std::type_info* type = &typeid(*from);
  for (const Slot& slot : slots) {
    if (slot.type != type) continue;
    if (!slot.castable) return nullptr;
    using Byte = std::conditional_t<std::is_const_v<From>, const char, char>;
    return reinterpret_cast<To*>(reinterpret_cast<Byte*>(from) + slot.offset);
  }
  To* to = dynamic_cast<To*>(from);
  Slot& slot = slots[next];
  next = (next + 1) % kSlots;
  slot.type = type;
  slot.castable = to != nullptr;
  slot.offset = to ? reinterpret_cast<const char*>(to) - reinterpret_cast<const char*>(from) : 0;
  return to;
}

}  // namespace BehaviorTree
