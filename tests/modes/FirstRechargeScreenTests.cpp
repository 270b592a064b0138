// The first-recharge bonus screen built from its scene over the sample reward rows, with
// the account cache awake on a world connection to a loopback server that answers the
// status request (1407) and records the claims (1406). The device's zone is UTC-5; the
// server's service days run at UTC+8, so the device's calendar day and the server's differ
// for part of each day: the days of a tier count on the device's calendar.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "LoopbackWorld.h"
#include "ModeScreenStart.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "shop/ShopComponents.h"
#include "shop/UISystemBundleFirstRecharge.h"
#include "shop/UISystemPurchaseGoldPopup.h"
#include "state/LocalPlayer.h"
#include "state/LocalPlayerTestAccess.h"
#include "support/TestServer.h"
#include "support/WorldLink.h"
#include "ui/framework/ScreenFixture.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/ServerWait.h"

namespace first_recharge_tests {

constexpr uint16_t kClaim = 1406, kStatus = 1407;
constexpr int kDeviceZone = -300;  // UTC-5, in minutes

using Screen = UISystemBundleFirstRecharge;
using Kind = FirstRechargeKind;
using Offer = UISystemBundleFirstRecharge::Offer;

// Seconds since 1970 of a wall-clock time on the device (UTC-5) in January 2027.
int64_t DeviceTime(int day, int hour) {
  const int64_t utc =
      (DateTime::FromDate(2027, 1, day, hour, 0).Ticks() - DateTime::kUnixEpochTicks) / DateTime::kTicksPerSecond;
  return utc - kDeviceZone * 60;
}

// The tier is reached at 20:00 on the 10th on the device: 09:00 on the 11th at UTC+8.
const int64_t kReach = DeviceTime(10, 20);

class FirstRechargeTest : public ScreenTest, protected LoopbackWorld {
 protected:
  FirstRechargeTest() : LoopbackWorld(kReach) {
    StartModeScreens(
        mClock, kReach, &RegisterShopComponents,
        "first_recharge_day=Day {0}\nfirst_recharge_accepted=Claimed!\n"
        "first_recharge_not_reached=Not yet\nfirst_recharge_bonus_1=Six\nfirst_recharge_bonus_4=Hundred\n"
        "first_recharge_next_day=Tomorrow day {0}\nfirst_recharge_showcase_hero=Hero {0}\npawn_name_103=Cassius\n"
        "pawn_name_108=Hesper\n");
    mClock->SetFixedOffset(kDeviceZone);
    LocalPlayer::Clear();
    (void)GameObject::Create("Caches")->AddComponent<LocalPlayer>();
    ServerRequest::SetInputBlocker([](PlayerMessage, bool, float) {});
  }
  void SetUp() override {
    test_support::ConnectWorld(mServer, mWorld, mClient);
    Step();  // the account cache wakes and subscribes
  }
  ~FirstRechargeTest() override { DisconnectAndForget(); }

  static DataStructure::AccountInfo& Account() { return LocalPlayerTestAccess::account(); }
  static void SetAccount(int32_t total, int64_t cost6Time, int64_t cost100Time) {
    Account().mRechargeAmount = total;
    Account().mCost6Time = cost6Time;
    Account().mCost100Time = cost100Time;
  }
  static void At(int64_t serverTime) { ServerReplication::RecordServerTime(serverTime); }

