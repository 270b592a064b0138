// The hub's chrome in a headless castle (the scene "Castle" with the sample tables and
// a scripted account): the tray's tab switches asked of the open screens, the return to
// the hub, the dashboard's account corner, the resource panel's counters and modes and
// its drop-down menus on scaled time. Input is routed by object path; time is stepped.

#include <cmath>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/CoreComponents.h"
#include "core/Events.h"
#include "core/Localization.h"
#include "hub/CastleBannerGate.h"
#include "hub/HubComponents.h"
#include "hub/UISystemCastle.h"
#include "model/AccountInfo.h"
#include "model/PopupBundleInstance.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/RawImage.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/UITestDriver.h"
#include "state/LocalMaze.h"
#include "state/LocalPlayer.h"
#include "state/LocalPlayerTestAccess.h"
#include "support/SampleTables.h"
#include "support/TestServer.h"
#include "tables/AccountLevelTable.h"
#include "tables/Table.h"
#include "ui/framework/BubbleManager.h"
#include "ui/framework/UIFrameworkComponents.h"
#include "ui/framework/UIStatics.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/framework/UnlockableFeatureManager.h"
#include "ui/widgets/UIModuleResourcePanel.h"
#include "ui/widgets/UIStateBubble.h"
#include "ui/widgets/UISystemDashboard.h"
#include "ui/widgets/UISystemTray.h"
#include "ui/widgets/UIWidgetsComponents.h"

namespace {

using Tab = UISystemTray::TrayButton;
using Panel = UIModuleResourcePanel;

constexpr float kFrame = 0.05f;
constexpr const char* kTray = "Canvas/SystemTray/ButtonLayout/";
constexpr const char* kPanel = "Canvas/Dashboard/ResourcePanel/";

// A screen over the hub that answers AskForClose as told, now or when Answer is called.
class AskedScreen : public UISystem {
 public:
  bool agree = true;
  bool answerLater = false;
  int asked = 0;
  std::function<void(bool)> pending;

  void AskForClose(std::function<void(bool)> decide) override {
    ++asked;
    if (answerLater) pending = std::move(decide);
    else decide(agree);
  }
  void Answer(bool yes) {
    if (auto decide = std::move(pending)) decide(yes);
  }
};

// Hears UICastleLoaded.
class CastleLoadedProbe : public Component {
 public:
  void Awake() override { Events::Subscribe(EventEnum::UICastleLoaded, this, &CastleLoadedProbe::OnLoaded); }
  void OnLoaded(UISystem* screen) { heard.push_back(screen); }
  std::vector<UISystem*> heard;
};

// Screens registered under the names of screens not in this build, for ShowMode.
class SummonStandIn : public UISystem {};
class ArenaStandIn : public UISystem {};
class GuildStandIn : public UISystem {};

class HubChromeTest : public ::testing::Test {
 protected:
  HubChromeTest() {
    RegisterCoreComponents();
    RegisterUIFrameworkComponents();
    RegisterUIWidgetsComponents();
    RegisterHubComponents();
    (void)ComponentRegistry::Register<AskedScreen>("AskedScreen");
    Resources::SetRoot(GAME_SOURCE_DIR "/data/Resources");
    SceneManager::SetSceneRoot(GAME_SOURCE_DIR "/data/Scenes");
    Preferences::OpenInMemory();
    Localization::Reset();
    Localization::Load(
        "ok=OK\ncancel=Cancel\nlevel_expression_abbrev=Lv{0}\nhub_tab_castle=Castle\n"
        "guild_open_level=Guild at level {0}\npurchase_arena_stamina_full=Attempts full\n"
        "feature_unlock_text=Lv. {0}\nfeature_unlock_text_by_catalog=Chapter {0}\n");
    LoadSampleTables();
    LocalPlayer::Clear();
    UIModuleResourcePanel::ResetStatics();
    UISystemTray::ResetStatics();
    Account().mNickname = "Ann";
    Account().mLevel = 30;
    Account().mExperience = 0;
    Account().mMoney = {5000, 120};
    Account().mCurrentChapter = 1005;
    Account().mAvatar = 101;
  }
  ~HubChromeTest() override {
    Time::SetTimeScale(1.0f);
    UIStatics::Clear();
    LocalPlayer::Clear();
    UIModuleResourcePanel::ResetStatics();
    UISystemTray::ResetStatics();
    Table::ClearAll();
    Localization::Reset();
    EventSystem::Reset();
  }

  static DataStructure::AccountInfo& Account() { return LocalPlayerTestAccess::account(); }

