#pragma once
// FirstRecord: the first record of a list whose key member equals a value, the lookup
// rule of the caches' lists (a list may hold a key twice; readers see the first).
// The key may be a member the record inherits from a shared wire layout.

#include <algorithm>
#include <type_traits>
#include <vector>

template <class R, class Owner, class Field, class Value>
requires std::is_base_of_v<Owner, R> R* FirstRecord(std::vector<R>& records, Field Owner::*key, const Value& wanted) {
  const auto it = std::find_if(records.begin(), records.end(), [&](const R& r) { return r.*key == wanted; });
  return it == records.end() ? nullptr : &*it;
}

template <class R, class Owner, class Field, class Value>
requires std::is_base_of_v<Owner, R>
const R* FirstRecord(const std::vector<R>& records, Field Owner::*key, const Value& wanted) {
  const auto it = std::find_if(records.begin(), records.end(), [&](const R& r) { return r.*key == wanted; });
  return it == records.end() ? nullptr : &*it;
}
