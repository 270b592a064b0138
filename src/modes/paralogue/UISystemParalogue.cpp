/*
 * Runs the Paralogue screen as a chain of selections: the carousel picks a catalog, the catalog
 * fills the tab bar, and the chosen tab decides the chapter whose texts, drops, rewards and
 * buttons are shown. mSelectedChapter is the state the whole chain shares, and it is set before
 * the tabs are built so that they can open on it. Init wires the listeners and PostInit makes the
 * first selection, which sets the chain going. A sweep is sent from here and answered through
 * HandleBattleUseTicket, with a flag linking the two; a challenge hands over to the battle
 * entrance.
 */
#include "modes/paralogue/UISystemParalogue.h"

#include <vector>

#include "battle/screens/BattleEntranceReturn.h"
#include "battle/screens/UISystemBattleTicketResult.h"
#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/AccountInfo.h"
#include "model/BattleMode.h"
#include "model/ServerRequestBattle.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/StringHelper.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/RawImage.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "state/LocalCampaign.h"
#include "state/LocalPlayer.h"
#include "state/LocalVip.h"
#include "tables/DropTable.h"
#include "tables/PawnTable.h"
#include "tables/VipPrivilegeTable.h"
#include "ui/framework/ActionHelper.h"
#include "ui/framework/NavigationTray.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/Tweeners.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UIModuleBanner.h"
#include "ui/widgets/UIModuleMerchandiseListing.h"
#include "ui/widgets/UIModuleNewTabBar.h"
#include "ui/widgets/UIModuleResourcePanel.h"

namespace {

// A Paralogue chapter's id is this base plus catalog times 1000 plus its index: 1002003 is chapter
// 3 of catalog 2. Campaign chapters are written without the base.
constexpr int32_t kChapterBase = 1000000;
constexpr float kLoopFade = 1.0f;

// Before the account has arrived the progress reads 0, which keeps chapters with a positive
// prerequisite locked.
int32_t CurrentChapter() {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  return account ? account->mCurrentChapter : 0;
}

void SetText(const Ref<Text>& label, const std::string& text) {
  if (Text* t = label.Get()) t->SetText(text);
}

void SetInteractable(const Ref<Button>& button, bool on) {
  if (Button* b = button.Get()) ExtensionFunctions::SetInteractable(b, on);
}

// May return null when no box could be shown, so a caller that adds a listener has to check first.
UISystemPopupBox* Notice(std::string_view key, int layout) {
  UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get(key));
  if (box) box->SetButtonLayout(layout);
  return box;
}

// "{0}" and "{1}" of the unlock texts: a chapter number as its catalog and index.
std::string ChapterText(std::string_view key, int32_t chapter) {
  // Expects a number without the Paralogue base: 12005 gives 12 and 5.
  return TextFormat::Format(Localization::Get(key), chapter / 1000, chapter % 1000);
}

// A missing root, path or component gives an empty reference, which the setters above pass over,
// so an incomplete scene loses a widget and not the screen.
template <class T>
Ref<T> At(GameObject* root, std::string_view path) {
  return Ref<T>(root ? root->GetComponentAt<T>(path) : nullptr);
}

}  // namespace

// ---- Content ----------------------------------------------------------------------------

void UISystemParalogue::Content::SetTitle(const std::string& text) const { SetText(mTitle, text); }
void UISystemParalogue::Content::SetDesc(const std::string& text) const { SetText(mDesc, text); }
void UISystemParalogue::Content::SetTicketCount(const std::string& text) const {
  SetText(mParalogueTicketCounts, text);
}
void UISystemParalogue::Content::SetChallengeInteractable(bool on) const { SetInteractable(mBtnChallenge, on); }
void UISystemParalogue::Content::SetUseTicketInteractable(bool on) const { SetInteractable(mBtnUseTicket, on); }

// ---- Rules ------------------------------------------------------------------------------

bool UISystemParalogue::IsCatalogUnlocked(int32_t catalog) {
  return ParalogueTable::IsCatalogUnLock(catalog, CurrentChapter());
}

