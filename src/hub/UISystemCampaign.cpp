/*
 * Runs the campaign browser, an additive scene where the player pages through catalogs, picks a
 * difficulty and a chapter, sees its costs and drops, and starts a battle or spends tickets. The
 * selection lives in mSelectedCatalog, mDifficultyIndex and mSelectedChapter. A change of catalog
 * or difficulty runs RefreshCatalog first, since the reward total and the chapter pick are worked
 * out from the mChapterEntries it builds; the chapter's details come last. Init finds the parts
 * and wires the handlers, then PostInit chooses the opening chapter and fills the screen. Server
 * replies return through HandleUseTicket and HandleRewardAccept, which redraw from the local
 * state.
 */
#include "hub/UISystemCampaign.h"

#include <algorithm>
#include <span>

#include "battle/screens/UISystemBattleTicketResult.h"
#include "core/ABM.h"
#include "core/Defines.h"
#include "core/EventEnum.h"
#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "core/TooltipsType.h"
#include "hub/ChapterMapParts.h"
#include "hub/UIModuleCampaignCatalogNavigator.h"
#include "hub/UISystemCastle.h"
#include "hub/UISystemCatalogRewardPopup.h"
#include "hub/UISystemPurchaseClearTimesPopup.h"
#include "model/AccountInfo.h"
#include "model/BattleMode.h"
#include "model/ChapterCatalogReward.h"
#include "model/MerchHelperAccount.h"
#include "model/ServerRequestBattle.h"
#include "model/WireRecord.h"
#include "net/NetReader.h"
#include "net/PlayerMessage.h"
#include "net/ServerProxyManager.h"
#include "net/ServerRequest.h"
#include "net/StringHelper.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/RawImage.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"
#include "platform/Sprite.h"
#include "platform/Template.h"
#include "platform/TemplateAsset.h"
#include "platform/Text.h"
#include "platform/Toggle.h"
#include "platform/ToggleGroup.h"
#include "state/LocalCampaign.h"
#include "state/LocalPlayer.h"
#include "state/LocalSettings.h"
#include "tables/ChapterDesc.h"
#include "tables/ChapterTable.h"
#include "tables/UnlockableFeatureTable.h"
#include "ui/framework/BubbleManager.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/TooltipsTrigger.h"
#include "ui/framework/TweenerExtension.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/guidance/PersistentGuides.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UIModuleGridAnimation.h"
#include "ui/widgets/UIModuleMerchandiseListing.h"
#include "ui/widgets/UIModulePageTurner.h"
#include "ui/widgets/UIModuleSliderAnimation.h"
#include "ui/widgets/UIModuleTabBar.h"

namespace {

// Difficulties are compared as numbers, so the tests below treat this value and anything above it
// as nightmare.
constexpr int16_t kNightmareDifficulty = 3;
// Both conditions are asked for together wherever a bubble speaks for a whole catalog: the two
// page arrows' roots and the difficulty tabs.
constexpr BubbleCondition kCatalogBubbles = BubbleCondition::CampaignHasNewChapterOfDifficultyRelateToCatalog |
                                            BubbleCondition::CampaignCatalogRewardAvailableRelateToCatalog;

void CampaignNotice(const std::string& text) {
  if (UISystemPopupBox* box = UISystemPopupBox::Show(text)) box->SetButtonLayout(1);
}

void ShowCampaignPart(GameObject* object, bool shown) { ChapterMapParts::ShowPart(object, shown); }

// A prerequisite of 0 means the chapter needs none. Otherwise that other chapter must have been
// cleared, so with a prerequisite of 12 the row stays shut until chapter 12 is cleared.
bool CampaignPrerequisiteMet(const ChapterTable::Data& row) {
  return row.mPrerequisite == 0 || LocalCampaign::IsChapterCleared(row.mPrerequisite);
}

// Stricter than CampaignPrerequisiteMet: the catalog's own feature must be open too, and from
// difficulty 3 up also the nightmare feature. Preselect uses this test, while the captions and the
// challenge button go by the prerequisite alone.
bool CampaignRowUnlocked(const ChapterTable::Data& row) {
  if (!CampaignPrerequisiteMet(row)) return false;
  if (!LocalPlayer::FeatureCheck(UnlockableFeature::Campaign, row.mCatalog)) return false;
  return row.mDifficulty < kNightmareDifficulty || LocalPlayer::FeatureCheck(UnlockableFeature::CampaignNightmare, 0);
}

// Without account data the count is 0, so a chapter with a ticket cost shows as too dear and its
// ticket button stays off.
int64_t HeldBattleTickets() {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  return account ? account->mBattleTicket : 0;
}

// Whether the catalog holds a campaign chapter at the difficulty.
bool CatalogHasDifficulty(int32_t catalog, int16_t difficulty) {
  for (const auto& row : ChapterTable::GetCampaignChapterOfCatalog(catalog))
    if (row && row->mDifficulty == difficulty) return true;
  return false;
}

std::string CampaignChapterName(const ChapterTable::Data* row) {
  return row ? Localization::Get(row->mNameKey) : std::string();
}

}  // namespace

// ---- Registration and entries --------------------------------------------------------

void UISystemCampaign::Register() {
  auto registration = ComponentRegistry::Register<UISystemCampaign>("UISystemCampaign");
  UISystem::AddProperties(registration)
      .EntryPoint("OnButtonNameFrame", &UISystemCampaign::OnButtonNameFrame)
      .EntryPoint("OnButtonChallenge", &UISystemCampaign::OnButtonChallenge)
      .EntryPoint("OnButtonUseTicket", &UISystemCampaign::OnButtonUseTicket)
      .EntryPoint("OnButtonPurchase", &UISystemCampaign::OnButtonPurchase)
      .EntryPoint("OnButtonChest", &UISystemCampaign::OnButtonChest)
      .EntryPoint("OnButtonGuide", &UISystemCampaign::OnButtonGuide);
  // When the screen is opened by name, the first argument is the chapter to open on; 0 or less
  // opens it without a wish.
  RegisteredScreen::RegisterShow("UISystemCampaign", [](const RegisteredScreen::ShowArguments& a) {
    if (a.value0 > 0) Show(a.value0);
    else Show();
  });
}

// 0 stands for "no chapter asked for" and makes Preselect fall back to the stored one. The value
// has to be set before the load, because the screen that comes up with the scene reads it in
// PostInit.
void UISystemCampaign::Show() {
  mPreviouslyBattleChapter = 0;
  (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive);
}

void UISystemCampaign::Show(int32_t chapter) {
  mPreviouslyBattleChapter = chapter;
  (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive);
}

// A record alone does not mean a clear: one with no first clear time belongs to a chapter that is
// available but not yet beaten.
bool UISystemCampaign::ChapterEntry::cleared() const { return mHasRecord && mRecord.mFirstClearTime > 0; }