  void PushStatus(int32_t cost6, int32_t cost100) {
    test_support::PushFrames(mWorld, *mClient, {TestFrame(kStatus).I32(cost6).I32(cost100)}, [this] { Step(); });
  }
  // The claims sent since the last look, as (tier, day); status requests are counted.
  std::vector<std::pair<int32_t, int32_t>> Claims() {
    std::vector<std::pair<int32_t, int32_t>> claims;
    for (const ReceivedFrame& frame : test_support::SentSinceLastLook(mWorld, *mClient)) {
      if (frame.id == kStatus) ++mStatusRequests;
      if (frame.id != kClaim) continue;
      NetReader reader(frame.body());
      const int32_t kind = reader.ReadI32();
      claims.emplace_back(kind, reader.ReadI32());
    }
    return claims;
  }
  // Opened and answered: the statuses given arrive as the reply to the screen's request.
  Screen* Open(int32_t cost6, int32_t cost100) {
    Screen::Show();
    Step(3);
    PushStatus(cost6, cost100);
    Step(3);
    (void)Claims();
    return UISystem::Get<Screen>();
  }
  static std::string Shown(const Screen& screen) {
    std::string shown;
    for (const char* button : {"ButtonClaim", "ButtonClaimed", "ButtonRecharge", "ButtonCancel"}) {
      const GameObject* object = screen.gameObject().Find(std::string("Window/Buttons/") + button);
      if (object && object->activeInHierarchy()) shown += (shown.empty() ? "" : " ") + std::string(button);
    }
    return shown;
  }
  // Per day row: 'm' for each masked card, 'h' for each highlighted one, '.' for a bare one.
  static std::string Marks(const Screen& screen) {
    std::string marks;
    for (const Screen::DayRow& row : screen.rows()) {
      if (!marks.empty()) marks += '|';
      for (std::size_t i = 0; i < row.cards.size(); ++i) {
        const GameObject* card = row.cards[i].Get();
        if (!card || !card->activeSelf()) continue;
        const GameObject* mask = row.masks[i].Get();
        const GameObject* highlight = row.highlights[i].Get();
        marks += mask && mask->activeSelf() ? 'm' : highlight && highlight->activeSelf() ? 'h' : '.';
      }
    }
    return marks;
  }
  static std::string PopupText() {
    UISystemPopupBox* box = UISystem::Get<UISystemPopupBox>();
    const Text* text = box ? box->gameObject().GetComponentAt<Text>("Window/TextField") : nullptr;
    return text ? text->text() : "<no popup>";
  }

  int mStatusRequests = 0;
};

TEST_F(FirstRechargeTest, TheScreenAsksForTheStatusesAndIsDrawnOnlyOnceTheyCome) {
  SetAccount(6, kReach, 0);
  Screen::Show();
  Step(10);
  Screen* screen = UISystem::Get<Screen>();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(Claims().empty());
  EXPECT_EQ(mStatusRequests, 1);
  EXPECT_FALSE(screen->loaded());

  PushStatus(1, 0);
  Step(3);
  EXPECT_TRUE(screen->loaded());
  EXPECT_EQ(screen->shownKind(), Kind::COST6);
  EXPECT_EQ(LocalPlayer::firstRechargeKindStatus(), (std::array<int32_t, 2>{1, 0}));
  const Text* title = screen->gameObject().GetComponentAt<Text>("Window/Title");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text(), "Six");
  EXPECT_EQ(Marks(*screen), "mmm|h..|h..");
}

TEST_F(FirstRechargeTest, AServerThatNeverAnswersTheStatusesEndsTheWaitAndTheScreen) {
  SetAccount(6, kReach, 0);
  Screen::Show();
  StepUntil(Time::unscaledTime() + ServerWait::kLimit + 1.0f);
  Step(3);
  EXPECT_EQ(UISystem::Get<Screen>(), nullptr);
  EXPECT_NE(UISystem::Get<UISystemPopupBox>(), nullptr);  // the disconnect notice
  // The account's handler has 1407 back.
  PushStatus(2, 0);
  EXPECT_EQ(LocalPlayer::firstRechargeKindStatus(), (std::array<int32_t, 2>{2, 0}));
}

// The buttons by the recharge total, the days claimed and the device's calendar day. The
// reach is at 20:00 on the 10th on the device, 09:00 on the 11th on the server's calendar.
TEST_F(FirstRechargeTest, TheButtonsFollowTheTotalTheStatusAndTheDevicesCalendarDay) {
  struct Case {
    const char* what;
    int32_t total, status;
    int64_t now;
    Offer cost6, cost100;
  };
  const Case cases[] = {
      {"total 5: below both tiers", 5, 0, DeviceTime(12, 9), Offer::Recharge, Offer::Recharge},
      {"total 6: the first tier only", 6, 0, DeviceTime(10, 21), Offer::Claim, Offer::Recharge},
      {"total 99", 99, 0, DeviceTime(10, 21), Offer::Claim, Offer::Recharge},
      {"one claimed on the reach day", 100, 1, DeviceTime(10, 23), Offer::Claimed, Offer::Claimed},
      // 01:00 on the 11th on the device is still the 11th, the reach day, on the server.
      {"one claimed, the device's next day", 100, 1, DeviceTime(11, 1), Offer::Claim, Offer::Claim},
      {"two claimed, the device's next day", 100, 2, DeviceTime(11, 1), Offer::Claimed, Offer::Claimed},
      {"all three claimed, days later", 100, 3, DeviceTime(20, 9), Offer::Claimed, Offer::Claimed},
      {"a status past the rows", 100, 7, DeviceTime(20, 9), Offer::Claimed, Offer::Claimed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetAccount(c.total, kReach, kReach);
    LocalPlayerTestAccess::firstRechargeKindStatus() = {c.status, c.status};
    At(c.now);
    EXPECT_EQ(Screen::OfferFor(Kind::COST6), c.cost6);
    EXPECT_EQ(Screen::OfferFor(Kind::COST100), c.cost100);
  }
  // The screen shows the offer of the tab chosen.
  At(DeviceTime(10, 21));
  SetAccount(50, kReach, 0);
  Screen* screen = Open(0, 0);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(Shown(*screen), "ButtonClaim");
  ASSERT_TRUE(Tap("BundleFirstRecharge/Window/TabBar/Tab_2"));
  EXPECT_EQ(screen->shownKind(), Kind::COST100);
  EXPECT_EQ(Shown(*screen), "ButtonRecharge");
  const Text* title = screen->gameObject().GetComponentAt<Text>("Window/Title");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text(), "Hundred");
}

