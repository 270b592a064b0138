// The early-stage quest panel of the events hub, made from its template inside a content
// area the size the hub gives it and refreshed as the hub refreshes it, over the sample
// second set of the early-adopter table (five groups of quests 4GTn, sub types 10 × G +
// T + 1; tiers at 60, 150 and 300 points). The account was created on day of service
// kCreateDay; quest records and the event state reach the caches from a loopback world
// connection, the claims go out to it and its replies (146, 147) come back to the panel.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "EarlyStageQuestFixture.h"
#include "WorldScreenFixture.h"
#include "core/Localization.h"
#include "events/EarlyStageQuestRules.h"
#include "events/EventsComponents.h"
#include "events/UIModuleEventsEarlyStageQuest.h"
#include "events/UISystemNewEvents.h"
#include "model/WireBlob.h"
#include "net/NetReader.h"
#include "net/PlayerMessage.h"
#include "net/ServerReplication.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/Slider.h"
#include "platform/Template.h"
#include "state/LocalEvents.h"
#include "state/LocalPlayer.h"
#include "state/LocalPlayerTestAccess.h"
#include "state/LocalQuests.h"
#include "state/StateComponents.h"
#include "tables/QuestTable.h"
#include "ui/framework/BubbleCondition.h"
#include "ui/framework/BubbleManager.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIModuleRewardPopup.h"
#include "ui/widgets/UIModuleTabBar.h"
#include "ui/widgets/UIStateBubble.h"
#include "ui/widgets/UISystemExpeditionLootCollector.h"

namespace early_stage_quest_tests {

using namespace early_stage_fixture;

using Panel = UIModuleEventsEarlyStageQuest;

// What a player sees of one quest entry.
struct QuestView {
  int32_t kind = 0;
  std::string progress;  // the progress label
  float bar = -1.0f;     // the bar's value over its maximum; -1 hidden
  std::string button;    // "claim", "claimed", "go", "in progress" (disabled) or ""
  bool operator==(const QuestView&) const = default;
};

void PrintTo(const QuestView& view, std::ostream* out) {
  *out << "{" << view.kind << " '" << view.progress << "' " << view.bar << " " << view.button << "}";
}

class EarlyStageQuestTest : public EarlyStageWorldTest {
 protected:
  EarlyStageQuestTest()
      : EarlyStageWorldTest(
            "early_stage_quest_countdown=Ends in "
            "{0}\nearly_stage_quest_kind_0=Growth\nearly_stage_quest_kind_1=Summon\n"
            "early_stage_quest_kind_2=Battle\nearly_stage_quest_tier_reward_desc=Needs {0} points\n"
            "early_stage_quest_day=Day {0}\naction_goto=Go\nmilestone_accept_reward=Claim\nmilestone_in_progress=In "
            "progress\n"
            "daily_quest_outdated=Outdated\nrealm_obtainable_common_title=Obtained\nquest_name_410=Getting Started\n"
            "quest_name_411=First Recruits\nquest_name_412=First Battles\nquest_name_420=Gearing Up\n"
            "span_day=d\nspan_hour=h\nspan_min=m\nspan_sec=s\n") {}

  // The panel in the hub's content area, woken, then refreshed as the hub does when its
  // tab is selected.
  Panel* Host() {
    GameObject* area = GameObject::Create("Content", canvas);
    (void)area->AddComponent<RectTransform>()->SetSizeDelta({1302, 844});
    GameObject* root = Instantiate(Resources::Load("Prefabs/Events/EarlyStageQuestPanel"), area);
    EXPECT_NE(root, nullptr);
    mRoot = root;
    Step();
    Panel* panel = root ? root->GetComponent<Panel>() : nullptr;
    if (panel) panel->Refresh();
    Step();
    return panel;
  }
  std::string PanelPath(const std::string& path) const { return mRoot->Path() + "/" + path; }
  bool TapPanel(const std::string& path) { return Tap(PanelPath(path)); }
  std::string TextAtPanel(const std::string& path) const {
    const Text* text = mRoot->GetComponentAt<Text>(path);
    return text ? text->text() : "<no text at " + path + ">";
  }
  bool ShownAt(const std::string& path) const {
    const GameObject* object = mRoot->Find(path);
    return object && object->activeInHierarchy();
  }

