// The account details built from their scene over the sample tables, the account cache
// and the compendium on a loopback world connection: the main page (the nickname as
// typed, the level, the stamina and its two recovery times at a known server time), the
// avatar picker with the server's 17 that closes it, the rename dialog with its limit and
// its censorship, the any-message hook given back on close, the road back from the server
// switch, and the dashboard's name plate that opens the screen from the hub.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "WorldScreenFixture.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "events/EventsComponents.h"
#include "events/UISystemAccountDetails.h"
#include "hub/HubComponents.h"
#include "login/LoginHooks.h"
#include "login/UISystemSwitchServers.h"
#include "model/AccountInfo.h"
#include "model/WireBlob.h"
#include "net/NetReader.h"
#include "net/PlayerMessage.h"
#include "net/ServerReplication.h"
#include "platform/InputField.h"
#include "platform/SceneManager.h"
#include "state/LocalCompendium.h"
#include "state/LocalPlayer.h"
#include "state/LocalPlayerTestAccess.h"
#include "support/ConfigurationBody.h"
#include "support/ShownText.h"
#include "tables/CensorshipTable.h"
#include "ui/framework/BubbleManager.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UIStatics.h"
#include "ui/framework/UISystemTextInput.h"
#include "ui/widgets/UIModuleResourcePanel.h"
#include "ui/widgets/UISystemDashboard.h"
#include "ui/widgets/UISystemTray.h"

namespace account_details_tests {

constexpr int64_t kNow = 1'767'000'000;
constexpr uint16_t kAvatarUpdate = static_cast<uint16_t>(PlayerMessage::AvatarUpdate);
constexpr uint16_t kNicknameUpdate = static_cast<uint16_t>(PlayerMessage::NicknameUpdate);
constexpr int16_t kRegen = 360;  // six minutes a point
constexpr const char* kDetailsTexts =
    "level_expression_abbrev=Lv{0}\nplayer_vip_label=VIP\nspan_day=d\nspan_hour=h\nspan_min=m\nspan_sec=s\n"
    "misc_nickname_input_censored=Not allowed\nmilestone_name_2=Veteran\npersonal_nickname_change=Rename\n"
    "hub_tab_castle=Castle\n";

class AccountDetailsTest : public WorldScreenTest {
 protected:
  AccountDetailsTest() : WorldScreenTest(kNow) {
    RegisterEventsComponents();
    Localization::Load(kDetailsTexts);
    LocalPlayer::Clear();
    LocalCompendium::Clear();
  }
  void SetUp() override {
    WorldScreenTest::SetUp();
    AddCaches();
    SetRegenDuration(kRegen);
    SetAccount();
  }
  ~AccountDetailsTest() override {
    LocalPlayer::Clear();
    LocalCompendium::Clear();
    CensorshipTable().Load("", false);
  }

