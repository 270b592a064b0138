// The offline battle client over a copy of the sample designer folder that each test
// breaks in its own way: the error list's lines, what blocks the battle button, the
// loadouts built from the test files, and the battle set-up the button makes.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "battle/BattlePersistentInfo.h"
#include "battle/pawn/BattleAbilityFactory.h"
#include "core/CoreComponents.h"
#include "core/Localization.h"
#include "model/BattleMode.h"
#include "model/BattlePawnProxyDesc.h"
#include "model/GearView.h"
#include "model/LoadoutView.h"
#include "model/PawnBattleInfoAggregation.h"
#include "model/PawnView.h"
#include "net/ServerReplication.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PlatformComponents.h"
#include "platform/Preferences.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "support/TempFolder.h"
#include "tables/ChapterLayoutTable.h"
#include "tables/Table.h"
#include "tools/ServerlessCastle.h"
#include "tools/ToolsComponents.h"
#include "ui/framework/UIFrameworkComponents.h"
#include "ui/widgets/UIModulePawnListing.h"
#include "ui/widgets/UIWidgetsComponents.h"

namespace fs = std::filesystem;

namespace {

const fs::path kSampleFolder = fs::path(GAME_SOURCE_DIR) / "data" / "ServerlessTool";

// Binary mode keeps "\n" and "\r\n" exactly as written on each platform, which the ini test relies
// on; an existing file is replaced, not extended.
void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

// Counts occurrences of the needle rather than whole lines. A needle that ends in "\n" ties the
// match to the end of a line, which keeps "Rarity_1" from also matching "Rarity_10".
int CountLines(const std::string& log, const std::string& needle) {
  int n = 0;
  for (std::size_t at = log.find(needle); at != std::string::npos; at = log.find(needle, at + 1)) ++n;
  return n;
}

}  // namespace

// Root path, mode, chapter, tables, the local player and the battle set-up are static and outlive
// a client, so the constructor puts the inputs in a known state and the destructor clears what a
// load leaves behind. Tests change files first and call Open afterwards, because the first frame
// reads them.
class ServerlessCastleTest : public ::testing::Test {
 protected:
  ServerlessCastleTest() {
    RegisterPlatformComponents();
    RegisterCoreComponents();
    RegisterUIFrameworkComponents();
    RegisterUIWidgetsComponents();
    Resources::SetRoot(GAME_SOURCE_DIR "/data/Resources");
    Preferences::OpenInMemory();
    Localization::Reset();
    // The sample folder, its links followed, as the designer would have it.
    fs::copy(kSampleFolder, mRoot.path(), fs::copy_options::recursive);
    // Must come before a client runs or ReadConfig and ReadAbilityDescFromFile are used, so that
    // they work on the copy and not on the sample folder.
    ServerlessCastle::SetRootPath(mRoot.path());
    ServerlessCastle::SetMode(TestMode::PvP);
    ServerlessCastle::SetChapter(ServerlessCastle::kDefaultChapter);
    mSink = Log::AddSink([this](LogLevel, const std::string& line) { mLog.push_back(line); });
  }
  ~ServerlessCastleTest() override {
    // The sink's lambda holds this fixture and writes into mLog, so it has to be gone before the
    // members are destroyed.
    Log::RemoveSink(mSink);
    ServerlessCastle::SetRootPath({});
    LocalPlayer::Clear();
    BattlePersistentInfo::Clear();
    BattleAbilityFactory::Clear();
    // Default modules replace the values a test's Config.ini put into the static configuration,
    // which would otherwise carry over into the next test.
    ServerReplication::SetOfflineModules(ServerReplication::PawnModule(), ServerReplication::CombatModule());
    Table::ClearAll();
    Localization::Reset();
    EventSystem::Reset();
  }

  fs::path Data() const { return fs::path(mRoot.path()) / "Data"; }

