// The currency purchase popups built from their scenes over a small VIP table, with the
// account cache and the requests on a world connection to a loopback server: the
// single-purchase popups' prices by the day's count and their VIP caps, the ticket
// popup's terms and results, and the option popups' confirmations and shortfalls. The
// replies are pushed by the test as the server sends them.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "WorldScreenFixture.h"
#include "core/EventEnum.h"
#include "core/Events.h"
#include "core/Localization.h"
#include "model/WireBlob.h"
#include "net/NetReader.h"
#include "net/ServerReplication.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "shop/ShopComponents.h"
#include "shop/UISystemPurchaseArenaStaminaPopup.h"
#include "shop/UISystemPurchaseSilverPopup.h"
#include "shop/UISystemPurchaseStaminaPopup.h"
#include "shop/UISystemPurchaseSummonPopup.h"
#include "shop/UISystemPurchaseTicketPopup.h"
#include "state/LocalPlayerTestAccess.h"
#include "state/LocalVip.h"
#include "support/ConfigurationBody.h"
#include "support/VipLevel.h"
#include "tables/VipPrivilegeTable.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemPopupBox.h"

namespace purchase_popup_tests {

constexpr int64_t kNow = 1'767'000'000;
constexpr int32_t kToday = 20450;
constexpr uint16_t kMoneyPurchase = 45, kSummonPurchase = 46, kStaminaPurchase = 47, kArenaStaminaPurchase = 120,
                   kTicketPurchase = 1168;

// VIP 1: ten stamina purchases a day, seven of arena attempts, two side-story and four
// map-mode ticket purchases. VIP 2 grants none of them.
constexpr const char* kVipPrivileges = "1 1 0 10 0\n1 2 0 7 0\n1 21 0 2 0\n1 22 0 4 0\n2 5 0 1 0\n";

const std::string kGoldCost = " <sprite name=\"money_1\"> ";

class PurchasePopupTest : public WorldScreenTest {
 protected:
  PurchasePopupTest() : WorldScreenTest(kNow) {
    RegisterShopComponents();
    Localization::Load(
        "ok=OK\ncancel=Cancel\npurchase_confirm=Spend{0}for{1}?\npurchase_stamina_limit_desc=Left today: {0}\n"
        "purchase_stamina_limit_reach=No more stamina today\npurchase_arena_stamina_limit_reach=No more attempts "
        "today\n"
        "purchase_not_enough_money=Short of {0}\npurchase_succeeded=Bought\npurchase_failed=Refused\n"
        "purchase_ticket_content=Spend{0}for {1} tickets ({2} left)?\npurchase_not_enough_currency=Need more gold\n"
        "purchase_summon_option=Scroll x{0}\npurchase_summon_option_desc={0} scrolls\n"
        "purchase_silver_option={0} silver\npurchase_silver_option_desc=Get {0} silver\n");
    VipPrivilegeTable().Load(kVipPrivileges, false);
    LocalPlayer::Clear();
    LocalVip::Clear();
    test_support::SetVipLevel(1);
    SetDay(kToday);
  }
  ~PurchasePopupTest() override {
    LocalPlayer::Clear();
    LocalVip::Clear();
  }

