// The classic early-stage quest screen, opened from its scene over the sample second set
// of the early-adopter table (five groups of quests 4GTn; tiers at 60, 150 and 300
// points), and the shared early-stage view on layouts too short for the event. The
// account was created on day of service kCreateDay; quest records and the event state
// reach the caches from a loopback world connection, the claims go out to it and its
// replies (146, 147) come back to the screen.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "EarlyStageQuestFixture.h"
#include "WorldScreenFixture.h"
#include "events/EarlyStageQuestRules.h"
#include "events/UIModuleEventsEarlyStageQuest.h"
#include "events/UISystemEventEarlyStageQuest.h"
#include "net/PlayerMessage.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "platform/UITestDriver.h"
#include "state/LocalPlayerTestAccess.h"
#include "tables/EventEarlyAdopterTable.h"
#include "tables/QuestTable.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIModuleTabBar.h"
#include "ui/widgets/UISystemExpeditionLootCollector.h"

namespace early_stage_screen_tests {

using namespace early_stage_fixture;

constexpr const char* kQuestList = "Window/Quests/Scroll/Viewport/Content/";

using Screen = UISystemEventEarlyStageQuest;

// A stand-in for the classic events screen, which opens this one and stays open under it.
class ClassicEventsStandIn : public UISystem {};

class EarlyStageScreenTest : public EarlyStageWorldTest {
 protected:
  EarlyStageScreenTest()
      : EarlyStageWorldTest(
            "early_stage_quest_countdown=Ends in {0}\nearly_stage_quest_kind_0=Growth\n"
            "early_stage_quest_kind_1=Summon\nearly_stage_quest_kind_2=Battle\nearly_stage_quest_day=Day {0}\n"
            "action_goto=Go\nmilestone_accept_reward=Claim\nreward_accept_complete=Reward claimed\n"
            "realm_obtainable_common_title=Obtained\nquest_name_410=Getting Started\n"
            "quest_name_411=First Recruits\nquest_name_412=First Battles\n"
            "span_day=d\nspan_hour=h\nspan_min=m\nspan_sec=s\n") {}

  // The screen opened through its registered Show, as the classic events screen opens it.
  Screen* Open() {
    EXPECT_TRUE(RegisteredScreen::OpenScene("UISystemEventEarlyStageQuest", Screen::kSceneName));
    Step(5);
    return UISystem::Get<Screen>();
  }
  // The classic events screen's stand-in, open under this one.
  UISystem* OpenClassicEvents() {
    (void)ComponentRegistry::Register<ClassicEventsStandIn>("UISystemEvents");
    GameObject* root = GameObject::Create("Events", canvas);
    (void)root->AddComponent<RectTransform>();
    (void)ComponentRegistry::Add(*root, "UISystemEvents");
    Step(3);
    return RegisteredScreen::FindOpen("UISystemEvents");
  }
  static std::vector<int32_t> Kinds(const EarlyStageQuestView& view) {
    std::vector<int32_t> kinds;
    for (const auto& entry : view.questEntries()) kinds.push_back(entry->mQuestData->mKind);
    return kinds;
  }
  static std::vector<int> LockedGroups(const EarlyStageQuestView& view) {
    std::vector<int> locked;
    for (const auto& entry : view.groupEntries())
      if (entry->mLockRoot && entry->mLockRoot.Get()->activeInHierarchy()) locked.push_back(entry->mIndex + 1);
    return locked;
  }
  // The popup box on top says the text with its OK button alone.
  static bool OkOnlyPopup(const std::string& text) {
    UISystemPopupBox* box = UISystem::Get<UISystemPopupBox>();
    return box && PopupText() == text && Shown(*box, "Window/ButtonLayout/ButtonOK") &&
           !Shown(*box, "Window/ButtonLayout/ButtonCancel");
  }
};

// The screen shows the second set as the hub's panel does: day 1 open on its Growth tab
// with the quests' own tab names, the claimable quest first, the countdown; the locks
// follow the day of service at the screen's once-a-second redraw.
TEST_F(EarlyStageScreenTest, OpensOnTheSecondSetsFirstDayAndRedrawsTheLocksEachSecond) {
  Records("{mKind=4101 mProgression=9 mStatus=1}, {mKind=4103 mProgression=12}");
  Push({AdopterFrame(70, 0)});
  Screen* screen = Open();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->view().selectedGroup(), 0);
  EXPECT_EQ(screen->view().tab(), EarlyStageQuestView::Tab::Growth);
  EXPECT_EQ(Kinds(screen->view()), (std::vector<int32_t>{4103, 4102, 4101}));
  auto* bar = screen->gameObject().GetComponentAt<UIModuleTabBar>("Window/Tabs");
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->GetTabButton(1)->title(), "First Recruits");
  EXPECT_EQ(TextAt(*screen, "Window/Header/Countdown"), "Ends in 6d23h");
  EXPECT_EQ(TextAt(*screen, "Window/Tiers/Current/Label"), "x70");
  EXPECT_EQ(TextAt(*screen, "Window/Tiers/Chests/Tier_1/Requirement"), "x150");
  EXPECT_EQ(screen->view().tierEntries()[0]->mStatus, EarlyStageQuestView::RewardTierEntry::Status::Accpetable);
  EXPECT_EQ(LockedGroups(screen->view()), (std::vector<int>{2, 3, 4, 5}));
  // The screen's checks are the event's.
  EXPECT_EQ(Screen::CanAcceptReward(), EarlyStageQuestRules::CanAcceptReward());
  EXPECT_TRUE(Screen::CanAcceptReward(0, 0));
  EXPECT_FALSE(Screen::IsGroupUnlocked(1));

  Day(kCreateDay + 1);
  Seconds(1.1f);
  EXPECT_EQ(LockedGroups(screen->view()), (std::vector<int>{3, 4, 5}));
  EXPECT_TRUE(TapAt(*screen, "Window/Groups/Group_2/Button"));
  Step();
  EXPECT_EQ(screen->view().selectedGroup(), 1);
  EXPECT_EQ(Kinds(screen->view()), (std::vector<int32_t>{4201, 4202}));
}

