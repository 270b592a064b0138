// The player profile after a login against the scripted servers, opened from the
// dashboard's account button: the account section (the nickname shown as typed), the
// avatar selector and the server's confirmation that closes it, the nickname input's
// checks, and the talent button's notice of new common talent books, whose count is
// kept on the device across a restart.

#include <string>

#include "heroes/advancement/UISystemCharacter.h"
#include "heroes/advancement/UISystemTalentTree.h"
#include "login/AdvancementFixture.h"
#include "model/AccountInfo.h"
#include "platform/InputField.h"
#include "state/LocalCache.h"
#include "state/LocalCompendium.h"
#include "state/LocalPlayer.h"
#include "support/ShownText.h"
#include "tables/CensorshipTable.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/framework/UISystemTextInput.h"

namespace player_profile_tests {

constexpr uint16_t kAvatarUpdate = 17;
constexpr uint16_t kNicknameUpdate = 33;
constexpr uint16_t kTalentPointUpdate = 28;

constexpr const char* kAccount =
    "{mNickname=\"<b>Ann</b>\" mCurrentChapter=1002 mLevel=30 mExperience=12345 mAvatar=101 mMoney=[5000, 120] "
    "mGuideStep=5}";
constexpr const char* kTexts =
    "curr_server_name_display=Server: {0}\nlevel_expression_abbrev=Lv{0}\n"
    "misc_nickname_input_censored=Not allowed\nnew_commontalent_rewards=New books: {0}\nok=OK\n";

class PlayerProfileTest : public AdvancementFixture {
 protected:
  PlayerProfileTest() : AdvancementFixture(kTexts) {
    GameObject* cache = GameObject::Create("CompendiumCache");
    SceneManager::KeepAcrossScenes(cache);
    (void)cache->AddComponent<LocalCompendium>();
  }
  ~PlayerProfileTest() override { LocalCompendium::Clear(); }

  UISystemCharacter* OpenFromDashboard() {
    world = &LogInToHub(kAccount);
    DeliverList(*world, "CompendiumLoad",
                "{mPawnKind=101 mMaxRarity=3 mSkinFlags=1 mCount=1}, {mPawnKind=104 mMaxRarity=2 mCount=1}");
    EXPECT_TRUE(UITestDriver::TapPath("Canvas/Dashboard/Account"));
    StepUntil([] { return UISystem::Get<UISystemCharacter>() != nullptr; });
    Step(10);
    return UISystem::Get<UISystemCharacter>();
  }
  void TypeAndSubmit(const std::string& name) {
    UISystemTextInput* dialog = UISystem::Get<UISystemTextInput>();
    ASSERT_NE(dialog, nullptr);
    dialog->gameObject().Find("Window/InputField")->GetComponent<InputField>()->SetText(name);
    ASSERT_TRUE(UITestDriver::TapPath("TextInput(Clone)/Window/ButtonLayout/ButtonOK"));
    Step();
  }

  TestConnection* world = nullptr;
};

TEST_F(PlayerProfileTest, AccountSectionShowsTheNicknameAsTyped) {
  UISystemCharacter* profile = OpenFromDashboard();
  ASSERT_NE(profile, nullptr);
  Text* nickname = profile->gameObject().GetComponentAt<Text>("Window/Nickname");
  ASSERT_NE(nickname, nullptr);
  // The nickname the server sent back is never read as markup, here or on the dashboard.
  EXPECT_EQ(ShownText(nickname), "<b>Ann</b>");
  GameObject* dashboardName = UITestDriver::Resolve("Canvas/Dashboard/NameFrame/Name");
  ASSERT_NE(dashboardName, nullptr);
  EXPECT_EQ(ShownText(dashboardName->GetComponent<Text>()), "<b>Ann</b>");
  EXPECT_EQ(TextAt(*profile, "Window/ID"), "ID: 1234");
  EXPECT_EQ(TextAt(*profile, "Window/ServerName"), "Server: " + Localization::Get("server_name_7"));
  EXPECT_EQ(TextAt(*profile, "Window/Level"), "Lv30");

  // A confirmed rename redraws the section.
  Deliver(*world, worldProxy, TestFrame(kNicknameUpdate).Utf16(u"Bea"));
  Step();
  EXPECT_EQ(TextAt(*profile, "Window/Nickname"), "Bea");
}

TEST_F(PlayerProfileTest, AvatarSelectorListsHeldHeroesAndClosesOnConfirmation) {
  UISystemCharacter* profile = OpenFromDashboard();
  ASSERT_NE(profile, nullptr);
  ASSERT_TRUE(Tap(*profile, "Window/ButtonChangePortrait"));
  ASSERT_TRUE(profile->selectorShown());
  ASSERT_EQ(profile->avatarEntries().size(), 2u) << "the compendium holds heroes 101 and 104";
  const auto& current = profile->avatarEntries()[0];
  const auto& other = profile->avatarEntries()[1];
  EXPECT_EQ(current->mData->mKind, 101);
  EXPECT_TRUE(current->mCheckmark->activeSelf());
  EXPECT_FALSE(other->mCheckmark->activeSelf());

  // The avatar in use: nothing sent, the selector closes.
  ASSERT_TRUE(UITestDriver::TapPath(current->mRoot->Path()));
  Step(30);
  EXPECT_FALSE(profile->selectorShown());
  EXPECT_TRUE(SentAfterStep(*world).empty());

  // Another: the request; the server's 17 stores it and closes the selector.
  ASSERT_TRUE(Tap(*profile, "Window/ButtonChangePortrait"));
  ASSERT_TRUE(UITestDriver::TapPath(other->mRoot->Path()));
  Step();
  const auto sent = SentAfterStep(*world);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].bytes, TestFrame(kAvatarUpdate).I32(104).bytes());
  EXPECT_TRUE(profile->selectorShown());
  Deliver(*world, worldProxy, TestFrame(kAvatarUpdate).I32(104));
  Step(30);
  EXPECT_EQ(LocalPlayer::accountInfo()->mAvatar, 104);
  EXPECT_FALSE(profile->selectorShown());
}