// Stars count as known once a first attempt is on record. Until then a performance of 0 says
// nothing, and the star grid and the total stay hidden.
bool UISystemCampaign::ChapterEntry::starsKnown() const { return mHasRecord && mRecord.mFirstAttemptTime > 0; }

// The index is clamped, so a value out of range still yields a real difficulty: -1 gives the first
// one, anything past the end the last.
UISystemCampaign::Difficulty UISystemCampaign::shownDifficulty() const {
  const int index = std::clamp(mDifficultyIndex, 0, static_cast<int>(difficulties.size()) - 1);
  return difficulties[static_cast<std::size_t>(index)];
}

GameObject* UISystemCampaign::chapterMap() const { return mChapterMap.Get(); }
UIModuleCampaignCatalogNavigator* UISystemCampaign::navigator() const { return mNavigator.Get(); }
UIModulePageTurner* UISystemCampaign::pageTurner() const { return mPageTurner.Get(); }
UIModuleTabBar* UISystemCampaign::difficultyTabs() const { return mDifficultyTabs.Get(); }
UIModuleMerchandiseListing* UISystemCampaign::dropListing() const { return mDropListing.Get(); }
RawImage* UISystemCampaign::background() const { return mBackground.Get(); }

// ---- Unlock rules --------------------------------------------------------------------

bool UISystemCampaign::IsChapterUnlocked(int32_t chapter) {
  const auto row = ChapterTable::Get(chapter);
  return row && CampaignRowUnlocked(*row);
}

// A catalog opens with its feature and at least one chapter whose prerequisite is met, whatever
// that chapter's difficulty. PostInit gives a page only to catalogs that pass here.
bool UISystemCampaign::IsCatalogUnlocked(int32_t catalog) {
  if (!LocalPlayer::FeatureCheck(UnlockableFeature::Campaign, catalog)) return false;
  for (const auto& row : ChapterTable::GetCampaignChapterOfCatalog(catalog))
    if (CampaignPrerequisiteMet(*row)) return true;
  return false;
}

bool UISystemCampaign::IsNightmareUnlocked() {
  const auto first = ChapterTable::GetFirstCampaignChapterOfDifficulty(kNightmareDifficulty);
  // With no nightmare chapter in the table there is nothing to wait for, so nightmare counts as
  // open. RefreshDifficultyLocks still locks the tab then, because the selected catalog has no
  // chapter of that difficulty.
  if (!first) return true;
  return CampaignPrerequisiteMet(*first) && LocalPlayer::FeatureCheck(UnlockableFeature::CampaignNightmare, 0);
}

// Builds the reason from both conditions, the feature's requirement and the catalog that holds the
// prerequisite chapter, each on its own line. It does not check which of them is still unmet, so a
// condition already fulfilled is named as well.
std::string UISystemCampaign::NightmareExplanation() {
  std::string text;
  if (const auto row = UnlockableFeatureTable::Get(UnlockableFeature::CampaignNightmare, 0))
    text += TextFormat::Format(Localization::Get("feature_unlock_text"), row->mRequirement);
  if (const auto first = ChapterTable::GetFirstCampaignChapterOfDifficulty(kNightmareDifficulty)) {
    if (const auto prerequisite = ChapterTable::Get(first->mPrerequisite))
      text += "\n" + TextFormat::Format(Localization::Get("feature_unlock_text_by_catalog"),
                                        StringHelper::CampaignCatalogString(prerequisite->mCatalog));
  }
  return text;
}

// The key contains the player's guid, so accounts sharing a device each keep their own last
// chapter. 0 means nothing was stored yet.
int32_t UISystemCampaign::StoredChapter() {
  return Preferences::GetInt(TextFormat::Format(kLastChapterKey, LocalPlayer::guid()), 0);
}

void UISystemCampaign::StoreChapter(int32_t chapter) {
  Preferences::SetInt(TextFormat::Format(kLastChapterKey, LocalPlayer::guid()), chapter);
}

// ---- Creation ------------------------------------------------------------------------