// The catalog's first chapter opens by campaign progress, the later ones by a cleared
// prerequisite. A chapter already cleared stays open even if its prerequisite is not.
bool UISystemParalogue::CanChallenge(const ParalogueTable::Data& row) {
  const auto rows = ParalogueTable::GetChaptersByCatalog(ParalogueTable::GetCatalogFromChapter(row.mChapter));
  if (!rows || rows->empty()) return false;
  if (rows->front()->mChapter == row.mChapter) return CurrentChapter() >= row.mPrerequisite;
  return LocalCampaign::IsChapterCleared(row.mPrerequisite) || LocalCampaign::IsChapterCleared(row.mChapter);
}

// An empty text means there is nothing to announce: the chapter is cleared, or the row does not
// exist. Otherwise the text tells either what unlocks the chapter or that its first clear is free.
std::string UISystemParalogue::TabText(const ParalogueTable::Rows& rows, size_t k) {
  if (k >= rows.size() || !rows[k]) return "";
  const ParalogueTable::Data& row = *rows[k];
  const bool cleared = LocalCampaign::IsChapterCleared(row.mChapter);
  // The first row's prerequisite is a campaign chapter, so it is compared with the player's
  // progress and printed without removing the base.
  if (k == 0) {
    const int32_t p = row.mPrerequisite;
    if (CurrentChapter() < p) return ChapterText("paralogue_unlock_text0", p);
    return cleared ? "" : ChapterText("paralogue_first_clear_free", p);
  }
  // Later rows require a Paralogue chapter, whose base has to go before printing: 1002003 becomes
  // 2003, shown as 2 and 3.
  const int32_t q = row.mPrerequisite - kChapterBase;
  // The lock follows the row before this one in the list; the prerequisite only supplies the
  // numbers in the text.
  if (!rows[k - 1] || !LocalCampaign::IsChapterCleared(rows[k - 1]->mChapter))
    return ChapterText("paralogue_unlock_text1", q);
  return cleared ? "" : ChapterText("paralogue_first_clear_free", q);
}

// Finds the VIP level to name in the sweep notice, starting above the player's own. At level 3,
// with the privilege at 0 for level 4 and set for level 5, the answer is 5.
int32_t UISystemParalogue::SweepUnlockLevel() {
  // Bounded by the table: the walk stops at the first level without a privilege row.
  for (int32_t level = LocalVip::Level() + 1;; ++level) {
    if (!VipPrivilegeTable::Get(level)) return level;
    if (VipPrivilegeTable::GetPrivilegeParam1(level, VipPrivilegeType::ParalogueWiping) != 0) return level;
  }
}

// ---- Life ---------------------------------------------------------------------------------

void UISystemParalogue::Show(int32_t chapter) {
  // A chapter below 1 means that none is given, and PostInit then falls back on the stored one.
  // The value has to be set before the load, as the scene takes no argument.
  mPreviouslyBattleChapter = chapter;
  (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive);
}

void UISystemParalogue::Register() {
  auto registration = ComponentRegistry::Register<UISystemParalogue>(kTypeName);
  UISystem::AddProperties(registration)
      .EntryPoint("OnButtonChallenge", &UISystemParalogue::OnButtonChallenge)
      .EntryPoint("OnButtonUseTicket", &UISystemParalogue::OnButtonUseTicket)
      .EntryPoint("OnButtonTicketAdd", &UISystemParalogue::OnButtonTicketAdd)
      .EntryPoint("OnButtonClose", &UISystemParalogue::OnButtonClose);
  RegisteredScreen::RegisterShow(kTypeName,
                                 [](const RegisteredScreen::ShowArguments& arguments) { Show(arguments.value0); });
}

// The key includes the player's guid, so accounts sharing a device keep separate last chapters.
void UISystemParalogue::StoreChapter(int32_t chapter) {
  Preferences::SetInt(TextFormat::Format(kLastChapterKey, LocalPlayer::guid()), chapter);
}

