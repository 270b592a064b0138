// Feature actions: every action type's steps in order (tray, destinations with their
// arguments, the close down to the castle hub, the hub's Show), destinations that are not
// in this build logged, locked features refused with their message, quest actions, and
// bad numbers from tables or the server logged without opening anything.

#include "ui/framework/ActionHelper.h"

#include <climits>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "model/AccountInfo.h"
#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "state/LocalGuild.h"
#include "state/LocalPlayer.h"
#include "state/LocalPlayerTestAccess.h"
#include "state/LocalVip.h"
#include "support/TempFolder.h"
#include "tables/ChapterLayoutTable.h"
#include "tables/QuestCondition.h"
#include "tables/UnlockableFeatureTable.h"
#include "tables/VipPrivilegeTable.h"
#include "ui/framework/NavigationTray.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemPopupBox.h"

namespace {

using Type = ActionHelper::ActionType;
using TrayTab = NavigationTray::TrayButton;

// Shared by the tray, the hub, the recorded Shows and the close listeners, so that steps noted by
// different objects land in one list in the order they happened. The tests compare that order as
// text.
std::vector<std::string> gActionTrace;

// The tray in its slot, noting what it is asked.
class ActionTestTray : public UISystem, public NavigationTray {
 public:
  TrayButton GetCurrentActive() const override { return mTab; }
  // Notes the call even when the tab does not change. The tray starts on Castle, yet an action
  // that asks for Castle must still leave "tab Castle" in the trace.
  void SetTab(TrayButton tab) override {
    static const char* const names[] = {"Adventure", "Summon", "Castle", "Barracks", "Guild"};
    mTab = tab;
    const int index = static_cast<int>(tab);
    // A tab outside the five names is noted as "?" instead of indexing past the array.
    gActionTrace.push_back(std::string("tab ") + (index >= 0 && index < 5 ? names[index] : "?"));
  }
  void OnButtonAdventure() override { gActionTrace.push_back("adventure"); }
  void OnButtonCastle() override { gActionTrace.push_back("castle"); }
  // Both numbers are written even when they are 0, so a plain opening reads "barracks 0 0". The
  // screens' notes differ here: they drop trailing zeros.
  void OpenBarracks(int32_t id, int32_t id1) override {
    gActionTrace.push_back("barracks " + std::to_string(id) + " " + std::to_string(id1));
  }

 protected:
  SingletonSlot singletonSlot() const override { return SingletonSlot::Tray; }

 private:
  TrayButton mTab = TrayButton::Castle;
};

// The castle hub as the registration point knows it: a screen of the type name
// "UISystemCastle" with a "Show" entry point.
class ActionTestHub : public UISystem {
 public:
  void Show() { gActionTrace.push_back("hub"); }
};

// Every screen the actions lead to, by registered type name.
const std::vector<std::string> kActionDestinations = {"UISystemSummon",
                                                      "UISystemBattleEntrance2",
                                                      "UISystemParalogue",
                                                      "UISystemArena",
                                                      "UISystemMerchant",
                                                      "UISystemMerchantSimple",
                                                      "UISystemItemDetailResource",
                                                      "UISystemInventory",
                                                      "UISystemDailyQuests",
                                                      "UISystemEventRoyalSupply",
                                                      "UISystemXarena",
                                                      "UISystemGuild",
                                                      "UISystemGuildStore",
                                                      "UISystemGuildGuide",
                                                      "UISystemTalentTree",
                                                      "UISystemResonatingCrystal",
                                                      "UISystemPurchaseGoldPopup",
                                                      "UISystemMilestone",
                                                      "UISystemNewEvents",
                                                      "UISystemNewEventsRecharge",
                                                      "UISystemTarotCard",
                                                      "UISystemChallengeTowerSelection",
                                                      "UISystemTempleOfAscension",
                                                      "UISystemPawnFetter",
                                                      "UISystemVIP",
                                                      "UISystemMonthFund",
                                                      "UISystemRanging",
                                                      "UISystemBundleFirstRecharge",
                                                      "UISystemMonthCardTask",
                                                      "UISystemCharacterGrowth",
                                                      "UISystemBountyTask",
                                                      "UISystemMazeEntrance",
                                                      "UISystemExpedition"};

// The player, VIP, table and trace state used here is static and outlives a test. The constructor
// clears it so that a test starts without rows left by another, and the destructor clears the
// tables and player again for whatever runs next.
class ActionHelperTest : public ScreenTest {
 protected:
  ActionHelperTest() {
    // GoogleTest builds a new fixture for each test, while the component registry lasts for the
    // whole process, so the hub type is registered the first time only.
    static bool registered = false;
    if (!registered) {
      registered = true;
      ComponentRegistry::Register<ActionTestHub>("UISystemCastle").EntryPoint("Show", &ActionTestHub::Show);
    }
    gActionTrace.clear();
    LocalPlayer::Clear();
    LocalVip::Clear();
    UnlockableFeatureTable::Clear();
    VipPrivilegeTable::Clear();
    ChapterLayoutTable::Clear();
  }
  ~ActionHelperTest() override {
    // A null Show takes the recording one away. Without this, the test that expects destinations
    // to be missing from the build would find Shows left by an earlier test.
    for (const std::string& name : kActionDestinations) RegisteredScreen::RegisterShow(name, nullptr);
    // The constructor does not reset the guild, so this line alone keeps a test that ends with
    // guild 12 from putting the next one in a guild.
    LocalGuild::GuildInfo()->mID = 0;
    LocalPlayer::Clear();
    LocalVip::Clear();
    UnlockableFeatureTable::Clear();
    VipPrivilegeTable::Clear();
    ChapterLayoutTable::Clear();
  }

