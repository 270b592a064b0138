// The gear editor's designer files: the lines it writes, the export compared byte for
// byte with its goldens, the import of a designer folder (meta columns, owners,
// localisation), and an import that fails leaving every table as it was.

#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <locale>
#include <memory>
#include <string>
#include <vector>

#include "core/Localization.h"
#include "platform/Files.h"
#include "platform/Preferences.h"
#include "support/DecimalCommaLocale.h"
#include "support/Golden.h"
#include "support/TempFolder.h"
#include "tables/FactionTable.h"
#include "tables/GearRandomAbilityGroupTable.h"
#include "tables/GrowthGroupTable.h"
#include "tools/GearDesignerFiles.h"
#include "tools/GearToolsText.h"

namespace fs = std::filesystem;

namespace {
const std::string kFixture = GAME_SOURCE_DIR "/tests/tools/fixtures/designer-files";
const std::string kGoldens = GAME_SOURCE_DIR "/tests/tools/goldens/designer-export";
const std::string kSample = GAME_SOURCE_DIR "/data/ServerlessTool/Data";

// n columns of "0", each with its TAB.
std::string Zeros(int n) {
  std::string text;
  for (int i = 0; i < n; ++i) text += "0\t";
  return text;
}

void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Every row of the three edited tables as the export writes it, and the indexes the
// tables keep beside their rows.
std::string State() {
  std::string state;
  for (const auto& [kind, gear] : GearTable::GetAll()) state += GearDesignerFiles::GearLine(*gear) + "\n";
  for (const auto& [kind, ability] : AbilityTable::GetAll()) state += GearDesignerFiles::AbilityLine(*ability) + "\n";
  for (const auto& suit : SuitMapTable::GetAll())
    state += std::to_string(suit->mGearKind) + "=" + std::to_string(suit->mSuitKind) + "\n";
  for (const auto& [kind, skill] : GearTable::GetAllSkills()) state += "skill " + std::to_string(kind) + "\n";
  for (const int32_t group : {0, 7}) {
    for (const auto& ability : AbilityTable::GetAllInGroup(group))
      state += "group " + std::to_string(group) + " " + std::to_string(ability->mKind) + "\n";
  }
  for (const auto& [id, faction] : FactionTable::GetAll()) {
    const auto underdog = FactionTable::GetUnderdog(id);
    state += "faction " + faction->mNameKey + " " + (underdog ? underdog->mNameKey : "-") + "\n";
  }
  return state;
}
}  // namespace

class GearDesignerFilesTest : public ::testing::Test {
 protected:
  GearDesignerFilesTest() {
    Preferences::OpenInMemory();
    Localization::Reset();
    Localization::Load("");
    mTables = {std::make_shared<GearTable>(),
               std::make_shared<AbilityTable>(),
               std::make_shared<SuitMapTable>(),
               std::make_shared<FactionTable>(),
               std::make_shared<GearRandomAbilityGroupTable>(),
               std::make_shared<GrowthGroupTable>()};
  }
  ~GearDesignerFilesTest() override {
    GearTable::Clear();
    AbilityTable::Clear();
    SuitMapTable::Clear();
    FactionTable::Clear();
    GearRandomAbilityGroupTable::Clear();
    GrowthGroupTable::Clear();
    Localization::Reset();
  }

  // A copy of the fixture folder to change.
  std::string CopyOfFixture() {
    const std::string folder = mTemp / "Data";
    fs::copy(kFixture, folder, fs::copy_options::recursive);
    return folder;
  }

  std::vector<std::shared_ptr<Table>> mTables;
  TempFolder mTemp{"designer"};
};