void UISystemCampaign::Init() {
  // A path that finds nothing leaves its reference empty, which is why later code asks Get() and
  // tests the result before it touches a part. Renaming an object in the template therefore makes
  // its feature go quiet rather than fail loudly.
  GameObject& root = gameObject();
  mBackground = root.GetComponentAt<RawImage>("Background");
  mPageTurner = root.GetComponentAt<UIModulePageTurner>("CatalogSelector");
  mCatalogName = root.GetComponentAt<Text>("CatalogSelector/NameFrame/ChapterName");
  mBubbleRootPrior = root.Find("CatalogSelector/BubbleRootPrior");
  mBubbleRootLater = root.Find("CatalogSelector/BubbleRootLater");
  mChapterSection = root.Find("ChapterSection");
  mDifficultyTabs = root.GetComponentAt<UIModuleTabBar>("ChapterSection/DifficultyTab");
  mDifficultyDisplay = root.GetComponentAt<Text>("ChapterSection/DifficultyDisplay");
  mToggleSkip = root.GetComponentAt<Toggle>("ChapterSection/ToggleSkip");
  mChapterTemplate = root.Find("ChapterSection/Template");
  mDropListing = root.GetComponentAt<UIModuleMerchandiseListing>("DropSection/Scroll");
  mStaminaLabel = root.GetComponentAt<Text>("Stamina/Label");
  mButtonChallenge = root.GetComponentAt<Button>("ButtonChallenge");
  mButtonUseTicket = root.GetComponentAt<Button>("ButtonUseTicket");
  mTicketLabel = root.GetComponentAt<Text>("ButtonUseTicket/Ticket/Label");
  mClearLimit = root.Find("ClearLimit");
  mClearLimitLabel = root.GetComponentAt<Text>("ClearLimit/Label");
  mClearLimitPurchase = root.Find("ClearLimit/Purchase");
  mCatalogRewardsAnimator = root.GetComponentAt<Animator>("CatalogRewards");
  mPerformanceSlider = root.GetComponentAt<UIModuleSliderAnimation>("CatalogRewards/Slider");
  mPerformanceRoot = root.Find("CatalogRewards/CurrentPerformance");
  mPerformanceLabel = root.GetComponentAt<Text>("CatalogRewards/CurrentPerformance/Performance");
  mNavigator = root.GetComponentAt<UIModuleCampaignCatalogNavigator>("CatalogNavigator");

  if (UIModulePageTurner* turner = mPageTurner.Get()) {
    turner->Init();
    // The page number is an index into mCatalogs, which PostInit fills later. The range check also
    // covers the time while the list is still empty.
    turner->OnPageTurn.AddListener(Ref<Object>(this), [this](int page) {
      if (page >= 0 && page < static_cast<int>(mCatalogs.size()))
        SelectCatalog(mCatalogs[static_cast<std::size_t>(page)]);
    });
  }
  // Joins one button path to one member function. A path without a button is passed over, so a
  // template may leave a button out.
  auto wire = [this, &root](const char* path, void (UISystemCampaign::*handler)()) {
    if (Button* button = root.GetComponentAt<Button>(path))
      button->onClick().AddListener(Ref<Object>(this), [this, handler] { (this->*handler)(); });
  };
  wire("CatalogSelector/NameFrame", &UISystemCampaign::OnButtonNameFrame);
  wire("ButtonChallenge", &UISystemCampaign::OnButtonChallenge);
  wire("ButtonUseTicket", &UISystemCampaign::OnButtonUseTicket);
  wire("ClearLimit/Purchase", &UISystemCampaign::OnButtonPurchase);
  wire("ButtonGuide", &UISystemCampaign::OnButtonGuide);
  wire("ButtonClose", &UISystemCampaign::OnButtonClose);
  if (Toggle* toggle = mToggleSkip.Get())
    toggle->onValueChanged().AddListener(Ref<Object>(this), [this](bool on) { OnToggleSkip(on); });
  if (UIModuleTabBar* tabs = mDifficultyTabs.Get()) {
    tabs->Init();
    tabs->OnTabChange.AddListener(Ref<Object>(this), [this](int index) { SelectDifficulty(index); });
  }
  // The template only serves as a source for copies and the navigator opens on demand, so both
  // start hidden.
  ShowCampaignPart(mChapterTemplate.Get(), false);
  ShowCampaignPart(mNavigator.Get() ? &mNavigator->gameObject() : nullptr, false);

  // Labels that do not change.
  auto label = [&root](const char* path, const char* key) {
    if (Text* text = root.GetComponentAt<Text>(path)) text->SetText(Localization::Get(key));
  };
  label("ButtonChallenge/Label", "campaign_challenge");
  label("ButtonUseTicket/Caption", "campaign_use_ticket");
  label("ChapterSection/ToggleSkip/Label", "campaign_skip_dialogue");
  label("DropSection/Title", "campaign_possible_drops");
  label("ClearLimit/Caption", "campaign_clear_limit");
  if (UIModuleTabBar* tabs = mDifficultyTabs.Get()) {
    // Tabs count from 0 but the text keys from 1: tab 0 takes "campaign_difficulty_1", tab 2 takes
    // "campaign_difficulty_3".
    for (int i = 0; i < tabs->GetButtonsCount(); ++i)
      if (TabBarButton* tab = tabs->GetTabButton(i))
        tab->SetTitle(Localization::Get(TextFormat::Format("campaign_difficulty_{0}", i + 1)));
  }

  RefreshDifficultyLocks();

  // ConfirmUseTicket only sends its request; the loot arrives later as a message, and these
  // subscriptions bring it and the chest replies back to this screen.
  TcpServerProxy& world = ServerProxyManager::worldServerProxy();
  world.Subscribe(PlayerMessage::ChapterRewardAccept, this, &UISystemCampaign::HandleRewardAccept);
  world.Subscribe(PlayerMessage::BattleUseTicket, this, &UISystemCampaign::HandleUseTicket);
  AddEvent(EventEnum::SpecialChapterPurchased, &UISystemCampaign::OnSpecialChapterPurchased);
}

void UISystemCampaign::PostInit() {
  // 1. The picture comes with the catalog: black until then.
  if (RawImage* picture = mBackground.Get()) {
    picture->SetTexture(std::string());
    picture->SetColor({0.0f, 0.0f, 0.0f, 1.0f});
  }

  // 2. The one reward chest of a catalog.
  mRewardEntries.clear();
  GameObject* rewards = gameObject().Find("CatalogRewards/Rewards");
  // A missing rewards object, or one without children, leaves mRewardEntries empty. OnButtonChest
  // and RefreshCatalogRewards both cope with that.
  if (GameObject* chest = rewards && rewards->childCount() > 0 ? rewards->GetChild(0) : nullptr) {
    auto entry = std::make_unique<CatalogRewardEntry>();
    entry->Bind(*chest, 0, Defines::CatalogRewardPerformance[0], Defines::HighestCatalogPerformance,
                mPerformanceSlider.Get());
    if (Button* button = chest->GetComponent<Button>())
      button->onClick().AddListener(Ref<Object>(this), [this] { OnButtonChest(); });
    mRewardEntries.push_back(std::move(entry));
  }

  // 3. The chapter to open on.
  Preselect();

  // 4. The unlocked catalogs, one page each.
  mCatalogs.clear();
  // The list has to follow Preselect, which sets the catalog searched for below. Position in the
  // list is the page number: with catalogs 1, 2 and 4 unlocked and 4 selected, the turner opens on
  // page 2 of 3.
  for (int32_t catalog : ChapterTable::GetCampaignCatalogs())
    if (IsCatalogUnlocked(catalog)) mCatalogs.push_back(catalog);
  const auto found = std::find(mCatalogs.begin(), mCatalogs.end(), mSelectedCatalog);
  const int page = found == mCatalogs.end() ? 0 : static_cast<int>(found - mCatalogs.begin());
  if (UIModulePageTurner* turner = mPageTurner.Get()) turner->Setup(page, static_cast<int>(mCatalogs.size()));
  if (!mCatalogs.empty()) SetTitle(mCatalogs[static_cast<std::size_t>(page)]);
  else SetTitle(mSelectedCatalog);

  // 5. The difficulty, then everything shown for it.
  if (UIModuleTabBar* tabs = mDifficultyTabs.Get()) tabs->RefreshTab(mDifficultyIndex);
  // Init already did this once, but the locks depend on the selected catalog, which is only
  // settled now that Preselect has run.
  RefreshDifficultyLocks();
  // Builds the chapter entries. The two refreshes after it read them, for the highlight and for
  // the star total, and would work on an empty list if they ran first.
  RefreshCatalog(true);
  RefreshChapterSelection();
  RefreshCatalogRewards();
}

// Popups such as the clear-times purchase open over this screen, so the limit line is read afresh
// when focus returns. Nothing else is redrawn, and the map and selection stay as they were.
void UISystemCampaign::BackToFocus(UISystem*) { RefreshClearLimit(); }

// ---- Preselection --------------------------------------------------------------------

