/*
 * Boots a fresh engine into the "Entrance" scene under different configuration names and checks
 * what start-up leaves behind. The fixture first puts the process-wide state (configuration,
 * switches, resource roots, SDK handlers) back to a known start, since the code under test keeps
 * it in statics. A test then calls Start, which installs the load hook, loads the scene and steps
 * two frames. Afterwards it reads the order of events in a shared trace, the captured log, the
 * switches in Defines and the child objects under SDKManager.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/ConfigManager.h"
#include "core/CoreComponents.h"
#include "core/Defines.h"
#include "core/RunOnLoad.h"
#include "login/LoginComponents.h"
#include "login/OrsalinSDK.h"
#include "login/OrsalinSdkHandler.h"
#include "login/QuickSDKHandler.h"
#include "login/SDKManager.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/NativeBridge.h"
#include "platform/NativeStandIns.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/Screen.h"

namespace {

// Written by both the probe and the log sink, so one list shows how the hook and the object
// callbacks interleave.
std::vector<std::string> gTrace;

// Records its first frame, to show the load hook ran before it.
class StartupProbe : public Component {
 protected:
  void Awake() override { gTrace.push_back("probe awake"); }
  void Start() override { gTrace.push_back("probe start"); }
};

class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterCoreComponents();
    RegisterLoginComponents();
    ComponentRegistry::Register<StartupProbe>("StartupProbe");
    const std::filesystem::path data = std::filesystem::path(GAME_SOURCE_DIR) / "tests/login/data";
    Resources::SetRoot(data / "Resources");
    SceneManager::SetSceneRoot(data / "Scenes");
    ConfigManager::Common() = InitConfig();
    Defines::ResetSwitches();
    Screen::Reset();
    gTrace.clear();
    NativeBridge::SetRuntime(mStandIns);
    QuickSDKHandler::Reset();
    OrsalinSdk::OrsalinSdkHandler::Reset();
    OrsalinSdk::OrsalinSDK::Reset();
  }
  void TearDown() override {
    Log::RemoveSink(mSink);
    mEngine.reset();
    NativeBridge::SetRuntime(nullptr);
    OrsalinSdk::OrsalinSDK::Reset();
    ConfigManager::Common() = InitConfig();
    Defines::ResetSwitches();
    Resources::SetRoot({});
    SceneManager::SetSceneRoot({});
  }

  // Starts a fresh engine with the given configuration text and runs two frames.
  void Start(const std::string& configName) {
    // Has to be set before the scene loads, because the pipeline each test expects depends on this
    // name.
    ConfigManager::Common().Name = configName;
    mEngine = std::make_unique<Engine>();
    RunOnLoad::Install(*mEngine);
    mLog.Clear();
    // The hook has no callback of its own here; its exact log line "GameOnLoad" is turned into a
    // trace entry.
    mSink = Log::AddSink([](LogLevel, const std::string& m) {
      if (m == "GameOnLoad") gTrace.push_back("hook");
    });
    SceneManager::LoadScene("Entrance");
    mEngine->Step(1.0f / 60);
    mEngine->Step(1.0f / 60);
  }

  LogCapture mLog;
  // The fixture keeps its own reference so that tests can read the recorded native calls after
  // start-up.
  std::shared_ptr<NativeStandIns> mStandIns = std::make_shared<NativeStandIns>();
  int mSink = 0;
  std::unique_ptr<Engine> mEngine;
};

TEST_F(StartupTest, HookRunsOnceAfterWakeAndBeforeFirstFrame) {
  Start("Config/InitConfig");
  EXPECT_EQ(gTrace, (std::vector<std::string>{"probe awake", "hook", "probe start"}));
  EXPECT_TRUE(mLog.Contains("set authpipeline to Default"));
  EXPECT_EQ(Defines::AuthPipeline, AuthenticationPipline::Default);
  EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::kNeverSleep);
  EXPECT_FALSE(Defines::EnableUmeng) << "copied from the configuration by the SDK set-up";
  EXPECT_EQ(ConfigManager::Common().CheckVersion(), 225);

  // Entering the entrance again wakes new objects but does not run the hook again.
  gTrace.clear();
  // Same engine and same installed hook as the first load, so a repeated run would add a "hook"
  // entry to the cleared trace.
  SceneManager::LoadScene("Entrance");
  mEngine->Step(1.0f / 60);
  EXPECT_EQ(gTrace, (std::vector<std::string>{"probe awake", "probe start"}));
  ASSERT_NE(SDKManager::Instance.Get(), nullptr);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Entrance");
}

TEST_F(StartupTest, ChannelPicksThePipelineInAnyCase) {
  Start("Config/InitConfigServerless");
  EXPECT_TRUE(mLog.Contains("set authpipeline to Serverless"));
  EXPECT_EQ(Defines::AuthPipeline, AuthenticationPipline::Serverless);
}

TEST_F(StartupTest, UnknownChannelStopsBeforeSdkSetup) {
  Start("Config/InitConfigBadChannel");
  EXPECT_TRUE(mLog.Contains("NoSuchPipeline"));
  EXPECT_EQ(Defines::AuthPipeline, AuthenticationPipline::Debug);
  // Both switches still hold their reset values, AppsFlyer off and Umeng on. The default
  // configuration turns Umeng off and the aggregator one turns AppsFlyer on, so a set-up that ran
  // would be visible.
  EXPECT_FALSE(Defines::EnableAppsFlyer) << "the SDK set-up did not run";
  EXPECT_TRUE(Defines::EnableUmeng);
  EXPECT_EQ(gTrace.back(), "probe start") << "the game goes on";
}

TEST_F(StartupTest, AggregatorPipelineCreatesItsGlueInOrder) {
  Start("Config/InitConfigQuick");
  EXPECT_EQ(Defines::AuthPipeline, AuthenticationPipline::Quicksdk);
  EXPECT_TRUE(Defines::EnableAppsFlyer);
  EXPECT_TRUE(Defines::EnableUmeng);
  GameObject& managers = SDKManager::Instance->gameObject();
  std::vector<std::string> children;
  for (int i = 0; i < managers.childCount(); ++i) children.push_back(managers.GetChild(i)->name());
  // The default pipeline ends with a single child, so the further three here come from this
  // pipeline, and the list also fixes their order.
  EXPECT_EQ(children, (std::vector<std::string>{"OrsalinSDK", "AppsFlyer", "QuickSDK", "UmengSDK"}));
  EXPECT_FALSE(managers.Find("OrsalinSDK")->activeSelf());
  EXPECT_NE(QuickSDKHandler::Instance.Get(), nullptr);
  EXPECT_NE(mStandIns->Trace().find("Aggregator::init()"), std::string::npos);
}

TEST_F(StartupTest, PublisherPipelineActivatesItsChild) {
  Start("Config/InitConfigOrsalin");
  GameObject* child = SDKManager::Instance->gameObject().Find("OrsalinSDK");
  ASSERT_NE(child, nullptr);
  EXPECT_TRUE(child->activeInHierarchy());
  // Compares pointers: the global instance must be the handler on this very child, not a second
  // one created elsewhere.
  EXPECT_EQ(OrsalinSdk::OrsalinSdkHandler::Instance.Get(), child->GetComponent<OrsalinSdk::OrsalinSdkHandler>());
}

TEST_F(StartupTest, DefaultPipelineCallsNoSdk) {
  Start("Config/InitConfig");
  EXPECT_EQ(SDKManager::Instance->gameObject().childCount(), 1);
  EXPECT_EQ(OrsalinSdk::OrsalinSdkHandler::Instance.Get(), nullptr);
  // An empty trace means no native call was recorded at all, where the aggregator run records its
  // init.
  EXPECT_EQ(mStandIns->Trace(), "");
}

}  // namespace