  // Each destination's Show notes its name (without "UISystem") and its arguments up to
  // the last one that is not 0.
  static void RecordShows() {
    for (const std::string& name : kActionDestinations) {
      // The name is captured by value, so each stored Show keeps its own copy after the loop has
      // moved on.
      RegisteredScreen::RegisterShow(name, [name](const RegisteredScreen::ShowArguments& a) {
        // "UISystem" is 8 characters long, so "UISystemArena" is noted as "Arena". A name added to
        // the list needs that prefix, or the note is cut in the wrong place.
        std::string note = name.substr(8);
        const int32_t values[] = {a.value0, a.value1, a.value2};
        // Walks back over trailing zeros only. Arguments 0, 1002, 0 stop at index 1 and give
        // "BattleEntrance2 0 1002", with the leading 0 kept; three zeros end at -1 and leave the
        // bare name. A trace therefore cannot tell an omitted argument from a trailing 0.
        int last = 2;
        while (last >= 0 && values[last] == 0) --last;
        for (int i = 0; i <= last; ++i) note += " " + std::to_string(values[i]);
        gActionTrace.push_back(note);
      });
    }
  }

  template <class T>
  T* OpenScreen(const std::string& name) {
    // The name given here is the game object's, such as "Hub". Looking a screen up by
    // "UISystemCastle" goes by its registered type name instead. The returned component belongs to
    // its game object, so callers do not delete it.
    GameObject* object = GameObject::Create(name, canvas);
    return object->AddComponent<T>();
  }
  // The tray, the hub and a screen over it that notes its close.
  void OpenHubWithAScreenAbove() {
    // The tray and hub are opened only when missing, so this can be called before every case of a
    // loop. The hub must be opened before the upper screen, which is the one a close down to the
    // hub should reach.
    if (!UISystem::systemTray()) OpenScreen<ActionTestTray>("Tray");
    if (!RegisteredScreen::FindOpen("UISystemCastle")) OpenScreen<ActionTestHub>("Hub");
    OpenScreen<UISystem>("Above")->OnClose.AddListener([] { gActionTrace.push_back("close"); });
  }
  // Joins the steps with "; " and empties the trace, so each call returns what happened since the
  // last one. No steps gives "". Tests also call it just to throw away the notes of their own
  // preparation.
  static std::string TakeTrace() {
    std::string joined;
    for (const std::string& step : gActionTrace) joined += (joined.empty() ? "" : "; ") + step;
    gActionTrace.clear();
    return joined;
  }
  // The table object is a temporary, but the rows it loads stay in force after it is gone, until
  // the static Clear.
  static void FeatureRows(std::string_view text) { UnlockableFeatureTable().Load(text, false); }
  static DataStructure::AccountInfo& account() { return LocalPlayerTestAccess::account(); }
};

TEST_F(ActionHelperTest, EveryActionTakesItsStepsInOrder) {
  std::string layout;
  for (const int id : {1001, 1002, 1003})
    layout += std::to_string(id) + " 1 bundle stage layout progression camera 1\n";
  ChapterLayoutTable().Load(layout, false);
  // With rows for 1001 to 1003 and the account at 1001, the campaign action has a following
  // chapter to find: 1002.
  account().mCurrentChapter = 1001;
  RecordShows();

  struct Case {
    int32_t type, data, data1;
    bool inGuild;
    const char* steps;
  };
  const std::string back = "tab Castle; close; hub; ";
  // The place of "close" matters: in "Summon 7; close" the destination's Show runs before the
  // close down, in "close; GuildGuide" after it. Type 14 has two cases because guild membership
  // picks its destinations. In the barracks cases, type 12 passes its data as the follow-up (24
  // 3), while 18 passes its own number and only the second value, so 18, 9, 2 gives "barracks 18
  // 2".
  const Case cases[] = {
      {1, 7, 0, false, "tab Summon; Summon 7; close"},
      {2, 5012, 0, false, "BattleEntrance2 0 1002"},  // the chapter after the account's, not the data
      {3, 1000002, 0, false, "adventure; Paralogue 1000002"},
      {4, 3, 0, false, "tab Adventure; Expedition 3; close"},
      {5, 0, 0, false, "tab Adventure; Arena; close"},
      {6, 0, 0, false, "Merchant"},
      {7, 0, 0, false, "tab Adventure; Arena; Merchant 1; close"},
      {8, 3, 0, false, "ItemDetailResource 2001 3"},
      {9, 2, 0, false, "Inventory 2 1; close"},
      {10, 0, 0, false, "DailyQuests; close"},
      {11, 0, 0, false, "EventRoyalSupply; close"},
      {12, 24, 3, false, "barracks 24 3"},
      {13, 0, 0, false, "adventure; Xarena"},
      {14, 0, 0, false, "tab Guild; close; GuildGuide"},
      {14, 0, 0, true, "tab Guild; close; Guild; GuildStore"},
      {15, 4, 0, false, "tab Summon; Summon 4; MerchantSimple"},
      {16, 0, 0, false, "tab Castle; TalentTree; close"},
      {17, 0, 0, false, "tab Barracks; barracks 0 0; ResonatingCrystal"},
      {18, 9, 2, false, "barracks 18 2"},
      {19, 0, 0, false, "tab Castle; close; hub; PurchaseGoldPopup"},
      {20, 0, 0, false, "tab Castle; close; Milestone"},
      {21, 0, 0, false, "tab Castle; close; NewEvents 3; hub"},
      {22, 0, 0, false, "tab Castle; TarotCard; close"},
      {23, 0, 0, false, "adventure; ChallengeTowerSelection"},
      {24, 0, 0, false, "tab Barracks; TempleOfAscension; close"},
      {25, 5, 0, false, "tab Castle; NewEvents 5; close"},
      {26, 2, 0, false, "tab Castle; NewEventsRecharge 2; close"},
      {27, 0, 0, false, "tab Barracks; PawnFetter; close"},
      {28, 0, 0, false, "tab Castle; VIP; close"},
      {29, 1, 7, false, "barracks 29 7"},
      {30, 0, 0, false, "tab Barracks; TempleOfAscension; close"},
      {31, 0, 0, false, "tab Castle; MonthFund; close"},
      {32, 1, 7, false, "barracks 29 7"},
      {33, 0, 0, false, "adventure; Xarena 1"},
      {34, 0, 0, false, "castle"},
      {35, 0, 0, false, "adventure; Ranging"},
      {36, 0, 0, false, "tab Castle; Guild; close"},
      {37, 0, 0, false, "tab Castle; close; hub; NewEvents 4"},
      {38, 0, 0, false, "tab Castle; close; hub; NewEvents 5"},
      {39, 0, 0, false, "tab Castle; close; hub; NewEvents 6"},
      {40, 0, 0, false, ""},
      {41, 0, 0, false, "tab Castle; close; hub; NewEventsRecharge 1"},
      {42, 0, 0, false, "tab Castle; close; hub; NewEvents 1"},
      {43, 0, 0, false, "tab Castle; close; hub; BundleFirstRecharge"},
      {44, 0, 0, false, "tab Castle; close; hub; NewEventsRecharge 4"},
      {45, 0, 0, false, "tab Castle; close; hub; NewEventsRecharge 5"},
      {46, 0, 0, false, ""},
      {47, 0, 0, false, "tab Castle; close; hub; NewEvents 2"},
      {48, 0, 0, false, "tab Castle; close; hub; NewEventsRecharge 3"},
      {49, 0, 0, false, "tab Castle; close; hub; NewEvents 7"},
      {50, 0, 0, false, "tab Castle; close; hub; NewEventsRecharge 2"},
      {51, 0, 0, false, "tab Castle; close; hub; MonthCardTask"},
      {52, 2, 0, false, "CharacterGrowth 2"},
      {53, 0, 0, false, "tab Adventure; BountyTask; close"},
      {54, 0, 0, false, "tab Adventure; MazeEntrance; close"},
  };
  // A set, because type 14 is listed twice: 55 cases give 54 different types.
  std::set<int32_t> covered;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    covered.insert(c.type);
    OpenHubWithAScreenAbove();
    // Any id other than 0 would do for membership; 12 has no meaning of its own here.
    LocalGuild::GuildInfo()->mID = c.inGuild ? 12 : 0;
    // True means not refused. Types 40 and 46 also return true although they take no step.
    EXPECT_TRUE(ActionHelper::DoAction(c.type, c.data, c.data1));
    EXPECT_EQ(TakeTrace(), c.steps);
    // An assertion that stops the test, because the next line hands this screen to CloseAll as the
    // one to spare.
    ASSERT_NE(RegisteredScreen::FindOpen("UISystemCastle"), nullptr) << "the hub stays open";
    // Some actions, such as 6 with its lone "Merchant", leave the upper screen open. It is closed
    // here and its note dropped, otherwise its "close" would turn up in a later case.
    UISystem::CloseAll(RegisteredScreen::FindOpen("UISystemCastle"));
    TakeTrace();
  }
  EXPECT_EQ(covered.size(), 54u) << "every action type has its case";