void UISystemCampaign::Preselect() {
  // Two stages: a newly available chapter wins over everything, even over a chapter passed to
  // Show. Only when there is none does the asked-for or stored chapter count, walked back to one
  // that is unlocked.
  std::shared_ptr<ChapterTable::Data> chosen;
  // Newly available chapters get their record asked for; the easiest of them is shown.
  for (const auto& [kind, row] : ChapterTable::GetAll()) {
    if (row->mCategory != ChapterCategory::Campaign || !CampaignRowUnlocked(*row)) continue;
    // A chapter that is unlocked but has no record is one the player has just gained. Existing
    // records are skipped, so no second insert is asked for.
    if (LocalCampaign::GetChapterRecord(row->mKind)) continue;
    // The request goes out for every new chapter, not only for the one that ends up chosen.
    ServerRequest::ChapterRecordInsert(row->mKind);
    // The comparison is strict, so among equals the first one met stays. New chapters of
    // difficulty 2, 1 and 1, in that order, give the first of the two with difficulty 1.
    if (!chosen || row->mDifficulty < chosen->mDifficulty) chosen = row;
  }
  if (!chosen) {
    // 0 means the screen was opened without a chapter. The stored one takes its place, and if that
    // is also 0 the first campaign chapter is used.
    if (mPreviouslyBattleChapter == 0) mPreviouslyBattleChapter = StoredChapter();
    if (mPreviouslyBattleChapter < 1) {
      chosen = ChapterTable::GetFirstCampaignChapter();
    } else {
      // A locked chapter gives way to its prerequisite, and so on back; a gap in the
      // chain (or a loop) ends at the first chapter.
      chosen = ChapterTable::Get(mPreviouslyBattleChapter);
      // A chain without repeats cannot be longer than the table. With 40 rows the 41st step proves
      // a loop, and the walk is given up instead of hanging the screen.
      std::size_t steps = 0;
      while (chosen && !CampaignRowUnlocked(*chosen)) {
        if (++steps > ChapterTable::GetAll().size()) {
          chosen = nullptr;
          break;
        }
        // A prerequisite that the table does not hold ends the loop here with an empty row, which
        // the fallback below turns into the first chapter.
        chosen = ChapterTable::Get(chosen->mPrerequisite);
      }
      if (!chosen) chosen = ChapterTable::GetFirstCampaignChapter();
    }
  }
  const int32_t chapter = chosen ? chosen->mKind : 0;
  // Stored even when it was only a fallback, so the next opening without a chapter starts from
  // what was really shown. 0 is stored when the table offers no campaign chapter at all.
  StoreChapter(chapter);
  mSelectedChapter = chapter;
  mSelectedCatalog = chosen ? chosen->mCatalog : 0;
  // Turns the row's difficulty value into its position in the list of tabs. A value the list does
  // not contain leaves the first tab chosen.
  mDifficultyIndex = 0;
  for (std::size_t i = 0; chosen && i < difficulties.size(); ++i)
    if (static_cast<int16_t>(difficulties[i]) == chosen->mDifficulty) mDifficultyIndex = static_cast<int>(i);
}

int32_t UISystemCampaign::ChapterToSelect() const {
  // Reduces the built entries to the few facts the choice needs and leaves the rule to
  // ChapterMapParts. It reads mChapterEntries, so it must run after RefreshCatalog has rebuilt
  // them for the new catalog or difficulty.
  std::vector<ChapterMapParts::ChapterProgress> chapters;
  for (const auto& entry : mChapterEntries)
    chapters.push_back({entry->mKind, entry->mHasRecord, entry->cleared(), entry->mRecord.mPerformance});
  return ChapterMapParts::ChapterToSelect(chapters, Defines::HighestChapterPerformance);
}

// ---- Selection -----------------------------------------------------------------------

void UISystemCampaign::SetTitle(int32_t catalog) {
  if (Text* title = mCatalogName.Get()) title->SetText(StringHelper::CampaignCatalogString(catalog));
}

void UISystemCampaign::SelectCatalog(int32_t catalog) {
  SetTitle(catalog);
  // Picking the catalog already on show ends here, with the title set but without tearing down and
  // rebuilding the map.
  if (catalog == mSelectedCatalog) return;
  mSelectedCatalog = catalog;
  // A catalog without chapters at the shown difficulty falls back to Normal.
  if (mDifficultyIndex > 0 && !CatalogHasDifficulty(catalog, static_cast<int16_t>(shownDifficulty()))) {
    mDifficultyIndex = 0;
    if (UIModuleTabBar* tabs = mDifficultyTabs.Get()) tabs->RefreshTab(0);
  }
  // The order matters from here on: the locks need the new catalog, the rewards and the chapter
  // pick need the new entries, and the details need the new pick.
  RefreshDifficultyLocks();
  RefreshCatalog(true);
  RefreshCatalogRewards();
  mSelectedChapter = ChapterToSelect();
  RefreshChapterSelection();
}

void UISystemCampaign::RefreshDifficultyLocks() {
  UIModuleTabBar* tabs = mDifficultyTabs.Get();
  if (!tabs) return;
  const bool nightmare = IsNightmareUnlocked();
  // Normal always opens; Hard and Nightmare stay locked while the catalog has no chapter
  // of theirs, Nightmare also until nightmare itself opens. The lock says why.
  for (int i = 1; i < tabs->GetButtonsCount() && i < static_cast<int>(difficulties.size()); ++i) {
    const Difficulty difficulty = difficulties[static_cast<std::size_t>(i)];
    // As long as no catalog is selected, no tab counts as empty, and only the nightmare rule can
    // lock one.
    const bool empty =
        mSelectedCatalog > 0 && !CatalogHasDifficulty(mSelectedCatalog, static_cast<int16_t>(difficulty));
    const bool open = !empty && (difficulty != Difficulty::Nightmare || nightmare);
    tabs->SetTabInteractable(i, open);
    TabBarButton* tab = tabs->GetTabButton(i);
    GameObject* lock = tab && tab->mGO.Get() ? tab->mGO->Find("LockRoot/Lock") : nullptr;
    ShowCampaignPart(lock, !open);
    // A tap on a locked tab, its lock icon or its body, tells why it is locked; an open
    // tab's body takes taps as a tab again.
    Image* body = tab && tab->mGO.Get() ? tab->mGO->GetComponent<Image>() : nullptr;
    if (open) {
      ExtensionFunctions::UnRegisterTooltips(body, TooltipsType::ContentOnly);
      continue;
    }
    // Emptiness takes precedence: in a catalog without nightmare chapters the tab says so, even if
    // nightmare itself is still shut, since unlocking it would not open this tab.
    const std::string reason = empty ? Localization::Get("campaign_difficulty_empty") : NightmareExplanation();
    for (Image* graphic : {lock ? lock->GetComponent<Image>() : nullptr, body}) {
      // Without the tooltips screen a trigger already there still carries the reason.
      TooltipsTrigger* tip = ExtensionFunctions::RegisterTooltips(graphic, TooltipsType::ContentOnly);
      if (!tip && graphic) tip = graphic->gameObject().GetComponent<TooltipsTrigger>();
      if (!tip) continue;
      tip->SetType(TooltipsType::ContentOnly);
      tip->SetContent(reason);
    }
  }
}

