// The table framework: the text format on small inline texts (line ends, separator
// runs, the two-field threshold, integer widths, invariant floats, null-mapped texts,
// both group rules, meta columns), the keyed storage rules, the registration order and
// registry, the loader's two modes over a real bundle "tables", and the hot-fix hook.
// Three small tables made for these tests stand in for game tables.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <clocale>
#include <cstdlib>
#include <locale>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/ABM.h"
#include "net/Addresses.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "support/PackedBundles.h"
#include "support/TempFolder.h"
#include "tables/LocalHotfix.h"
#include "tables/Table.h"
#include "tables/TableError.h"
#include "tables/TableReader.h"
#include "tables/TableRegistry.h"
#include "tables/TableRows.h"

namespace {

// A keyed table under the add-or-update rule that takes hot-fix rows. Columns:
// 0 kind i32, 1 level i16, 2 power i64, 3 speed f32, 4 ranged flag, 5 name text,
// 6 icon null-mapped text, 7-9 three weights, 10 skill count (a count of 0 has a
// filler column, below 1 stores none) and the skills, then meta: order, words.
class SampleUnitTable : public Table {
 public:
  struct Data {
    int32_t mKind = 0;
    int16_t mLevel = 0;
    int64_t mPower = 0;
    float mSpeed = 0.0f;
    bool mRanged = false;
    std::string mName;
    std::string mIcon;
    std::array<int32_t, 3> mWeights{};
    std::vector<int32_t> mSkills;
    int32_t mOrder = 0;
    bool mObsolete = false;
    std::string mComment;
    bool operator==(const Data&) const = default;
  };

  std::string_view assetname() const override { return "SampleUnitData"; }
  void Load(std::string_view text, bool ignoreMeta) override {
    mRows.Clear();
    TableReader::ForEachRow(text, ignoreMeta, [](TableReader& row) { Add(Parse(row)); });
  }
  void Hotfix(std::string_view line, bool ignoreMeta) override {
    TableReader::ForEachRow(line, ignoreMeta, [](TableReader& row) { Add(Parse(row)); });
  }

  static std::shared_ptr<Data> Get(int32_t kind) { return mRows.Get(kind); }
  static const TableRows<int32_t, Data>& rows() { return mRows; }
  static std::vector<int32_t> Kinds() {
    std::vector<int32_t> kinds;
    for (const auto& [kind, row] : mRows) kinds.push_back(kind);
    return kinds;
  }
  static void Clear() { mRows.Clear(); }

  static constexpr TableReader::GroupRule kSkillRule{.mFillerAfterZero = true, .mOneZeroWhenEmpty = false};

 private:
  static std::shared_ptr<Data> Parse(TableReader& row) {
    auto data = std::make_shared<Data>();
    data->mKind = row.ReadInt32();
    data->mLevel = row.ReadInt16();
    data->mPower = row.ReadInt64();
    data->mSpeed = row.ReadFloat();
    data->mRanged = row.ReadFlag();
    data->mName = row.ReadString();
    data->mIcon = row.ReadNullString();
    data->mWeights = row.ReadFixed<int32_t, 3>(&TableReader::ReadInt32);
    data->mSkills = row.ReadGroup<int32_t>(kSkillRule, &TableReader::ReadInt32);
    data->mOrder = data->mKind;
    if (row.HasMeta()) data->mOrder = row.ReadInt32();
    while (row.HasMeta()) {
      const std::string_view word = row.Next();
      if (word == "obsolete") {
        data->mObsolete = true;
      } else if (word == "active") {
        data->mObsolete = false;
      } else {
        data->mComment = word;
      }
    }
    return data;
  }
  static void Add(std::shared_ptr<Data> data) {
    const int32_t kind = data->mKind;
    if (mRows.AddOrUpdate(kind, std::move(data))) Log::Warning("Hot-fixing SampleUnitData {0}", kind);
  }

  static inline TableRows<int32_t, Data> mRows;
};

// A keyed table with unique keys that does not take hot-fix rows. Columns: 0 step,
// 1 cost, 2 count (no filler column; below 1 stores one 0) and the items, then a
// note taken as written.
class SampleStepTable : public Table {
 public:
  struct Data {
    int32_t mStep = 0;
    int32_t mCost = 0;
    std::vector<int32_t> mItems;
    std::string mNote;
  };

  std::string_view assetname() const override { return "SampleStepData"; }
  void Load(std::string_view text, bool ignoreMeta) override {
    mRows.Clear();
    TableReader::ForEachRow(text, ignoreMeta, [](TableReader& row) {
      auto data = std::make_shared<Data>();
      data->mStep = row.ReadInt32();
      data->mCost = row.ReadInt32();
      data->mItems = row.ReadGroup<int32_t>(kItemRule, &TableReader::ReadInt32);
      data->mNote = row.ReadString();
      mRows.AddUnique(data->mStep, std::move(data));  // the key is read before the row moves
    });
  }

