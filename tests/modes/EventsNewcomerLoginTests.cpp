// The newcomer login views: the events hub's panel, the classic screen, its panel form and
// the classic newcomer panel, each built from its template or scene on the main canvas with
// the sample reward rows (seven days). The account cache is awake on a world connection to
// a loopback server, so the counters arrive in the server's 40 and the claim replies (141)
// reach the views' own handlers; what the views send is read off the server's end.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "LoopbackWorld.h"
#include "ModeScreenStart.h"
#include "ObjectReadouts.h"
#include "events/EventsComponents.h"
#include "events/UIModuleEventDailyLogin.h"
#include "events/UIModuleEventNewcomerDailyLogin.h"
#include "events/UIModuleEventsNewComerLogin.h"
#include "events/UISystemEventNewcomerDaily.h"
#include "model/WireBlob.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "support/TestServer.h"
#include "support/WorldLink.h"
#include "ui/framework/ScreenFixture.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UISystemExpeditionLootCollector.h"

namespace events_newcomer_login_tests {

constexpr int64_t kNow = 1'802'000'000;
constexpr int32_t kToday = 3100;
constexpr uint16_t kNewComerUpdate = 40, kNewComerLoginClaim = 141, kDailyLoginClaim = 197;
constexpr int kDays = 7;

constexpr const char* kTexts =
    "event_reward_accept=Claim\nevent_reward_accepted=Claimed\nrealm_obtainable_common_title=Obtained\n"
    "reward_accept_complete=Reward claimed\nday_enum=Day {0}\nnum_1=1\nnum_2=2\nnum_3=3\nnum_4=4\nnum_5=5\n"
    "num_6=6\nnum_7=7\nevent_newcomer_daily_title=Newcomer Login\nevent_newcomer_daily_text={0}|{1}|{2}|{3}\n"
    "event_nextday_login=Tomorrow\nevent_nextday_pawn_level=rare\nevent_nextday_pawn_title=Singer\n"
    "event_nextday_pawn_name=Elowen\nevent_sevenday_login=Seven days\nevent_sevenday_pawn_level=legendary\n"
    "event_sevenday_pawn_title=Blade\nevent_sevenday_pawn_name=Isolde\n";

// What a view shows: one mark per day for the claimed overlays ("x" claimed, "." not) and
// for the days' own claim buttons ("B" shown), the banner, and for the classic views the
// claim button's label and state and the day the highlight sits on (-1 hidden).
struct Seen {
  std::string claimed, buttons, banner, claimLabel;
  bool claimPressable = false;
  int highlight = -1;
  bool operator==(const Seen&) const = default;
};
void PrintTo(const Seen& s, std::ostream* out) {
  *out << "{claimed " << s.claimed << " buttons " << s.buttons << " banner " << s.banner << " | " << s.claimLabel
       << (s.claimPressable ? " pressable" : " not pressable") << " | highlight " << s.highlight << "}";
}

// at: the path of the view's window below its root ("" or "Window/"), holding the banners,
// the claim button and the days' parent.
Seen SeenIn(const GameObject& view, const std::string& at, const std::string& daysName, bool classic) {
  const std::string days = at + daysName;
  Seen s;
  for (int p = 0; p < kDays; ++p) {
    const std::string day = days + "/Day" + std::to_string(p);
    s.claimed += Shown(view, day + "/Claimed") ? "x" : ".";
    s.buttons += Shown(view, day + "/ButtonReceive") ? "B" : ".";
  }
  const bool next = Shown(view, at + "BannerNext"), seven = Shown(view, at + "BannerSeven");
  s.banner = next && !seven ? "next" : seven && !next ? "seven" : next ? "both" : "none";
  if (!classic) return s;
  s.claimLabel = TextAt(view, at + "ButtonClaim/Label");
  const Button* claim = view.GetComponentAt<Button>(at + "ButtonClaim");
  s.claimPressable = claim && claim->interactable();
  if (Shown(view, days + "/Highlight")) {
    const auto* light = view.GetComponentAt<RectTransform>(days + "/Highlight");
    for (int p = 0; p < kDays; ++p)
      if (const auto* day = view.GetComponentAt<RectTransform>(days + "/Day" + std::to_string(p));
          day && light && day->anchoredPosition() == light->anchoredPosition())
        s.highlight = p;
  }
  return s;
}

class NewcomerLoginTest : public ScreenTest, protected LoopbackWorld {
 protected:
  NewcomerLoginTest() : LoopbackWorld(kNow) {
    StartModeScreens(mClock, kNow, &RegisterEventsComponents, kTexts);
    LocalPlayer::Clear();
    (void)GameObject::Create("Caches")->AddComponent<LocalPlayer>();
    ServerRequest::SetInputBlocker([](PlayerMessage, bool, float) {});
    SetDay(kToday);
    // The first guides are over (the classic screen opens only then).
    LocalPlayer::UpdateGuideStep(2, 0);
  }
  void SetUp() override {
    test_support::ConnectWorld(mServer, mWorld, mClient);
    Step();  // the account cache wakes and subscribes
  }
  ~NewcomerLoginTest() override { DisconnectAndForget(); }