void UISystemCampaign::SelectCatalogFromNavigator(int32_t catalog) {
  if (UIModulePageTurner* turner = mPageTurner.Get(); turner && !mCatalogs.empty()) {
    const auto found = std::find(mCatalogs.begin(), mCatalogs.end(), catalog);
    // A catalog missing from the list gives an index equal to its size, which is one past the last
    // page. The clamp below brings it back: of 5 pages, 5 becomes 4.
    const int index = static_cast<int>(found - mCatalogs.begin());
    turner->Setup(std::clamp(index, 0, static_cast<int>(mCatalogs.size()) - 1), static_cast<int>(mCatalogs.size()));
  }
  SelectCatalog(catalog);
}

void UISystemCampaign::SelectDifficulty(int index) {
  // Unlike SelectCatalog, this does not stop on an unchanged index, so choosing the same tab again
  // rebuilds the entries. The locks are left alone because they depend on the catalog and not on
  // the difficulty.
  if (index < 0 || index >= static_cast<int>(difficulties.size())) return;
  mDifficultyIndex = index;
  RefreshCatalog(true);
  RefreshCatalogRewards();
  mSelectedChapter = ChapterToSelect();
  RefreshChapterSelection();
}

void UISystemCampaign::SelectChapter(int32_t chapter) {
  if (chapter == mSelectedChapter) return;
  mSelectedChapter = chapter;
  RefreshChapterSelection();
}

void UISystemCampaign::OnButtonNameFrame() {
  // The panel may report its choice later, so the callback holds a reference that can turn empty
  // rather than the bare pointer; a choice that comes after the screen is gone does nothing.
  if (UIModuleCampaignCatalogNavigator* panel = mNavigator.Get())
    panel->Open(mSelectedCatalog, [ref = Ref<UISystemCampaign>(this)](int32_t catalog) {
      if (UISystemCampaign* screen = ref.Get()) screen->SelectCatalogFromNavigator(catalog);
    });
}

void UISystemCampaign::OnToggleSkip(bool skip) {
  LocalSettings::skipDialogue(skip);
  ShowSkipMark(skip);
}

void UISystemCampaign::ShowSkipMark(bool skip) {
  // The checkmark is switched by hand because RefreshChapterSelection sets the toggle without
  // notification, so OnToggleSkip does not run and would not update it.
  if (Toggle* toggle = mToggleSkip.Get()) ShowCampaignPart(toggle->gameObject().Find("Checkmark"), skip);
}

void UISystemCampaign::OnButtonGuide() { PersistentGuides::ManuallyOpenGuide(GuideType::CampaignMenu); }

void UISystemCampaign::OnButtonClose() {
  // The screen lingers for a moment after Close, so a second tap in that time has to be ignored.
  if (closing()) return;
  Close(kCloseLinger);
  // The browser covers the hub (both are exclusive): the hub comes back into view.
  if (UISystemCastle* hub = UISystem::Get<UISystemCastle>()) hub->Show();
}

// ---- The catalog ---------------------------------------------------------------------

void UISystemCampaign::RefreshCatalog(bool reloadMap) {
  // The entries' objects hang below the map's anchors, so they are removed before the map is.
  // Clearing the list also frees the entries themselves: a ChapterEntry reference held across this
  // call is no longer valid.
  for (auto& entry : mChapterEntries)
    if (GameObject* go = entry->mRoot.Get()) Object::DestroyImmediate(go);
  mChapterEntries.clear();

  const int16_t difficulty = static_cast<int16_t>(shownDifficulty());
  if (Text* display = mDifficultyDisplay.Get())
    display->SetText(Localization::Get(TextFormat::Format("campaign_difficulty_display_{0}", difficulty)));
  // Runs on by itself while the rest of the catalog is built. It gets the catalog and difficulty
  // by value, so it can tell later whether they are still the ones on show.
  StartRoutine(LoadBackground(mSelectedCatalog, difficulty));

  if (reloadMap) {
    if (GameObject* old = mChapterMap.Get()) Object::DestroyImmediate(old);
    mChapterMap = nullptr;
    // The map depends on the catalog alone, and all its difficulties share the same anchors. If it
    // cannot be loaded, the old map is already gone and each chapter below is logged and skipped.
    const auto asset = ABM::TryLoad<TemplateAsset>(kMapBundle, TextFormat::Format(kMapAsset, mSelectedCatalog));
    if (asset && asset->get() && mChapterSection.Get()) {
      mChapterMap = Instantiate(*asset->get(), mChapterSection.Get(), false);
      if (GameObject* map = mChapterMap.Get()) map->SetSiblingIndex(0);  // below the tabs and toggle
    } else {
      Log::Warning("campaign: no chapter map for catalog {0}", mSelectedCatalog);
    }
  }

  GameObject* map = mChapterMap.Get();
  GameObject* source = mChapterTemplate.Get();
  // Counts the anchors used by the shown difficulty only. With rows of difficulty 1, 2, 1, 2 and
  // difficulty 2 shown, the second row takes child 0 and the fourth takes child 1.
  int placed = 0;
  for (const auto& row : ChapterTable::GetCampaignChapterOfCatalog(mSelectedCatalog)) {
    if (row->mDifficulty != difficulty) continue;
    if (!map || !source || placed >= map->childCount()) {
      Log::Warning("campaign: catalog {0} has no place on its map for chapter {1}", mSelectedCatalog, row->mKind);
      continue;
    }
    // The count moves on even if the copy then fails, so the chapters after it keep their own
    // places on the map.
    GameObject* anchor = map->GetChild(placed++);
    GameObject* object = Instantiate(*source, anchor, false);
    if (!object) continue;
    // Init hid the template, so a copy of it has to be switched on.
    object->SetActive(true);
    if (RectTransform* rect = object->GetComponent<RectTransform>()) rect->SetAnchoredPosition({0.0f, 0.0f});
    BuildChapterEntry(*object, row->mKind);
  }

  // The last argument gives the direction: -1 goes with the root for earlier catalogs, 1 with the
  // one for later catalogs, and 0 below with the tabs of the selected catalog itself. The roots
  // pass difficulty 0, the tabs their own.
  BubbleManager::AddBubble(mBubbleRootPrior.Get(), kCatalogBubbles, 0, mSelectedCatalog, -1);
  BubbleManager::AddBubble(mBubbleRootLater.Get(), kCatalogBubbles, 0, mSelectedCatalog, 1);
  if (UIModuleTabBar* tabs = mDifficultyTabs.Get()) {
    for (int i = 0; i < tabs->GetButtonsCount() && i < static_cast<int>(difficulties.size()); ++i) {
      TabBarButton* tab = tabs->GetTabButton(i);
      GameObject* bubble = tab && tab->mGO.Get() ? tab->mGO->Find("BubbleRoot") : nullptr;
      if (!bubble) continue;
      // The tab being viewed carries no bubble, since its chapters are already on screen. One left
      // from when another tab was open is taken off.
      if (i == mDifficultyIndex) BubbleManager::RemoveBubble(bubble);
      else
        BubbleManager::AddBubble(bubble, kCatalogBubbles,
                                 static_cast<int16_t>(difficulties[static_cast<std::size_t>(i)]), mSelectedCatalog, 0);
    }
  }
}

