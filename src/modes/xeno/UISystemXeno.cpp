/*
 * Runs the event's chapter map, from opening its scene to starting a battle. Show leaves the event
 * and chapter in static fields and loads the scene; Init then binds widgets and listeners, and
 * PostInit picks the chapter and fills the sections. What is drawn follows from the selected
 * catalog, difficulty index and chapter. RefreshCatalog rebuilds the chapter entries, while the
 * highlights and the chests' star total are read from those entries, so it has to run before the
 * refreshes of either.
 */
#include "modes/xeno/UISystemXeno.h"

#include <algorithm>

#include "battle/screens/UISystemBattleEntrance.h"
#include "core/ABM.h"
#include "core/Defines.h"
#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "hub/UISystemCatalogRewardPopup.h"
#include "model/BattleMode.h"
#include "modes/xeno/XenoChapterRules.h"
#include "net/NetReader.h"
#include "net/PlayerMessage.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "net/StringHelper.h"
#include "net/TcpServerProxy.h"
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
#include "state/LocalPlayer.h"
#include "state/LocalSettings.h"
#include "state/LocalXeno.h"
#include "tables/MerchType.h"
#include "tables/XenoChapterRewardTable.h"
#include "tables/XenoTable.h"
#include "ui/framework/BubbleManager.h"
#include "ui/framework/NavigationTray.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UIModulePageTurner.h"
#include "ui/widgets/UIModuleSliderAnimation.h"
#include "ui/widgets/UIModuleTabBar.h"

namespace {

using ChapterMapParts::ShowPart;
using ChapterMapParts::TweenAlpha;

// One mask serves the page arrows and the difficulty tabs: a bubble stands for a new chapter or
// for a reward waiting to be claimed.
constexpr BubbleCondition kCatalogBubbles = BubbleCondition::XenoHasNewChapterOfDifficultyRelateToCatalog |
                                            BubbleCondition::XenoCatalogRewardAvailableRelateToCatalog;

void XenoNotice(const char* key) {
  if (UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get(key))) box->SetButtonLayout(1);
}

// A row may exist with its slots null or of type Nothing, so the slots are searched and the first
// real reward settles it. RefreshCatalogRewards hides the chest section when there is none.
bool HasRewards(const XenoChapterRewardTable::Data& row) {
  for (const auto& step : row.mRewards)
    for (const auto& slot : step)
      if (slot && slot->mType != MerchType::Nothing) return true;
  return false;
}

}  // namespace

// ---- Registration and entries --------------------------------------------------------

void UISystemXeno::Register() {
  auto registration = ComponentRegistry::Register<UISystemXeno>(kTypeName);
  UISystem::AddProperties(registration)
      .EntryPoint("OnButtonChallenge", &UISystemXeno::OnButtonChallenge)
      .EntryPoint("OnButtonTrade", &UISystemXeno::OnButtonTrade)
      .EntryPoint("OnButtonGuide", &UISystemXeno::OnButtonGuide)
      .EntryPoint("OnButtonClose", &UISystemXeno::OnButtonClose);
  // Callers by name pass the event as value0 and, to open at a chapter, the chapter as value1.
  RegisteredScreen::RegisterShow(kTypeName, [](const RegisteredScreen::ShowArguments& a) {
    // A chapter of 0 or less counts as not given, and the screen then opens at the stored chapter.
    if (a.value1 > 0) Show(a.value0, a.value1);
    else Show(a.value0);
  });
}

void UISystemXeno::Show(int32_t xeno) { Show(xeno, 0); }

void UISystemXeno::Show(int32_t xeno, int32_t chapter) {
  // Set before the load, because the screen object that reads them comes with the scene. A chapter
  // of 0 also clears the one left by an earlier opening.
  mXeno = xeno;
  mPreviouslyBattleChapter = chapter;
  (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive);
}

int32_t UISystemXeno::StoredChapter() {
  // The key takes the player's guid, so accounts sharing a device keep their own last chapter; 0
  // means none was stored.
  return Preferences::GetInt(TextFormat::Format(kLastChapterKey, LocalPlayer::guid()), 0);
}

void UISystemXeno::StoreChapter(int32_t chapter) {
  Preferences::SetInt(TextFormat::Format(kLastChapterKey, LocalPlayer::guid()), chapter);
}

int16_t UISystemXeno::shownDifficulty() const {
  // An index below 0 gives the first difficulty and one past the end the last. The list must not
  // be empty, as clamp needs an upper bound no lower than the lower one.
  const int index = std::clamp(mDifficultyIndex, 0, static_cast<int>(difficulties.size()) - 1);
  return static_cast<int16_t>(difficulties[static_cast<std::size_t>(index)]);
}