  void Step(int frames = 1, float delta = kFrame) {
    for (int i = 0; i < frames; ++i) engine.Step(delta);
  }
  // Loads the castle and lets its screens start and the loading fade go.
  void EnterCastle() {
    SceneManager::LoadScene("Castle", LoadSceneMode::Single);
    Step(40);
    ASSERT_NE(UISystemTray::Instance(), nullptr);
    ASSERT_NE(UISystemDashboard::Instance(), nullptr);
    ASSERT_NE(UISystemDashboard::resourcePanel(), nullptr);
    hub = dynamic_cast<UISystemCastle*>(UISystem::GetTopAny());
    ASSERT_NE(hub, nullptr) << "the hub is the only listed screen once the fade has gone";
  }
  bool Tap(const std::string& path) {
    const bool found = UITestDriver::TapPath(path);
    Step();
    return found;
  }
  // A screen over the hub, exclusive as feature screens are.
  template <class S = AskedScreen>
  S* OpenScreen(const char* name) {
    GameObject* object = GameObject::Create(name, &UIStatics::mainCanvas()->gameObject());
    object->SetActive(false);
    auto* screen = object->AddComponent<S>();
    screen->exclusive = true;
    object->SetActive(true);
    Step();
    return screen;
  }
  static Text* TextAt(const std::string& path) {
    GameObject* o = UITestDriver::Resolve(path);
    return o ? o->GetComponent<Text>() : nullptr;
  }
  static std::string LabelOf(const std::string& path) {
    Text* t = TextAt(path);
    return t ? t->text() : "<none>";
  }
  static bool Shown(const std::string& path) {
    GameObject* o = UITestDriver::Resolve(path);
    return o && o->activeInHierarchy();
  }
  // The label's colour in 8-bit channels, rounded (the tween ends on the float colour).
  static Color32 LabelColour(Tab tab) {
    const glm::vec4 c = UISystemTray::Instance()->entry(tab).mLabel.Get()->color();
    auto channel = [](float v) { return static_cast<uint8_t>(std::lround(v * 255.0f)); };
    return Color32{channel(c.x), channel(c.y), channel(c.z), channel(c.w)};
  }