  void AddCaches() {
    GameObject* caches = GameObject::Create("Caches");
    (void)caches->AddComponent<LocalPlayer>();
    (void)caches->AddComponent<LocalCompendium>();
    Step();
  }
  static void SetAccount() {
    LocalPlayer::Setup(1234, 7);
    DataStructure::AccountInfo& account = LocalPlayerTestAccess::account();
    account.mNickname = "<b>Ann</b>";
    account.mAvatar = 101;
    account.mLevel = 30;
    account.mExperience = 120;
    account.mMilestone = 2;
    account.mStamina = 0;
    account.mStaminaConsumeTime = kNow;
  }
  // The server's player module with its regeneration interval, the rest 0.
  static void SetRegenDuration(int16_t seconds) {
    std::vector<uint8_t> body = test_support::EmptyConfiguration();
    const std::size_t at = test_support::ConfigurationOffset(
        body, [](const ServerConfiguration& c) { return c.mPlayerModule.mStaminaRegenDuration == 1; });
    ASSERT_LT(at + 1, body.size());
    body[at] = static_cast<uint8_t>(seconds & 0xFF);
    body[at + 1] = static_cast<uint8_t>(seconds >> 8 & 0xFF);
    NetReader reader(body);
    ServerReplication().HandleServerConfigurationLoad(reader);
    ASSERT_EQ(ServerReplication::playerModule().mStaminaRegenDuration, seconds);
  }
  // Heroes the player has owned: each with every skin when skins is set.
  static void Owned(std::initializer_list<int32_t> kinds, bool skins = false) {
    for (const int32_t kind : kinds) {
      WireBlob body;
      body.I32(kind).I16(3).I16(0).I32(skins ? -1 : 0).I32(1);
      NetReader reader(body.bytes());
      LocalCompendium().HandleCompendiumUpdate(reader);
    }
  }
  void Push(std::initializer_list<TestFrame> frames) {
    test_support::PushFrames(mWorld, *mClient, frames, [this] { Step(); });
  }
  void CloseScreen(UISystemAccountDetails& screen) {
    screen.Close(0.0f);
    Seconds(3.0f);
  }
  static std::vector<int32_t> EntryKinds(const UISystemAccountDetails& screen) {
    std::vector<int32_t> kinds;
    for (const auto& entry : screen.avatarEntries()) kinds.push_back(entry->mData->mKind);
    return kinds;
  }
  // The frames of the kind sent since the last look.
  int SentCount(uint16_t id) { return static_cast<int>(SentFirstValues(id).size()); }
  void TypeAndSubmit(const std::string& name) {
    UISystemTextInput* dialog = UISystem::Get<UISystemTextInput>();
    ASSERT_NE(dialog, nullptr);
    dialog->gameObject().GetComponentAt<InputField>("Window/InputField")->SetText(name);
    ASSERT_TRUE(TapAt(*dialog, "Window/ButtonLayout/ButtonOK"));
    Step(3);
  }
};

// The main page at a known server time: the account's values, and the stamina's two
// recovery times from the last use of stamina and the regeneration interval.
TEST_F(AccountDetailsTest, TheMainPageShowsTheAccountAndTheStaminaTimesAtTheServerTime) {
  const int32_t limit = LocalPlayer::staminaLimit();
  ASSERT_GT(limit, 3);
  DataStructure::AccountInfo& account = LocalPlayerTestAccess::account();
  account.mStamina = static_cast<int16_t>(limit - 3);
  account.mStaminaConsumeTime = kNow - 100;  // 100 s into the current point
  auto* screen = OpenScreen<UISystemAccountDetails>();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->mainShown());
  EXPECT_FALSE(screen->pickerShown());
  // The player's own name is never read as markup.
  EXPECT_EQ(ShownText(screen->gameObject().GetComponentAt<Text>("Main/Frame/Nickname")), "<b>Ann</b>");
  EXPECT_EQ(TextAt(*screen, "Main/Frame/ID"), "ID: 1234");
  EXPECT_EQ(TextAt(*screen, "Main/Frame/VipFrame/VIPLabel"), "VIP");
  EXPECT_EQ(TextAt(*screen, "Main/Frame/Level"), "Lv30");
  const auto row = LocalPlayer::levelData();
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(TextAt(*screen, "Main/Frame/Exp/Value"), TextFormat::Format("120/{0:N0}", row->mExperience))
      << "whole numbers with thousands separators";
  EXPECT_EQ(TextAt(*screen, "Main/Frame/Milestone/Label"), "Veteran");
  EXPECT_EQ(TextAt(*screen, "Main/Frame/Stamina/Value"), std::to_string(limit - 3) + "/" + std::to_string(limit));
  EXPECT_EQ(TextAt(*screen, "Main/Frame/Stamina/Next"), "4m20s");   // 360 - 100
  EXPECT_EQ(TextAt(*screen, "Main/Frame/Stamina/Full"), "16m20s");  // 260 + 2 x 360

  // The times follow the clock every frame; a point regained moves the count up.
  mClock->Advance(270.0);
  Step();
  EXPECT_EQ(TextAt(*screen, "Main/Frame/Stamina/Value"), std::to_string(limit - 2) + "/" + std::to_string(limit));
  EXPECT_EQ(TextAt(*screen, "Main/Frame/Stamina/Next"), "5m50s");
  EXPECT_EQ(TextAt(*screen, "Main/Frame/Stamina/Full"), "11m50s");
  CloseScreen(*screen);
}

