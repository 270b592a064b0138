// The developer login of the Debug pipeline: the tab it opens on, the button rules of
// both tabs, and the request it sends against the scripted login server.

#include <string>
#include <vector>

#include "login/LoginFixture.h"
#include "login/UISystemDebugAuthenticate.h"
#include "login/UISystemLoginAutomation.h"
#include "net/NetReader.h"
#include "net/StringHelper.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/Preferences.h"
#include "platform/RectTransform.h"
#include "ui/widgets/UIWidgetsComponents.h"

namespace {

using DebugScreen = UISystemDebugAuthenticate;

// A developer's test account name, kept out of the client's source.
constexpr const char* kTestUser = "qa-tester-0172";

// Drives the screen by object path, as a player's taps and typing would, with the Debug pipeline
// chosen before the screen is shown.
class DebugLoginTest : public LoginFixture {
 protected:
  // Ends in a slash because the helpers append their relative path directly.
  static constexpr const char* kRoot = "DebugAuthenticate/Window/";
  DebugLoginTest() {
    RegisterUIWidgetsComponents();  // the tab bar
    Defines::AuthPipeline = AuthenticationPipline::Debug;
  }

  DebugScreen* Open() {
    DebugScreen::Show();
    Step(3);
    return UISystem::Get<DebugScreen>();
  }
  // A missing object, an object without a Button and a disabled button all give false. A false
  // result therefore proves little alone; the tests also expect true on the same path, which shows
  // that the path is right.
  static bool Interactable(const std::string& path) {
    GameObject* object = UITestDriver::Resolve(kRoot + path);
    Button* button = object ? object->GetComponent<Button>() : nullptr;
    return button && button->interactable();
  }
  // A failed assert leaves only this helper, not the calling test. The frame afterwards lets the
  // screen react to the new text before a button's state is read.
  void Type(const std::string& path, const std::string& text) {
    ASSERT_TRUE(UITestDriver::TypePath(kRoot + path, text));
    Step();
  }
  void Tap(const std::string& path) {
    ASSERT_TRUE(UITestDriver::TapPath(kRoot + path)) << path;
    Step();
  }
};

TEST_F(DebugLoginTest, RegisterNeedsTheAgreementAndSendsOnlyTheUserName) {
  // The screen's component is registered only in developer builds, so the test is skipped before
  // anything tries to show it.
  if (!ComponentRegistry::Find("UISystemDebugAuthenticate")) GTEST_SKIP() << "developer builds only";
  DebugScreen* screen = Open();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->tab(), DebugScreen::Tab::Register) << "no saved name";
  EXPECT_FALSE(UITestDriver::Resolve(std::string(kRoot) + "LoginArea")->activeInHierarchy());
  EXPECT_FALSE(Interactable("RegisterArea/ButtonLogin"));
  Type("RegisterArea/UsernameInput", kTestUser);
  Type("RegisterArea/PasswordInput", "pw-never-sent");
  // Name and password are both filled in by now, so the agreement is the one condition still
  // holding the button back.
  EXPECT_FALSE(Interactable("RegisterArea/ButtonLogin")) << "the agreement is not accepted";
  Tap("RegisterArea/Agreement");
  EXPECT_TRUE(Interactable("RegisterArea/ButtonLogin"));

  // This single tap disables the button, hands the name to the automation and saves it for the
  // next opening. All three are checked before the server has even accepted the connection.
  Tap("RegisterArea/ButtonLogin");
  EXPECT_FALSE(Interactable("RegisterArea/ButtonLogin")) << "disabled while the login runs";
  EXPECT_EQ(UISystemLoginAutomation::checkAccount, kTestUser);
  EXPECT_EQ(Preferences::GetString(DebugScreen::kSavedUsername), kTestUser);
  TestConnection& login = AcceptOn(loginServer, ServerProxyManager::loginServerProxy());
  ReceivedFrame request = login.Expect(3);
  NetReader reader(request.body());
  EXPECT_EQ(StringHelper::ReadStringFromBinary(reader), kTestUser);
  // Nothing may follow the name in the body; an added field would leave bytes unread here.
  EXPECT_EQ(reader.Remaining(), 0u) << "neither the password nor the agreement is sent";
  // Asserted because the next line reads the first query.
  ASSERT_EQ(Queries().size(), 1u);
  EXPECT_NE(Queries()[0].find(kTestUser), std::string::npos) << "the identify step asks by the account key";