  static std::shared_ptr<Data> Get(int32_t step) { return mRows.Get(step); }
  static size_t size() { return mRows.size(); }
  static void Clear() { mRows.Clear(); }

  static constexpr TableReader::GroupRule kItemRule{.mFillerAfterZero = false, .mOneZeroWhenEmpty = true};

 private:
  static inline TableRows<int32_t, Data> mRows;
};

// A list table (rows in text order, duplicates kept) whose lines need three fields.
class SampleNoteTable : public Table {
 public:
  struct Data {
    int32_t mKey = 0;
    std::string mText;
  };

  std::string_view assetname() const override { return "SampleNoteData"; }
  void Load(std::string_view text, bool ignoreMeta) override {
    mRows.clear();
    TableReader::ForEachRow(
        text, ignoreMeta,
        [](TableReader& row) {
          auto data = std::make_shared<Data>();
          data->mKey = row.ReadInt32();
          const std::string first = row.ReadString();
          data->mText = first + "/" + row.ReadString();
          mRows.push_back(std::move(data));
        },
        3);
  }

  // The first row of the key, or null.
  static std::shared_ptr<Data> Get(int32_t key) {
    for (const auto& row : mRows) {
      if (row->mKey == key) return row;
    }
    return nullptr;
  }
  static const std::vector<std::shared_ptr<Data>>& rows() { return mRows; }
  static void Clear() { mRows.clear(); }

 private:
  static inline std::vector<std::shared_ptr<Data>> mRows;
};

class TableTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetAll(); }
  void TearDown() override { ResetAll(); }

  static void ResetAll() {
    Table::ClearAll();
    Table::SetStrictLoading(false);
    TableRegistry::Clear();
    SampleUnitTable::Clear();
    SampleStepTable::Clear();
    SampleNoteTable::Clear();
  }

  static void InstallSamples() {
    TableRegistry::Install({&TableRegistry::Make<SampleUnitTable>, &TableRegistry::Make<SampleStepTable>,
                            &TableRegistry::Make<SampleNoteTable>});
  }

  // The message of the TableError that loading `text` into the unit table throws.
  static std::string UnitError(std::string_view text) {
    try {
      SampleUnitTable().Load(text, false);
    } catch (const TableError& e) {
      return e.what();
    }
    return "no error";
  }

  static std::vector<std::string> Errors(const LogCapture& log) {
    std::vector<std::string> errors;
    for (const auto& entry : log.Entries()) {
      if (entry.level == LogLevel::Error) errors.push_back(entry.message);
    }
    return errors;
  }
};

// A full unit row and the row it gives.
constexpr std::string_view kKnightLine = "7 12 9000000000 1.5 1 Knight null 10 20 30 2 101 102";

SampleUnitTable::Data Knight() {
  SampleUnitTable::Data data;
  data.mKind = 7;
  data.mLevel = 12;
  data.mPower = 9000000000;
  data.mSpeed = 1.5f;
  data.mRanged = true;
  data.mName = "Knight";
  data.mIcon = "";
  data.mWeights = {10, 20, 30};
  data.mSkills = {101, 102};
  data.mOrder = 7;
  return data;
}

// ---- Text format -------------------------------------------------------------------

TEST_F(TableTest, LineEndsAndSeparatorRunsGiveTheSameRows) {
  const std::string expected = "1 1 1 1.5 0 Archer icon_a 1 2 3 0 0\n2 2 2 2.5 1 Mage icon_m 4 5 6 1 9";
  SampleUnitTable().Load(expected, false);
  ASSERT_EQ(SampleUnitTable::Kinds(), (std::vector<int32_t>{1, 2}));
  const SampleUnitTable::Data archer = *SampleUnitTable::Get(1);
  const SampleUnitTable::Data mage = *SampleUnitTable::Get(2);
  EXPECT_EQ(mage.mIcon, "icon_m");

  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"CR LF", "1 1 1 1.5 0 Archer icon_a 1 2 3 0 0\r\n2 2 2 2.5 1 Mage icon_m 4 5 6 1 9\r\n"},
      {"CR", "1 1 1 1.5 0 Archer icon_a 1 2 3 0 0\r2 2 2 2.5 1 Mage icon_m 4 5 6 1 9\r"},
      {"mixed, blank lines between",
       "\r\n1 1 1 1.5 0 Archer icon_a 1 2 3 0 0\r\r\n\n2 2 2 2.5 1 Mage icon_m 4 5 6 1 9"},
      {"byte-order mark",
       "\xEF\xBB\xBF"
       "1 1 1 1.5 0 Archer icon_a 1 2 3 0 0\n2 2 2 2.5 1 Mage icon_m 4 5 6 1 9"},
      {"separator runs",
       "  1\t\t1 \t 1   1.5\t0 Archer icon_a 1 2 3 0 0 \t\n\t2 2\t2 2.5 1 Mage \t icon_m 4 5 6 1 9\t "},
      {"lone tokens and blank lines skipped",
       "only\n \t \n1 1 1 1.5 0 Archer icon_a 1 2 3 0 0\n\t9\t\n2 2 2 2.5 1 Mage icon_m 4 5 6 1 9"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SampleUnitTable().Load(c.text, false);
    ASSERT_EQ(SampleUnitTable::Kinds(), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(*SampleUnitTable::Get(1), archer);
    EXPECT_EQ(*SampleUnitTable::Get(2), mage);  // no CR left in the last field of a line
  }
}

