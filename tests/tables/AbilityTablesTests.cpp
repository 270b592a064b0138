// The ability tables on small inline texts: ability rows with their derived base
// values, clamped clip duration, meta column, roll groups, random picks and hot-fix
// rows; template abilities with their levels, level lookups, argument bounds and the
// applier-count stop.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AppFolders.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "support/TableFixture.h"
#include "support/TempFolder.h"
#include "tables/AbilityTable.h"
#include "tables/Table.h"
#include "tables/TableError.h"
#include "tables/TableRegistry.h"
#include "tables/TemplateAbilityTable.h"

namespace {

class AbilityTablesTest : public TableFixture {
 protected:
  void ResetTables() override {
    AbilityTable::Clear();
    TemplateAbilityTable::Clear();
    TemplateAbilityTable::SetDescriber(nullptr);
    Table::SetStrictLoading(false);
    AppFolders::Reset();
    Random::Install(nullptr);
  }
};

// An "AbilityData" line: kind, type 3003, variant 2, effect 3003, bounds 2 6 / -1 1 /
// 0 0.5, behaviour, roll group, three text keys, charge 40, the clip duration as given,
// faction 3, growth group 12, ultra policy group 4, star-stone unlock 5, then the tail.
std::string AbilityLine(int kind, int group, std::string_view clip = "1.25", std::string_view tail = "",
                        std::string_view behaviour = "module") {
  std::string line = std::to_string(kind) + " 3003 2 3003 2 6 -1 1 0 0.5 " + std::string(behaviour) + " " +
                     std::to_string(group) + " name_key null desc_full 40 " + std::string(clip) + " 3 12 4 5";
  if (!tail.empty()) line += " " + std::string(tail);
  return line;
}

std::vector<int32_t> Kinds(const std::vector<std::shared_ptr<AbilityTable::Data>>& rows) {
  std::vector<int32_t> kinds;
  for (const auto& row : rows) kinds.push_back(row->mKind);
  return kinds;
}

TEST_F(AbilityTablesTest, AFullRowReadsEveryColumnAndDerivesTheBaseValues) {
  AbilityTable().Load(AbilityLine(101, 7), false);
  const auto row = AbilityTable::Get(101);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->mType, BattleAbilityType::ApplyEffectOnDodgeSelf);
  EXPECT_EQ(row->mTypeVariant, 2);
  EXPECT_EQ(row->mEffectType, BattleEffectType::Stun);
  EXPECT_FLOAT_EQ(row->mParameterBounds[0][0], 2.0f);
  EXPECT_FLOAT_EQ(row->mParameterBounds[0][1], 6.0f);
  EXPECT_FLOAT_EQ(row->mParameterBounds[2][1], 0.5f);
  EXPECT_FLOAT_EQ(row->mParameterBaseValue[0], 4.0f);
  EXPECT_FLOAT_EQ(row->mParameterBaseValue[1], 0.0f);
  EXPECT_FLOAT_EQ(row->mParameterBaseValue[2], 0.25f);
  EXPECT_EQ(row->mBehaviorModule, "module");
  EXPECT_EQ(row->mRollGroup, 7);
  EXPECT_EQ(row->mNameID, "name_key");
  EXPECT_EQ(row->mDescID, "");  // null-mapped
  EXPECT_EQ(row->mDescFullID, "desc_full");
  EXPECT_FLOAT_EQ(row->mSuperChargeRequirement, 40.0f);
  EXPECT_FLOAT_EQ(row->mAnimClipDuration, 1.25f);
  EXPECT_EQ(row->mRequiredFaction, 3);
  EXPECT_EQ(row->mGrowthGroup, 12);
  EXPECT_EQ(row->mUltraPolicyGroup, 4);
  EXPECT_EQ(row->mUnlockLevelWithStarStone, 5);
  EXPECT_EQ(row->mMeta.mGearKind, 0);

  AbilityTable().Load(AbilityLine(1, 0, "1", "", "null"), false);
  EXPECT_EQ(AbilityTable::Get(1)->mBehaviorModule, "");
  EXPECT_FALSE(AbilityTable::Get(101));  // a load empties the table first
}

