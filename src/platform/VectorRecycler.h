#pragma once
// Keeps the storage of vectors whose owners die, for owners made later: objects made
// and destroyed again and again (effects, their emitters) take a used buffer instead
// of growing a fresh one. A buffer handed back is cleared; it is kept while fewer than
// `Count` are held and its capacity is at most `MaxCapacity`, else freed. Not
// synchronised: one recycler per thread of use (the components' one is the main thread).

#include <cstddef>
#include <utility>
#include <vector>

template <class T, size_t Count, size_t MaxCapacity>
class VectorRecycler {
 public:
  VectorRecycler() { mSpares.reserve(Count); }

  // Gives `into` a held buffer when it has no storage of its own (its elements are
  // kept otherwise); false when nothing was handed over.
  bool Take(std::vector<T>& into) {
    if (into.capacity() != 0 || mSpares.empty()) return false;
    into = std::move(mSpares.back());
    mSpares.pop_back();
    return true;
  }
  // Takes the storage of `from`, which is left empty either way.
  void Give(std::vector<T>& from) {
    const size_t capacity = from.capacity();
    if (capacity == 0 || capacity > MaxCapacity || mSpares.size() >= Count) {
      std::vector<T>().swap(from);
      return;
    }
    from.clear();
    mSpares.push_back(std::move(from));
    from = std::vector<T>();
  }
  size_t held() const { return mSpares.size(); }

 private:
  std::vector<std::vector<T>> mSpares;
};