// Asks the server's time and not the device's, so a changed device clock does not reopen the
// event. The buttons ask at each press, since the event can end while the screen is open.
bool UISystemXeno::EventRunning() const { return XenoTable::IsActive(mXeno, ServerReplication::serverTime()); }

// ---- Creation ------------------------------------------------------------------------

void UISystemXeno::Init() {
  // A lookup may find nothing, so the later methods test these references before use and a layout
  // lacking a part still opens.
  GameObject& root = gameObject();
  mBackground = root.GetComponentAt<RawImage>("Background");
  mBannerSection = root.Find("BannerSection");
  mCatalogPageTurner = root.GetComponentAt<UIModulePageTurner>("CatalogSelector");
  mBubblePrior = root.Find("CatalogSelector/BubbleRootPrior");
  mBubbleLater = root.Find("CatalogSelector/BubbleRootLater");
  mChapterSection = root.Find("ChapterSection");
  mDifficultyDecal = root.GetComponentAt<RawImage>("ChapterSection/DifficultyDecal");
  mDifficultyTab = root.GetComponentAt<UIModuleTabBar>("ChapterSection/DifficultyTab");
  mDifficultyDisplay = root.GetComponentAt<Text>("ChapterSection/DifficultyDisplay");
  mChapterTemplate = root.Find("ChapterSection/Template");
  mRevenueSection = root.Find("Revenue");
  mTotalRevenue = root.GetComponentAt<Text>("Revenue/Label");
  mStaminaCost = root.GetComponentAt<Text>("Stamina/Label");
  mButtonChallenge = root.GetComponentAt<Button>("ButtonChallenge");
  mButtonTrade = root.GetComponentAt<Button>("ButtonTrade");
  mRewardSection = root.Find("CatalogRewards");
  mPerformanceSlider = root.GetComponentAt<UIModuleSliderAnimation>("CatalogRewards/Slider");
  mPerformanceLabel = root.GetComponentAt<Text>("CatalogRewards/CurrentPerformance/Performance");
  // Only the copies made in RefreshCatalog are switched on; the template itself stays hidden.
  ShowPart(mChapterTemplate.Get(), false);

  // Each tab stands for one difficulty and shows only when the event has chapters of it.
  if (UIModuleTabBar* tabs = mDifficultyTab.Get()) {
    tabs->Init();
    // Stops at the shorter of the two lists. Tab i stands for difficulty i + 1: the first tab
    // takes "campaign_difficulty_1" and asks for chapters of difficulty 1.
    for (int i = 0; i < tabs->GetButtonsCount() && i < static_cast<int>(difficulties.size()); ++i) {
      TabBarButton* tab = tabs->GetTabButton(i);
      if (!tab) continue;
      tab->SetTitle(Localization::Get(TextFormat::Format("campaign_difficulty_{0}", i + 1)));
      mBubbleDifficulty[static_cast<std::size_t>(i)] = tab->mGO.Get() ? tab->mGO->Find("BubbleRoot") : nullptr;
      tabs->SetTabActive(i, XenoChapterTable::HasDifficulty(mXeno, static_cast<int16_t>(i + 1)));
    }
    tabs->OnTabChange.AddListener(Ref<Object>(this), [this](int index) { SelectDifficulty(index); });
  }
  // The event's money, drawn as the merchandise icons draw it.
  UIHelper::BindTexture(root.GetComponentAt<RawImage>("Revenue/Icon"), "xeno/icon/misc",
                        TextFormat::Format(kMoneyAsset, mXeno));
  if (UIModulePageTurner* turner = mCatalogPageTurner.Get()) {
    turner->Init();
    turner->OnPageTurn.AddListener(Ref<Object>(this), [this](int page) {
      // The catalog is looked up when a page turns, because mCatalogs is filled only later, in
      // PostInit; the range test covers a list that is empty or shorter than the page number.
      if (page >= 0 && page < static_cast<int>(mCatalogs.size()))
        SelectCatalog(mCatalogs[static_cast<std::size_t>(page)]);
    });
  }
  // The reference to root is used only while Init runs. The click listener, which outlives Init,
  // copies just this and the handler.
  auto wire = [this, &root](const char* path, void (UISystemXeno::*handler)()) {
    if (Button* button = root.GetComponentAt<Button>(path))
      button->onClick().AddListener(Ref<Object>(this), [this, handler] { (this->*handler)(); });
  };
  wire("ButtonChallenge", &UISystemXeno::OnButtonChallenge);
  wire("ButtonTrade", &UISystemXeno::OnButtonTrade);
  wire("ButtonGuide", &UISystemXeno::OnButtonGuide);
  wire("ButtonClose", &UISystemXeno::OnButtonClose);

  auto label = [&root](const char* path, const char* key) {
    if (Text* text = root.GetComponentAt<Text>(path)) text->SetText(Localization::Get(key));
  };
  label("ButtonChallenge/Label", "campaign_challenge");
  label("ButtonTrade/Label", "xeno_trade");
  label("Revenue/Caption", "xeno_total_revenue");

  // The answer comes back some time after the claim, possibly with another catalog on screen,
  // which is why the handler compares it with the selection.
  ServerProxyManager::worldServerProxy().Subscribe(PlayerMessage::XenoChapterRewardAccept, this,
                                                   &UISystemXeno::HandleRewardAccept);
}

