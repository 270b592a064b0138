// The castle hub after a login against the scripted servers: the bulletin and its text
// format, the idle reward box by stages, collecting into the reward viewer, the fast
// loot's price, the rolling banner, the misc options menu and the mode selection map.

#include <memory>
#include <string>
#include <vector>

#include <filesystem>

#include "battle/BattlePersistentInfo.h"
#include "core/ABM.h"
#include "gear/GearComponents.h"
#include "hub/BulletinText.h"
#include "hub/CampaignChapterLayout.h"
#include "hub/UIModuleClassicBanner.h"
#include "hub/UIModuleIdleRewardViewer.h"
#include "hub/UISystemBulletin.h"
#include "hub/UISystemCastle.h"
#include "hub/UISystemMiscOptions.h"
#include "hub/UISystemModeSelection.h"
#include "login/CastleRoadFixture.h"
#include "login/LoginHooks.h"
#include "net/ConstantNetworkConnectionEnforcer.h"
#include "net/NetReader.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "platform/AppFolders.h"
#include "platform/Button.h"
#include "platform/FakeClock.h"
#include "platform/Image.h"
#include "platform/Preferences.h"
#include "platform/Random.h"
#include "platform/RawImage.h"
#include "platform/RectTransform.h"
#include "platform/ScrollRect.h"
#include "platform/Text.h"
#include "platform/TextEncoding.h"
#include "platform/Toggle.h"
#include "platform/ToggleGroup.h"
#include "state/LocalPlayerTestAccess.h"
#include "state/LocalVip.h"
#include "support/Golden.h"
#include "support/SampleTables.h"
#include "support/TempFolder.h"
#include "tables/TableRegistry.h"
#include "ui/framework/BubbleManager.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UIResourceEffect.h"
#include "ui/framework/UISystemFade.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/framework/UnlockableFeatureManager.h"
#include "ui/widgets/UIStateBubble.h"
#include "ui/widgets/UISystemRewardReceive.h"
#include "ui/widgets/UIWidgetsComponents.h"

namespace {

using From = CastleSession::FromSessionType;
using To = CastleSession::ToDestinationType;

constexpr int64_t kLoginTime = 1767000000;  // PlayerLoginFinish's server time
constexpr uint16_t kReceiveIdleReward = 2262;
constexpr uint16_t kFastLoot = 2264;
constexpr uint16_t kAlertNotify = 1165;

// The sample VIP privileges with one free fast loot a day from level 5.
void LoadVipPrivilegesWithAFreeFastLoot() {
  for (const auto& table : TableRegistry::CreateAll()) {
    if (table->assetname() != "VipPrivilegeData") continue;
    table->Load(golden::ReadFile(GAME_SOURCE_DIR "/data/Bundles/tables/VipPrivilegeData.txt") + "\n5 53 0 1 1\n",
                false);
  }
}

class CastleHubTest : public CastleRoadFixture {
 protected:
  CastleHubTest() {
    clock->SetFixedOffset(0);
    Clock::Install(clock);
    LoadSampleTables();
    Localization::Parse(
        "income_per_minute={0}/min\nno_idle_rewards_yet=Nothing yet\nidle_reward=Idle rewards\n"
        "fast_loot_fee=Costs {0}\nfast_loot_confirm=Loot {1} min? [{0}] left {2}\nfast_loot_how_to_get=None left\n"
        "fast_loot_view=View VIP\npurchase_not_enough_money=Short\n");
    GameObject* vip = GameObject::Create("Vip");
    SceneManager::KeepAcrossScenes(vip);
    (void)vip->AddComponent<LocalVip>();
    // No bulletin (nor its fetch's input blocker) over the hub unless a test asks.
    CastlePopupChain::currentGuideStep = [] { return 0; };
  }
  ~CastleHubTest() override { Clock::InstallSystem(); }

  // Logs in with the account's fields and runs until the hub has closed the fade.
  TestConnection& EnterHub(const std::string& accountFields) {
    TestConnection& world = LogIn(accountFields);
    StepUntil([&] {
      hub = UISystem::Get<UISystemCastle>();
      return hub && hub->loadFinish();
    });
    (void)world.Expect(kAlertNotify);
    return world;
  }
  // Gives the account a VIP level and today's used counts of the fast loot (50) and
  // its free allowance (53).
  void DeliverVip(TestConnection& world, int level, int usedFastLoots, int usedFree) {
    const std::string day = std::to_string(ServerReplication::dayOfService());
    Deliver(world, worldProxy,
            FindServerMessage("VipLoad")->encode(
                ParseWireValue("{level=" + std::to_string(level) + " point=0 privileges=[{mType=50 mPeriod=" + day +
                               " mParam0=0 mParam1=" + std::to_string(usedFastLoots) + "}, {mType=53 mPeriod=" + day +
                               " mParam0=0 mParam1=" + std::to_string(usedFree) + "}]}")));
  }
  // The next frame the client sends; an alert request sent now marks where the frames
  // caused by a step end, so a missing request shows as the marker coming first.
  uint16_t NextSentAfterStep(TestConnection& world) {
    ServerRequest::AlertNotifyRequest();
    Step();
    const uint16_t id = world.Receive().id;
    if (id != kAlertNotify) (void)world.Expect(kAlertNotify);
    return id;
  }
  static GameObject* Lower(const std::string& path) {
    return UITestDriver::Resolve("Canvas/Castle/MinorSystems/LowerCanvas/" + path);
  }
  static bool Shown(const std::string& path) {
    GameObject* o = Lower(path);
    return o && o->activeInHierarchy();
  }
  void SetLastCollection(int64_t secondsAgo) {
    LocalPlayerTestAccess::account().mLastRewardReceiveTime = ServerReplication::serverTime() - secondsAgo;
  }
  static std::string PopupText() {
    UISystemPopupBox* box = UISystem::Get<UISystemPopupBox>();
    Text* text = box ? box->gameObject().GetComponentAt<Text>("Window/TextField") : nullptr;
    return text ? text->text() : "<no popup>";
  }
  static int LogCount(const LogCapture& log, std::string_view text) {
    int n = 0;
    for (const LogCapture::Entry& e : log.Entries()) n += e.message.find(text) != std::string::npos;
    return n;
  }

