// The month card and growth plan panels of the recharge offers hub, each made from its
// template inside a content area the size the hub gives it (1500 x 800 on the main
// canvas) and driven as the hub drives it: activated once, redrawn on its own events.
// The account cache is awake on a world connection to a loopback server, so card and
// plan records arrive as the server sends them (6021, 6031, 6034) and the panels' replies
// (6022, 6032) through the panels' own handlers; what the panels send is read off the
// server's end.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "LoopbackWorld.h"
#include "ModeScreenStart.h"
#include "ObjectReadouts.h"
#include "ShopPaymentStandIns.h"
#include "model/ShopItemInfo.h"
#include "model/WireBlob.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/NativeBridge.h"
#include "platform/NativePayment.h"
#include "platform/NativeStandIns.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/Slider.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "shop/ShopComponents.h"
#include "shop/UIModuleGrowthPlan.h"
#include "shop/UIModuleMonthCard.h"
#include "shop/UISystemPurchaseGoldPopup.h"
#include "state/LocalPlayer.h"
#include "state/LocalPlayerTestAccess.h"
#include "state/LocalShop.h"
#include "support/TestServer.h"
#include "support/WorldLink.h"
#include "tables/GrowthPlanRewardTable.h"
#include "tables/MonthCardTable.h"
#include "ui/framework/ScreenFixture.h"
#include "ui/widgets/UIModuleTabBar.h"
#include "ui/widgets/UISystemExpeditionLootCollector.h"

namespace recharge_panels_tests {

constexpr int64_t kNow = 1'802'000'000;
constexpr int32_t kToday = 2900;
constexpr uint16_t kMonthCardUpdate = 6021, kMonthCardReceive = 6022;
constexpr uint16_t kGrowthPlanUpdate = 6031, kGrowthPlanReceive = 6032, kGrowthPlanRemind = 6033,
                   kGrowthPlanLoad = 6034;

bool Pressable(const GameObject& root, const std::string& path) {
  const Button* button = root.GetComponentAt<Button>(path);
  return button && button->interactable();
}
float SliderAt(const GameObject& root, const std::string& path) {
  const Slider* slider = root.GetComponentAt<Slider>(path);
  return slider ? slider->value() : -1.0f;
}

class RechargePanelsTest : public ScreenTest, protected LoopbackWorld {
 protected:
  RechargePanelsTest() : LoopbackWorld(kNow) {
    StartModeScreens(mClock, kNow, &RegisterShopComponents,
                     "month_card_days1=Runs {0} days\nmonth_card_days2={0} days left\n"
                     "month_card_daily_reward=Daily {0}\nmonth_card_total_reward=Total {0}\n"
                     "month_card_content4=Points\nmonth_card_content5=Top up\nevent_reward_accept=Claim\n"
                     "event_reward_accepted=Received\nresult_rewards=Rewards\n"
                     "growth_plan_bundletab_1=Level Plan\ngrowth_plan_bundletab_2=Campaign Plan\n"
                     "growth_plan_task1=Level {0}\ngrowth_plan_task2=Stage {0}\ngrowth_plan_buy=Buy plan\n"
                     "growth_plan_purchase=Buy to claim\npromo_bundle_purchased=Purchased\n"
                     "achievement_accept_reward=Claim\nachievement_not_complete=Not reached\n"
                     "purchase_gold_price=CNY {0} / USD {1}\n");
    LocalPlayer::Clear();
    (void)GameObject::Create("Caches")->AddComponent<LocalPlayer>();
    ServerRequest::SetInputBlocker([](PlayerMessage, bool, float) {});
    SetDay(kToday);
  }
  void SetUp() override {
    test_support::ConnectWorld(mServer, mWorld, mClient);
    Step();  // the account cache wakes and subscribes
  }
  ~RechargePanelsTest() override { DisconnectAndForget(); }

