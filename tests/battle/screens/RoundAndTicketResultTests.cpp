// The round result header between Xarena rounds (which header a result shows, when the
// next round starts and the header closes) and the ticket result popup (the account
// section rolled over game time, the level-up screen after it, the grid and the buttons).

#include <string>
#include <vector>

#include "ResultScreenFixture.h"
#include "battle/screens/AccountLevelRoll.h"
#include "battle/screens/UISystemBattleResultTerse.h"
#include "battle/screens/UISystemBattleTicketResult.h"
#include "net/PlayerMessage.h"
#include "net/ServerProxyManager.h"
#include "platform/Button.h"
#include "platform/CanvasGroup.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/Transform.h"
#include "platform/UITestDriver.h"
#include "support/TestServer.h"
#include "tables/AccountLevelTable.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/widgets/UIModuleMerchandiseListing.h"

namespace {

std::string PopupLabel(UISystem& screen, std::string_view path) {
  const Text* text = screen.gameObject().GetComponentAt<Text>(path);
  return text ? text->text() : "<missing>";
}

bool ActiveAt(UISystem& screen, std::string_view path) {
  const GameObject* o = screen.gameObject().Find(path);
  return o && o->activeSelf();
}

// A plain component to run a routine on.
class RoutineHost : public Component {};

float GroupAlpha(UISystem& screen, std::string_view path) {
  const CanvasGroup* group = screen.gameObject().GetComponentAt<CanvasGroup>(path);
  return group ? group->alpha() : -1.0f;
}

}  // namespace

class RoundAndTicketResultTest : public ResultScreenTest {
 protected:
  RoundAndTicketResultTest() {
    RegisteredScreen::RegisterShow(UISystemBattleTicketResult::kLevelUpScreen,
                                   [this](const RegisteredScreen::ShowArguments&) { ++levelUpOpened; });
    (void)GameObject::Create("Caches")->AddComponent<LocalPlayer>();
  }
  ~RoundAndTicketResultTest() override {
    RegisteredScreen::RegisterShow(UISystemBattleTicketResult::kLevelUpScreen, nullptr);
  }

  // The account was at (level, exp) before the battle and is at (newLevel, newExp) now.
  static void AccountMoved(int16_t level, int64_t exp, int16_t newLevel, int64_t newExp) {
    account().mLevel = level;
    account().mExperience = exp;
    ServerProxyManager::worldServerProxy().OnReceive(
        TestFrame(static_cast<uint16_t>(PlayerMessage::AccountLevelUpdate)).I16(newLevel).I64(newExp).bytes());
  }

  UISystemBattleTicketResult* OpenTicket(int32_t gain, std::vector<MerchInfo> list) {
    UISystemBattleTicketResult::Show(gain, std::move(list));
    Step(2);
    return UISystem::Get<UISystemBattleTicketResult>();
  }

  int levelUpOpened = 0;
};

TEST_F(RoundAndTicketResultTest, RoundHeaderShowsTheResultsHeaderThenStartsTheNextRoundAndCloses) {
  // Only a victory shows the victory header; a draw or an undecided round shows defeat.
  for (const BattleResult result :
       {BattleResult::Victory, BattleResult::Defeat, BattleResult::Draw, BattleResult::Undecided}) {
    SCOPED_TRACE(static_cast<int>(result));
    int nextRounds = 0;
    UISystemBattleResultTerse::Show(result, [&nextRounds] { ++nextRounds; });
    const float opened = Time::time();
    Step();
    UISystemBattleResultTerse* header = UISystem::Get<UISystemBattleResultTerse>();
    ASSERT_NE(header, nullptr);
    const Image* background = header->gameObject().GetComponentAt<Image>("Background");
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->color().w, 0.0f) << "the background starts transparent";
    const std::string shown = result == BattleResult::Victory ? "Victory" : "Defeat";
    const std::string other = result == BattleResult::Victory ? "Defeat" : "Victory";
    // The glows keep the alpha the scene gives them until the reveal.
    const float sceneGlow = GroupAlpha(*header, shown + "/GlowRoot");
    EXPECT_EQ(sceneGlow, 0.0f);

    ASSERT_TRUE(StepUntil([&] { return ActiveAt(*header, shown + "/Header"); }));
    EXPECT_GE(Time::time() - opened, header->startDelay - 1e-4f);
    EXPECT_FALSE(ActiveAt(*header, other + "/Header"));
    EXPECT_FALSE(ActiveAt(*header, "Effect"));
    EXPECT_NEAR(header->gameObject().Find(shown + "/Header")->transform().localPosition().y,
                UISystemBattleResultTerse::headerFirstAppearY, 1e-3f);
    EXPECT_EQ(GroupAlpha(*header, shown + "/GlowRoot"), sceneGlow);

    ASSERT_TRUE(StepUntil([&] { return nextRounds > 0; }));
    // 1.8 + 0.35 + 0.35 + 0.3 s of game time, the callback just before the close.
    // Each of the four waits ends on the first frame past it.
    EXPECT_GE(Time::time() - opened, 2.8f - 1e-4f);
    EXPECT_LE(Time::time() - opened, 2.8f + 5 * kBattleFrame);
    EXPECT_TRUE(header->closing());
    EXPECT_TRUE(ActiveAt(*header, "Effect"));
    EXPECT_GT(GroupAlpha(*header, shown + "/GlowRoot"), 0.0f);
    EXPECT_GT(background->color().w, 0.0f);
    Step(40);
    EXPECT_EQ(UISystem::Get<UISystemBattleResultTerse>(), nullptr);
    EXPECT_EQ(nextRounds, 1);
  }
}