  static DataStructure::AccountInfo& Account() { return LocalPlayerTestAccess::account(); }
  static void SetDay(int32_t day) {
    WireBlob body;
    body.I32(day).I64(kNow + 50400).I32(2922).I32(672).I16(3).I16(1);
    NetReader reader(body.bytes());
    ServerReplication().HandleServiceEssentialReplicate(reader);
  }
  // A configuration record of zeros but for the arena attempts' money and amount and the
  // ticket prices.
  static void Configure(int32_t arenaMoney, int32_t arenaAmount, int16_t paraloguePrice, int16_t realmPrice) {
    std::vector<uint8_t> body = test_support::EmptyConfiguration();
    const std::size_t store = test_support::ConfigurationOffset(
        body, [](const ServerConfiguration& c) { return c.mStoreModule.mMoneyTypeForArenaStaminaPurchase == 1; });
    const std::size_t tickets = test_support::ConfigurationOffset(
        body, [](const ServerConfiguration& c) { return c.mPlayerModule.mParalogueTicketPrice == 1; });
    ASSERT_LT(store, body.size());
    ASSERT_LT(tickets, body.size());
    auto put = [&body](std::size_t at, int32_t value, int bytes) {
      for (int b = 0; b < bytes; ++b) body[at + b] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * b));
    };
    put(store, arenaMoney, 4);
    put(store + 4, arenaAmount, 4);
    put(tickets, paraloguePrice, 2);
    put(tickets + 2, realmPrice, 2);
    NetReader reader(body);
    ServerReplication().HandleServerConfigurationLoad(reader);
  }
  // The bodies of the frames of the id sent since the last look.
  std::vector<std::vector<uint8_t>> Sent(uint16_t id) {
    std::vector<std::vector<uint8_t>> found;
    for (const ReceivedFrame& frame : test_support::SentSinceLastLook(mWorld, *mClient))
      if (frame.id == id) found.emplace_back(frame.body().begin(), frame.body().end());
    return found;
  }
  void Push(std::initializer_list<TestFrame> frames) {
    test_support::PushFrames(mWorld, *mClient, frames, [this] { Step(); });
  }
  void TapOK(const UISystem& popup) {
    ASSERT_TRUE(TapAt(popup, "Window/ButtonLayout/ButtonOK"));
    Step(2);
  }
  static bool Closing(const UISystem* popup) { return popup == nullptr || popup->closing(); }
};

// The stamina popup prices the next purchase by the purchases of the current day (a count
// of an earlier day is none), 500 from the ninth on, and shows what the VIP cap leaves.
TEST_F(PurchasePopupTest, StaminaPricesFollowTheDaysCountAndTheVipCap) {
  struct Case {
    const char* what;
    int32_t vip;
    int16_t count;
    int32_t day;
    std::string name, limits;
  };
  const std::string fifty = "for <sprite name=\"stamina\"> 50 ?";
  const std::vector<Case> cases = {
      {"the ninth purchase at cap 10", 1, 8, kToday, "Spend" + kGoldCost + "500 " + fifty, "Left today: 2"},
      {"the tenth", 1, 9, kToday, "Spend" + kGoldCost + "500 " + fifty, "Left today: 1"},
      {"the third", 1, 2, kToday, "Spend" + kGoldCost + "100 " + fifty, "Left today: 8"},
      {"yesterday's count is none", 1, 9, kToday - 1, "Spend" + kGoldCost + "50 " + fifty, "Left today: 10"},
      {"the cap reached", 1, 10, kToday, "No more stamina today", ""},
      {"a level without the privilege", 2, 0, kToday, "No more stamina today", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test_support::SetVipLevel(c.vip);
    Account().mStaminaPurchaseCount = c.count;
    Account().mStaminaPurchaseDay = c.day;
    auto* popup = OpenScreen<UISystemPurchaseStaminaPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(TextAt(*popup, "Window/Name"), c.name);
    EXPECT_EQ(TextAt(*popup, "Window/Limits"), c.limits);
    Object::DestroyImmediate(&popup->gameObject());
    Step();
  }
}

// The ninth purchase at VIP cap 10 tests and sends the price 500; the reply is a success
// and closes the popup, the new count coming in the account's own update.
TEST_F(PurchasePopupTest, TheNinthStaminaPurchaseCostsFiveHundred) {
  Account().mStaminaPurchaseCount = 8;
  Account().mStaminaPurchaseDay = kToday;
  Account().mMoney[1] = 499;
  auto* popup = OpenScreen<UISystemPurchaseStaminaPopup>();
  ASSERT_NE(popup, nullptr);
  TapOK(*popup);
  EXPECT_EQ(PopupText(), "Short of <sprite name=\"money_1\">");
  EXPECT_TRUE(Sent(kStaminaPurchase).empty());
  TapPopup("ButtonOK");
  EXPECT_FALSE(popup->closing()) << "a shortfall leaves the popup open";

  Account().mMoney[1] = 500;
  TapOK(*popup);
  EXPECT_EQ(Sent(kStaminaPurchase).size(), 1u);
  EXPECT_EQ(UISystem::Get<UISystemPopupBox>(), nullptr);
  EXPECT_EQ(Account().mStaminaPurchaseCount, 8) << "the count changes only with the server's update";
  Push({TestFrame(kStaminaPurchase)});
  EXPECT_EQ(PopupText(), "Bought");
  EXPECT_TRUE(popup->closing());
}

// At the cap, OK only closes the popup.
TEST_F(PurchasePopupTest, AtTheCapOkClosesWithoutSending) {
  Account().mStaminaPurchaseCount = 10;
  Account().mStaminaPurchaseDay = kToday;
  Account().mMoney[1] = 10000;
  auto* popup = OpenScreen<UISystemPurchaseStaminaPopup>();
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->gameObject().Find("Window/ButtonLayout/ButtonCancel")->activeSelf()) << "OK is the one button";
  TapOK(*popup);
  EXPECT_TRUE(popup->closing());
  EXPECT_TRUE(Sent(kStaminaPurchase).empty());
  EXPECT_EQ(UISystem::Get<UISystemPopupBox>(), nullptr);
}