void UISystemParalogue::Init() {
  GameObject* root = &gameObject();
  mLoop = At<AudioSource>(root, "Loop");

  GameObject* chapters = root->Find("Chapters");
  mChapter.mUIModuleBanner = At<UIModuleBanner>(chapters, "Viewport/Content");
  mChapter.mChapterTitle = At<Text>(chapters, "Caption/Label");
  // Needed before the carousel loop below, and again in PostInit to check the catalog's range.
  mChapter.mMaxCatalog = ParalogueTable::GetMaxCatalog();

  GameObject* catalog = root->Find("Catalog");
  mCatalog.mRoot = Ref<GameObject>(catalog);
  mCatalog.mNewTabBar = At<UIModuleNewTabBar>(catalog, "Viewport/Content");

  GameObject* content = root->Find("Content");
  mContent.mTitle = At<Text>(content, "Bg/BgTitle/Title");
  mContent.mDesc = At<Text>(content, "Bg/Desc");
  mContent.mMerchants0 = At<UIModuleMerchandiseListing>(content, "Bg/Scroll0");
  mContent.mMerchants1 = At<UIModuleMerchandiseListing>(content, "Bg/Scroll1");
  GameObject* info = content ? content->Find("Bg/Info") : nullptr;
  mContent.mBtnTicketAdd = At<Button>(info, "ParalogueTicket/Icon");
  mContent.mParalogueTicketCounts = At<Text>(info, "ParalogueTicket/Label");
  mContent.mStaminaConsume = At<Text>(info, "Stamina/Label");
  mContent.mBtnUseTicket = At<Button>(info, "ButtonUseTicket");
  mContent.mSweepingTicket = At<Text>(info, "ButtonUseTicket/Ticket/Label");
  mContent.mBtnChallenge = At<Button>(info, "ButtonChallenge");

  const Ref<Object> self(this);
  // The reference to this screen goes along with every listener, and a button missing from the
  // scene is simply not wired.
  const auto wire = [&self, this](const Ref<Button>& button, void (UISystemParalogue::*handler)()) {
    if (Button* b = button.Get()) b->onClick().AddListener(self, [this, handler] { (this->*handler)(); });
  };
  wire(mContent.mBtnTicketAdd, &UISystemParalogue::OnButtonTicketAdd);
  wire(mContent.mBtnUseTicket, &UISystemParalogue::OnButtonUseTicket);
  wire(mContent.mBtnChallenge, &UISystemParalogue::OnButtonChallenge);
  wire(At<Button>(root, "ButtonClose"), &UISystemParalogue::OnButtonClose);
  SetText(At<Text>(root, "Content/Bg/Info/ButtonChallenge/Label"), Localization::Get("paralogue_challenge"));
  SetText(At<Text>(root, "Content/Bg/Info/ButtonUseTicket/Label"), Localization::Get("paralogue_sweep"));
  SetText(At<Text>(root, "Content/Bg/Caption0"), Localization::Get("paralogue_first_clear_rewards"));
  SetText(At<Text>(root, "Content/Bg/Caption1"), Localization::Get("paralogue_possible_drops"));

  // 1. The carousel: a picture per catalog, locked ones with the campaign chapter to reach.
  if (UIModuleBanner* banner = mChapter.mUIModuleBanner.Get()) {
    // Catalogs count from 1, and that number is the entry's index: SelectIndex takes it and the
    // change listener receives it.
    for (int32_t c = 1; c <= mChapter.mMaxCatalog; ++c) {
      UIModuleBanner::Entry* entry = banner->AddChild(c, TextFormat::Format("S_Battle_Level_{0}", c));
      if (!entry) continue;
      if (GameObject* object = entry->gameObject()) object->SetName(TextFormat::Format("Catalog{0}", c));
      // Unlocked catalogs keep their plain picture; only the others get the lock and the text
      // below.
      if (IsCatalogUnlocked(c)) continue;
      entry->SetLocked(true);
      entry->SetText(ChapterText("paralogue_unlock_text0", ParalogueTable::GetCatalogUnlock(c)));
    }
    // 2. Carousel and tab changes.
    banner->OnCurrentIndexChange.AddListener(self, [this](int catalog) { OnCatalogChange(catalog); });
  }
  if (UIModuleNewTabBar* bar = mCatalog.mNewTabBar.Get()) {
    // The tab's tag is the chapter's id, so the listener receives a chapter and not a position in
    // the bar.
    bar->OnTabChange.AddListener(self, [this](int chapter) { OnTabChange(chapter); });
    // The presenter's half-length picture in its base look (the sample heroes' whole
    // portraits come only with their skins).
    bar->OnPortraitSet.AddListener(self, [](RawImage& image, int kind) {
      if (const auto hero = PawnTable::Get(kind)) UIHelper::SetupHalfPortrait(*hero, 0, &image, nullptr);
    });
  }
  // 4. The sweep's reply.
  ServerProxyManager::worldServerProxy().Subscribe(PlayerMessage::BattleUseTicket, this,
                                                   &UISystemParalogue::HandleBattleUseTicket);
  // A change in the tickets redraws only the count and the sweep button, not the whole content.
  mTickets.Listen(self, [this] { RefreshTicket(); });
}

