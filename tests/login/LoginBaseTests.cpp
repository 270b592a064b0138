// The login scene: the tap, the server status and client version checks, and the
// pipeline's screen.

#include <atomic>
#include <string>
#include <vector>

#include "core/ConfigManager.h"
#include "login/LoginFixture.h"
#include "login/UISystemAnysdkAuthenticate.h"
#include "login/UISystemDefaultAuthenticate.h"
#include "login/UISystemLoginBase.h"
#include "login/UISystemSMSAuthenticate.h"
#include "net/StringHelper.h"
#include "platform/Animator.h"
#include "support/Golden.h"
#include "support/PackedBundles.h"
#include "ui/framework/UISystemPopupBox.h"

namespace {

class LoginBaseTest : public LoginFixture {
 protected:
  LoginBaseTest() {
    Localization::Parse("version_check_error=Check failed\nversion_check_fail=Too old\nmaintenance_note=Back at {0}\n");
    ConfigManager::Common() = InitConfig();
    identifyHttp.server().Get("/status", [this](const httplib::Request&, httplib::Response& response) {
      ++statusRequests;
      if (statusSilent) {
        identifyHttp.WaitReleased();  // never answers while the test runs
        return;
      }
      response.status = statusBody.empty() ? 404 : 200;
      response.set_content(statusBody, "text/plain");
    });
    identifyHttp.server().Get("/version", [this](const httplib::Request&, httplib::Response& response) {
      response.set_content(versionBody, "text/plain");
    });
    // The device login that the opened screen starts is not followed here.
    identifyStatus = 404;
    // The scene brings its own main canvas.
    Object::Destroy(canvas);
    canvas = nullptr;
    Step();
  }
  ~LoginBaseTest() override { ConfigManager::Common() = InitConfig(); }

  UISystemLoginBase* OpenLoginScene() {
    SceneManager::LoadScene("LoginBase", LoadSceneMode::Additive);
    Step(2);
    return UISystem::Get<UISystemLoginBase>();
  }
  // The sample start-up configuration: checkVersion 225.
  void LoadConfiguration() {
    ConfigManager::Common() = InitConfig();
    ConfigManager::Common().Load();
  }

  std::atomic<int> statusRequests{0};
  std::atomic<bool> statusSilent{false};
  std::string statusBody = "1";
  std::string versionBody = " 225\n";
};

TEST_F(LoginBaseTest, ChecksOnTheFirstTapAndOpensTheDefaultScreen) {
  LoadConfiguration();
  UISystemLoginBase* base = OpenLoginScene();
  ASSERT_NE(base, nullptr);
  EXPECT_EQ(statusRequests, 0) << "the check waits for the tap";
  ASSERT_TRUE(UITestDriver::TapPath("OverlayCanvas/Tap"));
  StepUntil([] { return UISystem::Get<UISystemDefaultAuthenticate>() != nullptr; });
  base->OnTapped();
  Step(3);
  EXPECT_EQ(statusRequests, 1) << "a second tap starts nothing";
  // The screen's device login may already have failed against the refusing identify
  // service; only the checks' own popups are wrong here.
  const std::string popup = TopPopupText();
  EXPECT_TRUE(popup.empty() || popup == "Identify failed") << "no check popup: " << popup;
}

TEST_F(LoginBaseTest, FailedChecksShowTheirPopup) {
  struct Case {
    std::string status;
    std::string version;
    std::string popup;
    int entranceLoads;
    int quits;
  };
  const int64_t end = 1767225600;  // 2026-01-01 00:00 UTC
  const std::vector<Case> cases = {
      {"", "225", "Check failed", 1, 0},      // no status: back to the entrance
      {"busy", "225", "Check failed", 1, 0},  // not a number
      {"2\t" + std::to_string(end), "225", "Back at " + StringHelper::DateString(end, "yyy-MM-dd HH:mm"), 0, 1},
      {"1 5", "226", "Too old", 0, 0},          // the server wants a newer client
      {"3", "version?", "Check failed", 0, 0},  // OK checks again
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status + " / " + c.version);
    entranceLoads = 0;
    quits = 0;
    statusBody = c.status;
    versionBody = c.version;
    LoadConfiguration();
    UISystemLoginBase* base = OpenLoginScene();
    ASSERT_NE(base, nullptr);
    base->OnTapped();
    StepUntil([] { return !TopPopupText().empty(); });
    EXPECT_EQ(TopPopupText(), c.popup);
    EXPECT_EQ(UISystem::Get<UISystemDefaultAuthenticate>(), nullptr);
    const int requestsBefore = statusRequests;
    TapPopupOK();
    Step(12);
    EXPECT_EQ(entranceLoads, c.entranceLoads);
    EXPECT_EQ(quits, c.quits);
    if (c.version == "version?") {
      EXPECT_EQ(statusRequests, requestsBefore + 1) << "OK runs the check again";
    }
    UISystem::CloseAll();
    SceneManager::UnloadScene("LoginBase");
    Step(25);
  }
}