  Engine engine;
  LogCapture log;
  UISystemCastle* hub = nullptr;
};

TEST_F(HubChromeTest, TheCastleShowsTheChromeWithTheAccountAndTheCastleTabLit) {
  GameObject* probeObject = GameObject::Create("Probe");
  SceneManager::KeepAcrossScenes(probeObject);
  auto* probe = probeObject->AddComponent<CastleLoadedProbe>();
  EnterCastle();
  EXPECT_EQ(probe->heard, std::vector<UISystem*>{hub}) << "the hub raises UICastleLoaded once, with itself";
  EXPECT_EQ(UISystemTray::currentActive(), Tab::Castle);
  EXPECT_FALSE(hub->outOfView());
  EXPECT_TRUE(hub->loadFinish());
  EXPECT_EQ(UISystem::count(), 1) << "tray and dashboard sit in their slots, not in the open list";
  EXPECT_EQ(LabelOf("Canvas/Dashboard/NameFrame/Name"), "Ann");
  EXPECT_EQ(LabelOf("Canvas/Dashboard/Account/LevelFrame/Level"), "Lv30");
  EXPECT_EQ(LabelOf(std::string(kPanel) + "Money_0/Label"), "5,000");
  EXPECT_EQ(LabelOf(std::string(kPanel) + "Money_1/Label"), "120");
  EXPECT_EQ(LabelOf(std::string(kTray) + "ButtonCastle/TextBg/Label"), "Castle");
  EXPECT_EQ(LabelColour(Tab::Castle), UISystemTray::Entry::labelColorHighlight);
  for (Tab other : {Tab::Adventure, Tab::Summon, Tab::Barracks, Tab::Guild})
    EXPECT_EQ(LabelColour(other), UISystemTray::Entry::labelColorNotHighlight) << static_cast<int>(other);
  // The castle's counters: moneys and rating; the summon and arena ones hidden.
  for (const char* shown : {"Money_0", "Money_1", "Rating"}) EXPECT_TRUE(Shown(std::string(kPanel) + shown)) << shown;
  for (const char* hidden : {"Summon", "FriendPoint", "Summon1", "Stamina", "ArenaAttempt"})
    EXPECT_FALSE(Shown(std::string(kPanel) + hidden)) << hidden;
  EXPECT_TRUE(Shown(std::string(kPanel) + "Community")) << "Castle shows the menus";
  EXPECT_TRUE(Shown(std::string(kPanel) + "Bonus"));
  GameObject* avatar = UITestDriver::Resolve("Canvas/Dashboard/Account/AvatarFrame/Avatar");
  ASSERT_NE(avatar, nullptr);
  EXPECT_TRUE(avatar->GetComponent<RawImage>()->enabled());
  EXPECT_EQ(avatar->GetComponent<RawImage>()->texture(), "icons/avatar/avatar_101");
  Object::DestroyImmediate(probeObject);
}

// Each tab's selection frames as laid out on the hub's canvas: the tab's frame holds its
// icon and label, the icon's frame holds the icon and stays clear of the label below.
TEST_F(HubChromeTest, EachTabsSelectionFramesSitRoundItsIconAndLeaveItsLabelClear) {
  EnterCastle();
  struct Box {
    float left, bottom, right, top;
    bool Holds(const Box& o) const { return left <= o.left && bottom <= o.bottom && right >= o.right && top >= o.top; }
  };
  auto box = [](const std::string& path) {
    GameObject* o = UITestDriver::Resolve(path);
    glm::vec2 corners[4]{};
    if (o) o->GetComponent<RectTransform>()->GetWorldCorners(corners);
    return Box{corners[0].x, corners[0].y, corners[2].x, corners[2].y};
  };
  for (const char* button : {"ButtonAdventure", "ButtonSummon", "ButtonCastle", "ButtonBarracks", "ButtonGuild"}) {
    const std::string tab = std::string(kTray) + button + "/";
    const Box frame = box(tab + "Highlight"), iconFrame = box(tab + "IconHighlight"), icon = box(tab + "Icon"),
              label = box(tab + "TextBg/Label");
    ASSERT_GT(label.top, label.bottom) << button;
    EXPECT_TRUE(frame.Holds(icon) && frame.Holds(label)) << button;
    EXPECT_TRUE(iconFrame.Holds(icon)) << button;
    EXPECT_GE(iconFrame.bottom, label.top) << button << ": the icon's frame crosses the label";
  }
}

// With the lock and bubble managers of the client (kept across the castle's load): the
// chapter lock icon on Adventure before chapter 1010 (the button stays usable) and a
// level lock on a bonus menu button.
TEST_F(HubChromeTest, LocksFollowTheAccountWhenTheTrayAndPanelAreCreated) {
  GameObject* managers = GameObject::Create("Managers");
  SceneManager::KeepAcrossScenes(managers);
  managers->AddComponent<UnlockableFeatureManager>()->SetLockTemplate("Prefabs/Common/LockIcon");
  managers->AddComponent<BubbleManager>()->SetBubbleTemplate("Prefabs/Common/Bubble");
  Account().mLevel = 3;  // the talent tree opens at level 5
  EnterCastle();
  const std::string adventure = std::string(kTray) + "ButtonAdventure";
  const std::string talent = std::string(kPanel) + "Bonus/Scroll/Viewport/Content/Talent";
  EXPECT_TRUE(Shown(adventure + "/Lock")) << "the chapter lock icon";
  EXPECT_EQ(LabelOf(adventure + "/Lock/Label"), "Chapter 1-10");
  EXPECT_TRUE(UITestDriver::Resolve(adventure)->GetComponent<Button>()->interactable());
  EXPECT_TRUE(Shown(talent + "/Lock"));
  EXPECT_EQ(LabelOf(talent + "/Lock/Label"), "Lv. 5");
  EXPECT_FALSE(UITestDriver::Resolve(talent)->GetComponent<Button>()->interactable());
  ASSERT_TRUE(Tap(adventure));
  EXPECT_EQ(UISystemTray::currentActive(), Tab::Adventure);

  // From chapter 1010 and level 5, a new castle's tray and panel carry no locks.
  Account().mCurrentChapter = UISystemTray::kAdventureGuideChapter;
  Account().mLevel = 5;
  EnterCastle();
  EXPECT_FALSE(Shown(adventure + "/Lock"));
  EXPECT_FALSE(Shown(talent + "/Lock"));
  EXPECT_TRUE(UITestDriver::Resolve(talent)->GetComponent<Button>()->interactable());
  Object::DestroyImmediate(managers);
}

TEST_F(HubChromeTest, AScreenThatRefusesCancelsTheSwitchWithTheNewTabAlreadyLit) {
  EnterCastle();
  AskedScreen* screen = OpenScreen("Refusing");
  screen->agree = false;
  EXPECT_TRUE(hub->outOfView()) << "an exclusive screen covers the hub";
  ASSERT_TRUE(Tap(std::string(kTray) + "ButtonSummon"));
  Step(5);
  EXPECT_EQ(screen->asked, 1);
  EXPECT_FALSE(screen->closing()) << "nothing closes on a refusal";
  EXPECT_EQ(UISystemTray::currentActive(), Tab::Summon);
  EXPECT_EQ(LabelColour(Tab::Summon), UISystemTray::Entry::labelColorHighlight);
  EXPECT_EQ(LabelColour(Tab::Castle), UISystemTray::Entry::labelColorNotHighlight);
  EXPECT_FALSE(Shown(std::string(kPanel) + "Community")) << "Summon hides the menus";
  EXPECT_TRUE(log.Contains("UISystem.CloseAll has been canceled by Refusing"));
  EXPECT_FALSE(log.Contains("UISystemSummon")) << "no summon screen is requested";
  const size_t before = log.Entries().size();

  // Agreeing, answered a few frames later: the summon screen is requested (absent from
  // this build, logged) and the screen above the hub closes; the hub stays.
  screen->agree = true;
  UISystemTray::ResetStatics();  // so Summon is pressed from another tab
  screen->answerLater = true;
  ASSERT_TRUE(Tap(std::string(kTray) + "ButtonSummon"));
  Step(3);
  EXPECT_FALSE(screen->closing()) << "the tray waits for the answer";
  screen->Answer(true);
  Step();
  EXPECT_TRUE(screen->closing());
  bool requested = false;
  const auto entries = log.Entries();
  for (size_t i = before; i < entries.size(); ++i)
    requested |= entries[i].message.find("UISystemSummon") != std::string::npos;
  EXPECT_TRUE(requested) << "the summon screen is requested (opened or logged absent)";
  EXPECT_FALSE(hub->closing());
}

TEST_F(HubChromeTest, EachTabRequestsItsScreenAndShowsOrHidesTheMenus) {
  struct Case {
    const char* button;
    Tab tab;
    const char* screen;
    bool menus;
  };
  EnterCastle();
  for (const Case c : {Case{"ButtonAdventure", Tab::Adventure, "UISystemModeSelection", true},
                       Case{"ButtonSummon", Tab::Summon, "UISystemSummon", false},
                       Case{"ButtonBarracks", Tab::Barracks, "UISystemBarracks", false},
                       Case{"ButtonGuild", Tab::Guild, "UISystemGuildGuide", false}}) {
    UISystemTray::StoreTab(Tab::Castle);
    Step(12);
    log.Clear();
    ASSERT_TRUE(Tap(std::string(kTray) + c.button)) << c.button;
    Step(12);
    EXPECT_EQ(UISystemTray::currentActive(), c.tab) << c.button;
    EXPECT_EQ(LabelColour(c.tab), UISystemTray::Entry::labelColorHighlight) << c.button;
    EXPECT_TRUE(log.Contains(c.screen)) << c.button << " requests " << c.screen;
    EXPECT_EQ(Shown(std::string(kPanel) + "Community"), c.menus) << c.button;
    EXPECT_FALSE(hub->closing()) << "the hub stays under the tab's screen";
  }
  // Before and from chapter 1010 an Adventure press opens the mode selection and tells
  // of no missing piece.
  for (int32_t chapter : {UISystemTray::kAdventureGuideChapter - 1, UISystemTray::kAdventureGuideChapter}) {
    Account().mCurrentChapter = chapter;
    UISystemTray::StoreTab(Tab::Castle);
    Step(12);
    log.Clear();
    ASSERT_TRUE(Tap(std::string(kTray) + "ButtonAdventure")) << chapter;
    Step(12);
    EXPECT_TRUE(log.Contains("UISystemModeSelection")) << chapter;
    EXPECT_FALSE(log.Contains("not in this build")) << chapter;
    EXPECT_FALSE(log.Contains("GuideProcessAdventure")) << chapter;
  }
  // Nothing (as a caller may pass) lights no tab and leaves the menus as they are.
  const bool menusShown = Shown(std::string(kPanel) + "Community");
  UISystemTray::Instance()->SetTab(Tab::Nothing);
  Step(5);
  for (Tab tab : {Tab::Adventure, Tab::Summon, Tab::Castle, Tab::Barracks, Tab::Guild})
    EXPECT_EQ(LabelColour(tab), UISystemTray::Entry::labelColorNotHighlight) << static_cast<int>(tab);
  EXPECT_FALSE(UISystemTray::Instance()->entry(Tab::Nothing).mLabel);
  EXPECT_EQ(Shown(std::string(kPanel) + "Community"), menusShown);
  // Guild pressed on the Guild tab does nothing.
  UISystemTray::StoreTab(Tab::Guild);
  log.Clear();
  ASSERT_TRUE(Tap(std::string(kTray) + "ButtonGuild"));
  Step(5);
  EXPECT_FALSE(log.Contains("UISystemGuild"));
}

TEST_F(HubChromeTest, CastleClosesEveryScreenAndBringsTheHubBack) {
  EnterCastle();
  AskedScreen* first = OpenScreen("First");
  AskedScreen* second = OpenScreen("Second");
  ASSERT_TRUE(hub->outOfView());
  UISystemTray::Instance()->SetTab(Tab::Barracks);
  Step(10);
  EXPECT_FALSE(Shown(std::string(kPanel) + "Bonus"));

  ASSERT_TRUE(Tap(std::string(kTray) + "ButtonCastle"));
  Step(3);
  EXPECT_EQ(first->asked, 1);
  EXPECT_EQ(second->asked, 1);
  EXPECT_TRUE(first->closing());
  EXPECT_TRUE(second->closing());
  EXPECT_FALSE(hub->outOfView()) << "the hub is back in view";
  EXPECT_FALSE(hub->closing());
  EXPECT_EQ(UISystemTray::currentActive(), Tab::Castle);
  EXPECT_TRUE(Shown(std::string(kPanel) + "Bonus")) << "Castle shows the menus again";

  // With the hub on top and Castle stored, Castle asks nobody.
  Step(50);
  ASSERT_EQ(UISystem::GetTopAny(), hub);
  const size_t lines = log.Entries().size();
  ASSERT_TRUE(Tap(std::string(kTray) + "ButtonCastle"));
  Step(3);
  EXPECT_FALSE(hub->outOfView());
  EXPECT_EQ(log.Entries().size(), lines) << "nothing is asked, closed or shown";
}

// A popup offer that arrives while another tab is stored waits; the return to the hub
// (its Show, once it was out of view) reopens it with the Castle tab stored.
TEST_F(HubChromeTest, APopupOfferObtainedAwayIsReopenedOnceBackAtTheCastle) {
  EnterCastle();
  GameObject* host = GameObject::Create("Caches");
  auto* caches = host->AddComponent<LocalPlayer>();
  AskedScreen* covering = OpenScreen("Covering");
  ASSERT_TRUE(hub->outOfView());
  UISystemTray::Instance()->SetTab(Tab::Summon);
  const std::vector<uint8_t> frame = TestFrame(1).I32(1).I32(1).I64(ServerReplication::serverTime() + 86400).bytes();
  const std::vector<uint8_t> body(frame.begin() + 4, frame.end());
  NetReader reader(body);
  caches->HandlePopupBundleAdd(reader);
  ASSERT_EQ(LocalPlayer::popupBundles().size(), 1u);
  log.Clear();
  UISystemTray::HandlePopupBundleNewGet();
  EXPECT_FALSE(log.Contains("UISystemPopupBundle")) << "not on another tab";

  ASSERT_TRUE(Tap(std::string(kTray) + "ButtonCastle"));
  Step(3);
  EXPECT_TRUE(covering->closing());
  EXPECT_FALSE(hub->outOfView());
  EXPECT_TRUE(log.Contains("UISystemPopupBundle")) << "the offer's screen is requested";
  EXPECT_TRUE(Shown(std::string(kPanel) + "Community/Scroll/Viewport/Content/PopupBundle"));
  Object::DestroyImmediate(host);
}

TEST_F(HubChromeTest, CountersTakeTheirFormsAtTheBoundaries) {
  struct Case {
    int64_t money0;
    int64_t money1;
    const char* label0;
    const char* label1;
  };
  EnterCastle();
  for (const Case c : {Case{0, 0, "0", "0"}, Case{99999, 99999, "99,999", "99,999"},
                       Case{100000, 100000, "100<size=75%>K</size>", "100,000"},
                       Case{9999999, 9999999, "9,999<size=75%>K</size>", "9,999,999"},
                       Case{10000000, 10000000, "10<size=75%>M</size>", "10,000,000"},
                       Case{-5, 1234567890123, "-", "1,234,567,890,123"}}) {
    Account().mMoney = {c.money0, c.money1};
    Step();
    EXPECT_EQ(LabelOf(std::string(kPanel) + "Money_0/Label"), c.label0) << c.money0;
    EXPECT_EQ(LabelOf(std::string(kPanel) + "Money_1/Label"), c.label1) << c.money1;
  }
  // A label rewritten by someone else stays until its value changes (lazy refresh).
  TextAt(std::string(kPanel) + "Money_0/Label")->SetText("x");
  Step();
  EXPECT_EQ(LabelOf(std::string(kPanel) + "Money_0/Label"), "x");
  Account().mMoney[0] = 7;
  Step();
  EXPECT_EQ(LabelOf(std::string(kPanel) + "Money_0/Label"), "7");
}

TEST_F(HubChromeTest, ShowModeMovesGoldForTheSummonScreenAndBack) {
  EnterCastle();
  auto* gold = UITestDriver::Resolve(std::string(kPanel) + "Money_1")->GetComponent<RectTransform>();
  const glm::vec2 home = gold->anchoredPosition();
  auto* panel = UITestDriver::Resolve("Canvas/Dashboard/ResourcePanel")->GetComponent<Panel>();
  ASSERT_NE(panel, nullptr);
  GameObject* object = GameObject::Create("Summon", &UIStatics::mainCanvas()->gameObject());
  // A screen that registers under the summon screen's name stands for its class.
  (void)ComponentRegistry::Register<SummonStandIn>("UISystemSummon");
  auto* summon = dynamic_cast<UISystem*>(ComponentRegistry::Add(*object, "UISystemSummon"));
  ASSERT_NE(summon, nullptr);
  Panel::ShowMode(summon);
  EXPECT_EQ(gold->anchoredPosition(), home + glm::vec2(panel->goldPositionOffset));
  // Anchored at the top by its top edge: it stays below the screen's top.
  EXPECT_LE(gold->anchoredPosition().y, 0.0f);
  EXPECT_FALSE(Shown(std::string(kPanel) + "Money_0"));
  EXPECT_FALSE(Shown(std::string(kPanel) + "Rating"));
  for (const char* shown : {"Summon", "FriendPoint", "Summon1"}) EXPECT_TRUE(Shown(std::string(kPanel) + shown));
  Panel::ShowMode(nullptr);
  EXPECT_EQ(gold->anchoredPosition(), home);
  EXPECT_TRUE(Shown(std::string(kPanel) + "Money_0"));
  EXPECT_FALSE(Shown(std::string(kPanel) + "Summon"));

  // With the summon screen open, Summon neither re-highlights nor asks anyone.
  Step(12);
  ASSERT_EQ(UISystem::GetTopAny(), summon);
  log.Clear();
  ASSERT_TRUE(Tap(std::string(kTray) + "ButtonSummon"));
  Step(5);
  EXPECT_EQ(UISystemTray::currentActive(), Tab::Castle);
  EXPECT_EQ(LabelColour(Tab::Summon), UISystemTray::Entry::labelColorNotHighlight);
  EXPECT_FALSE(summon->closing());
  EXPECT_FALSE(log.Contains("UISystemSummon"));
}

TEST_F(HubChromeTest, TheVipButtonClosesTheScreensAboveTheHubWithoutAsking) {
  EnterCastle();
  AskedScreen* screen = OpenScreen("Covering");
  screen->agree = false;
  log.Clear();
  ASSERT_TRUE(Tap(std::string(kPanel) + "ButtonVIP"));
  EXPECT_EQ(screen->asked, 0);
  EXPECT_TRUE(screen->closing());
  EXPECT_FALSE(hub->closing());
  EXPECT_TRUE(log.Contains("UISystemVIP")) << "the VIP screen is requested";
}

TEST_F(HubChromeTest, MenusExpandAndCollapseOnScaledTime) {
  EnterCastle();
  Panel::ModuleDropDown* community = Panel::communityDropDown();
  Panel::ModuleDropDown* bonus = Panel::bonusDropDown();
  ASSERT_NE(community, nullptr);
  ASSERT_NE(bonus, nullptr);
  const float collapsed = community->originHeight();
  auto height = [](Panel::ModuleDropDown* menu) { return menu->scrollRoot()->rect().height; };

  // A community content taller than 535 (the cap less the offset) expands to the cap.
  community->content()->GetComponent<RectTransform>()->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 600.0f);

