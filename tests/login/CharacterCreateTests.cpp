// A new account through character creation against the scripted servers: the portrait
// pick, the nickname taken and then accepted, and the censorship filter.

#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "login/CastleRoadFixture.h"
#include "login/UISystemCharacterCreate.h"
#include "model/AccountInfo.h"
#include "net/StringHelper.h"
#include "platform/Button.h"
#include "platform/InputField.h"
#include "platform/RawImage.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/UITestDriver.h"
#include "support/Golden.h"
#include "tables/CensorshipTable.h"

namespace {

using From = CastleSession::FromSessionType;
using To = CastleSession::ToDestinationType;
using CreateScreen = UISystemCharacterCreate;

void ExpectNear(const glm::vec4& actual, const glm::vec4& expected, const char* what) {
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-4f) << what << " [" << i << "]";
}
void ExpectNear(const glm::vec2& actual, const glm::vec3& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

class CharacterCreateTest : public CastleRoadFixture {
 protected:
  ~CharacterCreateTest() override { CensorshipTable::Clear(); }

  // Logs a new account in, which goes to the intro; character creation opens as the
  // intro opens it, its success loading the castle from the login.
  CreateScreen* OpenForNewAccount() {
    world = &LogIn("{mGuideStep=0}");
    Step(3);
    EXPECT_EQ(introLoads, 1) << "a new account goes to the intro";
    CreateScreen::Show([] { CastleSession::Load(From::Login, To::Nothing); });
    Step(2);
    return UISystem::Get<CreateScreen>();
  }
  GameObject& Part(CreateScreen& screen, std::string_view path) {
    GameObject* part = screen.gameObject().Find(path);
    EXPECT_NE(part, nullptr) << path;
    return *part;
  }
  // Taps the object and lets the pick's tween end.
  void TapAndSettle(GameObject& object) {
    TapOn(object);
    Step(5);
  }
  // Taps the nickname field, which selects its text, types over it ("\b" clears it)
  // and presses return, which ends the edit.
  void TypeNickname(CreateScreen& screen, const std::string& nickname) {
    TapOn(Part(screen, "Window/NickName"));
    UITestDriver::Type((nickname.empty() ? std::string("\b") : nickname) + "\n");
    Step();
  }
  // The next CharacterCreate request: its nickname and sex.
  std::pair<std::string, int16_t> ExpectRequest() {
    ReceivedFrame frame = world->Expect(static_cast<uint16_t>(PlayerMessage::CharacterCreate));
    NetReader reader(frame.body());
    std::string nickname = StringHelper::ReadStringFromBinary(reader);
    return {nickname, reader.ReadI16()};
  }
  void Reply(int32_t result, const std::u16string& nickname, int16_t sex) {
    Deliver(*world, worldProxy,
            TestFrame(static_cast<uint16_t>(PlayerMessage::CharacterCreate)).I32(result).Utf16(nickname).I16(sex));
  }

  TestConnection* world = nullptr;
};

TEST_F(CharacterCreateTest, NewAccountPicksAPortraitIsToldTheNameIsTakenAndEntersTheCastle) {
  CreateScreen* screen = OpenForNewAccount();
  ASSERT_NE(screen, nullptr) << "a new account gets character creation";
  GameObject& nickname = Part(*screen, "Window/NickName");
  GameObject& submit = Part(*screen, "Window/ButtonSubmit");
  GameObject& left = Part(*screen, "Window/Portraits/Left");
  GameObject& right = Part(*screen, "Window/Portraits/Female");
  EXPECT_FALSE(nickname.activeSelf());
  EXPECT_FALSE(submit.GetComponent<Button>()->interactable());
  // The hidden field takes no typing; a name set on it still cannot go out with sex 0,
  // since the submit button is not interactable.
  TypeNickname(*screen, "Early");
  EXPECT_EQ(nickname.GetComponent<InputField>()->text(), "");
  nickname.GetComponent<InputField>()->SetText("Early");
  TapOn(submit);

  TapAndSettle(left);
  EXPECT_EQ(screen->sex(), CreateScreen::kMale);
  EXPECT_TRUE(nickname.activeSelf());
  EXPECT_TRUE(submit.GetComponent<Button>()->interactable());
  ExpectNear(left.GetComponent<RectTransform>()->anchoredPosition(), CreateScreen::mLeftCenter, "male centred");
  ExpectNear(right.GetComponent<RectTransform>()->anchoredPosition(), CreateScreen::mRightTop, "female aside");

  // Switching: the female portrait ends centred, bright, full size and in front; the
  // male one small, dark and at the upper left.
  TapAndSettle(right);
  EXPECT_EQ(screen->sex(), CreateScreen::kFemale);
  ExpectNear(right.GetComponent<RectTransform>()->anchoredPosition(), CreateScreen::mRightCenter, "female centred");
  ExpectNear(left.GetComponent<RectTransform>()->anchoredPosition(), CreateScreen::mLeftTop, "male aside");
  ExpectNear(right.GetComponent<RawImage>()->color(), glm::vec4(1.0f), "female colour");
  ExpectNear(left.GetComponent<RawImage>()->color(), CreateScreen::mDark, "male colour");
  EXPECT_EQ(right.transform().localScale(), glm::vec3(1.0f));
  EXPECT_EQ(left.transform().localScale(), CreateScreen::mSmallScale);
  EXPECT_EQ(right.GetSiblingIndex(), left.GetSiblingIndex() + 1) << "the picked portrait is drawn on top";
  EXPECT_FALSE(right.GetComponent<Button>()->interactable());
  EXPECT_TRUE(left.GetComponent<Button>()->interactable());

  TypeNickname(*screen, "Abcdefghijklmnopqrstu");  // the field keeps the longest name the server takes
  EXPECT_EQ(nickname.GetComponent<InputField>()->text(), "Abcdefghijklmnop");
  TypeNickname(*screen, "");
  TapOn(submit);  // empty: nothing sent
  TypeNickname(*screen, "Aria");
  TapOn(submit);
  EXPECT_EQ(ExpectRequest(), std::make_pair(std::string("Aria"), CreateScreen::kFemale))
      << "the first request is the first valid submit";
  // A refusal still writes the reply's values into the account record.
  Reply(-1, u"Aria?", 1);
  EXPECT_EQ(TopPopupText(), "Taken");
  EXPECT_EQ(LocalPlayer::accountInfo()->mNickname, "Aria?");
  EXPECT_EQ(LocalPlayer::accountInfo()->mCharacterSex, 1);
  TapPopupOK();
  EXPECT_EQ(UISystem::Get<CreateScreen>(), screen) << "the screen stays for another try";
  EXPECT_TRUE(probe->starts.empty());

  TypeNickname(*screen, "Brisk");
  TapOn(submit);
  EXPECT_EQ(ExpectRequest(), std::make_pair(std::string("Brisk"), CreateScreen::kFemale));
  Reply(0, u"Brisk", 2);
  StepUntil([&] { return !probe->starts.empty(); });
  EXPECT_EQ(probe->starts, (std::vector<SessionStartProbe::Start>{{From::Login, To::Nothing}}));
  EXPECT_EQ(LocalPlayer::accountInfo()->mNickname, "Brisk");
  EXPECT_EQ(LocalPlayer::accountInfo()->mCharacterSex, 2);
  EXPECT_EQ(UISystem::Get<CreateScreen>(), nullptr) << "the castle replaces the scene";
}

TEST_F(CharacterCreateTest, CensoredNicknameIsRefusedOnlyInSimplifiedChinese) {
  CreateScreen* screen = OpenForNewAccount();
  ASSERT_NE(screen, nullptr);
  CensorshipTable().Load("1\tgrim\n", false);
  TapAndSettle(Part(*screen, "Window/Portraits/Left"));
  TypeNickname(*screen, "Agrimus");
  GameObject& submit = Part(*screen, "Window/ButtonSubmit");

  Localization::SetLanguage(SystemLanguage::ChineseSimplified);
  Localization::Parse("ok=OK\nmisc_nickname_input_censored=Not allowed\n");
  ASSERT_EQ(Localization::language(), SystemLanguage::ChineseSimplified);
  TapOn(submit);
  EXPECT_EQ(TopPopupText(), "Not allowed");
  TapPopupOK();
  // Outside Simplified Chinese the same name goes out; it is the first request sent.
  Localization::SetLanguage(SystemLanguage::English);
  Localization::Parse("ok=OK\n");
  ASSERT_EQ(Localization::language(), SystemLanguage::English);
  TapOn(submit);
  EXPECT_EQ(ExpectRequest(), std::make_pair(std::string("Agrimus"), CreateScreen::kMale));
}

// The screen says what it is and what to do, and its hint and button are in the
// player's language (the traditional-Chinese sample texts), never the template's English.
TEST_F(CharacterCreateTest, TitleGuideHintAndButtonAreLocalised) {
  Localization::Load(golden::ReadFile(GAME_SOURCE_DIR "/data/Bundles/localization/ChineseT.txt"));
  CreateScreen* screen = OpenForNewAccount();
  ASSERT_NE(screen, nullptr);
  struct Case {
    const char* path;
    const char* text;
  };
  for (const Case& c : {Case{"Window/Title", "創建角色"}, Case{"Window/Guide", "點擊選擇一個頭像，然後輸入你的暱稱。"},
                        Case{"Window/NickName/Placeholder", "請輸入暱稱"}, Case{"Window/ButtonSubmit/Label", "確定"}}) {
    const Text* text = screen->gameObject().GetComponentAt<Text>(c.path);
    ASSERT_NE(text, nullptr) << c.path;
    EXPECT_EQ(text->text(), c.text) << c.path;
  }
  TapAndSettle(Part(*screen, "Window/Portraits/Left"));
  EXPECT_TRUE(Part(*screen, "Window/NickName/Placeholder").activeInHierarchy()) << "the hint shows in the empty field";
}

}  // namespace
