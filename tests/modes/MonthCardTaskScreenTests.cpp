// The month-card task screen built from its scene over the sample task rows (login 7,
// chapter 1010, month card, final), with the account's task record, login count,
// chapter and month cards set directly. The states and the conditions decide each
// task's button, bubble and stamp; the buttons claim or lead to the tasks' places; the
// claim's reply redraws the cells and shows a granted reward; the countdown stops at the
// end time.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ModeScreenStart.h"
#include "model/MonthCardData.h"
#include "model/MonthCardTaskData.h"
#include "model/WireBlob.h"
#include "net/NetReader.h"
#include "platform/Button.h"
#include "platform/DateTime.h"
#include "platform/FakeClock.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "shop/ShopComponents.h"
#include "shop/UISystemMonthCardTask.h"
#include "state/LocalPlayer.h"
#include "state/LocalPlayerTestAccess.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/ScreenFixture.h"
#include "ui/widgets/UISystemExpeditionLootCollector.h"

namespace month_card_task_tests {

constexpr int64_t kNow = 1'802'000'000;

// What a player sees of one task: the button's label ("" when the button is hidden),
// whether it can be pressed, the bubble and the received stamp.
struct Seen {
  std::string label;
  bool pressable = false;
  bool bubble = false;
  bool stamp = false;
  // The button's tint: "claim" or "goto" (empty while the button is hidden).
  std::string look;
  bool operator==(const Seen&) const = default;
};

void PrintTo(const Seen& seen, std::ostream* out) {
  *out << "{\"" << seen.label << "\" pressable=" << seen.pressable << " bubble=" << seen.bubble
       << " stamp=" << seen.stamp << " look=" << seen.look << "}";
}

class MonthCardTaskTest : public ScreenTest {
 protected:
  MonthCardTaskTest()
      : mClock(std::make_shared<FakeClock>(DateTime::kUnixEpochTicks + kNow * DateTime::kTicksPerSecond, 0)),
        mShows(RegisteredScreen::SaveShows()) {
    StartModeScreens(mClock, kNow, &RegisterShopComponents,
                     "month_card_task_time=Ends in {0}\nevent_reward_accept=Claim\naction_goto=Go\n"
                     "quest_unfinished=Unfinished\nevent_reward_accepted=Received\nresult_rewards=Rewards\n"
                     "span_day=d\nspan_hour=h\nspan_min=m\nspan_sec=s\n");
    LocalPlayer::Clear();
    LocalPlayerTestAccess::account().mLevel = 30;
    LocalPlayerTestAccess::account().mCurrentChapter = 1002;
    for (const char* type : {"UISystemNewEvents", "UISystemNewEventsRecharge", "UISystemBattleEntrance2"}) {
      const std::string name = type;
      RegisteredScreen::RegisterShow(name, [this, name](const RegisteredScreen::ShowArguments& arguments) {
        mOpened.push_back(name + " " + std::to_string(arguments.value0) + " " + std::to_string(arguments.value1));
      });
    }
  }
  ~MonthCardTaskTest() override {
    RegisteredScreen::RestoreShows(mShows);
    LocalPlayer::Clear();
    ServerReplication::Reset();
    Clock::InstallSystem();
  }
  // The task record with the four states ('0', '1' or '2') and the end time.
  static void Tasks(const std::string& states, int64_t endTime = kNow + 3600) {
    DataStructure::MonthCardTaskData& record = LocalPlayerTestAccess::monthCardTasks();
    record = {};
    record.mIsInit = true;
    record.mEndTime = endTime;
    for (std::size_t i = 0; i < states.size(); ++i)
      record.SetTaskState(static_cast<int32_t>(i) + 1, static_cast<char32_t>(states[i]));
  }
  // The held month cards, the last one activated or not.
  static void MonthCards(int count, bool lastActivated) {
    std::vector<DataStructure::MonthCardData> cards(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) cards[static_cast<std::size_t>(i)].mCardId = i + 1;
    if (!cards.empty()) cards.back().mActived = lastActivated ? 1 : 0;
    LocalPlayerTestAccess::monthCards() = cards;
  }
  UISystemMonthCardTask* Open() {
    UISystemMonthCardTask::Show();
    Step(10);
    return UISystem::Get<UISystemMonthCardTask>();
  }
  static Seen SeenOf(const UISystemMonthCardTask& screen, int32_t task) {
    const GameObject& root = screen.gameObject();
    const std::string path = "Window/Tasks/Task" + std::to_string(task) + "/";
    Seen seen;
    const GameObject* button = root.Find(path + "Button");
    if (button && button->activeInHierarchy()) {
      const Text* label = root.GetComponentAt<Text>(path + "Button/Label");
      seen.label = label ? label->text() : "<no label>";
      const Button* control = button->GetComponent<Button>();
      seen.pressable = control && control->interactable();
      const Image* tint = button->GetComponent<Image>();
      seen.look = !tint                                ? "<no image>"
                  : tint->color() == screen.gotoColor  ? "goto"
                  : tint->color() == screen.claimColor ? "claim"
                                                       : "<other>";
    }
    const GameObject* bubble = root.Find(path + "Button/Bubble");
    seen.bubble = bubble && bubble->activeInHierarchy();
    const GameObject* stamp = root.Find(path + "Claimed");
    seen.stamp = stamp && stamp->activeInHierarchy();
    if (seen.stamp) {
      const Text* word = root.GetComponentAt<Text>(path + "Claimed/Label");
      seen.stamp = word && word->text() == "Received";
    }
    return seen;
  }
  static void Press(UISystemMonthCardTask& screen, int32_t task) {
    Button* button = screen.gameObject().GetComponentAt<Button>("Window/Tasks/Task" + std::to_string(task) + "/Button");
    ASSERT_NE(button, nullptr);
    button->onClick().Invoke();
  }
  static void Reply(UISystemMonthCardTask& screen, int32_t task, int32_t granted) {
    WireBlob body;
    body.I32(task).I32(granted);
    NetReader reader(body.bytes());
    screen.HandleMonthCardTaskReceived(reader);
  }