// Arena attempts: the price list by the day's count (300 from the sixth on), charged in
// the money and sold in the amount that the server's store configuration names.
TEST_F(PurchasePopupTest, ArenaAttemptsAreChargedInTheConfiguredMoney) {
  Configure(0, 3, 0, 0);
  Account().mArenaStaminaPurchaseCount = 5;
  Account().mArenaStaminaPurchaseDay = kToday;
  Account().mMoney = {299, 10000};
  auto* popup = OpenScreen<UISystemPurchaseArenaStaminaPopup>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(TextAt(*popup, "Window/Name"),
            "Spend <sprite name=\"money_0\"> 300 for <sprite name=\"arena_stamina\"> 3 ?");
  EXPECT_EQ(TextAt(*popup, "Window/Limits"), "Left today: 2");
  TapOK(*popup);
  EXPECT_EQ(PopupText(), "Short of <sprite name=\"money_0\">");
  EXPECT_TRUE(Sent(kArenaStaminaPurchase).empty());
  TapPopup("ButtonOK");
  Account().mMoney[0] = 300;
  TapOK(*popup);
  EXPECT_EQ(Sent(kArenaStaminaPurchase).size(), 1u);
  Push({TestFrame(kArenaStaminaPurchase)});
  EXPECT_EQ(PopupText(), "Bought");
  EXPECT_TRUE(popup->closing());
}

// The ticket popup's terms by type: side-story tickets three at a time, map-mode tickets
// one, each at the configured price (0 or less free), the purchases left never below 0;
// it is reached by the callers' opening by name with the type first.
TEST_F(PurchasePopupTest, TicketTermsFollowTheType) {
  Configure(1, 1, 40, 30);
  Account().mParalogueTicketPurchaseCount = 3;  // above the cap of 2
  Account().mRealmTicketPurchaseCount = 1;
  struct Case {
    UsedTicketType type;
    std::string name;
  };
  const Case cases[] = {
      {UsedTicketType::ParalogueTicket, "Spend" + kGoldCost + "40 for 3 tickets (0 left)?"},
      {UsedTicketType::RealmTicket, "Spend" + kGoldCost + "30 for 1 tickets (3 left)?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    ASSERT_TRUE(RegisteredScreen::OpenScene("UISystemPurchaseTicketPopup", "PurchaseTicketPopup",
                                            {static_cast<int32_t>(c.type), 0, 0}));
    Step(3);
    auto* popup = UISystem::Get<UISystemPurchaseTicketPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(UISystemPurchaseTicketPopup::ticketType(), c.type);
    EXPECT_EQ(TextAt(*popup, "Window/Name"), c.name);
    Object::DestroyImmediate(&popup->gameObject());
    Step();
  }

  // A price of 0 or less from the server is free: shown as 0, logged, and sent on OK
  // without gold.
  Configure(1, 1, 40, -5);
  Account().mMoney[1] = 0;
  LogCapture log;
  UISystemPurchaseTicketPopup::Show(UsedTicketType::RealmTicket);
  Step(3);
  auto* popup = UISystem::Get<UISystemPurchaseTicketPopup>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(TextAt(*popup, "Window/Name"), "Spend" + kGoldCost + "0 for 1 tickets (3 left)?");
  EXPECT_TRUE(log.Contains("ticket type 2 is priced -5 by the server; the purchase is free"));
  TapOK(*popup);
  EXPECT_EQ(Sent(kTicketPurchase).size(), 1u);
}