void UISystemCampaign::BuildChapterEntry(GameObject& object, int32_t chapter) {
  auto entry = std::make_unique<ChapterEntry>();
  entry->mOwner = this;
  entry->mKind = chapter;
  entry->mRoot = &object;
  entry->mPerformanceStarGrid = object.Find("Label/StarGrid");
  entry->mCaption = object.GetComponentAt<Text>("Label/Caption");
  entry->mHighlight = object.GetComponentAt<Image>("Label/Frame");
  entry->mButton = object.GetComponentAt<Button>("Button");
  entry->mIconComplete = object.Find("Button/IconComplete");
  // The frame starts fully transparent, so the first UpdateHighlight fades it in for the selected
  // chapter and leaves it unseen for the others.
  if (Image* frame = entry->mHighlight.Get()) frame->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
  const auto row = ChapterTable::Get(chapter);
  const int16_t difficulty = row ? row->mDifficulty : 0;
  // The template carries one pair of icons per difficulty, and only the matching pair survives:
  // difficulty 2 keeps Icon_2 and IconActive_2. A chapter without a row has difficulty 0, so all
  // three pairs go and both icon references stay empty.
  for (int i = 1; i <= 3; ++i) {
    GameObject* icon = object.Find(TextFormat::Format("Button/Icon_{0}", i));
    GameObject* active = object.Find(TextFormat::Format("Button/IconActive_{0}", i));
    if (i == difficulty) {
      entry->mIcon = icon ? icon->GetComponent<Image>() : nullptr;
      entry->mIconActive = active ? active->GetComponent<Image>() : nullptr;
    } else {
      if (icon) Object::DestroyImmediate(icon);
      if (active) Object::DestroyImmediate(active);
    }
  }
  // The handler keeps the chapter's number rather than the entry, because entries are thrown away
  // with each RefreshCatalog.
  if (Button* button = entry->mButton.Get())
    button->onClick().AddListener(Ref<Object>(this), [this, chapter] { SelectChapter(chapter); });
  RefreshChapterEntry(*entry);
  mChapterEntries.push_back(std::move(entry));
}

void UISystemCampaign::RefreshChapterEntry(ChapterEntry& entry) {
  // The record is copied into the entry, so the entry is a snapshot: later changes in
  // LocalCampaign show only after another refresh. mHasRecord tells a blank copy from a real
  // record whose fields are zero.
  const DataStructure::ChapterRecord* record = LocalCampaign::GetChapterRecord(entry.mKind);
  entry.mHasRecord = record != nullptr;
  entry.mRecord = record ? *record : DataStructure::ChapterRecord{};
  const auto row = ChapterTable::Get(entry.mKind);
  // A chapter not yet open is named locked and its shield drawn greyed.
  const bool locked = !row || !CampaignPrerequisiteMet(*row);
  if (Text* caption = entry.mCaption.Get())
    caption->SetText(Localization::Get(locked ? std::string("campaign_locked_chapter") : row->mNameKey));
  const bool attempted = entry.starsKnown();
  if (GameObject* grid = entry.mPerformanceStarGrid.Get()) {
    // An unattempted chapter hides the grid altogether, so that it does not look like a try that
    // earned no stars.
    grid->SetActive(attempted);
    if (attempted) UIHelper::SetupStarGrid(entry.mRecord.mPerformance, Defines::HighestChapterPerformance, grid);
  }
  const bool cleared = entry.cleared();
  for (Image* icon : {entry.mIcon.Get(), entry.mIconActive.Get()})
    ChapterMapParts::Tint(icon, locked ? ChapterMapParts::kLockedChapterTint : glm::vec4(1.0f));
  // A cleared chapter shows the completion icon in place of both shields, which is why
  // UpdateHighlight leaves the shields alone for it.
  ShowCampaignPart(entry.mIconComplete.Get(), cleared);
  ShowCampaignPart(entry.mIcon.Get() ? &entry.mIcon->gameObject() : nullptr, !cleared);
  ShowCampaignPart(entry.mIconActive.Get() ? &entry.mIconActive->gameObject() : nullptr, !cleared);
  if (GameObject* bubble = entry.mRoot.Get() ? entry.mRoot->Find("BubbleRoot") : nullptr)
    BubbleManager::AddBubble(bubble, BubbleCondition::CampaignNewChapter, entry.mKind, 0, 0);
}

// Selection fades the frame in and crossfades the plain icon to the active one, while every other
// entry is faded the opposite way. It therefore has to run over all entries, or the previous
// choice would stay lit.
void UISystemCampaign::UpdateHighlight(ChapterEntry& entry) {
  const bool selected = entry.mKind == mSelectedChapter;
  ChapterMapParts::TweenAlpha(entry.mHighlight.Get(), selected ? 1.0f : 0.0f, kHighlightDuration);
  if (!entry.cleared()) {
    ChapterMapParts::TweenAlpha(entry.mIcon.Get(), selected ? 0.0f : 1.0f, kHighlightDuration);
    ChapterMapParts::TweenAlpha(entry.mIconActive.Get(), selected ? 1.0f : 0.0f, kHighlightDuration);
  }
}

// ---- The chapter ---------------------------------------------------------------------

