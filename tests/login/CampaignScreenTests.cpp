// The campaign chapter browser opened from the hub's chapter path against the scripted
// world server: preselection and the stored chapter, catalog paging and the navigator's
// lock reasons, the difficulty tabs, the challenge through the battle entrance, ticket
// clears and their refusals, the clear limit and chest, and chapter rows the data does
// not back.

#include <memory>
#include <string>
#include <vector>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "battle/screens/UISystemBattleTicketResult.h"
#include "core/ABM.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "hub/UIModuleCampaignCatalogNavigator.h"
#include "hub/UISystemCampaign.h"
#include "hub/UISystemCastle.h"
#include "hub/UISystemCatalogRewardPopup.h"
#include "hub/UISystemPurchaseClearTimesPopup.h"
#include "login/CastleRoadFixture.h"
#include "model/BattleMode.h"
#include "net/NetReader.h"
#include "net/ServerRequest.h"
#include "platform/AppFolders.h"
#include "platform/Button.h"
#include "platform/FakeClock.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/RawImage.h"
#include "platform/Sprite.h"
#include "platform/Text.h"
#include "platform/Texture2D.h"
#include "platform/Toggle.h"
#include "state/LocalCampaign.h"
#include "state/LocalCampaignTestAccess.h"
#include "state/LocalPlayer.h"
#include "state/LocalPlayerTestAccess.h"
#include "state/LocalSettings.h"
#include "state/LocalVip.h"
#include "support/SampleTables.h"
#include "tables/ChapterTable.h"
#include "tables/UnlockableFeatureTable.h"
#include "ui/framework/BubbleManager.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/TooltipsInstance.h"
#include "ui/framework/TooltipsTrigger.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/framework/UISystemTooltips.h"
#include "ui/widgets/UIModulePageTurner.h"
#include "ui/widgets/UIModuleTabBar.h"

namespace campaign_screen_tests {

constexpr uint16_t kAlertNotify = 1165;
constexpr uint16_t kChapterRecordLoad = 97;
constexpr uint16_t kChapterRecordInsert = 99;
constexpr uint16_t kChapterRewardAccept = 102;
constexpr uint16_t kBattleUseTicket = 1008;
constexpr const char* kChapterPath = "Canvas/Castle/MinorSystems/LowerCanvas/ChapterRoot";

std::string Account(int chapter, int stamina = 60, int tickets = 5) {
  return "{mCreateDay=-10 mCurrentChapter=" + std::to_string(chapter) +
         " mLevel=30 mMoney=[5000, 120] mStamina=" + std::to_string(stamina) +
         " mStaminaConsumeTime=1767000000 mBattleTicket=" + std::to_string(tickets) + " mGuideStep=5}";
}

// A chapter row in the table's text layout.
std::string Row(int kind, int prerequisite, int catalog, int difficulty, int stamina = 8, int tickets = 2) {
  const std::string k = std::to_string(kind);
  return k + " 1 " + std::to_string(prerequisite) + " 1 " + std::to_string(catalog) + " " + std::to_string(difficulty) +
         " " + std::to_string(stamina) + " " + std::to_string(tickets) + " 30 chapter_order_" + k + " chapter_name_" +
         k + " 101 idle chapter_desc_" + k + " icon/chapter chapter_" + k +
         " stages/campaign_1 campaign_1 layout_1001 progression_1001 camera_1001 chapter_" + k + "\n";
}

// The sample text of a table with rows of the test's after it.
std::string SampleRows(const char* asset, const std::string& extra) {
  std::ifstream sample(std::string(GAME_SOURCE_DIR "/data/Bundles/tables/") + asset + ".txt");
  std::stringstream rows;
  rows << sample.rdbuf() << "\n" << extra;
  return rows.str();
}

void AddChapterRows(const std::string& rows) { ChapterTable().Load(SampleRows("ChapterData", rows), false); }

class CampaignScreenTest : public CastleRoadFixture {
 protected:
  CampaignScreenTest() {
    clock->SetFixedOffset(0);
    Clock::Install(clock);
    LoadSampleTables();
    Localization::Parse(
        "campaign_catalog_1=Ember Vale\ncampaign_catalog_2=Tidewater Coast\nchapter_name_1001=The Road Out\n"
        "chapter_name_1002=Broken Bridge\ncampaign_locked_chapter=Locked\ncampaign_difficulty_display_1=Normal\n"
        "campaign_difficulty_display_2=Hard\ncampaign_catalog_lock_by_progression=Finish the region before\n"
        "campaign_catalog_lock_by_level=Lv. {0}\nchapter_start_not_enough_stamina=No stamina\n"
        "use_battle_ticket_inapplicable=Needs three stars\ncampaign_clear_times_full=Clears left\n"
        "campaign_purchase_times_full=No more purchases\nfeature_unlock_text=Lv. {0}\n"
        "feature_unlock_text_by_catalog=Finish {0}\n");
    GameObject* vip = GameObject::Create("Vip");
    SceneManager::KeepAcrossScenes(vip);
    (void)vip->AddComponent<LocalVip>();
    // The chapter maps come from the packed bundles.
    AppFolders::SetStreamingAssetsPath((std::filesystem::path(GAME_SOURCE_DIR) / "data" / "StreamingAssets").string());
    AppFolders::SetPersistentDataPath(persistent.path());
    GameObject* bundles = GameObject::Create("Bundles");
    SceneManager::KeepAcrossScenes(bundles);
    (void)bundles->AddComponent<ABM>();
    ABM::StartUp();
    GameObject* campaign = GameObject::Create("CampaignRecords");
    SceneManager::KeepAcrossScenes(campaign);
    (void)campaign->AddComponent<LocalCampaign>();
    CastlePopupChain::currentGuideStep = [] { return 0; };
    UISystemBattleTicketResult::Register();
    // The battle entrance belongs to the battle screens: its opening is recorded here.
    RegisteredScreen::RegisterShow("UISystemBattleEntrance2",
                                   [this](const RegisteredScreen::ShowArguments& a) { entrances.push_back(a); });
  }
  ~CampaignScreenTest() override {
    RegisteredScreen::RegisterShow("UISystemBattleEntrance2", nullptr);
    ABM::Clear();
    AppFolders::Reset();
    SpriteAtlas::Clear();
    Clock::InstallSystem();
  }