// A claim asks for every day open on the device's calendar, at most the third; the
// server's calendar (one day behind on the 12th at 09:00) would ask for one day fewer.
TEST_F(FirstRechargeTest, AClaimAsksForTheHighestOpenDayAndOnlyASentClaimSaysAccepted) {
  struct Case {
    const char* what;
    int64_t now;
    int32_t day;
  };
  const Case cases[] = {
      {"the reach day", DeviceTime(10, 21), 1},
      {"the device's next day, the server's reach day", DeviceTime(11, 1), 2},
      {"day X + 2 on the device, X + 1 on the server", DeviceTime(12, 9), 3},
      {"day X + 5: all three at once", DeviceTime(15, 9), 3},
  };
  SetAccount(100, kReach, kReach);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    At(c.now);
    Screen* screen = Open(0, 0);
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(Shown(*screen), "ButtonClaim");
    ASSERT_TRUE(Tap("BundleFirstRecharge/Window/Buttons/ButtonClaim"));
    Step(2);
    EXPECT_EQ(Claims(), (std::vector<std::pair<int32_t, int32_t>>{{1, c.day}}));
    EXPECT_EQ(PopupText(), "Claimed!");
    while (UISystemPopupBox* box = UISystem::Get<UISystemPopupBox>()) {
      box->Close(0.0f);
      Step(2);
    }
    screen->Close(0.0f);
    Step(10);
  }
  // Above the threshold but with no reach time from the server: nothing is sent and the
  // box says so instead of reporting a claim.
  SetAccount(100, 0, 0);
  Screen* screen = Open(0, 0);
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(Shown(*screen), "ButtonClaim");
  ASSERT_TRUE(Tap("BundleFirstRecharge/Window/Buttons/ButtonClaim"));
  Step(2);
  EXPECT_TRUE(Claims().empty());
  EXPECT_EQ(PopupText(), "Not yet");
}

// Claimed days mask every reward of their row, open days highlight their first; a status
// the server should never send is kept to the three rows.
TEST_F(FirstRechargeTest, TheStatusRedrawsTheMasksAndHighlightsWhileTheScreenIsOpen) {
  At(DeviceTime(12, 9));
  SetAccount(100, kReach, kReach);
  Screen* screen = Open(0, 0);
  ASSERT_NE(screen, nullptr);
  const std::pair<std::pair<int32_t, int32_t>, const char*> cases[] = {
      {{0, 0}, "h..|h..|h.."},  {{2, 0}, "mmm|mmm|h.."}, {{3, 0}, "mmm|mmm|mmm"},
      {{-4, 0}, "h..|h..|h.."}, {{7, 0}, "mmm|mmm|mmm"},
  };
  for (const auto& [status, marks] : cases) {
    SCOPED_TRACE(marks);
    PushStatus(status.first, status.second);
    EXPECT_EQ(Marks(*screen), marks) << status.first;
  }
  EXPECT_EQ(Shown(*screen), "ButtonClaimed");
}

// While open the screen hears 1407 and the statuses still land in the account cache;
// once it is gone the account cache hears 1407 again.
TEST_F(FirstRechargeTest, AStatusAfterTheScreenClosedStillReachesTheAccountCache) {
  At(DeviceTime(12, 9));
  SetAccount(100, kReach, kReach);
  Screen* screen = Open(1, 0);
  ASSERT_NE(screen, nullptr);
  PushStatus(2, 1);
  EXPECT_EQ(LocalPlayer::firstRechargeKindStatus(), (std::array<int32_t, 2>{2, 1}));
  EXPECT_EQ(Marks(*screen), "mmm|mmm|h..");

  ASSERT_TRUE(Tap("BundleFirstRecharge/Window/ButtonClose"));
  Step(40);
  ASSERT_EQ(UISystem::Get<Screen>(), nullptr);
  PushStatus(3, 2);
  EXPECT_EQ(LocalPlayer::firstRechargeKindStatus(), (std::array<int32_t, 2>{3, 2}));
  PushStatus(3, 3);
  EXPECT_EQ(LocalPlayer::firstRechargeKindStatus(), (std::array<int32_t, 2>{3, 3}));
}

