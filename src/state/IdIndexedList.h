#pragma once
// IdIndexedList: a list of shared views in insertion order with an index from id to the
// first view of that id, so that lookups and the duplicate checks of the load messages
// take constant time however long the list grows. T has int32_t id() const. Several
// views may share an id; the index always names the first of them in list order.
// Main thread only.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

template <class T>
class IdIndexedList {
 public:
  using Ptr = std::shared_ptr<T>;

  const std::vector<Ptr>& list() const { return mList; }
  std::size_t size() const { return mList.size(); }
  bool empty() const { return mList.empty(); }

  // The first view with the id, or null.
  Ptr Find(int32_t id) const {
    const auto it = mIndex.find(id);
    return it == mIndex.end() ? nullptr : it->second;
  }
  bool Contains(int32_t id) const { return mIndex.contains(id); }

  void Append(const Ptr& item) {
    mList.push_back(item);
    mIndex.try_emplace(item->id(), item);
  }
  // Room for extra more views. Growth stays geometric, so that a load arriving in many
  // frames reallocates and rehashes a logarithmic number of times, not once per frame.
  void Reserve(std::size_t extra) {
    const std::size_t needed = mList.size() + extra;
    if (needed <= mList.capacity()) return;
    const std::size_t target = std::max(needed, 2 * mList.capacity());
    mList.reserve(target);
    mIndex.reserve(target);
  }

  // Removes this very view; the index then names the next view of its id, if any.
  void Remove(const T* item) {
    const auto it = std::find_if(mList.begin(), mList.end(), [item](const Ptr& p) { return p.get() == item; });
    if (it == mList.end()) return;
    const int32_t id = (*it)->id();
    const auto pos = mList.erase(it);
    const auto indexed = mIndex.find(id);
    if (indexed == mIndex.end() || indexed->second.get() != item) return;
    const auto next = std::find_if(pos, mList.end(), [id](const Ptr& p) { return p->id() == id; });
    if (next == mList.end()) {
      mIndex.erase(indexed);
    } else {
      indexed->second = *next;
    }
  }

  void Clear() {
    mList.clear();
    mIndex.clear();
  }

  // The highest id held plus one, at least 1.
  int32_t NextID() const {
    int32_t highest = 0;
    for (const Ptr& p : mList) highest = std::max(highest, p->id());
    return highest < INT32_MAX ? highest + 1 : highest;
  }

 private:
  std::vector<Ptr> mList;
  std::unordered_map<int32_t, Ptr> mIndex;
};