  // A refusal closes the automation; its close enables the button again.
  Deliver(login, ServerProxyManager::loginServerProxy(), TestFrame(1).U16(13));
  // The tap itself is the condition: it is tried again until the automation's input block exists
  // and takes it, and the wait ends with that first success.
  StepUntil([] { return UITestDriver::TapPath("LoginAutomation(Clone)/InputBlock"); });
  // Gives the automation time to finish closing, since the button is enabled by its close and not
  // by the refusal.
  Step(25);
  EXPECT_TRUE(Interactable("RegisterArea/ButtonLogin"));
  // Comparing with an empty list, rather than testing a flag, makes a failure print the offending
  // log lines.
  EXPECT_EQ(LogLinesHolding(kTestUser), std::vector<std::string>{});
  EXPECT_EQ(LogLinesHolding("pw-never-sent"), std::vector<std::string>{});
}

TEST_F(DebugLoginTest, SavedNameOpensTheLoginTabReadyToTap) {
  if (!ComponentRegistry::Find("UISystemDebugAuthenticate")) GTEST_SKIP() << "developer builds only";
  // Must come before Open, because the saved name decides which tab the screen opens on.
  Preferences::SetString(DebugScreen::kSavedUsername, kTestUser);
  DebugScreen* screen = Open();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->tab(), DebugScreen::Tab::Login);
  EXPECT_TRUE(Interactable("LoginArea/ButtonLogin"));
  EXPECT_FALSE(UITestDriver::Resolve(std::string(kRoot) + "RegisterArea")->activeInHierarchy());
  // The tabs switch the areas.
  Tap("Tabs/TabRegister");
  EXPECT_EQ(screen->tab(), DebugScreen::Tab::Register);
  EXPECT_TRUE(UITestDriver::Resolve(std::string(kRoot) + "RegisterArea")->activeInHierarchy());
  // Going back to the login tab without typing shows that the saved name survives the switch and
  // is still what gets sent.
  Tap("Tabs/TabLogin");
  Tap("LoginArea/ButtonLogin");
  TestConnection& login = AcceptOn(loginServer, ServerProxyManager::loginServerProxy());
  ReceivedFrame request = login.Expect(3);
  NetReader reader(request.body());
  EXPECT_EQ(StringHelper::ReadStringFromBinary(reader), kTestUser) << "the filler password is never sent";
  EXPECT_EQ(reader.Remaining(), 0u);
}

// The agreement opens over the window: its close button covers the window's, so only one
// X shows (and takes the tap) while it is open.
TEST_F(DebugLoginTest, TheAgreementsCloseButtonCoversTheWindowsOwn) {
  if (!ComponentRegistry::Find("UISystemDebugAuthenticate")) GTEST_SKIP() << "developer builds only";
  ASSERT_NE(Open(), nullptr);
  // The inner object opens the agreement's text; its parent, tapped in the first test, is what
  // accepts it.
  Tap("RegisterArea/Agreement/Agreement");
  // Lets the agreement finish opening, so that the rectangles below are measured at rest.
  Step(60);
  GameObject* below = UITestDriver::Resolve(std::string(kRoot) + "Header/ButtonClose");
  // The agreement sits beside the window in the hierarchy, not inside it, so the usual path prefix
  // does not apply.
  GameObject* above = UITestDriver::Resolve("DebugAuthenticate/Agreement/Window/Header/ButtonClose");
  ASSERT_TRUE(below && above && above->activeInHierarchy());
  const UIRect b = below->GetComponent<RectTransform>()->CanvasRect();
  const UIRect a = above->GetComponent<RectTransform>()->CanvasRect();
  constexpr float kPixel = 0.5f;
  // The agreement's button must reach at least as far as the window's on all four sides, give or
  // take half a canvas unit. With the window's left edge at 100, a left edge at 100.4 still covers
  // it and one at 100.6 does not.
  EXPECT_TRUE(a.x <= b.x + kPixel && a.y <= b.y + kPixel && a.max().x + kPixel >= b.max().x &&
              a.max().y + kPixel >= b.max().y)
      << "window's X at " << b.x << "," << b.y << "; agreement's at " << a.x << "," << a.y;
}

}  // namespace