  std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>(DateTime::kUnixEpochTicks);
  UISystemCastle* hub = nullptr;
};

constexpr const char* kAccount = "{mCreateDay=-10 mCurrentChapter=1002 mLevel=30 mMoney=[5000, 120] mGuideStep=5}";

TEST(BulletinTextTest, SectionsOfWellAndBadlyFormedTexts) {
  using S = BulletinText::Section;
  struct Case {
    const char* text;
    std::vector<S> sections;
  };
  const Case cases[] = {
      {"0", {}},
      {"news", {}},
      {" 2 \n1\n17\thttps://a.example/x\tignored\n  Title one  \nline 1\n\nline 3\n-\n0\n18\nTwo\n-\n",
       {S{true, 17, "Title one", "line 1\n\nline 3\n", "https://a.example/x"}, S{false, 18, "Two", "", ""}}},
      // A bad flag or stamp ends the reading; the text's end keeps the body read so far.
      {"3\n1\n5\nA\nbody\n-\nx\n6\nB\n-\n", {S{true, 5, "A", "body\n", ""}}},
      {"2\n0\nstamp\nA\n-\n", {}},
      {"1\n0\n9\nCut\nno end line", {S{false, 9, "Cut", "no end line\n", ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(BulletinText::Parse(c.text), c.sections);
  }
  // Only a line feed ends the link's line: a carriage return inside stays in the link,
  // for the opener to refuse.
  EXPECT_EQ(BulletinText::Parse("1\n0\n5\thttps://a.example/\r[error] forged\nT\n-\n").at(0).link,
            "https://a.example/\r[error] forged");
}

// A bulletin link opens only as a plain http or https address; a refused one is logged
// with its scheme, on one line.
TEST(BulletinTextTest, OnlyCleanWebLinksOpen) {
  LoginHooks::Reset();
  std::vector<std::string> opened;
  LoginHooks::openUrl = [&](const std::string& url) { opened.push_back(url); };
  struct Case {
    std::string link;
    const char* opens;   // what the browser gets; null when refused
    const char* logged;  // in the refusal's line
  };
  const Case cases[] = {
      {"https://news.example/patch?id=3#top", "https://news.example/patch?id=3#top", nullptr},
      {"http://news.example", "http://news.example", nullptr},
      {"HTTPS://NEWS.EXAMPLE/A", "HTTPS://NEWS.EXAMPLE/A", nullptr},
      {"  https://news.example/  ", "https://news.example/", nullptr},
      {"https://user@news.example:8443/a-b_c~d/%20e", "https://user@news.example:8443/a-b_c~d/%20e", nullptr},
      {"https://a.example/\r[error] forged", nullptr, "https://a.example/\\r[error] forged"},
      {"https://a.example/\n[error] forged", nullptr, "https://a.example/\\n[error] forged"},
      {"https://a.example/\tx", nullptr, "https://a.example/\\tx"},
      {std::string("https://a.example/\0x", 20), nullptr, "https://a.example/\\x00x"},
      {"https://a.example/\x1b[2J", nullptr, "https://a.example/\\x1B[2J"},
      {"https://a.example/a b", nullptr, "https://a.example/a b"},
      {"https://a.example/\x7f", nullptr, "https://a.example/\\x7F"},
      {"https://a.example/\r", nullptr, "https://a.example/\\r"},
      {"https://\xE4\xBE\x8B.example/", nullptr, "https://\xE4\xBE\x8B.example/"},
      {"javascript:alert(1)", nullptr, "javascript:alert(1)"},
      {"file:///etc/passwd", nullptr, "file:///etc/passwd"},
      {"market://details?id=x", nullptr, "market://details"},
      {"httpx://news.example", nullptr, "httpx://news.example"},
      {"news.example/patch", nullptr, "news.example/patch"},
      {"https://", nullptr, "https://"},
      {"https://:443/", nullptr, "https://:443/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    opened.clear();
    LogCapture log;
    EXPECT_EQ(LoginHooks::OpenServerUrl(c.link, "bulletin"), c.opens != nullptr);
    EXPECT_EQ(opened, c.opens ? std::vector<std::string>{c.opens} : std::vector<std::string>{});
    if (c.logged) {
      const std::vector<LogCapture::Entry> entries = log.Entries();
      ASSERT_EQ(entries.size(), 1u);
      EXPECT_EQ(entries[0].level, LogLevel::Warning);
      EXPECT_EQ(entries[0].message,
                std::string("bulletin: a link that is not an http or https address is not opened: ") + c.logged);
    }
  }
  LoginHooks::Reset();
}

// Each login hook answers when filled; empty, the login's own behaviour stands in.
TEST(LoginHooksFallback, EmptyHooksFallBackAndFilledOnesAnswerWithTheArguments) {
  LoginHooks::Reset();
  {
    LogCapture log;
    LoginHooks::OpenUrl("https://news.example/patch?token=t-1");
    EXPECT_TRUE(log.Contains("open in the browser: news.example/patch"));
    EXPECT_FALSE(log.Contains("t-1")) << "never the query";
  }
  EXPECT_FALSE(LoginHooks::NeedRealNameRegistration()) << "no anti-addiction rules";
  EXPECT_EQ(LoginHooks::OutOfFocusTime(), ConstantNetworkConnectionEnforcer::outOfFocusTime());

  std::vector<std::string> opened;
  LoginHooks::openUrl = [&opened](const std::string& url) { opened.push_back(url); };
  LoginHooks::needRealNameRegistration = [] { return true; };
  LoginHooks::outOfFocusTime = [] { return 7.5f; };
  LogCapture log;
  LoginHooks::OpenUrl("https://news.example/patch");
  EXPECT_EQ(opened, std::vector<std::string>{"https://news.example/patch"});
  EXPECT_FALSE(log.Contains("open in the browser"));
  EXPECT_TRUE(LoginHooks::NeedRealNameRegistration());
  EXPECT_EQ(LoginHooks::OutOfFocusTime(), 7.5f);
  LoginHooks::Reset();
}

// A text of megabytes is read up to the cap, cut between two characters.
TEST(BulletinTextTest, AHugeTextIsCutAtACharacterBoundary) {
  std::string text = "1\n1\n5\thttps://news.example/\nTitle\n";
  const std::string line = std::string(100, 'x') + "\xE5\x85\xAC\xE5\x91\x8A\n";  // two three-byte characters
  while (text.size() < 1200 * 1024) text += line;
  LogCapture log;
  const std::vector<BulletinText::Section> sections = BulletinText::Parse(text);
  ASSERT_EQ(sections.size(), 1u);
  const std::string& body = sections[0].body;
  EXPECT_LE(body.size(), BulletinText::kMaxTextBytes);
  EXPECT_GT(body.size(), BulletinText::kMaxTextBytes - 200);
  EXPECT_TRUE(TextEncoding::IsValidUtf8(body)) << "cut inside a character";
  EXPECT_TRUE(log.Contains("bulletin: the text of " + std::to_string(text.size()) + " bytes is read up to its first"));
  // Where the cap falls inside a character, the cut is before it.
  std::string straddling = "1\n1\n5\nTitle\n";
  straddling += std::string(BulletinText::kMaxTextBytes - 1 - straddling.size(), 'x');
  straddling += "\xE5\x85\xAC" + std::string(1000, 'y');
  const std::string cutBody = BulletinText::Parse(straddling).at(0).body;
  EXPECT_EQ(cutBody, std::string(BulletinText::kMaxTextBytes - 1 - 12, 'x') + "\n");
}

TEST_F(CastleHubTest, LoginFadeThenTheBulletinWithItsLinkAndTimesThenTheDestination) {
  std::vector<std::string> opened;
  LoginHooks::openUrl = [&](const std::string& url) { opened.push_back(url); };
  LoginHooks::loadCastleSession = [] { CastleSession::Load(From::Login, To::Summon); };
  CastlePopupChain::currentGuideStep = nullptr;  // the account's step 5: past the opening guide
  bulletinBody =
      "3\n1\n1767000000\thttps://news.example/patch\n <b>Patch</b> notes \nOpens at [time=25:05] and [time=12:30]\n-\n"
      "0\n1767000001\nQuiet\nNo link here\n-\n0\n5\tjavascript:alert(1)\nBad link\nUnclosed [time=12\n-\n";
  TestConnection& world = LogIn("{mGuideStep=5}");
  (void)world;
  StepUntil([&] { return UISystem::Get<UISystemCastle>() != nullptr; });
  const float hubStart = Time::time();
  StepUntil([&] { return !UISystemFade::loading() && UISystem::Get<UISystemFade>() == nullptr; });
  EXPECT_GE(Time::time() - hubStart, UISystemCastle::kLoadingFadeDelay - 0.05f);
  EXPECT_TRUE(UISystem::Get<UISystemCastle>()->loadFinish());

  StepUntil([&] { return UISystem::Get<UISystemBulletin>() != nullptr; });
  Step(3);
  UISystemBulletin* bulletin = UISystem::Get<UISystemBulletin>();
  ASSERT_EQ(bulletin->entries().size(), 3u);
  const auto& first = *bulletin->entries()[0];
  const std::string firstTitle = first.root()->gameObject().GetComponentAt<Text>("Title")->text();
  EXPECT_EQ(firstTitle.find("<b>"), std::string::npos) << "the server's title is escaped: " << firstTitle;
  EXPECT_NE(firstTitle.find("Patch"), std::string::npos);
  // Server time is UTC+8 and the device here UTC: 25:05 is 1:05 server time, 17:05 here.
  const std::string body = first.content()->text();
  EXPECT_NE(body.find("5:05"), std::string::npos) << body;
  EXPECT_NE(body.find("4:30"), std::string::npos) << body;
  EXPECT_EQ(body.find("[time="), std::string::npos) << body;
  EXPECT_EQ(bulletin->entries()[2]->content()->text().find("Unclosed [time=12"), 0u)
      << "an unclosed marker stays as text";

  // Open entries are taller by their body; a title tap shuts and opens them.
  EXPECT_TRUE(first.expanded());
  EXPECT_GT(first.root()->sizeDelta().y, UISystemBulletin::BulletinEntry::titleHeight + 10.0f);
  auto& second = *bulletin->entries()[1];
  EXPECT_EQ(second.root()->sizeDelta().y, UISystemBulletin::BulletinEntry::titleHeight);
  second.Toggle();
  Step(2);
  EXPECT_GT(second.root()->sizeDelta().y, UISystemBulletin::BulletinEntry::titleHeight + 10.0f);

  // Only an http or https link opens.
  for (const auto& entry : bulletin->entries()) entry->OnContentClick();
  EXPECT_EQ(opened, std::vector<std::string>{"https://news.example/patch"});

  EXPECT_EQ(LogCount(log, "UISystemSummon is not in this build"), 0) << "the destination waits for the bulletin";
  ASSERT_TRUE(UITestDriver::TapPath("Bulletin(Clone)/Window/ButtonLayout/ButtonOK"));
  StepUntil([&] { return LogCount(log, "UISystemSummon is not in this build") == 1; });
}

TEST_F(CastleHubTest, TheBoxFillsByStagesOfIdleTime) {
  struct Case {
    int64_t elapsed;
    int64_t last;
    int stage;
  };
  for (const Case& c : {Case{60, 1, -1}, Case{61, 1, 0}, Case{3599, 1, 0}, Case{3600, 1, 1}, Case{3 * 3600 - 1, 1, 1},
                        Case{3 * 3600, 1, 2}, Case{12 * 3600, 1, 3}, Case{100 * 3600, 1, 3}, Case{7200, 0, -1}})
    EXPECT_EQ(UISystemCastle::BoxStageFor(c.elapsed, c.last), c.stage) << c.elapsed << " " << c.last;

  (void)EnterHub(kAccount);
  SetLastCollection(3599);
  Step(70);  // a tick of the hub
  EXPECT_EQ(hub->curBoxLevel(), 0);
  EXPECT_TRUE(Shown("Stage/RewardGroup/ImgBoxS"));
  EXPECT_FALSE(Shown("Stage/RewardGroup/ImgBoxN"));
  EXPECT_TRUE(Shown("Stage/RewardGroup/Reward1"));
  clock->Advance(1.0);
  Step(70);
  EXPECT_EQ(hub->curBoxLevel(), 1);
  EXPECT_FALSE(Shown("Stage/RewardGroup/Reward1"));
  EXPECT_TRUE(Shown("Stage/RewardGroup/Reward2"));
  SetLastCollection(12 * 3600);
  Step(70);
  EXPECT_TRUE(Shown("Stage/RewardGroup/Reward4"));
  // Never collected: the empty box.
  LocalPlayerTestAccess::account().mLastRewardReceiveTime = 0;
  Step(70);
  EXPECT_EQ(hub->curBoxLevel(), -1);
  EXPECT_TRUE(Shown("Stage/RewardGroup/ImgBoxN"));
  EXPECT_FALSE(Shown("Stage/RewardGroup/ParticleEffect"));
  EXPECT_TRUE(Lower("Stage/Income/Silver/Amount")->GetComponent<Text>()->text().ends_with("/min"));
}

TEST_F(CastleHubTest, CollectingFromSixtySecondsOpensTheViewerWithTheRewards) {
  TestConnection& world = EnterHub(kAccount);
  SetLastCollection(59);
  ASSERT_TRUE(UITestDriver::TapPath("Canvas/Castle/MinorSystems/LowerCanvas/Stage/RewardGroup"));
  Step();
  EXPECT_EQ(NextSentAfterStep(world), kAlertNotify) << "nothing is sent before 60 s";
  UISystemRewardReceive* notice = UISystem::Get<UISystemRewardReceive>();
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->gameObject().GetComponentAt<Text>("Bg/Scroll/Viewport/Layout/Desc")->text(), "Nothing yet");

  clock->Advance(1.0);
  EXPECT_TRUE(UISystemCastle::CanReceiveIdleReward());
  ASSERT_TRUE(UITestDriver::TapPath("Canvas/Castle/MinorSystems/LowerCanvas/Stage/RewardGroup"));
  Step();
  EXPECT_EQ(world.Receive().id, kReceiveIdleReward);
  EXPECT_EQ(hub->curBoxLevel(), -1) << "at 60 s the box still shows empty";

  // The reply: 100000 s, account experience 10, silver 20, no hero experience, a crate.
  Deliver(world, worldProxy,
          TestFrame(kReceiveIdleReward).I32(100000).I32(10).I32(20).I64(0).I16(1).I32(2001).I32(1).I32(3));
  UIModuleIdleRewardViewer* viewer = hub->rewardViewer();
  ASSERT_TRUE(viewer->gameObject().activeInHierarchy());
  GameObject& panel = viewer->gameObject();
  EXPECT_EQ(panel.GetComponentAt<Text>("Window/Duration")->text(), "27:46:40");
  EXPECT_EQ(panel.GetComponentAt<Text>("Window/Header/Title")->text(), "Idle rewards");
  int cells = 0;
  GameObject* layout = panel.Find("Window/Scroll/Viewport/Layout");
  for (int i = 0; i < layout->childCount(); ++i) cells += layout->GetChild(i)->activeSelf();
  EXPECT_EQ(cells, 3) << "account experience, silver, then the crate";

  // Closing plays the flight for the idle time; twice before it hides, twice.
  ASSERT_TRUE(UITestDriver::TapPath("Canvas/Castle/MinorSystems/RewardViewer/Window/ButtonLayout/ButtonOK"));
  Step();
  EXPECT_GT(panel.GetComponentAt<UIResourceEffect>("ResourceIconPool/ResParentLayer")->inFlight(), 0)
      << "hero experience and silver icons fly";
  viewer->OnButtonClose();
  EXPECT_EQ(viewer->flightsPlayed(), 2);
  EXPECT_EQ(viewer->lastFlight(), (UIModuleIdleRewardViewer::Flight{3, 24, 1.3f}));
  EXPECT_EQ(LogCount(log, "UISystemAccountLevelUp"), 0) << "the level did not change";
  Step(200);
  EXPECT_FALSE(panel.activeSelf()) << "hidden 3 s after closing";

  // The box keeps its stage until the push of the new collection time.
  SetLastCollection(2 * 3600);
  Step(70);
  EXPECT_EQ(hub->curBoxLevel(), 1);
  Deliver(world, worldProxy, TestFrame(2263).I64(ServerReplication::serverTime()));
  EXPECT_EQ(hub->curBoxLevel(), -1);

  // A reply that claims more records than it carries shows nothing: the connection
  // drops the faulty frame (and the link, as for any unreadable frame).
  viewer->gameObject().SetActive(false);
  Deliver(world, worldProxy, TestFrame(kReceiveIdleReward).I32(60).I32(1).I32(1).I64(1).I16(30000));
  EXPECT_FALSE(viewer->gameObject().activeSelf());

  for (const auto& [d, flight] : {std::pair{3600.0f, UIModuleIdleRewardViewer::Flight{1, 10, 0.7f}},
                                  std::pair{3601.0f, UIModuleIdleRewardViewer::Flight{2, 14, 1.0f}},
                                  std::pair{14400.0f, UIModuleIdleRewardViewer::Flight{2, 14, 1.0f}},
                                  std::pair{0.0f, UIModuleIdleRewardViewer::Flight{}}})
    EXPECT_EQ(UIModuleIdleRewardViewer::FlightFor(d), flight) << d;
}

TEST_F(CastleHubTest, FastLootPriceFollowsTheFreeAllowanceAndTheMoney) {
  LoadVipPrivilegesWithAFreeFastLoot();
  TestConnection& world = EnterHub(kAccount);
  auto confirm = [&] {
    ASSERT_TRUE(UITestDriver::TapPath("Canvas/Castle/MinorSystems/LowerCanvas/FastLoot"));
    Step(2);
  };

  // One free loot left: an empty fee, price 0, the red dot lit.
  DeliverVip(world, 5, 0, 0);
  EXPECT_TRUE(UISystemCastle::FreeFastLootLeft());
  Step(30);
  EXPECT_TRUE(Lower("FastLoot/BubbleRoot")->GetComponent<UIStateBubble>()->popOut()) << "the red dot";
  confirm();
  EXPECT_EQ(PopupText(), "Loot 120 min? [] left 1");
  UISystem::Get<UISystemPopupBox>()->OnDecision.Invoke(true);
  const ReceivedFrame free = world.Expect(kFastLoot);
  EXPECT_EQ(NetReader(free.body()).ReadI32(), 0);
  Deliver(world, worldProxy, TestFrame(kFastLoot));
  UISystem::CloseAll(hub);
  Step(3);

  // The free one used: 50 of the premium currency, which the account has (120).
  DeliverVip(world, 5, 0, 1);
  confirm();
  EXPECT_NE(PopupText().find("Costs"), std::string::npos) << PopupText();
  UISystem::Get<UISystemPopupBox>()->OnDecision.Invoke(true);
  EXPECT_EQ(NetReader(world.Expect(kFastLoot).body()).ReadI32(), 50);
  Deliver(world, worldProxy, TestFrame(kFastLoot));
  UISystem::CloseAll(hub);
  Step(3);

  // Too little money: the shortfall popup and nothing sent.
  LocalPlayerTestAccess::account().mMoney[1] = 49;
  confirm();
  UISystem::Get<UISystemPopupBox>()->OnDecision.Invoke(true);
  Step(2);
  EXPECT_EQ(PopupText(), "Short");
  EXPECT_EQ(NextSentAfterStep(world), kAlertNotify);
  UISystem::CloseAll(hub);
  Step(3);

  // No fast loot left today (level 5 allows one): the way to more, through the VIP.
  DeliverVip(world, 5, 1, 1);
  confirm();
  EXPECT_EQ(PopupText().find("None left"), 0u);
  UISystem::Get<UISystemPopupBox>()->OnDecision.Invoke(true);
  Step();
  EXPECT_EQ(LogCount(log, "UISystemVIP is not in this build"), 1);
  EXPECT_EQ(NextSentAfterStep(world), kAlertNotify);
}

TEST_F(CastleHubTest, BannersOfTheDayCycleAndATapPerformsTheirAction) {
  (void)EnterHub(kAccount);
  UIModuleClassicBanner* banner = hub->banner();
  // Day 10 of the account: the summoning, expedition and bounty banners (the campaign
  // one runs on days 0 to 6), and the copy of the first.
  ASSERT_EQ(banner->entryCount(), 4);
  EXPECT_EQ(banner->entry(0)->flag(), 1);
  EXPECT_EQ(banner->entry(3)->flag(), 1);
  EXPECT_EQ(banner->entry(3)->toggle(), nullptr);
  EXPECT_EQ(banner->currentViewIndex(), 0);

  std::vector<int> shown;
  banner->OnCurrentIndexChange.AddListener([&](int tab) { shown.push_back(tab); });
  const float step = 1.0f / 60.0f;
  auto run = [&](float seconds) {
    for (float t = 0; t < seconds; t += step) engine.Step(step);
  };
  run(5.5f + 0.6f);  // the interval, then the glide
  EXPECT_EQ(banner->currentViewIndex(), 1);
  EXPECT_NEAR(banner->position(), 1.0f / 3.0f, 1e-3f);
  EXPECT_TRUE(banner->entry(1)->toggle()->isOn());
  EXPECT_FALSE(banner->entry(0)->toggle()->isOn());
  run(2 * 6.0f);  // two more: onto the copy, then back to the first
  EXPECT_EQ(banner->currentViewIndex(), 0);
  EXPECT_NEAR(banner->position(), 0.0f, 1e-3f);
  EXPECT_TRUE(banner->entry(0)->toggle()->isOn());
  ASSERT_GE(shown.size(), 3u);

  // A tap on a banner performs its row's action (the picture takes taps once it has
  // arrived; no bundle is loaded here).
  banner->entry(0)->gameObject()->GetComponent<RawImage>()->SetEnabled(true);
  ASSERT_TRUE(UITestDriver::TapPath(banner->entry(0)->gameObject()->Path()));
  Step();
  EXPECT_EQ(LogCount(log, "UISystemSummon is not in this build"), 1) << "the summoning banner";
  // A toggle selects its banner.
  ASSERT_TRUE(UITestDriver::TapPath(banner->entry(2)->toggle()->gameObject().Path() + "/Button"));
  run(0.6f);
  EXPECT_EQ(banner->currentViewIndex(), 2);
  EXPECT_NEAR(banner->position(), 2.0f / 3.0f, 1e-3f);
}

// A banner hidden in the middle of a glide (its routine ends with the object's
// activity) goes on advancing once shown again, from the banner it had reached.
TEST_F(CastleHubTest, BannersHiddenMidGlideGoOnCyclingWhenShownAgain) {
  (void)EnterHub(kAccount);
  UIModuleClassicBanner* banner = hub->banner();
  ASSERT_EQ(banner->entryCount(), 4);
  const float step = 1.0f / 60.0f;
  auto run = [&](float seconds) {
    for (float t = 0; t < seconds; t += step) engine.Step(step);
  };
  // The interval (about 5.5 s), then part of the glide.
  for (int i = 0; i < 600 && !banner->restoring(); ++i) engine.Step(step);
  run(0.2f);
  ASSERT_TRUE(banner->restoring());
  EXPECT_EQ(banner->currentViewIndex(), 1);
  banner->gameObject().SetActive(false);
  engine.Step(step);
  banner->gameObject().SetActive(true);
  EXPECT_FALSE(banner->restoring());
  run(6.0f + 0.6f);
  EXPECT_EQ(banner->currentViewIndex(), 2);
  EXPECT_NEAR(banner->position(), 2.0f / 3.0f, 1e-3f);
}

TEST_F(CastleHubTest, BattleOpensTheNextChapterOrSaysEveryChapterIsCleared) {
  (void)EnterHub(kAccount);
  ASSERT_TRUE(UITestDriver::TapPath("Canvas/Castle/MinorSystems/LowerCanvas/Battle"));
  Step();
  EXPECT_EQ(LogCount(log, "UISystemBattleEntrance2 is not in this build"), 1);
  Localization::Parse("all_campaign_chapters_cleared=All cleared\n");
  LocalPlayerTestAccess::account().mCurrentChapter = 99999;
  ASSERT_TRUE(UITestDriver::TapPath("Canvas/Castle/MinorSystems/LowerCanvas/Battle"));
  Step(2);
  EXPECT_EQ(PopupText(), "All cleared");
  EXPECT_EQ(LogCount(log, "UISystemBattleEntrance2 is not in this build"), 1);
}

// The hub's campaign path comes from the packed sample bundles, served as the client
// serves them.
class SampleBundlesServed {
 public:
  SampleBundlesServed() {
    AppFolders::SetStreamingAssetsPath((std::filesystem::path(GAME_SOURCE_DIR) / "data" / "StreamingAssets").string());
    AppFolders::SetPersistentDataPath(mPersistent.path());
    GameObject* manager = GameObject::Create("ABM");
    SceneManager::KeepAcrossScenes(manager);
    (void)manager->AddComponent<ABM>();
    ABM::StartUp();
  }
  ~SampleBundlesServed() {
    ABM::Clear();
    AppFolders::Reset();
  }

 private:
  TempFolder mPersistent{"hub-bundles"};
};

TEST_F(CastleHubTest, TheChapterPathShowsTheNextChapterWithTheAvatarAndSwitchesItsLightWithTheHub) {
  SampleBundlesServed bundles;
  (void)EnterHub("{mCreateDay=-10 mCurrentChapter=1002 mLevel=30 mAvatar=102 mMoney=[5000, 120] mGuideStep=5}");
  CampaignChapterLayout* layout = hub->chapterLayout();
  ASSERT_NE(layout, nullptr);
  EXPECT_EQ(layout->catalog(), 1);
  EXPECT_EQ(layout->gameObject().parent(), Lower("ChapterRoot"));
  // Next chapter 1003: index 3 stands at the third of the five places, with major 5
  // and the minor 4 ahead of it.
  const CampaignChapterLayout::PlayerNode& player = layout->playerNode();
  EXPECT_EQ(player.mProgression->text(), "1-3");
  EXPECT_EQ(player.mAvatar->texture(), "icons/avatar/avatar_102");
  EXPECT_EQ(player.mRoot->GetComponent<RectTransform>()->anchoredPosition(), layout->nodePositions()[2]);
  ASSERT_EQ(layout->chapterNodes().size(), 2u);
  GameObject* light = layout->gameObject().Find("EffectRoot");
  EXPECT_TRUE(light->activeInHierarchy());
  hub->Hide();
  EXPECT_FALSE(light->activeSelf()) << "covered, the hub's effects go out";
  hub->Show();
  EXPECT_TRUE(light->activeSelf());
}

TEST_F(CastleHubTest, TheOnlineRewardShowsItsThumbnailAndTurnsDueOnTheTick) {
  Localization::Parse("quest_acceptable=Take it\n");
  TestConnection& world = EnterHub(kAccount);
  EXPECT_FALSE(Shown("OnlineReward")) << "no online reward record yet";
  // Reward 1 (5 minutes, 5000 silver) timed from a minute ago.
  Deliver(world, worldProxy, TestFrame(6011).I32(1).I32(1).I32(0).I64(ServerReplication::serverTime() - 60));
  hub->Hide();
  hub->Show();
  Step();
  ASSERT_TRUE(Shown("OnlineReward"));
  EXPECT_TRUE(Shown("OnlineReward/ButtonOnlineReward/Thumbnail"));
  EXPECT_FALSE(Lower("OnlineReward/ButtonOnlineReward/Thumbnail/Icon")->GetComponent<RawImage>()->texture().empty())
      << "the silver's picture";
  Text* label = Lower("OnlineReward/LabelBG/Label")->GetComponent<Text>();
  // The record counts the last second as already gone: 3:59 of the 4 minutes left.
  EXPECT_EQ(label->text(), "03:59");
  EXPECT_FALSE(Shown("OnlineReward/OnlineRewardBox"));
  clock->Advance(238.0);
  Step(70);
  EXPECT_EQ(label->text(), "00:01");
  EXPECT_FALSE(Shown("OnlineReward/OnlineRewardBox"));
  clock->Advance(1.0);
  Step(70);
  EXPECT_EQ(label->text(), "Take it");
  EXPECT_TRUE(Shown("OnlineReward/OnlineRewardBox")) << "due on the same tick";
  ASSERT_TRUE(UITestDriver::TapPath("Canvas/Castle/MinorSystems/LowerCanvas/OnlineReward/ButtonOnlineReward"));
  Step();
  EXPECT_EQ(world.Receive().id, 6012);
}

// Back in the castle after a tower battle the tower reopens over the mode map; after a
// campaign battle bound for the entrance, the next chapter's battle entrance opens.
TEST_F(CastleHubTest, ReturnsFromTowerAndCampaignBattlesReopenTheirScreens) {
  (void)EnterHub(kAccount);
  // The floors are asked for by their registered Show: here a stand-in that notes its arguments.
  const RegisteredScreen::SavedShows saved = RegisteredScreen::SaveShows();
  std::vector<RegisteredScreen::ShowArguments> floors;
  RegisteredScreen::RegisterShow("UISystemChallengeTower",
                                 [&floors](const RegisteredScreen::ShowArguments& a) { floors.push_back(a); });
  BattlePersistentInfo::Clear();
  BattlePersistentInfo::SetBattleInfo(BattleMode::ChallengeTower, 6010007);
  BattlePersistentInfo::SetBattleResult(BattleResult::Victory);
  CastleSession::Load(From::Battle, To::Nothing);
  StepUntil([] { return UISystem::Get<UISystemModeSelection>() != nullptr; });
  RegisteredScreen::RestoreShows(saved);
  EXPECT_EQ(LogCount(log, "UISystemChallengeTowerSelection is not in this build"), 1);
  // The red tower (chapter 6010007), no entrance, floor 7 passed.
  EXPECT_EQ(floors, (std::vector<RegisteredScreen::ShowArguments>{{1, 0, 7}}));

  BattlePersistentInfo::Clear();
  BattlePersistentInfo::SetBattleInfo(BattleMode::Campaign, 1002);
  CastleSession::Load(From::Battle, To::BattleEntrance);
  StepUntil([&] { return LogCount(log, "UISystemBattleEntrance2 is not in this build") == 1; });
  Step(5);
  EXPECT_EQ(LogCount(log, "UISystemBattleEntrance2 is not in this build"), 1) << "opened once";
  EXPECT_EQ(UISystem::Get<UISystemModeSelection>(), nullptr) << "the castle loaded alone";
}

TEST_F(CastleHubTest, MiscOptionsKeepsTheMenuUnderTheMarketsAndClosesForTheRest) {
  RegisterGearComponents();
  (void)EnterHub(kAccount);
  EXPECT_FALSE(UISystemMiscOptions::InventoryAny()) << "no shards and no crate";
  auto open = [&] {
    UISystemMiscOptions::Show();
    StepUntil([&] { return UISystem::Get<UISystemMiscOptions>() != nullptr; });
    Step(2);
  };
  struct Case {
    const char* button;
    const char* logged;
    bool staysOpen;
  };
  for (const Case& c : {Case{"Left/Plate/BlackMarket", "UISystemMerchant is not in this build", true},
                        Case{"Right/Plate/Marketshop", "UISystemMarketshop is not in this build", true},
                        Case{"Left/Plate/Inventory", "opening UISystemInventory (0, 0, 0)", false},
                        Case{"Right/Plate/Manual", "UISystemHelpManual is not in this build", false}}) {
    SCOPED_TRACE(c.button);
    if (!UISystem::Get<UISystemMiscOptions>()) open();
    UISystemMiscOptions* menu = UISystem::Get<UISystemMiscOptions>();
    ASSERT_TRUE(UITestDriver::TapPath(menu->gameObject().Path() + "/" + c.button));
    Step();
    EXPECT_EQ(LogCount(log, c.logged), 1);
    EXPECT_EQ(!menu->closing(), c.staysOpen);
    Step(150);
  }
}

// The sample unlock rows with the Legion locked until chapter 2001 and the guild until
// level 40.
void LoadUnlockRowsWithLegionAndGuildLocks() {
  for (const auto& table : TableRegistry::CreateAll()) {
    if (table->assetname() != "UnlockableFeatureData") continue;
    table->Load(golden::ReadFile(GAME_SOURCE_DIR "/data/Bundles/tables/UnlockableFeatureData.txt") +
                    "\n102 0 2 2001\n10 0 1 40\n",
                false);
  }
}

class ModeMapTest : public CastleHubTest {
 protected:
  ModeMapTest() {
    GameObject* managers = GameObject::Create("Managers");
    SceneManager::KeepAcrossScenes(managers);
    managers->AddComponent<UnlockableFeatureManager>()->SetLockTemplate("Prefabs/Common/LockIcon");
    managers->AddComponent<BubbleManager>()->SetBubbleTemplate("Prefabs/Common/Bubble");
    LoadUnlockRowsWithLegionAndGuildLocks();
    Localization::Parse("guild_open_level=Guilds open at level {0}\nxeno_out_of_date=Over\n");
  }
  // Opens the map from the tray's Adventure tab, as a player does.
  UISystemModeSelection* OpenMap() {
    EXPECT_TRUE(UITestDriver::TapPath("Canvas/SystemTray/ButtonLayout/ButtonAdventure"));
    StepUntil([] { return UISystem::Get<UISystemModeSelection>() != nullptr; });
    Step(30);
    return UISystem::Get<UISystemModeSelection>();
  }
  static GameObject* Mode(const std::string& name) {
    return UITestDriver::Resolve("Canvas/ModeSelection/Scroll/Viewport/WorldRoot/Button" + name);
  }
  static bool Locked(const std::string& name) {
    GameObject* lock = Mode(name)->Find("Button/Lock");
    return !Mode(name)->GetComponentAt<Button>("Button")->interactable() && lock && lock->activeInHierarchy();
  }
  static bool Dimmed(const std::string& name) {
    Image* plate = Mode(name)->GetComponent<Image>();
    return plate->enabled() && plate->color().x == static_cast<float>(UISystemModeSelection::kDimGrey) / 255.0f;
  }
  static bool RedDot(const std::string& name) {
    GameObject* root = Mode(name)->Find("Caption/BubbleRoot");
    if (BubbleManager::BadgeOf(root)) return true;
    for (int i = 0; i < root->childCount(); ++i)
      if (root->GetChild(i)->activeInHierarchy()) return true;
    return false;
  }
};

TEST_F(ModeMapTest, LocksDimmingAndRedDotsFollowTheAccount) {
  struct Case {
    const char* mode;
    bool locked, dimmed, dot;
  };
  // Chapter 1002, level 30: the Ranging (chapter 2005), the Paralogue (its first
  // chapter waits for 1003) and the tower (2003) are locked and dimmed; a locked
  // Legion keeps its colour; the Arena (level 10) and the workshop are open. A locked
  // Ranging shows no red dot although attempts are left.
  (void)EnterHub("{mCreateDay=-10 mCurrentChapter=1002 mLevel=30 mMoney=[5000, 120] mGuideStep=5}");
  UISystemModeSelection* map = OpenMap();
  ASSERT_NE(map, nullptr);
  for (const Case& c : {Case{"Ranging", true, true, false}, Case{"Paralogue", true, true, false},
                        Case{"ChallengeTower", true, true, false}, Case{"Legion", true, false, false},
                        Case{"Arena", false, false, false}, Case{"Workshop", false, false, false},
                        Case{"BountyTask", true, true, false}}) {
    SCOPED_TRACE(c.mode);
    EXPECT_EQ(Locked(c.mode), c.locked);
    EXPECT_EQ(Dimmed(c.mode), c.dimmed);
    EXPECT_EQ(RedDot(c.mode), c.dot);
  }
  EXPECT_EQ(map->xeno(), -1) << "no Xeno event runs at the login time";
  EXPECT_FALSE(Mode("Xeno")->activeSelf());

  // The guild waits for level 40: its locked button takes no tap; its handler names the
  // level and opens nothing.
  EXPECT_TRUE(Locked("Guild"));
  map->OnButtonGuild();
  Step(2);
  EXPECT_EQ(PopupText(), "Guilds open at level 40");
  EXPECT_FALSE(map->closing());
}

TEST_F(ModeMapTest, OpenRangingCarriesItsRedDotAndAnEndedXenoIsRechecked) {
  // Chapter 2005 opens the Ranging, whose daily attempts are all left; a Xeno event runs.
  ServerReplication::RecordServerTime(1801440000 + 60);
  TestConnection& world = EnterHub("{mCreateDay=-10 mCurrentChapter=2005 mLevel=30 mMoney=[5000, 120] mGuideStep=5}");
  ServerReplication::RecordServerTime(1801440000 + 60);
  // A bounty task done an hour ago: the open board's red dot.
  Deliver(world, worldProxy,
          TestFrame(6062)
              .I32(1)
              .I32(1)
              .I32(0)
              .I32(101)
              .I32(0)
              .I32(1)
              .I32(1)
              .I64(1801440060 - 3 * 3600)
              .I32(0)
              .I32(0)
              .I32(0));
  UISystemModeSelection* map = OpenMap();
  ASSERT_NE(map, nullptr);
  EXPECT_FALSE(Locked("BountyTask"));
  EXPECT_TRUE(RedDot("BountyTask"));
  EXPECT_FALSE(Locked("Ranging"));
  EXPECT_FALSE(Dimmed("Ranging"));
  EXPECT_TRUE(RedDot("Ranging"));
  EXPECT_FALSE(Locked("Paralogue"));
  EXPECT_EQ(map->xeno(), 1);
  EXPECT_TRUE(Mode("Xeno")->activeSelf());

  // The event ends while the map is open: the tap says so, and the button goes.
  ServerReplication::RecordServerTime(1803859199 + 1);
  ASSERT_TRUE(UITestDriver::TapPath("Canvas/ModeSelection/Scroll/Viewport/WorldRoot/ButtonXeno/Button"));
  Step(2);
  EXPECT_EQ(PopupText(), "Over");
  EXPECT_EQ(map->xeno(), -1);
  EXPECT_FALSE(Mode("Xeno")->activeSelf());
  EXPECT_FALSE(map->closing());
}

TEST_F(ModeMapTest, TheHorizontalOffsetIsStoredPerPlayerOnLeavingAndAppliedOnReturn) {
  (void)EnterHub(kAccount);
  EXPECT_FALSE(Preferences::HasKey(UISystemModeSelection::OffsetKey()));
  UISystemModeSelection* map = OpenMap();
  ASSERT_NE(map, nullptr);
  ScrollRect* scroll = map->gameObject().GetComponentAt<ScrollRect>("Scroll");
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.2f, 1e-4f) << "a new player starts at 0.2";
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4f);
  scroll->SetHorizontalNormalizedPosition(0.7f);

  // A screen opened above the map hides its arrows' stars until the map is on top again.
  GameObject* star = map->gameObject().Find("ScrollArrowDown/ArrowDownStar");
  ASSERT_NE(star, nullptr);
  EXPECT_TRUE(star->activeSelf());
  UISystemMiscOptions::Show();
  StepUntil([] { return UISystem::Get<UISystemMiscOptions>() != nullptr; });
  EXPECT_FALSE(star->activeSelf());
  UISystem::Get<UISystemMiscOptions>()->Close(0.0f);
  Step(2);
  EXPECT_TRUE(star->activeSelf());

  map->Close(0.0f);
  StepUntil([] { return UISystem::Get<UISystemModeSelection>() == nullptr; });
  Step(3);
  EXPECT_NEAR(Preferences::GetFloat(UISystemModeSelection::OffsetKey(), 0.0f), 0.7f, 1e-4f);
  EXPECT_NEAR(Preferences::GetFloat("mode_selection_offset_" + std::to_string(LocalPlayer::guid() + 1), 0.2f), 0.2f,
              1e-6f)
      << "another player's offset is its own";
  map = OpenMap();
  ASSERT_NE(map, nullptr);
  EXPECT_NEAR(map->gameObject().GetComponentAt<ScrollRect>("Scroll")->horizontalNormalizedPosition(), 0.7f, 1e-3f);
}

// A cloud starts at its drawn target speed, position and direction, eases towards a new
// target once its cycle has run out, and wraps around the sky's width.
TEST_F(ModeMapTest, CloudsDriftTowardsNewTargetsAndWrapAroundTheSky) {
  using Cloud = UISystemModeSelection::Cloud;
  Cloud::SkyWidth = 1000.0f;
  GameObject* object = GameObject::Create("Cloud");
  RectTransform* rect = object->AddComponent<RectTransform>();
  rect->SetSizeDelta({200.0f, 100.0f});
  // Target speed 20, cycle 3 s, x at the right end (500), y 517, moving right; then a
  // new target of 30 and cycle of 5 s.
  Random::Install(ScriptedRandom::FromFractions({0.5, 0.0, 0.9, 1.0, 0.0, 1.0, 1.0}));
  Cloud cloud(rect);
  EXPECT_FLOAT_EQ(cloud.mSpeed, 20.0f);
  EXPECT_FLOAT_EQ(cloud.mSpeedCycle, 3.0f);
  EXPECT_EQ(cloud.mDirection, 1);
  EXPECT_NEAR(rect->anchoredPosition().x, 500.0f, 1e-2f);
  EXPECT_NEAR(rect->anchoredPosition().y, 517.0f, 1e-2f);

  cloud.Move(1.0f);  // 520 is still inside half = (1000 + 200) / 2
  EXPECT_NEAR(rect->anchoredPosition().x, 520.0f, 1e-2f);
  cloud.Move(2.5f);  // the cycle ran out: target 30 drawn and reached at once
  EXPECT_FLOAT_EQ(cloud.mTargetSpeed, 30.0f);
  EXPECT_FLOAT_EQ(cloud.mSpeedCycle, 5.0f);
  EXPECT_FLOAT_EQ(cloud.mSpeed, 30.0f);
  EXPECT_NEAR(rect->anchoredPosition().x, 595.0f, 1e-2f);
  cloud.Move(1.0f);  // 625 passes the right end and comes back in at the left
  EXPECT_NEAR(rect->anchoredPosition().x, 625.0f - 1200.0f, 1e-2f);
  Random::Install(nullptr);
  Object::DestroyImmediate(object);
}

}  // namespace