TEST_F(TableTest, EmptyTextsGiveAnEmptyTable) {
  SampleUnitTable().Load(kKnightLine, false);
  for (const char* text : {"", "\n", "\r\n\r\n", " \t \n\t\n", "single\nlines\n\tonly "}) {
    SCOPED_TRACE(text);
    SampleUnitTable().Load(text, false);  // empties the rows and throws nothing
    EXPECT_TRUE(SampleUnitTable::rows().empty());
  }
}

TEST_F(TableTest, AFullRowReadsEveryColumnKind) {
  SampleUnitTable().Load(kKnightLine, false);
  ASSERT_NE(SampleUnitTable::Get(7), nullptr);
  EXPECT_EQ(*SampleUnitTable::Get(7), Knight());
  EXPECT_EQ(SampleUnitTable::Get(8), nullptr);
}

TEST_F(TableTest, ShortRowsAndBadNumbersFailTheirTableNamingLineAndColumn) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"1 2", "line 1, column 2: missing (the line has 2 fields)"},
      {"x\n7 40000 0 1.5 1 Knight null 10 20 30 0 0", "line 2, column 1: 40000 is outside the 16-bit range"},
      {"7 -32769 0 1.5 1 Knight null 10 20 30 0 0", "line 1, column 1: -32769 is outside the 16-bit range"},
      {"2147483648 1 0 1.5 1 Knight null 10 20 30 0 0", "line 1, column 0: 2147483648 is outside the 32-bit range"},
      {"7 1 9223372036854775808 1.5 1 K null 10 20 30 0 0",
       "line 1, column 2: 9223372036854775808 is outside the 64-bit range"},
      {"7 1 0 1,5 1 Knight null 10 20 30 0 0", "line 1, column 3: \"1,5\" is not a decimal number"},
      {"7 1 0 1.5 yes Knight null 10 20 30 0 0", "line 1, column 4: \"yes\" is not a 32-bit integer"},
      {"7 1 0 1.5 1 Knight null 10 20", "line 1, column 9: missing (the line has 9 fields)"},
      {"7 1 0 1.5 1 Knight null 10 20 30 0", "line 1, column 11: missing (the line has 11 fields)"},  // the filler
      {"7 1 0 1.5 1 Knight null 10 20 30 3 1 2", "line 1, column 10: count 3 exceeds the 2 fields after it"},
      {"7 1 0 1.5 1 Knight null 10 20 30 2000000000 1",
       "line 1, column 10: count 2000000000 exceeds the 1 fields after it"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(UnitError(c.text), c.error);
  }
}