  static std::vector<QuestView> Quests(const Panel& panel) {
    std::vector<QuestView> views;
    for (const auto& entry : panel.questEntries()) {
      const GameObject* root = entry->mRoot.Get();
      if (!root || !root->activeInHierarchy()) continue;
      QuestView view;
      view.kind = entry->mQuestData->mKind;
      view.progress = entry->mProgressLabel ? entry->mProgressLabel.Get()->text() : "<none>";
      if (const Slider* bar = entry->mProgressBar.Get(); bar && bar->gameObject().activeInHierarchy())
        view.bar = bar->maxValue() > 0 ? bar->value() / bar->maxValue() : 0.0f;
      const Button* operate = entry->mButtonOperate.Get();
      const Button* waiting = entry->mButtonInProgress.Get();
      const GameObject* mask = entry->mCompleteMask.Get();
      if (operate && operate->gameObject().activeInHierarchy()) {
        const std::string label = entry->mOperateLabel.Get()->text();
        if (label == "Claim") view.button = operate->interactable() ? "claim" : "claimed";
        else if (label == "Go" && operate->interactable()) view.button = "go";
        else view.button = "<" + label + ">";
        if (view.button == "claimed" && !(mask && mask->activeInHierarchy())) view.button += " without mask";
      } else if (waiting && waiting->gameObject().activeInHierarchy()) {
        view.button = waiting->interactable() ? "<usable in progress>" : "in progress";
      }
      views.push_back(view);
    }
    return views;
  }
  static std::vector<std::string> TabTitles(Panel& panel) {
    std::vector<std::string> titles;
    auto* bar = panel.gameObject().GetComponentAt<UIModuleTabBar>("Tabs");
    for (int i = 0; bar && i < bar->GetButtonsCount(); ++i) titles.push_back(bar->GetTabButton(i)->title());
    return titles;
  }
  // The groups whose lock shows and whose button is off, by number.
  std::vector<int> LockedGroups(const Panel& panel) const {
    std::vector<int> locked;
    for (const auto& entry : panel.groupEntries()) {
      const bool lockShown = entry->mLockRoot && entry->mLockRoot.Get()->activeInHierarchy();
      const bool usable = entry->mBtnGroup && entry->mBtnGroup.Get()->interactable();
      EXPECT_NE(lockShown, usable) << "group " << entry->mIndex + 1;
      if (lockShown) locked.push_back(entry->mIndex + 1);
    }
    return locked;
  }

  GameObject* mRoot = nullptr;
};

TEST_F(EarlyStageQuestTest, GroupsOpenOneADayOfServiceAndUnlockWhileShown) {
  Panel* panel = Host();
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->groupEntries().size(), 5u);
  EXPECT_EQ(TextAtPanel("Groups/Group_2/Button/Label"), "Day 2");
  // The creation day: group 1 alone.
  EXPECT_EQ(LockedGroups(*panel), (std::vector<int>{2, 3, 4, 5}));
  EXPECT_TRUE(ShownAt("Groups/Group_1/Button/Highlight"));
  EXPECT_FALSE(ShownAt("Groups/Group_2/Button/Highlight"));
  // A tap on a locked group selects nothing.
  TapPanel("Tabs/Tab_2");
  ASSERT_EQ(panel->tab(), Panel::Tab::Battle);
  TapPanel("Groups/Group_2/Button");
  EXPECT_EQ(panel->selectedGroup(), 0);
  EXPECT_EQ(panel->tab(), Panel::Tab::Battle);

  // The server's day boundary passes while the panel is shown: the next tick opens day 2.
  Day(kCreateDay + 1);
  Step();
  EXPECT_EQ(LockedGroups(*panel), (std::vector<int>{3, 4, 5}));
  TapPanel("Groups/Group_2/Button");
  EXPECT_EQ(panel->selectedGroup(), 1);
  EXPECT_TRUE(ShownAt("Groups/Group_2/Button/Highlight"));
  EXPECT_FALSE(ShownAt("Groups/Group_1/Button/Highlight"));
  Day(kCreateDay + 9);
  Step();
  EXPECT_EQ(LockedGroups(*panel), std::vector<int>{});
}

