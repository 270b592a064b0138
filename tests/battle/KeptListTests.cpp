#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "battle/abilities/KeptList.h"

namespace {

using Token = std::shared_ptr<int>;

TEST(KeptListTest, ABufferComesBackEmptyAndNestedListsNeverShareOne) {
  auto token = std::make_shared<int>(7);
  const void* firstBuffer = nullptr;
  {
    KeptList<Token> first;
    for (int i = 0; i < 5; ++i) first.push_back(token);
    firstBuffer = first.items().data();
    EXPECT_EQ(token.use_count(), 6);
    {
      // A list made while another lives has a buffer of its own.
      KeptList<Token> nested(first.begin(), first.end());
      EXPECT_NE(static_cast<const void*>(nested.items().data()), firstBuffer);
      EXPECT_EQ(nested.size(), 5u);
      EXPECT_EQ(token.use_count(), 11);
    }
    EXPECT_EQ(first.size(), 5u);
    EXPECT_EQ(token.use_count(), 6);
  }
  // The elements go with the list; the next list starts empty, with a kept buffer.
  EXPECT_EQ(token.use_count(), 1);
  KeptList<Token> next;
  EXPECT_TRUE(next.empty());
  EXPECT_GE(next.items().capacity(), 5u);
}

KeptList<int> Copied(const std::vector<int>& items) { return {items.begin(), items.end()}; }

TEST(KeptListTest, AReturnedListKeepsItsItems) {
  const KeptList<int> list = Copied({0, 1, 2, 3});
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[3], 3);
  EXPECT_EQ(std::vector<int>(list.begin(), list.end()), (std::vector<int>{0, 1, 2, 3}));
}

}  // namespace