// Picks the chapter to open on: the one given to Show, else the stored one, else chapter 1 of
// catalog 1, and at last the table's first. It runs after Init because the selection relies on the
// listeners added there.
void UISystemParalogue::PostInit() {
  Row row;
  if (mPreviouslyBattleChapter < 1) {
    const int32_t stored = Preferences::GetInt(TextFormat::Format(kLastChapterKey, LocalPlayer::guid()), 0);
    row = ParalogueTable::Get(stored);
    // Nothing stored reads as 0, which has no row in the usual numbering; 1000000 + 1000 + 1 is
    // then tried, the first chapter of catalog 1.
    if (!row) row = ParalogueTable::Get(kChapterBase + 1000 + 1);
  } else {
    row = ParalogueTable::Get(mPreviouslyBattleChapter);
    // The chapter passed in also becomes the stored one, so the next opening without a chapter
    // returns to it.
    StoreChapter(mPreviouslyBattleChapter);
  }
  if (!row) row = ParalogueTable::GetFirstChapter();
  mSelectedChapter = row;
  int32_t catalog = row ? ParalogueTable::GetCatalogFromChapter(row->mChapter) : 1;
  // A catalog outside the carousel falls back to the first, since there would be no entry to
  // select.
  if (catalog < 1 || catalog > mChapter.mMaxCatalog) catalog = 1;
  // With a carousel, the selection reaches OnCatalogChange through its listener; without one the
  // call is made directly, so the tabs are built either way.
  if (UIModuleBanner* banner = mChapter.mUIModuleBanner.Get()) banner->SelectIndex(catalog);
  else OnCatalogChange(catalog);
}

void UISystemParalogue::Tick(float) {
  // Tickets belong to the account, so nothing is asked for or drawn until it is there.
  if (!LocalPlayer::accountInfo()) return;
  (void)mTickets.RequestRefreshIfDue();
  // The counts also change with battles and purchases: the line follows them.
  RefreshTicket();
}

void UISystemParalogue::TransitionIn() {
  AnimatedScreen::TransitionIn();
  UIModuleResourcePanel::SetDropDownInvisibility(false);
}

void UISystemParalogue::TransitionOut() {
  AnimatedScreen::TransitionOut();
  // The loop fades over one second instead of being cut off when the scene goes.
  if (AudioSource* loop = mLoop.Get()) StartRoutine(Tweeners::AudioFadeOut(*loop, kLoopFade));
}

// ---- Catalogs, tabs, content -----------------------------------------------------------

void UISystemParalogue::OnCatalogChange(int32_t catalog) {
  SetText(mChapter.mChapterTitle, TextFormat::Format(Localization::Get("paralogue_catalog_title"),
                                                     StringHelper::CampaignCatalogString(catalog)));
  // A selection already inside this catalog is kept, which lets the chapter chosen in PostInit
  // survive the first change. Otherwise the catalog's first chapter is taken, 1003001 for catalog
  // 3; if that row is missing, the old selection stays.
  if (!mSelectedChapter || ParalogueTable::GetCatalogFromChapter(mSelectedChapter->mChapter) != catalog)
    if (Row first = ParalogueTable::Get(kChapterBase + catalog * 1000 + 1)) mSelectedChapter = first;
  RebuildTabs(catalog);
}