void UISystemXeno::PostInit() {
  // 1. The picture comes with the catalog and difficulty: black until then.
  if (RawImage* picture = mBackground.Get()) {
    picture->SetTexture(std::string());
    picture->SetColor({0.0f, 0.0f, 0.0f, 1.0f});
  }
  // 2. The event's banner.
  ShowBanner();
  // 3. The three chests of the catalog.
  mRewardEntries.clear();
  GameObject* rewards = gameObject().Find("CatalogRewards/Rewards");
  // The chests are limited both by the layout's children and by the list of star thresholds,
  // whichever is shorter, so the threshold lookup stays in range.
  for (int k = 0;
       rewards && k < rewards->childCount() && k < static_cast<int>(Defines::XenoCatalogRewardPerformance.size());
       ++k) {
    GameObject* chest = rewards->GetChild(k);
    auto entry = std::make_unique<CatalogRewardEntry>();
    entry->Bind(*chest, k, Defines::XenoCatalogRewardPerformance[static_cast<std::size_t>(k)],
                Defines::HighestXenoCatalogPerformance, mPerformanceSlider.Get());
    if (Button* button = chest->GetComponent<Button>())
      button->onClick().AddListener(Ref<Object>(this), [this, k] { OnButtonChest(k); });
    mRewardEntries.push_back(std::move(entry));
  }
  // 4. The chapter to open at.
  Preselect();
  // 5 and 6. The unlocked catalogs, one page each; a single one needs no pages.
  mCatalogs = XenoChapterRules::UnlockedCatalogs(mXeno);
  if (UIModulePageTurner* turner = mCatalogPageTurner.Get()) {
    turner->gameObject().SetActive(mCatalogs.size() >= 2);
    if (mCatalogs.size() >= 2) {
      // Pages count places in the list, not catalog numbers: with catalogs {1, 2, 4} and 4
      // selected, the turner opens at page 2.
      const auto found = std::find(mCatalogs.begin(), mCatalogs.end(), mSelectedCatalog);
      const int page = found == mCatalogs.end() ? 0 : static_cast<int>(found - mCatalogs.begin());
      turner->Setup(page, static_cast<int>(mCatalogs.size()));
    }
  }
  // 7 to 10.
  if (UIModuleTabBar* tabs = mDifficultyTab.Get()) tabs->RefreshTab(mDifficultyIndex);
  RefreshRevenue();
  RefreshDifficultyBackground(shownDifficulty());
  // Must run before the next two calls: the selection highlights the entries built here, and the
  // rewards add up their stars.
  RefreshCatalog(true);
  RefreshChapterSelection();
  RefreshCatalogRewards();
}

void UISystemXeno::ShowBanner() {
  // The old banner goes before the new one is looked for, so an event without art shows none
  // instead of another's.
  if (GameObject* old = mBanner.Get()) Object::DestroyImmediate(old);
  mBanner = nullptr;
  const auto asset = ABM::TryLoad<TemplateAsset>(kBannerBundle, TextFormat::Format(kBannerAsset, mXeno));
  if (!asset || !asset->get() || !mBannerSection.Get()) {
    Log::Warning("the banner prefab for xeno: " + std::to_string(mXeno) + " is missing. might as well check it.");
    return;
  }
  GameObject* banner = Instantiate(*asset->get(), mBannerSection.Get(), false);
  mBanner = banner;
  Text* duration = banner ? banner->GetComponentAt<Text>("Duration") : nullptr;
  // A banner without a "Duration" text is left as its art drew it, title included.
  if (!duration) return;
  Text* title = banner->GetComponentAt<Text>("Title");
  const auto row = XenoTable::Get(mXeno);
  const std::string format = Localization::shortDateFormat();
  // An event missing from the table empties both texts, which would otherwise keep the placeholder
  // words of the art.
  if (title) title->SetText(row ? Localization::Get(row->mXenoNameKey) : std::string());
  duration->SetText(row ? TextFormat::Format("{0}-{1}", StringHelper::DateString(row->mBeginTime, format),
                                             StringHelper::DateString(row->mEndTime, format))
                        : std::string());
}