  // Paused game time holds the menu where it is.
  Time::SetTimeScale(0.0f);
  ASSERT_TRUE(Tap(std::string(kPanel) + "Community/Scroll/Expand"));
  Step(20);
  EXPECT_FLOAT_EQ(height(community), collapsed);
  EXPECT_TRUE(community->resizing());
  EXPECT_FALSE(community->arrowDown()->interactable()) << "arrows wait while a resize runs";

  Time::SetTimeScale(1.0f);
  Step(10);
  EXPECT_FALSE(community->resizing());
  EXPECT_TRUE(community->Expanded());
  EXPECT_FLOAT_EQ(height(community), Panel::ModuleDropDown::kCommunityMaxHeight) << "the community menu is capped";
  EXPECT_FLOAT_EQ(community->contentCanvas()->alpha(), 1.0f);
  EXPECT_TRUE(Shown(std::string(kPanel) + "Community/Scroll/Collapse"));
  EXPECT_FALSE(Shown(std::string(kPanel) + "Community/Scroll/Expand"));

  ASSERT_TRUE(Tap(std::string(kPanel) + "Bonus/Scroll/Expand"));
  Step(10);
  const float bonusContent = bonus->content()->GetComponent<RectTransform>()->rect().height;
  EXPECT_FLOAT_EQ(height(bonus), bonusContent + Panel::ModuleDropDown::offset) << "the bonus menu has no cap";