  std::shared_ptr<FakeClock> mClock;
  RegisteredScreen::SavedShows mShows;
  std::vector<std::string> mOpened;
};

const Seen kGo{"Go", true, false, false, "goto"};
const Seen kUnfinished{"Unfinished", false, false, false, "claim"};
const Seen kReady{"Claim", true, true, false, "claim"};
const Seen kReceived{"", false, false, true, ""};

TEST_F(MonthCardTaskTest, StatesAndConditionsDecideEachTasksButton) {
  struct Case {
    const char* what;
    std::string states;
    int32_t logins, chapter;
    int cards;
    bool lastCardActive;
    std::vector<Seen> seen;  // tasks 1 to 4
  };
  const Case cases[] = {
      {"all open, nothing held", "0000", 0, 1002, 0, false, {kGo, kGo, kGo, kUnfinished}},
      {"received, ready and open as the server sent them",
       "2100",
       0,
       1002,
       0,
       false,
       {kReceived, kReady, kGo, kUnfinished}},
      {"two of three conditions hold: the final task stays unfinished",
       "0000",
       7,
       1010,
       2,
       false,
       {kReady, kReady, kGo, kUnfinished}},
      {"all three hold: the final task is ready too", "0000", 7, 1010, 2, true, {kReady, kReady, kReady, kReady}},
      {"one month card is not enough", "0000", 7, 1010, 1, true, {kReady, kReady, kGo, kUnfinished}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Tasks(c.states);
    LocalPlayerTestAccess::account().mDailyLoginClaimCount = c.logins;
    LocalPlayerTestAccess::account().mCurrentChapter = c.chapter;
    MonthCards(c.cards, c.lastCardActive);
    UISystemMonthCardTask* screen = Open();
    ASSERT_NE(screen, nullptr);
    for (int32_t task = 1; task <= 4; ++task)
      EXPECT_EQ(SeenOf(*screen, task), c.seen[static_cast<std::size_t>(task - 1)]) << "task " << task;
    screen->Close(0.0f);
    Step(50);
  }
}

TEST_F(MonthCardTaskTest, TheButtonsClaimOrLeadToTheTasksPlaces) {
  Tasks("0010");
  UISystemMonthCardTask* screen = Open();
  ASSERT_NE(screen, nullptr);
  // The ready task is claimed: no destination opens and the screen stays.
  Press(*screen, 3);
  Step(2);
  EXPECT_TRUE(mOpened.empty());
  ASSERT_EQ(UISystem::Get<UISystemMonthCardTask>(), screen);
  // The final task leads nowhere.
  Press(*screen, 4);
  Step(2);
  EXPECT_TRUE(mOpened.empty());
  // The login task: the events hub on its newcomer login tab.
  Press(*screen, 1);
  Step(2);
  EXPECT_EQ(mOpened, (std::vector<std::string>{"UISystemNewEvents 2 0"}));
  mOpened.clear();
  Step(40);
  screen = UISystem::Get<UISystemMonthCardTask>() ? UISystem::Get<UISystemMonthCardTask>() : Open();
  ASSERT_NE(screen, nullptr);
  // The campaign task: the next campaign battle, and this screen leaves.
  Press(*screen, 2);
  Step(2);
  ASSERT_EQ(mOpened.size(), 1u);
  EXPECT_TRUE(mOpened[0].starts_with("UISystemBattleEntrance2 ")) << mOpened[0];
  EXPECT_TRUE(screen->closing());
  Step(40);
  EXPECT_EQ(UISystem::Get<UISystemMonthCardTask>(), nullptr);
  mOpened.clear();
  // The month card task while open: the offers hub on its month card tab.
  Tasks("0000");
  screen = Open();
  ASSERT_NE(screen, nullptr);
  Press(*screen, 3);
  Step(2);
  EXPECT_EQ(mOpened, (std::vector<std::string>{"UISystemNewEventsRecharge 3 0"}));
}

TEST_F(MonthCardTaskTest, TheClaimsReplyRedrawsTheCellsAndShowsOnlyAGrantedReward) {
  Tasks("0010");
  UISystemMonthCardTask* screen = Open();
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(SeenOf(*screen, 3), kReady);
  ASSERT_EQ(SeenOf(*screen, 1), kGo);
  // The server's task update came first; a refused claim shows no reward. A go-to turned
  // ready by the update takes the claim's look.
  Tasks("1020");
  Reply(*screen, 3, 0);
  Step(5);
  EXPECT_EQ(SeenOf(*screen, 3), kReceived);
  EXPECT_EQ(SeenOf(*screen, 1), kReady);
  EXPECT_EQ(UISystem::Get<UISystemExpeditionLootCollector>(), nullptr);
  // A granted one shows the task's reward.
  Reply(*screen, 3, 1);
  Step(5);
  EXPECT_NE(UISystem::Get<UISystemExpeditionLootCollector>(), nullptr);
}

TEST_F(MonthCardTaskTest, TheCountdownStopsAtTheEndTime) {
  Tasks("0000", kNow + 3);
  UISystemMonthCardTask* screen = Open();
  ASSERT_NE(screen, nullptr);
  const Text* countdown = screen->gameObject().GetComponentAt<Text>("Window/Countdown/Label");
  ASSERT_NE(countdown, nullptr);
  const std::string opened = countdown->text();
  EXPECT_TRUE(opened.starts_with("Ends in ")) << opened;
  mClock->Advance(2.0);
  Step(12);
  const std::string atTheEnd = countdown->text();
  EXPECT_NE(atTheEnd, opened) << "the countdown ticks on the server clock";
  mClock->Advance(5.0);
  Step(12);
  ASSERT_GT(ServerReplication::serverTime(), kNow + 3);
  EXPECT_EQ(countdown->text(), atTheEnd) << "past the end time the countdown keeps its last text";
}

}  // namespace month_card_task_tests
