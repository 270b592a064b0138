// The castle hub's milestone panel built from its template over the sample milestone and
// quest rows (milestone 0: quest 2001 mandatory with a bubble order of 1, quest 2101
// optional without one; level 5 to proceed), the account and quests set through their
// caches: the red dot of each of its three conditions, the name redrawn when the
// milestone index changes, the tip rotation on stepped time, and the button asking for
// the milestone screen.

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "ModeScreenStart.h"
#include "events/EventsComponents.h"
#include "events/UIModuleMilestoneTips.h"
#include "model/AccountInfo.h"
#include "model/WireBlob.h"
#include "net/NetReader.h"
#include "net/ServerReplication.h"
#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/FakeClock.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "state/LocalPlayerTestAccess.h"
#include "state/LocalQuests.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/ScreenFixture.h"
#include "ui/framework/UISystem.h"
#include "ui/widgets/UIStateBubble.h"

namespace milestone_tips_tests {

constexpr int64_t kNow = 1'767'000'000;

class MilestoneTipsTest : public ScreenTest {
 protected:
  MilestoneTipsTest() {
    StartModeScreens(mClock, kNow, &RegisterEventsComponents,
                     "milestone_name_0=Novice\nmilestone_name_2=Veteran\nmilestone_quest_desc_1=Reach level 5\n"
                     "milestone_goto=Go\n");
    LocalQuests::Register();
    LocalPlayer::Clear();
    LocalQuests::Clear();
    (void)GameObject::Create("Caches")->AddComponent<LocalPlayer>();
    mQuests = GameObject::Create("Quests")->AddComponent<LocalQuests>();
    Account().mLevel = 30;
    Account().mMilestone = 0;
    Account().mLastDailyMilestoneRewardDay = ServerReplication::dayOfService();
  }
  ~MilestoneTipsTest() override {
    LocalPlayer::Clear();
    LocalQuests::Clear();
    ServerReplication::Reset();
    Clock::InstallSystem();
  }
  static DataStructure::AccountInfo& Account() { return LocalPlayerTestAccess::account(); }
  // The quest load: kind, progression and status of each quest.
  void Quests(const std::vector<std::tuple<int32_t, int32_t, int16_t>>& quests) {
    WireBlob body;
    body.I16(static_cast<int16_t>(quests.size()));
    for (const auto& [kind, progression, status] : quests) body.I32(kind).I32(progression).I16(status);
    NetReader reader(body.bytes());
    mQuests->HandleQuestLoad(reader);
  }
  UIModuleMilestoneTips* Build() {
    GameObject* root = Instantiate(Resources::Load(UIModuleMilestoneTips::kTemplatePath), canvas);
    Step(2);
    return root ? root->GetComponent<UIModuleMilestoneTips>() : nullptr;
  }
  static bool Dot(const UIModuleMilestoneTips& panel) {
    const auto* bubble = panel.gameObject().GetComponentAt<UIStateBubble>("Button/BubbleRoot");
    return bubble && bubble->popOut();
  }
  static bool Shown(const UIModuleMilestoneTips& panel, const std::string& path) {
    const GameObject* object = panel.gameObject().Find(path);
    return object && object->activeInHierarchy();
  }
  static std::string TextAt(const UIModuleMilestoneTips& panel, const std::string& path) {
    const Text* text = panel.gameObject().GetComponentAt<Text>(path);
    return text ? text->text() : "<no text at " + path + ">";
  }
  void Seconds(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f)); }

  std::shared_ptr<FakeClock> mClock =
      std::make_shared<FakeClock>(DateTime::kUnixEpochTicks + kNow * DateTime::kTicksPerSecond, 0);
  LocalQuests* mQuests = nullptr;
};

// Each condition alone raises the dot; with none of them it stays down.
TEST_F(MilestoneTipsTest, TheDotFollowsTheDailyBonusTheProceedAndAWaitingQuestReward) {
  struct Case {
    const char* what;
    bool dailyClaimed;
    std::vector<std::tuple<int32_t, int32_t, int16_t>> quests;
    bool dot;
  };
  const std::vector<Case> cases = {
      {"nothing to do", true, {{2001, 1, 0}}, false},
      {"the daily bonus not claimed today", false, {{2001, 1, 0}}, true},
      {"every quest finished and rewarded at the level", true, {{2001, 999, 1}, {2101, 999, 1}}, true},
      {"a finished quest waiting for its reward", true, {{2001, 999, 0}}, true},
  };
  UIModuleMilestoneTips* panel = Build();
  ASSERT_NE(panel, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Account().mLastDailyMilestoneRewardDay = ServerReplication::dayOfService() - (c.dailyClaimed ? 0 : 1);
    LocalQuests::Clear();
    Quests(c.quests);
    Step(4);  // bubbles are polled every 0.3 s
    EXPECT_EQ(UIModuleMilestoneTips::HasNotice(), c.dot);
    EXPECT_EQ(Dot(*panel), c.dot);
  }
}

