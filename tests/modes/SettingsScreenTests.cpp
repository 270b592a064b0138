// The settings screen built from its scene over a loopback world connection, with the
// build switches set per case: the rows each pipeline shows, the logout road of each
// (the aggregator's logout, the publisher's account switcher, the confirmations with and
// without an e-mail, OK locked for 4 s when none is linked), the e-mail link's reply 164
// by result code and after the screen has gone, the language change, the toggles and
// sliders writing the settings, the privacy policy's address check and the masked
// address of the linked row.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "WorldScreenFixture.h"
#include "core/Defines.h"
#include "core/EventEnum.h"
#include "core/Events.h"
#include "core/Localization.h"
#include "events/EventsComponents.h"
#include "events/UISystemSettings.h"
#include "login/LoginHooks.h"
#include "login/OrsalinSDK.h"
#include "login/UISystemEmailVerification.h"
#include "net/Addresses.h"
#include "net/NetReader.h"
#include "net/PlayerMessage.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/InputField.h"
#include "platform/Log.h"
#include "platform/NativeBridge.h"
#include "platform/NativeStandIns.h"
#include "platform/Preferences.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "platform/Toggle.h"
#include "platform/ToggleGroup.h"
#include "state/AccountBriefCache.h"
#include "state/LocalPlayer.h"
#include "state/LocalPlayerTestAccess.h"
#include "state/LocalSettings.h"
#include "ui/framework/UISystemOptionPicker.h"
#include "ui/framework/UISystemPopupBox.h"

namespace settings_screen_tests {

constexpr int64_t kNow = 1'767'000'000;
constexpr int32_t kPlayer = 4711;
constexpr uint16_t kLinkEmail = static_cast<uint16_t>(PlayerMessage::PlayerLinkEmail);
constexpr uint16_t kLogout = static_cast<uint16_t>(PlayerMessage::PlayerLogout);
constexpr uint16_t kHideVip = static_cast<uint16_t>(PlayerMessage::UpdateHideVip);
constexpr const char* kSettingsTexts =
    "system_settings_logout=Log out\nsystem_settings_change_account=Switch account\nemail_link=Linked: {0}\n"
    "email_code_expire=Expired\nemail_code_wrong=Wrong\nemail_in_use=In use\nlogout_confirm=Sure?\n"
    "logout_confirm_not_linked=Not linked, sure?\nlogout_confirm_quick=Quick, sure?\nlang_10=English\n"
    "lang_40=Simplified\nlang_41=Traditional\nsettings_language_change_warning=Restart?\n";

struct LogoutCounter {
  int raised = 0;
  void OnLogout() { ++raised; }
};

class SettingsScreenTest : public WorldScreenTest {
 protected:
  SettingsScreenTest() : WorldScreenTest(kNow) {
    RegisterEventsComponents();
    Preferences::OpenInMemory();
    Defines::ResetSwitches();
    LocalPlayer::Clear();
    LocalPlayer::Setup(kPlayer, 1);
    LocalSettings::Reset();
    UISystemEmailVerification::Register();
    mStandIns = std::make_shared<NativeStandIns>();
    EXPECT_EQ(mStandIns->Load("class org.squadclient.sdk.Aggregator\n"
                              "field org.squadclient.player.GamePlayer.currentActivity org.squadclient.Activity\n"),
              0);
    NativeBridge::SetRuntime(mStandIns);
    OrsalinSdk::OrsalinSDK::Reset();
    mLogouts = std::make_shared<LogoutCounter>();
    (void)Events::Subscribe(EventEnum::Logout, mLogouts, &LogoutCounter::OnLogout);
  }
  ~SettingsScreenTest() override {
    Events::Clear();
    OrsalinSdk::OrsalinSDK::Reset();
    NativeBridge::SetRuntime(nullptr);
    LoginHooks::Reset();
    Addresses::Reset();
    Defines::ResetSwitches();
    LocalSettings::Reset();
    LocalPlayer::Clear();
    Localization::Reset();
  }
  // The build's switches, then the account's e-mail address ("" for none).
  static void Build(AuthenticationPipline pipeline, Company company, const std::string& email = "") {
    Defines::AuthPipeline = pipeline;
    Defines::BuildForCompany = company;
    LocalPlayerTestAccess::account().mEmailAddress = email;
    // The language is chosen again, among those this build offers, on the next read.
    Localization::Reset();
    Localization::Load(kSettingsTexts);
  }
  UISystemSettings* Open() { return OpenScreen<UISystemSettings>(); }
  void Push(std::initializer_list<TestFrame> frames) {
    test_support::PushFrames(mWorld, *mClient, frames, [this] { Step(); });
  }
  static TestFrame LinkReply(uint16_t code) { return TestFrame(kLinkEmail).U16(code); }
  // The ids of the requests sent since the last look.
  std::vector<uint16_t> Sent() {
    std::vector<uint16_t> ids;
    for (const ReceivedFrame& frame : test_support::SentSinceLastLook(mWorld, *mClient)) ids.push_back(frame.id);
    return ids;
  }
  static UISystemPopupBox* Popup() {
    UISystemPopupBox* box = UISystem::Get<UISystemPopupBox>();
    return box && !box->closing() ? box : nullptr;
  }
  static std::string PopupText() {
    UISystemPopupBox* box = Popup();
    const Text* text = box ? box->gameObject().GetComponentAt<Text>("Window/TextField") : nullptr;
    return text ? text->text() : "<no popup>";
  }
  static bool PopupOkUsable() {
    UISystemPopupBox* box = Popup();
    const Button* ok = box ? box->gameObject().GetComponentAt<Button>("Window/ButtonLayout/ButtonOK") : nullptr;
    return ok && ok->interactable();
  }
  bool Answer(bool ok) {
    UISystemPopupBox* box = Popup();
    if (!box) return false;
    const std::string path = ok ? "/Window/ButtonLayout/ButtonOK" : "/Window/ButtonLayout/ButtonCancel";
    const bool tapped = Tap(box->gameObject().Path() + path);
    Seconds(2.5f);
    return tapped;
  }
  std::string SdkTrace() const { return mStandIns->Trace(); }