// A status service that takes the request and never answers holds the login no longer
// than any other wait: its attempts end on the frame clock after 15 s in all.
TEST_F(LoginBaseTest, SilentStatusCheckGivesUpAfterFifteenSeconds) {
  statusSilent = true;
  NetHelper::SetTransferTimeoutForTests(600000);  // frame time alone ends an attempt
  LoadConfiguration();
  UISystemLoginBase* base = OpenLoginScene();
  ASSERT_NE(base, nullptr);
  base->OnTapped();
  ASSERT_TRUE(NetHelper::processing()) << "the status request is under way";
  const int frames = static_cast<int>(15.0f / kFrame + 0.5f);
  StepPastSilence(frames - 10);
  EXPECT_EQ(TopPopupText(), "");
  StepPastSilence(20);
  EXPECT_EQ(TopPopupText(), "Check failed");
  EXPECT_FALSE(NetHelper::processing());
  EXPECT_EQ(UISystem::Get<UISystemDefaultAuthenticate>(), nullptr);
  TapPopupOK();
  EXPECT_EQ(entranceLoads, 1);
}

// A table that fails to load stops the login before its checks: the popup offers to
// start again from the entrance or to quit, and a tap only shows it again.
TEST_F(LoginBaseTest, AFailedTableStopsTheLoginWithItsPopup) {
  Localization::Parse("table_load_error=Data broken\n");
  PackedBundles bundles("login-tables");
  ASSERT_TRUE(bundles.Start({{"tables", {{"PawnData", "not a row of numbers"}}}}));
  LoadConfiguration();
  UISystemLoginBase* base = OpenLoginScene();
  ASSERT_NE(base, nullptr);
  EXPECT_EQ(TopPopupText(), "Data broken");
  EXPECT_FALSE(LogLinesHolding("load table error").empty()) << "the table's own error is logged";
  EXPECT_FALSE(LogLinesHolding("did not load (PawnData)").empty());
  while (UISystemPopupBox* box = UISystem::Get<UISystemPopupBox>()) box->Close(0.0f);
  Step(2);
  base->OnTapped();
  Step(3);
  EXPECT_EQ(TopPopupText(), "Data broken");
  EXPECT_EQ(statusRequests, 0) << "no check starts";
  EXPECT_FALSE(base->started());
  TapPopupOK();
  EXPECT_EQ(entranceLoads, 1);
  UISystem::CloseAll();
  SceneManager::UnloadScene("LoginBase");
  Step(25);
}

TEST_F(LoginBaseTest, SkippedVersionCheckOpensTheScreenWithoutRequestOrBlocker) {
  Defines::SkipVersionCheck = true;
  UISystemLoginBase* base = OpenLoginScene();
  base->OnTapped();
  Step();
  EXPECT_EQ(UISystem::inputBlocker(), nullptr);
  StepUntil([] { return UISystem::Get<UISystemDefaultAuthenticate>() != nullptr; });
  EXPECT_EQ(statusRequests, 0);
}