TEST_F(PlayerProfileTest, RenameIsLimitedCheckedAndCensoredBeforeItIsSent) {
  UISystemCharacter* profile = OpenFromDashboard();
  ASSERT_NE(profile, nullptr);
  ASSERT_TRUE(Tap(*profile, "Window/ButtonRename"));
  Step(5);
  UISystemTextInput* dialog = UISystem::Get<UISystemTextInput>();
  ASSERT_NE(dialog, nullptr);
  InputField* field = dialog->gameObject().Find("Window/InputField")->GetComponent<InputField>();
  field->SetText("ABCDEFGHIJKLMNOPQ");
  EXPECT_EQ(field->text(), "ABCDEFGHIJKLMNOP") << "a 17th character cannot be typed";

  // Markup or a direction override never goes out; the input stays open.
  TypeAndSubmit("<i>x</i>");
  TypeAndSubmit("Ann\u202Eevil");
  EXPECT_NE(UISystem::Get<UISystemTextInput>(), nullptr);
  EXPECT_TRUE(SentAfterStep(*world).empty());

  // A censored phrase is refused in Simplified Chinese with the popup.
  CensorshipTable().Load("1\tgrim\n", false);
  Localization::SetLanguage(SystemLanguage::ChineseSimplified);
  Localization::Parse(kTexts);
  TypeAndSubmit("Agrimus");
  EXPECT_EQ(TopPopupText(), "Not allowed");
  TapPopupOK();
  EXPECT_TRUE(SentAfterStep(*world).empty());
  Localization::SetLanguage(SystemLanguage::English);
  Localization::Parse(kTexts);

  TypeAndSubmit("ABCDEFGHIJKLMNOP");
  const auto sent = SentAfterStep(*world);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].bytes, TestFrame(kNicknameUpdate).Utf16(u"ABCDEFGHIJKLMNOP").bytes());
}

TEST_F(PlayerProfileTest, TalentButtonAnnouncesNewCommonBooksOnceAndTheCountSurvivesARestart) {
  UISystemCharacter* profile = OpenFromDashboard();
  ASSERT_NE(profile, nullptr);
  Deliver(*world, worldProxy, TestFrame(kTalentPointUpdate).I32(0).I32(7));
  ASSERT_EQ(LocalCache::newCommonTalentBook(), 7);
  // The device keeps the count: a restart reads it back.
  LocalCache::Reset();
  LocalCache::Init();
  EXPECT_EQ(LocalCache::newCommonTalentBook(), 7);

  ASSERT_TRUE(Tap(*profile, "Window/ButtonTalent"));
  Step(60);  // the notice shows once the tree is open
  EXPECT_EQ(TopPopupText(), "New books: 7");
  TapPopupOK();
  EXPECT_EQ(LocalCache::newCommonTalentBook(), 0);
  LocalCache::Reset();
  LocalCache::Init();
  EXPECT_EQ(LocalCache::newCommonTalentBook(), 0);
  StepUntil([] { return UISystem::Get<UISystemTalentTree>() != nullptr; });
  Step(10);
  EXPECT_EQ(UISystem::Get<UISystemCharacter>(), nullptr) << "the profile closed";

  // With nothing new the button opens the tree without a popup.
  UISystemCharacter::Show();
  StepUntil([] { return UISystem::Get<UISystemCharacter>() != nullptr; });
  Step(10);
  ASSERT_TRUE(Tap(*UISystem::Get<UISystemCharacter>(), "Window/ButtonTalent"));
  Step(60);
  EXPECT_EQ(UISystem::Get<UISystemPopupBox>(), nullptr);
}

}  // namespace player_profile_tests
