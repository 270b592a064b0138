// The hot-fix pass: the section format, rows going to a table or to localisation,
// and a whole pass against a hot-fix text served on loopback.
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "core/Defines.h"
#include "core/Localization.h"
#include "net/Addresses.h"
#include "net/NetHelper.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/HttpDownload.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Preferences.h"
#include "support/LoopbackHttpServer.h"
#include "tables/AccountLevelTable.h"
#include "tables/GearTable.h"
#include "tables/LocalHotfix.h"
#include "tables/Table.h"
#include "tables/TableRegistry.h"

namespace {

// A "GearData" row: kind, rarity, type, subtype, no classes, then the data columns.
std::string GearRow(int kind, int rarity) {
  return std::to_string(kind) + " " + std::to_string(rarity) +
         " 1 0 0 0 7 1.5 4 2.5 1 3 20 31 1 32 2 33 3 41 42 43 44 45 50 2 10 20 30 40 n d ib ia mb ma";
}

class LocalHotfixTest : public ::testing::Test {
 protected:
  void SetUp() override {
    NetHelper::Reset();
    Addresses::Reset();
    Localization::Reset();
    Preferences::OpenInMemory();
    Defines::ResetSwitches();
    Defines::BuildForCompany = Company::Tarnvel;  // a build that offers English
    Preferences::SetInt("Language", static_cast<int32_t>(SystemLanguage::English));
    ASSERT_EQ(Localization::language(), SystemLanguage::English);
    GearTable::Clear();
    TableRegistry::Install({&TableRegistry::Make<GearTable>});
    Table::AddAll();
    GearTable().Load(GearRow(10, 1), false);
  }
  void TearDown() override {
    TableRegistry::Clear();
    Table::ClearAll();
    GearTable::Clear();
    Addresses::Reset();
    NetHelper::Reset();
    Localization::Reset();
    Defines::ResetSwitches();
  }

  // Steps frames until the condition holds (at most `limit` frames); while the
  // request's worker runs, each frame waits for it to move on.
  bool StepUntil(const std::function<bool()>& condition, int limit = 3000) {
    for (int i = 0; i < limit; ++i) {
      if (condition()) return true;
      mEngine.Step(1.0f / 60.0f);
      if (!HttpDownload::WaitForActivity(30000)) ADD_FAILURE() << "the request's worker stalled for 30 s";
    }
    return condition();
  }

