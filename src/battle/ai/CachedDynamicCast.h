#pragma once
// CachedDynamicCast: dynamic_cast<To*>(from) without the hierarchy walk on every call.
// The complete object's layout is fixed by its dynamic type, so the byte offset the cast
// applies (or its failure) is the same for every object of that type: it is worked out
// once per type and re-applied. Each cast keeps a small table per thread of two-slot
// sets, picked by a multiplicative hash of the type_info's address: two types meeting in
// one set both stay, whatever addresses the link gave them. A third type in a full set
// pushes out the older one; it only costs a fresh cast.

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
  constexpr unsigned kSetBits = 5;  // 32 sets of two slots
  thread_local std::array<Slot, size_t{2} << kSetBits> slots;
  const std::type_info* type = &typeid(*from);
  const auto key = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(type));
  Slot* set = &slots[static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - kSetBits)) * 2];
  using Byte = std::conditional_t<std::is_const_v<From>, const char, char>;
  for (Slot* slot = set; slot != set + 2; ++slot) {
    if (slot->type == type) {
      return slot->castable ? reinterpret_cast<To*>(reinterpret_cast<Byte*>(from) + slot->offset) : nullptr;
    }
  }
  To* to = dynamic_cast<To*>(from);
  // The newcomer takes the first slot; the type it displaces keeps the second.
  set[1] = set[0];
  set[0].type = type;
  set[0].castable = to != nullptr;
  set[0].offset = to ? reinterpret_cast<const char*>(to) - reinterpret_cast<const char*>(from) : 0;
  return to;
}

}  // namespace BehaviorTree