  TestConnection& EnterHub(const std::string& accountFields) {
    TestConnection& world = LogIn(accountFields);
    StepUntil([&] {
      UISystemCastle* hub = UISystem::Get<UISystemCastle>();
      return hub && hub->loadFinish();
    });
    (void)world.Expect(kAlertNotify);
    return world;
  }
  // The server's records: every chapter given, first cleared at once unless listed as
  // not cleared.
  void DeliverRecords(TestConnection& world, const std::vector<int32_t>& chapters,
                      const std::vector<int32_t>& notCleared = {}) {
    TestFrame frame(kChapterRecordLoad);
    frame.I16(static_cast<int16_t>(chapters.size() + notCleared.size()));
    for (int32_t chapter : chapters) frame.I32(chapter).I64(1767000000);
    for (int32_t chapter : notCleared) frame.I32(chapter).I64(0);
    Deliver(world, worldProxy, frame);
  }
  UISystemCampaign* OpenFromHub() {
    EXPECT_TRUE(UITestDriver::TapPath(kChapterPath));
    StepUntil([] {
      UISystemCampaign* screen = UISystem::Get<UISystemCampaign>();
      return screen && screen->postInitFinish();
    });
    Step(2);
    return UISystem::Get<UISystemCampaign>();
  }
  UISystemCampaign* OpenWith(int32_t chapter) {
    UISystemCampaign::Show(chapter);
    StepUntil([] {
      UISystemCampaign* screen = UISystem::Get<UISystemCampaign>();
      return screen && screen->postInitFinish() && !screen->closing();
    });
    Step(2);
    return UISystem::Get<UISystemCampaign>();
  }
  // The screen on 1003 of an account that has cleared 1001 and 1002, its requests read.
  UISystemCampaign* OpenAtTheThirdChapter() {
    TestConnection& world = EnterHub(Account(1002));
    DeliverRecords(world, {1001, 1002});
    Step();
    UISystemCampaign* screen = OpenWith(1003);
    if (screen) (void)SentUntilMarker(world);
    return screen;
  }
  void CloseScreen(UISystemCampaign* screen) {
    screen->Close(0.0f);
    Step(3);
  }
  // The frames the client sends up to the alert marker sent after them.
  std::vector<ReceivedFrame> SentUntilMarker(TestConnection& world) {
    ServerRequest::AlertNotifyRequest();
    Step();
    std::vector<ReceivedFrame> sent;
    for (ReceivedFrame frame = world.Receive(); frame.id != kAlertNotify; frame = world.Receive())
      sent.push_back(std::move(frame));
    return sent;
  }
  static std::vector<int32_t> RecordRequests(const std::vector<ReceivedFrame>& sent) {
    std::vector<int32_t> chapters;
    for (const ReceivedFrame& frame : sent)
      if (frame.id == kChapterRecordInsert) chapters.push_back(NetReader(frame.body()).ReadI32());
    return chapters;
  }
  static std::string PopupText() {
    UISystemPopupBox* box = UISystem::Get<UISystemPopupBox>();
    Text* text = box ? box->gameObject().GetComponentAt<Text>("Window/TextField") : nullptr;
    return text ? text->text() : "<no popup>";
  }
  void DismissPopup() {
    if (UISystemPopupBox* box = UISystem::Get<UISystemPopupBox>()) box->Close(0.0f);
    Step(2);
  }
  static std::string TextAt(UISystemCampaign* screen, const std::string& path) {
    Text* text = screen->gameObject().GetComponentAt<Text>(path);
    return text ? text->text() : "<no label " + path + ">";
  }
  static bool Shown(UISystemCampaign* screen, const std::string& path) {
    GameObject* object = screen->gameObject().Find(path);
    return object && object->activeInHierarchy();
  }
  static bool Interactable(UISystemCampaign* screen, const std::string& path) {
    Button* button = screen->gameObject().GetComponentAt<Button>(path);
    return button && button->interactable();
  }
  static std::vector<int32_t> Entries(UISystemCampaign* screen) {
    std::vector<int32_t> kinds;
    for (const auto& entry : screen->chapterEntries()) kinds.push_back(entry->mKind);
    return kinds;
  }
  static std::string StoredKey() { return TextFormat::Format(UISystemCampaign::kLastChapterKey, LocalPlayer::guid()); }