// The meta columns, the "null" and "0" keys, the owners and the localisation of the
// fixture folder, whose texts mix TABs and blanks, LF and CRLF, and a byte-order mark.
TEST_F(GearDesignerFilesTest, ImportReadsTheDesignerFolder) {
  ASSERT_TRUE(GearDesignerFiles::Import(kFixture, mTables));

  const auto sword = GearTable::Get(101);
  ASSERT_TRUE(sword);
  EXPECT_EQ(sword->mApplicableClass, (1 << 1) | (1 << 3));
  EXPECT_EQ(sword->mMeta.mOrder, 10);
  EXPECT_FALSE(sword->mMeta.mObsolete);
  EXPECT_EQ(sword->mMeta.mComment, "");
  const auto armour = GearTable::Get(102);
  ASSERT_TRUE(armour);
  EXPECT_EQ(armour->mApplicableClass, 0);
  EXPECT_TRUE(armour->mMeta.mObsolete);
  EXPECT_EQ(armour->mMeta.mComment, "旧护甲");
  EXPECT_EQ(armour->mDescID, "0");  // "0" is a key as it stands
  // A line without the meta part: its kind as order number, no comment.
  const auto stone = GearTable::Get(103);
  ASSERT_TRUE(stone);
  EXPECT_EQ(stone->mMeta.mOrder, 103);
  EXPECT_EQ(stone->mMeta.mComment, "");
  EXPECT_EQ(stone->mNameID, "");
  const auto ring = GearTable::Get(104);
  ASSERT_TRUE(ring);
  EXPECT_FLOAT_EQ(ring->mMinRange, 1e-5f);
  EXPECT_FLOAT_EQ(ring->mMaxRange, 12345680.0f);

  // Owners: the later of two gear listing an ability wins; an ability no gear lists
  // keeps the owner its line names.
  EXPECT_EQ(AbilityTable::Get(201)->mMeta.mGearKind, 101);
  EXPECT_EQ(AbilityTable::Get(202)->mMeta.mGearKind, 102);
  EXPECT_EQ(AbilityTable::Get(204)->mMeta.mGearKind, 104);
  EXPECT_EQ(AbilityTable::Get(205)->mMeta.mGearKind, 999);
  const auto boost = AbilityTable::Get(202);
  EXPECT_FLOAT_EQ(boost->mParameterBaseValue[0], 15.0f);
  EXPECT_FLOAT_EQ(boost->mParameterBaseValue[1], 35.0f);
  EXPECT_FLOAT_EQ(boost->mAnimClipDuration, 0.05f);
  EXPECT_EQ(AbilityTable::Get(203)->mNameID, "");

  EXPECT_EQ(SuitMapTable::Get(101)->mSuitKind, 96001);
  EXPECT_EQ(Localization::Get("gear_name_101"), "余烬长剑");
  EXPECT_EQ(FactionTable::GetAll().size(), 3u);
}

// One line per kind of value: classes, filler, keys written "0" or "null", the floats,
// the state and the comment, the owner with its TAB, and the suit rows not written.
TEST_F(GearDesignerFilesTest, LinesWriteEachValueAsTheTablesReadIt) {
  GearTable::Data gear;
  gear.mKind = 7;
  gear.mType = GearType::Armor;
  gear.mApplicableClass = (1 << 1) | (1 << 3);
  gear.mMinRange = 0.5f;
  gear.mMaxRange = 1e7f;
  gear.mPreferredRange = 0.00001f;
  gear.mMeta.mOrder = 30;
  gear.mMeta.mObsolete = true;
  gear.mMeta.mComment = "两 个\t词\n";
  EXPECT_EQ(GearDesignerFiles::GearLine(gear), "7\t0\t8\t0\t2\t1 3\t0\t0.5\t1E+07\t1E-05\t" + Zeros(20) +
                                                   "0\t0\tnull\tnull\tnull\tnull\t//\t30\tobsolete\t两个词");
  gear.mApplicableClass = 1;  // class 0, as the sample skins have it
  EXPECT_NE(GearDesignerFiles::GearLine(gear).find("\t1\t0\t0\t0.5\t"), std::string::npos);
  gear.mApplicableClass = 0;
  gear.mMeta = {};
  gear.mNameID = "gear_name_7";
  const std::string plain = GearDesignerFiles::GearLine(gear);
  EXPECT_NE(plain.find("\t0\t0\t0\t0.5\t"), std::string::npos) << plain;  // count 0, filler, weapon mask
  EXPECT_NE(plain.find("\tgear_name_7\t0\tnull\t"), std::string::npos) << plain;
  EXPECT_TRUE(plain.ends_with("\t//\t0\tactive\t")) << plain;

  AbilityTable::Data ability;
  ability.mKind = 9;
  ability.mType = BattleAbilityType::GiantSwing;
  ability.mEffectType = BattleEffectType::Burn;
  ability.mParameterBounds = {{{0.1f, 0.2f}, {3.0f, 3.0f}, {0.0f, 0.0f}}};
  ability.mAnimClipDuration = 1.25f;
  ability.mMeta.mGearKind = 7;
  EXPECT_EQ(GearDesignerFiles::AbilityLine(ability),
            "9\t2003\t0\t3005\t0.1\t0.2\t3\t3\t0\t0\tnull\t0\tnull\tnull\tnull\t0\t1.25\t0\t0\t0\t0\t//\t7\t");

  EXPECT_EQ(GearDesignerFiles::SuitLine({.mGearKind = 7, .mSuitKind = 96001}), "7\t96001\t");
  EXPECT_EQ(GearDesignerFiles::SuitLine({.mGearKind = 7, .mSuitKind = 0}), "");
  EXPECT_EQ(GearDesignerFiles::SuitLine({.mGearKind = 0, .mSuitKind = 96001}), "");
  EXPECT_EQ(GearDesignerFiles::CheckLocalizeString(""), "0");
  EXPECT_EQ(GearDesignerFiles::CheckNullString(""), "null");
  EXPECT_EQ(GearDesignerFiles::CheckNullString("icon/gear"), "icon/gear");
}