void UISystemXeno::RefreshRevenue() {
  if (Text* label = mTotalRevenue.Get()) label->SetText(TextFormat::Number(LocalXeno::GetTotalRevenue(mXeno), "N0"));
}

// ---- Preselection --------------------------------------------------------------------

void UISystemXeno::Preselect() {
  // Zero means the caller named no chapter. The rules may still choose another one, so the fields
  // below are taken from their answer and not from the request.
  if (mPreviouslyBattleChapter == 0) mPreviouslyBattleChapter = StoredChapter();
  const XenoChapterRules::Preselection chosen = XenoChapterRules::Preselect(mXeno, mPreviouslyBattleChapter);
  // Their records arrive later; until then they count as new at every opening.
  for (int32_t chapter : chosen.mInserts) ServerRequest::XenoChapterRecordInsert(chapter);
  // Stored at once, so the next opening without a chapter starts here even if the player leaves
  // without a battle.
  StoreChapter(chosen.mChapter);
  mSelectedChapter = chosen.mChapter;
  mSelectedCatalog = chosen.mCatalog;
  mDifficultyIndex = chosen.mDifficultyIndex;
}

// ---- The difficulty's picture --------------------------------------------------------

void UISystemXeno::RefreshDifficultyBackground(int16_t difficulty) {
  if (Text* display = mDifficultyDisplay.Get())
    display->SetText(Localization::Get(TextFormat::Format("campaign_difficulty_display_{0}", difficulty)));
  // Takes the catalog from the field, so a caller changing the catalog has to set it before this
  // call.
  StartRoutine(LoadBackground(mSelectedCatalog, difficulty));
  RawImage* decal = mDifficultyDecal.Get();
  if (!decal) return;
  if (ChapterMapParts::IsDifficulty(difficulty)) {
    // A decal the art lacks leaves the decal as it was.
    const std::string name = TextFormat::Format(kDecalTexture, mXeno, mSelectedCatalog, difficulty);
    if (SpriteAtlas::FindTexture(name)) {
      decal->SetTexture(name);
      decal->gameObject().SetActive(true);
    }
  } else {
    decal->gameObject().SetActive(false);
  }
}

// The parameters are taken by value because the routine outlives its caller: they must still tell,
// after the wait, which picture was asked for.
Routine UISystemXeno::LoadBackground(int32_t catalog, int16_t difficulty) {
  Ref<RawImage> picture = ChapterMapParts::BeginBackgroundSwap(mBackground.Get(), ChapterMapParts::kBackgroundFade);
  if (!picture) co_return;
  // The swap hands back the picture to use from now on; keeping it lets the next swap start from
  // the one on screen.
  mBackground = picture;
  // Pictures come with the art bundle, registered at start: the request is settled by
  // the next frame.
  co_await NextFrame();
  // The selection may have moved during the wait. If difficulty 1 is followed at once by 2, the
  // first routine ends here and only the second fades its picture in.
  if (catalog != mSelectedCatalog || difficulty != shownDifficulty()) co_return;
  ChapterMapParts::FadeInBackground(picture.Get(), TextFormat::Format(kCatalogTexture, mXeno, catalog, difficulty),
                                    ChapterMapParts::kBackgroundFade);
}

// ---- The catalog ---------------------------------------------------------------------