  // The service calendar with the day of service given.
  static void SetDay(int32_t day) {
    WireBlob body;
    body.I32(day).I64(kNow + 50400).I32(day / 7).I32(day / 30).I16(3).I16(12);
    NetReader reader(body.bytes());
    ServerReplication().HandleServiceEssentialReplicate(reader);
  }
  // The hub's content area on the main canvas with the panel's template made in it; the
  // panel wakes (Init) and draws at its first frame (PostInit).
  GameObject* Host(const char* prefab) {
    GameObject* area = GameObject::Create("Content", canvas);
    (void)area->AddComponent<RectTransform>()->SetSizeDelta({1500, 800});
    GameObject* panel = Instantiate(Resources::Load(prefab), area);
    EXPECT_NE(panel, nullptr) << prefab;
    Step();
    return panel;
  }

  struct Card {
    int32_t id = 1;
    bool active = false;
    int32_t startDay = 0;
    int32_t points = 0;
    int32_t recDay = 0;
  };
  // A month card update (6021) from the server, read by the account cache.
  void PushCards(const std::vector<Card>& cards) {
    TestFrame frame(kMonthCardUpdate);
    frame.I32(static_cast<int32_t>(cards.size()));
    for (const Card& c : cards)
      frame.I32(7).I32(c.id).I32(c.active ? 1 : 0).I32(c.startDay).I32(c.points).I32(c.recDay);
    test_support::PushFrames(mWorld, *mClient, {frame}, [this] { Step(); });
  }
  void PushReceived(int32_t cardId, int32_t received) {
    test_support::PushFrames(mWorld, *mClient, {TestFrame(kMonthCardReceive).I32(cardId).I32(received)},
                             [this] { Step(); });
  }
  // The card ids of the receive requests sent since the last look.
  std::vector<int32_t> ReceiveRequests() {
    std::vector<int32_t> cards;
    for (const ReceivedFrame& frame : test_support::SentSinceLastLook(mWorld, *mClient)) {
      if (frame.id != kMonthCardReceive) continue;
      NetReader reader(frame.body());
      cards.push_back(reader.ReadI32());
    }
    return cards;
  }
};

// ---- Month card panel --------------------------------------------------------------------

using MonthCardTest = RechargePanelsTest;

// What one cell shows: days, points, daily and total reward, progress, button.
struct CardSeen {
  std::string days, condition, daily, total, value;
  float slider = 0.0f;
  std::string button;
  bool pressable = false;
  bool operator==(const CardSeen&) const = default;
};
void PrintTo(const CardSeen& s, std::ostream* out) {
  *out << "{" << s.days << " | " << s.condition << " | " << s.daily << " | " << s.total << " | " << s.value << " | "
       << s.slider << " | " << s.button << " pressable=" << s.pressable << "}";
}

CardSeen SeenCard(const GameObject& panel, const std::string& cell) {
  const std::string at = "Cards/" + cell + "/";
  return {TextAt(panel, at + "Days"),
          TextAt(panel, at + "Condition/Value"),
          TextAt(panel, at + "DailyReward"),
          TextAt(panel, at + "TotalReward"),
          TextAt(panel, at + "ProgressValue"),
          SliderAt(panel, at + "Progress"),
          TextAt(panel, at + "ButtonReceive/Label"),
          Pressable(panel, at + "ButtonReceive")};
}

TEST_F(MonthCardTest, EachCellShowsItsCardsDaysPointsAndButton) {
  // The sample cards: the normal one runs 30 days for 300 points and pays 100 gold a
  // day, the special one 30 days for 980 points and 300 gold.
  struct Case {
    const char* what;
    int32_t today;
    Card normal, special;
    CardSeen normalSeen, specialSeen;
  };
  const Case cases[] = {
      {"started today, received today: 30 days left; an inactive card with nothing gathered",
       kToday,
       {1, true, kToday, 300, kToday},
       {2, false, 0, 0, 0},
       {"30 days left", "300", "Daily 100", "Total 3000", "Points <color=#00FF00FF>300</color> / 300", 1.0f, "Received",
        false},
       {"Runs 30 days", "980", "Daily 300", "Total 9000", "Points <color=#FF0000FF>0</color> / 980", 0.0f, "Top up",
        true}},
      {"the last day of the card, received yesterday: 1 day left and the reward waits",
       kToday + 29,
       {1, true, kToday, 300, kToday + 28},
       {2, false, 0, 490, 0},
       {"1 days left", "300", "Daily 100", "Total 3000", "Points <color=#00FF00FF>300</color> / 300", 1.0f, "Claim",
        true},
       {"Runs 30 days", "980", "Daily 300", "Total 9000", "Points <color=#FF0000FF>490</color> / 980", 0.5f, "Top up",
        true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetDay(c.today);
    PushCards({c.normal, c.special});
    GameObject* panel = Host("Prefabs/Recharge/MonthCardPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(SeenCard(*panel, "Normal"), c.normalSeen);
    EXPECT_EQ(SeenCard(*panel, "Special"), c.specialSeen);
    Object::Destroy(panel->parent());
    Step();
  }
}

TEST_F(MonthCardTest, ACardReceivedTodayWaitsForTheNextServiceDayThenReceivesOnce) {
  PushCards({{1, true, kToday - 5, 300, kToday}});
  GameObject* panel = Host("Prefabs/Recharge/MonthCardPanel");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(TextAt(*panel, "Cards/Normal/ButtonReceive/Label"), "Received");
  EXPECT_FALSE(Pressable(*panel, "Cards/Normal/ButtonReceive"));
  UIModuleMonthCard* module = panel->GetComponent<UIModuleMonthCard>();
  ASSERT_NE(module, nullptr);
  ASSERT_NE(module->cell(UIModuleMonthCard::kNormalCard), nullptr);
  module->cell(UIModuleMonthCard::kNormalCard)->OnButtonReceived();
  EXPECT_TRUE(ReceiveRequests().empty()) << "already received today";

  // The day rolls over; the hub redraws the panel on the next card update.
  SetDay(kToday + 1);
  module->Refresh();
  EXPECT_EQ(TextAt(*panel, "Cards/Normal/Days"), "24 days left");
  EXPECT_EQ(TextAt(*panel, "Cards/Normal/ButtonReceive/Label"), "Claim");
  ASSERT_TRUE(Pressable(*panel, "Cards/Normal/ButtonReceive"));
  ASSERT_TRUE(Tap(panel->Path() + "/Cards/Normal/ButtonReceive"));
  EXPECT_EQ(ReceiveRequests(), (std::vector<int32_t>{1}));

  // The server records the day before it answers: the reply's redraw shows it received,
  // and the day's gold goes to the loot popup.
  PushCards({{1, true, kToday - 5, 300, kToday + 1}});
  PushReceived(1, 1);
  Step(5);
  EXPECT_EQ(TextAt(*panel, "Cards/Normal/ButtonReceive/Label"), "Received");
  EXPECT_FALSE(Pressable(*panel, "Cards/Normal/ButtonReceive"));
  UISystemExpeditionLootCollector* loot = UISystem::Get<UISystemExpeditionLootCollector>();
  ASSERT_NE(loot, nullptr);
  EXPECT_EQ(TextAt(loot->gameObject(), "Window/Header/Title"), "Rewards");
}

TEST_F(MonthCardTest, AReplyWithoutTheRewardOnlyRedraws) {
  PushCards({{1, true, kToday - 5, 300, kToday - 1}});
  GameObject* panel = Host("Prefabs/Recharge/MonthCardPanel");
  ASSERT_NE(panel, nullptr);
  PushCards({{1, true, kToday - 5, 300, kToday}});
  PushReceived(1, 0);
  Step(5);
  EXPECT_EQ(TextAt(*panel, "Cards/Normal/ButtonReceive/Label"), "Received");
  EXPECT_EQ(UISystem::Get<UISystemExpeditionLootCollector>(), nullptr);
}

TEST_F(MonthCardTest, AnInactiveCardsButtonOpensTheGoldPurchasePopup) {
  PushCards({{1, false, 0, 120, 0}, {2, false, 0, 0, 0}});
  GameObject* panel = Host("Prefabs/Recharge/MonthCardPanel");
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(Tap(panel->Path() + "/Cards/Special/ButtonReceive"));
  Step(10);
  EXPECT_NE(UISystem::Get<UISystemPurchaseGoldPopup>(), nullptr);
  EXPECT_TRUE(ReceiveRequests().empty());
}

TEST_F(MonthCardTest, ACardMissingFromTheAccountLeavesItsCellAndNoPointsNeededShowsNoProgress) {
  // A normal card needing no points: its bar stays empty instead of dividing by zero.
  MonthCardTable::Clear();
  MonthCardTable().Load("1 30 0 2 0 100\n2 30 980 2 0 300\n", false);
  PushCards({{1, false, 0, 40, 0}});
  GameObject* panel = Host("Prefabs/Recharge/MonthCardPanel");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(SliderAt(*panel, "Cards/Normal/Progress"), 0.0f);
  EXPECT_EQ(TextAt(*panel, "Cards/Normal/ProgressValue"), "Points <color=#FF0000FF>40</color> / 0");
  // The account has no special card: the cell shows what its template shows.
  EXPECT_EQ(SeenCard(*panel, "Special"), (CardSeen{"", "", "", "", "", 0.0f, "", true}));
}

TEST_F(MonthCardTest, AReplyAfterThePanelIsGoneReachesNothing) {
  PushCards({{1, true, kToday - 5, 300, kToday - 1}});
  GameObject* panel = Host("Prefabs/Recharge/MonthCardPanel");
  ASSERT_NE(panel, nullptr);
  Object::Destroy(panel->parent());
  Step();
  PushReceived(1, 1);
  Step(5);
  EXPECT_EQ(UISystem::Get<UISystemExpeditionLootCollector>(), nullptr);
}

// ---- Growth plan panel -------------------------------------------------------------------

// The sample plans: plan 1's rows 101 to 106 at levels 10 to 60 (slots 0 to 5), plan 2's
// rows 201 to 205 at stages 1-5, 1-10, 2-1, 2-3 and 2-5 (slots 0 to 4). The chapter plan
// opens at level 20.
class GrowthPlanTest : public RechargePanelsTest {
 protected:
  GrowthPlanTest() {
    UIModuleGrowthPlan::SetCurrentSecondTab(UIModuleGrowthPlan::SecondLevelTag::UISecondTabLevel);
    LocalPlayerTestAccess::account().mLevel = 30;
    LocalPlayerTestAccess::account().mCurrentChapter = 1002;
  }
  ~GrowthPlanTest() override {
    UIModuleGrowthPlan::SetCurrentSecondTab(UIModuleGrowthPlan::SecondLevelTag::UISecondTabLevel);
  }

  struct Plan {
    int32_t id = 1;
    bool active = false;
    int32_t remind = 0;
    std::string states;  // the first slots' states, '0' after them
  };
  static TestFrame& AddPlan(TestFrame& frame, const Plan& plan) {
    frame.I32(7).I32(plan.id).I32(plan.active ? 1 : 0).I32(plan.remind);
    for (std::size_t slot = 0; slot < 50; ++slot)
      frame.U8(static_cast<uint8_t>(slot < plan.states.size() ? plan.states[slot] : '0'));
    return frame;
  }
  // The login's plan records (6034), read by the account cache.
  void LoadPlans(const std::vector<Plan>& plans) {
    TestFrame frame(kGrowthPlanLoad);
    frame.I16(static_cast<int16_t>(plans.size()));
    for (const Plan& plan : plans) AddPlan(frame, plan);
    test_support::PushFrames(mWorld, *mClient, {frame}, [this] { Step(); });
  }
  // A claim answered: the plan's new record (6031), then the reply (6032).
  void Claimed(const Plan& plan, int32_t rewardId) {
    TestFrame update(kGrowthPlanUpdate);
    AddPlan(update, plan);
    test_support::PushFrames(mWorld, *mClient, {update, TestFrame(kGrowthPlanReceive).I32(rewardId)},
                             [this] { Step(); });
  }
  // The requests sent since the last look, as "remind P" and "claim P R".
  std::vector<std::string> Requests() {
    std::vector<std::string> sent;
    for (const ReceivedFrame& frame : test_support::SentSinceLastLook(mWorld, *mClient)) {
      NetReader reader(frame.body());
      if (frame.id == kGrowthPlanRemind) sent.push_back("remind " + std::to_string(reader.ReadI32()));
      if (frame.id != kGrowthPlanReceive) continue;
      const int32_t plan = reader.ReadI32();
      sent.push_back("claim " + std::to_string(plan) + " " + std::to_string(reader.ReadI32()));
    }
    return sent;
  }
  UIModuleGrowthPlan* Open() {
    GameObject* panel = Host("Prefabs/Recharge/GrowthPlanPanel");
    return panel ? panel->GetComponent<UIModuleGrowthPlan>() : nullptr;
  }

  // A row as the player sees it, top to bottom: "id label [pressable] [bubble] [claimed]".
  static std::vector<std::string> Rows(const UIModuleGrowthPlan& panel) {
    std::vector<std::string> rows;
    const GameObject* layout = panel.gameObject().Find("Rewards/Viewport/Layout");
    if (!layout) return rows;
    for (int i = 0; i < layout->childCount(); ++i) {
      const GameObject* row = layout->GetChild(i);
      if (!row || !row->activeSelf()) continue;
      std::string seen = row->name().substr(std::string("Reward_").size()) + " " + TextAt(*row, "ButtonClaim/Label");
      if (Pressable(*row, "ButtonClaim")) seen += " pressable";
      if (const GameObject* bubble = row->Find("ButtonClaim/Bubble"); bubble && bubble->activeSelf()) seen += " bubble";
      if (const GameObject* mask = row->Find("SoldMask"); mask && mask->activeSelf()) seen += " claimed";
      rows.push_back(seen);
    }
    return rows;
  }
  static std::vector<std::string> Tabs(const UIModuleGrowthPlan& panel) {
    std::vector<std::string> tabs;
    if (UIModuleTabBar* bar = panel.tabBar())
      for (int i = 0; i < bar->GetButtonsCount(); ++i)
        if (TabBarButton* tab = bar->GetTabButton(i))
          tabs.push_back(tab->title() + (bar->currentIndex() == i ? " *" : ""));
    return tabs;
  }
};

TEST_F(GrowthPlanTest, AnUnboughtPlanRemindsOnEveryRefreshWhileARowAboveTheReminderIsReached) {
  struct Case {
    const char* what;
    std::vector<Plan> plans;
    bool needRemind;
  };
  const Case cases[] = {
      {"no record: reminded of nothing yet", {}, true},
      {"reminded up to a row below the reached ones", {{1, false, 102, ""}}, true},
      {"reminded of every reached row", {{1, false, 103, ""}}, false},
      {"bought: no reminder", {{1, true, 0, ""}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LocalPlayer::Clear();
    LocalPlayerTestAccess::account().mLevel = 30;
    LoadPlans(c.plans);
    EXPECT_EQ(UIModuleGrowthPlan::IsNeedRemind(1), c.needRemind);
    UIModuleGrowthPlan* panel = Open();
    ASSERT_NE(panel, nullptr);
    const std::vector<std::string> once =
        c.needRemind ? std::vector<std::string>{"remind 1"} : std::vector<std::string>{};
    EXPECT_EQ(Requests(), once) << "the first draw selects the level tab";
    panel->Refresh();
    EXPECT_EQ(Requests(), once) << "and so does every rebuild";
    Object::Destroy(panel->gameObject().parent());
    Step();
  }
}

TEST_F(GrowthPlanTest, AnUnboughtPlansReachedRowsOfferThePlanWithoutBubbles) {
  UIModuleGrowthPlan* panel = Open();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(Rows(*panel), (std::vector<std::string>{
                              "101 Buy to claim pressable",
                              "102 Buy to claim pressable",
                              "103 Buy to claim pressable",
                              "104 Not reached",
                              "105 Not reached",
                              "106 Not reached",
                          }));
  EXPECT_EQ(TextAt(panel->gameObject(), "Header/Title"), "Level Plan");
  EXPECT_EQ(TextAt(panel->gameObject(), "Header/ButtonPlan/Label"), "Buy plan");
  EXPECT_TRUE(Pressable(panel->gameObject(), "Header/ButtonPlan"));
  const GameObject* row = panel->gameObject().Find("Rewards/Viewport/Layout/Reward_102");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(TextAt(*row, "Task"), "Level 20");
  EXPECT_EQ(TextAt(*row, "Progress/Value"), "20/20") << "a level past the target reads as reached";
  EXPECT_EQ(SliderAt(*row, "Progress"), 1.0f);
  const GameObject* far = panel->gameObject().Find("Rewards/Viewport/Layout/Reward_106");
  ASSERT_NE(far, nullptr);
  EXPECT_EQ(SliderAt(*far, "Progress"), 0.5f);
  // A tap on a reached row of an unbought plan claims nothing.
  (void)Requests();
  ASSERT_TRUE(Tap(row->Path() + "/ButtonClaim"));
  EXPECT_EQ(Requests(), std::vector<std::string>{});
}

TEST_F(GrowthPlanTest, ClaimedRowsMoveToTheEndAndTheNoticeLastsUntilEveryReachedRowIsClaimed) {
  LoadPlans({{1, true, 0, "2"}});
  UIModuleGrowthPlan* panel = Open();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(Rows(*panel), (std::vector<std::string>{
                              "102 Claim pressable bubble",
                              "103 Claim pressable bubble",
                              "104 Not reached",
                              "105 Not reached",
                              "106 Not reached",
                              "101 Claim pressable claimed",
                          }));
  EXPECT_EQ(TextAt(panel->gameObject(), "Header/ButtonPlan/Label"), "Purchased");
  EXPECT_FALSE(Pressable(panel->gameObject(), "Header/ButtonPlan"));
  EXPECT_TRUE(UIModuleGrowthPlan::GrowthPlanFinished(1));
  EXPECT_EQ(Requests(), std::vector<std::string>{}) << "a bought plan is not reminded";

  ASSERT_TRUE(Tap(panel->gameObject().Path() + "/Rewards/Viewport/Layout/Reward_102/ButtonClaim"));
  EXPECT_EQ(Requests(), std::vector<std::string>{"claim 1 102"});
  Claimed({1, true, 0, "22"}, 102);
  Step(5);
  EXPECT_EQ(Rows(*panel), (std::vector<std::string>{
                              "103 Claim pressable bubble",
                              "104 Not reached",
                              "105 Not reached",
                              "106 Not reached",
                              "101 Claim pressable claimed",
                              "102 Claim pressable claimed",
                          }));
  UISystemExpeditionLootCollector* loot = UISystem::Get<UISystemExpeditionLootCollector>();
  ASSERT_NE(loot, nullptr);
  EXPECT_EQ(TextAt(loot->gameObject(), "Window/Header/Title"), "Rewards");
  EXPECT_TRUE(UIModuleGrowthPlan::GrowthPlanFinished(1));
  Claimed({1, true, 0, "222"}, 103);
  EXPECT_FALSE(UIModuleGrowthPlan::GrowthPlanFinished(1));
}

TEST_F(GrowthPlanTest, TheChapterTabWaitsForItsUnlockAndTheChosenPlanOutlivesThePanel) {
  // Unlocked at level 30: both tabs; choosing the chapter plan lists its rows.
  UIModuleGrowthPlan* panel = Open();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(Tabs(*panel), (std::vector<std::string>{"Level Plan *", "Campaign Plan"}));
  ASSERT_TRUE(Tap(panel->gameObject().Path() + "/Tabs/TabBar/Tab_2"));
  EXPECT_EQ(UIModuleGrowthPlan::currentSecondTab(), UIModuleGrowthPlan::SecondLevelTag::UISecondTabChapter);
  EXPECT_EQ(Tabs(*panel), (std::vector<std::string>{"Level Plan", "Campaign Plan *"}));
  EXPECT_EQ(TextAt(panel->gameObject(), "Header/Title"), "Campaign Plan");
  ASSERT_EQ(Rows(*panel).size(), 5u);
  EXPECT_EQ(Rows(*panel)[0], "201 Not reached");
  const GameObject* row = panel->gameObject().Find("Rewards/Viewport/Layout/Reward_201");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(TextAt(*row, "Task"), "Stage 1-5");
  EXPECT_EQ(TextAt(*row, "Progress/Value"), "1-2/1-5")
      << "the stage reached and the target stage, as the task names them";
  EXPECT_EQ(Requests(), (std::vector<std::string>{"remind 1"})) << "nothing of plan 2 is reached";
  Object::Destroy(panel->gameObject().parent());
  Step();

  // Locked at level 10, a new panel has only the level tab, none selected, and lists the
  // plan chosen before.
  LocalPlayerTestAccess::account().mLevel = 10;
  panel = Open();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(Tabs(*panel), (std::vector<std::string>{"Level Plan"}));
  EXPECT_EQ(TextAt(panel->gameObject(), "Header/Title"), "Campaign Plan");
  EXPECT_EQ(Rows(*panel).size(), 5u);
}

TEST_F(GrowthPlanTest, RowsOutsideTheStatesOrTheCampaignCountForNothing) {
  // Row 107 is reached (level 10) but its slot 50 is outside the plan's states; row 206
  // aims at a chapter the campaign does not have.
  std::ifstream sample(GAME_SOURCE_DIR "/data/Bundles/tables/GrowthPlanRewardData.txt");
  std::stringstream rows;
  rows << sample.rdbuf() << "107 1 50 1 0 10 1 2 0 50\n206 2 5 201 0 9999 1 2 0 50\n";
  GrowthPlanRewardTable().Load(rows.str(), false);
  LoadPlans({{1, true, 0, "222"}, {2, true, 0, ""}});
  EXPECT_FALSE(UIModuleGrowthPlan::GrowthPlanFinished(1)) << "107's state is neither unclaimed nor claimed";
  UIModuleGrowthPlan* panel = Open();
  ASSERT_NE(panel, nullptr);
  const std::vector<std::string> shown = Rows(*panel);
  ASSERT_EQ(shown.size(), 7u);
  EXPECT_EQ(shown[3], "107 Claim pressable bubble") << "reached, never masked, and kept in table order";
  panel->OnTabChange(UIModuleGrowthPlan::SecondLevelTag::UISecondTabChapter);
  const GameObject* row = panel->gameObject().Find("Rewards/Viewport/Layout/Reward_206");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(TextAt(*row, "Progress/Value"), "1-2/-") << "a target outside the campaign";
  EXPECT_EQ(SliderAt(*row, "Progress"), 0.0f);
  EXPECT_EQ(TextAt(*row, "ButtonClaim/Label"), "Not reached");

  // A claim reply after the panel is gone reaches nothing.
  Object::Destroy(panel->gameObject().parent());
  Step();
  Claimed({1, true, 0, "2222"}, 104);
  Step(5);
  EXPECT_EQ(UISystem::Get<UISystemExpeditionLootCollector>(), nullptr);
}

// The plan's button names the catalogue price of the plan's product ("sample.growthplan.1"
// for the level plan; "Buy plan" while the catalogue lacks it) and a tap starts its
// payment; a bought plan's button is done.
TEST_F(GrowthPlanTest, ThePlanButtonShowsThePlansPriceAndATapStartsItsPayment) {
  auto standIns = shop_payment_stand_ins::InstallPayment();
  shop_payment_stand_ins::AddCatalogueItem("sample.growthplan.1", 98, 14.99);
  UIModuleGrowthPlan* panel = Open();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(TextAt(panel->gameObject(), "Header/ButtonPlan/Label"), "CNY 98 / USD 14.99");
  ASSERT_TRUE(Tap(panel->gameObject().Path() + "/Header/ButtonPlan"));
  ASSERT_EQ(standIns->calls().size(), 1u);
  ASSERT_FALSE(standIns->calls()[0].args.empty());
  EXPECT_EQ(standIns->calls()[0].args[0].AsText(), "sample.growthplan.1");
  EXPECT_EQ(UISystem::Get<UISystemPurchaseGoldPopup>(), nullptr);

  LocalShop::Clear();
  ASSERT_TRUE(Tap(panel->gameObject().Path() + "/Tabs/TabBar/Tab_2"));
  EXPECT_EQ(TextAt(panel->gameObject(), "Header/ButtonPlan/Label"), "Buy plan") << "no catalogue item";
  LoadPlans({{2, true, 0, ""}});
  panel->Refresh();
  EXPECT_EQ(TextAt(panel->gameObject(), "Header/ButtonPlan/Label"), "Purchased");
  NativeBridge::SetRuntime(nullptr);
}

}  // namespace recharge_panels_tests