  // Without a castle hub, closing down to it closes every listed screen.
  UISystem::CloseAll();
  OpenScreen<UISystem>("Alone")->OnClose.AddListener([] { gActionTrace.push_back("close"); });
  EXPECT_TRUE(ActionHelper::DoAction({Type::PurchaseGoldPopup}));
  // The same action gives "tab Castle; close; hub; PurchaseGoldPopup" when a hub is open. The tab
  // step is still there, so the tray outlives CloseAll.
  EXPECT_EQ(TakeTrace(), "tab Castle; close; PurchaseGoldPopup");
}

// A screen's Show loads its scene, which completes after the frame: the close down to
// the hub that follows reaches only the screens that were open before.
TEST_F(ActionHelperTest, TheCloseAfterAnOpeningSparesTheScreenBeingOpened) {
  TempFolder scenes("action-scenes");
  // The stream is a temporary, closed at the end of the statement, so the file is complete on disk
  // before a load can read it.
  std::ofstream(scenes / "SummonProbe.json")
      << R"({"roots":[{"name":"SummonHall","components":[{"type":"UISystem","properties":{"usage":1}}]}]})";
  SceneManager::SetSceneRoot(scenes.path());
  RegisteredScreen::RegisterShow("UISystemSummon", [](const RegisteredScreen::ShowArguments&) {
    SceneManager::LoadScene("SummonProbe", LoadSceneMode::Additive);
  });
  OpenHubWithAScreenAbove();
  // Held through a Ref because the screen may be destroyed during the steps below. An empty Ref
  // then counts as closed, where a raw pointer would dangle.
  Ref<UISystem> above(UISystem::GetTopAny());
  EXPECT_TRUE(ActionHelper::DoAction({Type::Summon, 3}));
  Step(2);
  ASSERT_NE(UISystem::GetTopAny(), nullptr);
  EXPECT_EQ(UISystem::GetTopAny()->gameObject().name(), "SummonHall");
  // The Show only starts the load, so the close down has already run by the time the hall exists.
  // If the load completed inside the Show, the hall would be among the screens above the hub and
  // be closed with the rest.
  EXPECT_FALSE(UISystem::GetTopAny()->closing());
  EXPECT_TRUE(!above || above->closing());
  // The tray is open as well but is not part of this count.
  EXPECT_EQ(UISystem::count(), 2) << "the hub and the summon hall";
}