TEST_F(EarlyStageQuestTest, SelectingAGroupShowsItsGrowthTabAndTheTabsTakeTheirQuestNames) {
  Day(kCreateDay + 1);
  Panel* panel = Host();
  ASSERT_NE(panel, nullptr);
  // The first refresh selects group 1 on Growth.
  EXPECT_EQ(panel->tab(), Panel::Tab::Growth);
  EXPECT_EQ(TabTitles(*panel), (std::vector<std::string>{"Getting Started", "First Recruits", "First Battles"}));
  auto kinds = [&] {
    std::vector<int32_t> out;
    for (const QuestView& view : Quests(*panel)) out.push_back(view.kind);
    return out;
  };
  EXPECT_EQ(kinds(), (std::vector<int32_t>{4101, 4102, 4103}));
  TapPanel("Tabs/Tab_1");
  EXPECT_EQ(panel->tab(), Panel::Tab::Summon);
  EXPECT_EQ(kinds(), (std::vector<int32_t>{4111, 4112}));
  // The tab already shown: nothing changes.
  TapPanel("Tabs/Tab_1");
  EXPECT_EQ(panel->tab(), Panel::Tab::Summon);
  EXPECT_EQ(kinds(), (std::vector<int32_t>{4111, 4112}));

  // Group 2 from Summon: its Growth tab, its own titles (a missing name shows the key).
  TapPanel("Groups/Group_2/Button");
  EXPECT_EQ(panel->tab(), Panel::Tab::Growth);
  EXPECT_EQ(kinds(), (std::vector<int32_t>{4201, 4202}));
  EXPECT_EQ(TabTitles(*panel)[0], "Gearing Up");
  EXPECT_EQ(panel->gameObject().GetComponentAt<UIModuleTabBar>("Tabs")->currentIndex(), 0);

  // Reselecting the hub's tab starts again from group 1 on Growth.
  TapPanel("Tabs/Tab_2");
  panel->Refresh();
  Step();
  EXPECT_EQ(panel->selectedGroup(), 0);
  EXPECT_EQ(panel->tab(), Panel::Tab::Growth);
  EXPECT_EQ(kinds(), (std::vector<int32_t>{4101, 4102, 4103}));
}

TEST_F(EarlyStageQuestTest, TabsWithoutQuestsShowTheirDefaultTitleAndAnEmptyList) {
  // Group 1 of this table has Growth quests only; 9999 has no QuestTable row.
  EventEarlyAdopterTable::Clear();
  EventEarlyAdopterTable().Load("4101 1 10\n9999 1 10\n4201 2 10\n0\n4 60 2 0 100 0 0 0 0 0 0 0 0 0\n", false);
  Panel* panel = Host();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(TabTitles(*panel), (std::vector<std::string>{"Getting Started", "Summon", "Battle"}));
  TapPanel("Tabs/Tab_2");
  EXPECT_TRUE(Quests(*panel).empty());
  // Two groups in the table: the other group entries are not bound and not shown.
  EXPECT_EQ(panel->groupEntries().size(), 2u);
  EXPECT_FALSE(ShownAt("Groups/Group_3"));
  // The tiers the table leaves out show no requirement.
  EXPECT_EQ(panel->tierEntries().size(), 3u);
  EXPECT_EQ(TextAtPanel("Tiers/Chests/Tier_1/Requirement"), "x0");
}

TEST_F(EarlyStageQuestTest, QuestsListClaimableFirstAndClaimedLastAndShowTheirState) {
  Records(
      "{mKind=4101 mProgression=9 mStatus=1}, {mKind=4103 mProgression=12}, {mKind=4111 mProgression=0}, "
      "{mKind=4112 mProgression=5}");
  Panel* panel = Host();
  ASSERT_NE(panel, nullptr);
  // 4103 is claimable and comes first though its kind is larger; 4102 has no record and no
  // go-to (a name change); 4101 is claimed.
  EXPECT_EQ(Quests(*panel), (std::vector<QuestView>{{4103, "(10/10)", 1.0f, "claim"},
                                                    {4102, "(0/1)", 0.0f, "in progress"},
                                                    {4101, "(5/5)", 1.0f, "claimed"}}));
  TapPanel("Tabs/Tab_1");
  EXPECT_EQ(Quests(*panel), (std::vector<QuestView>{{4112, "(5/5)", 1.0f, "claim"}, {4111, "(0/1)", 0.0f, "go"}}));
}

