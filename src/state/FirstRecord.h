#pragma once
// FirstRecord: the first record of a list whose key member equals a value, the lookup
// rule of the caches' lists (a list may hold a key twice; readers see the first).

#include <algorithm>
#include <vector>

template <class R, class Field, class Value>
R* FirstRecord(std::vector<R>& records, Field R::*key, const Value& wanted) {
  const auto it = std::find_if(records.begin(), records.end(), [&](const R& r) { return r.*key == wanted; });
  return it == records.end() ? nullptr : &*it;
}

template <class R, class Field, class Value>
const R* FirstRecord(const std::vector<R>& records, Field R::*key, const Value& wanted) {
  const auto it = std::find_if(records.begin(), records.end(), [&](const R& r) { return r.*key == wanted; });
  return it == records.end() ? nullptr : &*it;
}