  // Collapsing part-way and expanding again reverses from the height reached.
  ASSERT_TRUE(Tap(std::string(kPanel) + "Bonus/Scroll/Collapse"));
  const float partWay = height(bonus);
  EXPECT_LT(partWay, bonusContent + Panel::ModuleDropDown::offset);
  EXPECT_GT(partWay, bonus->originHeight());
  bonus->Expand();
  Step();
  EXPECT_GT(height(bonus), partWay);
  Step(10);
  EXPECT_TRUE(bonus->Expanded());
  ASSERT_TRUE(Tap(std::string(kPanel) + "Bonus/Scroll/Collapse"));
  Step(10);
  EXPECT_FALSE(bonus->Expanded());
  EXPECT_FLOAT_EQ(height(bonus), bonus->originHeight());
  EXPECT_FLOAT_EQ(bonus->contentCanvas()->alpha(), 0.0f);
}

TEST_F(HubChromeTest, HidingTheMenusCollapsesThemAndShowingFadesThemInWithoutInput) {
  EnterCastle();
  Panel::ModuleDropDown* community = Panel::communityDropDown();
  community->Expand();
  Step(10);
  ASSERT_TRUE(community->Expanded());

  // The panel's transition in shuts the menus at once.
  UISystemDashboard::resourcePanel()->TransitionIn();
  EXPECT_FALSE(community->Expanded());
  EXPECT_FLOAT_EQ(community->scrollRoot()->rect().height, community->originHeight());
  EXPECT_FLOAT_EQ(community->contentCanvas()->alpha(), 0.0f);
  community->Expand();
  Step(10);
  ASSERT_TRUE(community->Expanded());

  Panel::SetDropDownInvisibility(false);
  EXPECT_FALSE(Shown(std::string(kPanel) + "Community"));
  EXPECT_FALSE(Shown(std::string(kPanel) + "Bonus"));
  Step(10);
  EXPECT_FALSE(community->Expanded()) << "hidden menus collapse";
  EXPECT_FLOAT_EQ(community->scrollRoot()->rect().height, community->originHeight());

  Panel::SetDropDownInvisibility(true);
  auto* panelGroup = UISystemDashboard::resourcePanel()->gameObject().GetComponent<CanvasGroup>();
  ASSERT_NE(panelGroup, nullptr);
  EXPECT_TRUE(Shown(std::string(kPanel) + "Community"));
  EXPECT_FALSE(panelGroup->interactable()) << "the panel ignores input while the menus fade in";
  EXPECT_LT(community->canvasGroup()->alpha(), 0.2f);
  Step(4);  // 0.2 s
  EXPECT_FALSE(panelGroup->interactable());
  Step(8);  // past 0.5 s
  EXPECT_TRUE(panelGroup->interactable());
  EXPECT_FLOAT_EQ(community->canvasGroup()->alpha(), 1.0f);
  EXPECT_FLOAT_EQ(Panel::bonusDropDown()->canvasGroup()->alpha(), 1.0f);
}