TEST_F(TableTest, IntegersAreReadAtTheirWidth) {
  const struct {
    const char* text;
    bool ok16, ok32, ok64;
    int64_t value;
  } cases[] = {
      {"0", true, true, true, 0},
      {"-0", true, true, true, 0},
      {"+42", true, true, true, 42},
      {"007", true, true, true, 7},
      {"32767", true, true, true, 32767},
      {"-32768", true, true, true, -32768},
      {"32768", false, true, true, 32768},
      {"-32769", false, true, true, -32769},
      {"2147483647", false, true, true, 2147483647},
      {"-2147483648", false, true, true, -2147483648LL},
      {"2147483648", false, false, true, 2147483648LL},
      {"9223372036854775807", false, false, true, INT64_MAX},
      {"-9223372036854775808", false, false, true, INT64_MIN},
      {"9223372036854775808", false, false, false, 0},
      {"99999999999999999999999", false, false, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    if (c.ok16) {
      EXPECT_EQ(TableReader::ParseInteger<int16_t>(c.text), c.value);
    } else {
      EXPECT_THROW(TableReader::ParseInteger<int16_t>(c.text), TableError);
    }
    if (c.ok32) {
      EXPECT_EQ(TableReader::ParseInteger<int32_t>(c.text), c.value);
    } else {
      EXPECT_THROW(TableReader::ParseInteger<int32_t>(c.text), TableError);
    }
    if (c.ok64) {
      EXPECT_EQ(TableReader::ParseInteger<int64_t>(c.text), c.value);
    } else {
      EXPECT_THROW(TableReader::ParseInteger<int64_t>(c.text), TableError);
    }
  }
  for (const char* bad : {"", "+", "-", "--1", "+-1", "-+1", "1x", "1.0", "0x10", "1e3", "\xEF\xBC\x91", "1\v"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(TableReader::ParseInteger<int32_t>(bad), TableError);
  }
  // An enumeration is read at its own width.
  enum class Small : int8_t { Max = 127 };
  TableReader reader("127 128", false);
  ASSERT_TRUE(reader.NextLine());
  EXPECT_EQ(reader.ReadEnum<Small>(), Small::Max);
  EXPECT_THROW(reader.ReadEnum<Small>(), TableError);
}

TEST_F(TableTest, FloatsUseThePointAndNothingElse) {
  const struct {
    const char* text;
    float value;
  } good[] = {
      {"1.5", 1.5f},
      {"-0.25", -0.25f},
      {"+2.5", 2.5f},
      {".5", 0.5f},
      {"3", 3.0f},
      {"1e3", 1000.0f},
      {"0.1", 0.1f},  // the nearest float, as a float parse gives it
      {"340282346638528859811704183484516925440", 3.40282347e38f},
  };
  for (const auto& c : good) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(TableReader::ParseFloat(c.text), c.value);
  }
  for (const char* bad : {"1,5", "1.5.2", "1.5f", "", ".", "-", "+-1", "inf", "nan", "0x1p3", "1e", "1e39"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(TableReader::ParseFloat(bad), TableError);
  }
}

// The process's numeric locale switched to one whose decimal point is a comma, in the
// C library and in the C++ global locale. Builds the locale with localedef when the
// system has none installed; Available() is false when neither works.
class CommaDecimalLocale {
 public:
  CommaDecimalLocale() {
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8"}) {
      if (Use(name)) return;
    }
    const std::string command = "localedef -i de_DE -f UTF-8 " + mFolder / "de_DE.UTF-8" + " >/dev/null 2>&1";
    if (std::system(command.c_str()) == -1) return;
    setenv("LOCPATH", mFolder.path().c_str(), 1);
    mSetPath = true;
    Use("de_DE.UTF-8");
  }
  ~CommaDecimalLocale() {
    std::setlocale(LC_ALL, "C");
    std::locale::global(std::locale::classic());
    if (mSetPath) unsetenv("LOCPATH");
  }
  bool Available() const { return mAvailable; }

 private:
  struct CommaPoint : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
  };
  bool Use(const char* name) {
    if (std::setlocale(LC_ALL, name) == nullptr || std::localeconv()->decimal_point[0] != ',') return false;
    std::locale::global(std::locale(std::locale::classic(), new CommaPoint));
    mAvailable = true;
    return true;
  }

  TempFolder mFolder{"comma-locale"};
  bool mSetPath = false;
  bool mAvailable = false;
};

TEST_F(TableTest, FloatsIgnoreACommaDecimalLocale) {
  CommaDecimalLocale locale;
  ASSERT_TRUE(locale.Available())
      << "no comma-decimal locale on this system (scripts/setup-debian.sh generates de_DE.UTF-8)";
  ASSERT_EQ(std::strtod("1,5", nullptr), 1.5);  // the C library now reads the comma

  SampleUnitTable().Load(kKnightLine, false);
  ASSERT_NE(SampleUnitTable::Get(7), nullptr);
  EXPECT_EQ(SampleUnitTable::Get(7)->mSpeed, 1.5f);
  EXPECT_EQ(TableReader::ParseFloat("-0.125"), -0.125f);
  EXPECT_THROW(TableReader::ParseFloat("1,5"), TableError);
}

TEST_F(TableTest, OnlyNullMappedColumnsTurnNullIntoTheEmptyText) {
  SampleUnitTable().Load("1 1 1 1 1 null null 0 0 0 0 0\n2 1 1 1 1 NULL Null 0 0 0 0 0\n3 1 1 1 1 nullx icon 0 0 0 0 0",
                         false);
  EXPECT_EQ(SampleUnitTable::Get(1)->mName, "null");
  EXPECT_EQ(SampleUnitTable::Get(1)->mIcon, "");
  EXPECT_EQ(SampleUnitTable::Get(2)->mName, "NULL");
  EXPECT_EQ(SampleUnitTable::Get(2)->mIcon, "Null");
  EXPECT_EQ(SampleUnitTable::Get(3)->mName, "nullx");
  EXPECT_EQ(Table::CheckNullString("null"), "");
  EXPECT_EQ(Table::CheckNullString(" null"), " null");
}