TEST_F(EarlyStageQuestTest, NoProgressQuestsShowNoBarYetClaimOnceDone) {
  Records("{mKind=4121 mProgression=1}");
  Panel* panel = Host();
  ASSERT_NE(panel, nullptr);
  TapPanel("Tabs/Tab_2");
  // 4122 clears a chapter: no progress to show.
  EXPECT_EQ(Quests(*panel), (std::vector<QuestView>{{4121, "(1/3)", 1.0f / 3.0f, "go"}, {4122, "", -1.0f, "go"}}));
  Push({Message("QuestUpdate", "mKind=4122 mProgression=1 mStatus=0")});
  panel->Refresh();
  TapPanel("Tabs/Tab_2");
  EXPECT_EQ(Quests(*panel), (std::vector<QuestView>{{4122, "", -1.0f, "claim"}, {4121, "(1/3)", 1.0f / 3.0f, "go"}}));
}

TEST_F(EarlyStageQuestTest, TiersShowTheirChestsAlongThePointSlider) {
  struct Case {
    const char* what;
    int32_t points;
    std::vector<int16_t> status;
    std::vector<bool> open;         // the open chest shows (else the closed one)
    std::vector<bool> acquireable;  // the chest's animator bool
    std::vector<Panel::RewardTierEntry::Status> states;
  };
  using S = Panel::RewardTierEntry::Status;
  const std::vector<Case> cases = {
      {"no points", 0, {0, 0, 0}, {false, false, false}, {false, false, false}, {S::Locked, S::Locked, S::Locked}},
      {"the first two reached",
       150,
       {0, 0, 0},
       {false, false, false},
       {true, true, false},
       {S::Accpetable, S::Accpetable, S::Locked}},
      {"claimed above its points now",
       20,
       {1, 0, 0},
       {true, false, false},
       {false, false, false},
       {S::Accepted, S::Locked, S::Locked}},
      {"beyond the last tier",
       450,
       {1, 2, 0},
       {true, true, false},
       {false, false, true},
       {S::Accepted, S::Accepted, S::Accpetable}},
  };
  Panel* panel = Host();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(TextAtPanel("Tiers/Chests/Tier_0/Requirement"), "x60");
  EXPECT_EQ(TextAtPanel("Tiers/Chests/Tier_2/Requirement"), "x300");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EventState(c.points, c.status[0], c.status[1], c.status[2]);
    panel->Refresh();
    Step();
    ASSERT_EQ(panel->tierEntries().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
      const Panel::RewardTierEntry& tier = *panel->tierEntries()[i];
      EXPECT_EQ(tier.mStatus, c.states[i]) << "tier " << i;
      EXPECT_EQ(tier.mOpenChest.Get()->activeSelf(), c.open[i]) << "tier " << i;
      EXPECT_NE(tier.mClosedChest.Get()->activeSelf(), c.open[i]) << "tier " << i;
      EXPECT_EQ(tier.mAnimator.Get()->GetBool("IsAcquireable"), c.acquireable[i]) << "tier " << i;
    }
    const Slider* slider = mRoot->GetComponentAt<Slider>("Tiers/Points");
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->maxValue(), 300.0f);
    EXPECT_EQ(slider->value(), std::min(c.points, 300));
    EXPECT_EQ(TextAtPanel("Tiers/Current/Label"), "x" + std::to_string(c.points));
  }
}