TEST_F(HubChromeTest, TheProgressBarFillsByTheLevelRowAndFullWithoutOne) {
  EnterCastle();
  auto* slider = UITestDriver::Resolve("Canvas/Dashboard/Account/LevelSlider")->GetComponent<Slider>();
  const auto row = LocalPlayer::levelData();
  ASSERT_NE(row, nullptr);
  ASSERT_GT(row->mExperience, 0);
  Account().mExperience = row->mExperience / 4;
  UISystemDashboard::Instance()->RefreshAccountLevel();
  EXPECT_NEAR(slider->value(), static_cast<float>(row->mExperience / 4) / row->mExperience, 1e-6f);
  AccountLevelTable::Clear();  // no level row at all
  UISystemDashboard::Instance()->RefreshAccountLevel();
  EXPECT_FLOAT_EQ(slider->value(), 1.0f);
  EXPECT_EQ(LabelOf("Canvas/Dashboard/Account/LevelFrame/Level"), "Lv30");
}

TEST_F(HubChromeTest, ArenaAttemptsAtTheLimitAnswerWithTheFullPopup) {
  EnterCastle();
  GameObject* object = GameObject::Create("Arena", &UIStatics::mainCanvas()->gameObject());
  (void)ComponentRegistry::Register<ArenaStandIn>("UISystemArena");
  auto* screen = dynamic_cast<UISystem*>(ComponentRegistry::Add(*object, "UISystemArena"));
  Panel::ShowMode(screen);
  EXPECT_TRUE(Shown(std::string(kPanel) + "ArenaAttempt"));
  EXPECT_FALSE(Shown(std::string(kPanel) + "Money_1"));
  Step();
  EXPECT_EQ(LabelOf(std::string(kPanel) + "ArenaAttempt/Label"), "0/0");
  // Without an arena limit the attempts (a new season starts full) are at the limit.
  ASSERT_TRUE(Tap(std::string(kPanel) + "ArenaAttempt"));
  Step(2);
  UISystemPopupBox* box = UISystem::Get<UISystemPopupBox>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->gameObject().GetComponentAt<Text>("Window/TextField")->text(), "Attempts full");
}

