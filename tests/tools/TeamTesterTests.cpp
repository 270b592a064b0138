// The team tester over record files written into a temporary folder: how file names
// become player, mode and chapter, which record a search finds, the header it prints,
// the battle set-up its test button makes for a guild chapter (and the nothing it makes
// for any other mode), the refusal of damaged files, and the typed inputs.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "battle/BattlePersistentInfo.h"
#include "core/CoreComponents.h"
#include "core/Localization.h"
#include "model/BattleMode.h"
#include "model/BattlePawnProxyDesc.h"
#include "net/StringHelper.h"
#include "platform/Button.h"
#include "platform/Dropdown.h"
#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/InputField.h"
#include "platform/Log.h"
#include "platform/PlatformComponents.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "support/BattleStartFrames.h"
#include "support/TempFolder.h"
#include "support/TestServer.h"
#include "tables/ChapterMonsterTable.h"
#include "tables/GuildChapterTable.h"
#include "tables/Table.h"
#include "tools/DesignerFolder.h"
#include "tools/TeamTester.h"
#include "ui/framework/UIFrameworkComponents.h"

namespace fs = std::filesystem;

namespace {

// Serves both as the mode stored in a record and as the position in the mode drop-down, where
// entry 5 is the guild chapter.
constexpr int32_t kGuild = 5;
constexpr int32_t kChapter = 4001001;

// The defaults describe one valid guild record: 1250 damage against a boss of 10000 hit points, a
// share of 12.5%. Tests override just the fields they are about.
struct RecordSpec {
  int32_t chapter = kChapter;
  int16_t mode = kGuild;
  int32_t player = 1234;
  float damage = 1250.0f;
  int64_t timestamp = 1767268800;
  std::vector<battlewire::Hero> heroes = {{1, 101, 30}, {2, 102, 31}, {3, 103, 32}, {4, 104, 33}};
  std::vector<battlewire::Talent> talents;  // the rest of the 32 are empty
};

// The order of the calls is the layout of the file: a header of 4 + 2 + 4 + 4 + 8 = 22 bytes, then
// the team, then the talents. The default record comes to TeamRecord::kFileSize, which the test of
// damaged files checks.
std::vector<uint8_t> RecordBytes(const RecordSpec& spec) {
  TestFrame f(0);
  f.I32(spec.chapter).I16(spec.mode).I32(spec.player).F32(spec.damage).I64(spec.timestamp);
  battlewire::AddTeam(f, spec.heroes);
  battlewire::AddEnemyTalents(f, spec.talents);
  return battlewire::Body(f);
}

// Written by length and in binary, so zero bytes survive; an empty vector makes a file of length
// 0.
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Player and time stamp equal the defaults of RecordSpec, so a header made here can be compared
// with one read back from a file.
TeamTester::Header GuildHeader(float damage, int32_t chapter = kChapter, int16_t mode = kGuild) {
  TeamTester::Header header;
  header.mChapter = chapter;
  header.mBattleMode = mode;
  header.mPlayerID = 1234;
  header.mTotalDamage = damage;
  header.mTimestamp = 1767268800;
  return header;
}

}  // namespace