void UISystemXeno::RefreshCatalog(bool reloadMap) {
  // The entries hang under the map's anchors, so they are removed before the map and the list is
  // emptied with them; no entry is left pointing at a destroyed object.
  for (auto& entry : mChapterEntries)
    if (GameObject* go = entry->mRoot.Get()) Object::DestroyImmediate(go);
  mChapterEntries.clear();

  if (reloadMap) {
    if (GameObject* old = mChapterMap.Get()) Object::DestroyImmediate(old);
    // Reset before loading: when the art is missing, the test further down finds no map and builds
    // no entries.
    mChapterMap = nullptr;
    const auto asset = ABM::TryLoad<TemplateAsset>(kMapBundle, TextFormat::Format(kMapAsset, mXeno, mSelectedCatalog));
    if (asset && asset->get() && mChapterSection.Get()) {
      mChapterMap = Instantiate(*asset->get(), mChapterSection.Get(), false);
      // Just above the decal (drawn behind the nodes and their name plates), below the tabs
      // and the chapters' template.
      RawImage* decal = mDifficultyDecal.Get();
      if (GameObject* map = mChapterMap.Get())
        map->SetSiblingIndex(decal ? decal->gameObject().GetSiblingIndex() + 1 : 0);
    } else {
      Log::Warning("xeno: no chapter map for event {0} catalog {1}", mXeno, mSelectedCatalog);
    }
  }

  const XenoChapterRules::MapChapters chapters =
      XenoChapterRules::ChaptersOnMap(mXeno, mSelectedCatalog, shownDifficulty());
  GameObject* map = mChapterMap.Get();
  GameObject* source = mChapterTemplate.Get();
  // mMixed changes only when the rules can tell; otherwise the value of the last catalog stays in
  // force for the tabs and bubbles below.
  if (chapters.mMixedKnown && map && source) {
    mMixed = chapters.mMixed;
    if (!mMixed) ShowPart(mDifficultyDecal.Get() ? &mDifficultyDecal->gameObject() : nullptr, false);
    const std::string avatar = TextFormat::Format(kAvatarSprite, mXeno);
    // A sprite the art lacks becomes an empty name, which BuildChapterEntry takes as the sign to
    // hide the avatar.
    mAvatarSprite = SpriteAtlas::Find(avatar) ? avatar : std::string();
    for (std::size_t k = 0; k < chapters.mRows.size(); ++k) {
      // The map's children are the chapters' places in order: row k stands on child k. With five
      // places and six rows, the sixth is logged and left out while the others are still built.
      if (static_cast<int>(k) >= map->childCount()) {
        Log::Warning("xeno: catalog {0} has no place on its map for chapter {1}", mSelectedCatalog,
                     chapters.mRows[k]->mKind);
        continue;
      }
      GameObject* anchor = map->GetChild(static_cast<int>(k));
      GameObject* object = Instantiate(*source, anchor, false);
      if (!object) continue;
      object->SetActive(true);
      if (RectTransform* rect = object->GetComponent<RectTransform>()) rect->SetAnchoredPosition({0.0f, 0.0f});
      GameObject* decor = anchor->Find("Decor");
      // The anchor's decoration is copied into the entry's own layer and the original switched
      // off, so it is drawn once and in the entry's order.
      if (GameObject* layer = object->Find("DecorLayer"); decor && layer) {
        (void)Instantiate(*decor, layer, true);
        decor->SetActive(false);
      }
      // The last argument carries the kind of map: 0 or more on a mixed one, -1 otherwise, and
      // OnTapChapter goes by the sign.
      BuildChapterEntry(*object, chapters.mRows[k], mMixed ? static_cast<int>(k) : -1);
    }
  } else if (chapters.mMixedKnown) {
    // Without a map or template no entries are built, but the flag is still taken over, since the
    // tabs and the difficulty text below depend on it.
    mMixed = chapters.mMixed;
  }

  // The page arrows' bubbles speak of the catalogs either side of the shown one, mixed
  // map or not: left as they were, they would speak of the catalog shown before.
  BubbleManager::AddBubble(mBubblePrior.Get(), kCatalogBubbles, 0, mSelectedCatalog, -1);
  BubbleManager::AddBubble(mBubbleLater.Get(), kCatalogBubbles, 0, mSelectedCatalog, 1);
  if (!mMixed) {
    for (int i = 0; i < static_cast<int>(difficulties.size()); ++i) {
      GameObject* bubble = mBubbleDifficulty[static_cast<std::size_t>(i)].Get();
      // The shown difficulty needs no bubble on its tab, because its chapters and chests are
      // already on screen. A mixed map hides the tabs, so their bubbles are left alone.
      if (i == mDifficultyIndex) BubbleManager::RemoveBubble(bubble);
      else
        BubbleManager::AddBubble(bubble, kCatalogBubbles,
                                 static_cast<int16_t>(difficulties[static_cast<std::size_t>(i)]), mSelectedCatalog, 0);
    }
  }
  ShowPart(mDifficultyDisplay.Get() ? &mDifficultyDisplay->gameObject() : nullptr, !mMixed);
  ShowPart(mDifficultyTab.Get() ? &mDifficultyTab->gameObject() : nullptr, !mMixed);
}