// A quest claim and a tier claim go out; each reply says "reward_accept_complete" with OK
// alone, instead of the hub's loot popup, and the screen redraws from the caches.
TEST_F(EarlyStageScreenTest, ClaimsGoOutAndEachReplySaysRewardClaimedAndRedraws) {
  Records("{mKind=4101 mProgression=5}, {mKind=4103 mProgression=12}");
  Push({AdopterFrame(70, 0)});
  Screen* screen = Open();
  ASSERT_NE(screen, nullptr);
  (void)SentIds();
  EXPECT_TRUE(TapAt(*screen, std::string(kQuestList) + "Quest_4103/ButtonOperate"));
  Step();
  EXPECT_EQ(SentFirstValues(kQuestClaim), std::vector<int32_t>{4103});

  Push({Message("QuestUpdate", "mKind=4103 mProgression=12 mStatus=1"), AdopterFrame(80, 0),
        TestFrame(kQuestClaim).I32(4103)});
  EXPECT_TRUE(OkOnlyPopup("Reward claimed"));
  EXPECT_EQ(UISystem::Get<UISystemExpeditionLootCollector>(), nullptr);
  EXPECT_EQ(Kinds(screen->view()), (std::vector<int32_t>{4101, 4102, 4103})) << "the claimed quest goes last";
  EXPECT_TRUE(screen->view().questEntries()[2]->mRewarded);
  EXPECT_EQ(TextAt(*screen, "Window/Tiers/Current/Label"), "x80");
  TapPopup("ButtonOK");

  // The first chest: its preview's accept claims it, the reply says so and opens it.
  EXPECT_TRUE(TapAt(*screen, "Window/Tiers/Chests/Tier_0/Button"));
  Step();
  EXPECT_TRUE(TapAt(*screen, "Window/RewardPopup/Window/ButtonLayout/ButtonAccept"));
  Step();
  EXPECT_EQ(SentIds(), std::vector<uint16_t>{kTierClaim});
  Push({AdopterFrame(80, 1), TestFrame(kTierClaim).I16(0)});
  EXPECT_TRUE(OkOnlyPopup("Reward claimed"));
  EXPECT_EQ(screen->view().tierEntries()[0]->mStatus, EarlyStageQuestView::RewardTierEntry::Status::Accepted);
  EXPECT_EQ(UISystem::Get<UISystemExpeditionLootCollector>(), nullptr);
}