// OK sends the type when the gold covers the price; the result 0 is a purchase told on
// the event bus, any other a refusal; the popup closes after either.
TEST_F(PurchasePopupTest, TicketResultsAreToldAndClose) {
  Configure(1, 1, 40, 30);
  struct Counter {
    int count = 0;
    void On() { ++count; }
  };
  const auto purchases = std::make_shared<Counter>();
  const Events::HandlerPtr handler = Events::Subscribe(EventEnum::SpecialChapterPurchased, purchases, &Counter::On);
  const int& purchased = purchases->count;

  Account().mMoney[1] = 39;
  UISystemPurchaseTicketPopup::Show(UsedTicketType::ParalogueTicket);
  Step(3);
  auto* popup = UISystem::Get<UISystemPurchaseTicketPopup>();
  ASSERT_NE(popup, nullptr);
  TapOK(*popup);
  EXPECT_EQ(PopupText(), "Short of <sprite name=\"money_1\">");
  EXPECT_TRUE(Sent(kTicketPurchase).empty());
  TapPopup("ButtonOK");

  Account().mMoney[1] = 40;
  TapOK(*popup);
  EXPECT_EQ(Sent(kTicketPurchase), (std::vector<std::vector<uint8_t>>{{1, 0, 0, 0}}));
  Push({TestFrame(kTicketPurchase).I16(0)});
  EXPECT_EQ(PopupText(), "Bought");
  EXPECT_EQ(purchased, 1);
  EXPECT_TRUE(popup->closing());
  TapPopup("ButtonOK");
  Step(100);

  UISystemPurchaseTicketPopup::Show(UsedTicketType::RealmTicket);
  Step(3);
  popup = UISystem::Get<UISystemPurchaseTicketPopup>();
  ASSERT_NE(popup, nullptr);
  TapOK(*popup);
  EXPECT_EQ(Sent(kTicketPurchase), (std::vector<std::vector<uint8_t>>{{2, 0, 0, 0}}));
  Push({TestFrame(kTicketPurchase).I16(3)});
  EXPECT_EQ(PopupText(), "Refused");
  EXPECT_EQ(purchased, 1);
  EXPECT_TRUE(popup->closing());
  Events::Unsubscribe(EventEnum::SpecialChapterPurchased, handler);
}