void UISystemXeno::BuildChapterEntry(GameObject& object, const std::shared_ptr<XenoChapterTable::Data>& row,
                                     int mixedIndex) {
  auto entry = std::make_unique<ChapterEntry>();
  entry->mRoot = &object;
  entry->mData = row;
  entry->mDifficultyIndex = mixedIndex;
  entry->mChapterAvatar = mAvatarSprite;
  entry->mPerformanceStarGrid = object.Find("Label/StarGrid");
  entry->mCaption = object.GetComponentAt<Text>("Label/Caption");
  entry->mLabelHighlight = object.GetComponentAt<Image>("Label/Frame");
  entry->mButton = object.GetComponent<Button>();
  entry->mFrame = object.GetComponentAt<Image>("Button/Frame");
  entry->mFrameHighlight = object.GetComponentAt<Image>("Button/FrameHighlight");
  entry->mAvatar = object.GetComponentAt<Image>("Button/Selected");
  // Both highlights start fully transparent, so that UpdateHighlight fades them in from nothing
  // for the selected chapter.
  for (Image* image : {entry->mLabelHighlight.Get(), entry->mFrameHighlight.Get()})
    if (image) image->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
  if (Image* avatar = entry->mAvatar.Get()) {
    if (!entry->mChapterAvatar.empty()) avatar->SetSprite(entry->mChapterAvatar);
    avatar->gameObject().SetActive(!entry->mChapterAvatar.empty());
  }
  if (Button* button = entry->mButton.Get()) {
    // The listener keeps the chapter's kind and not the entry, which the next RefreshCatalog
    // destroys.
    const int32_t kind = row->mKind;
    button->onClick().AddListener(Ref<Object>(this), [this, kind, mixedIndex] { OnTapChapter(kind, mixedIndex); });
  }
  RefreshChapterEntry(*entry);
  UpdateHighlight(*entry);
  // Moved last, because the pointer is empty afterwards and the two calls above still need it.
  mChapterEntries.push_back(std::move(entry));
}

void UISystemXeno::RefreshChapterEntry(ChapterEntry& entry) {
  const DataStructure::XenoChapterRecord* record = LocalXeno::GetXenoChapterRecord(entry.mData->mKind);
  entry.mHasRecord = record != nullptr;
  // A copy, so the entry keeps the values it was built with until it is refreshed. Without a
  // record it holds a default one, and mHasRecord tells the two apart.
  entry.mRecord = record ? *record : DataStructure::XenoChapterRecord{};
  const bool locked = !XenoChapterRules::PrerequisiteMet(*entry.mData);
  if (Text* caption = entry.mCaption.Get())
    caption->SetText(Localization::Get(locked ? std::string("campaign_locked_chapter") : entry.mData->mNameKey));
  // A chapter not yet open is drawn greyed as well as named locked.
  ChapterMapParts::Tint(entry.mFrame.Get(), locked ? ChapterMapParts::kLockedChapterTint : glm::vec4(1.0f));
  // A record can exist before the first battle, as Preselect asks the server to insert some, so
  // the stars wait for an attempt time and not just for a record.
  const bool attempted = entry.mHasRecord && entry.mRecord.mFirstAttemptTime > 0;
  if (GameObject* grid = entry.mPerformanceStarGrid.Get()) {
    grid->SetActive(attempted);
    if (attempted) UIHelper::SetupStarGrid(entry.mRecord.mPerformance, Defines::HighestChapterPerformance, grid);
  }
  if (GameObject* bubble = entry.mRoot.Get() ? entry.mRoot->Find("BubbleRoot") : nullptr)
    BubbleManager::AddBubble(bubble, BubbleCondition::XenoNewChapter, entry.mData->mKind, 0, 0);
}

void UISystemXeno::UpdateHighlight(ChapterEntry& entry) {
  const float on = entry.mData->mKind == mSelectedChapter ? 1.0f : 0.0f;
  TweenAlpha(entry.mLabelHighlight.Get(), on, ChapterMapParts::kHighlightDuration);
  TweenAlpha(entry.mFrameHighlight.Get(), on, ChapterMapParts::kHighlightDuration);
  if (Image* avatar = entry.mAvatar.Get(); avatar && avatar->gameObject().activeSelf())
    TweenAlpha(avatar, on, ChapterMapParts::kHighlightDuration);
  // The plain frame fades the opposite way to its highlight: selected, the highlight goes to 1 and
  // the frame to 0, and otherwise the reverse.
  TweenAlpha(entry.mFrame.Get(), 1.0f - on, ChapterMapParts::kHighlightDuration);
}

// ---- Selections ----------------------------------------------------------------------