TEST_F(TableTest, CountPrefixedGroupsFollowTheirTablesRule) {
  // Unit table: a count of exactly 0 has a filler column; below 1 stores nothing.
  // Step table: no filler column; below 1 stores one 0. Each line ends in the column
  // after the group, so a wrong filler rule shifts it.
  const struct {
    const char* unitLine;
    std::vector<int32_t> skills;
    int32_t order;
  } units[] = {
      {"1 1 1 1 1 n i 0 0 0 0 99 5", {}, 5},  // 99 is the filler
      {"1 1 1 1 1 n i 0 0 0 -1 5", {}, 5},    // a negative count has no filler
      {"1 1 1 1 1 n i 0 0 0 1 42 5", {42}, 5},
      {"1 1 1 1 1 n i 0 0 0 3 4 5 6 5", {4, 5, 6}, 5},
  };
  for (const auto& c : units) {
    SCOPED_TRACE(c.unitLine);
    SampleUnitTable().Load(c.unitLine, false);
    ASSERT_NE(SampleUnitTable::Get(1), nullptr);
    EXPECT_EQ(SampleUnitTable::Get(1)->mSkills, c.skills);
    EXPECT_EQ(SampleUnitTable::Get(1)->mOrder, c.order);
  }
  const struct {
    const char* stepLine;
    std::vector<int32_t> items;
    const char* note;
  } steps[] = {
      {"1 100 0 next", {0}, "next"},
      {"1 100 -3 next", {0}, "next"},
      {"1 100 2 7 8 next", {7, 8}, "next"},
  };
  for (const auto& c : steps) {
    SCOPED_TRACE(c.stepLine);
    SampleStepTable().Load(c.stepLine, false);
    ASSERT_NE(SampleStepTable::Get(1), nullptr);
    EXPECT_EQ(SampleStepTable::Get(1)->mItems, c.items);
    EXPECT_EQ(SampleStepTable::Get(1)->mNote, c.note);
  }
}

TEST_F(TableTest, MetaColumnsAreReadOnlyWhenWantedAndPresent) {
  const std::string line = std::string(kKnightLine) + " 3 obsolete moved_to_v2";
  SampleUnitTable().Load(line, false);
  EXPECT_EQ(SampleUnitTable::Get(7)->mOrder, 3);
  EXPECT_TRUE(SampleUnitTable::Get(7)->mObsolete);
  EXPECT_EQ(SampleUnitTable::Get(7)->mComment, "moved_to_v2");

  SampleUnitTable().Load(line, true);  // ignored, as if absent
  EXPECT_EQ(*SampleUnitTable::Get(7), Knight());

  SampleUnitTable().Load(std::string(kKnightLine) + " 3 obsolete active", false);
  EXPECT_FALSE(SampleUnitTable::Get(7)->mObsolete);
}

TEST_F(TableTest, AThresholdOtherThanTwoSkipsShorterLines) {
  SampleNoteTable().Load("1 a\n2 b c\n1\n3 d e extra", false);
  ASSERT_EQ(SampleNoteTable::rows().size(), 2u);
  EXPECT_EQ(SampleNoteTable::rows()[0]->mText, "b/c");
  EXPECT_EQ(SampleNoteTable::rows()[1]->mText, "d/e");
}

TEST_F(TableTest, SplitKeepsEmptyPiecesOfAField) {
  EXPECT_EQ(TableReader::Split("a,,b", ','), (std::vector<std::string_view>{"a", "", "b"}));
  EXPECT_EQ(TableReader::Split("1;2;", ';'), (std::vector<std::string_view>{"1", "2", ""}));
  EXPECT_EQ(TableReader::Split("", ','), (std::vector<std::string_view>{""}));
}

// ---- Duplicate keys ---------------------------------------------------------------

// The duplicate-key error names the key as the number or text it is, whatever its type.
TEST(TableRowsTest, DuplicateKeyErrorNamesTheKey) {
  const auto message = [](auto key) {
    TableRows<decltype(key), int> rows;
    rows.AddUnique(key, std::make_shared<int>(1));
    try {
      rows.AddUnique(key, std::make_shared<int>(2));
    } catch (const TableError& e) {
      return std::string(e.what());
    }
    return std::string("no error");
  };
  enum class Kind : int16_t { Low = -3 };
  EXPECT_EQ(message(int32_t{-7}), "duplicate key -7");
  EXPECT_EQ(message(Kind::Low), "duplicate key -3");
  EXPECT_EQ(message(uint64_t{18446744073709551615u}), "duplicate key 18446744073709551615");
  EXPECT_EQ(message(int64_t{-9223372036854775807 - 1}), "duplicate key -9223372036854775808");
  EXPECT_EQ(message(std::string("Gold")), "duplicate key Gold");
}