  // The client created and run to its first frame, which loads everything.
  ServerlessCastle& Open() {
    GameObject* host = GameObject::Create("ServerlessClient");
    // The game object owns the client and mCastle only points at it; a second Open moves the
    // pointer to the new client.
    mCastle = host->AddComponent<ServerlessCastle>();
    mEngine.Step(1.0f / 16.0f);
    return *mCastle;
  }
  // Needs a client: mCastle is null until Open has run or a test has set it.
  const std::string& Errors() const { return mCastle->errorList().log(); }
  // The text must follow the prefix directly, but the start of a notice is enough. mLog is not
  // emptied within a test, so a notice from an earlier step still counts.
  bool Noticed(const std::string& text) const {
    for (const std::string& line : mLog)
      if (line.find("ServerlessCastle notice: " + text) != std::string::npos) return true;
    return false;
  }
  // The kinds in the hero's main loadout, in slot order.
  static std::vector<int32_t> LoadoutKinds(int32_t heroID) {
    std::vector<int32_t> kinds;
    const auto pawn = LocalPlayer::GetPawn(heroID);
    if (!pawn || !pawn->mainLoadout()) return kinds;
    for (int32_t id : pawn->mainLoadout()->instance().mGears)
      if (const auto gear = LocalPlayer::GetGear(id)) kinds.push_back(gear->kind());
    return kinds;
  }

  // Declared before the engine and therefore destroyed after it, so the folder is still there
  // while the engine shuts down.
  TempFolder mRoot{"serverless"};
  Engine mEngine;
  ServerlessCastle* mCastle = nullptr;
  std::vector<std::string> mLog;
  int mSink = 0;
};

TEST_F(ServerlessCastleTest, SampleFolderLoadsWithoutErrorsIntoTwoEquippedTeams) {
  ServerlessCastle& castle = Open();
  EXPECT_TRUE(castle.configCorrect());
  EXPECT_TRUE(castle.errorList().Empty()) << Errors();
  ASSERT_EQ(castle.pawnInstances().size(), 8u);
  // Ids follow the teams: 1 to 4 are the first team, 5 to 8 the second. Other tests use this when
  // they ask for a hero by number.
  for (std::size_t i = 0; i < 4; ++i) {
    ASSERT_TRUE(castle.team1()[i]);
    ASSERT_TRUE(castle.team2()[i]);
    EXPECT_EQ(castle.team1()[i]->id(), static_cast<int32_t>(i + 1));
    EXPECT_EQ(castle.team2()[i]->id(), static_cast<int32_t>(i + 5));
  }
  // Hero 1: its default ultra first, then the gear file's lines in order; each record
  // of the client carries the id the account cache gave it.
  EXPECT_EQ(LoadoutKinds(1), (std::vector<int32_t>{21011, 40101, 50111, 51111, 52111, 30051}));
  // Slot 0 holds the ultra, and its id is the one given by the account. Looking that id up in the
  // client must lead back to the same kind, 21011.
  const auto ultra = LocalPlayer::GetGear(LocalPlayer::GetPawn(1)->mainLoadout()->instance().mGears[0]);
  ASSERT_TRUE(ultra);
  ASSERT_NE(castle.GetGearInstance(ultra->id()), nullptr);
  EXPECT_EQ(castle.GetGearInstance(ultra->id())->mKind, 21011);
  EXPECT_EQ(ultra->exclusivePawn(), 1);
  // Config.ini reached the server configuration record.
  EXPECT_FLOAT_EQ(ServerReplication::pawnModule().mAttributeScalePerRarity[0], 1.0f);
  EXPECT_FLOAT_EQ(ServerReplication::pawnModule().mAttributeScalePerRarity[9], 2.0f);
  EXPECT_FLOAT_EQ(ServerReplication::combatModule().mHitrateCalcA, 0.5f);
  EXPECT_FLOAT_EQ(ServerReplication::combatModule().mHitrateCalcB, 0.05f);
  EXPECT_FLOAT_EQ(ServerReplication::combatModule().mDamageFormulaN, 1.2f);

  // A reload starts the account afresh instead of adding to it.
  castle.OnButtonLoadTable();
  // Without the fresh start a second load would leave 16 heroes here.
  EXPECT_EQ(LocalPlayer::pawns().size(), 8u);
  EXPECT_EQ(LoadoutKinds(1).size(), 6u);
}

