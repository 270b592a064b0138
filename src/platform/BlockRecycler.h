#pragma once
// Keeps the memory of objects that die, for objects of the same size made later: a
// class whose instances are made and destroyed again and again through a battle (the
// components of shots, effect handlers, emitters) routes its operator new and delete
// here, so the steady frames allocate nothing for them. Only memory is reused: every object is
// still constructed and registered as new. At most `perSize` blocks of each size are
// kept; the rest go back to the heap. Safe on any thread (components are made on the
// main thread, but nothing stops a worker from making one).

#include <cstddef>
#include <mutex>
#include <vector>

class BlockRecycler {
 public:
  explicit BlockRecycler(std::size_t perSize) : mPerSize(perSize) {}
  BlockRecycler(const BlockRecycler&) = delete;
  BlockRecycler& operator=(const BlockRecycler&) = delete;
  ~BlockRecycler();

  // A kept block of exactly `size` bytes, else a new one from the heap.
  void* Take(std::size_t size);
  // Keeps `block` (of `size` bytes, from Take) for a later Take, or frees it.
  void Give(void* block, std::size_t size) noexcept;

  std::size_t held(std::size_t size) const;

 private:
  struct Shelf {
    std::size_t size = 0;
    std::vector<void*> blocks;
  };
  Shelf* Find(std::size_t size);

  std::size_t mPerSize;
  mutable std::mutex mMutex;
  std::vector<Shelf> mShelves;
};

// The recycler those classes share. Never freed:
// objects kept until exit may be destroyed after statics.
BlockRecycler& SharedBlockRecycler();

// A class uses it by declaring, in its own body (a second base class would make every
// dynamic_cast through it slower):
//   static void* operator new(std::size_t size) { return SharedBlockRecycler().Take(size); }
//   static void operator delete(void* block, std::size_t size) noexcept { SharedBlockRecycler().Give(block, size); }
// The sized delete sees the size of the dynamic type, so derived classes reuse blocks of
// their own size.

// The same memory for what std::allocate_shared makes (the count and the object in one
// block), for shared objects made and dropped through a battle:
//   std::allocate_shared<T>(RecycledAllocator<T>(), args...)
template <class T>
struct RecycledAllocator {
  using value_type = T;
  RecycledAllocator() = default;
  template <class U>
  RecycledAllocator(const RecycledAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) { return static_cast<T*>(SharedBlockRecycler().Take(n * sizeof(T))); }
  void deallocate(T* block, std::size_t n) noexcept { SharedBlockRecycler().Give(block, n * sizeof(T)); }
  template <class U>
  bool operator==(const RecycledAllocator<U>&) const noexcept {
    return true;
  }
};
