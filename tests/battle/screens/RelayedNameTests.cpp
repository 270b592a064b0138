// The player's nickname as the server relayed it, on every result screen that shows it:
// a name holding markup shows its tags as written instead of being drawn as markup.

#include <functional>
#include <string>
#include <vector>

#include "ResultScreenFixture.h"
#include "battle/screens/UISystemBattleTicketResult.h"
#include "platform/Text.h"
#include "support/ShownText.h"
#include "ui/framework/RegisteredScreen.h"

namespace {

class RelayedNameTest : public ResultScreenTest {
 protected:
  RelayedNameTest() {
    RegisteredScreen::RegisterShow(UISystemBattleTicketResult::kLevelUpScreen,
                                   [](const RegisteredScreen::ShowArguments&) {});
  }
  ~RelayedNameTest() override { RegisteredScreen::RegisterShow(UISystemBattleTicketResult::kLevelUpScreen, nullptr); }
};

TEST_F(RelayedNameTest, ResultScreensShowTheNicknamesTagsAsWritten) {
  struct Case {
    const char* screen;
    std::function<UISystem*()> open;
    const char* label;
  };
  const std::vector<Case> cases = {
      {"battle result", [this]() -> UISystem* { return OpenResult(BattleMode::Campaign, BattleResult::Victory); },
       "Window/Name"},
      {"ticket result",
       [this]() -> UISystem* {
         UISystemBattleTicketResult::Show(0, {});
         Step(2);
         return UISystem::Get<UISystemBattleTicketResult>();
       },
       "Window/Account/Name"},
  };
  account().mNickname = "<b>x";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    UISystem* screen = c.open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(ShownText(screen->gameObject().GetComponentAt<Text>(c.label)), "<b>x");
    screen->Close(0.0f);
    Step(40);
  }
}

}  // namespace