// The record list, the last tested record and the battle set-up are static, so both ends of the
// fixture reset them. A test writes its files, calls Open, which lists them and starts a tester,
// then types a search and presses a button.
class TeamTesterTest : public ::testing::Test {
 protected:
  TeamTesterTest() {
    RegisterPlatformComponents();
    RegisterCoreComponents();
    RegisterUIFrameworkComponents();
    Resources::SetRoot(GAME_SOURCE_DIR "/data/Resources");
    Localization::Reset();
    BattlePersistentInfo::Clear();
    // Has to precede the call to Folder(), whose path lies under this root.
    DesignerFolder::SetRootForTests(mRoot.path());
    fs::create_directories(Folder());
    // Two chapters of bosses with 10000 hit points; only the first has monsters, each
    // with an attribute scale the test must not apply.
    GuildChapterTable().Load(
        "4001001 0 order_a name_a banner_a 10000 0 0\n"
        "4001002 4001001 order_b name_b banner_b 10000 0 0\n"
        "4001003 4001002 order_c name_c banner_c 0 0 0\n",
        false);
    // The ids 7, 8 and 9 let a test tell the monsters apart and check their order. The 1.5 in the
    // first row is the scale that must turn up as 1.0.
    ChapterMonsterTable().Load(
        "4001001 7 110 30 1 1 1.5 1 0.0 0.0 30 484 0.5 0.5 0.5 0.5 1.0 1.0 1.0 1.0\n"
        "4001001 8 111 25 0 0 1.0 2 1.0 2.0 25 455 0.5 0.5 0.5 0.5 1.0 1.0 1.0 1.0\n"
        "4001001 9 112 25 0 0 1.0 1 0.0 0.0 25 484 0.5 0.5 0.5 0.5 1.0 1.0 1.0 1.0\n",
        false);
    // The battle scenes as empty stand-ins: the test sees that they were loaded.
    const fs::path scenes = mRoot.path() + "/Scenes";
    fs::create_directories(scenes);
    for (const char* name : {"Battle", "BattleModeTeamTest", "Loading"})
      std::ofstream(scenes / (std::string(name) + ".json")) << R"({"roots": []})";
    SceneManager::SetSceneRoot(scenes);
    TeamTester::ResetForTests(true);
  }
  ~TeamTesterTest() override {
    // Undone here because the next test in the same process would otherwise find this one's
    // records and folder.
    TeamTester::ResetForTests(false);
    DesignerFolder::SetRootForTests({});
    SceneManager::SetSceneRoot({});
    BattlePersistentInfo::Clear();
    Table::ClearAll();
    Localization::Reset();
    EventSystem::Reset();
  }

  std::string Folder() const { return TeamRecord::Folder(); }
  // Name and content are independent: a search goes by the numbers in the name, the printed header
  // by those in the content. Folder() ends with a separator, so the name is simply appended.
  void Write(const std::string& name, const RecordSpec& spec) { WriteBytes(Folder() + name, RecordBytes(spec)); }

  // A tester with the widgets of its scene, started (the record list built first).
  TeamTester& Open() {
    // Files written after this point are not found, since searches use the list and do not look at
    // the folder again.
    TeamTester::BuildRecordList();
    GameObject* root = GameObject::Create("TeamTester");
    GameObject* layout = GameObject::Create("Layout", root);
    mID = GameObject::Create("IDInput", layout)->AddComponent<InputField>();
    mChapter = GameObject::Create("ChapterInput", layout)->AddComponent<InputField>();
    mMode = GameObject::Create("ModeDropdown", layout)->AddComponent<Dropdown>();
    // The position of an option is its mode number, so the one real name has to stand at index 5.
    mMode->SetOptions({"-", "-", "-", "-", "-", "公会副本", "-"});
    mTest = GameObject::Create("Test", root)->AddComponent<Button>();
    mDetail = GameObject::Create("Detail", root)->AddComponent<Button>();
    mInfo = GameObject::Create("Info", root)->AddComponent<Text>();
    // Added after its widgets, so that they are all in place when the frame below starts it.
    mTester = root->AddComponent<TeamTester>();
    mEngine.Step(1.0f / 16.0f);
    return *mTester;
  }
  void Type(int32_t id, int32_t chapter, int mode) {
    mID->SetText(std::to_string(id));
    mChapter->SetText(std::to_string(chapter));
    mMode->SetValue(mode);
  }
  // Runs past the entrance's wait, when the battle scenes are asked for.
  void RunEntrance() {
    // Eight frames of 1/16 s make half a second, longer than the wait.
    for (int i = 0; i < 8; ++i) mEngine.Step(1.0f / 16.0f);
  }
  // Both scenes are required; one alone does not count as a started battle.
  static bool BattleLoaded() {
    return SceneManager::GetSceneByName("Battle") && SceneManager::GetSceneByName("BattleModeTeamTest");
  }