// Builds the tabs from nothing for each catalog, then selects one, and that selection is what
// brings the content up to date.
void UISystemParalogue::RebuildTabs(int32_t catalog) {
  UIModuleNewTabBar* bar = mCatalog.mNewTabBar.Get();
  // Without a tab bar no selection would follow, so the content is refreshed directly.
  if (!bar) return RefreshContent();
  bar->Clear();
  const auto rows = ParalogueTable::GetChaptersByCatalog(catalog);
  if (!rows || rows->empty()) return;
  for (size_t k = 0; k < rows->size(); ++k) {
    const ParalogueTable::Data* row = (*rows)[k].get();
    if (!row) continue;
    UIModuleNewTabBar::TabButton* tab = bar->AddButton1(row->mChapter, row->mPresenter, "");
    if (!tab) continue;
    tab->mGO->SetName(TextFormat::Format("Tab{0}", k));
    const bool cleared = LocalCampaign::IsChapterCleared(row->mChapter);
    if (GameObject* mark = tab->mGO->FindDeep("FirstClear")) mark->SetActive(cleared);
    // Two separate marks: the tab looks locked until its chapter is cleared, whereas the lock icon
    // shows only while the chapter before it, or the campaign for the first tab, still bars the
    // way.
    tab->SetLocked(!cleared);
    // The same rule as in TabText, so the icon and the unlock text appear together; a change to
    // one has to be made in both.
    const bool locked = k == 0 ? CurrentChapter() < row->mPrerequisite
                               : !(*rows)[k - 1] || !LocalCampaign::IsChapterCleared((*rows)[k - 1]->mChapter);
    tab->SetLockIconVisible(locked);
    tab->SetText(TabText(*rows, k));
  }
  const int32_t selected = mSelectedChapter ? mSelectedChapter->mChapter : 0;
  // The remembered chapter is selected only if it has a tab here; otherwise the bar picks its own
  // default.
  if (bar->GetButtonByTag(selected)) bar->SelectTabIndex(selected);
  else bar->SelectTabIndexDefault();
}

void UISystemParalogue::OnTabChange(int32_t chapter) {
  // An id without a row leaves the previous chapter selected, and the content is drawn for that
  // one.
  if (Row row = ParalogueTable::Get(chapter)) mSelectedChapter = row;
  RefreshContent();
}

void UISystemParalogue::RefreshContent() {
  const ParalogueTable::Data* row = mSelectedChapter.get();
  if (!row) return;
  mContent.SetTitle(Localization::Get(row->mNameKey));
  mContent.SetDesc(Localization::Get(row->mDescKey));

  // The drops are copied into a list of plain values, leaving out null entries, because the grid
  // takes values and not pointers.
  std::vector<MerchInfo> drops;
  for (const auto& drop : DropTable::AllPossibleDrops(row->mDropID, true))
    if (drop) drops.push_back(*drop);
  if (UIModuleMerchandiseListing* grid = mContent.mMerchants1.Get()) grid->Setup(&drops, true);

  const bool cleared = LocalCampaign::IsChapterCleared(row->mChapter);
  std::vector<MerchInfo> rewards;
  for (const auto& reward : row->mRewards)
    if (reward) rewards.push_back(*reward);
  if (UIModuleMerchandiseListing* grid = mContent.mMerchants0.Get()) {
    grid->Setup(&rewards, true);
    // Comes after Setup, as the marks sit on the cells Setup fills. The mark is set both ways, so
    // a cell reused from a cleared chapter loses it again.
    grid->Foreach([cleared](const MerchInfo&, RectTransform* cell) {
      if (GameObject* mark = cell ? cell->gameObject().FindDeep("FirstClearClaimed") : nullptr)
        mark->SetActive(cleared);
    });
  }

  // The buttons are updated only for a chapter found in its own catalog's list, the list
  // CanChallenge judges by.
  const auto rows = ParalogueTable::GetChaptersByCatalog(ParalogueTable::GetCatalogFromChapter(row->mChapter));
  bool found = false;
  if (rows)
    for (const auto& r : *rows) found = found || (r && r->mChapter == row->mChapter);
  if (!found) return;
  mContent.SetChallengeInteractable(CanChallenge(*row));
  RefreshTicket();
}

