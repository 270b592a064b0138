#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/BlockRecycler.h"

// Whether this is an address-sanitizer build: g++ defines __SANITIZE_ADDRESS__, clang
// answers __has_feature(address_sanitizer).
#if defined(__SANITIZE_ADDRESS__)
#define BLOCK_RECYCLER_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BLOCK_RECYCLER_TEST_ASAN 1
#endif
#endif
#if defined(BLOCK_RECYCLER_TEST_ASAN)
#include <sanitizer/asan_interface.h>
#endif

namespace {

TEST(BlockRecycler, HandsBackBlocksOfTheSameSizeOnlyAndKeepsAtMostItsShare) {
  BlockRecycler recycler(2);
  void* a = recycler.Take(48);
  void* b = recycler.Take(48);
  void* c = recycler.Take(48);
  void* other = recycler.Take(64);
  recycler.Give(a, 48);
  recycler.Give(b, 48);
  recycler.Give(c, 48);  // past the share: freed
  EXPECT_EQ(recycler.held(48), 2u);
  EXPECT_EQ(recycler.held(64), 0u);

  recycler.Give(other, 64);
  void* again = recycler.Take(64);
  EXPECT_EQ(again, other);
  EXPECT_EQ(recycler.held(48), 2u) << "a block of another size is not handed out";

  void* first = recycler.Take(48);
  void* second = recycler.Take(48);
  EXPECT_TRUE((first == b && second == a)) << "the latest given goes first";
  EXPECT_EQ(recycler.held(48), 0u);
  void* fresh = recycler.Take(48);  // none left: from the heap
  EXPECT_NE(fresh, nullptr);
  recycler.Give(nullptr, 48);
  EXPECT_EQ(recycler.held(48), 0u);
  for (void* block : {first, second, fresh}) recycler.Give(block, 48);
  recycler.Give(again, 64);
}

// A dead object's kept memory must still trip the address sanitizer when used.
TEST(BlockRecycler, KeptBlocksArePoisonedUntilHandedOutUnderTheAddressSanitizer) {
#if defined(BLOCK_RECYCLER_TEST_ASAN)
  BlockRecycler recycler(1);
  auto* block = static_cast<unsigned char*>(recycler.Take(40));
  EXPECT_FALSE(__asan_region_is_poisoned(block, 40));
  recycler.Give(block, 40);
  EXPECT_TRUE(__asan_address_is_poisoned(block));
  EXPECT_TRUE(__asan_address_is_poisoned(block + 39));
  auto* again = static_cast<unsigned char*>(recycler.Take(40));
  ASSERT_EQ(again, block);
  EXPECT_EQ(__asan_region_is_poisoned(again, 40), nullptr);
  again[39] = 1;  // writable again
  recycler.Give(again, 40);
#else
  GTEST_SKIP() << "only the address-sanitizer build poisons kept blocks";
#endif
}

struct Shape {
  static void* operator new(std::size_t size) { return SharedBlockRecycler().Take(size); }
  static void operator delete(void* block, std::size_t size) noexcept { SharedBlockRecycler().Give(block, size); }
  virtual ~Shape() = default;
  int32_t mSides = 0;
};
struct Tile : Shape {
  int64_t mWords[9] = {};
};

TEST(BlockRecycler, ClassesOnTheSharedRecyclerReuseBlocksOfTheirDynamicSize) {
  static_assert(sizeof(Tile) != sizeof(Shape));
  BlockRecycler& shared = SharedBlockRecycler();
  // Counted once the tile is made: other tests' objects of its size may have left a
  // block that it takes.
  std::unique_ptr<Shape> tile = std::make_unique<Tile>();
  Shape* address = tile.get();
  const size_t tiles = shared.held(sizeof(Tile));
  const size_t shapes = shared.held(sizeof(Shape));
  tile.reset();  // deleted through the base: the derived size goes back
  EXPECT_EQ(shared.held(sizeof(Tile)), tiles + 1);
  EXPECT_EQ(shared.held(sizeof(Shape)), shapes);

  auto shape = std::make_unique<Shape>();
  EXPECT_NE(static_cast<Shape*>(shape.get()), address);
  auto next = std::make_unique<Tile>();
  EXPECT_EQ(static_cast<Shape*>(next.get()), address);
  EXPECT_EQ(next->mWords[8], 0) << "constructed anew";
}

}  // namespace
