#pragma once
// CachedDynamicCast: dynamic_cast<To*>(from) without the hierarchy walk on every call.
// The complete object's layout is fixed by its dynamic type, so the byte offset the cast
// applies (or its failure) is the same for every object of that type: it is worked out
// once per type and re-applied. Each cast keeps a small table per thread, indexed by the
// type_info's address; two types sharing a slot, or two addresses for one type, only
// cost a fresh cast.

#include <array>
#include <cstddef>
#include <cstdint>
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
  constexpr size_t kSlots = 32;  // a power of two
  thread_local std::array<Slot, kSlots> slots;
  const std::type_info* type = &typeid(*from);
  const auto key = reinterpret_cast<std::uintptr_t>(type);
  Slot& slot = slots[((key >> 3) ^ (key >> 8)) & (kSlots - 1)];
  using Byte = std::conditional_t<std::is_const_v<From>, const char, char>;
  if (slot.type == type) {
    return slot.castable ? reinterpret_cast<To*>(reinterpret_cast<Byte*>(from) + slot.offset) : nullptr;
  }
  To* to = dynamic_cast<To*>(from);
  slot.type = type;
  slot.castable = to != nullptr;
  slot.offset = to ? reinterpret_cast<const char*>(to) - reinterpret_cast<const char*>(from) : 0;
  return to;
}

}  // namespace BehaviorTree