void UISystemXeno::SelectCatalog(int32_t catalog) {
  // A page reported again for the shown catalog would rebuild the map and move the player's
  // chapter selection, so it ends here.
  if (catalog == mSelectedCatalog) return;
  mSelectedCatalog = catalog;
  // A catalog without chapters at the shown difficulty (one left from a mixed map's
  // Nightmare chapter, say) opens at its easiest difficulty instead of an empty map
  // whose tabs would stay hidden.
  if (XenoChapterTable::GetChapterByCatalogAndDifficulty(mXeno, catalog, shownDifficulty()).empty()) {
    for (std::size_t i = 0; i < difficulties.size(); ++i) {
      if (XenoChapterTable::GetChapterByCatalogAndDifficulty(mXeno, catalog, static_cast<int16_t>(difficulties[i]))
              .empty())
        continue;
      // The first difficulty in the list that has chapters wins: if the first is empty and the
      // second is not, the index becomes 1. When none has chapters the index stays as it was.
      mDifficultyIndex = static_cast<int>(i);
      if (UIModuleTabBar* tabs = mDifficultyTab.Get()) tabs->RefreshTab(mDifficultyIndex);
      break;
    }
  }
  RefreshCatalog(true);
  RefreshCatalogRewards();
  // Runs last because it chooses among the entries just built; the chapter selected before belongs
  // to the old catalog.
  SelectChapterOnMap();
}

// Unlike SelectCatalog, choosing the shown difficulty again is not skipped: the map is rebuilt and
// the entries read their records anew.
void UISystemXeno::SelectDifficulty(int index) {
  if (index < 0 || index >= static_cast<int>(difficulties.size())) return;
  mDifficultyIndex = index;
  RefreshDifficultyBackground(shownDifficulty());
  RefreshCatalog(true);
  RefreshCatalogRewards();
  SelectChapterOnMap();
}

void UISystemXeno::SelectChapterOnMap() {
  std::vector<ChapterMapParts::ChapterProgress> progress;
  // The chapters are passed on in map order with the records copied at build time; the new choice
  // replaces the old one even when the old chapter is still on the map.
  for (const auto& entry : mChapterEntries)
    progress.push_back({entry->mData->mKind, entry->mHasRecord, entry->cleared(), entry->mRecord.mPerformance});
  mSelectedChapter = ChapterMapParts::ChapterToSelect(progress, Defines::HighestChapterPerformance);
  RefreshChapterSelection();
}

void UISystemXeno::SelectChapter(int32_t chapter) {
  // Nothing to redraw, and the highlights are spared a second fade.
  if (chapter == mSelectedChapter) return;
  mSelectedChapter = chapter;
  RefreshChapterSelection();
}

void UISystemXeno::OnTapChapter(int32_t chapter, int mixedIndex) {
  SelectChapter(chapter);
  if (mixedIndex < 0) return;
  // On a mixed map the chapter's own difficulty becomes the shown one (its place on the
  // map only matches it while each difficulty holds one chapter), with its picture and
  // the chests of that difficulty.
  const auto row = XenoChapterTable::Get(chapter);
  // A chapter missing from the table falls back to index 0, the first difficulty.
  const int index = row ? ChapterMapParts::DifficultyIndex(row->mDifficulty) : 0;
  // Chapters of one difficulty share picture and chests, so only a change of difficulty goes on.
  // The map is not rebuilt, since a mixed one already shows them together.
  if (index == mDifficultyIndex) return;
  mDifficultyIndex = index;
  RefreshDifficultyBackground(shownDifficulty());
  RefreshCatalogRewards();
}

void UISystemXeno::RefreshChapterSelection() {
  for (auto& entry : mChapterEntries) UpdateHighlight(*entry);
  const auto row = XenoChapterTable::Get(mSelectedChapter);
  if (Text* stamina = mStaminaCost.Get()) stamina->SetText(row ? std::to_string(row->mStaminaCost) : std::string("-"));
  // Without a row for the selected chapter the cost reads "-" and the button takes no press; with
  // one, it opens once the prerequisite is met.
  ExtensionFunctions::SetInteractable(mButtonChallenge.Get(), row && XenoChapterRules::PrerequisiteMet(*row));
}

// ---- Catalog rewards -----------------------------------------------------------------