  TempFolder mRoot{"team-tester"};
  Engine mEngine;
  TeamTester* mTester = nullptr;
  InputField* mID = nullptr;
  InputField* mChapter = nullptr;
  Dropdown* mMode = nullptr;
  Button* mTest = nullptr;
  Button* mDetail = nullptr;
  Text* mInfo = nullptr;
};

TEST_F(TeamTesterTest, FileNamesGivePlayerModeAndChapterOrZeros) {
  struct Case {
    const char* name;
    int32_t player;
    int16_t mode;
    int32_t chapter;
  };
  // The parse is all or nothing: a name with one bad part gives three zeros, not the parts that
  // were readable. Anything after the third number is ignored. 70000 does not fit the 16-bit mode,
  // whose limit is 32767, and 99999999999 does not fit the 32-bit chapter.
  for (const Case& c :
       {Case{"1234_5_20101", 1234, 5, 20101}, Case{"1234_5_20101_night_2", 1234, 5, 20101}, Case{"-3_0_7", -3, 0, 7},
        Case{"1234_5", 0, 0, 0}, Case{"solo", 0, 0, 0}, Case{"12a_5_20101", 0, 0, 0}, Case{"1234_x_20101", 0, 0, 0},
        Case{"1234_5_", 0, 0, 0}, Case{"1234_70000_1", 0, 0, 0}, Case{"1234_5_99999999999", 0, 0, 0}}) {
    const TeamTester::RecordMeta meta = TeamRecord::MakeMeta("/some/folder/" + std::string(c.name) + ".tmr");
    EXPECT_EQ(meta.mName, c.name);
    EXPECT_EQ(meta.mFullPath, "/some/folder/" + std::string(c.name) + ".tmr");
    EXPECT_EQ(meta.mPlayerID, c.player) << c.name;
    EXPECT_EQ(meta.mBattleMode, c.mode) << c.name;
    EXPECT_EQ(meta.mChapter, c.chapter) << c.name;
  }
}

TEST_F(TeamTesterTest, TheFirstRecordInNameOrderWinsAndOthersAreNotListed) {
  // Written with b before a, so that the result shows sorting by name and not the order of
  // creation. The players 1 and 2 inside the files differ from the 100 in the names, which shows
  // that the search ignores the content.
  Write("100_5_7_b.tmr", RecordSpec{.player = 2});
  Write("100_5_7_a.tmr", RecordSpec{.player = 1});
  Write("short.tmr", RecordSpec{});
  Write("100_5_8.txt", RecordSpec{});
  // A folder with the right extension must not be listed, just as the .txt file above must not.
  fs::create_directories(Folder() + "100_5_9.tmr");
  LogCapture log;
  TeamTester::BuildRecordList();
  std::vector<std::string> names;
  for (const TeamTester::RecordMeta& meta : TeamTester::records()) names.push_back(meta.mName);
  EXPECT_EQ(names, (std::vector<std::string>{"100_5_7_a", "100_5_7_b", "short"}));

  // Mind the order: the search takes player, chapter, mode, whereas the file name holds player,
  // mode, chapter.
  const TeamTester::RecordMeta* found = TeamTester::FindRecord(100, 7, 5);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->mName, "100_5_7_a");
  EXPECT_TRUE(log.Contains("Record Found: 100_5_7_a"));
  // A name without the three numbers is found only by zeros.
  ASSERT_NE(TeamTester::FindRecord(0, 0, 0), nullptr);
  EXPECT_EQ(TeamTester::FindRecord(0, 0, 0)->mName, "short");
  EXPECT_EQ(TeamTester::FindRecord(100, 7, 4), nullptr);
  // A file with these numbers exists, but as .txt, so it was left out of the list.
  EXPECT_EQ(TeamTester::FindRecord(100, 8, 5), nullptr);
  EXPECT_TRUE(log.Contains("Record Not Found. id: 100 chapter: 7 mode: 4"));
}