TEST_F(AbilityTablesTest, ClipDurationIsRaisedToTheMinimum) {
  AbilityTable().Load(AbilityLine(1, 0, "0") + "\n" + AbilityLine(2, 0, "-3") + "\n" + AbilityLine(3, 0, "0.06"),
                      false);
  EXPECT_FLOAT_EQ(AbilityTable::Get(1)->mAnimClipDuration, 0.05f);
  EXPECT_FLOAT_EQ(AbilityTable::Get(2)->mAnimClipDuration, 0.05f);
  EXPECT_FLOAT_EQ(AbilityTable::Get(3)->mAnimClipDuration, 0.06f);
}

TEST_F(AbilityTablesTest, TheGearKindMetaColumnIsReadBehindTheSeparatorOnlyWhenWanted) {
  // 21 data fields; with a separator alone (22 fields) nothing more is read, even a
  // word that is no number; the 23rd field is the gear kind.
  AbilityTable().Load(AbilityLine(1, 0, "1", "#") + "\n" + AbilityLine(2, 0, "1", "# 9001") + "\n" +
                          AbilityLine(3, 0, "1", "# 9002 extra"),
                      false);
  EXPECT_EQ(AbilityTable::Get(1)->mMeta.mGearKind, 0);
  EXPECT_EQ(AbilityTable::Get(2)->mMeta.mGearKind, 9001);
  EXPECT_EQ(AbilityTable::Get(3)->mMeta.mGearKind, 9002);

  AbilityTable().Load(AbilityLine(2, 0, "1", "# notanumber"), true);
  EXPECT_EQ(AbilityTable::Get(2)->mMeta.mGearKind, 0);
  EXPECT_THROW(AbilityTable().Load(AbilityLine(2, 0, "1", "# notanumber"), false), TableError);
}

TEST_F(AbilityTablesTest, AShortOrBadRowFailsTheLoadKeepingEarlierRows) {
  std::string shortLine = AbilityLine(2, 0);
  shortLine.erase(shortLine.rfind(' '));  // without the star-stone unlock column
  try {
    AbilityTable().Load(AbilityLine(1, 0) + "\n\n single\n" + shortLine, false);
    FAIL() << "no error";
  } catch (const TableError& e) {
    EXPECT_STREQ(e.what(), "line 4, column 20: missing (the line has 20 fields)");
  }
  EXPECT_TRUE(AbilityTable::Get(1));
  EXPECT_FALSE(AbilityTable::Get(2));
  EXPECT_THROW(AbilityTable().Load(AbilityLine(1, 0, "fast"), false), TableError);
}

TEST_F(AbilityTablesTest, ARepeatedKindKeepsTheLaterRowWithOneWarning) {
  LogCapture log;
  AbilityTable().Load(AbilityLine(5, 1) + "\n" + AbilityLine(6, 1) + "\n" + AbilityLine(5, 1, "2"), false);
  EXPECT_FLOAT_EQ(AbilityTable::Get(5)->mAnimClipDuration, 2.0f);
  int warnings = 0;
  for (const auto& entry : log.Entries()) {
    if (entry.message ==
        "Hot-fixing AbilityData 5, if this is not intended, then there is probably an issue within the table. ") {
      ++warnings;
    }
  }
  EXPECT_EQ(warnings, 1);
  // The kind keeps its first place, in the table and in its group.
  EXPECT_EQ(Kinds(AbilityTable::GetAllInGroup(1)), (std::vector<int32_t>{5, 6}));
  EXPECT_EQ(AbilityTable::GetAllInGroup(1)[0], AbilityTable::Get(5));
}

