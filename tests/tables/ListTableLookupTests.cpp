// The list table base's lookups by a column: the first row in text order whose member
// equals a value, or that a predicate accepts.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "tables/KeyedTable.h"

namespace {

// Defines a list table with three columns and searches it by kind, by level and by a minimum
// level. The class passes itself to ListTable, whose First and FirstWhere do the searching over
// rows made by ReadRow.
class LookupListTable : public ListTable<LookupListTable> {
 public:
  struct Data {
    int32_t mKind = 0;
    int16_t mLevel = 0;
    std::string mName;
  };
  static constexpr std::string_view kAsset = "LookupListData";
  // The reads follow the column order of the text, so swapping two of them would put values in the
  // wrong members.
  static std::shared_ptr<Data> ReadRow(TableReader& row) {
    auto data = std::make_shared<Data>();
    data->mKind = row.ReadInt32();
    data->mLevel = row.ReadInt16();
    data->mName = row.ReadString();
    return data;
  }

  static std::shared_ptr<Data> ByKind(int32_t kind) { return First(&Data::mKind, kind); }
  static std::shared_ptr<Data> ByLevel(int16_t level) { return First(&Data::mLevel, level); }
  static std::shared_ptr<Data> FirstAtLeast(int16_t level) {
    return FirstWhere([&](const Data& row) { return row.mLevel >= level; });
  }
};

// Kind 7 and level 3 each occur in two rows, so the checks can tell the first match from a later
// one.
TEST(ListTableLookupTest, TheFirstRowInTextOrderWinsAndAMissIsNull) {
  LookupListTable::Clear();
  EXPECT_EQ(LookupListTable::ByKind(1), nullptr) << "an empty table";
  LookupListTable().Load("7 3 first\n1 5 one\n7 9 second\n2 3 two", false);

  ASSERT_NE(LookupListTable::ByKind(7), nullptr);
  EXPECT_EQ(LookupListTable::ByKind(7)->mName, "first");
  EXPECT_EQ(LookupListTable::ByKind(7), LookupListTable::GetAll()[0]) << "the stored row, not a copy";
  EXPECT_EQ(LookupListTable::ByLevel(3)->mName, "first");
  EXPECT_EQ(LookupListTable::ByLevel(9)->mName, "second");
  // 3 occurs as a level but not as a kind, so this also shows that the right column is compared.
  EXPECT_EQ(LookupListTable::ByKind(3), nullptr);
  EXPECT_EQ(LookupListTable::ByLevel(4), nullptr);

  // The levels run 3, 5, 9, 3, and 5 is the first to reach 4.
  EXPECT_EQ(LookupListTable::FirstAtLeast(4)->mName, "one");
  EXPECT_EQ(LookupListTable::FirstAtLeast(0)->mName, "first");
  EXPECT_EQ(LookupListTable::FirstAtLeast(10), nullptr);
  LookupListTable::Clear();
}

}  // namespace
