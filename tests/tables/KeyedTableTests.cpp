// The keyed and list table bases: the duplicate-key rules, hot-fix rows, the hooks a
// table adds (Added, Loaded, KeyOf, a skipped row), lines filed into groups and one
// storage per class.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "tables/KeyedTable.h"
#include "tables/TableError.h"

namespace {

// Columns: kind (i32), name. A kind below 0 is passed over.
template <class Derived>
std::shared_ptr<typename Derived::Data> ReadNamed(TableReader& row) {
  auto data = std::make_shared<typename Derived::Data>();
  data->mKind = row.ReadInt32();
  data->mName = row.ReadString();
  if (data->mKind < 0) return nullptr;
  return data;
}

struct NamedRow {
  int32_t mKind = 0;
  std::string mName;
};

class UniqueTable : public KeyedTable<UniqueTable, int32_t> {
 public:
  using Data = NamedRow;
  static constexpr std::string_view kAsset = "UniqueData";
  static constexpr auto kKey = &Data::mKind;
  static std::shared_ptr<Data> ReadRow(TableReader& row) { return ReadNamed<UniqueTable>(row); }
};

// Replaces with the standard warning, takes hot-fix rows, counts its rows in Added
// and notes when a whole text is stored.
class ReplacingTable : public KeyedTable<ReplacingTable, int32_t> {
 public:
  using Data = NamedRow;
  static constexpr std::string_view kAsset = "ReplacingData";
  static constexpr auto kKey = &Data::mKind;
  static constexpr DuplicateKeys kDuplicates = DuplicateKeys::ReplaceWithWarning;
  static constexpr bool kHotfix = true;
  static std::shared_ptr<Data> ReadRow(TableReader& row) { return ReadNamed<ReplacingTable>(row); }

  static void Clear() {
    KeyedTable::Clear();
    mAdded = 0;
    mLoads = 0;
  }
  static inline int mAdded = 0;
  static inline int mLoads = 0;

 private:
  friend TableBase<ReplacingTable>;
  static void Added(const std::shared_ptr<Data>&) { ++mAdded; }
  static void Loaded() { ++mLoads; }
};

// Keyed by kind and name together.
class ComposedKeyTable : public KeyedTable<ComposedKeyTable, std::string> {
 public:
  using Data = NamedRow;
  static constexpr std::string_view kAsset = "ComposedKeyData";
  static std::shared_ptr<Data> ReadRow(TableReader& row) { return ReadNamed<ComposedKeyTable>(row); }
  static std::string KeyOf(const Data& data) { return std::to_string(data.mKind) + "/" + data.mName; }
};

class NamedListTable : public ListTable<NamedListTable> {
 public:
  using Data = NamedRow;
  static constexpr std::string_view kAsset = "NamedListData";
  static std::shared_ptr<Data> ReadRow(TableReader& row) { return ReadNamed<NamedListTable>(row); }
};

// Lines gather under their kind; hot-fix lines add to the groups; Loaded sorts every
// group, after an error too.
class GroupedTable : public KeyedTable<GroupedTable, int32_t> {
 public:
  struct Data {
    int32_t mKind = 0;
    std::vector<std::string> mNames;
  };
  static constexpr std::string_view kAsset = "GroupedData";
  static constexpr auto kKey = &Data::mKind;
  static constexpr bool kHotfix = true;
  static constexpr bool kLoadedOnError = true;
  static void ReadLine(TableReader& row) {
    const int32_t kind = row.ReadInt32();
    std::string name = row.ReadString();
    GroupOf(kind)->mNames.push_back(std::move(name));
  }