// A go-to that opens its destination closes this screen and the classic events screen
// under it, both lingering 2 s; a locked one says so and both stay. The guide button does
// nothing; the close button and the background close the screen alone.
TEST_F(EarlyStageScreenTest, AGoToClosesItAndTheClassicEventsScreenAndTheGuideDoesNothing) {
  Day(kCreateDay + 1);
  UISystem* events = OpenClassicEvents();
  ASSERT_NE(events, nullptr);
  Screen* screen = Open();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(TapAt(*screen, "Window/ButtonGuide"));
  Step();
  EXPECT_FALSE(screen->closing());
  EXPECT_EQ(PopupText(), "<no popup>");

  EXPECT_TRUE(TapAt(*screen, "Window/Groups/Group_2/Button"));
  Step();
  EXPECT_TRUE(TapAt(*screen, "Window/Tabs/Tab_2"));
  Step();
  // The arena opens at level 10.
  LocalPlayerTestAccess::account().mLevel = 1;
  EXPECT_TRUE(TapAt(*screen, std::string(kQuestList) + "Quest_4222/ButtonOperate"));
  Step();
  EXPECT_FALSE(screen->closing());
  EXPECT_FALSE(events->closing());
  EXPECT_NE(PopupText(), "<no popup>");
  TapPopup("ButtonOK");
  LocalPlayerTestAccess::account().mLevel = 60;
  EXPECT_TRUE(TapAt(*screen, std::string(kQuestList) + "Quest_4222/ButtonOperate"));
  Step();
  EXPECT_TRUE(screen->closing());
  EXPECT_TRUE(events->closing());
  const Ref<UISystem> closingScreen(screen), closingEvents(events);
  Seconds(1.5f);
  EXPECT_TRUE(closingScreen && closingEvents) << "both linger 2 s";
  Seconds(1.0f);
  EXPECT_FALSE(closingScreen || closingEvents);

  // Without the classic events screen the close button and the background (outside the
  // window) close it alone.
  for (const bool background : {false, true}) {
    screen = Open();
    ASSERT_NE(screen, nullptr);
    if (background) UITestDriver::TapPoint({4.0f, 4.0f});
    else EXPECT_TRUE(TapAt(*screen, "Window/ButtonClose"));
    Step();
    EXPECT_TRUE(screen->closing()) << background;
    Seconds(2.5f);
  }
}

// 146 and 147 are the screen's while it is open; once it has gone a reply reaches nothing.
TEST_F(EarlyStageScreenTest, AReplyAfterTheScreenClosedReachesNothing) {
  Records("{mKind=4103 mProgression=12}");
  Screen* screen = Open();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(mWorld.HasHandler(PlayerMessage::EventEarlyAdopterAcceptQuestReward));
  screen->Close(0.0f);
  Seconds(3.0f);
  ASSERT_EQ(UISystem::Get<Screen>(), nullptr);
  Push({TestFrame(kQuestClaim).I32(4103), TestFrame(kTierClaim).I16(0)});
  EXPECT_EQ(PopupText(), "<no popup>");
  EXPECT_EQ(UISystem::Get<UISystemExpeditionLootCollector>(), nullptr);
}

// A layout with fewer group children than the event's groups, or fewer than three chests,
// draws what it has and logs the rest.
TEST_F(EarlyStageScreenTest, AViewOnGroupAndTierRootsTooShortDrawsWhatItHasAndLogsTheRest) {
  // Seven groups in the table, five group children in the panel's layout.
  EventEarlyAdopterTable::Clear();
  EventEarlyAdopterTable().Load(
      "4101 1 10\n4201 2 10\n4301 3 10\n4401 4 10\n4501 5 10\n4601 6 10\n4701 7 10\n0\n"
      "4 60 2 0 100 0 0 0 0 0 0 0 0 0\n5 150 2 0 100 0 0 0 0 0 0 0 0 0\n6 300 2 0 100 0 0 0 0 0 0 0 0 0\n",
      false);
  ASSERT_EQ(EventEarlyAdopterTable::GetGroupMaxNew(), 7);
  // The layout loses its last chest before the panel wakes.
  GameObject* area = GameObject::Create("Content", canvas);
  (void)area->AddComponent<RectTransform>()->SetSizeDelta({1302, 844});
  area->SetActive(false);
  GameObject* root = Instantiate(Resources::Load("Prefabs/Events/EarlyStageQuestPanel"), area);
  ASSERT_NE(root, nullptr);
  Object::Destroy(root->Find("Tiers/Chests/Tier_2"));
  Step();
  LogCapture log;
  area->SetActive(true);
  Step();
  auto* panel = root->GetComponent<UIModuleEventsEarlyStageQuest>();
  ASSERT_NE(panel, nullptr);
  panel->Refresh();
  Step();
  EXPECT_EQ(panel->groupEntries().size(), 5u);
  EXPECT_EQ(panel->tierEntries().size(), 2u);
  EXPECT_TRUE(log.Contains("7 groups, 5 group entries"));
  EXPECT_TRUE(log.Contains("3 tiers, 2 tier entries"));
  // What is drawn works: the chests and the quests of the first group.
  EXPECT_EQ(panel->tierEntries()[1]->mRequirement.Get()->text(), "x150");
  ASSERT_EQ(panel->questEntries().size(), 1u);
  EXPECT_EQ(panel->questEntries()[0]->mQuestData->mKind, 4101);
}

}  // namespace early_stage_screen_tests
