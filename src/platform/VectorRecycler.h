#pragma once
// Keeps the storage of vectors whose owners die, for owners made later: objects made
// and destroyed again and again (effects, their emitters) take a used buffer instead
// of growing a fresh one. A buffer handed back is cleared; it is kept while fewer than
// `Count` are held and its capacity is at most `MaxCapacity`, else freed. Not
// synchronised: one recycler per thread of use (the components' one is the main thread).
//
// `Storage` may be any contiguous container with that interface, std::string included
// (object names): storage counts as held only beyond what an empty one has inline.

#include <algorithm>
#include <cstddef>
#include <mutex>
#include <utility>
#include <vector>

template <class T, size_t Count, size_t MaxCapacity, class Storage = std::vector<T>>
class VectorRecycler {
 public:
  VectorRecycler() { mSpares.reserve(Count); }

  // Gives `into` a held buffer when it has no storage of its own (its elements are
  // kept otherwise); false when nothing was handed over.
  bool Take(Storage& into) {
    if (into.capacity() > InlineCapacity() || mSpares.empty()) return false;
    into = std::move(mSpares.back());
    mSpares.pop_back();
    return true;
  }
  // Takes the storage of `from`, which is left empty either way.
  void Give(Storage& from) {
    const size_t capacity = from.capacity();
    if (capacity <= InlineCapacity() || capacity > MaxCapacity || mSpares.size() >= Count) {
      Storage().swap(from);
      return;
    }
    from.clear();
    mSpares.push_back(std::move(from));
    from = Storage();
  }
  size_t held() const { return mSpares.size(); }

 private:
  // What an empty container holds without storage of its own: 0 for a vector, the
  // small-string buffer for a string.
  static size_t InlineCapacity() {
    static const size_t inlineCapacity = Storage().capacity();
    return inlineCapacity;
  }

  std::vector<Storage> mSpares;
};

// The same behind a lock, for storage whose owners may live on any thread (objects may
// be made off the main thread, where that is reported).
template <class T, size_t Count, size_t MaxCapacity, class Storage = std::vector<T>>
class LockedVectorRecycler {
 public:
  bool Take(Storage& into) {
    std::lock_guard lock(mMutex);
    return mSpares.Take(into);
  }
  void Give(Storage& from) {
    std::lock_guard lock(mMutex);
    mSpares.Give(from);
  }

 private:
  std::mutex mMutex;
  VectorRecycler<T, Count, MaxCapacity, Storage> mSpares;
};

// Before one element is added: a vector without storage takes a held buffer first, and
// a full one grows to at least four elements, so reused buffers soon stop growing.
template <class Storage, class Spares>
void MakeRoomForOne(Storage& list, Spares& spares) {
  if (list.size() < list.capacity()) return;
  if (list.capacity() == 0) spares.Take(list);
  if (list.size() == list.capacity()) list.reserve(std::max<size_t>(4, list.capacity() * 2));
}