TEST_F(TableTest, DuplicateKeysFollowTheTablesRule) {
  // Add or update: the later row wins, its key keeps its first place, a warning names it.
  {
    LogCapture log;
    SampleUnitTable().Load("5 1 0 0 0 first i 0 0 0 0 0\n3 1 0 0 0 three i 0 0 0 0 0\n5 1 0 0 0 second i 0 0 0 0 0",
                           false);
    EXPECT_EQ(SampleUnitTable::Kinds(), (std::vector<int32_t>{5, 3}));
    EXPECT_EQ(SampleUnitTable::Get(5)->mName, "second");
    EXPECT_TRUE(log.Contains("Hot-fixing SampleUnitData 5"));
  }
  // Unique keys: an error; the rows before it stay.
  try {
    SampleStepTable().Load("1 10 0 a\n2 20 0 b\n1 30 0 c\n4 40 0 d", false);
    FAIL() << "no error";
  } catch (const TableError& e) {
    EXPECT_STREQ(e.what(), "duplicate key 1");
  }
  EXPECT_EQ(SampleStepTable::size(), 2u);
  EXPECT_EQ(SampleStepTable::Get(1)->mCost, 10);
  EXPECT_EQ(SampleStepTable::Get(4), nullptr);
  // Lists: duplicates kept in text order, searches find the first.
  SampleNoteTable().Load("1 a b\n1 c d", false);
  EXPECT_EQ(SampleNoteTable::rows().size(), 2u);
  EXPECT_EQ(SampleNoteTable::Get(1)->mText, "a/b");
}

TEST_F(TableTest, RowsHandedOutOutliveAReload) {
  SampleUnitTable().Load(kKnightLine, false);
  const std::shared_ptr<SampleUnitTable::Data> held = SampleUnitTable::Get(7);
  SampleUnitTable().Load("", false);
  EXPECT_EQ(SampleUnitTable::Get(7), nullptr);
  EXPECT_EQ(held->mName, "Knight");
}

// ---- Registration order and registry --------------------------------------------------

TEST_F(TableTest, TheOrderHoldsEveryPositionOnceWithItsAssetName) {
  const auto order = TableRegistry::order();
  // The fixed order's 165 positions, then the tables appended behind it.
  ASSERT_GE(order.size(), 166u);
  std::set<std::string_view> assets;
  std::set<std::string_view> classes;
  for (size_t i = 0; i < order.size(); ++i) {
    const auto& position = order[i];
    SCOPED_TRACE(position.mClassName);
    EXPECT_EQ(position.mPosition, static_cast<int32_t>(i + 1));
    EXPECT_TRUE(assets.insert(position.mAssetName).second);
    EXPECT_TRUE(classes.insert(position.mClassName).second);
    ASSERT_TRUE(position.mClassName.ends_with("Table"));
    const std::string base(position.mClassName.substr(0, position.mClassName.size() - 5));
    const std::string expected = position.mClassName == "MerchantXarenaTable" ? "XarenaMerchantData" : base + "Data";
    EXPECT_EQ(position.mAssetName, expected);
  }
  EXPECT_EQ(order.front().mClassName, "AccountLevelTable");
  EXPECT_EQ(order[2].mAssetName, "PawnData");
  EXPECT_EQ(order[164].mClassName, "AlertEventTable");
  EXPECT_EQ(order[165].mClassName, "ChapterTable");
  for (const char* unregistered : {"GearRandomAbilityGroupData"}) {
    EXPECT_FALSE(assets.contains(unregistered)) << unregistered;
  }
}

TEST_F(TableTest, BuiltTablesSitAtTheirPositionsUnderTheirAssetNames) {
  // Every class in the factory list has a position, and its object reads the asset
  // name that position gives; AddAll registers them in the order's sequence.
  const auto order = TableRegistry::order();
  std::vector<std::string_view> expected;
  for (const auto& position : order) {
    if (const auto factory = TableRegistry::FactoryOf(position.mClassName)) {
      EXPECT_EQ(factory()->assetname(), position.mAssetName) << position.mClassName;
      expected.push_back(position.mAssetName);
    }
  }
  for (const std::string_view name : TableRegistry::builtClassNames()) {
    EXPECT_TRUE(std::any_of(order.begin(), order.end(), [&](const auto& p) { return p.mClassName == name; })) << name;
  }
  for (int round = 0; round < 2; ++round) {
    Table::AddAll();
    std::vector<std::string_view> registered;
    for (const auto& table : Table::all()) registered.push_back(table->assetname());
    EXPECT_EQ(registered, expected);  // exactly once each, AddAll after AddAll
  }
  EXPECT_EQ(TableRegistry::FactoryOf("NoSuchTable"), nullptr);
}