  TempFolder persistent{"campaign-screen"};
  std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>(DateTime::kUnixEpochTicks);
  std::vector<RegisteredScreen::ShowArguments> entrances;
};

// ---- Preselection --------------------------------------------------------------------

TEST_F(CampaignScreenTest, NewlyAvailableChaptersAreAskedForAndTheEasiestIsPreselectedAndStored) {
  // Hard 1101 follows 1001; both open once 1001 is cleared, neither has a record.
  AddChapterRows(Row(1101, 1001, 1, 2));
  TestConnection& world = EnterHub(Account(1001));
  DeliverRecords(world, {1001});
  Step();
  UISystemCampaign* screen = OpenFromHub();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(RecordRequests(SentUntilMarker(world)), (std::vector<int32_t>{1002, 1101}))
      << "one request per unlocked chapter without a record, in table order";
  EXPECT_EQ(screen->selectedChapter(), 1002) << "Normal before Hard";
  EXPECT_EQ(screen->difficultyIndex(), 0);
  EXPECT_EQ(Preferences::GetInt(StoredKey(), 0), 1002);
  EXPECT_EQ(screen->selectedCatalog(), 1);
  EXPECT_EQ(TextAt(screen, "CatalogSelector/NameFrame/ChapterName"), "Ember Vale");
  EXPECT_EQ(TextAt(screen, "ChapterSection/DifficultyDisplay"), "Normal");
}

// With every reachable chapter on record the stored chapter decides; a locked one gives
// way to its prerequisites, one the table lacks to the first chapter.
TEST_F(CampaignScreenTest, TheStoredChapterIsWalkedBackToAnUnlockedOneAndRewrittenAtEachOpening) {
  TestConnection& world = EnterHub(Account(1003));
  DeliverRecords(world, {1001, 1002, 1003, 1004});
  Step();
  struct Case {
    int32_t stored;
    int32_t shownWith;  // the chapter Show is given, 0 for none
    int32_t selected;
  };
  for (const Case& c : {Case{1002, 0, 1002}, Case{1008, 0, 1004}, Case{987654, 0, 1001}, Case{0, 0, 1001},
                        Case{1002, 1004, 1004}, Case{1002, 1009, 1004}}) {
    SCOPED_TRACE(c.stored);
    Preferences::SetInt(StoredKey(), c.stored);
    UISystemCampaign* screen = c.shownWith ? OpenWith(c.shownWith) : OpenFromHub();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->selectedChapter(), c.selected);
    EXPECT_EQ(Preferences::GetInt(StoredKey(), 0), c.selected);
    EXPECT_TRUE(RecordRequests(SentUntilMarker(world)).empty());

    // A plain selection is not stored.
    ASSERT_TRUE(UITestDriver::TapPath(screen->chapterEntries()[1]->mButton->gameObject().Path()));
    Step();
    EXPECT_EQ(screen->selectedChapter(), 1002);
    EXPECT_EQ(Preferences::GetInt(StoredKey(), 0), c.selected);
    CloseScreen(screen);
  }
}

// ---- Catalogs ------------------------------------------------------------------------