// The alert banner's gate reads the tray: it exists in the castle, its tab is the castle
// or the adventure page or another, and an open guild screen hides the banner.
TEST_F(HubChromeTest, TheBannerGateFollowsTheTrayAndTheScreensThatHideTheBanner) {
  CastleBannerGate gate;
  EXPECT_FALSE(gate.trayExists()) << "no castle yet";
  EnterCastle();
  EXPECT_TRUE(gate.trayExists());
  struct Case {
    Tab tab;
    bool castleOrAdventure;
  };
  for (const Case c : {Case{Tab::Castle, true}, Case{Tab::Adventure, true}, Case{Tab::Barracks, false},
                       Case{Tab::Summon, false}, Case{Tab::Guild, false}}) {
    UISystemTray::StoreTab(c.tab);
    EXPECT_EQ(gate.trayOnCastleOrAdventure(), c.castleOrAdventure) << static_cast<int>(c.tab);
  }
  EXPECT_FALSE(gate.hidingScreenOpen());
  (void)ComponentRegistry::Register<GuildStandIn>("UISystemGuild");
  GameObject* object = GameObject::Create("Guild", &UIStatics::mainCanvas()->gameObject());
  ASSERT_NE(ComponentRegistry::Add(*object, "UISystemGuild"), nullptr);
  Step();
  EXPECT_TRUE(gate.hidingScreenOpen());
  GameObject::DestroyImmediate(object);
  EXPECT_FALSE(gate.hidingScreenOpen());
}

}  // namespace