// Sweeping needs a cleared chapter and at least one ticket; the VIP privilege is not checked here
// but on the tap, where a notice can name the level required.
void UISystemParalogue::RefreshTicket() {
  mContent.SetTicketCount(mTickets.CountText());
  const bool cleared = mSelectedChapter && LocalCampaign::IsChapterCleared(mSelectedChapter->mChapter);
  mContent.SetUseTicketInteractable(cleared && mTickets.Held() > 0);
}

// ---- Buttons ------------------------------------------------------------------------------

void UISystemParalogue::OnButtonChallenge() {
  const ParalogueTable::Data* row = mSelectedChapter.get();
  if (!row || closing()) return;
  // Tickets are asked for only once the chapter is cleared: a first attempt goes through with none
  // held, as the tab's free first clear promises.
  if (LocalCampaign::IsChapterCleared(row->mChapter) && mTickets.Held() < 1) {
    UISystemPopupBox* box = Notice("chapter_start_not_enough_ticket", 2);
    if (box)
      box->OnDecision.AddListener(Ref<Object>(this), [](bool ok) {
        // Only an accepted box leads on to the purchase popup; declining just closes the notice.
        if (ok) (void)ActionHelper::DoAction({ActionHelper::ActionType::PurchaseGoldPopup, 0, 0});
      });
    return;
  }
  BattleEntranceReturn::Open(*this, BattleMode::Paralogue, row->mChapter, 0);
}

// Checks in order: a sweep already under way, tickets, a cleared chapter, the VIP privilege. The
// first one that fails decides which notice is shown, so a player lacking both tickets and
// privilege hears about the tickets.
void UISystemParalogue::OnButtonUseTicket() {
  const ParalogueTable::Data* row = mSelectedChapter.get();
  if (!row || mContent.mUseTicketInProgress) return;
  if (mTickets.Held() < 1) return (void)Notice("chapter_start_not_enough_ticket", 1);
  if (!LocalCampaign::IsChapterCleared(row->mChapter)) return (void)Notice("use_battle_ticket_inapplicable_para", 1);
  if (VipPrivilegeTable::GetPrivilegeParam1(LocalVip::Level(), VipPrivilegeType::ParalogueWiping) != 0) {
    // Set before sending, since the reply handler ignores any reply that arrives while this is
    // false. It also holds back further taps until the answer comes.
    mContent.mUseTicketInProgress = true;
    ServerRequest::BattleUseTicket(BattleMode::Paralogue, row->mChapter);
    // A swept chapter counts as the last one played, so the next opening without a chapter returns
    // to it.
    StoreChapter(row->mChapter);
    return;
  }
  if (UISystemPopupBox* box =
          UISystemPopupBox::Show(TextFormat::Format(Localization::Get("chapter_start_vip_limit"), SweepUnlockLevel())))
    box->SetButtonLayout(1);
}

void UISystemParalogue::OnButtonTicketAdd() { mTickets.Purchase(); }

void UISystemParalogue::OnButtonClose() {
  // The tray must be called once per closing, so a repeated tap stops here.
  if (closing()) return;
  Close(kCloseLinger);
  if (NavigationTray* tray = NavigationTray::Get()) tray->OnButtonAdventure();
}

void UISystemParalogue::HandleBattleUseTicket(NetReader& reader) {
  // A sweep's reply also answers other screens' ticket uses: only this screen's counts.
  if (!mContent.mUseTicketInProgress) return;
  // Cleared before the result is shown, which makes the sweep button usable again and leaves later
  // replies to the screens that asked for them.
  mContent.mUseTicketInProgress = false;
  UISystemBattleTicketResult::Show(0, UISystemBattleTicketResult::ReadTicketLoot(reader));
  // The sweep has changed the ticket count, so the buttons are judged again along with the
  // content.
  RefreshContent();
}