TEST_F(TableTest, FindReturnsTheFirstRegisteredTableByExactName) {
  InstallSamples();
  Table::AddAll();
  Table::AddAll();
  ASSERT_EQ(Table::all().size(), 3u);
  EXPECT_EQ(Table::Find("SampleStepData"), Table::all()[1]);
  EXPECT_NE(dynamic_cast<SampleStepTable*>(Table::Find("SampleStepData").get()), nullptr);
  for (const char* miss : {"samplestepdata", "SampleStepData ", "SampleStep", "", "PawnData"}) {
    EXPECT_EQ(Table::Find(miss), nullptr) << miss;
  }

  TableRegistry::Install({&TableRegistry::Make<SampleNoteTable>, &TableRegistry::Make<SampleNoteTable>});
  Table::AddAll();
  EXPECT_EQ(Table::Find("SampleNoteData"), Table::all()[0]);

  // ClearAll empties the registry and leaves the rows to their classes.
  SampleUnitTable().Load(kKnightLine, false);
  Table::ClearAll();
  EXPECT_TRUE(Table::all().empty());
  EXPECT_EQ(Table::Find("SampleNoteData"), nullptr);
  EXPECT_NE(SampleUnitTable::Get(7), nullptr);
}

// ---- Loading from the bundle ---------------------------------------------------------

// A bundle "tables" packed from the given texts (asset name -> text) and served by
// the bundle manager.
class TableLoadTest : public TableTest {
 protected:
  void StartBundle(const PackedBundles::Texts& texts) {
    // A text of the same kind in another bundle is never read as a table.
    ASSERT_TRUE(mBundles.Start({{"tables", texts}, {"other", {{"SampleNoteData", "9 not a table"}}}}));
  }

  // A live hot-fix pass object, whose passes() counts the restarts. Discovery never
  // picks a group here, so a started pass waits and applies nothing.
  void CountRestarts() {
    Addresses::Reset();
    mHotfix = GameObject::Create("Hotfix")->AddComponent<LocalHotfix>();
  }
  int restarts() const { return mHotfix ? mHotfix->passes() : 0; }

  Engine mEngine;
  PackedBundles mBundles{"table-bundle"};
  LocalHotfix* mHotfix = nullptr;
};

TEST_F(TableLoadTest, LoadAllLoadsEveryRegisteredTableThenRestartsTheHotfixPass) {
  StartBundle({{"SampleUnitData", std::string(kKnightLine) + "\r\n8 1 0 0 0 Page null 0 0 0 0 0\r\n"},
               {"SampleStepData", "1 10 0 a\n2 20 1 5 b"},
               {"SampleNoteData", "1 x y"}});
  InstallSamples();
  CountRestarts();
  LogCapture log;
  EXPECT_EQ(Table::LoadAll(), std::vector<std::string>{}) << "no table failed";
  EXPECT_EQ(Table::all().size(), 3u);
  EXPECT_EQ(SampleUnitTable::Kinds(), (std::vector<int32_t>{7, 8}));
  EXPECT_EQ(*SampleUnitTable::Get(7), Knight());
  EXPECT_EQ(SampleStepTable::Get(2)->mItems, (std::vector<int32_t>{5}));
  EXPECT_EQ(SampleNoteTable::Get(1)->mText, "x/y");
  EXPECT_EQ(restarts(), 1);
  EXPECT_TRUE(mHotfix->running());  // waiting for discovery, after the rows loaded
  EXPECT_TRUE(Errors(log).empty());
}

// A bad row costs its own table only: the first two tables fail, each logged and named,
// and the table behind them loads.
TEST_F(TableLoadTest, AFailingTableCostsOnlyItselfAndIsLogged) {
  StartBundle(
      {{"SampleUnitData", std::string(kKnightLine) + "\n8 99999 0 0 0 K null 0 0 0 0 0\n9 1 0 0 0 L null 0 0 0 0 0"},
       {"SampleStepData", "1 10 0 kept\n5 100\n6 60 0 never"},
       {"SampleNoteData", "2 new rows"}});
  SampleNoteTable().Load("1 previous rows", false);
  SampleStepTable().Load("9 90 0 old", false);
  InstallSamples();
  CountRestarts();
  LogCapture log;
  EXPECT_EQ(Table::LoadAll(), (std::vector<std::string>{"SampleUnitData", "SampleStepData"}));
  EXPECT_EQ(Errors(log), (std::vector<std::string>{
                             "load table error, line 2, column 1: 99999 is outside the 16-bit range, SampleUnitData",
                             "load table error, line 2, column 2: missing (the line has 2 fields), SampleStepData"}));
  // Each failing table: emptied, then its rows before the error.
  EXPECT_EQ(SampleUnitTable::Kinds(), (std::vector<int32_t>{7}));
  EXPECT_EQ(SampleStepTable::size(), 1u);
  EXPECT_NE(SampleStepTable::Get(1), nullptr);
  // Behind them: loaded.
  ASSERT_EQ(SampleNoteTable::rows().size(), 1u);
  EXPECT_EQ(SampleNoteTable::rows()[0]->mText, "new/rows");
  EXPECT_EQ(restarts(), 1);  // the hot-fix pass still runs
}