TEST_F(RoundAndTicketResultTest, RoundHeaderWithoutCallbackStillCloses) {
  UISystemBattleResultTerse::Show(BattleResult::Victory, nullptr);
  Step();
  UISystemBattleResultTerse* header = UISystem::Get<UISystemBattleResultTerse>();
  ASSERT_NE(header, nullptr);
  EXPECT_TRUE(StepUntil([header] { return header->closing(); }));
}

TEST_F(RoundAndTicketResultTest, TicketWithoutExperienceShowsThePreTicketSectionAndLevelUpWhenTheLevelRose) {
  struct Case {
    int16_t newLevel;
    int opened;
  };
  for (const Case c : {Case{1, 0}, Case{2, 1}}) {
    SCOPED_TRACE(c.newLevel);
    levelUpOpened = 0;
    AccountMoved(1, 60, c.newLevel, c.newLevel == 1 ? 60 : 10);
    UISystemBattleTicketResult* popup = OpenTicket(0, {});
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(PopupLabel(*popup, "Window/Account/Level"), "Level 1");
    EXPECT_EQ(PopupLabel(*popup, "Window/Account/Slider/Label"), "60/100");
    EXPECT_EQ(PopupLabel(*popup, "Window/Account/Growth"), "+0");
    EXPECT_EQ(levelUpOpened, c.opened) << "opens at once, with no roll";
    EXPECT_TRUE(StepUntil([popup] { return popup->growthFinished(); }, 3));
    popup->OnButtonClose();
    Step(40);
  }
}

TEST_F(RoundAndTicketResultTest, TicketExperienceRollsOverTheLevelsThenOpensTheLevelUp) {
  // 60 of level 1's 100, then 150 gained: 210 carries into level 2 (280) with 110.
  AccountMoved(1, 60, 2, 110);
  UISystemBattleTicketResult* popup = OpenTicket(150, {});
  ASSERT_NE(popup, nullptr);
  EXPECT_NE(PopupLabel(*popup, "Window/Account/Growth"), "+150") << "the roll takes 0.5 s";
  EXPECT_EQ(levelUpOpened, 0);
  EXPECT_TRUE(StepUntil([popup] { return popup->growthFinished(); }, 16));
  EXPECT_EQ(PopupLabel(*popup, "Window/Account/Level"), "Level 2");
  EXPECT_EQ(PopupLabel(*popup, "Window/Account/Slider/Label"), "110/280");
  EXPECT_EQ(PopupLabel(*popup, "Window/Account/Growth"), "+150");
  EXPECT_EQ(levelUpOpened, 1);
  // Halves round to even; the level shown never passes the table's highest level.
  EXPECT_EQ(popup->RefreshAccountSection(5, 0.5f), 1);
  EXPECT_EQ(PopupLabel(*popup, "Window/Account/Growth"), "+2");
  EXPECT_EQ(popup->RefreshAccountSection(2000000000, 1.0f), AccountLevelTable::maxLevel());
}

TEST_F(RoundAndTicketResultTest, TicketGridAndButtons) {
  account().mNickname = "Aria";
  UISystemBattleTicketResult* popup = OpenTicket(0, {});
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(PopupLabel(*popup, "Window/Account/Name"), "Aria");
  ASSERT_NE(popup->grid(), nullptr);
  EXPECT_EQ(popup->grid()->entryCount(), 0) << "an empty list leaves the grid empty";
  ASSERT_TRUE(Tap("BattleTicketResult/Window/ButtonLayout/ButtonAgain"));
  Step(3);
  EXPECT_FALSE(popup->closing()) << "ButtonAgain does nothing";
  popup->OnButtonClose();
  Step(40);

  const std::vector<MerchInfo> rewards = {MerchInfo::Of(MerchType::Money0, 0, 2000),
                                          MerchInfo::Of(MerchType::Money1, 0, 50)};
  for (const char* closer : {"Window/ButtonLayout/ButtonOK", "Window/ButtonClose", "Background"}) {
    SCOPED_TRACE(closer);
    popup = OpenTicket(0, rewards);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->grid()->entryCount(), 2);
    Button* button = popup->gameObject().GetComponentAt<Button>(closer);
    ASSERT_NE(button, nullptr);
    button->onClick().Invoke();
    EXPECT_TRUE(popup->closing());
    Step(40);
    EXPECT_EQ(UISystem::Get<UISystemBattleTicketResult>(), nullptr);
  }
}

// A section that lacks some of its parts (a layout without a slider, say) still rolls:
// the parts it has show the whole gain, the level-up effect comes on with the new level
// and the level-up screen opens; a missing section draws nothing and still opens it.
TEST_F(RoundAndTicketResultTest, AnAccountSectionMissingPartsStillRollsToTheLevelUp) {
  for (const bool withSection : {true, false}) {
    SCOPED_TRACE(withSection);
    levelUpOpened = 0;
    AccountMoved(1, 60, 2, 110);
    GameObject* host = GameObject::Create("SectionHost");
    GameObject* section = withSection ? GameObject::Create("Account", host) : nullptr;
    Text* level = section ? GameObject::Create("Level", section)->AddComponent<Text>() : nullptr;
    GameObject* effect = GameObject::Create("Effect", host);
    effect->SetActive(false);
    AccountSection parts;
    parts.Find(section);
    bool done = false;
    (void)host->AddComponent<RoutineHost>()->StartRoutine([](AccountSection s, Ref<GameObject> e, bool& d) -> Routine {
      co_await s.Roll(150, 0.5f, e);
      d = true;
    }(parts, Ref<GameObject>(effect), done));
    EXPECT_TRUE(StepUntil([&done] { return done; }, 40));
    if (level) {
      EXPECT_EQ(level->text(), "Level 2");
    }
    EXPECT_TRUE(effect->activeSelf());
    EXPECT_EQ(levelUpOpened, 1);
    Object::DestroyImmediate(host);
  }
}