TEST_F(AbilityTablesTest, HotfixRowsReplaceKindsAndLeaveTheOldGroupEntry) {
  AbilityTable().Load(AbilityLine(5, 1) + "\n" + AbilityLine(6, 1), false);
  TableRegistry::Install({&TableRegistry::Make<AbilityTable>});
  Table::AddAll();
  const auto table = Table::Find("AbilityData");
  ASSERT_TRUE(table);
  LogCapture log;
  table->Hotfix(AbilityLine(5, 2, "3"), false);  // moved to group 2
  table->Hotfix("lonely", false);                // too few fields: ignored
  table->Hotfix(AbilityLine(7, 2, "1", "# 44"), false);
  EXPECT_TRUE(log.Contains("Hot-fixing AbilityData 5"));
  EXPECT_FLOAT_EQ(AbilityTable::Get(5)->mAnimClipDuration, 3.0f);
  EXPECT_EQ(AbilityTable::Get(7)->mMeta.mGearKind, 44);
  EXPECT_TRUE(AbilityTable::Get(6));  // a hot-fix never empties the table
  // The old entry stays in group 1 and still holds the replaced row.
  const auto group1 = AbilityTable::GetAllInGroup(1);
  EXPECT_EQ(Kinds(group1), (std::vector<int32_t>{5, 6}));
  EXPECT_FLOAT_EQ(group1[0]->mAnimClipDuration, 1.25f);
  EXPECT_EQ(Kinds(AbilityTable::GetAllInGroup(2)), (std::vector<int32_t>{5, 7}));
  EXPECT_THROW(table->Hotfix(AbilityLine(8, 2, "x"), false), TableError);
}

TEST_F(AbilityTablesTest, RandomPicksInAGroupHonourTheExclusions) {
  AbilityTable().Load(
      AbilityLine(1, 9) + "\n" + AbilityLine(2, 9) + "\n" + AbilityLine(3, 9) + "\n" + AbilityLine(4, 8), false);
  EXPECT_TRUE(AbilityTable::GetAllInGroup(77).empty());
  EXPECT_FALSE(AbilityTable::GetRandomInGroup(77));

  // The draw is uniform over the kinds left, in group order.
  Random::Install(ScriptedRandom::FromFractions({0.0, 0.99, 0.6}));
  const std::array<int32_t, 1> excludeTwo{2};
  EXPECT_EQ(AbilityTable::GetRandomInGroup(9, excludeTwo)->mKind, 1);
  EXPECT_EQ(AbilityTable::GetRandomInGroup(9, excludeTwo)->mKind, 3);
  EXPECT_EQ(AbilityTable::GetRandomInGroup(9)->mKind, 2);

  const std::array<int32_t, 4> excludeAll{3, 1, 2, 99};
  EXPECT_FALSE(AbilityTable::GetRandomInGroup(9, excludeAll));
  EXPECT_EQ(AbilityTable::GetRandomInGroup(8, excludeAll)->mKind, 4);
}

// A "TemplateAbilityData" line: kind, condition, five trigger arguments, policy, one
// selector argument, the applier count and the applier groups as written.
std::string TemplateLine(int kind, int condition, std::string_view appliers) {
  return std::to_string(kind) + " " + std::to_string(condition) + " 1 2 3 4 5 " + std::to_string(condition + 100) +
         " 0.5 " + std::string(appliers);
}