TEST_F(ServerlessCastleTest, IniValuesMatchOnlyExactSectionAndKeyWithTrimmedBlanks) {
  const fs::path ini = Data() / "Test.ini";
  // Each line tries one rule. Loose stands before any section, lower differs from Lower in case,
  // Empty has no value and Twice has a second equals sign, so none of them is found. Blanks and
  // the "\r" around Spaced are trimmed, and the first of two equal keys wins.
  WriteFile(ini,
            "Loose = 1\n"
            "[Combat]\n"
            "  Spaced   =   2.5  \r\n"
            "lower = 3\n"
            "Empty =\n"
            "Twice = 4 = 5\n"
            "First = 6\n"
            "First = 7\n"
            "[ Combat ]\n"
            "Padded = 8\n"
            "[Pawn\n"
            "StillPawnless = 9\n");
  struct Case {
    const char* section;
    const char* key;
    std::optional<std::string> value;
  };
  // Section names, unlike keys and values, are not trimmed: "[ Combat ]" is found as " Combat ".
  // "[Pawn" lacks its closing bracket and opens no section, so StillPawnless still belongs to "
  // Combat ".
  const Case cases[] = {
      {"Combat", "Spaced", "2.5"},        {"Combat", "Lower", std::nullopt}, {"Combat", "Empty", std::nullopt},
      {"Combat", "Twice", std::nullopt},  {"Combat", "First", "6"},          {"Combat", "Loose", std::nullopt},
      {"Combat", "Padded", std::nullopt}, {" Combat ", "Padded", "8"},       {" Combat ", "StillPawnless", "9"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ServerlessCastle::ReadConfig(ini.string(), c.section, c.key), c.value) << c.section << "/" << c.key;
  // A missing file gives the same answer as a missing key.
  EXPECT_EQ(ServerlessCastle::ReadConfig((Data() / "None.ini").string(), "Combat", "Spaced"), std::nullopt);
}

TEST_F(ServerlessCastleTest, UnreadableConfigKeysAreReportedAsZeroAndDoNotBlock) {
  // The one rarity key is in lower case and so does not match, Hitrate_A has a value that is no
  // number, and Damage_N is absent; all three kinds of fault get the same message.
  WriteFile(Data() / "Config.ini",
            "[Pawn]\nattribute_scale_rarity_1 = 1\n[Combat]\nHitrate_A = abc\nHitrate_B = 0.25\n");
  ServerlessCastle& castle = Open();
  EXPECT_TRUE(castle.configCorrect());
  // The line break in the needle matters: without it the search for number 1 would also hit the
  // line for number 10 and count 2.
  for (int n = 1; n <= 10; ++n)
    EXPECT_EQ(CountLines(Errors(), "缺少 Config条目 Attribute_Scale_Rarity_" + std::to_string(n) + "\n"), 1) << n;
  EXPECT_EQ(CountLines(Errors(), "缺少 Config条目 Hitrate_A\n"), 1);
  EXPECT_EQ(CountLines(Errors(), "缺少 Config条目 Damage_N\n"), 1);
  EXPECT_EQ(CountLines(Errors(), "Hitrate_B"), 0);
  // A reported key leaves 0 in the configuration, while its readable neighbour Hitrate_B still
  // arrives as 0.25.
  EXPECT_FLOAT_EQ(ServerReplication::combatModule().mHitrateCalcA, 0.0f);
  EXPECT_FLOAT_EQ(ServerReplication::combatModule().mHitrateCalcB, 0.25f);
}

TEST_F(ServerlessCastleTest, MissingFolderStopsTheLoadAndBlocksTheBattle) {
  fs::remove_all(fs::path(mRoot.path()) / "Ability");
  fs::remove(Data() / "TestSubject.txt");
  ServerlessCastle& castle = Open();
  // Comparing the whole log shows two things: both missing paths are listed in one pass, and no
  // later loading step added a line of its own.
  EXPECT_EQ(Errors(), "缺少Ability文件夹, 路径 = " + castle.abilityPath() + "\n" +
                          "缺少Test Subject, 路径 = " + castle.testSubjectPath() + "\n");
  EXPECT_FALSE(castle.configCorrect());
  EXPECT_TRUE(castle.pawnInstances().empty());
  // The button does not load again; it sees the failed configuration, logs a notice and leaves the
  // battle set-up empty.
  castle.OnButtonBattle();
  EXPECT_TRUE(Noticed("战斗配置未读取或不正确."));
  EXPECT_TRUE(BattlePersistentInfo::empty());
}

TEST_F(ServerlessCastleTest, MissingGearFileIsReportedTwiceAndHeroesKeepOnlyTheirUltra) {
  fs::remove(Data() / "TestSubjectGear.txt");
  ServerlessCastle& castle = Open();
  // The first line comes with the path, the second with the bare file name. Neither blocks the
  // battle, in contrast to a missing subject file.
  EXPECT_EQ(Errors(), "缺少Test Gear, 路径 = " + castle.testGearPath() + "\n" + "缺少 TestSubjectGear.txt\n");
  EXPECT_TRUE(castle.configCorrect());
  // The ultra does not depend on the gear file, so each hero is left with exactly one gear.
  for (int32_t hero = 1; hero <= 8; ++hero) EXPECT_EQ(LoadoutKinds(hero).size(), 1u) << hero;
}

TEST_F(ServerlessCastleTest, SubjectFileFaultsBlockTheBattle) {
  struct Case {
    const char* name;
    std::string subjects;
    std::string expected;
  };
  // Seven good lines, one short of the eight required, so each case decides by what it adds
  // whether the count is right.
  const std::string seven = "101 3 30 0\n102 3 30 0\n103 3 30 0\n104 3 30 0\n105 3 30 0\n106 3 30 0\n107 3 30 0\n";
  // Blank lines are no format error but still count for the line number: the bad line after one
  // good and one blank line is number 3. A bad line or an unknown kind is reported in place of the
  // count, even where the count is wrong too, as with seven good lines and one short one. 40000
  // lies above 32767, the largest signed 16-bit value.
  const Case cases[] = {
      {"seven", seven, "TestSubject 数量不匹配, 需求 = 8\n"},
      {"nine", seven + "108 3 30 0\n\n  \t \n101 3 30 0\n", "TestSubject 数量不匹配, 需求 = 8\n"},
      {"invalid kinds reported instead of the count", seven + "999 3 30 0\n998 1 1 0\n", "非法英雄kind:999,998,\n"},
      {"malformed line with its number", "101 3 30 0\n\n102 3 thirty 0\n" + seven,
       "TestSubject.txt 第3行格式错误: 102 3 thirty 0\n"},
      {"short line", "101 3 30\n" + seven, "TestSubject.txt 第1行格式错误: 101 3 30\n"},
      {"rarity beyond 16 bits", "101 40000 30 0\n" + seven, "TestSubject.txt 第1行格式错误: 101 40000 30 0\n"},
  };
  for (const Case& c : cases) {
    WriteFile(Data() / "TestSubject.txt", c.subjects);
    // One client serves all cases. The exact comparison below therefore also proves that
    // ReadSettings empties the error list before it reads.
    ServerlessCastle& castle = mCastle ? *mCastle : Open();
    castle.ReadSettings();
    EXPECT_EQ(Errors(), c.expected) << c.name;
    EXPECT_FALSE(castle.configCorrect()) << c.name;
  }
  // A kind of 0 is an empty slot, not an error.
  WriteFile(Data() / "TestSubject.txt", "0 0 0 0\n" + seven);
  // The line of zeros counts towards the eight, 1 + 7, and leaves the first place of team 1 null.
  mCastle->ReadSettings();
  EXPECT_TRUE(mCastle->configCorrect()) << Errors();
  EXPECT_FALSE(mCastle->team1()[0]);
}

TEST_F(ServerlessCastleTest, BrokenTableBlocksWhileMissingTablesAreOnlyReported) {
  fs::remove(Data() / "Tables" / "AvatarData.txt");
  ServerlessCastle& castle = Open();
  EXPECT_TRUE(castle.configCorrect());
  EXPECT_EQ(CountLines(Errors(), "以下表格缺失:\n"), 1) << Errors();
  // Table names are listed with a comma after each, so the needle includes it.
  EXPECT_EQ(CountLines(Errors(), "AvatarData,"), 1);

  // A row that cannot be parsed is worse than an absent file: it makes the configuration incorrect
  // and blocks the battle.
  WriteFile(Data() / "Tables" / "GearData.txt", "not a gear row\n");
  castle.ReadSettings();
  EXPECT_FALSE(castle.configCorrect());
  EXPECT_EQ(CountLines(Errors(), "以下表格读取错误,请检查表格式或者战斗工具版本:\nGearData,\n"), 1) << Errors();
  // AvatarData.txt is still absent at this point, yet with a broken table in the list the missing
  // ones are not reported.
  EXPECT_EQ(CountLines(Errors(), "以下表格缺失"), 0);
}

TEST_F(ServerlessCastleTest, LoadoutRuleBreaksAreReportedButEquipped) {
  // Hero 1 (class 1): a second weapon, four passives of one subtype, armour of class 2.
  WriteFile(Data() / "TestSubjectGear.txt",
            "1 40101 1 1\n1 40201 1 1\n"
            "1 30051 1 1\n1 30011 1 1\n1 30021 1 1\n1 30031 1 1\n"
            "2 50111 1 1\n"
            "3 12345 1 1\n");
  ServerlessCastle& castle = Open();
  EXPECT_TRUE(castle.configCorrect());
  // The first weapon, 40101, passes and the second is the one named, so the order of lines in the
  // file decides which gear gets the blame.
  EXPECT_EQ(CountLines(Errors(), "同一英雄不可装备超过一件武器 英雄序号=1, Gear编号=40201\n"), 1) << Errors();
  // The short needle shows there is one such report in all, the next one pins it to 30031. Three
  // passives of a subtype are therefore accepted and the fourth is too many.
  EXPECT_EQ(CountLines(Errors(), "被动技能数量溢出"), 1);
  EXPECT_EQ(CountLines(Errors(), "被动技能数量溢出 英雄序号=1, Gear编号=30031\n"), 1);
  EXPECT_EQ(CountLines(Errors(), "装备与英雄职业不匹配 英雄序号=2, Gear编号=50111\n"), 1);
  // A kind that no table knows is the exception: it goes to the log as a notice and is not
  // equipped, which leaves hero 3 with just the ultra.
  EXPECT_TRUE(Noticed("Gear不存在,kind:12345"));
  // Gears that broke a rule are still here, 40201 and 30031 included, in the order of the file
  // after the ultra.
  EXPECT_EQ(LoadoutKinds(1), (std::vector<int32_t>{21011, 40101, 40201, 30051, 30011, 30021, 30031}));
  EXPECT_EQ(LoadoutKinds(3).size(), 1u);
}

TEST_F(ServerlessCastleTest, BattleButtonChecksTheChapterAndFillsTheSetUp) {
  ServerlessCastle& castle = Open();
  ASSERT_TRUE(castle.configCorrect()) << Errors();

  castle.OnButtonSwitchMode();
  ASSERT_EQ(ServerlessCastle::mode(), TestMode::PvE);
  // Text that is no number leaves the chapter as it was.
  castle.OnChapterInput("not a number");
  EXPECT_EQ(ServerlessCastle::chapter(), ServerlessCastle::kDefaultChapter);
  // A number is accepted without a look at the tables; it is the battle button that refuses an
  // unknown chapter, before it stores anything.
  castle.OnChapterInput("424242");
  castle.OnButtonBattle();
  EXPECT_TRUE(Noticed("无效的关卡编号"));
  EXPECT_TRUE(BattlePersistentInfo::empty());

  castle.OnChapterInput("1001");
  castle.OnButtonBattle();
  ASSERT_FALSE(BattlePersistentInfo::empty());
  EXPECT_EQ(BattlePersistentInfo::mode(), BattleMode::Campaign);
  EXPECT_EQ(BattlePersistentInfo::chapterKind(), 1001);
  ASSERT_FALSE(BattlePersistentInfo::enemyProxyDescList().empty());
  // A monster's index is its place in the list, counted from 0.
  for (std::size_t i = 0; i < BattlePersistentInfo::enemyProxyDescList().size(); ++i)
    EXPECT_EQ(BattlePersistentInfo::enemyProxyDescList()[i]->mIndexInLevel, static_cast<int32_t>(i));
  // A campaign's opponents are described by the proxy list alone, so there is no enemy team.
  EXPECT_EQ(BattlePersistentInfo::enemyTeam(), nullptr);

  // Back to PvP without clearing: the new set-up has to replace the campaign's mode, chapter and
  // opponents.
  castle.OnButtonSwitchMode();
  castle.OnButtonBattle();
  EXPECT_EQ(BattlePersistentInfo::mode(), BattleMode::Friendly);
  // The typed chapter 1001 plays no part in PvP; the arena chapter comes from the table.
  EXPECT_EQ(BattlePersistentInfo::chapterKind(), ChapterLayoutTable::GetArenaChapter());
  EXPECT_EQ(BattlePersistentInfo::opponentID(), -1);
  ASSERT_TRUE(BattlePersistentInfo::playerTeam() && BattlePersistentInfo::enemyTeam());
  ASSERT_EQ(BattlePersistentInfo::playerTeam()->size(), 4u);
  ASSERT_EQ(BattlePersistentInfo::enemyTeam()->size(), 4u);
  const auto& fifth = *BattlePersistentInfo::enemyTeam()->front();
  EXPECT_EQ(fifth.mPawnInstance.mID, 5);
  EXPECT_EQ(fifth.mPawnInstance.mKind, 105);
  // The member's gear is the hero's main loadout, slot by slot.
  EXPECT_EQ(fifth.mGearInstances[0].mKind, 21051);
  EXPECT_EQ(fifth.mGearInstances[1].mKind, 43101);
  // Kind 0 marks a slot without gear.
  EXPECT_EQ(fifth.mGearInstances[6].mKind, 0);
}

TEST_F(ServerlessCastleTest, ChapterWithoutMonstersIsRefused) {
  // A campaign chapter whose monsters the designer left out.
  const fs::path monsters = Data() / "Tables" / "ChapterMonsterData.txt";
  fs::remove(monsters);
  // The only monster row belongs to chapter 1002, while the selected chapter is still the default
  // set by the fixture, so the chapter exists but has nobody to fight.
  WriteFile(monsters, "1002 1 101 1 0 0 1.0 1 0.0 0.0 1 25 0.5 0.5 0.5 0.5 1.0 1.0 1.0 1.0\n");
  ServerlessCastle& castle = Open();
  ServerlessCastle::SetMode(TestMode::PvE);
  castle.OnButtonBattle();
  EXPECT_TRUE(Noticed("缺少怪物数据."));
}

TEST_F(ServerlessCastleTest, AbilityTextsComeFromTheAbilityFolderByCode) {
  // The code is the number in the file name: 2022 reads ability_2022.txt. No client is needed,
  // just the root path.
  WriteFile(fs::path(mRoot.path()) / "Ability" / "ability_2022.txt", "section text");
  EXPECT_EQ(ServerlessCastle::ReadAbilityDescFromFile(2022), "section text");
  // An empty text and no text are different answers: code 1 gives a description with nothing in
  // it, while 987654 and -1 give nullopt.
  EXPECT_EQ(ServerlessCastle::ReadAbilityDescFromFile(1), "");
  EXPECT_EQ(ServerlessCastle::ReadAbilityDescFromFile(987654), std::nullopt);
  EXPECT_EQ(ServerlessCastle::ReadAbilityDescFromFile(-1), std::nullopt);
}

TEST_F(ServerlessCastleTest, ModeAndChapterPersistAcrossClients) {
  ServerlessCastle& castle = Open();
  castle.OnButtonSwitchMode();
  castle.OnChapterInput("1002");
  Object::DestroyImmediate(&castle.gameObject());
  // The mode is stored as a number, 1 standing for PvE.
  EXPECT_EQ(Preferences::GetInt(ServerlessCastle::modeKey), 1);
  EXPECT_EQ(Preferences::GetInt(ServerlessCastle::chapterKey), 1002);
  // The statics would survive the first client by themselves, so they are changed on purpose. Only
  // a client that reads the preferences can bring PvE and 1002 back.
  ServerlessCastle::SetMode(TestMode::PvP);
  ServerlessCastle::SetChapter(0);
  (void)Open();
  EXPECT_EQ(ServerlessCastle::mode(), TestMode::PvE);
  EXPECT_EQ(ServerlessCastle::chapter(), 1002);
}

// The scene of data/: the widgets the client binds by path show the teams and the mode,
// its buttons reach the handlers, and the error panel opens with the log and closes.
TEST_F(ServerlessCastleTest, SceneWidgetsFollowTheModeAndTheErrors) {
  // Elsewhere the client is added in code; here it comes out of a scene file, so the tools'
  // components are registered before the load.
  RegisterToolsComponents();
  SceneManager::SetSceneRoot(fs::path(GAME_SOURCE_DIR) / "data" / "Scenes");
  fs::remove(Data() / "TestSubjectGear.txt");
  (void)SceneManager::LoadScene("ServerlessClient");
  mEngine.Step(1.0f / 16.0f);
  mEngine.Step(1.0f / 16.0f);
  // Looked up after two frames, by when the client must also have finished its own loading, as the
  // loaded() check demands.
  Scene* scene = SceneManager::GetSceneByName("ServerlessClient");
  ASSERT_TRUE(scene && !scene->GetRootGameObjects().empty());
  GameObject* root = scene->GetRootGameObjects().front()->Find("ServerlessClient");
  ASSERT_TRUE(root);
  // Open is not used in this test, so the pointer that Errors() relies on is set by hand.
  mCastle = root->GetComponent<ServerlessCastle>();
  ASSERT_TRUE(mCastle && mCastle->loaded());
  auto object = [root](const char* path) {
    GameObject* found = root->Find(path);
    EXPECT_TRUE(found) << path;
    return found;
  };
  // Calls the button's listeners directly, with no pointer input, so it tests the wiring from
  // button to handler and not the hit area.
  auto click = [&](const char* path) { object(path)->GetComponent<Button>()->onClick().Invoke(); };
  EXPECT_EQ(object("Mode")->GetComponent<Text>()->text(), "PvP");
  const auto* team1 = object("Matchup/Team1")->GetComponent<UIModulePawnListing>();
  const auto* team2 = object("Matchup/EnemySection/Team2")->GetComponent<UIModulePawnListing>();
  ASSERT_TRUE(team1 && team2);
  ASSERT_EQ(team1->filteredList().size(), 4u);
  EXPECT_EQ(team1->filteredList()[0]->id(), 1);
  ASSERT_EQ(team2->filteredList().size(), 4u);
  EXPECT_EQ(team2->filteredList()[3]->id(), 8);
  EXPECT_TRUE(object("Matchup/EnemySection")->activeSelf());
  EXPECT_FALSE(object("Matchup/ChapterSection")->activeSelf());
  // The missing gear file opened the panel with its two lines.
  GameObject* notice = object("ErrorNotice");
  EXPECT_TRUE(notice->activeSelf());
  // The panel shows the error list unchanged, so the two texts must be equal.
  EXPECT_EQ(object("ErrorNotice/Content")->GetComponent<Text>()->text(), Errors());
  click("ErrorNotice/Close");
  EXPECT_FALSE(notice->activeSelf());

  click("Layout/ButtonSwitchMode");
  EXPECT_EQ(object("Mode")->GetComponent<Text>()->text(), "PvE");
  EXPECT_FALSE(object("Matchup/EnemySection")->activeSelf());
  EXPECT_TRUE(object("Matchup/ChapterSection")->activeSelf());
  // The default chapter, filled in by the client and not typed here.
  EXPECT_EQ(object("Matchup/ChapterSection/InputField")->GetComponent<Text>()->text(), "1001");

  click("Layout/ButtonBattle");
  EXPECT_EQ(BattlePersistentInfo::mode(), BattleMode::Campaign);
  // The scene root is static and the fixture's destructor leaves it alone, so the test puts it
  // back itself.
  SceneManager::SetSceneRoot({});
}
