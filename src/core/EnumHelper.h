#pragma once
// EnumHelper: stepping through the values of an enumeration in ascending order, as the
// tutorial steps through its guide steps. C++ cannot list an enumeration's values, so
// they come from EnumTraits<E>::values (specialised next to the enumeration) or from
// an explicit list.
//
//   template <> struct EnumTraits<GuideSteps> {
//     static constexpr std::array values{GuideSteps::Begin, GuideSteps::Summon, ...};
//   };
//   EnumHelper::EnumNext(GuideSteps::Begin)  // GuideSteps::Summon

#include <algorithm>
#include <span>
#include <type_traits>
#include <vector>

template <class E>
struct EnumTraits;

class EnumHelper {
 public:
  // The value after `value` in ascending order of value. The last value, and a value
  // that is not in the list, give the last value; an empty list gives `value` back.
  template <class E>
  requires std::is_enum_v<E>
  static E EnumNext(E value, std::span<const E> values) {
    if (values.empty()) return value;
    using U = std::underlying_type_t<E>;
    std::vector<E> sorted(values.begin(), values.end());
    std::stable_sort(sorted.begin(), sorted.end(), [](E a, E b) { return static_cast<U>(a) < static_cast<U>(b); });
    const auto at = std::find(sorted.begin(), sorted.end(), value);
    if (at == sorted.end() || at + 1 == sorted.end()) return sorted.back();
    return *(at + 1);
  }

  template <class E>
  requires std::is_enum_v<E> && requires { EnumTraits<E>::values; }
  static E EnumNext(E value) { return EnumNext(value, std::span<const E>(EnumTraits<E>::values)); }
};