void UISystemCampaign::RefreshChapterSelection() {
  for (auto& entry : mChapterEntries) UpdateHighlight(*entry);
  // The row is missing when the difficulty has no chapters or the number is unknown. Both flags
  // start as false, so that case leaves both buttons off.
  const auto row = ChapterTable::Get(mSelectedChapter);
  bool canChallenge = false;
  bool canUseTicket = false;
  if (row) {
    const bool cleared = LocalCampaign::IsChapterCleared(row->mKind);
    if (Toggle* toggle = mToggleSkip.Get()) {
      // The skip toggle is offered on the harder difficulties at once, but on Normal only after
      // the chapter has been cleared.
      toggle->gameObject().SetActive(row->mDifficulty != static_cast<int16_t>(Difficulty::Normal) || cleared);
      // Set without notification, because this only shows the stored setting; a normal change
      // would call OnToggleSkip and write the same value back.
      toggle->SetIsOnWithoutNotify(LocalSettings::skipDialogue());
      ShowSkipMark(LocalSettings::skipDialogue());
    }
    if (Text* stamina = mStaminaLabel.Get()) stamina->SetText(std::to_string(row->mStaminaCost));
    if (Text* ticket = mTicketLabel.Get()) {
      const std::string cost = std::to_string(row->mBattleTicketCost);
      // The cost changes colour when the player holds too few tickets: with 2 held and a cost of 3
      // it is coloured, with 3 held it is plain.
      ticket->SetText(HeldBattleTickets() < row->mBattleTicketCost ? StringHelper::ColorString(cost, kShortTicketColor)
                                                                   : cost);
    }
    RefreshDrops(row->mKind, cleared);
    // Only the prerequisite decides here. Missing stamina, used-up clears or a shut nightmare
    // leave the button usable, so that a tap can explain the problem in a notice.
    canChallenge = CampaignPrerequisiteMet(*row);
    // Tickets are the exception to that: too few of them turn the button off, and
    // OnButtonUseTicket relies on this and does not count them again.
    canUseTicket = canChallenge && HeldBattleTickets() >= row->mBattleTicketCost;
  } else {
    // A chapter the table does not hold (or none, on a difficulty without chapters) shows
    // no costs and nothing to win, and cannot be played.
    if (UIModuleMerchandiseListing* listing = mDropListing.Get()) listing->Setup(std::span<const MerchInfo>(), true);
    if (Text* stamina = mStaminaLabel.Get()) stamina->SetText("-");
    if (Text* ticket = mTicketLabel.Get()) ticket->SetText("-");
    if (Toggle* toggle = mToggleSkip.Get()) toggle->gameObject().SetActive(false);
  }
  // Through the presentation, so that a button that cannot be used looks dimmed.
  ExtensionFunctions::SetInteractable(mButtonChallenge.Get(), canChallenge);
  ExtensionFunctions::SetInteractable(mButtonUseTicket.Get(), canUseTicket);
  RefreshClearLimit();
}

void UISystemCampaign::RefreshDrops(int32_t chapter, bool cleared) {
  UIModuleMerchandiseListing* listing = mDropListing.Get();
  if (!listing) return;
  const auto row = ChapterTable::Get(chapter);
  std::vector<MerchInfo> fixed;
  std::vector<MerchInfo> possible;
  if (row && row->mDesc) {
    for (const auto& merch : row->mDesc->mFixedRewards.mRewards)
      if (merch && merch->mType != MerchType::Nothing) fixed.push_back(*merch);
    for (const auto& merch : row->mDesc->AllPossibleDrops(true, 0, true))
      if (merch && merch->mType != MerchType::Nothing) possible.push_back(*merch);
  }
  std::vector<MerchInfo> shown;
  // Rewards for the first clear lead the list until they are earned and then move to the end. With
  // 2 fixed and 5 possible drops, the fixed ones sit at 0 and 1 before the clear, and at 5 and 6
  // after it.
  const std::size_t fixedStart = cleared ? possible.size() : 0;
  if (cleared) {
    shown = possible;
    shown.insert(shown.end(), fixed.begin(), fixed.end());
  } else {
    shown = fixed;
    shown.insert(shown.end(), possible.begin(), possible.end());
  }
  listing->Setup(std::span<const MerchInfo>(shown), true);
  std::size_t index = 0;
  listing->Foreach([&](const MerchInfo&, RectTransform* cell) {
    const bool isFixed = index >= fixedStart && index < fixedStart + fixed.size();
    // Counted before the test for a missing cell, so the index stays in step with the list even
    // when a cell is skipped.
    ++index;
    if (!cell) return;
    GameObject& object = cell->gameObject();
    if (!isFixed) ShowCampaignPart(object.Find("NumberTag"), false);
    ShowCampaignPart(object.Find("FirstClear"), isFixed);
    if (Text* tag = isFixed ? object.GetComponentAt<Text>("FirstClear/Label") : nullptr)
      tag->SetText(Localization::Get("campaign_first_clear"));
    // After the clear the fixed rewards stay listed but are marked as claimed, so the player still
    // sees what the chapter gave.
    ShowCampaignPart(object.Find("FirstClearClaimed"), isFixed && cleared);
  });
  if (UIModuleGridAnimation* grid =
          gameObject().GetComponentAt<UIModuleGridAnimation>("DropSection/Scroll/Viewport/Layout"))
    grid->PlayTransitionIn();
}

// Touches only the limit line, so a purchase or a return of focus can call it without rebuilding
// the map or the drops.
void UISystemCampaign::RefreshClearLimit() {
  // A chapter without a daily limit shows no limit line rather than "- / -".
  const bool limited = LocalCampaign::HasClearLimit(mSelectedChapter);
  ShowCampaignPart(mClearLimit.Get(), limited);
  ShowCampaignPart(mClearLimitPurchase.Get(), limited);
  if (Text* label = mClearLimitLabel.Get())
    label->SetText(
        limited ? TextFormat::Format("{0}/{1}", LocalCampaign::GetRemainClearTimes(mSelectedChapter), kClearsPerDay)
                : std::string("- / -"));
}

void UISystemCampaign::RefreshCatalogRewards() {
  // Adds up the stars of the entries now on the map, so the total covers one catalog at one
  // difficulty. Records of 3 and 2 stars and a chapter without a record make 5.
  int32_t performance = 0;
  bool starsKnown = false;
  for (const auto& entry : mChapterEntries)
    if (entry->mHasRecord) {
      performance += entry->mRecord.mPerformance;
      starsKnown = starsKnown || entry->starsKnown();
    }
  // Stars arrive only with records that carry them; without any, the total is unknown
  // and is hidden with its bar instead of reading 0 beside cleared chapters.
  ShowCampaignPart(mPerformanceRoot.Get(), starsKnown);
  if (Text* label = mPerformanceLabel.Get()) label->SetText(std::to_string(performance));
  if (UIModuleSliderAnimation* slider = mPerformanceSlider.Get()) {
    ShowCampaignPart(&slider->gameObject(), starsKnown);
    // Both numbers are converted before the division; as whole numbers, any total short of the
    // maximum would come out as 0 and leave the bar empty.
    slider->AnimateTo(static_cast<float>(performance) / static_cast<float>(Defines::HighestCatalogPerformance));
  }

  const int16_t difficulty = static_cast<int16_t>(shownDifficulty());
  for (auto& entry : mRewardEntries) {
    const std::size_t index = static_cast<std::size_t>(entry->mIndex);
    // A chest beyond the table of thresholds asks for the full star total instead of reading past
    // its end.
    const int32_t needed = index < Defines::CatalogRewardPerformance.size() ? Defines::CatalogRewardPerformance[index]
                                                                            : Defines::HighestCatalogPerformance;
    const DataStructure::ChapterCatalogReward* reward = LocalCampaign::GetChapterReward(mSelectedCatalog, difficulty);
    // With no reward record the chest counts as not yet claimed, and the star total alone decides
    // whether it can be opened. Show also stores the state that OnButtonChest later passes to the
    // popup.
    entry->Show(ChapterMapParts::ChestStatus(performance, needed, reward && reward->mStatus[0]),
                BubbleCondition::CampaignCatalogRewardAvailableAtIndex, difficulty, mSelectedCatalog);
  }
  if (Animator* animator = mCatalogRewardsAnimator.Get()) animator->SetTrigger("Refresh");
}

