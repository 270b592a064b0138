// The constellation layout file: what the editor writes reads back through the table's
// Load (whole comments, a full stop as the decimal point in any locale), and the sample
// designer file matches the sample table line for line.

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <fstream>
#include <locale>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "support/DecimalCommaLocale.h"
#include "support/TableFixture.h"
#include "support/TempFolder.h"
#include "tables/ConstellationLayoutFile.h"
#include "tables/ConstellationTable.h"

namespace {

// Writes constellation records to a layout file, loads them back and compares the rows that
// ConstellationTable then holds. Record builds the input, Save puts it on disk, Load parses it
// into the table's static rows, and Get or GetAll shows the outcome. Since those rows are shared,
// ResetTables clears them for the fixture. Tests that save must first create the Data folder under
// their own TempFolder, because Save does not make it.
class ConstellationLayoutFileTest : public TableFixture {
 protected:
  void ResetTables() override { ConstellationTable::Clear(); }

  static ConstellationTable::Data Record(int32_t kind, std::vector<ConstellationTable::Socket> sockets,
                                         std::vector<ConstellationTable::Link> links, const char* comment) {
    ConstellationTable::Data data;
    data.mKind = kind;
    data.mSockets = std::move(sockets);
    data.mLinks = std::move(links);
    // A null comment leaves mMeta unset. FormatLine still writes the "//" and an empty field for
    // it, so such a record reads back with a meta whose comment is "".
    if (comment) data.mMeta = ConstellationTable::DataMeta{comment};
    return data;
  }
};

TEST_F(ConstellationLayoutFileTest, WrittenRecordsReadBackWithTheirWholeComments) {
  TempFolder root("constellation");
  const std::string path = ConstellationLayoutFile::PathIn(root.path());
  EXPECT_EQ(path, root.path() + "/Data/ConstellationData.txt");
  // One case per record: sockets with a link, a socket with all values zero, nothing at all
  // without meta, and a comment full of tabs and line ends. That last comment also loses its
  // leading space, while the double space inside it stays.
  const std::vector<ConstellationTable::Data> records = {
      Record(1, {{true, 5, {0.5f, -0.25f, 0.0f}}, {false, 15, {0.1234567f, 1.0f, -1.0f}}}, {{0, 1}}, "two words"),
      Record(2, {{false, 0, {0.0f, 0.0f, 0.0f}}}, {}, "one"), Record(3, {}, {}, nullptr),
      Record(4, {}, {}, " tabs\tand\r\nline ends  dropped\n")};
  // Saving never makes the folder: without it the save fails and nothing is written.
  EXPECT_FALSE(ConstellationLayoutFile::Save(path, records));
  ASSERT_TRUE(Files::CreateDirectories(root.path() + "/Data"));
  ASSERT_TRUE(ConstellationLayoutFile::Save(path, records));
  // The fields are kind, socket count, the sockets, link count, the links, "//" and the comment. A
  // socket takes five fields (core flag, element, x, y, z), so record 2 reads as kind 2, 1 socket,
  // five zeros, 0 links.
  EXPECT_EQ(ConstellationLayoutFile::FormatLine(records[2]), "3\t0\t0\t//\t");
  EXPECT_EQ(ConstellationLayoutFile::FormatLine(records[1]), "2\t1\t0\t0\t0\t0\t0\t0\t//\tone");

  ASSERT_TRUE(ConstellationLayoutFile::Load(path, false));
  const auto first = ConstellationTable::Get(1);
  ASSERT_TRUE(first);
  ASSERT_EQ(first->mSockets.size(), 2u);
  EXPECT_TRUE(first->mSockets[0].mIsCoreSocket);
  EXPECT_EQ(first->mSockets[0].mApplicableElement, 5);
  // Exact equality works here because 0.5, -0.25 and 0 have exact binary forms; 0.1234567 has none
  // and is compared with a tolerance below.
  EXPECT_EQ(first->mSockets[0].mPosition, (std::array<float, 3>{0.5f, -0.25f, 0.0f}));
  EXPECT_FLOAT_EQ(first->mSockets[1].mPosition[0], 0.1234567f);
  EXPECT_EQ(first->mSockets[1].mApplicableElement, 15);
  ASSERT_EQ(first->mLinks.size(), 1u);
  EXPECT_EQ(first->mLinks[0].mIndexTail, 1);
  EXPECT_EQ(first->mMeta->mComment, "two words");
  EXPECT_EQ(ConstellationTable::Get(2)->mMeta->mComment, "one");
  EXPECT_EQ(ConstellationTable::Get(3)->mMeta->mComment, "");
  EXPECT_TRUE(ConstellationTable::Get(3)->mSockets.empty());
  // A comment can never break its line: what it holds of tabs and line ends is dropped.
  EXPECT_EQ(ConstellationTable::Get(4)->mMeta->mComment, "tabsandline ends  dropped");
  EXPECT_EQ(ConstellationTable::GetAll().size(), 4u);
  // Without meta no comment is read.
  ASSERT_TRUE(ConstellationLayoutFile::Load(path, true));
  EXPECT_FALSE(ConstellationTable::Get(1)->mMeta);
}

// A locale with a decimal comma neither changes what is written nor how it reads back.
TEST_F(ConstellationLayoutFileTest, PositionsKeepTheirFullStopUnderADecimalCommaLocale) {
  DecimalCommaLocale german;
  if (!german.installed()) GTEST_SKIP() << "the de_DE.UTF-8 locale is not installed";
  // snprintf follows the C locale, so this probe shows whether the comma was really in force.
  // Without it the test could pass under a locale that changes nothing.
  char probe[16];
  std::snprintf(probe, sizeof probe, "%.1f", 0.5);
  const std::string probeText = probe;

  TempFolder root("constellation-locale");
  const std::string path = ConstellationLayoutFile::PathIn(root.path());
  EXPECT_TRUE(Files::CreateDirectories(root.path() + "/Data"));
  const ConstellationTable::Data record = Record(7, {{false, 3, {0.5f, -0.25f, 0.1234567f}}}, {}, "Komma 0,5");
  const std::string line = ConstellationLayoutFile::FormatLine(record);
  const bool saved = ConstellationLayoutFile::Save(path, {record});
  const bool loaded = ConstellationLayoutFile::Load(path, false);

  // The results were kept in locals so that the fatal checks come after the locale is put back; an
  // ASSERT that fails returns from the test at once.
  german.Restore();
  EXPECT_EQ(probeText, "0,5") << "the locale was in force";
  // Only the numbers need a full stop: the comma in the comment is plain text and must come
  // through unchanged.
  EXPECT_EQ(line, "7\t1\t0\t3\t0.5\t-0.25\t0.1234567\t0\t//\tKomma 0,5");
  ASSERT_TRUE(saved);
  ASSERT_TRUE(loaded);
  const auto row = ConstellationTable::Get(7);
  ASSERT_TRUE(row);
  ASSERT_EQ(row->mSockets.size(), 1u);
  // The seven digits written for 0.1234567f are enough to read the very same float back, so no
  // tolerance is needed.
  EXPECT_EQ(row->mSockets[0].mPosition, record.mSockets[0].mPosition);
  EXPECT_EQ(row->mMeta->mComment, "Komma 0,5");
}

TEST_F(ConstellationLayoutFileTest, AMissingFileKeepsTheTableAndABadLineKeepsTheRowsBeforeIt) {
  TempFolder root("constellation");
  const std::string path = ConstellationLayoutFile::PathIn(root.path());
  ASSERT_TRUE(Files::CreateDirectories(root.path() + "/Data"));
  // Row 9 goes in through the table's own Load, which accepts spaces between fields. It marks the
  // old contents: a missing file must return false before anything is cleared.
  ConstellationTable().Load("9 0 0 // kept\n", false);
  EXPECT_FALSE(ConstellationLayoutFile::Load(path, false));
  EXPECT_TRUE(ConstellationTable::Get(9));

  ASSERT_TRUE(ConstellationLayoutFile::Save(path, {Record(4, {}, {}, "ok")}));
  {
    std::ofstream out(path, std::ios::app);
    // Appends a line of blanks, a row 5 whose x is not a number, and a well-formed row 6 that lies
    // beyond the error.
    out << "   \n5\t1\t1\t1\tnot-a-number\t0\t0\t0\t//\t\n6\t0\t0\t//\t\n";
  }
  // Unlike a missing file, a file that opens replaces the old rows even when it fails later: 9 is
  // gone, 4 was read before the error and stays, and 6 is not reached.
  EXPECT_FALSE(ConstellationLayoutFile::Load(path, false));
  EXPECT_FALSE(ConstellationTable::Get(9));
  EXPECT_TRUE(ConstellationTable::Get(4));
  EXPECT_FALSE(ConstellationTable::Get(5));
  EXPECT_FALSE(ConstellationTable::Get(6));
}

TEST_F(ConstellationLayoutFileTest, TheSampleDesignerFileHoldsTheSampleTable) {
  std::ifstream in(GAME_SOURCE_DIR "/data/Bundles/tables/ConstellationData.txt");
  std::stringstream text;
  text << in.rdbuf();
  ConstellationTable().Load(text.str(), false);
  std::vector<ConstellationTable::Data> bundle;
  // The rows are copied because the next Load replaces the table's contents, and these are the
  // expected values for it.
  for (const auto& [kind, row] : ConstellationTable::GetAll()) bundle.push_back(*row);
  // Also catches a bundle file that could not be opened: its text would be empty, and the loop
  // below would then compare nothing.
  ASSERT_FALSE(bundle.empty());

  ASSERT_TRUE(
      ConstellationLayoutFile::Load(ConstellationLayoutFile::PathIn(GAME_SOURCE_DIR "/data/ServerlessTool"), false));
  // Equal counts, together with finding each expected kind below, mean that the designer file has
  // no extra kinds.
  ASSERT_EQ(ConstellationTable::GetAll().size(), bundle.size());
  for (const ConstellationTable::Data& expected : bundle) {
    SCOPED_TRACE(expected.mKind);
    const auto row = ConstellationTable::Get(expected.mKind);
    ASSERT_TRUE(row);
    // Comparing the formatted lines covers every field that is written, the comment included, and
    // a mismatch prints as readable text.
    EXPECT_EQ(ConstellationLayoutFile::FormatLine(*row), ConstellationLayoutFile::FormatLine(expected));
  }
}

}  // namespace