// The settings button carries the e-mail link's bubble while no address is linked.
TEST_F(AccountDetailsTest, TheSettingsButtonShowsTheEmailBubbleWhileNoAddressIsLinked) {
  BubbleManager* manager = GameObject::Create("Managers")->AddComponent<BubbleManager>();
  manager->SetBubbleTemplate("Prefabs/Common/Bubble");
  Step();
  auto* screen = OpenScreen<UISystemAccountDetails>();
  ASSERT_NE(screen, nullptr);
  const GameObject* root = screen->gameObject().Find("Main/Frame/ButtonSettings/BubbleRoot");
  ASSERT_NE(root, nullptr);
  Seconds(0.5f);
  EXPECT_NE(BubbleManager::BadgeOf(root), nullptr);
  LocalPlayerTestAccess::account().mEmailAddress = "ann@example.com";
  Seconds(0.5f);
  const GameObject* badge = BubbleManager::BadgeOf(root);
  EXPECT_TRUE(!badge || !badge->activeSelf());
  CloseScreen(*screen);
}

// A full bar, one above the limit and a server without regeneration (interval 0) show
// "-" for both times; none divides by zero.
TEST_F(AccountDetailsTest, AFullBarOrNoRegenerationShowsADashForBothTimes) {
  struct Case {
    const char* what;
    int32_t belowLimit;
    int16_t regen;
  };
  const Case cases[] = {
      {"full", 0, kRegen},
      {"above the limit", -5, kRegen},
      {"no regeneration", 4, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetRegenDuration(c.regen);
    LocalPlayerTestAccess::account().mStamina = static_cast<int16_t>(LocalPlayer::staminaLimit() - c.belowLimit);
    auto* screen = OpenScreen<UISystemAccountDetails>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(TextAt(*screen, "Main/Frame/Stamina/Next"), "-");
    EXPECT_EQ(TextAt(*screen, "Main/Frame/Stamina/Full"), "-");
    CloseScreen(*screen);
  }
  // The rule itself at the edges: a consume time ahead of the clock still gives a time
  // within one interval.
  const auto ahead = UISystemAccountDetails::ComputeStaminaTimes(5, 10, kNow + 50, kNow, 360);
  EXPECT_EQ(ahead.next, 50);
  EXPECT_EQ(ahead.full, 50 + 4 * 360);
}

// The picker lists the avatars of owned heroes and skins in table order with the current
// one checked; the current one sends nothing, another sends 17 and the server's 17 brings
// the main page back with the new avatar. The entries stay as built while the screen is
// open, even when the compendium grows.
TEST_F(AccountDetailsTest, ThePickerSendsAnotherAvatarAndTheServersReplyReturnsToTheMainPage) {
  Owned({101}, true);
  Owned({104});
  auto* screen = OpenScreen<UISystemAccountDetails>();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(TapAt(*screen, "Main/Frame/AvatarFrame"));
  EXPECT_TRUE(screen->pickerShown());
  Seconds(0.5f);
  EXPECT_FALSE(screen->mainShown()) << "the main page goes 0.4 s after the picker opens";
  EXPECT_EQ(EntryKinds(*screen), (std::vector<int32_t>{101, 104, 201}));
  ASSERT_EQ(screen->avatarEntries().size(), 3u);
  EXPECT_TRUE(screen->avatarEntries()[0]->mCheckmark->activeSelf());
  EXPECT_FALSE(screen->avatarEntries()[1]->mCheckmark->activeSelf());
  (void)SentCount(kAvatarUpdate);

  // The avatar in use: nothing goes out, the main page comes back.
  ASSERT_TRUE(Tap(screen->avatarEntries()[0]->mRoot->Path()));
  EXPECT_TRUE(screen->mainShown());
  Seconds(0.5f);
  EXPECT_FALSE(screen->pickerShown());
  EXPECT_EQ(SentCount(kAvatarUpdate), 0);

  // Another avatar: the request, and the picker stays until the server answers.
  Owned({102});  // owned meanwhile: not listed before the screen opens again
  ASSERT_TRUE(TapAt(*screen, "Main/Frame/AvatarFrame"));
  EXPECT_EQ(screen->avatarEntries().size(), 3u);
  ASSERT_TRUE(Tap(screen->avatarEntries()[2]->mRoot->Path()));
  EXPECT_EQ(SentFirstValues(kAvatarUpdate), (std::vector<int32_t>{201}));
  Seconds(0.5f);
  EXPECT_TRUE(screen->pickerShown());
  Push({TestFrame(kAvatarUpdate).I32(201)});
  EXPECT_EQ(LocalPlayer::accountInfo()->mAvatar, 201);
  EXPECT_TRUE(screen->mainShown());
  Seconds(0.5f);
  EXPECT_FALSE(screen->pickerShown());
  ASSERT_TRUE(TapAt(*screen, "Main/Frame/AvatarFrame"));
  EXPECT_TRUE(screen->avatarEntries()[2]->mCheckmark->activeSelf());
  EXPECT_FALSE(screen->avatarEntries()[0]->mCheckmark->activeSelf());
  CloseScreen(*screen);
}

TEST_F(AccountDetailsTest, APlayerOwningNoneOfTheHeroesGetsAnEmptyPicker) {
  auto* screen = OpenScreen<UISystemAccountDetails>();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(TapAt(*screen, "Main/Frame/AvatarFrame"));
  EXPECT_TRUE(screen->pickerShown());
  EXPECT_TRUE(screen->avatarEntries().empty());
  EXPECT_FALSE(Shown(*screen, "AvatarPicker/Frame/Scroll/Viewport/Content/Template"));
  CloseScreen(*screen);
}

// The rename dialog: 16 UTF-16 units at most, a character of two units never cut in
// half; markup refused; a censored name refused only in Simplified Chinese, with the
// popup and the dialog kept open; the server's 33 redraws the name.
TEST_F(AccountDetailsTest, RenameIsLimitedAndCensoredOnlyInSimplifiedChinese) {
  auto* screen = OpenScreen<UISystemAccountDetails>();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(TapAt(*screen, "Main/Frame/ButtonRename"));
  Step(5);
  UISystemTextInput* dialog = UISystem::Get<UISystemTextInput>();
  ASSERT_NE(dialog, nullptr);
  InputField* field = dialog->gameObject().GetComponentAt<InputField>("Window/InputField");
  field->SetText("ABCDEFGHIJKLMNOPQ");
  EXPECT_EQ(field->text(), "ABCDEFGHIJKLMNOP");
  field->SetText("ABCDEFGHIJKLMNO\xF0\x9F\x98\x80");  // 15 units and a pair: the pair does not fit
  EXPECT_EQ(field->text(), "ABCDEFGHIJKLMNO");
  (void)SentCount(kNicknameUpdate);

  CensorshipTable().Load("1\tgrim\n", false);
  TypeAndSubmit("<i>x</i>");
  EXPECT_EQ(SentCount(kNicknameUpdate), 0);
  Localization::SetLanguage(SystemLanguage::ChineseSimplified);
  Localization::Parse(kDetailsTexts);
  TypeAndSubmit("Agrimus");
  EXPECT_EQ(PopupText(), "Not allowed");
  EXPECT_NE(UISystem::Get<UISystemTextInput>(), nullptr) << "the dialog stays open";
  EXPECT_EQ(SentCount(kNicknameUpdate), 0);
  TapPopup("ButtonOK");

  // In traditional Chinese (or English) the same name goes out and the dialog closes.
  Localization::SetLanguage(SystemLanguage::ChineseTraditional);
  Localization::Parse(kDetailsTexts);
  TypeAndSubmit("Agrimus");
  EXPECT_EQ(SentCount(kNicknameUpdate), 1);
  Seconds(3.0f);
  EXPECT_EQ(UISystem::Get<UISystemTextInput>(), nullptr);
  Push({TestFrame(kNicknameUpdate).Utf16(u"Agrimus")});
  EXPECT_EQ(TextAt(*screen, "Main/Frame/Nickname"), "Agrimus");
  CloseScreen(*screen);
}

// The any-message hook lives while the screen is open: after close a 17 reaches only the
// account cache, and the connection holds no listener of the screen.
TEST_F(AccountDetailsTest, ClosingGivesTheAnyMessageHookBack) {
  const int before = mWorld.OnAnyMessage.count();
  auto* screen = OpenScreen<UISystemAccountDetails>();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(mWorld.OnAnyMessage.count(), before + 1);
  CloseScreen(*screen);
  EXPECT_EQ(UISystem::Get<UISystemAccountDetails>(), nullptr);
  EXPECT_EQ(mWorld.OnAnyMessage.count(), before);
  Push({TestFrame(kAvatarUpdate).I32(104)});
  EXPECT_EQ(LocalPlayer::accountInfo()->mAvatar, 104);
}

// The server button opens the switch and closes the screen; the switch's close brings the
// account details back, once, and the player profile when the switch came from elsewhere.
TEST_F(AccountDetailsTest, TheServerSwitchLeadsBackToTheAccountDetails) {
  UISystemSwitchServers::Register();
  int profileOpenings = 0;
  // As the client's start-up fills it.
  LoginHooks::openPlayerProfile = [&profileOpenings] {
    if (!UISystemAccountDetails::ReopenAfterServerSwitch()) ++profileOpenings;
  };
  auto* screen = OpenScreen<UISystemAccountDetails>();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(TapAt(*screen, "Main/Frame/ButtonServer"));
  EXPECT_TRUE(screen->closing());
  Seconds(3.0f);
  EXPECT_EQ(UISystem::Get<UISystemAccountDetails>(), nullptr);
  auto* servers = UISystem::Get<UISystemSwitchServers>();
  ASSERT_NE(servers, nullptr);
  ASSERT_TRUE(TapAt(*servers, "Window/ButtonClose"));
  Seconds(1.0f);
  EXPECT_NE(UISystem::Get<UISystemAccountDetails>(), nullptr);
  EXPECT_EQ(profileOpenings, 0);

  // A switch opened by another screen goes back to the profile.
  CloseScreen(*UISystem::Get<UISystemAccountDetails>());
  UISystemSwitchServers::Show();
  Seconds(1.0f);
  servers = UISystem::Get<UISystemSwitchServers>();
  ASSERT_NE(servers, nullptr);
  ASSERT_TRUE(TapAt(*servers, "Window/ButtonClose"));
  Seconds(1.0f);
  EXPECT_EQ(UISystem::Get<UISystemAccountDetails>(), nullptr);
  EXPECT_EQ(profileOpenings, 1);
  LoginHooks::openPlayerProfile = nullptr;
}

// From the hub: the dashboard's name plate opens the account details, its avatar still the
// player profile; closing refreshes the dashboard with the new nickname.
TEST_F(AccountDetailsTest, TheDashboardsNamePlateOpensTheScreenFromTheHub) {
  RegisterHubComponents();
  UIModuleResourcePanel::ResetStatics();
  UISystemTray::ResetStatics();
  SceneManager::LoadScene("Castle", LoadSceneMode::Single);
  Step(40);
  ASSERT_NE(UISystemDashboard::Instance(), nullptr);
  AddCaches();  // the single scene took the caches with it
  SetAccount();
  ASSERT_TRUE(Tap("Canvas/Dashboard/NamePlate"));
  Step(5);
  auto* screen = UISystem::Get<UISystemAccountDetails>();
  ASSERT_NE(screen, nullptr);
  LocalPlayerTestAccess::account().mNickname = "Bea";
  CloseScreen(*screen);
  const Text* name = UIStatics::mainCanvas()->gameObject().GetComponentAt<Text>("Dashboard/NameFrame/Name");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(ShownText(name), "Bea");
}

}  // namespace account_details_tests