TEST_F(CampaignScreenTest, UnlockedCatalogsArePagedAndTheNavigatorListsEveryCatalogWithItsLock) {
  TestConnection& world = EnterHub(Account(1010));
  std::vector<int32_t> cleared;
  for (int32_t k = 1001; k <= 1010; ++k) cleared.push_back(k);
  DeliverRecords(world, cleared);
  Step();
  Preferences::SetInt(StoredKey(), 1006);
  UISystemCampaign* screen = OpenFromHub();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(RecordRequests(SentUntilMarker(world)), (std::vector<int32_t>{2001}));
  // The new chapter 2001 opens catalog 2 on its page.
  EXPECT_EQ(screen->catalogs(), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(screen->selectedChapter(), 2001);
  EXPECT_EQ(screen->pageTurner()->currentPage(), 1);
  EXPECT_EQ(screen->pageTurner()->totalPage(), 2);
  EXPECT_EQ(Entries(screen), (std::vector<int32_t>{2001, 2002, 2003, 2004, 2005}));

  // Paging to catalog 1: all cleared and without stars, so its first uncleared... none:
  // the first below three stars, 1001.
  ASSERT_TRUE(UITestDriver::TapPath(screen->gameObject().Path() + "/CatalogSelector/ButtonNext"));
  Step();
  EXPECT_EQ(screen->selectedCatalog(), 1);
  EXPECT_EQ(TextAt(screen, "CatalogSelector/NameFrame/ChapterName"), "Ember Vale");
  EXPECT_EQ(Entries(screen).size(), 10u);
  EXPECT_EQ(screen->selectedChapter(), 1001);
  EXPECT_EQ(screen->chapterMap()->name(), "Chapter_Map_1(Clone)");

  // The navigator: catalog 2 open, preselected catalog 1; OK jumps to the chosen one.
  ASSERT_TRUE(UITestDriver::TapPath(screen->gameObject().Path() + "/CatalogSelector/NameFrame"));
  Step();
  UIModuleCampaignCatalogNavigator* navigator = screen->navigator();
  ASSERT_TRUE(navigator->gameObject().activeInHierarchy());
  ASSERT_EQ(navigator->entries().size(), 2u);
  EXPECT_TRUE(navigator->entries()[0]->mSelectionRoot->activeSelf());
  EXPECT_FALSE(navigator->entries()[1]->mSelectionRoot->activeSelf());
  EXPECT_TRUE(navigator->entries()[1]->mButton->interactable());
  ASSERT_TRUE(UITestDriver::TapPath(navigator->entries()[1]->mRoot->Path()));
  Step();
  EXPECT_FALSE(navigator->entries()[0]->mSelectionRoot->activeSelf());
  EXPECT_TRUE(navigator->entries()[1]->mSelectionRoot->activeSelf());
  EXPECT_EQ(screen->selectedCatalog(), 1) << "choosing in the list does not switch yet";
  ASSERT_TRUE(UITestDriver::TapPath(navigator->gameObject().Path() + "/Window/ButtonOK"));
  Step();
  EXPECT_EQ(screen->selectedCatalog(), 2);
  EXPECT_EQ(screen->pageTurner()->currentPage(), 1);
  EXPECT_EQ(screen->selectedChapter(), 2001);
  Step(40);
  EXPECT_FALSE(navigator->gameObject().activeSelf()) << "hidden half a second after it transitions out";
}

TEST_F(CampaignScreenTest, ANavigatorCatalogIsLockedByProgressionByLevelOrSilently) {
  (void)EnterHub(Account(1005));
  // Catalog 3 opens at level 40 (a catalog without chapters); catalog 2 by progression
  // once its own row is met; the sample row for catalog 2 asks for chapter 1010.
  UnlockableFeatureTable().Load(SampleRows("UnlockableFeatureData", "1 3 1 40\n"), false);
  AddChapterRows(Row(3001, 2005, 3, 1));
  struct Case {
    int32_t catalog;
    bool available;
    const char* reason;
  };
  for (const Case& c : {Case{1, true, ""}, Case{2, false, ""}, Case{3, false, "Lv. 40"}}) {
    SCOPED_TRACE(c.catalog);
    const auto availability = UIModuleCampaignCatalogNavigator::AvailabilityOf(c.catalog);
    EXPECT_EQ(availability.available, c.available);
    EXPECT_EQ(availability.reason, c.reason);
  }
  LocalPlayerTestAccess::account().mLevel = 45;
  const auto byProgress = UIModuleCampaignCatalogNavigator::AvailabilityOf(3);
  EXPECT_FALSE(byProgress.available);
  EXPECT_EQ(byProgress.reason, "Finish the region before");
  EXPECT_FALSE(UISystemCampaign::IsCatalogUnlocked(3));
}

// ---- Difficulties --------------------------------------------------------------------

TEST_F(CampaignScreenTest, DifficultyTabsSwitchTheChaptersAndTheSkipToggleAndNightmareStaysLocked) {
  // Hard 1101 and 1102 follow 1001; Nightmare 1201 follows 1010, not cleared.
  AddChapterRows(Row(1101, 1001, 1, 2) + Row(1102, 1101, 1, 2) + Row(1201, 1010, 1, 3));
  for (const char* name : {"icons/chapter/catalog/T_Catalog_1_1", "icons/chapter/catalog/T_Catalog_1_2"})
    SpriteAtlas::RegisterTexture(std::make_shared<Texture2D>(name, 4, 4, Texture2D::Format::RGBA32));
  Localization::Parse("campaign_nightmare_unlock_require=Nightmare needs\n");
  TestConnection& world = EnterHub(Account(1002));
  DeliverRecords(world, {1001, 1002, 1003, 1101}, {1102});
  Step();
  Preferences::SetInt(StoredKey(), 1003);
  UISystemCampaign* screen = OpenFromHub();
  ASSERT_NE(screen, nullptr);
  (void)SentUntilMarker(world);
  EXPECT_EQ(screen->selectedChapter(), 1003);
  EXPECT_FALSE(Shown(screen, "ChapterSection/ToggleSkip")) << "Normal, not cleared";
  EXPECT_FALSE(UISystemCampaign::IsNightmareUnlocked());
  UIModuleTabBar* tabs = screen->difficultyTabs();
  ASSERT_EQ(tabs->GetButtonsCount(), 3);
  EXPECT_FALSE(tabs->GetTabButton(2)->Interactable());
  EXPECT_TRUE(Shown(screen, "ChapterSection/DifficultyTab/Tab3/LockRoot/Lock"));
  EXPECT_EQ(UISystemCampaign::NightmareExplanation(), "\nFinish Ember Vale") << "no level row, then the catalog";

  // Hard: its two chapters; 1101 cleared, 1102 on record but not, so selected.
  ASSERT_TRUE(UITestDriver::TapPath(tabs->GetTabButton(1)->mGO->Path()));
  Step();
  EXPECT_EQ(screen->difficultyIndex(), 1);
  EXPECT_EQ(Entries(screen), (std::vector<int32_t>{1101, 1102}));
  EXPECT_EQ(screen->selectedChapter(), 1102);
  EXPECT_EQ(TextAt(screen, "ChapterSection/DifficultyDisplay"), "Hard");
  EXPECT_TRUE(Shown(screen, "ChapterSection/ToggleSkip")) << "shown for Hard always";
  const auto& cleared = *screen->chapterEntries()[0];
  EXPECT_TRUE(cleared.mIconComplete->activeSelf());
  EXPECT_FALSE(cleared.mIcon->gameObject().activeSelf());
  EXPECT_EQ(screen->chapterEntries()[0]->mRoot->Find("Button/Icon_1"), nullptr) << "other difficulties' icons go";

  // The picture follows the difficulty; a request overtaken within its frame is dropped.
  Step(2);
  EXPECT_EQ(screen->background()->texture(), "icons/chapter/catalog/T_Catalog_1_2");
  screen->SelectDifficulty(0);
  screen->SelectDifficulty(1);
  Step(30);
  EXPECT_EQ(screen->background()->texture(), "icons/chapter/catalog/T_Catalog_1_2");
  int pictures = 0;
  for (int i = 0; i < screen->gameObject().childCount(); ++i)
    pictures += screen->gameObject().GetChild(i)->name() == "Background";
  EXPECT_EQ(pictures, 1) << "each replaced picture goes 0.3 s later";

  // The toggle stores the setting.
  const bool before = LocalSettings::skipDialogue();
  ASSERT_TRUE(UITestDriver::TapPath(screen->gameObject().Path() + "/ChapterSection/ToggleSkip"));
  Step();
  EXPECT_EQ(LocalSettings::skipDialogue(), !before);
  EXPECT_EQ(Shown(screen, "ChapterSection/ToggleSkip/Checkmark"), !before);
  LocalSettings::skipDialogue(before);

  // Back on Normal the catalog's ten chapters return.
  ASSERT_TRUE(UITestDriver::TapPath(tabs->GetTabButton(0)->mGO->Path()));
  Step();
  EXPECT_EQ(Entries(screen).size(), 10u);
  EXPECT_EQ(screen->selectedChapter(), 1004) << "1003 cleared by the account, 1004 is the first uncleared record";
}

// The road's shields and badges follow progress: cleared chapters carry no "new" badge,
// the playable one does, and the chapters beyond it are greyed and not new.
TEST_F(CampaignScreenTest, ClearedChaptersAreNotNewAndUnopenedOnesAreGreyed) {
  UISystemCampaign* screen = OpenAtTheThirdChapter();
  ASSERT_NE(screen, nullptr);
  struct Case {
    int32_t chapter;
    bool isNew;
    bool greyed;
  };
  const Case cases[] = {
      {1001, false, false}, {1002, false, false}, {1003, true, false}, {1004, false, true}, {1010, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chapter);
    EXPECT_EQ(BubbleManager::CheckCondition(BubbleCondition::CampaignNewChapter, c.chapter, 0, 0), c.isNew);
    const UISystemCampaign::ChapterEntry* entry = nullptr;
    for (const auto& e : screen->chapterEntries())
      if (e->mKind == c.chapter) entry = e.get();
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(entry->mIcon.Get(), nullptr);
    EXPECT_EQ(entry->mIcon->color().x < 0.9f, c.greyed);
  }
}

// A difficulty the catalog has no chapter of is locked, saying so when its tab or its
// lock is tapped, and a catalog turned to while it is shown falls back to Normal.
TEST_F(CampaignScreenTest, ADifficultyWithoutChaptersInTheCatalogIsLocked) {
  AddChapterRows(Row(1101, 1001, 1, 2));  // Hard in catalog 1 only
  Localization::Parse("campaign_difficulty_empty=No stages here\n");
  (void)SceneManager::LoadScene(UISystemTooltips::kSceneName, LoadSceneMode::Additive);
  Step();
  UISystemCampaign* screen = OpenAtTheThirdChapter();
  ASSERT_NE(screen, nullptr);
  UIModuleTabBar* tabs = screen->difficultyTabs();
  ASSERT_EQ(tabs->GetButtonsCount(), 3);
  EXPECT_TRUE(tabs->GetTabButton(1)->Interactable());
  EXPECT_FALSE(Shown(screen, "ChapterSection/DifficultyTab/Tab2/LockRoot/Lock"));

  screen->SelectDifficulty(1);
  Step();
  screen->SelectCatalog(2);
  Step();
  EXPECT_EQ(screen->difficultyIndex(), 0) << "catalog 2 has no Hard chapter";
  EXPECT_FALSE(Entries(screen).empty());
  EXPECT_EQ(ChapterTable::Get(Entries(screen).front())->mDifficulty, 1);
  EXPECT_FALSE(tabs->GetTabButton(1)->Interactable());
  GameObject* lock = screen->gameObject().Find("ChapterSection/DifficultyTab/Tab2/LockRoot/Lock");
  ASSERT_NE(lock, nullptr);
  EXPECT_TRUE(lock->activeInHierarchy());
  ASSERT_NE(lock->GetComponent<TooltipsTrigger>(), nullptr);
  EXPECT_EQ(lock->GetComponent<TooltipsTrigger>()->content(), "No stages here");
  // A tap on the locked tab's body or on its lock shows the reason; the tab stays on Normal.
  UISystemTooltips* tooltips = UISystemTooltips::Get();
  ASSERT_NE(tooltips, nullptr);
  for (const char* tapped : {"ChapterSection/DifficultyTab/Tab2", "ChapterSection/DifficultyTab/Tab2/LockRoot/Lock"}) {
    SCOPED_TRACE(tapped);
    ASSERT_TRUE(UITestDriver::TapPath(screen->gameObject().Path() + "/" + tapped));
    Step(2);
    TooltipsInstance* shown = tooltips->activeInstance();
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(shown->trigger(), nullptr);
    EXPECT_EQ(shown->trigger()->content(), "No stages here");
    EXPECT_EQ(screen->difficultyIndex(), 0);
  }

  screen->SelectCatalog(1);
  Step();
  EXPECT_TRUE(tabs->GetTabButton(1)->Interactable()) << "back on catalog 1 Hard opens again";
  EXPECT_FALSE(lock->activeInHierarchy());
  // Open again, the tab's body is a tab, not a tooltip.
  ASSERT_NE(tabs->GetTabButton(1)->mGO.Get(), nullptr);
  EXPECT_EQ(tabs->GetTabButton(1)->mGO->GetComponent<TooltipsTrigger>(), nullptr);
}

// ---- Battles -------------------------------------------------------------------------

TEST_F(CampaignScreenTest, ChallengeOpensTheBattleEntranceOrSaysWhyNot) {
  TestConnection& world = EnterHub(Account(1002, 3));
  DeliverRecords(world, {1001, 1002, 1003});
  Step();
  Preferences::SetInt(StoredKey(), 1003);
  UISystemCampaign* screen = OpenFromHub();
  ASSERT_NE(screen, nullptr);
  (void)SentUntilMarker(world);
  ASSERT_EQ(screen->selectedChapter(), 1003);
  EXPECT_TRUE(Interactable(screen, "ButtonChallenge"));
  EXPECT_EQ(TextAt(screen, "Stamina/Label"), "6");

  // 3 stamina of 6: refused, nothing opened.
  ASSERT_TRUE(UITestDriver::TapPath(screen->gameObject().Path() + "/ButtonChallenge"));
  Step(2);
  EXPECT_EQ(PopupText(), "No stamina");
  EXPECT_TRUE(entrances.empty());
  DismissPopup();

  LocalPlayerTestAccess::account().mStamina = 60;
  ASSERT_TRUE(UITestDriver::TapPath(screen->gameObject().Path() + "/ButtonChallenge"));
  Step();
  ASSERT_EQ(entrances.size(), 1u);
  EXPECT_EQ(entrances[0], (RegisteredScreen::ShowArguments{static_cast<int32_t>(BattleMode::Campaign), 1003, 0}));
  EXPECT_EQ(Preferences::GetInt(StoredKey(), 0), 1003);

  // A locked chapter cannot be challenged.
  screen->SelectChapter(1005);
  Step();
  EXPECT_FALSE(Interactable(screen, "ButtonChallenge"));
  EXPECT_FALSE(Shown(screen, "ClearLimit")) << "the cache keeps no clear limits: no \"- / -\" line";
  EXPECT_FALSE(Shown(screen, "ClearLimit/Purchase"));
}

TEST_F(CampaignScreenTest, TicketClearsAreRefusedWithoutStarsOrStaminaAndTheConfirmedClearIsSent) {
  TestConnection& world = EnterHub(Account(1002, 60, 1));
  DeliverRecords(world, {1001, 1002, 1003});
  Step();
  Preferences::SetInt(StoredKey(), 1002);
  UISystemCampaign* screen = OpenFromHub();
  ASSERT_NE(screen, nullptr);
  (void)SentUntilMarker(world);
  ASSERT_EQ(screen->selectedChapter(), 1002);
  // One ticket of one: allowed by the button, the label plain.
  EXPECT_EQ(TextAt(screen, "ButtonUseTicket/Ticket/Label"), "1");
  EXPECT_TRUE(Interactable(screen, "ButtonUseTicket"));
  LocalPlayerTestAccess::account().mBattleTicket = 0;
  screen->SelectChapter(1003);
  Step();
  EXPECT_EQ(TextAt(screen, "ButtonUseTicket/Ticket/Label"), "<color=#F03020>1</color>");
  EXPECT_FALSE(Interactable(screen, "ButtonUseTicket")) << "short of tickets";

  // The cache knows no stars: every ticket clear is refused as inapplicable, after the
  // stamina check.
  LocalPlayerTestAccess::account().mBattleTicket = 9;
  struct Case {
    int stamina;
    const char* text;
  };
  for (const Case& c : {Case{2, "No stamina"}, Case{60, "Needs three stars"}}) {
    LocalPlayerTestAccess::account().mStamina = static_cast<int16_t>(c.stamina);
    screen->OnButtonUseTicket();
    Step(2);
    EXPECT_EQ(PopupText(), c.text);
    DismissPopup();
  }
  EXPECT_TRUE(SentUntilMarker(world).empty()) << "a refusal sends nothing";

  // What the confirmation's OK does: mode and chapter, and the chapter stored.
  Preferences::SetInt(StoredKey(), 1001);
  screen->ConfirmUseTicket();
  Step();
  EXPECT_EQ(world.Expect(kBattleUseTicket).bytes, TestFrame(kBattleUseTicket).I16(0).I32(1003).bytes());
  EXPECT_EQ(Preferences::GetInt(StoredKey(), 0), 1003);

  // The reply's rewards are combined (money twice) and shown in the ticket result.
  Deliver(world, worldProxy,
          TestFrame(kBattleUseTicket).I16(3).I32(1).I32(0).I32(100).I32(2).I32(0).I32(5).I32(1).I32(0).I32(50));
  StepUntil([] { return UISystem::Get<UISystemBattleTicketResult>() != nullptr; });
}

// ---- Rewards and bad data ------------------------------------------------------------

TEST_F(CampaignScreenTest, TheChestStaysLockedWithoutStarsAndOpensTheRewardPopupAsLocked) {
  TestConnection& world = EnterHub(Account(1004));
  DeliverRecords(world, {1001, 1002, 1003, 1004, 1005});
  Step();
  UISystemCampaign* screen = OpenFromHub();
  ASSERT_NE(screen, nullptr);
  (void)SentUntilMarker(world);
  ASSERT_EQ(screen->rewardEntries().size(), 1u);
  const auto& chest = *screen->rewardEntries()[0];
  EXPECT_EQ(chest.mStatus, CatalogRewardStatus::Locked);
  EXPECT_TRUE(chest.mChestLocked->activeSelf());
  EXPECT_FALSE(chest.mChest->activeSelf());
  EXPECT_FALSE(chest.mChestOpen->activeSelf());
  // Cleared chapters whose stars never arrived: the total is unknown, not "0".
  EXPECT_FALSE(Shown(screen, "CatalogRewards/CurrentPerformance"));
  EXPECT_FALSE(Shown(screen, "CatalogRewards/Slider"));
  EXPECT_EQ(TextAt(screen, "CatalogRewards/Rewards/Chest0/Req/Performance"), "4");
  for (const auto& entry : screen->chapterEntries()) EXPECT_FALSE(entry->mPerformanceStarGrid->activeSelf());

  ASSERT_TRUE(UITestDriver::TapPath(chest.mRoot->Path()));
  Step(2);
  EXPECT_NE(UISystem::Get<UISystemCatalogRewardPopup>(), nullptr);

  // A reward reply for another catalog or difficulty changes nothing; for this one the
  // chest is refreshed (still locked).
  Deliver(world, worldProxy, TestFrame(kChapterRewardAccept).I32(2).I16(1));
  Deliver(world, worldProxy, TestFrame(kChapterRewardAccept).I32(1).I16(1));
  Step();
  EXPECT_EQ(chest.mStatus, CatalogRewardStatus::Locked);

  // Buying clears: the cache holds none left and none bought, so the popup opens.
  screen->OnButtonPurchase();
  StepUntil([] { return UISystem::Get<UISystemPurchaseClearTimesPopup>() != nullptr; });
}

TEST_F(CampaignScreenTest, TheStarTotalShowsOnceARecordCarriesStars) {
  TestConnection& world = EnterHub(Account(1004));
  DeliverRecords(world, {1001, 1002, 1003, 1004});
  Step();
  // Records that carry stars (a first attempt): two of the catalog's chapters.
  LocalCampaignTestAccess::chapterRecords()[1001].mFirstAttemptTime = 1700000000;
  LocalCampaignTestAccess::chapterRecords()[1001].mPerformance = 3;
  LocalCampaignTestAccess::chapterRecords()[1002].mFirstAttemptTime = 1700000000;
  LocalCampaignTestAccess::chapterRecords()[1002].mPerformance = 2;
  UISystemCampaign* screen = OpenFromHub();
  ASSERT_NE(screen, nullptr);
  (void)SentUntilMarker(world);
  EXPECT_TRUE(Shown(screen, "CatalogRewards/CurrentPerformance"));
  EXPECT_TRUE(Shown(screen, "CatalogRewards/Slider"));
  EXPECT_EQ(TextAt(screen, "CatalogRewards/CurrentPerformance/Performance"), "5");
  ASSERT_EQ(screen->rewardEntries().size(), 1u);
  EXPECT_EQ(screen->rewardEntries()[0]->mStatus, CatalogRewardStatus::Acquireable) << "5 stars pass the first 4";
}

TEST_F(CampaignScreenTest, ChaptersTheDataDoesNotBackLeaveTheScreenEmptyButWhole) {
  // Catalog 7 has a chapter but no map and no picture.
  AddChapterRows(Row(7001, 0, 7, 1));
  TestConnection& world = EnterHub(Account(1002));
  DeliverRecords(world, {1001, 1002, 1003, 7001});
  Step();
  LogCapture log;
  UISystemCampaign* screen = OpenWith(7001);
  ASSERT_NE(screen, nullptr);
  (void)SentUntilMarker(world);
  EXPECT_EQ(screen->selectedCatalog(), 7);
  EXPECT_EQ(screen->chapterMap(), nullptr);
  EXPECT_TRUE(screen->chapterEntries().empty());
  bool mapWarned = false;
  for (const LogCapture::Entry& e : log.Entries())
    mapWarned |= e.message.find("no chapter map for catalog 7") != std::string::npos;
  EXPECT_TRUE(mapWarned);
  EXPECT_TRUE(Interactable(screen, "ButtonChallenge")) << "the chapter itself is playable";

  // A chapter the table does not hold: both battle buttons off, nothing sent on a tap.
  screen->SelectChapter(424242);
  Step();
  EXPECT_FALSE(Interactable(screen, "ButtonChallenge"));
  EXPECT_FALSE(Interactable(screen, "ButtonUseTicket"));
  EXPECT_EQ(TextAt(screen, "Stamina/Label"), "-") << "no cost of another chapter is left standing";
  screen->OnButtonChallenge();
  screen->OnButtonUseTicket();
  Step(2);
  EXPECT_EQ(UISystem::Get<UISystemPopupBox>(), nullptr);
  EXPECT_TRUE(entrances.empty());
  EXPECT_TRUE(SentUntilMarker(world).empty());

  // A ticket reply whose count overruns its records is refused by the connection, and
  // no result screen opens.
  Deliver(world, worldProxy, TestFrame(kBattleUseTicket).I16(500).I32(1).I32(0).I32(10));
  Step(3);
  EXPECT_EQ(UISystem::Get<UISystemBattleTicketResult>(), nullptr);
}

}  // namespace campaign_screen_tests
