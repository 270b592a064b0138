#include "platform/BlockRecycler.h"

#include <new>

// A kept block is poisoned until it is handed out again, so the address sanitizer still
// reports a use of an object after it died. The header's macros do nothing in a build
// without it, under g++ and clang alike.
#include <sanitizer/asan_interface.h>
#define RECYCLER_POISON(block, size) ASAN_POISON_MEMORY_REGION(block, size)
#define RECYCLER_UNPOISON(block, size) ASAN_UNPOISON_MEMORY_REGION(block, size)

namespace {
// Enough for the objects of one size a battle has alive at its busiest: when a battle
// ends and they all die at once, the next battle finds every block it needs.
constexpr std::size_t kSharedPerSize = 1024;
}  // namespace

BlockRecycler::~BlockRecycler() {
  for (Shelf& shelf : mShelves)
    for (void* block : shelf.blocks) {
      RECYCLER_UNPOISON(block, shelf.size);
      ::operator delete(block);
    }
}

BlockRecycler::Shelf* BlockRecycler::Find(std::size_t size) {
  for (Shelf& shelf : mShelves)
    if (shelf.size == size) return &shelf;
  return nullptr;
}

void* BlockRecycler::Take(std::size_t size) {
  std::unique_lock lock(mMutex);
  if (Shelf* shelf = Find(size); shelf && !shelf->blocks.empty()) {
    void* block = shelf->blocks.back();
    shelf->blocks.pop_back();
    RECYCLER_UNPOISON(block, size);
    return block;
  }
  lock.unlock();
  return ::operator new(size);
}

void BlockRecycler::Give(void* block, std::size_t size) noexcept {
  if (!block) return;
  std::unique_lock lock(mMutex);
  Shelf* shelf = Find(size);
  if (!shelf && mPerSize > 0) {
    try {
      Shelf& made = mShelves.emplace_back();
      made.size = size;
      made.blocks.reserve(mPerSize);
      shelf = &made;
    } catch (const std::bad_alloc&) {
      shelf = nullptr;
    }
  }
  if (!shelf || shelf->blocks.size() >= mPerSize) {
    lock.unlock();
    ::operator delete(block);
    return;
  }
  shelf->blocks.push_back(block);  // within the reserved capacity
  RECYCLER_POISON(block, size);
}

std::size_t BlockRecycler::held(std::size_t size) const {
  std::lock_guard lock(mMutex);
  for (const Shelf& shelf : mShelves)
    if (shelf.size == size) return shelf.blocks.size();
  return 0;
}

BlockRecycler& SharedBlockRecycler() {
  static auto* recycler = new BlockRecycler(kSharedPerSize);
  return *recycler;
}