// The milestone's name follows the account's index on the next frame.
TEST_F(MilestoneTipsTest, TheNameIsRedrawnWhenTheMilestoneIndexChanges) {
  UIModuleMilestoneTips* panel = Build();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->cachedMilestone(), 0);
  EXPECT_EQ(TextAt(*panel, "Button/Label"), "Novice");
  EXPECT_TRUE(Shown(*panel, "Button/Icon"));
  Account().mMilestone = 2;
  Step();
  EXPECT_EQ(panel->cachedMilestone(), 2);
  EXPECT_EQ(TextAt(*panel, "Button/Label"), "Veteran");
}

// 3 s after the panel starts the unfinished tip quest frames in with its description
// and go-to; 5 s later it is gone; once the quest is finished no tip comes back.
TEST_F(MilestoneTipsTest, ATipFramesInAfterThreeSecondsStaysFiveAndEndsWithTheLastUnfinishedQuest) {
  Quests({{2001, 1, 0}});
  EXPECT_EQ(UIModuleMilestoneTips::TipRows().size(), 1u) << "2101 has no bubble order";
  UIModuleMilestoneTips* panel = Build();
  ASSERT_NE(panel, nullptr);
  Seconds(2.6f);
  EXPECT_FALSE(Shown(*panel, "Tips"));
  Seconds(0.6f);
  ASSERT_TRUE(Shown(*panel, "Tips"));
  EXPECT_EQ(TextAt(*panel, "Tips/Window/Label"), "Reach level 5");
  Seconds(4.5f);
  EXPECT_TRUE(Shown(*panel, "Tips"));
  Seconds(1.0f);
  EXPECT_FALSE(Shown(*panel, "Tips")) << "5 s and the frame's exit later";
  // The rotation goes round again for the same quest...
  Seconds(3.0f);
  EXPECT_TRUE(Shown(*panel, "Tips"));
  // ...and stops once it is finished.
  LocalQuests::Clear();
  Quests({{2001, 999, 0}});
  Seconds(6.0f);
  EXPECT_FALSE(Shown(*panel, "Tips"));
  Seconds(10.0f);
  EXPECT_FALSE(Shown(*panel, "Tips"));
}

// A screen of the test standing for the hub, and one opened over it.
class TipsHost : public UISystem {};

// The rotation's waits count only while the panel's screen is the top one: no tip comes
// up over a popup, and it comes once the popup is gone.
TEST_F(MilestoneTipsTest, TipsWaitWhileAnotherScreenCoversTheHub) {
  Quests({{2001, 1, 0}});
  GameObject* hub = GameObject::Create("Hub");
  hub->SetParent(canvas);
  (void)hub->AddComponent<TipsHost>();
  GameObject* root = Instantiate(Resources::Load(UIModuleMilestoneTips::kTemplatePath), hub);
  ASSERT_NE(root, nullptr);
  GameObject* popup = GameObject::Create("Popup");
  popup->SetParent(canvas);
  auto* cover = popup->AddComponent<TipsHost>();
  Seconds(5.0f);
  auto* panel = root->GetComponent<UIModuleMilestoneTips>();
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(Shown(*panel, "Tips"));
  cover->Close(0.0f);
  Seconds(2.6f);
  EXPECT_FALSE(Shown(*panel, "Tips"));
  Seconds(0.6f);
  EXPECT_TRUE(Shown(*panel, "Tips"));
}

// The button asks for the milestone screen by its name.
TEST_F(MilestoneTipsTest, TheButtonOpensTheMilestoneScreen) {
  const RegisteredScreen::SavedShows saved = RegisteredScreen::SaveShows();
  int asked = 0;
  RegisteredScreen::RegisterShow("UISystemMilestone", [&asked](const RegisteredScreen::ShowArguments&) { ++asked; });
  UIModuleMilestoneTips* panel = Build();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(Tap(panel->gameObject().Path() + "/Button"));
  Step();
  EXPECT_EQ(asked, 1);
  RegisteredScreen::RestoreShows(saved);
}

}  // namespace milestone_tips_tests