TEST_F(EarlyStageQuestTest, ATierPreviewOffersItsClaimOnlyWhenReachedAndNotClaimed) {
  EventState(160, 1, 0, 0);
  Panel* panel = Host();
  ASSERT_NE(panel, nullptr);
  auto shownButtons = [&] {
    std::string out;
    for (const char* name : {"ButtonCancel", "ButtonOK", "ButtonAccept"})
      if (ShownAt(std::string("RewardPopup/Window/ButtonLayout/") + name))
        out += std::string(out.empty() ? "" : " ") + name;
    return out;
  };
  // Claimed, below its points now or not: OK alone, every reward tagged as acquired.
  EventState(20, 1, 0, 0);
  TapPanel("Tiers/Chests/Tier_0/Button");
  EXPECT_EQ(panel->selectedTier(), 0);
  EXPECT_EQ(shownButtons(), "ButtonOK");
  EXPECT_EQ(TextAtPanel("RewardPopup/Requirement"), "Needs 60 points");
  TapPanel("RewardPopup/Window/ButtonLayout/ButtonOK");
  Step(40);
  // Locked: OK alone.
  TapPanel("Tiers/Chests/Tier_2/Button");
  EXPECT_EQ(shownButtons(), "ButtonOK");
  TapPanel("RewardPopup/Window/ButtonLayout/ButtonOK");
  Step(40);
  // Reached: accepting it claims tier 1.
  EventState(160, 1, 0, 0);
  TapPanel("Tiers/Chests/Tier_1/Button");
  EXPECT_EQ(shownButtons(), "ButtonCancel ButtonAccept");
  (void)SentFirstValues(kTierClaim);
  TapPanel("RewardPopup/Window/ButtonLayout/ButtonAccept");
  std::vector<int16_t> tiers;
  for (const ReceivedFrame& frame : test_support::SentSinceLastLook(mWorld, *mClient))
    if (frame.id == kTierClaim) tiers.push_back(NetReader(frame.body()).ReadI16());
  EXPECT_EQ(tiers, std::vector<int16_t>{1});
}

TEST_F(EarlyStageQuestTest, AClosedWindowRefusesEveryClaimAndGoToAndSendsNothing) {
  Records("{mKind=4103 mProgression=12}");
  EventState(160, 0, 0, 0);
  Panel* panel = Host();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(TextAtPanel("Header/Countdown"), "Ends in 6d23h");
  (void)SentIds();
  // The window closes while the panel is shown.
  Configuration(3000);
  Step();
  EXPECT_EQ(TextAtPanel("Header/Countdown"), "Ends in -");
  ASSERT_EQ(Quests(*panel)[0], (QuestView{4103, "(10/10)", 1.0f, "claim"}));
  TapPanel("Quests/Scroll/Viewport/Content/Quest_4103/ButtonOperate");
  EXPECT_EQ(PopupText(), "Outdated");
  TapPopup("ButtonOK");
  // A go-to likewise.
  TapPanel("Quests/Scroll/Viewport/Content/Quest_4101/ButtonOperate");
  EXPECT_EQ(PopupText(), "Outdated");
  TapPopup("ButtonOK");
  // And the tier's accept.
  TapPanel("Tiers/Chests/Tier_0/Button");
  TapPanel("RewardPopup/Window/ButtonLayout/ButtonAccept");
  EXPECT_EQ(PopupText(), "Outdated");
  TapPopup("ButtonOK");
  EXPECT_EQ(SentIds(), std::vector<uint16_t>{});
}

TEST_F(EarlyStageQuestTest, ClaimsGoOutAndTheirRepliesShowTheRewardsAndRedraw) {
  Records("{mKind=4101 mProgression=5}, {mKind=4103 mProgression=12}");
  EventState(70, 0, 0, 0);
  Panel* panel = Host();
  ASSERT_NE(panel, nullptr);
  (void)SentIds();
  TapPanel("Quests/Scroll/Viewport/Content/Quest_4103/ButtonOperate");
  EXPECT_EQ(SentFirstValues(kQuestClaim), std::vector<int32_t>{4103});

  // The server's updates come before the reply; the reply shows the quest's rewards.
  Push({Message("QuestUpdate", "mKind=4103 mProgression=12 mStatus=1"), AdopterFrame(80, 0),
        TestFrame(kQuestClaim).I32(4103)});
  const auto* loot = UISystem::Get<UISystemExpeditionLootCollector>();
  ASSERT_NE(loot, nullptr);
  EXPECT_EQ(loot->title(), "Obtained");
  ASSERT_EQ(loot->shown().size(), 1u);
  EXPECT_EQ(loot->shown()[0].mData1, 8000);
  EXPECT_EQ(Quests(*panel), (std::vector<QuestView>{{4101, "(5/5)", 1.0f, "claim"},
                                                    {4102, "(0/1)", 0.0f, "in progress"},
                                                    {4103, "(10/10)", 1.0f, "claimed"}}));
  EXPECT_EQ(TextAtPanel("Tiers/Current/Label"), "x80");
  Object::Destroy(&const_cast<UISystemExpeditionLootCollector*>(loot)->gameObject());
  Step(2);

  // A tier claim's reply: its rewards; a tier the table lacks shows nothing.
  Push({AdopterFrame(80, 1), TestFrame(kTierClaim).I16(0)});
  loot = UISystem::Get<UISystemExpeditionLootCollector>();
  ASSERT_NE(loot, nullptr);
  EXPECT_EQ(loot->shown().size(), 2u);
  EXPECT_EQ(panel->tierEntries()[0]->mStatus, Panel::RewardTierEntry::Status::Accepted);
  Object::Destroy(&const_cast<UISystemExpeditionLootCollector*>(loot)->gameObject());
  Step(2);
  Push({TestFrame(kTierClaim).I16(7)});
  EXPECT_EQ(UISystem::Get<UISystemExpeditionLootCollector>(), nullptr);
  // A claimed quest's button does nothing.
  TapPanel("Quests/Scroll/Viewport/Content/Quest_4103/ButtonOperate");
  EXPECT_EQ(SentIds(), std::vector<uint16_t>{});

  // After the panel has gone a reply reaches nothing.
  Object::Destroy(mRoot);
  Step(2);
  Push({TestFrame(kQuestClaim).I32(4101)});
  EXPECT_EQ(UISystem::Get<UISystemExpeditionLootCollector>(), nullptr);
}

