// The month card and growth plan panels of the recharge offers hub, each made from its
// template inside a content area the size the hub gives it (1500 x 800 on the main
// canvas) and driven as the hub drives it: activated once, redrawn on its own events.
// The account cache is awake on a world connection to a loopback server, so card and
// plan records arrive as the server sends them (6021, 6031, 6034) and the panels' replies
// (6022, 6032) through the panels' own handlers; what the panels send is read off the
// server's end.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "LoopbackWorld.h"
#include "ModeScreenStart.h"
#include "model/WireBlob.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/Slider.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "shop/ShopComponents.h"
#include "shop/UIModuleMonthCard.h"
#include "shop/UISystemPurchaseGoldPopup.h"
#include "state/LocalPlayer.h"
#include "state/LocalPlayerTestAccess.h"
#include "support/TestServer.h"
#include "support/WorldLink.h"
#include "tables/MonthCardTable.h"
#include "ui/framework/ScreenFixture.h"
#include "ui/widgets/UISystemExpeditionLootCollector.h"

namespace recharge_panels_tests {

constexpr int64_t kNow = 1'802'000'000;
constexpr int32_t kToday = 2900;
constexpr uint16_t kMonthCardUpdate = 6021, kMonthCardReceive = 6022;

std::string TextAt(const GameObject& root, const std::string& path) {
  const Text* text = root.GetComponentAt<Text>(path);
  return text ? text->text() : "<no text at " + path + ">";
}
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
                     "event_reward_accepted=Received\nresult_rewards=Rewards\n");
    LocalPlayer::Clear();
    (void)GameObject::Create("Caches")->AddComponent<LocalPlayer>();
    ServerRequest::SetInputBlocker([](PlayerMessage, bool, float) {});
    SetDay(kToday);
  }
  void SetUp() override {
    test_support::ConnectWorld(mServer, mWorld, mClient);
    Step();  // the account cache wakes and subscribes
  }
  ~RechargePanelsTest() override {
    ServerRequest::SetInputBlocker(nullptr);
    ServerProxyManager::DisconnectWithWorldServer();
    mWorld.Update(0.0f);
    mWorld.Update(0.0f);
    LocalPlayer::Clear();
    ServerReplication::Reset();
    Clock::InstallSystem();
  }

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
    for (const Card& c : cards) frame.I32(7).I32(c.id).I32(c.active ? 1 : 0).I32(c.startDay).I32(c.points).I32(c.recDay);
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
       {"30 days left", "300", "Daily 100", "Total 3000", "Points <color=#00FF00FF>300</color> / 300", 1.0f,
        "Received", false},
       {"Runs 30 days", "980", "Daily 300", "Total 9000", "Points <color=#FF0000FF>0</color> / 980", 0.0f, "Top up",
        true}},
      {"the last day of the card, received yesterday: 1 day left and the reward waits",
       kToday + 29,
       {1, true, kToday, 300, kToday + 28},
       {2, false, 0, 490, 0},
       {"1 days left", "300", "Daily 100", "Total 3000", "Points <color=#00FF00FF>300</color> / 300", 1.0f, "Claim",
        true},
       {"Runs 30 days", "980", "Daily 300", "Total 9000", "Points <color=#FF0000FF>490</color> / 980", 0.5f,
        "Top up", true}},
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

}  // namespace recharge_panels_tests
