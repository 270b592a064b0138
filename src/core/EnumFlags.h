#pragma once
// Bit operators for the enumerations that are sets of flags. An enumeration opts in
// with a specialisation next to it:
//
//   template <> inline constexpr bool kEnumFlags<DamageType> = true;
//
// and then gets |, |=, & and HasFlag (every bit of the flag set in the value).

#include <type_traits>

template <class E>
inline constexpr bool kEnumFlags = false;

template <class E>
concept EnumFlags = std::is_enum_v<E> && kEnumFlags<E>;

template <EnumFlags E>
constexpr E operator|(E a, E b) {
  using U = std::underlying_type_t<E>;
  return static_cast<E>(static_cast<U>(static_cast<U>(a) | static_cast<U>(b)));
}

template <EnumFlags E>
constexpr E& operator|=(E& a, E b) {
  return a = a | b;
}

template <EnumFlags E>
constexpr E operator&(E a, E b) {
  using U = std::underlying_type_t<E>;
  return static_cast<E>(static_cast<U>(static_cast<U>(a) & static_cast<U>(b)));
}

template <EnumFlags E>
constexpr bool HasFlag(E value, E flag) {
  return (value & flag) == flag;
}
