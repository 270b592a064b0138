/*
 * Exercises configuration loading from text to use: key=value parsing, the fields that InitConfig
 * fills from a resource, the label that displays the version, and the separate line-based version
 * text. The last test covers masters of PersistentGameObject replacing one another. Several tests
 * work on process-wide state, namely the resource root, ConfigManager::Common() and the static
 * fields of ClientVersion. They set it first and, for the root and the common config, put it back
 * at the end so that later tests start unchanged.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/ClientVersion.h"
#include "core/ConfigManager.h"
#include "core/ConfigReader.h"
#include "core/PersistentGameObject.h"
#include "core/SetDisplayVersion.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Text.h"
#include "support/TempFolder.h"

namespace {

using Pairs = std::map<std::string, std::string>;

TEST(ConfigReader, LineRules) {
  const std::string text =
      "channel = Quicksdk\r\n"
      "   // a comment after white space\n"
      "-enableUmeng=1\n"
      "  - dashed comment\n"
      "Check=Version=Lost\n"
      "=novalue\n"
      "nokey=\n"
      "DUP=first\n"
      "dup=  second  \n"
      "no separator here\n"
      "blank =   \n";
  // Keys come out in lower case and values trimmed, so "dup=  second  " replaces "DUP=first".
  // "nokey=" is dropped because nothing follows the separator, while "blank =   " has white space
  // there and is kept with an empty value.
  EXPECT_EQ(ConfigReader::ParseText(text), (Pairs{{"channel", "Quicksdk"},
                                                  {"check", "Version"},  // text after the second "=" is lost
                                                  {"dup", "second"},
                                                  {"blank", ""}}));
}

TEST(ConfigReader, CrLfLinesReadLikeLfLines) {
  // "nokey=" stays a line of one piece when it ends in CR LF; a lone CR stays in its line.
  EXPECT_EQ(ConfigReader::ParseText("nokey=\r\nkey=v\r\nkey=\r\na=1\rb=2\r\n"), (Pairs{{"key", "v"}, {"a", "1\rb"}}));
}

TEST(ConfigReader, MissingResourceThrows) {
  Resources::SetRoot(std::filesystem::path(GAME_SOURCE_DIR) / "tests/core/data/Resources");
  // EXPECT rather than ASSERT lets a failure fall through to the reset of the root below.
  EXPECT_THROW(ConfigReader::Parse("Config/Missing"), std::runtime_error);
  Resources::SetRoot({});
}

class InitConfigTest : public ::testing::Test {
 protected:
  // Each call replaces the file. The stream is a temporary, so the text is flushed and closed at
  // the end of that statement, before any Load reads it. The resource is then named "Config/Test",
  // without the extension.
  void Write(const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(mTemp.path()) / "Config");
    std::ofstream(mTemp / "Config/Test.txt") << text;
    Resources::SetRoot(mTemp.path());
  }
  // Runs after a failed assertion too, and before mTemp is destroyed, so the root does not outlive
  // the folder object.
  void TearDown() override { Resources::SetRoot({}); }

  TempFolder mTemp{"config-test"};
};

TEST_F(InitConfigTest, ReadsEveryKeyInAnyCase) {
  // The value " +225 " checks that spaces and a plus sign are accepted in a number.
  Write("CHANNEL=Serverless\nenableappsflyer=1\nCheckVersion= +225 \ndisplayVersion=1.2.3\nenableUmeng=0\n");
  InitConfig c;
  c.Name = "Config/Test";
  c.Load();
  EXPECT_EQ(c.ChannelName(), "Serverless");
  EXPECT_TRUE(c.EnableAppsFlyer());
  EXPECT_EQ(c.CheckVersion(), 225);
  EXPECT_EQ(c.DisplayVersion(), "1.2.3");
  EXPECT_FALSE(c.EnableUmeng());
}

TEST_F(InitConfigTest, MissingNumberStopsTheReadingThere) {
  // enableAppsFlyer is the absent key. The channel is stored before the throw and nothing after it
  // is, so a failed Load leaves the object partly filled.
  Write("channel=Default\ncheckVersion=7\ndisplayVersion=9.9\nenableUmeng=1\n");
  InitConfig c;
  c.Name = "Config/Test";
  EXPECT_THROW(c.Load(), std::runtime_error);
  EXPECT_EQ(c.ChannelName(), "Default");
  EXPECT_FALSE(c.EnableAppsFlyer());
  EXPECT_EQ(c.CheckVersion(), 0) << "keys after the failing one keep their defaults";
  EXPECT_EQ(c.DisplayVersion(), "");
  EXPECT_FALSE(c.EnableUmeng());
}

TEST_F(InitConfigTest, VersionLabelShowsTheDisplayVersionOnItsFirstFrame) {
  Write("channel=Default\nenableAppsFlyer=0\ncheckVersion=1\ndisplayVersion=2.4.1\nenableUmeng=0\n");
  // A copy of the shared config, written back in the last line because Common() outlives this
  // test.
  InitConfig saved = ConfigManager::Common();
  ConfigManager::Common().Name = "Config/Test";
  ConfigManager::Common().Load();
  {
    // The engine lives in an inner block, so it is gone before the shared config changes back.
    Engine engine;
    GameObject* label = GameObject::Create("VersionLabel");
    Text* text = label->AddComponent<Text>();
    (void)label->AddComponent<SetDisplayVersion>();
    GameObject* plain = GameObject::Create("Plain");
    plain->AddComponent<Text>()->SetRichText(false);
    (void)plain->AddComponent<SetDisplayVersion>();
    EXPECT_EQ(text->text(), "");
    // The label is still empty after AddComponent; one step is enough to fill it.
    engine.Step(1.0f / 60);
    EXPECT_EQ(text->text(), "version 2.4.1");
    EXPECT_EQ(plain->GetComponent<Text>()->text(), "") << "only a rich-text label is set";
  }
  ConfigManager::Common() = saved;
}

TEST(ConfigManagerTest, LoadAllLogsFailureAndStillReportsTheFileCount) {
  Engine engine;
  Resources::SetRoot(std::filesystem::path(GAME_SOURCE_DIR) / "tests/core/data/Empty");
  auto* manager = GameObject::Create("Config")->AddComponent<ConfigManager>();
  // The manager registers itself during AddComponent, with no engine step needed.
  EXPECT_EQ(ConfigManager::Instance.Get(), manager);
  LogCapture log;
  manager->LoadAll();
  EXPECT_TRUE(log.Contains("Error while load config, "));
  EXPECT_TRUE(log.Contains("configs load complete, 1 files loaded"));
  // The instance clears whenever a manager is destroyed, even an older one.
  auto* newer = GameObject::Create("Config2")->AddComponent<ConfigManager>();
  EXPECT_EQ(ConfigManager::Instance.Get(), newer);
  Object::DestroyImmediate(&manager->gameObject());
  EXPECT_EQ(ConfigManager::Instance.Get(), nullptr);
  Resources::SetRoot({});
}

TEST(ClientVersionTest, VersionTextRules) {
  struct Case {
    const char* text;
    int32_t check;
    const char* display;
  } cases[] = {
      {"- comment\n225\n1.0.0 build\nthird\n", 225, "1.0.0 build"},
      {"17\r\n  2.0 \r\n", 17, "2.0"},
      {"\n300\n3.0\n", 0, ""},  // an empty first line ends the reading
      {"12\n\n3.0\n", 12, ""},  // so does an empty line later
      {"abc\n3.0\n", 0, ""},    // a first line that is no number ends it, logged
      {"-only comments\n", 0, ""},
  };
  for (const Case& c : cases) {
    // The fields are static, so clearing them keeps the result of one case from passing as that of
    // the next.
    ClientVersion::CheckVersion = 0;
    ClientVersion::DisplayVersion.clear();
    ClientVersion::ReadVersionText(c.text);
    EXPECT_EQ(ClientVersion::GetCheckVersion(), c.check) << c.text;
    EXPECT_EQ(ClientVersion::GetDisplayVersion(), c.display) << c.text;
  }
}

TEST(PersistentGameObjectTest, LaterMasterReplacesEarlierAndBothSurviveSceneLoads) {
  Engine engine;
  GameObject* first = GameObject::Create("First");
  // Inactive while it is set up, so that isMaster is already true when SetActive(true) below
  // brings the component to life.
  first->SetActive(false);
  first->AddComponent<PersistentGameObject>()->isMaster = true;
  GameObject* second = GameObject::Create("Second");
  second->SetActive(false);
  second->AddComponent<PersistentGameObject>()->isMaster = true;
  GameObject* plain = GameObject::Create("Plain");
  (void)plain->AddComponent<PersistentGameObject>();
  // These references test false once their object is destroyed, which a raw pointer could not
  // show.
  Ref<GameObject> r1(first), r2(second), r3(plain);
  first->SetActive(true);
  second->SetActive(true);
  EXPECT_FALSE(r1) << "the older master is destroyed at once";
  ASSERT_TRUE(r2);
  EXPECT_EQ(PersistentGameObject::mInstance->gameObject().name(), "Second");
  EXPECT_EQ(second->scene(), &engine.persistentScene());
  EXPECT_EQ(plain->scene(), &engine.persistentScene());
}

}  // namespace