void UISystemXeno::RefreshCatalogRewards() {
  const int16_t difficulty = shownDifficulty();
  const auto row = XenoChapterRewardTable::Get(mXeno, mSelectedCatalog, difficulty);
  GameObject* section = mRewardSection.Get();
  if (!row || !HasRewards(*row)) {
    ShowPart(section, false);
    // Leaves before the chests are touched: they keep their old state, unseen while the section is
    // hidden.
    return;
  }
  ShowPart(section, true);
  // Added up from the entries on the map: records of 3 and 2 stars and one chapter without a
  // record give 5.
  int32_t stars = 0;
  for (const auto& entry : mChapterEntries)
    if (entry->mHasRecord) stars += entry->mRecord.mPerformance;
  if (Text* label = mPerformanceLabel.Get()) label->SetText(std::to_string(stars));
  if (UIModuleSliderAnimation* slider = mPerformanceSlider.Get())
    slider->AnimateTo(static_cast<float>(stars) / static_cast<float>(Defines::HighestXenoCatalogPerformance));
  const DataStructure::XenoChapterCatalogReward* claims =
      LocalXeno::GetXenoChapterReward(mXeno, mSelectedCatalog, difficulty);
  for (auto& chest : mRewardEntries) {
    const auto index = static_cast<std::size_t>(chest->mIndex);
    // No claim record, or one too short for this chest, counts as not claimed.
    const bool claimed = claims && index < claims->mStatus.size() && claims->mStatus[index];
    chest->Show(ChapterMapParts::ChestStatus(stars, Defines::XenoCatalogRewardPerformance[index], claimed),
                BubbleCondition::XenoCatalogRewardAvailableAtIndex, difficulty, mSelectedCatalog);
  }
  if (Animator* animator = section ? section->GetComponent<Animator>() : nullptr) animator->SetTrigger("Refresh");
}

void UISystemXeno::OnButtonChest(int index) {
  // An index without a chest is ignored, which also covers a press before PostInit has filled the
  // list.
  if (index < 0 || index >= static_cast<int>(mRewardEntries.size())) return;
  const CatalogRewardEntry& chest = *mRewardEntries[static_cast<std::size_t>(index)];
  (void)UISystemCatalogRewardPopup::Show(chest.mIndex, mSelectedCatalog, shownDifficulty(), chest.mStatus,
                                         UISystemCatalogRewardPopup::RewardType::Xeno, mXeno);
}

void UISystemXeno::HandleRewardAccept(NetReader& reader) {
  // The fields are read in the order they were sent, so these three reads must not be swapped.
  const int32_t xeno = reader.ReadI32();
  const int32_t catalog = reader.ReadI32();
  const int16_t difficulty = reader.ReadI16();
  // The message only says which chests are meant; the claim flags come from LocalXeno. An answer
  // for another selection needs no redraw, as choosing that one refreshes its chests.
  if (xeno == mXeno && catalog == mSelectedCatalog && difficulty == shownDifficulty()) RefreshCatalogRewards();
}

// ---- Buttons -------------------------------------------------------------------------

void UISystemXeno::OnButtonChallenge() {
  // The end of the event is checked first, so a player short of stamina is told the event is over
  // and not to gather more.
  if (!EventRunning()) return XenoNotice("xeno_out_of_date");
  const auto row = XenoChapterTable::Get(mSelectedChapter);
  if (!row) return;
  // Stamina equal to the cost is enough: 10 against a cost of 10 goes on, 9 gets the notice.
  if (LocalPlayer::stamina() < row->mStaminaCost) return XenoNotice("chapter_start_not_enough_stamina");
  StoreChapter(row->mKind);
  UISystemBattleEntrance::Show(BattleMode::Xeno, row->mKind, 0);
  // An empty list or a value below 1 means the chapter sets no such condition, so only the ones it
  // has are passed to the battle entrance.
  if (!row->mTeamClassRequirement.empty()) UISystemBattleEntrance::SetClassRequirements(row->mTeamClassRequirement);
  if (row->mRaritySumRequirement > 0) UISystemBattleEntrance::SetRarityRequirements(row->mRaritySumRequirement);
  if (row->mTeamPowerRequirement >= 1) UISystemBattleEntrance::SetPowerRatingRequirements(row->mTeamPowerRequirement);
}

void UISystemXeno::OnButtonTrade() {
  // The shop follows the event's own period, so a screen left open past the end cannot enter it.
  if (!EventRunning()) return XenoNotice("xeno_out_of_date");
  (void)RegisteredScreen::OpenScene("UISystemMerchantXeno", "MerchantXenoShop", {mXeno, 0, 0});
}

void UISystemXeno::OnToggleSkipDialogue(bool skip) { LocalSettings::skipDialogue(skip); }

void UISystemXeno::OnButtonClose() {
  // The screen lingers after Close, and a second press in that time would close it again and call
  // the tray twice.
  if (closing()) return;
  Close(kCloseLinger);
  if (NavigationTray* tray = NavigationTray::Get()) tray->OnButtonAdventure();
}