  Engine mEngine;
  LoopbackHttpServer mHttp;
};

TEST_F(LocalHotfixTest, RowsGoToTheNamedTableOrToLocalisationAndABadRowStopsThePass) {
  const std::string text = "GearData\n" + GearRow(10, 4) + "\n" + GearRow(40, 2) + "\n-\n" +
                           "English\nhotfix_title=Hot text\n-\n" +
                           "GearData\n10 1\n-\n"  // too few columns
                           "English\nhotfix_late=never\n";
  LogCapture log;
  EXPECT_EQ(LocalHotfix::Apply(text), 3);
  ASSERT_TRUE(GearTable::Get(10));
  EXPECT_EQ(GearTable::Get(10)->mRarity, 4);
  ASSERT_TRUE(GearTable::Get(40));
  EXPECT_EQ(GearTable::Get(40)->mRarity, 2);
  EXPECT_EQ(Localization::Get("hotfix_title"), "Hot text");
  EXPECT_EQ(Localization::Get("hotfix_late"), "");
  EXPECT_TRUE(log.Contains("hotfix error, GearData, 10 1"));
}

TEST_F(LocalHotfixTest, RowsOfATableThatTakesNoneAreDroppedWithAWarningAndNotCounted) {
  TableRegistry::Install({&TableRegistry::Make<GearTable>, &TableRegistry::Make<AccountLevelTable>});
  Table::AddAll();
  AccountLevelTable::Clear();
  ASSERT_FALSE(Table::Find("AccountLevelData")->takesHotfix());
  ASSERT_TRUE(Table::Find("GearData")->takesHotfix());
  const std::string text =
      "AccountLevelData\n1 100 10 50 100 100 100 100 6 0 20 3 0\n"
      "2 200 10 50 100 100 100 100 6 0 20 3 0\n-\n"
      "GearData\n" +
      GearRow(10, 3) + "\n";
  LogCapture log;
  EXPECT_EQ(LocalHotfix::Apply(text), 1);
  EXPECT_EQ(AccountLevelTable::Get(1), nullptr);
  EXPECT_EQ(GearTable::Get(10)->mRarity, 3);
  EXPECT_TRUE(log.Contains("hotfix rows dropped, AccountLevelData takes no hot-fix rows (2 rows)"));
  EXPECT_FALSE(log.Contains("100 10 50"));  // the rows themselves are not logged
  AccountLevelTable::Clear();
}

TEST_F(LocalHotfixTest, EmptyLinesAndDashLinesEndSectionsAndTheText) {
  struct Case {
    const char* text;
    int rows;
  };
  const Case cases[] = {
      {"\nEnglish\na=1\n", 0},                      // begins with an empty line
      {"English\na=1\n\nEnglish\nb=2\n", 2},        // an empty line ends the section
      {"English\na=1\n\n\nEnglish\nb=2\n", 1},      // two in a row end the text
      {"English\na=1\n-\n\nEnglish\nb=2\n", 1},     // "-" then an empty line
      {"English\na=1\n-\n   \nEnglish\nb=2\n", 1},  // a name line of spaces
      {"English\n   \na=1", 2},                     // a row of spaces is still a row
      {"  English \r\na=1\r\n-\r\nNoSuchFile\r\nnosuch=2\r\n", 2},
      {"", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(LocalHotfix::Apply(c.text), c.rows);
  }
  // Rows of an unknown name go to localisation under that name, which is not the
  // current language's file: nothing changes.
  EXPECT_EQ(Localization::Get("nosuch"), "");
  EXPECT_EQ(Localization::Get("a"), "1");
}

TEST_F(LocalHotfixTest, LoadAllRestartsAPassThatWaitsForDiscoveryThenApplies) {
  std::atomic<int> calls = 0;
  const std::string text = "GearData\n" + GearRow(10, 5) + "\n-\nEnglish\nhotfix_title=From the server\n";
  mHttp.server().Get("/hotfix", [&](const httplib::Request&, httplib::Response& res) {
    ++calls;
    res.set_content(text, "text/plain");
  });
  GameObject* object = GameObject::Create("Hotfix");
  LocalHotfix* hotfix = object->AddComponent<LocalHotfix>();
  ASSERT_EQ(LocalHotfix::instance(), hotfix);

  Table::LoadAll();  // no table texts here: the rows stay, the pass restarts
  EXPECT_TRUE(hotfix->running());
  for (int i = 0; i < 10; ++i) mEngine.Step(1.0f / 60.0f);
  EXPECT_EQ(calls.load(), 0);  // nothing picked yet
  EXPECT_TRUE(hotfix->running());

  AddressGroup group;
  group.mServerUrl = "127.0.0.1";
  group.mHotfixUrl = mHttp.Url("/hotfix");
  Addresses::UseGroup(group);
  ASSERT_TRUE(StepUntil([&] { return !hotfix->running(); }));
  EXPECT_EQ(calls.load(), 1);
  EXPECT_EQ(GearTable::Get(10)->mRarity, 5);
  EXPECT_EQ(Localization::Get("hotfix_title"), "From the server");
  EXPECT_FALSE(NetHelper::busy());

  Object::DestroyImmediate(object);
  EXPECT_EQ(LocalHotfix::instance(), nullptr);
  LocalHotfix::Run();  // no object: nothing runs
}

TEST_F(LocalHotfixTest, ATextLargerThanTheBoundIsRefusedWhole) {
  std::string big = "GearData\n" + GearRow(10, 6) + "\n-\nEnglish\n";
  while (big.size() <= LocalHotfix::kMaxTextBytes) big += "filler=" + std::string(100, 'x') + "\n";
  mHttp.server().Get("/big",
                     [&](const httplib::Request&, httplib::Response& res) { res.set_content(big, "text/plain"); });
  GameObject* object = GameObject::Create("Hotfix");
  LocalHotfix* hotfix = object->AddComponent<LocalHotfix>();
  AddressGroup group;
  group.mHotfixUrl = mHttp.Url("/big");
  Addresses::UseGroup(group);
  LogCapture log;
  LocalHotfix::Run();
  ASSERT_TRUE(StepUntil([&] { return !hotfix->running(); }));
  EXPECT_EQ(GearTable::Get(10)->mRarity, 1);
  EXPECT_TRUE(log.Contains("No hot-fix text from"));
  EXPECT_FALSE(NetHelper::busy());
}

}  // namespace