// The summon popup: each option's texts from the constants; Cancel in a confirmation
// sends nothing and keeps the popup; OK sends the option; a shortfall offers the gold
// purchase popup through the go-to action (which goes back to the hub); a reply is told and the popup stays.
TEST_F(PurchasePopupTest, SummonOptionsConfirmBuyAndOfferGold) {
  std::vector<std::string> opened;
  RegisteredScreen::RegisterShow("UISystemPurchaseGoldPopup",
                                 [&opened](const RegisteredScreen::ShowArguments&) { opened.push_back("gold"); });
  Account().mMoney[1] = 299;
  auto* popup = OpenScreen<UISystemPurchaseSummonPopup>();
  ASSERT_NE(popup, nullptr);
  const std::string option = "Window/Options/Option_";
  EXPECT_EQ(TextAt(*popup, option + "2/Name"), "Scroll x60");
  EXPECT_EQ(TextAt(*popup, option + "2/Desc"), "60 scrolls");
  EXPECT_EQ(TextAt(*popup, option + "2/Price/Value"), "3,000");

  ASSERT_TRUE(TapAt(*popup, option + "1/ButtonPurchase"));
  Step(2);
  EXPECT_EQ(PopupText(), "Spend" + kGoldCost + "300 for <sprite name=\"summon\"> 6 ?");
  TapPopup("ButtonCancel");
  EXPECT_TRUE(Sent(kSummonPurchase).empty());
  EXPECT_FALSE(Closing(UISystem::Get<UISystemPurchaseSummonPopup>()));

  ASSERT_TRUE(TapAt(*popup, option + "1/ButtonPurchase"));
  Step(2);
  TapPopup("ButtonOK");
  EXPECT_TRUE(Sent(kSummonPurchase).empty());
  EXPECT_EQ(PopupText(), "Need more gold");
  TapPopup("ButtonOK");
  EXPECT_EQ(opened, std::vector<std::string>{"gold"});
  EXPECT_TRUE(Closing(UISystem::Get<UISystemPurchaseSummonPopup>())) << "the go-to goes back to the hub";
  Step(100);

  Account().mMoney[1] = 300;
  popup = OpenScreen<UISystemPurchaseSummonPopup>();
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(TapAt(*popup, option + "1/ButtonPurchase"));
  Step(2);
  TapPopup("ButtonOK");
  EXPECT_EQ(Sent(kSummonPurchase), (std::vector<std::vector<uint8_t>>{{1, 0}}));
  Push({TestFrame(kSummonPurchase)});
  EXPECT_EQ(PopupText(), "Bought");
  EXPECT_FALSE(popup->closing());
  RegisteredScreen::RegisterShow("UISystemPurchaseGoldPopup", nullptr);
}

// The silver popup buys money 0 with the option; a shortfall is the plain notice.
TEST_F(PurchasePopupTest, SilverOptionsBuyMoneyZero) {
  Account().mMoney[1] = 199;
  auto* popup = OpenScreen<UISystemPurchaseSilverPopup>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(TextAt(*popup, "Window/Options/Option_0/Desc"), "Get 70,000 silver");
  const auto priceColor = [popup](int option) {
    return popup->gameObject()
        .GetComponentAt<Text>("Window/Options/Option_" + std::to_string(option) + "/Price/Value")
        ->color();
  };
  const glm::vec4 affordable = priceColor(0);
  EXPECT_GT(priceColor(1).x, priceColor(1).y) << "200 gold over 199 is red";
  EXPECT_NE(priceColor(1), affordable);
  // Each price line, coin and number, is centred over its button.
  for (int option = 0; option < 3; ++option) {
    const std::string line = "Window/Options/Option_" + std::to_string(option) + "/Price/";
    const auto* icon = popup->gameObject().GetComponentAt<RectTransform>(line + "Icon");
    const auto* value = popup->gameObject().GetComponentAt<RectTransform>(line + "Value");
    ASSERT_TRUE(icon && value);
    const float left = icon->anchoredPosition().x;
    const float right = value->anchoredPosition().x + value->sizeDelta().x;
    EXPECT_NEAR(left, -right, 0.5f) << option;
    EXPECT_GT(value->anchoredPosition().x, left + icon->sizeDelta().x) << option;
  }
  ASSERT_TRUE(TapAt(*popup, "Window/Options/Option_1/ButtonPurchase"));
  Step(2);
  EXPECT_EQ(PopupText(), "Spend" + kGoldCost + "200 for <sprite name=\"money_0\"> 300,000 ?");
  TapPopup("ButtonOK");
  EXPECT_EQ(PopupText(), "Short of <sprite name=\"money_1\">");
  TapPopup("ButtonOK");
  Account().mMoney[1] = 200;
  ASSERT_TRUE(TapAt(*popup, "Window/Options/Option_1/ButtonPurchase"));
  Step(2);
  TapPopup("ButtonOK");
  EXPECT_EQ(Sent(kMoneyPurchase), (std::vector<std::vector<uint8_t>>{{0, 0, 1, 0}}));
  Push({TestFrame(kMoneyPurchase)});
  EXPECT_EQ(PopupText(), "Bought");
  EXPECT_FALSE(popup->closing());
  EXPECT_EQ(priceColor(1), affordable) << "drawn again after the purchase";
}

}  // namespace purchase_popup_tests