// The line under the rows names the day that opens on the next calendar day of the
// device, and only while that day is the next one to claim.
TEST_F(FirstRechargeTest, TheNextDayLineNamesTheDayOpeningTomorrow) {
  struct Case {
    const char* what;
    int32_t total, status;
    int64_t cost6Time, now;
    int32_t tomorrow;
  };
  const Case cases[] = {
      {"day 1 claimed on the reach day", 100, 1, kReach, DeviceTime(10, 23), 2},
      {"day 2 claimed on the device's next day", 100, 2, kReach, DeviceTime(11, 1), 3},
      {"day 1 still open", 100, 0, kReach, DeviceTime(10, 23), 0},
      {"day 2 open since the next day", 100, 1, kReach, DeviceTime(12, 9), 0},
      {"all three claimed", 100, 3, kReach, DeviceTime(12, 9), 0},
      {"below the threshold", 5, 1, kReach, DeviceTime(10, 23), 0},
      {"no reach time from the server", 100, 1, 0, DeviceTime(10, 23), 0},
      // A device clock set back before the reach day: the next day is further off.
      {"two days off", 100, 2, kReach, DeviceTime(10, 23), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetAccount(c.total, c.cost6Time, 0);
    LocalPlayerTestAccess::firstRechargeKindStatus() = {c.status, 0};
    At(c.now);
    EXPECT_EQ(Screen::DayOpeningTomorrow(Kind::COST6), c.tomorrow);
  }
  At(DeviceTime(10, 23));
  SetAccount(100, kReach, kReach);
  Screen* screen = Open(1, 0);
  ASSERT_NE(screen, nullptr);
  const GameObject* line = screen->gameObject().Find("Window/NextDay");
  ASSERT_NE(line, nullptr);
  EXPECT_TRUE(line->activeInHierarchy());
  EXPECT_EQ(line->GetComponent<Text>()->text(), "Tomorrow day 2");
  // The second tier's day 1 is open: no line.
  ASSERT_TRUE(Tap("BundleFirstRecharge/Window/TabBar/Tab_2"));
  EXPECT_FALSE(line->activeInHierarchy());
}

// The portrait shows the day-1 hero of the tier shown and names it.
TEST_F(FirstRechargeTest, ThePortraitShowsTheTiersDayOneHero) {
  EXPECT_EQ(Screen::DayOneHero(Kind::COST6), 103);
  EXPECT_EQ(Screen::DayOneHero(Kind::COST100), 108);
  At(DeviceTime(12, 9));
  SetAccount(100, kReach, kReach);
  Screen* screen = Open(0, 0);
  ASSERT_NE(screen, nullptr);
  const Text* caption = screen->gameObject().GetComponentAt<Text>("Window/Portrait/Ribbon/Caption");
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(screen->portraitHero(), 103);
  EXPECT_EQ(caption->text(), "Hero Cassius");
  ASSERT_TRUE(Tap("BundleFirstRecharge/Window/TabBar/Tab_2"));
  EXPECT_EQ(screen->portraitHero(), 108);
  EXPECT_EQ(caption->text(), "Hero Hesper");
  ASSERT_TRUE(Tap("BundleFirstRecharge/Window/TabBar/Tab_1"));
  EXPECT_EQ(screen->portraitHero(), 103);
}

TEST_F(FirstRechargeTest, TheRechargeButtonClosesTheScreenAndOpensTheGoldPopup) {
  At(DeviceTime(12, 9));
  SetAccount(0, 0, 0);
  Screen* screen = Open(0, 0);
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(Shown(*screen), "ButtonRecharge");
  ASSERT_TRUE(Tap("BundleFirstRecharge/Window/Buttons/ButtonRecharge"));
  Step(40);
  EXPECT_EQ(UISystem::Get<Screen>(), nullptr);
  EXPECT_NE(UISystem::Get<UISystemPurchaseGoldPopup>(), nullptr);
}

}  // namespace first_recharge_tests