TEST_F(TableLoadTest, AMissingTextLeavesItsTableAsItWas) {
  StartBundle({{"SampleUnitData", std::string(kKnightLine)}, {"SampleNoteData", "2 new rows"}});
  SampleStepTable().Load("9 90 0 old", false);
  InstallSamples();
  CountRestarts();
  {
    LogCapture log;
    Table::LoadAll();  // normal mode: silent, the bundle layer included
    EXPECT_TRUE(Errors(log).empty());
    EXPECT_FALSE(log.Contains("SampleStepData"));
    EXPECT_NE(SampleStepTable::Get(9), nullptr);
    EXPECT_EQ(SampleNoteTable::Get(2)->mText, "new/rows");
  }
  {
    LogCapture log;
    Table::SetStrictLoading(true);
    SampleNoteTable::Clear();
    Table::LoadAll();  // strict mode: logged, and the walk goes on
    EXPECT_EQ(Errors(log), (std::vector<std::string>{"table text SampleStepData is missing from the bundle \"tables\"; "
                                                     "was its asset bundle label forgotten?"}));
    EXPECT_NE(SampleStepTable::Get(9), nullptr);
    EXPECT_EQ(SampleNoteTable::Get(2)->mText, "new/rows");
  }
  EXPECT_EQ(restarts(), 2);
}

TEST_F(TableLoadTest, StrictModeLetsTheErrorReachTheCaller) {
  StartBundle({{"SampleUnitData", "7 99999 0 0 0 K null 0 0 0 0 0"}, {"SampleNoteData", "2 new rows"}});
  InstallSamples();
  CountRestarts();
  Table::SetStrictLoading(true);
  LogCapture log;
  try {
    Table::LoadAll();
    FAIL() << "no error";
  } catch (const TableError& e) {
    EXPECT_STREQ(e.what(), "line 1, column 1: 99999 is outside the 16-bit range");
  }
  EXPECT_FALSE(log.Contains("load table error"));
  EXPECT_TRUE(SampleNoteTable::rows().empty());
  EXPECT_EQ(restarts(), 0);
}

TEST_F(TableLoadTest, WithoutTheBundleEveryTableIsSkipped) {
  InstallSamples();
  SampleUnitTable().Load(kKnightLine, false);
  CountRestarts();
  LogCapture log;
  Table::LoadAll();  // no bundle manager started: nothing to fetch
  EXPECT_TRUE(Errors(log).empty());
  EXPECT_NE(SampleUnitTable::Get(7), nullptr);
  EXPECT_EQ(restarts(), 1);
}

// ---- Hot-fix rows ---------------------------------------------------------------

TEST_F(TableTest, AHotfixRowReplacesTheRowWithItsKey) {
  InstallSamples();
  Table::AddAll();
  SampleUnitTable().Load("1 1 0 0 0 a null 0 0 0 0 0\n2 1 0 0 0 b null 0 0 0 0 0\n3 1 0 0 0 c null 0 0 0 0 0", false);
  const std::shared_ptr<Table> table = Table::Find("SampleUnitData");
  ASSERT_NE(table, nullptr);

  table->Hotfix("2 5 0 2.5 1 fixed icon 1 1 1 1 77 4 obsolete", false);
  EXPECT_EQ(SampleUnitTable::Kinds(), (std::vector<int32_t>{1, 2, 3}));  // in place, nothing emptied
  const auto fixed = SampleUnitTable::Get(2);
  EXPECT_EQ(fixed->mName, "fixed");
  EXPECT_EQ(fixed->mLevel, 5);
  EXPECT_EQ(fixed->mSkills, (std::vector<int32_t>{77}));
  EXPECT_EQ(fixed->mOrder, 4);  // meta read as the flag says
  EXPECT_TRUE(fixed->mObsolete);

  table->Hotfix("4 1 0 0 0 d null 0 0 0 0 0", false);  // a new key is added
  table->Hotfix("", false);                            // no row: ignored
  table->Hotfix("lonely", false);
  EXPECT_EQ(SampleUnitTable::Kinds(), (std::vector<int32_t>{1, 2, 3, 4}));

  EXPECT_THROW(table->Hotfix("3 1 0", false), TableError);  // the error reaches the pass
  EXPECT_EQ(SampleUnitTable::Get(3)->mName, "c");
}

TEST_F(TableTest, ATableThatTakesNoHotfixRowsIgnoresThem) {
  InstallSamples();
  Table::AddAll();
  SampleStepTable().Load("1 10 0 a", false);
  const std::shared_ptr<Table> table = Table::Find("SampleStepData");
  ASSERT_NE(table, nullptr);
  table->Hotfix("1 99 0 replaced", false);
  table->Hotfix("2 20 0 added", false);
  table->Hotfix("not even a row", false);
  EXPECT_EQ(SampleStepTable::size(), 1u);
  EXPECT_EQ(SampleStepTable::Get(1)->mCost, 10);
}

}  // namespace
