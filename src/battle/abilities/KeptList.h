#pragma once
// A list for the length of one call whose storage is one of the thread's spare buffers
// of its element type, handed back (emptied) when the list ends: the lists an ability
// gathers on every trigger allocate nothing once the buffers exist. Every list has a
// buffer of its own, so nested calls never share one. Not copyable nor movable: it lives
// where it is made (a function may still return one by value).

#include <cstddef>
#include <vector>

#include "platform/VectorRecycler.h"

template <class T>
class KeptList {
 public:
  KeptList() { Spares().Take(mItems); }
  template <class It>
  KeptList(It first, It last) : KeptList() {
    mItems.assign(first, last);
  }
  KeptList(const KeptList&) = delete;
  KeptList& operator=(const KeptList&) = delete;
  ~KeptList() { Spares().Give(mItems); }

  std::vector<T>& items() { return mItems; }
  const std::vector<T>& items() const { return mItems; }
  auto begin() { return mItems.begin(); }
  auto end() { return mItems.end(); }
  auto begin() const { return mItems.begin(); }
  auto end() const { return mItems.end(); }
  std::size_t size() const { return mItems.size(); }
  bool empty() const { return mItems.empty(); }
  T& operator[](std::size_t index) { return mItems[index]; }
  const T& operator[](std::size_t index) const { return mItems[index]; }
  void push_back(const T& item) { mItems.push_back(item); }

 private:
  static VectorRecycler<T, 16, 64>& Spares() {
    thread_local VectorRecycler<T, 16, 64> spares;
    return spares;
  }
  std::vector<T> mItems;
};