// With no Show registered and no component type of the name, each destination opened is
// logged once as not in this build, and nothing else happens.
TEST_F(ActionHelperTest, DestinationsNotInThisBuildAreLoggedOnce) {
  LogCapture log;
  std::set<std::string> logged;
  // Runs one action and counts the missing destinations it logs, by name, since one action can
  // open two. Data 1 is passed because 0 names no page for the events action, which would then log
  // a bad page instead of a destination.
  auto act = [&](int32_t type) {
    log.Clear();
    EXPECT_TRUE(ActionHelper::DoAction(type, 1, 0)) << type;
    std::map<std::string, int> absent;
    for (const LogCapture::Entry& entry : log.Entries()) {
      // The text in front of the phrase is the type name, so "UISystemArena is not in this build"
      // is counted under "UISystemArena". Other messages are skipped.
      const std::size_t end = entry.message.find(" is not in this build");
      if (end != std::string::npos) ++absent[entry.message.substr(0, end)];
    }
    for (const auto& [name, count] : absent) {
      EXPECT_EQ(count, 1) << type << " " << name;
      logged.insert(name);
    }
  };
  for (int32_t type = ActionHelper::kFirstAction; type <= ActionHelper::kLastAction; ++type) act(type);
  // The loop ran outside a guild and reached UISystemGuildGuide. UISystemGuildStore is reached
  // only by the same action inside a guild, so that action is run once more.
  LocalGuild::GuildInfo()->mID = 12;
  act(static_cast<int32_t>(Type::MerchantGuild));
  // Equality works both ways: a listed screen that no action reaches fails, and so does a
  // destination missing from the list. A new destination must be added there.
  EXPECT_EQ(logged, std::set<std::string>(kActionDestinations.begin(), kActionDestinations.end()));
  // Scene loads complete after the frame, so a load started by mistake gets time to show up in the
  // count.
  Step(2);
  EXPECT_EQ(UISystem::count(), 0) << "no scene was loaded in their place";
}