Routine UISystemCampaign::LoadBackground(int32_t catalog, int16_t difficulty) {
  // The copy shows the old picture until the new one is ready, then fades it in.
  Ref<RawImage> picture = ChapterMapParts::BeginBackgroundSwap(mBackground.Get(), kBackgroundFade);
  if (!picture) co_return;
  // The new copy takes over before the wait, so a further swap begun in the meantime starts from
  // it and not from the picture being replaced.
  mBackground = picture;
  const std::string name = TextFormat::Format(kCatalogPicture, catalog, difficulty);
  // Pictures come with the art bundle, registered at start: the request is settled by
  // the next frame.
  co_await NextFrame();
  // The player may have moved on during the wait. If catalog 3 was chosen while the routine for
  // catalog 2 was waiting, this one stops and leaves the picture to the newer routine.
  if (catalog != mSelectedCatalog || difficulty != static_cast<int16_t>(shownDifficulty())) co_return;
  ChapterMapParts::FadeInBackground(picture.Get(), name, kBackgroundFade);
}

// ---- Battles -------------------------------------------------------------------------

void UISystemCampaign::OnButtonChallenge() {
  const auto row = ChapterTable::Get(mSelectedChapter);
  if (!row) return;
  // The checks run in a fixed order and the first that fails gives the only notice, so a player
  // short of both stamina and clears hears about the stamina.
  if (LocalPlayer::stamina() < row->mStaminaCost)
    return CampaignNotice(Localization::Get("chapter_start_not_enough_stamina"));
  // The remaining count only has meaning for a chapter with a limit, so that is asked first;
  // otherwise an unlimited chapter could be refused.
  if (LocalCampaign::HasClearLimit(row->mKind) && LocalCampaign::GetRemainClearTimes(row->mKind) < 1)
    return CampaignNotice(Localization::Get("campaign_clear_times_expired"));
  if (row->mDifficulty >= kNightmareDifficulty && row->mCategory == ChapterCategory::Campaign && !IsNightmareUnlocked())
    return CampaignNotice(Localization::Get("campaign_nightmare_unlock_require") + "\n" + NightmareExplanation());
  // The battle starts from the entrance, opened by name as the hub's battle button does.
  (void)RegisteredScreen::OpenScene("UISystemBattleEntrance2", "BattleEntrance2",
                                    {static_cast<int32_t>(BattleMode::Campaign), row->mKind, 0});
}

void UISystemCampaign::OnButtonUseTicket() {
  const auto row = ChapterTable::Get(mSelectedChapter);
  if (!row) return;
  if (LocalPlayer::stamina() < row->mStaminaCost)
    return CampaignNotice(Localization::Get("chapter_start_not_enough_stamina"));
  // Tickets skip the fight, so the chapter must have been played well before: a performance of 2
  // is refused, 3 is accepted.
  if (LocalCampaign::ChapterPerformance(row->mKind) <= 2)
    return CampaignNotice(Localization::Get("use_battle_ticket_inapplicable"));
  if (LocalCampaign::HasClearLimit(row->mKind) && LocalCampaign::GetRemainClearTimes(row->mKind) <= 0)
    return CampaignNotice(Localization::Get("campaign_clear_times_expired"));
  UISystemPopupBox* box = UISystemPopupBox::Show(
      TextFormat::Format(Localization::Get("use_battle_ticket_confirm"),
                         UIHelper::GetResourceTagRichText(MerchType::BattleTicket, 0, row->mBattleTicketCost)));
  if (!box) return;
  // Nothing is sent until the player agrees; declining leaves stamina, tickets and clears
  // untouched.
  box->OnDecision.AddListener(Ref<Object>(this), [this](bool ok) {
    if (ok) ConfirmUseTicket();
  });
}

void UISystemCampaign::ConfirmUseTicket() {
  // Only sends the request. The result comes back through HandleUseTicket, which shows the loot
  // and redraws the chapter.
  ServerRequest::BattleUseTicket(BattleMode::Campaign, mSelectedChapter);
  // Remembered so that the next opening without a chapter returns to the one the tickets were
  // spent on.
  StoreChapter(mSelectedChapter);
}

void UISystemCampaign::HandleUseTicket(NetReader& reader) {
  // The loot is read straight from the message. The refresh after it brings the ticket cost's
  // colour, the ticket button and the remaining clears up to date.
  UISystemBattleTicketResult::Show(0, UISystemBattleTicketResult::ReadTicketLoot(reader));
  RefreshChapterSelection();
}

void UISystemCampaign::OnButtonPurchase() {
  const int32_t chapter = mSelectedChapter;
  // More clears are sold only once some have been used: with 3 left the player is told the count
  // is full, with 2 left the purchase can go ahead.
  if (LocalCampaign::GetRemainClearTimes(chapter) > 2)
    return CampaignNotice(Localization::Get("campaign_clear_times_full"));
  const int32_t purchased = LocalCampaign::GetPurchaseTimes(chapter);
  // The number of purchases made so far goes to the popup. Once it reaches kMaxPurchases, the
  // player gets a notice instead.
  if (purchased < kMaxPurchases) {
    const auto row = ChapterTable::Get(chapter);
    UISystemPurchaseClearTimesPopup::Show(chapter, purchased, CampaignChapterName(row.get()));
    return;
  }
  CampaignNotice(Localization::Get("campaign_purchase_times_full"));
}

void UISystemCampaign::OnSpecialChapterPurchased() { RefreshClearLimit(); }

// ---- Catalog rewards -----------------------------------------------------------------

void UISystemCampaign::OnButtonChest() {
  // PostInit binds at most one chest, so the first entry is the only one. The popup gets its last
  // shown state together with the catalog and difficulty on view.
  if (mRewardEntries.empty()) return;
  const CatalogRewardEntry& chest = *mRewardEntries.front();
  (void)UISystemCatalogRewardPopup::Show(chest.mIndex, mSelectedCatalog, static_cast<int16_t>(shownDifficulty()),
                                         chest.mStatus, UISystemCatalogRewardPopup::RewardType::Campaign, 0);
}

void UISystemCampaign::HandleRewardAccept(NetReader& reader) {
  // The fields must be read in this order and width, the catalog as 32 bits and then the
  // difficulty as 16, or the values come out wrong.
  const int32_t catalog = reader.ReadI32();
  const int16_t difficulty = reader.ReadI16();
  // A reply for a catalog or difficulty no longer on view needs no redraw, because selecting it
  // again refreshes its rewards anyway.
  if (catalog == mSelectedCatalog && difficulty == static_cast<int16_t>(shownDifficulty())) RefreshCatalogRewards();
}