// The SMS and Anysdk pipelines have no login in this client: their screens say so in
// the player's language and quit on the one button, and nothing is sent.
TEST_F(LoginBaseTest, PipelinesWithoutALoginTellThePlayerAndQuit) {
  Localization::Parse(
      "sms_login_unavailable=No text message login\nanysdk_login_unavailable=No channel login\n"
      "login_unavailable_quit=Quit\n");
  struct Case {
    AuthenticationPipline pipeline;
    const char* scene;
    const char* status;
  };
  for (const Case& c :
       {Case{AuthenticationPipline::SMS, UISystemSMSAuthenticate::kSceneName, "No text message login"},
        Case{AuthenticationPipline::Anysdk, UISystemAnysdkAuthenticate::kSceneName, "No channel login"}}) {
    SCOPED_TRACE(c.scene);
    quits = 0;
    Defines::AuthPipeline = c.pipeline;
    ASSERT_NE(OpenLoginScene(), nullptr);
    UISystemLoginBase::OpenPipelineScreen();
    Step(3);
    UISystem* screen = c.pipeline == AuthenticationPipline::SMS
                           ? static_cast<UISystem*>(UISystem::Get<UISystemSMSAuthenticate>())
                           : UISystem::Get<UISystemAnysdkAuthenticate>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->gameObject().GetComponentAt<Text>("Window/Status")->text(), c.status);
    EXPECT_EQ(screen->gameObject().GetComponentAt<Text>("Window/ButtonQuit/Label")->text(), "Quit");
    ASSERT_TRUE(UITestDriver::TapPath(std::string(c.scene) + "/Window/ButtonQuit"));
    Step();
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(ServerProxyManager::loginServerProxy().idle()) << "no login is started";
    UISystem::CloseAll();
    SceneManager::UnloadScene("LoginBase");
    Step(25);
  }
}

// The privacy button's label comes from the sample bundle, in each language's own
// script, never fixed English text.
TEST_F(LoginBaseTest, PrivacyLabelIsInThePlayersLanguage) {
  struct Case {
    const char* mFile;
    const char* mLabel;
  };
  for (const Case& c : {Case{"English", "Privacy"}, Case{"Chinese", "隐私政策"}, Case{"ChineseT", "隱私權政策"}}) {
    SCOPED_TRACE(c.mFile);
    Localization::Load(golden::ReadFile(std::string(GAME_SOURCE_DIR "/data/Bundles/localization/") + c.mFile + ".txt"));
    UISystemLoginBase* base = OpenLoginScene();
    ASSERT_NE(base, nullptr);
    const Text* label = base->gameObject().GetComponentAt<Text>("OverlayCanvas/ButtonPrivacy/Label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), c.mLabel);
    UISystem::CloseAll();
    SceneManager::UnloadScene("LoginBase");
    Step(25);
  }
}

// The logo is hidden as the screen comes in and shown half a second later, when its
// "Refresh" trigger starts the reveal, which settles once its clip has run.
TEST_F(LoginBaseTest, LogoRevealFiresTheLogosRefreshTrigger) {
  UISystemLoginBase* base = OpenLoginScene();
  ASSERT_NE(base, nullptr);
  GameObject* logo = base->gameObject().Find("Logo");
  ASSERT_NE(logo, nullptr);
  Animator* animator = logo->GetComponent<Animator>();
  ASSERT_NE(animator, nullptr);
  ASSERT_TRUE(animator->controller()) << animator->controllerPath();
  EXPECT_FALSE(logo->activeSelf());
  StepUntil([&] { return logo->activeSelf(); }, 10);
  Step();
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Refresh"));
  Step(15);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Shown"));
}

}  // namespace