TEST_F(EarlyStageQuestTest, AGoToClosesTheHubUnlessItsFeatureIsLocked) {
  Day(kCreateDay + 1);
  UISystemNewEvents::Show(UISystemNewEvents::FirstLevelTag::UIEarlyStageQuest);
  Step(5);
  auto* hub = UISystem::Get<UISystemNewEvents>();
  ASSERT_NE(hub, nullptr);
  mRoot = hub->panel(UISystemNewEvents::FirstLevelTag::UIEarlyStageQuest);
  ASSERT_NE(mRoot, nullptr);
  TapPanel("Groups/Group_2/Button");
  TapPanel("Tabs/Tab_2");
  // The arena opens at level 10.
  LocalPlayerTestAccess::account().mLevel = 1;
  TapPanel("Quests/Scroll/Viewport/Content/Quest_4222/ButtonOperate");
  EXPECT_FALSE(hub->closing());
  EXPECT_NE(PopupText(), "<no popup>");
  TapPopup("ButtonOK");
  LocalPlayerTestAccess::account().mLevel = 60;
  TapPanel("Quests/Scroll/Viewport/Content/Quest_4222/ButtonOperate");
  EXPECT_TRUE(hub->closing());
  EXPECT_EQ(PopupText(), "<no popup>");
  EXPECT_EQ(SentIds(), std::vector<uint16_t>{});
}

TEST_F(EarlyStageQuestTest, ReselectingTheTabKeepsOneTapAndOneBubblePerGroup) {
  Day(kCreateDay + 1);
  Records("{mKind=4211 mProgression=10}");
  Panel* panel = Host();
  ASSERT_NE(panel, nullptr);
  for (int i = 0; i < 3; ++i) {
    panel->Refresh();
    Step();
  }
  ASSERT_EQ(panel->groupEntries().size(), 5u);
  for (int g = 1; g <= 5; ++g) {
    const std::string group = "Groups/Group_" + std::to_string(g) + "/Button";
    EXPECT_EQ(mRoot->GetComponentAt<Button>(group)->onClick().listenerCount(), 1) << group;
    EXPECT_EQ(mRoot->Find(group + "/BubbleRoot")->GetComponents<UIStateBubble>().size(), 1u) << group;
  }
  // Group 2's Summon quest is claimable: its group's bubble shows, and the Summon tab's
  // once group 2 is selected.
  Step(30);
  const auto bubbleShown = [&](const std::string& path) {
    const UIStateBubble* bubble = mRoot->GetComponentAt<UIStateBubble>(path);
    return bubble && bubble->popOut();
  };
  EXPECT_FALSE(bubbleShown("Groups/Group_1/Button/BubbleRoot"));
  EXPECT_TRUE(bubbleShown("Groups/Group_2/Button/BubbleRoot"));
  EXPECT_FALSE(bubbleShown("Tabs/Tab_1/BubbleRoot"));
  TapPanel("Groups/Group_2/Button");
  Step(30);
  EXPECT_TRUE(bubbleShown("Tabs/Tab_1/BubbleRoot"));
  EXPECT_FALSE(bubbleShown("Tabs/Tab_0/BubbleRoot"));
}