// The export of an imported folder, byte for byte; exported twice it is the same (each
// file replaced), and imported again it gives the tables the state they had.
TEST_F(GearDesignerFilesTest, ExportMatchesItsGoldensAndReadsBackTheSame) {
  ASSERT_TRUE(GearDesignerFiles::Import(kFixture, mTables));
  std::string before = State();
  // The suit row without a suit (gear 103) is not written, so it does not come back.
  const std::string unsuited = "103=0\n";
  ASSERT_NE(before.find(unsuited), std::string::npos);
  before.erase(before.find(unsuited), unsuited.size());
  const std::string out = mTemp / "Out";
  fs::create_directories(out);
  ASSERT_TRUE(GearDesignerFiles::Export(out, mTables));
  ASSERT_TRUE(GearDesignerFiles::Export(out, mTables));
  for (const std::string name : {"GearData.txt", "AbilityData.txt", "SuitMapData.txt"}) {
    const std::string text = golden::ReadFile(out + "/" + name);
    EXPECT_FALSE(text.starts_with("\xEF\xBB\xBF")) << name;
    EXPECT_EQ(text.find('\r'), std::string::npos) << name;
    golden::ExpectGolden(kGoldens + "/" + name, text);
  }
  EXPECT_FALSE(fs::exists(out + "/FactionData.txt"));
  EXPECT_EQ(golden::ReadFile(out + "/SuitMapData.txt").find("103\t"), std::string::npos);

  GearTable::Clear();
  AbilityTable::Clear();
  SuitMapTable::Clear();
  ASSERT_TRUE(GearDesignerFiles::Import(out, mTables));
  EXPECT_EQ(State(), before);
  EXPECT_FALSE(SuitMapTable::Get(103));  // the row without a suit is gone
}

// A suit map text that lists a gear twice fails the import after the gear, ability and
// faction texts loaded: every table, its indexes and the localisation are as before.
TEST_F(GearDesignerFilesTest, FailedImportLeavesEveryTableAsItWas) {
  ASSERT_TRUE(GearDesignerFiles::Import(kFixture, mTables));
  const std::string before = State();
  const auto sword = GearTable::Get(101);

  const std::string folder = CopyOfFixture();
  WriteFile(folder + "/GearData.txt",
            "900\t1\t0\t1\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t901\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t"
            "gear_name_900\t0\tnull\tnull\tnull\tnull\t//\t10\tactive\t\n");
  WriteFile(folder + "/AbilityData.txt", "901 1 0 17 1 1 0 0 0 0 null 7 null null null 0 1 0 0 0 0\n");
  WriteFile(folder + "/FactionData.txt", "4 faction_name_4 1 0.5\n");
  WriteFile(folder + "/SuitMapData.txt", "900\t96001\t\n900\t96002\t\n");
  WriteFile(folder + "/Chinese2.txt", "gear_name_101=别的名字\n");

  EXPECT_FALSE(GearDesignerFiles::Import(folder, mTables));
  EXPECT_EQ(State(), before);
  EXPECT_EQ(GearTable::Get(101), sword);  // the very rows, so holders of a row keep it
  EXPECT_FALSE(GearTable::Get(900));
  EXPECT_EQ(SuitMapTable::Get(101)->mSuitKind, 96001);
  EXPECT_FALSE(SuitMapTable::Get(900));
  EXPECT_EQ(Localization::Get("gear_name_101"), "余烬长剑");

  // A malformed number in the first text fails it as well.
  WriteFile(folder + "/GearData.txt",
            "9x1 1 0 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 null null null null\n");
  EXPECT_FALSE(GearDesignerFiles::Import(folder, mTables));
  EXPECT_EQ(State(), before);
}