TEST_F(TeamTesterTest, HeaderPrintsItsLinesAndTheBossShareOnlyWhereItIsANumber) {
  const TeamTester::Header header = GuildHeader(1250.0f);
  // The share is damage over the boss's hit points: 1250 / 10000 = 12.5%. A whole share prints
  // without decimals, as 2500 gives "25%" below.
  EXPECT_EQ(TeamTester::Print(header), "玩家: 1234\n章节: 4001001\n模式: 公会副本\n总伤害: 1250\n日期: " +
                                           StringHelper::DateString(header.mTimestamp) + "\n伤害占比: 12.5%\n");

  struct Case {
    const char* what;
    TeamTester::Header header;
    const char* share;  // the last line, or null for none
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // Each null case takes away one thing the share needs: the chapter's row, the guild mode, hit
  // points above 0, or a finite damage. The other lines are still printed.
  for (const Case& c : {Case{"a whole share", GuildHeader(2500.0f), "伤害占比: 25%\n"},
                        Case{"a chapter the table lacks", GuildHeader(1250.0f, 999), nullptr},
                        Case{"another mode", GuildHeader(1250.0f, kChapter, 0), nullptr},
                        Case{"a boss of no hit points", GuildHeader(1250.0f, 4001003), nullptr},
                        Case{"a damage that is no number", GuildHeader(nan), nullptr},
                        Case{"an endless damage", GuildHeader(inf), nullptr}}) {
    const std::string text = TeamTester::Print(c.header);
    EXPECT_TRUE(text.starts_with("玩家: 1234\n")) << c.what;
    if (c.share) {
      EXPECT_TRUE(text.ends_with(c.share)) << c.what << ": " << text;
    } else {
      EXPECT_EQ(text.find("伤害占比"), std::string::npos) << c.what << ": " << text;
    }
    // The damage line may itself show a value that is no number, so the check looks for one
    // followed by a percent sign.
    EXPECT_EQ(text.find("nan%"), std::string::npos) << c.what;
    EXPECT_EQ(text.find("NaN%"), std::string::npos) << c.what;
  }
  EXPECT_EQ(TeamTester::GetModeName(kGuild), "公会副本");
  EXPECT_EQ(TeamTester::GetModeName(0), "");
  // A time stamp far outside the calendar still prints a date.
  TeamTester::Header late = GuildHeader(1.0f);
  // The largest 64-bit value cannot be turned into a calendar date; what is checked is that
  // printing copes and the line is there.
  late.mTimestamp = std::numeric_limits<int64_t>::max();
  EXPECT_NE(TeamTester::Print(late).find("日期: "), std::string::npos);
}

TEST_F(TeamTesterTest, TestButtonSetsUpTheRecordedTeamAgainstTheChapterAndLoadsTheBattle) {
  RecordSpec spec;
  // Two of the four are no talents, one with kind 0 and one with a negative kind. That leaves 7
  // and 9, in their old order and with their own levels.
  spec.talents = {{7, 2}, {0, 5}, {-3, 1}, {9, 4}};
  Write("1234_5_4001001.tmr", spec);
  TeamTester& tester = Open();
  EXPECT_EQ(tester.battleMode(), kGuild) << "the drop-down starts on the guild chapter";
  Type(1234, kChapter, kGuild);
  LogCapture log;
  // Pressed through the button rather than by calling OnButtonTest, so the listener the tester
  // attached at its start is tested too.
  mTest->onClick().Invoke();

  ASSERT_TRUE(TeamTester::testRecord());
  EXPECT_EQ(TeamTester::testRecord()->mHeader.mPlayerID, 1234);
  EXPECT_TRUE(log.Contains("Test Guild Chapter"));
  EXPECT_EQ(BattlePersistentInfo::mode(), BattleMode::GuildChapter);
  EXPECT_EQ(BattlePersistentInfo::chapterKind(), kChapter);
  const BattlePersistentInfo::Team* team = BattlePersistentInfo::playerTeam();
  ASSERT_TRUE(team);
  ASSERT_EQ(team->size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ((*team)[i]->mPawnInstance.mKind, spec.heroes[i].kind);
    EXPECT_EQ((*team)[i]->mPawnInstance.mLevel, spec.heroes[i].level);
  }
  const BattlePersistentInfo::Talents* talents = BattlePersistentInfo::playerTalents();
  ASSERT_TRUE(talents);
  ASSERT_EQ(talents->size(), 2u) << "empty talent slots are left out";
  EXPECT_EQ((*talents)[0].mKind, 7);
  EXPECT_EQ((*talents)[1].mKind, 9);
  EXPECT_EQ((*talents)[1].mLevel, 4);

  const auto& enemies = BattlePersistentInfo::enemyProxyDescList();
  // The chapter's three monster rows, in table order.
  ASSERT_EQ(enemies.size(), 3u);
  for (std::size_t i = 0; i < enemies.size(); ++i) {
    EXPECT_EQ(enemies[i]->mID, static_cast<int32_t>(7 + i));
    EXPECT_EQ(enemies[i]->mIndexInLevel, static_cast<int32_t>(i)) << "its place in the chapter list";
    // The first row says 1.5, so this fails as soon as the table's scale is applied.
    EXPECT_FLOAT_EQ(enemies[i]->mAttributeScale.mMaxHitpoints, 1.0f) << "no monster scaling in the test";
    EXPECT_FLOAT_EQ(enemies[i]->mDetectRadiusSq, 400.0f);
  }
  EXPECT_TRUE(enemies[0]->mIsBoss);
  EXPECT_EQ(enemies[1]->mSpawnCount, 2);
  EXPECT_FLOAT_EQ(enemies[1]->mSpawnInterval, 2.0f);

  // The set-up is complete at once, but the scenes are asked for later; a test that wants to see
  // them has to run frames first.
  EXPECT_FALSE(BattleLoaded()) << "the entrance waits before it leaves";
  RunEntrance();
  EXPECT_TRUE(BattleLoaded());
}

TEST_F(TeamTesterTest, OtherModesAndUnknownChaptersStoreTheRecordButStartNothing) {
  Write("1234_0_4001001.tmr", RecordSpec{.mode = 0});
  Write("1234_5_999.tmr", RecordSpec{.chapter = 999});
  Write("1234_5_4001002.tmr", RecordSpec{.chapter = 4001002});
  TeamTester& tester = Open();
  struct Case {
    int32_t chapter;
    int mode;
    const char* logged;  // or null
  };
  // Mode 0 ends quietly, an unknown chapter is logged as such, and a chapter without monsters is
  // logged as lacking enemy data. In all three the record is kept, so storing it comes before
  // these checks.
  for (const Case& c : {Case{kChapter, 0, nullptr}, Case{999, kGuild, "cant find guild chapter data for kind: 999"},
                        Case{4001002, kGuild, "cant find enemy data for guild kind: 4001002"}}) {
    LogCapture log;
    Type(1234, c.chapter, c.mode);
    tester.OnButtonTest();
    ASSERT_TRUE(TeamTester::testRecord()) << c.chapter;
    EXPECT_EQ(TeamTester::testRecord()->mHeader.mChapter, c.chapter);
    if (c.logged) {
      EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
    }
    EXPECT_TRUE(BattlePersistentInfo::empty()) << c.chapter;
    // Running past the wait makes sure that no entrance was begun, not merely that it has not
    // finished yet.
    RunEntrance();
    EXPECT_FALSE(BattleLoaded()) << c.chapter;
  }

  // Back from an earlier battle, the new start shows the last record's header with the
  // result that battle left.
  Type(1234, kChapter, 0);
  // Mode 0 stores the record without starting a battle, which leaves the tester in place to be
  // destroyed by hand.
  tester.OnButtonTest();
  TeamTester::MarkTestResult("测试结果\n总伤害:10");
  // Record and result are static and survive the tester, and this is how they get across the
  // battle to the next one.
  Object::DestroyImmediate(&tester.gameObject());
  (void)Open();
  EXPECT_EQ(mInfo->text(), TeamTester::Print(TeamTester::testRecord()->mHeader) + "\n测试结果\n总伤害:10");
  // Mode 0 has no name, so its line ends right after the label.
  EXPECT_NE(mInfo->text().find("模式: \n"), std::string::npos);
}

TEST_F(TeamTesterTest, DamagedFilesAreRefusedWithTheirSizeAndKeepTheLastRecord) {
  // A good record, tested first, so there is something the damaged files could wrongly replace.
  Write("1234_0_1.tmr", RecordSpec{.chapter = 1, .mode = 0});
  std::vector<uint8_t> whole = RecordBytes(RecordSpec{});
  ASSERT_EQ(whole.size(), TeamRecord::kFileSize);
  std::vector<uint8_t> longer = whole;
  // One byte too many and, further down, one too few: the length has to be exactly 6238, and a
  // longer file is not cut to fit.
  longer.push_back(0);
  WriteBytes(Folder() + "1_5_4001001.tmr", std::vector<uint8_t>(whole.begin(), whole.begin() + 100));
  WriteBytes(Folder() + "2_5_4001001.tmr", longer);
  WriteBytes(Folder() + "3_5_4001001.tmr", {});
  WriteBytes(Folder() + "4_5_4001001.tmr", std::vector<uint8_t>(whole.begin(), whole.end() - 1));
  TeamTester& tester = Open();
  Type(1234, 1, 0);
  tester.OnButtonTest();
  ASSERT_TRUE(TeamTester::testRecord());

  struct Case {
    int32_t player;
    std::size_t size;
  };
  for (const Case& c : {Case{1, 100}, Case{2, 6239}, Case{3, 0}, Case{4, 6237}}) {
    const std::string expected =
        "记录文件损坏: " + std::to_string(c.player) + "_5_4001001 (长度 " + std::to_string(c.size) + ", 应为 6238)";
    for (Button* button : {mTest, mDetail}) {
      LogCapture log;
      Type(c.player, kChapter, kGuild);
      // Emptied before each click, so a message left by the other button cannot satisfy the check.
      mInfo->SetText({});
      button->onClick().Invoke();
      EXPECT_EQ(mInfo->text(), expected);
      EXPECT_TRUE(log.Contains(expected));
      // Chapter 1 is the good record's; a refused file would have brought another.
      EXPECT_EQ(TeamTester::testRecord()->mHeader.mChapter, 1) << "the last tested record stays";
      EXPECT_TRUE(BattlePersistentInfo::empty());
    }
  }
  // A file gone since the folder was listed.
  fs::remove(Folder() + "1234_0_1.tmr");
  // The search still finds the entry in the old list and fails on reading it, which gives a
  // different message from that for a wrong length.
  Type(1234, 1, 0);
  mTest->onClick().Invoke();
  EXPECT_EQ(mInfo->text(), "记录文件无法读取: 1234_0_1");
  RunEntrance();
  EXPECT_FALSE(BattleLoaded());
}

TEST_F(TeamTesterTest, InputsTakeOnlyWholeNumbers) {
  Write("42_5_4001001.tmr", RecordSpec{.player = 42, .damage = 2500.0f});
  TeamTester& tester = Open();
  Type(42, kChapter, kGuild);
  // Each text is something a partial parse might accept, such as 4 from "4x", or is too large for
  // 32 bits. The last valid number stays in force, so a search made while typing uses the old
  // value.
  for (const char* text : {"", "-", "4x", "x4", "4.5", "99999999999"}) {
    mID->SetText(text);
    mChapter->SetText(text);
    EXPECT_EQ(tester.id(), 42) << text;
    EXPECT_EQ(tester.chapter(), kChapter) << text;
  }
  mChapter->SetText("-7");
  EXPECT_EQ(tester.chapter(), -7);
  // Typed again because -7 was a valid entry and had replaced the chapter the search needs.
  mChapter->SetText(std::to_string(kChapter));
  mDetail->onClick().Invoke();
  TeamTester::Header shown = GuildHeader(2500.0f);
  shown.mPlayerID = 42;
  EXPECT_EQ(mInfo->text(), TeamTester::Print(shown));
  // Showing a record does not make it the tested one, so a later start would not present it as a
  // battle's result.
  EXPECT_FALSE(TeamTester::testRecord()) << "the detail button only shows";
}