TEST_F(AbilityTablesTest, TemplateRowsAddLevelsToTheirKindInFileOrder) {
  TemplateAbilityTable().Load(TemplateLine(7, 1, "1 30 1 2 3 4 5") + "\n" + TemplateLine(8, 9, "0") + "\n" +
                                  TemplateLine(7, 2, "2 31 1 1 1 1 1 32 2 2 2 2 2 trailing") + "\n" +
                                  TemplateLine(7, 3, "-1"),
                              false);
  const auto seven = TemplateAbilityTable::Get(7);
  ASSERT_TRUE(seven);
  EXPECT_EQ(seven->mAbilityKind, 7);
  ASSERT_EQ(seven->mLevelTriggers.size(), 3u);
  ASSERT_EQ(seven->mLevelSelectors.size(), 3u);
  ASSERT_EQ(seven->mLevelAppliers.size(), 3u);

  EXPECT_EQ(seven->GetTriggerData(2)->mCondition, AbilityTriggerCondition::EveryNSeconds);
  EXPECT_EQ(static_cast<int32_t>(seven->GetSelectorData(2)->mPolicy), 102);  // kept though it has no class
  EXPECT_FLOAT_EQ(seven->GetSelectorData(2)->GetArg(0), 0.5f);
  const auto* levelTwo = seven->GetAppliers(2);
  ASSERT_TRUE(levelTwo);
  ASSERT_EQ(levelTwo->size(), 2u);
  EXPECT_EQ(static_cast<int32_t>((*levelTwo)[1].mType), 32);
  EXPECT_FLOAT_EQ((*levelTwo)[1].GetArg(4), 2.0f);

  // Past the last level the last one answers; below level 1 nothing does.
  EXPECT_EQ(seven->GetTriggerData(5)->mCondition, AbilityTriggerCondition::PreNthAutoAtk);
  EXPECT_TRUE(seven->GetAppliers(5)->empty());  // a negative count: no applier
  EXPECT_EQ(seven->GetAppliers(0), nullptr);
  EXPECT_EQ(seven->GetSelectorData(-4), nullptr);
  EXPECT_TRUE(TemplateAbilityTable::Get(8)->GetAppliers(1)->empty());
  EXPECT_FALSE(TemplateAbilityTable::Get(9));

  // Arguments out of range read 0.
  const auto* trigger = seven->GetTriggerData(1);
  EXPECT_FLOAT_EQ(trigger->GetArg(4), 5.0f);
  EXPECT_FLOAT_EQ(trigger->GetArg(5), 0.0f);
  EXPECT_FLOAT_EQ(trigger->GetArg(-1), 0.0f);
  EXPECT_FLOAT_EQ(seven->GetSelectorData(1)->GetArg(1), 0.0f);
}

TEST_F(AbilityTablesTest, MoreThanThreeAppliersStopsTheLoadWithAnErrorAndNoException) {
  LogCapture log;
  const std::string four = "4 1 0 0 0 0 0 2 0 0 0 0 0 3 0 0 0 0 0 4 0 0 0 0 0";
  EXPECT_NO_THROW(TemplateAbilityTable().Load(
      TemplateLine(1, 1, "0") + "\n" + TemplateLine(2, 1, four) + "\n" + TemplateLine(3, 1, "0"), false));
  EXPECT_TRUE(
      log.Contains("Applier Count is 4 with Ability kind 2 in Table TemplateAbilityData. Fail to load this table."));
  EXPECT_TRUE(TemplateAbilityTable::Get(1));
  EXPECT_FALSE(TemplateAbilityTable::Get(2));
  EXPECT_FALSE(TemplateAbilityTable::Get(3));  // nothing behind the stop is read

  // A short applier group is a parse error like any other.
  EXPECT_THROW(TemplateAbilityTable().Load(TemplateLine(1, 1, "2 1 0 0 0 0 0 2 0 0"), false), TableError);
  // Hot-fix rows are dropped.
  TemplateAbilityTable().Load(TemplateLine(1, 1, "0"), false);
  TemplateAbilityTable().Hotfix(TemplateLine(1, 5, "0"), false);
  EXPECT_EQ(TemplateAbilityTable::Get(1)->mLevelTriggers.size(), 1u);
}

TEST_F(AbilityTablesTest, TheAuthoringSetUpWritesWhatTheFrameworkBuildsOfEachTemplate) {
  TempFolder folder("template-parse");
  AppFolders::SetDataPath(folder / "data");
  const std::string result = folder / "TemplateAbilityParseResult.txt";
  const std::string text = TemplateLine(4, 1, "0") + "\n" + TemplateLine(2, 1, "0") + "\n" + TemplateLine(4, 2, "0");
  TemplateAbilityTable::SetDescriber([](int32_t kind) -> std::optional<std::string> {
    if (kind == 2) return std::nullopt;
    return "ability " + std::to_string(kind);
  });

  // Normal loading writes nothing, nor does a table with the flag off.
  TemplateAbilityTable().Load(text, false);
  EXPECT_FALSE(Files::Exists(result));
  Table::SetStrictLoading(true);
  TemplateAbilityTable quiet;
  quiet.mGenerateParseText = false;
  quiet.Load(text, false);
  EXPECT_FALSE(Files::Exists(result));

  TemplateAbilityTable().Load(text, false);
  std::string written;
  ASSERT_TRUE(Files::ReadText(result, written));
  EXPECT_EQ(written, "ability 4\nfailed to create ability 2. \n");
}

}  // namespace