 private:
  friend TableBase<GroupedTable>;
  static void Loaded() {
    for (const auto& [kind, group] : storage()) std::sort(group->mNames.begin(), group->mNames.end());
  }
};

class KeyedTableTest : public ::testing::Test {
 protected:
  void SetUp() override { ClearAll(); }
  void TearDown() override { ClearAll(); }
  static void ClearAll() {
    UniqueTable::Clear();
    ReplacingTable::Clear();
    ComposedKeyTable::Clear();
    NamedListTable::Clear();
    GroupedTable::Clear();
  }
};

TEST_F(KeyedTableTest, UniqueKeysFailTheLoadAfterTheRowsBeforeAndTakeNoHotfix) {
  UniqueTable table;
  EXPECT_EQ(table.assetname(), "UniqueData");
  EXPECT_FALSE(table.takesHotfix());
  try {
    table.Load("1 a\n2 b\n1 c\n3 d", false);
    FAIL() << "no error";
  } catch (const TableError& e) {
    EXPECT_STREQ(e.what(), "duplicate key 1");
  }
  EXPECT_EQ(UniqueTable::GetAll().size(), 2u);
  EXPECT_EQ(UniqueTable::Get(1)->mName, "a");
  table.Hotfix("2 fixed", false);  // ignored
  EXPECT_EQ(UniqueTable::Get(2)->mName, "b");
  EXPECT_EQ(UniqueTable::Get(9), nullptr);
}

TEST_F(KeyedTableTest, ReplaceKeepsTheKeysPlaceWarnsAndHotfixRowsAddOrUpdate) {
  ReplacingTable table;
  EXPECT_TRUE(table.takesHotfix());
  LogCapture log;
  table.Load("1 a\n2 b\n1 c\n-4 skipped\n", false);
  EXPECT_EQ(ReplacingTable::mLoads, 1);
  EXPECT_EQ(ReplacingTable::mAdded, 3);  // the skipped line stores nothing
  ASSERT_EQ(ReplacingTable::GetAll().size(), 2u);
  EXPECT_EQ(ReplacingTable::GetAll().begin()->second->mName, "c");  // first place, later row
  EXPECT_TRUE(log.Contains(
      "Hot-fixing ReplacingData 1, if this is not intended, then there is probably an issue within the table. "));

  table.Hotfix("2 fixed", false);
  table.Hotfix("5 new", false);
  EXPECT_EQ(ReplacingTable::Get(2)->mName, "fixed");
  EXPECT_TRUE(ReplacingTable::Contains(5));
  EXPECT_EQ(ReplacingTable::mLoads, 1);  // Loaded follows a whole text only
  EXPECT_THROW(table.Hotfix("x y", false), TableError);

  table.Load("7 seven", false);  // a reload starts from nothing
  EXPECT_EQ(ReplacingTable::GetAll().size(), 1u);
  EXPECT_FALSE(ReplacingTable::Contains(1));
}

TEST_F(KeyedTableTest, KeyOfComputesTheKeyAndListsKeepEveryRowInOrder) {
  ComposedKeyTable().Load("1 a\n1 b\n2 a", false);
  EXPECT_EQ(ComposedKeyTable::GetAll().size(), 3u);
  EXPECT_EQ(ComposedKeyTable::Get("1/b")->mName, "b");
  EXPECT_THROW(ComposedKeyTable().Load("1 a\n1 a", false), TableError);

  NamedListTable().Load("3 c\n1 a\n3 c\n-1 skipped", false);
  ASSERT_EQ(NamedListTable::GetAll().size(), 3u);
  EXPECT_EQ(NamedListTable::GetAll()[1]->mName, "a");
  // Each class has its own rows, though the row type is the same.
  EXPECT_EQ(UniqueTable::GetAll().size(), 0u);
  EXPECT_EQ(ReplacingTable::GetAll().size(), 0u);
}

TEST_F(KeyedTableTest, LinesAddToTheGroupOfTheirKeyAndLoadedRunsAfterAnError) {
  GroupedTable table;
  EXPECT_THROW(table.Load("2 b\n1 z\n2 a\n1 y\nbad x\n3 c", false), TableError);
  using Names = std::vector<std::string>;
  ASSERT_EQ(GroupedTable::GetAll().size(), 2u);  // the groups stored before the bad line
  EXPECT_EQ(GroupedTable::GetAll().begin()->first, 2);
  EXPECT_EQ(GroupedTable::Get(2)->mKind, 2);
  EXPECT_EQ(GroupedTable::Get(2)->mNames, (Names{"a", "b"}));
  EXPECT_EQ(GroupedTable::Get(1)->mNames, (Names{"y", "z"}));
  EXPECT_FALSE(GroupedTable::Contains(3));

  table.Hotfix("1 w\n4 d", false);
  EXPECT_EQ(GroupedTable::Get(1)->mNames, (Names{"y", "z", "w"}));  // no Loaded after hot-fix lines
  EXPECT_EQ(GroupedTable::Get(4)->mKind, 4);
}

}  // namespace