  static void SetDay(int32_t day) {
    WireBlob body;
    body.I32(day).I64(kNow + 50400).I32(day / 7).I32(day / 30).I16(3).I16(12);
    NetReader reader(body.bytes());
    ServerReplication().HandleServiceEssentialReplicate(reader);
  }
  // The server's newcomer counters (40), read by the account cache.
  void PushCounters(int32_t claimCount, int32_t lastClaimDay) {
    test_support::PushFrames(mWorld, *mClient, {TestFrame(kNewComerUpdate).I32(claimCount).I32(lastClaimDay)},
                             [this] { Step(); });
  }
  // The claim reply (141) with the reward given.
  void PushClaimReply(int32_t type, int32_t kind, int32_t amount) {
    test_support::PushFrames(mWorld, *mClient, {TestFrame(kNewComerLoginClaim).I32(type).I32(kind).I32(amount)},
                             [this] { Step(); });
    Step(3);
  }
  // The identifiers of what the client sent since the last look.
  std::vector<uint16_t> Sent() {
    std::vector<uint16_t> ids;
    for (const ReceivedFrame& frame : test_support::SentSinceLastLook(mWorld, *mClient)) ids.push_back(frame.id);
    return ids;
  }
  // The template made in a content area the size the events hub gives its panels.
  GameObject* Host(const char* prefab) {
    GameObject* area = GameObject::Create("Content", canvas);
    (void)area->AddComponent<RectTransform>()->SetSizeDelta({1300, 840});
    GameObject* panel = Instantiate(Resources::Load(prefab), area);
    EXPECT_NE(panel, nullptr) << prefab;
    Step();
    return panel;
  }
  UISystemEventNewcomerDaily* OpenClassic() {
    UISystemEventNewcomerDaily::Show();
    Step(3);
    return UISystem::Get<UISystemEventNewcomerDaily>();
  }
  static std::string PopupText() {
    UISystemPopupBox* box = UISystem::Get<UISystemPopupBox>();
    const Text* text = box ? box->gameObject().GetComponentAt<Text>("Window/TextField") : nullptr;
    return text ? text->text() : "<no popup box>";
  }
};

// ---- Day states in every view ------------------------------------------------------------

TEST_F(NewcomerLoginTest, EveryViewDrawsTheDaysFromTheCountersOverThreeServiceDays) {
  struct Case {
    const char* what;
    int32_t today, count, lastDay;
    Seen hub, classic;
  };
  const Case cases[] = {
      {"a fresh account: day 1 to claim, the next-day banner",
       kToday,
       0,
       0,
       {".......", "B......", "next"},
       {".......", ".......", "next", "Claim", true, 0}},
      {"day 1 claimed today: a count of 1 keeps the next-day banner",
       kToday,
       1,
       kToday,
       {"x......", ".......", "next"},
       {"x......", ".......", "next", "Claimed", false, -1}},
      {"day 2 claimed the next day: the seven-day banner from a count of 2",
       kToday + 1,
       2,
       kToday + 1,
       {"xx.....", ".......", "seven"},
       {"xx.....", ".......", "seven", "Claimed", false, -1}},
      {"day 3 claimed today: days 1 to 3 claimed, nothing to claim",
       kToday + 2,
       3,
       kToday + 2,
       {"xxx....", ".......", "seven"},
       {"xxx....", ".......", "seven", "Claimed", false, -1}},
      {"the next day of service: day 4 to claim",
       kToday + 3,
       3,
       kToday + 2,
       {"xxx....", "...B...", "seven"},
       {"xxx....", ".......", "seven", "Claim", true, 3}},
      {"every day claimed, the last today: no day left to highlight",
       kToday + 9,
       7,
       kToday + 9,
       {"xxxxxxx", ".......", "seven"},
       {"xxxxxxx", ".......", "seven", "Claimed", false, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetDay(c.today);
    PushCounters(c.count, c.lastDay);
    for (const char* prefab : {"Prefabs/Events/NewComerLoginPanel", "Prefabs/Events/EventDailyLoginPanel"}) {
      SCOPED_TRACE(prefab);
      GameObject* panel = Host(prefab);
      ASSERT_NE(panel, nullptr);
      EXPECT_EQ(SeenIn(*panel, "", "Days", false), c.hub);
      Object::Destroy(panel->parent());
      Step();
    }
    UISystemEventNewcomerDaily* screen = OpenClassic();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(SeenIn(screen->gameObject(), "Window/", "Grid", true), c.classic);
    EXPECT_EQ(TextAt(screen->gameObject(), "Window/Grid/Day3/Label"), "Day 4");
    screen->OnButtonClose();
    Step(180);  // past the close linger
    GameObject* form = Host("Prefabs/Events/NewcomerDailyLoginPanel");
    ASSERT_NE(form, nullptr);
    form->GetComponent<UIModuleEventNewcomerDailyLogin>()->TransitionIn();
    Step();
    Seen formSeen = c.classic;
    formSeen.banner = "none";
    EXPECT_EQ(SeenIn(*form, "", "Grid", true), formSeen);
    Object::Destroy(form->parent());
    Step();
  }
}

// ---- Hub panel -----------------------------------------------------------------------------

TEST_F(NewcomerLoginTest, TheHubPanelRedrawsOnlyAtItsSetUpAndAfterAClaimReply) {
  PushCounters(0, 0);
  GameObject* panel = Host("Prefabs/Events/NewComerLoginPanel");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(TextAt(*panel, "Days/Day0/ButtonReceive/Label"), "Claim");
  ASSERT_TRUE(Tap(panel->Path() + "/Days/Day0/ButtonReceive"));
  EXPECT_EQ(Sent(), std::vector<uint16_t>{kNewComerLoginClaim}) << "the claim names no day";

  // The counters come first and change nothing on screen; the reply redraws and shows the
  // reward in the loot popup.
  PushCounters(1, kToday);
  EXPECT_EQ(SeenIn(*panel, "", "Days", false).buttons, "B......");
  PushClaimReply(2, 0, 100);
  EXPECT_EQ(SeenIn(*panel, "", "Days", false), (Seen{"x......", ".......", "next"}));
  UISystemExpeditionLootCollector* loot = UISystem::Get<UISystemExpeditionLootCollector>();
  ASSERT_NE(loot, nullptr);
  EXPECT_EQ(loot->title(), "Obtained");
  ASSERT_EQ(loot->shown().size(), 1u);
  EXPECT_EQ(loot->shown()[0].mType, MerchType::Money1);
  EXPECT_EQ(loot->shown()[0].mData1, 100);

  // A service day that begins while the panel is shown changes nothing until it is set up
  // again.
  SetDay(kToday + 1);
  panel->SetActive(false);
  panel->SetActive(true);
  Step(3);
  EXPECT_EQ(SeenIn(*panel, "", "Days", false).buttons, ".......");
  Object::Destroy(panel->parent());
  Step();
  GameObject* again = Host("Prefabs/Events/NewComerLoginPanel");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(SeenIn(*again, "", "Days", false).buttons, ".B.....");
}

// ---- Classic screen ------------------------------------------------------------------------

TEST_F(NewcomerLoginTest, TheClassicScreenOpensAfterTheFirstGuidesAndKeepsItsOpeningBanner) {
  LocalPlayer::UpdateGuideStep(1, 5);
  EXPECT_EQ(OpenClassic(), nullptr) << "nothing opens during the first guides";

  LocalPlayer::UpdateGuideStep(2, 0);
  PushCounters(1, kToday - 1);
  UISystemEventNewcomerDaily* screen = OpenClassic();
  ASSERT_NE(screen, nullptr);
  const GameObject& root = screen->gameObject();
  EXPECT_EQ(TextAt(root, "Window/Title"), "Newcomer Login");
  EXPECT_EQ(TextAt(root, "Window/BannerText"),
            "<color=#FFFFFF>Tomorrow</color>|<color=#DD56FF>rare</color>|<color=#FFFFFF>Singer</color>|"
            "<color=#DD56FF>Elowen</color>");
  EXPECT_EQ(SeenIn(root, "Window/", "Grid", true), (Seen{"x......", ".......", "next", "Claim", true, 1}));
  ASSERT_TRUE(Tap(root.Path() + "/Window/ButtonClaim"));
  EXPECT_EQ(Sent(), std::vector<uint16_t>{kNewComerLoginClaim});

  // The claim takes the count from 1 to 2: the days follow, the banner stays.
  PushCounters(2, kToday);
  PushClaimReply(100, 105, 1);
  EXPECT_EQ(SeenIn(root, "Window/", "Grid", true), (Seen{"xx.....", ".......", "next", "Claimed", false, -1}));
  EXPECT_EQ(TextAt(root, "Window/BannerText").substr(0, 31), "<color=#FFFFFF>Tomorrow</color>");
  ASSERT_NE(UISystem::Get<UISystemExpeditionLootCollector>(), nullptr);
  EXPECT_EQ(UISystem::Get<UISystemExpeditionLootCollector>()->title(), "Obtained");
  UISystem::Get<UISystemExpeditionLootCollector>()->Close(0.0f);
  Step(180);  // past the close linger
  ASSERT_EQ(UISystem::Get<UISystemExpeditionLootCollector>(), nullptr);

  ASSERT_TRUE(Tap(root.Path() + "/Window/ButtonClose"));
  Step(180);  // past the close linger
  EXPECT_EQ(UISystem::Get<UISystemEventNewcomerDaily>(), nullptr);
  // The reply after the screen is gone reaches nothing.
  PushClaimReply(2, 0, 100);
  EXPECT_EQ(UISystem::Get<UISystemExpeditionLootCollector>(), nullptr);
}

// ---- Panel forms ---------------------------------------------------------------------------

TEST_F(NewcomerLoginTest, ThePanelFormWaitsForItsTransitionAndAnswersAClaimWithThePopupBox) {
  PushCounters(0, 0);
  GameObject* form = Host("Prefabs/Events/NewcomerDailyLoginPanel");
  ASSERT_NE(form, nullptr);
  EXPECT_FALSE(form->activeSelf()) << "hidden until its holder shows it";
  auto* module = form->GetComponent<UIModuleEventNewcomerDailyLogin>();
  ASSERT_NE(module, nullptr);
  module->TransitionIn();
  Step();
  EXPECT_TRUE(form->activeInHierarchy());
  EXPECT_EQ(TextAt(*form, "Grid/Day0/Label"), "Day 1");
  ASSERT_TRUE(Tap(form->Path() + "/ButtonClaim"));
  EXPECT_EQ(Sent(), std::vector<uint16_t>{kNewComerLoginClaim});
  PushCounters(1, kToday);
  PushClaimReply(2, 0, 100);
  EXPECT_EQ(PopupText(), "Reward claimed");
  EXPECT_EQ(UISystem::Get<UISystemExpeditionLootCollector>(), nullptr) << "the reward itself is not shown";
  EXPECT_EQ(SeenIn(*form, "", "Grid", true), (Seen{"x......", ".......", "none", "Claimed", false, -1}));

  // Shown again, it is set up once and redrawn.
  module->TransitionOut();
  EXPECT_FALSE(form->activeSelf());
  SetDay(kToday + 1);
  module->TransitionIn();
  Step();
  EXPECT_EQ(module->entries().size(), static_cast<std::size_t>(kDays));
  EXPECT_EQ(SeenIn(*form, "", "Grid", true).highlight, 1);
}

TEST_F(NewcomerLoginTest, TheClassicNewcomerPanelClaimsTheNewcomerRewardNotTheMonthlyOne) {
  PushCounters(2, kToday - 1);
  GameObject* panel = Host("Prefabs/Events/EventDailyLoginPanel");
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(Tap(panel->Path() + "/Days/Day2/ButtonReceive"));
  const std::vector<uint16_t> sent = Sent();
  EXPECT_EQ(sent, std::vector<uint16_t>{kNewComerLoginClaim});
  EXPECT_EQ(std::count(sent.begin(), sent.end(), kDailyLoginClaim), 0);
  PushCounters(3, kToday);
  PushClaimReply(1, 0, 20000);
  EXPECT_EQ(PopupText(), "Reward claimed");
  EXPECT_EQ(SeenIn(*panel, "", "Days", false), (Seen{"xxx....", ".......", "seven"}));
}

// ---- The one handler of 141 --------------------------------------------------------------

TEST_F(NewcomerLoginTest, AClaimReplyReachesTheViewSetUpLastAndNothingOnceItIsGone) {
  PushCounters(0, 0);
  GameObject* hub = Host("Prefabs/Events/NewComerLoginPanel");
  GameObject* classic = Host("Prefabs/Events/EventDailyLoginPanel");
  ASSERT_NE(hub, nullptr);
  ASSERT_NE(classic, nullptr);
  PushCounters(1, kToday);
  PushClaimReply(2, 0, 100);
  EXPECT_EQ(PopupText(), "Reward claimed") << "the classic panel, set up last, answers";
  EXPECT_EQ(UISystem::Get<UISystemExpeditionLootCollector>(), nullptr);
  EXPECT_EQ(SeenIn(*hub, "", "Days", false).buttons, "B......") << "the hub panel is not redrawn";
  UISystem::Get<UISystemPopupBox>()->Close(0.0f);
  Object::Destroy(classic->parent());
  Step(3);

  // The classic panel is gone: its handler is dropped and the hub panel's was replaced.
  PushClaimReply(2, 0, 100);
  EXPECT_EQ(UISystem::Get<UISystemPopupBox>(), nullptr);
  EXPECT_EQ(UISystem::Get<UISystemExpeditionLootCollector>(), nullptr);
  EXPECT_EQ(SeenIn(*hub, "", "Days", false).buttons, "B......");
}

}  // namespace events_newcomer_login_tests
