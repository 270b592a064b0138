#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/VectorRecycler.h"

namespace {

TEST(VectorRecyclerTest, HandsBackStorageClearedAndOnlyToEmptyVectors) {
  VectorRecycler<int, 2, 64> recycler;
  std::vector<int> dying{1, 2, 3};
  const int* storage = dying.data();
  recycler.Give(dying);
  EXPECT_TRUE(dying.empty());
  EXPECT_EQ(dying.capacity(), 0u);  // the giver keeps nothing of it
  EXPECT_EQ(recycler.held(), 1u);

  // A vector with storage of its own keeps it and its elements.
  std::vector<int> busy{7};
  EXPECT_FALSE(recycler.Take(busy));
  EXPECT_EQ(busy, std::vector<int>{7});

  std::vector<int> fresh;
  ASSERT_TRUE(recycler.Take(fresh));
  EXPECT_TRUE(fresh.empty());
  EXPECT_EQ(fresh.data(), storage);
  EXPECT_GE(fresh.capacity(), 3u);
  EXPECT_EQ(recycler.held(), 0u);
  std::vector<int> none;
  EXPECT_FALSE(recycler.Take(none));
}

TEST(VectorRecyclerTest, FreesWhatItWouldNotKeep) {
  VectorRecycler<int, 2, 64> recycler;
  struct Case {
    const char* what;
    size_t capacity;
    size_t heldAfter;
  };
  const Case cases[] = {
      {"no storage", 0, 0}, {"within bounds", 8, 1}, {"too big", 65, 1}, {"at the limit", 64, 2}, {"full", 8, 2}};
  for (const Case& c : cases) {
    std::vector<int> v;
    v.reserve(c.capacity);
    recycler.Give(v);
    EXPECT_EQ(v.capacity(), 0u) << c.what;
    EXPECT_EQ(recycler.held(), c.heldAfter) << c.what;
  }
}

// Strings keep their heap storage only: an inline (short) one has nothing to hand on,
// and one with storage of its own is left as it is.
TEST(VectorRecyclerTest, StringsHandOnHeapStorageOnly) {
  VectorRecycler<char, 2, 256, std::string> recycler;
  std::string shortName = "Tree";
  recycler.Give(shortName);
  EXPECT_EQ(recycler.held(), 0u);

  std::string dying(40, 'x');
  const char* storage = dying.data();
  recycler.Give(dying);
  EXPECT_TRUE(dying.empty());
  EXPECT_EQ(recycler.held(), 1u);

  std::string busy = "Label";
  ASSERT_TRUE(recycler.Take(busy)) << "an inline string has no storage of its own";
  EXPECT_TRUE(busy.empty()) << "nothing of the last owner";
  EXPECT_EQ(busy.data(), storage);
  std::string owned(30, 'y');
  EXPECT_FALSE(recycler.Take(owned));
  EXPECT_EQ(owned, std::string(30, 'y'));
}

}  // namespace