// The hub's tab bubble asks the account cache, which asks the event-wide check the
// events library installs: a claimable quest of an unlocked group, or a reached tier.
TEST_F(EarlyStageQuestTest, TheEventWideCheckFillsTheAccountCachesBubble) {
  LinkOfferCaches();
  InstallEventsHooks();
  EXPECT_FALSE(LocalPlayer::anyEarlyAdopterCanReceive());
  // Claimable, but day 2's group is still locked.
  Records("{mKind=4211 mProgression=10}");
  EXPECT_FALSE(EarlyStageQuestRules::CanAcceptReward());
  EXPECT_FALSE(LocalPlayer::anyEarlyAdopterCanReceive());
  Day(kCreateDay + 1);
  EXPECT_TRUE(LocalPlayer::anyEarlyAdopterCanReceive());
  EXPECT_TRUE(LocalEvents::EventEarlyAdopterAny());
  // Claimed: nothing; then a reached tier, until it is claimed.
  Push({Message("QuestUpdate", "mKind=4211 mProgression=10 mStatus=1")});
  EXPECT_FALSE(LocalPlayer::anyEarlyAdopterCanReceive());
  EventState(60, 0, 0, 0);
  EXPECT_TRUE(LocalPlayer::anyEarlyAdopterCanReceive());
  EventState(60, 1, 0, 0);
  EXPECT_FALSE(LocalPlayer::anyEarlyAdopterCanReceive());
  // The window closed: nothing, whatever is claimable.
  EventState(400, 1, 0, 0);
  EXPECT_TRUE(LocalPlayer::anyEarlyAdopterCanReceive());
  Configuration(3600);
  EXPECT_FALSE(LocalPlayer::anyEarlyAdopterCanReceive());
}

// Inside the hub: the tab opens the panel on day 1, each selection of the tab refreshes it
// without binding its groups again, and the tab's red dot rests on the event-wide check.
TEST_F(EarlyStageQuestTest, TheHubsTabShowsThePanelAndItsRedDotFollowsTheEventWideCheck) {
  LinkOfferCaches();
  InstallEventsHooks();
  Records("{mKind=4103 mProgression=12}");
  UISystemNewEvents::Show(UISystemNewEvents::FirstLevelTag::Count);
  Step(5);
  auto* hub = UISystem::Get<UISystemNewEvents>();
  ASSERT_NE(hub, nullptr);
  GameObject* shown = hub->panel(UISystemNewEvents::FirstLevelTag::UIEarlyStageQuest);
  ASSERT_TRUE(shown && shown->activeInHierarchy());
  Panel* panel = shown->GetComponent<Panel>();
  ASSERT_NE(panel, nullptr);
  mRoot = shown;
  EXPECT_EQ(Quests(*panel)[0], (QuestView{4103, "(10/10)", 1.0f, "claim"}));
  EXPECT_TRUE(BubbleManager::CheckCondition(BubbleCondition::EventEarlyAdopterAny, 0, 0, 0));

  TapPanel("Tabs/Tab_2");
  ASSERT_EQ(panel->tab(), Panel::Tab::Battle);
  for (int i = 0; i < 3; ++i) {
    hub->SwitchViewer(UISystemNewEvents::FirstLevelTag::UIDailyLogin);
    Step();
    hub->SwitchViewer(UISystemNewEvents::FirstLevelTag::UIEarlyStageQuest);
    Step();
  }
  EXPECT_EQ(panel->tab(), Panel::Tab::Growth) << "each selection refreshes the panel";
  EXPECT_EQ(panel->groupEntries().size(), 5u);
  EXPECT_EQ(mRoot->GetComponentAt<Button>("Groups/Group_1/Button")->onClick().listenerCount(), 1);
  EXPECT_EQ(mRoot->Find("Groups/Group_1/Button/BubbleRoot")->GetComponents<UIStateBubble>().size(), 1u);

  // Claimed, nothing is left to claim on the open day.
  Push({Message("QuestUpdate", "mKind=4103 mProgression=12 mStatus=1")});
  EXPECT_FALSE(BubbleManager::CheckCondition(BubbleCondition::EventEarlyAdopterAny, 0, 0, 0));
}

}  // namespace early_stage_quest_tests