// A missing file leaves its table as it was; a folder without "Chinese2.txt" still
// imports and leaves the localisation alone.
TEST_F(GearDesignerFilesTest, MissingFilesLeaveTheirTablesAsTheyWere) {
  ASSERT_TRUE(GearDesignerFiles::Import(kFixture, mTables));
  const std::string folder = mTemp / "Only";
  fs::create_directories(folder);
  WriteFile(folder + "/GearData.txt",
            "101 3 1 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 205 0 0 0 0 0 0 0 0 0 0 gear_name_101 0 null null null null\n");
  ASSERT_TRUE(GearDesignerFiles::Import(folder, mTables));
  EXPECT_EQ(GearTable::GetAll().size(), 1u);
  EXPECT_EQ(AbilityTable::GetAll().size(), 5u);
  EXPECT_EQ(AbilityTable::Get(205)->mMeta.mGearKind, 101);  // the owner fix-up ran
  EXPECT_EQ(FactionTable::GetAll().size(), 3u);
  EXPECT_EQ(Localization::Get("gear_name_101"), "余烬长剑");

  EXPECT_FALSE(GearDesignerFiles::LoadLocalization(folder));
  EXPECT_TRUE(GearDesignerFiles::LoadLocalization(kFixture));
}

TEST_F(GearDesignerFilesTest, ExportStopsAtAFileItCannotWrite) {
  ASSERT_TRUE(GearDesignerFiles::Import(kFixture, mTables));
  EXPECT_FALSE(GearDesignerFiles::Export(mTemp / "missing", mTables));
  // The ability file's place is taken by a folder: the gear file is written, the suit
  // file is not.
  const std::string out = mTemp / "Blocked";
  fs::create_directories(out + "/AbilityData.txt");
  EXPECT_FALSE(GearDesignerFiles::Export(out, mTables));
  EXPECT_TRUE(fs::exists(out + "/GearData.txt"));
  EXPECT_FALSE(fs::exists(out + "/SuitMapData.txt"));
}

// Floats keep "." as the decimal point in a locale whose point is ",".
TEST_F(GearDesignerFilesTest, FloatsAreWrittenWithAPointInAnyLocale) {
  DecimalCommaLocale german;
  if (!german.installed()) GTEST_SKIP() << "the de_DE.UTF-8 locale is not installed";
  AbilityTable::Data ability;
  ability.mParameterBounds[0] = {1.5f, 0.25f};
  const std::string line = GearDesignerFiles::AbilityLine(ability);
  const std::string number = GearToolsText::Float(1234.5f);
  const auto parsed = GearToolsText::ParseFloat("2.5");
  german.Restore();
  EXPECT_NE(line.find("\t1.5\t0.25\t"), std::string::npos) << line;
  EXPECT_EQ(number, "1234.5");
  EXPECT_EQ(parsed, 2.5f);
}

// The client's sample designer folder imports whole and names every gear.
TEST_F(GearDesignerFilesTest, SampleDesignerFolderImportsWhole) {
  for (const auto& table : mTables) {
    EXPECT_TRUE(fs::exists(kSample + "/" + std::string(table->assetname()) + ".txt")) << table->assetname();
  }
  ASSERT_TRUE(GearDesignerFiles::Import(kSample, mTables));
  EXPECT_FALSE(GearTable::GetAll().empty());
  EXPECT_FALSE(AbilityTable::GetAll().empty());
  EXPECT_FALSE(SuitMapTable::GetAll().empty());
  EXPECT_FALSE(FactionTable::GetAll().empty());
  EXPECT_FALSE(GearRandomAbilityGroupTable::GetAll().empty());
  EXPECT_FALSE(GrowthGroupTable::GetAll().empty());
  for (const auto& [kind, gear] : GearTable::GetAll()) {
    EXPECT_FALSE(gear->mNameID.empty()) << kind;
    EXPECT_FALSE(Localization::Get(gear->mNameID).empty()) << kind << " " << gear->mNameID;
  }
  // The sample is in the editor's own format: exported again, it is the same text.
  const std::string out = mTemp / "Out";
  fs::create_directories(out);
  ASSERT_TRUE(GearDesignerFiles::Export(out, mTables));
  for (const std::string name : {"GearData.txt", "AbilityData.txt", "SuitMapData.txt"})
    EXPECT_TRUE(golden::ReadFile(out + "/" + name) == golden::ReadFile(kSample + "/" + name)) << name;
}