// The adventure tab's red dot hears the bounty board through the check the hub installs
// in the tray: a task run to its end and waiting to be received lights it. (The Maze run
// of the account is finished, so the Maze asks for nothing.)
TEST_F(HubChromeTest, AFinishedBountyTaskLightsTheAdventureTab) {
  GameObject* managers = GameObject::Create("Managers");
  SceneManager::KeepAcrossScenes(managers);
  managers->AddComponent<BubbleManager>()->SetBubbleTemplate("Prefabs/Common/Bubble");
  (void)managers->AddComponent<LocalPlayer>();
  (void)managers->AddComponent<LocalMaze>();
  Account().mCurrentChapter = 1008;  // the bounty board opens here
  constexpr int64_t kNow = 1767000000;
  ServerReplication::RecordServerTime(kNow);
  TcpServerProxy& world = ServerProxyManager::worldServerProxy();
  // The Maze's last zone (103 of chapter 1) with its group finished.
  world.OnReceive(TestFrame(7101)
                      .I32(4711)
                      .I32(1)
                      .I32(1)
                      .I32(2)
                      .I32(103)
                      .I32(0)
                      .I32(103)
                      .I32(3)
                      .I32(4)
                      .I32(5)
                      .I64(kNow - 10)
                      .I64(kNow + 10)
                      .bytes());
  TestFrame group(7114);
  group.I32(4711).I32(1).I32(4).I32(6).I32(1);
  for (int i = 0; i < 8; ++i) group.I32(0);
  world.OnReceive(group.bytes());
  ASSERT_FALSE(LocalMaze::IsNeedBubble());
  // One open slot of task 102 (two hours, no heroes), started at `start`.
  const auto task = [&world](int64_t start) {
    world.OnReceive(
        TestFrame(6062).I32(1).I32(4711).I32(0).I32(102).I32(0).I32(1).I32(1).I64(start).I32(0).I32(0).I32(0).bytes());
  };
  task(kNow - 60);  // running: nothing to receive, no slot to fill
  EnterCastle();
  GameObject* root = UITestDriver::Resolve(std::string(kTray) + "ButtonAdventure/BubbleRoot");
  ASSERT_NE(root, nullptr);
  UIStateBubble* bubble = root->GetComponent<UIStateBubble>();
  ASSERT_NE(bubble, nullptr);
  Step(10);
  EXPECT_FALSE(bubble->popOut()) << "a task still running asks for nothing";

  task(kNow - 2 * 3600);
  Step(10);
  EXPECT_TRUE(bubble->popOut()) << "the finished task waits to be received";
  ASSERT_NE(bubble->badge(), nullptr);
  EXPECT_TRUE(bubble->badge()->activeInHierarchy());
  Object::DestroyImmediate(managers);
}

// The current tab shows no marker (the player is already there); every other tab keeps
// its own, and leaving a tab brings its marker back.
TEST_F(HubChromeTest, TheCurrentTabHidesItsMarkerAndTheOthersKeepTheirs) {
  EnterCastle();
  const char* buttons[] = {"ButtonAdventure", "ButtonSummon", "ButtonCastle", "ButtonBarracks", "ButtonGuild"};
  for (Tab current : {Tab::Summon, Tab::Adventure, Tab::Barracks, Tab::Guild, Tab::Castle, Tab::Nothing}) {
    SCOPED_TRACE(static_cast<int>(current));
    UISystemTray::StoreTab(current);
    Step();
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(Shown(std::string(kTray) + buttons[i] + "/BubbleRoot"), i != static_cast<int>(current)) << buttons[i];
  }
}