TEST_F(ActionHelperTest, LockedFeatureIsRefusedWithItsMessage) {
  // The level message takes the level and the feature's name. The chapter message builds its
  // chapter from three pieces, so 1005 reads as "1-5".
  Localization::Load(
      "ok=OK\ncancel=Cancel\n"
      "account_levelup_accountlevel=Reach level {0} to open {1}\n"
      "account_levelup_campaignchapter=Clear chapter {0}{1}{2} to open {3}\n"
      "feature_unlock_Summon=the summon hall\nfeature_unlock_TarotCard=the tarot\nfeature_unlock_Xarena=the Xarena\n");
  // Each row starts with the feature's number. The third column picks the kind of lock, 1 for
  // account level and 2 for campaign chapter, and the fourth is the value to reach.
  FeatureRows(
      "14 0 1 10\n"       // Summon: level 10
      "5 0 1 30\n"        // Workshop: level 30, which the workshop buttons do not check
      "13 0 1 3\n"        // Barracks: level 3
      "108 0 1 40\n"      // TarotCard: level 40
      "106 0 2 1005\n");  // Xarena: chapter 1-5
  // Level 5 is above the barracks' 3 and below the 10, 30 and 40 of the others, so the barracks
  // are open while the summon hall, workshop and tarot are locked.
  account().mLevel = 5;
  RecordShows();
  OpenHubWithAScreenAbove();

  struct Case {
    const char* name;
    std::function<bool()> act;
    const char* message;  // null: not refused
    const char* steps;
  };
  const Case cases[] = {
      {"Summon",
       [] {
         return ActionHelper::DoAction({Type::Summon, 7});
       },
       "Reach level 10 to open the summon hall", ""},
      {"MerchantSummon", [] { return ActionHelper::DoAction({Type::MerchantSummon}); },
       "Reach level 10 to open the summon hall", ""},
      {"gem workshop",
       [] {
         // Returns nothing, so the case reports true itself. The trace proves that it opened: the
         // same "barracks 18 2" as action 18, although the workshop's level 30 is not reached.
         ActionHelper::OnBtnWorkShopGem();
         return true;
       },
       nullptr, "barracks 18 2"},
      {"TaroCard", [] { return ActionHelper::DoAction({Type::TaroCard}); }, "Reach level 40 to open the tarot", ""},
      {"an unlocked feature", [] { return ActionHelper::DoAction({Type::Arena}); }, nullptr,
       "tab Adventure; Arena; close"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UISystem::CloseAll(RegisteredScreen::FindOpen("UISystemCastle"));
    OpenHubWithAScreenAbove();
    TakeTrace();
    EXPECT_EQ(c.act(), c.message == nullptr);
    EXPECT_EQ(TakeTrace(), c.steps);
    UISystemPopupBox* box = UISystem::Get<UISystemPopupBox>();
    // Checks both directions: a refusal must show a box, and an allowed action must not.
    ASSERT_EQ(box != nullptr, c.message != nullptr);
    if (!box) continue;
    Step();
    EXPECT_EQ(box->gameObject().Find("Window/TextField")->GetComponent<Text>()->text(), c.message);
    EXPECT_FALSE(box->gameObject().Find("Window/ButtonLayout/ButtonCancel")->activeInHierarchy()) << "OK only";
    // The box has to be gone before the next case. Left open after "MerchantSummon", it would be
    // found in the gem workshop case, which expects none.
    box->Close(0.0f);
    Step();
  }

  // The tarot's lock is waived while the VIP privilege can be used; the others' is not.
  VipPrivilegeTable().Load("0 27 0 1 0\n", false);
  OpenHubWithAScreenAbove();
  TakeTrace();
  // The account is still at level 5, so it is the privilege row just loaded that lets the tarot
  // through, where the loop above was refused.
  EXPECT_TRUE(ActionHelper::VipFeatureCheck({Type::TaroCard}));
  EXPECT_FALSE(ActionHelper::VipFeatureCheck({Type::Summon}));
  EXPECT_TRUE(ActionHelper::DoAction({Type::TaroCard}));
  EXPECT_EQ(TakeTrace(), "tab Castle; TarotCard; close");
  EXPECT_FALSE(ActionHelper::DoAction({Type::Summon}));
  // FeatureCheck hands back the refusal text, or nullopt when the feature is open.
  EXPECT_EQ(ActionHelper::FeatureCheck({Type::Xarena}), "Clear chapter 1-5 to open the Xarena");
  // Exactly the level in the row, which shows that the limit is inclusive.
  account().mLevel = 10;
  EXPECT_EQ(ActionHelper::FeatureCheck({Type::Summon}), std::nullopt);
}

// Numbers from a table or the server that name no action, no page or no follow-up:
// logged, nothing opened (the barracks alone for an unknown follow-up), never refused.
TEST_F(ActionHelperTest, BadNumbersAreLoggedAndOpenNothing) {
  RecordShows();
  OpenHubWithAScreenAbove();
  TakeTrace();
  account().mCurrentChapter = 1001;  // and no chapter rows: nothing follows it
  LogCapture log;
  struct Case {
    int32_t type, data;
    const char* logged;
    const char* steps;
  };
  // The extreme values check that range tests hold at the ends of int32_t. For INT_MIN only the
  // start of the message is compared.
  for (const Case c :
       {Case{-1, 0, "unknown action type -1", ""}, Case{55, 3, "unknown action type 55", ""},
        Case{INT_MIN, INT_MAX, "unknown action type", ""}, Case{25, 0, "no page 0", ""}, Case{25, 9, "no page 9", ""},
        Case{26, 7, "no page 7", ""}, Case{26, INT_MIN, "no page", ""},
        Case{2, 0, "no campaign chapter follows 1001", ""}, Case{12, 55, "unknown follow-up action 55", "barracks 0 0"},
        Case{12, -1, "unknown follow-up action -1", "barracks 0 0"}}) {
    SCOPED_TRACE(c.type);
    log.Clear();
    // The data goes in as both values, so the barracks cases also show that an unknown follow-up
    // drops its second number: 12, 55, 55 gives "barracks 0 0", not "barracks 0 55".
    EXPECT_TRUE(ActionHelper::DoAction(c.type, c.data, c.data));
    EXPECT_TRUE(log.Contains(c.logged));
    EXPECT_EQ(TakeTrace(), c.steps);
  }
  // Nothing is silent.
  log.Clear();
  // A default action returns true like the bad numbers above, but must not be logged as an unknown
  // type.
  EXPECT_TRUE(ActionHelper::DoAction({}));
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(ActionHelperTest, QuestConditionsLeadToTheirActions) {
  using C = QuestCondition;
  struct Case {
    C condition;
    Type type;
    // Whether the quest's own number is passed on as the action's data. Where it is false, the
    // action must get 0 even though the quest supplied 5012.
    bool carriesData;
  };
  // Several conditions share one action, and 999, which is no listed condition, falls to Nothing
  // like those with nowhere to lead. SpecificChapterClear passes its 5012 on, though the campaign
  // action opens the chapter after the account's whatever its data.
  const Case cases[] = {
      {C::AccountReachLevel, Type::Campaign, false},
      {C::SpecificChapterClear, Type::Campaign, true},
      {C::A_CampaignPassWholeChapter, Type::Campaign, false},
      {C::Summon, Type::Summon, false},
      {C::PawnAcquireRarityGE, Type::Summon, false},
      {C::PawnDeployment, Type::OpenInventory, false},
      {C::ConsumeMoney0, Type::OpenBarrack, false},
      {C::PawnUpgradeToLevel, Type::OpenBarrack, false},
      {C::CrystalSlotNum, Type::ResonatingCrystal, false},
      {C::PawnFetterActiveCount, Type::PawnFetter, false},
      {C::ArenaTierReach, Type::Arena, false},
      {C::ExpeditionChallengeLevel, Type::Expedition, true},
      {C::ChallengeTowerBattles, Type::ChallengeTower, true},
      {C::NewEvents, Type::Events, true},
      {C::NewEventsRecharge, Type::EventsRecharge, true},
      {C::A_ParaloguePassSpecific, Type::Paralogue, false},
      {C::MazeLoadBattle, Type::Maze, false},
      {C::BountyTaskReceived, Type::BountyTask, false},
      {C::DailyQuestComplete, Type::OpenDailyQuest, false},
      {C::EventRoyalSupplyAccept, Type::OpenRoyalSupply, false},
      {C::Ranging, Type::Nothing, false},
      {C::A_CampaignBattleAny, Type::Nothing, false},
      {static_cast<C>(999), Type::Nothing, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int32_t>(c.condition));
    EXPECT_EQ(ActionHelper::GetQuestAction(c.condition, 5012),
              (ActionHelper::Action{c.type, c.carriesData ? 5012 : 0, 0}));
  }
  // Sweeps the whole range and compares the exact set, so a condition wrongly included fails as
  // surely as one left out.
  std::set<int32_t> noProgression;
  for (int32_t condition = 0; condition <= 500; ++condition)
    if (ActionHelper::IsNoProgressionQuestCondition(static_cast<C>(condition))) noProgression.insert(condition);
  EXPECT_EQ(noProgression, (std::set<int32_t>{201, 208, 209, 231, 302}));
}

// Restoring saved Shows puts back those of that time and forgets the ones registered
// since: a screen registered after the save is not in this build again.
TEST_F(ActionHelperTest, RestoringSavedShowsForgetsLaterOnes) {
  std::vector<std::string> opened;
  // Makes a Show that records which registration was called. It keeps a reference to the local
  // list, so it must not stay registered after this test ends.
  const auto note = [&opened](const char* what) {
    return [&opened, what](const RegisteredScreen::ShowArguments&) { opened.push_back(what); };
  };
  RegisteredScreen::RegisterShow("UISystemSavedProbe", note("saved"));
  const RegisteredScreen::SavedShows saved = RegisteredScreen::SaveShows();
  RegisteredScreen::RegisterShow("UISystemSavedProbe", note("later"));
  RegisteredScreen::RegisterShow("UISystemLaterProbe", note("new"));

  RegisteredScreen::RestoreShows(saved);
  // "saved" was replaced by "later" after the save, so this call tells whether the restore brought
  // the old Show back and did not merely keep the name registered.
  EXPECT_TRUE(RegisteredScreen::OpenScene("UISystemSavedProbe", "SavedProbe"));
  LogCapture log;
  EXPECT_FALSE(RegisteredScreen::OpenScene("UISystemLaterProbe", "LaterProbe"));
  EXPECT_TRUE(log.Contains("UISystemLaterProbe is not in this build"));
  EXPECT_EQ(opened, std::vector<std::string>{"saved"});
  // The fixture's destructor clears only the listed destinations, and this name is not one of
  // them. Left in place, its Show would refer to a list that no longer exists; the later probe was
  // already forgotten by the restore.
  RegisteredScreen::RegisterShow("UISystemSavedProbe", nullptr);
}

}  // namespace