  std::shared_ptr<NativeStandIns> mStandIns;
  std::shared_ptr<LogoutCounter> mLogouts;
};

// The rows of each build: the language button, the e-mail rows, the logout label.
TEST_F(SettingsScreenTest, EachBuildShowsItsRows) {
  struct Case {
    const char* what;
    AuthenticationPipline pipeline;
    Company company;
    const char* email;
    bool languageButton, unlinked, linked;
    const char* logout;
    const char* language;  // the one language or the default of the build
  };
  const Case cases[] = {
      {"Default, no e-mail", AuthenticationPipline::Default, Company::Tarnvel, "", true, true, false, "Log out",
       "English"},
      {"Default, linked", AuthenticationPipline::Default, Company::Tarnvel, "anna@example.com", true, false, true,
       "Log out", "English"},
      {"Quicksdk: one language, no e-mail", AuthenticationPipline::Quicksdk, Company::Tarnvel, "", false, false, false,
       "Log out", "Simplified"},
      {"company build: no e-mail", AuthenticationPipline::Default, Company::Brasko, "", true, false, false, "Log out",
       "Traditional"},
      {"publisher SDK", AuthenticationPipline::OrsalinSDK, Company::Brasko, "anna@example.com", true, false, false,
       "Switch account", "Traditional"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Build(c.pipeline, c.company, c.email);
    UISystemSettings* screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Shown(*screen, "Window/Language/ButtonChange"), c.languageButton);
    EXPECT_EQ(Shown(*screen, "Window/Email/Unlinked"), c.unlinked);
    EXPECT_EQ(Shown(*screen, "Window/Email/Linked"), c.linked);
    EXPECT_EQ(Shown(*screen, "Window/Email"), c.unlinked || c.linked);
    if (c.linked) {
      EXPECT_EQ(TextAt(*screen, "Window/Email/Linked/Address"), "Linked: an***@example.com");
    }
    EXPECT_EQ(TextAt(*screen, "Window/ButtonLogout/Label"), c.logout);
    EXPECT_EQ(TextAt(*screen, "Window/Language/Value"), c.language);
    screen->Close(0.0f);
    Seconds(3.0f);
  }
}

// The aggregator logs out after its confirmation; the company build opens the publisher's
// switcher at once; the default build confirms, with OK locked for 4 s when no e-mail is
// linked, and then sends the logout and raises the bus's Logout.
TEST_F(SettingsScreenTest, EachBuildLogsOutByItsOwnRoad) {
  {
    SCOPED_TRACE("Quicksdk");
    Build(AuthenticationPipline::Quicksdk, Company::Tarnvel);
    UISystemSettings* screen = Open();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(TapAt(*screen, "Window/ButtonLogout"));
    EXPECT_EQ(PopupText(), "Quick, sure?");
    ASSERT_TRUE(Answer(false));
    EXPECT_EQ(SdkTrace().find("Logout"), std::string::npos) << SdkTrace();
    ASSERT_TRUE(TapAt(*screen, "Window/ButtonLogout"));
    ASSERT_TRUE(Answer(true));
    EXPECT_NE(SdkTrace().find("org.squadclient.sdk.Aggregator::logout"), std::string::npos) << SdkTrace();
    EXPECT_TRUE(Sent().empty()) << "the aggregator's callback ends the session";
    screen->Close(0.0f);
    Seconds(3.0f);
  }
  {
    SCOPED_TRACE("company build");
    mStandIns->ClearCalls();
    Build(AuthenticationPipline::Default, Company::Brasko);
    UISystemSettings* screen = Open();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(TapAt(*screen, "Window/ButtonLogout"));
    EXPECT_EQ(Popup(), nullptr) << "no question";
    // The publisher names its account switcher "accountManger".
    EXPECT_NE(SdkTrace().find("org.squadclient.Activity.accountManger()"), std::string::npos) << SdkTrace();
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(mLogouts->raised, 0);
    screen->Close(0.0f);
    Seconds(3.0f);
  }
  {
    SCOPED_TRACE("default build, linked: the plain confirmation");
    Build(AuthenticationPipline::Default, Company::Tarnvel, "anna@example.com");
    UISystemSettings* screen = Open();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(TapAt(*screen, "Window/ButtonLogout"));
    EXPECT_EQ(PopupText(), "Sure?");
    EXPECT_TRUE(PopupOkUsable());
    ASSERT_TRUE(Answer(false));
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(mLogouts->raised, 0);
    screen->Close(0.0f);
    Seconds(3.0f);
  }
  {
    SCOPED_TRACE("default build, not linked: OK locked for 4 s");
    Build(AuthenticationPipline::Default, Company::Tarnvel);
    UISystemSettings* screen = Open();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(TapAt(*screen, "Window/ButtonLogout"));
    EXPECT_EQ(PopupText(), "Not linked, sure?");
    EXPECT_FALSE(PopupOkUsable());
    Seconds(3.5f);
    EXPECT_FALSE(PopupOkUsable()) << "still locked after 3.5 s";
    Seconds(1.0f);
    EXPECT_TRUE(PopupOkUsable());
    ASSERT_TRUE(Answer(true));
    EXPECT_EQ(Sent(), std::vector<uint16_t>{kLogout});
    EXPECT_EQ(mLogouts->raised, 1);
  }
}

// The link sends the dialog's address and code and logs neither; the reply's code decides
// what follows; a success with no dialog open only redraws the rows.
TEST_F(SettingsScreenTest, TheLinkReplyClosesTheDialogOnSuccessAndExplainsEachFailure) {
  struct Case {
    uint16_t code;
    const char* popup;  // null: none
    bool dialogCloses;
  };
  const Case cases[] = {
      {0, nullptr, true}, {16, "Expired", false}, {17, "Wrong", false}, {18, "In use", false}, {19, nullptr, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    Build(AuthenticationPipline::Default, Company::Tarnvel);
    UISystemSettings* screen = Open();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(TapAt(*screen, "Window/Email/Unlinked/ButtonLink"));
    Step(3);
    auto* dialog = UISystem::Get<UISystemEmailVerification>();
    ASSERT_NE(dialog, nullptr);
    dialog->gameObject().GetComponentAt<InputField>("Window/InputField")->SetText("anna@example.com");
    dialog->gameObject().GetComponentAt<InputField>("Window/InputFieldCode")->SetText("918273");
    {
      LogCapture log;
      dialog->OnButtonConfirm();
      Step();
      EXPECT_EQ(Sent(), std::vector<uint16_t>{kLinkEmail});
      EXPECT_FALSE(log.Contains("anna@example.com"));
      EXPECT_FALSE(log.Contains("918273"));
    }
    // The server sends the account record with the address before a successful reply.
    if (c.code == 0) LocalPlayerTestAccess::account().mEmailAddress = "anna@example.com";
    Push({LinkReply(c.code)});
    EXPECT_EQ(PopupText(), c.popup ? c.popup : "<no popup>");
    EXPECT_EQ(dialog->closing(), c.dialogCloses);
    EXPECT_EQ(Shown(*screen, "Window/Email/Linked"), c.code == 0);
    EXPECT_EQ(Shown(*screen, "Window/Email/Unlinked"), c.code != 0);
    if (Popup()) {
      ASSERT_TRUE(Answer(true));
    }
    if (!dialog->closing()) dialog->Close(0.0f);
    screen->Close(0.0f);
    Seconds(3.0f);
  }
  {
    SCOPED_TRACE("success with no dialog open");
    LocalPlayerTestAccess::account().mEmailAddress = "";
    UISystemSettings* screen = Open();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(Shown(*screen, "Window/Email/Unlinked"));
    LocalPlayerTestAccess::account().mEmailAddress = "bo@example.com";
    Push({LinkReply(0)});
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(UISystem::Get<UISystemEmailVerification>(), nullptr);
    EXPECT_TRUE(Shown(*screen, "Window/Email/Linked"));
    EXPECT_EQ(TextAt(*screen, "Window/Email/Linked/Address"), "Linked: b***@example.com");
    // The address is the server's text: it cannot open a rich-text tag.
    LocalPlayerTestAccess::account().mEmailAddress = "<b>x@example.com";
    Push({LinkReply(0)});
    EXPECT_EQ(TextAt(*screen, "Window/Email/Linked/Address"), "Linked: <\u200Bb***@example.com");
  }
}

// The screen hears 164 only while it exists: afterwards the reply reaches nothing and the
// subscription is gone.
TEST_F(SettingsScreenTest, ALinkReplyAfterTheScreenClosedReachesNothing) {
  Build(AuthenticationPipline::Default, Company::Tarnvel);
  UISystemSettings* screen = Open();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(mWorld.HasHandler(PlayerMessage::PlayerLinkEmail));
  screen->Close(0.0f);
  Seconds(3.0f);
  ASSERT_EQ(UISystem::Get<UISystemSettings>(), nullptr);
  EXPECT_FALSE(mWorld.HasHandler(PlayerMessage::PlayerLinkEmail));
  Push({LinkReply(16)});
  EXPECT_EQ(Popup(), nullptr);
}

// Picking the current language does nothing; another one asks first: Cancel keeps the
// language, OK stores it, leaves the castle session and restarts from the entrance,
// without a logout.
TEST_F(SettingsScreenTest, ALanguageChangeAsksFirstAndRestartsFromTheEntrance) {
  Build(AuthenticationPipline::Default, Company::Tarnvel);
  std::vector<std::string> calls;
  LoginHooks::exitCastleSession = [&calls] { calls.push_back("exit castle"); };
  LoginHooks::loadEntrance = [&calls] { calls.push_back("entrance"); };
  UISystemSettings* screen = Open();
  ASSERT_NE(screen, nullptr);
  const SystemLanguage before = Localization::language();
  ASSERT_EQ(before, SystemLanguage::English);

  ASSERT_TRUE(TapAt(*screen, "Window/Language/ButtonChange"));
  Step(3);
  auto* picker = UISystem::Get<UISystemOptionPicker>();
  ASSERT_NE(picker, nullptr);
  ASSERT_EQ(picker->options().size(), Localization::supportedLanguages().size());
  ASSERT_TRUE(Tap(picker->options()[0]->Path()));  // English, the current one
  Seconds(2.5f);
  EXPECT_EQ(Popup(), nullptr);

  screen->OnLanguagePicked(1);
  EXPECT_EQ(screen->languageIndex(), 1);
  EXPECT_EQ(PopupText(), "Restart?");
  ASSERT_TRUE(Answer(false));
  EXPECT_EQ(Localization::language(), before);
  EXPECT_FALSE(Preferences::HasKey("Language"));
  EXPECT_TRUE(calls.empty());

  screen->OnLanguagePicked(1);
  ASSERT_TRUE(Answer(true));
  EXPECT_EQ(Localization::language(), SystemLanguage::ChineseSimplified);
  EXPECT_EQ(Preferences::GetInt("Language"), static_cast<int32_t>(SystemLanguage::ChineseSimplified));
  EXPECT_EQ(calls, (std::vector<std::string>{"exit castle", "entrance"}));
  EXPECT_TRUE(Sent().empty()) << "no logout request";
}

// The toggles and sliders write the settings at once, per account where the settings are
// the account's; a toggle turning off changes nothing; hiding the VIP level drops the own
// brief and tells the server.
TEST_F(SettingsScreenTest, TogglesAndSlidersWriteTheSettingsAtOnce) {
  Build(AuthenticationPipline::Default, Company::Tarnvel);
  UISystemSettings* screen = Open();
  ASSERT_NE(screen, nullptr);
  GameObject& root = screen->gameObject();
  const auto toggle = [&root](const std::string& path) { return root.GetComponentAt<Toggle>(path); };
  ASSERT_EQ(LocalSettings::graphicsLevel(), 2);
  EXPECT_TRUE(toggle("Window/Graphics/Group/2")->isOn());
  EXPECT_TRUE(Shown(*screen, "Window/Graphics/Group/2/Box/Checkmark"));
  EXPECT_FALSE(Shown(*screen, "Window/Graphics/Group/0/Box/Checkmark"));

  screen->OnToggleGraphics(false);
  EXPECT_EQ(LocalSettings::graphicsLevel(), 2) << "an 'off' changes nothing";
  ASSERT_TRUE(TapAt(*screen, "Window/Graphics/Group/0"));
  EXPECT_EQ(LocalSettings::graphicsLevel(), 0);
  EXPECT_EQ(Preferences::GetInt("graphics_level_4711", -1), 0);
  EXPECT_FALSE(toggle("Window/Graphics/Group/2")->isOn());
  EXPECT_TRUE(Shown(*screen, "Window/Graphics/Group/0/Box/Checkmark"));
  EXPECT_FALSE(Shown(*screen, "Window/Graphics/Group/2/Box/Checkmark"));

  ASSERT_TRUE(TapAt(*screen, "Window/Framerate/Group/0"));
  EXPECT_EQ(LocalSettings::framerateLevel(), 0);
  EXPECT_EQ(Preferences::GetInt("framerate_level_4711", -1), 0);

  root.GetComponentAt<Slider>("Window/Music/Slider")->SetValue(0.25f);
  root.GetComponentAt<Slider>("Window/Sfx/Slider")->SetValue(0.5f);
  EXPECT_FLOAT_EQ(LocalSettings::musicVolume(), 0.25f);
  EXPECT_FLOAT_EQ(Preferences::GetFloat("music_volume"), 0.25f);
  EXPECT_FLOAT_EQ(Preferences::GetFloat("sfx_volume"), 0.5f);

  // The own brief, built from the account record, is dropped so widgets build it anew.
  AccountBriefCache::Bind(kPlayer, [](const DataStructure::AccountBrief*) { return true; });
  ASSERT_NE(AccountBriefCache::GetBrief(kPlayer), nullptr);
  (void)Sent();
  ASSERT_TRUE(TapAt(*screen, "Window/HideVip/Toggle"));
  EXPECT_TRUE(LocalSettings::hideVipInfo());
  EXPECT_EQ(Preferences::GetInt("hide_vip_info_4711", -1), 1);
  EXPECT_EQ(AccountBriefCache::GetBrief(kPlayer), nullptr);
  EXPECT_EQ(Sent(), std::vector<uint16_t>{kHideVip});
  EXPECT_TRUE(Shown(*screen, "Window/HideVip/Toggle/Box/Checkmark"));
  ASSERT_TRUE(TapAt(*screen, "Window/HideVip/Toggle"));
  EXPECT_FALSE(LocalSettings::hideVipInfo());
  EXPECT_EQ(Sent(), std::vector<uint16_t>{kHideVip}) << "every change is sent";
}

// The privacy policy opens only an http or https address.
TEST_F(SettingsScreenTest, ThePrivacyPolicyOpensOnlyAWebAddress) {
  std::vector<std::string> opened;
  LoginHooks::openUrl = [&opened](const std::string& url) { opened.push_back(url); };
  Build(AuthenticationPipline::Default, Company::Tarnvel);
  UISystemSettings* screen = Open();
  ASSERT_NE(screen, nullptr);
  for (const char* url : {"https://example.com/privacy", "http://example.com/p", "javascript:alert(1)",
                          "file:///etc/passwd", "example.com/privacy", ""}) {
    AddressGroup group;
    group.mPrivacyPolicyUrl = url;
    Addresses::UseGroup(group);
    ASSERT_TRUE(TapAt(*screen, "Window/ButtonPrivacy"));
  }
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/privacy", "http://example.com/p"}));
}

TEST(SettingsMaskedAddressTest, KeepsTwoCharactersOfTheLocalPartAndTheDomain) {
  struct Case {
    const char* address;
    const char* shown;
  };
  for (const Case& c : {Case{"anna@example.com", "an***@example.com"}, Case{"bo@example.com", "b***@example.com"},
                        Case{"x@example.com", "x***@example.com"}, Case{"no-at-sign", "***"},
                        Case{"@example.com", "***"}, Case{"a.b@c@example.com", "a.***@example.com"},
                        Case{"李小龍@example.com", "李小***@example.com"}, Case{"", "***"}}) {
    SCOPED_TRACE(c.address);
    EXPECT_EQ(UISystemSettings::MaskedEmailAddress(c.address), c.shown);
  }
}

}  // namespace settings_screen_tests
