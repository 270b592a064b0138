/*
 * Lets the player pick a campaign catalog from a list and hands the choice to a callback. Open
 * stores the callback and the preselection and then runs TransitionIn, which looks up the scene
 * objects once, rebuilds the list and marks the selected entry. Clicks on a line only move
 * mSelectedCatalog and the mark; the callback runs from OnButtonOK alone, so closing the panel
 * tells the caller nothing. The entries hold Refs to the list's objects and are replaced as a
 * whole at each opening.
 */
#include "hub/UIModuleCampaignCatalogNavigator.h"

#include <algorithm>

#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "net/StringHelper.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/LayoutGroup.h"
#include "platform/RectTransform.h"
#include "platform/ScrollRect.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/LocalCampaign.h"
#include "state/LocalPlayer.h"
#include "tables/ChapterTable.h"
#include "tables/UnlockableFeatureTable.h"
#include "ui/framework/BubbleManager.h"
#include "ui/widgets/UIHelper.h"

void UIModuleCampaignCatalogNavigator::Register() {
  auto registration = ComponentRegistry::Register<UIModuleCampaignCatalogNavigator>("UIModuleCampaignCatalogNavigator");
  UIModule::AddProperties(registration)
      .EntryPoint("OnButtonOK", &UIModuleCampaignCatalogNavigator::OnButtonOK)
      .EntryPoint("OnButtonClose", &UIModuleCampaignCatalogNavigator::OnButtonClose);
}

// A catalog is available when its feature row is missing or passes FeatureCheck, and at least one
// of its chapters has no prerequisite or a cleared one. If its chapters require 12 and 20 and only
// 12 is cleared, that is enough. A catalog without chapters counts as locked by progression.
UIModuleCampaignCatalogNavigator::Availability UIModuleCampaignCatalogNavigator::AvailabilityOf(int32_t catalog) {
  const auto row = UnlockableFeatureTable::Get(UnlockableFeature::Campaign, catalog);
  if (!row || LocalPlayer::FeatureCheck(row.get())) {
    for (const auto& chapter : ChapterTable::GetCampaignChapterOfCatalog(catalog))
      if (chapter->mPrerequisite == 0 || LocalCampaign::IsChapterCleared(chapter->mPrerequisite)) return {true, {}};
    return {false, Localization::Get("campaign_catalog_lock_by_progression")};
  }
  // Only an account-level condition has a text of its own; another failed condition locks the
  // entry with an empty reason.
  if (row->mCondition == UnlockCondition::AccountLevel)
    return {false, TextFormat::Format(Localization::Get("campaign_catalog_lock_by_level"), row->mRequirement)};
  return {false, {}};
}

ScrollRect* UIModuleCampaignCatalogNavigator::scroll() const { return mScroll.Get(); }

// mSelectedCatalog has to be set before TransitionIn, since Rebuild uses it to find the line to
// centre and RefreshSelection to place the mark.
void UIModuleCampaignCatalogNavigator::Open(int32_t preselected, NavigateDelegate callback) {
  gameObject().SetActive(true);
  mCallback = std::move(callback);
  mSelectedCatalog = preselected;
  TransitionIn();
}

void UIModuleCampaignCatalogNavigator::Initialize() {
  if (mInitialized) return;
  mInitialized = true;
  GameObject& root = gameObject();
  mAnimator = root.GetComponent<Animator>();
  mScroll = root.GetComponentAt<ScrollRect>("Window/Scroll");
  mContent = root.Find("Window/Scroll/Viewport/Content");
  mTemplate = mContent.Get() ? mContent->Find("Template") : nullptr;
  if (GameObject* t = mTemplate.Get()) t->SetActive(false);
  auto wire = [this, &root](const char* path, void (UIModuleCampaignCatalogNavigator::*handler)()) {
    if (Button* button = root.GetComponentAt<Button>(path))
      button->onClick().AddListener(Ref<Object>(this), [this, handler] { (this->*handler)(); });
  };
  wire("Window/ButtonOK", &UIModuleCampaignCatalogNavigator::OnButtonOK);
  wire("Window/ButtonClose", &UIModuleCampaignCatalogNavigator::OnButtonClose);
  wire("Background", &UIModuleCampaignCatalogNavigator::OnButtonClose);
  if (Text* title = root.GetComponentAt<Text>("Window/Title"))
    title->SetText(Localization::Get("campaign_navigator_title"));
  if (Text* ok = root.GetComponentAt<Text>("Window/ButtonOK/Label")) ok->SetText(Localization::Get("ok"));
}

void UIModuleCampaignCatalogNavigator::TransitionIn() {
  gameObject().SetActive(true);
  // The order matters: Rebuild needs the template found by Initialize, and RefreshSelection works
  // on the entries Rebuild creates.
  Initialize();
  Rebuild();
  RefreshSelection();
  if (Animator* animator = mAnimator.Get()) animator->SetTrigger("TransitionIn");
  PlayOpenSound();
  SetInteractable(true);
}

void UIModuleCampaignCatalogNavigator::TransitionOut() {
  if (Animator* animator = mAnimator.Get()) animator->SetTrigger("TransitionOut");
  // Deactivation waits for kHideDelay so that the closing animation can be seen, while interaction
  // is switched off below without that wait.
  ExtensionFunctions::SetInactive(&gameObject(), kHideDelay);
  PlayCloseSound();
  SetInteractable(false);
}

void UIModuleCampaignCatalogNavigator::Rebuild() {
  // DestroyImmediate takes the old lines out before new ones are added, so the layout and the
  // centring below measure the new lines alone.
  for (auto& entry : mEntries)
    if (GameObject* go = entry->mRoot.Get()) Object::DestroyImmediate(go);
  mEntries.clear();
  GameObject* content = mContent.Get();
  GameObject* source = mTemplate.Get();
  if (!content || !source) return;
  RectTransform* preselectedRect = nullptr;
  for (int32_t catalog : ChapterTable::GetCampaignCatalogs()) {
    GameObject* object = Instantiate(*source, content, false);
    if (!object) continue;
    object->SetActive(true);
    object->SetName(TextFormat::Format("Catalog_{0}", catalog));
    auto entry = std::make_unique<Entry>();
    entry->mOwner = this;
    entry->mRoot = object;
    entry->mCatalog = catalog;
    entry->mButton = object->GetComponent<Button>();
    entry->mCaption = object->GetComponentAt<Text>("Caption");
    entry->mLockReason = object->GetComponentAt<Text>("Mask/Reason");
    entry->mSelectionRoot = object->Find("Selection");
    entry->mSelectionAnimator = entry->mSelectionRoot.Get() ? entry->mSelectionRoot->GetComponent<Animator>() : nullptr;
    entry->mBubbleRoot = object->Find("BubbleRoot");
    if (GameObject* selection = entry->mSelectionRoot.Get()) selection->SetActive(false);

    // A locked catalog stays in the list under its mask, with the reason as text and its button
    // not interactable.
    const Availability availability = AvailabilityOf(catalog);
    if (Button* button = entry->mButton.Get()) {
      button->SetInteractable(availability.available);
      button->onClick().AddListener(Ref<Object>(this), [this, catalog] { SelectCatalog(catalog); });
    }
    if (Text* reason = entry->mLockReason.Get()) reason->SetText(availability.reason);
    if (GameObject* mask = object->Find("Mask")) mask->SetActive(!availability.available);
    if (Text* caption = entry->mCaption.Get()) caption->SetText(StringHelper::CampaignCatalogString(catalog));
    if (GameObject* bubble = entry->mBubbleRoot.Get())
      BubbleManager::AddBubble(bubble,
                               BubbleCondition::CampaignHasNewChapterOfDifficultyRelateToCatalog |
                                   BubbleCondition::CampaignCatalogRewardAvailableRelateToCatalog,
                               0, catalog, 0);
    // If the preselected catalog is not among the listed ones, this stays null and the list is not
    // scrolled.
    if (catalog == mSelectedCatalog) preselectedRect = object->GetComponent<RectTransform>();
    mEntries.push_back(std::move(entry));
  }
  // The copies have no final places until the layout groups have run, so this must come before the
  // scroll calculation, which depends on where the preselected line stands.
  for (LayoutGroup* group : content->GetComponents<LayoutGroup>()) group->Rebuild();
  // The preselected catalog's line stands at the centre of the list.
  if (ScrollRect* list = mScroll.Get(); list && preselectedRect)
    list->SetVerticalNormalizedPosition(UIHelper::GetNormalizedCenterPositionOf(*list, *preselectedRect, 0.5f, 0.5f).y);
}

void UIModuleCampaignCatalogNavigator::SelectCatalog(int32_t catalog) {
  mSelectedCatalog = catalog;
  RefreshSelection();
}

// Touches only entries whose state differs from the wanted one, so clicking the selected line
// again does not replay its animation. A change from catalog 2 to 3 plays the mark of 2 out and
// that of 3 in.
void UIModuleCampaignCatalogNavigator::RefreshSelection() {
  for (auto& entry : mEntries) {
    const bool selected = entry->mCatalog == mSelectedCatalog;
    if (selected == entry->mIsSelection) continue;
    entry->mIsSelection = selected;
    if (selected) {
      if (GameObject* selection = entry->mSelectionRoot.Get()) selection->SetActive(true);
      if (Animator* animator = entry->mSelectionAnimator.Get()) animator->SetTrigger("TransitionIn");
    } else if (Animator* animator = entry->mSelectionAnimator.Get()) {
      // The mark's object is left active here, since deactivating it would cut the animation off.
      animator->SetTrigger("TransitionOut");
    } else if (GameObject* selection = entry->mSelectionRoot.Get()) {
      // Without an animator to play it out, the mark goes at once.
      selection->SetActive(false);
    }
  }
}

void UIModuleCampaignCatalogNavigator::OnButtonOK() {
  TransitionOut();
  // An empty callback is allowed. If no line was clicked, the value passed is the preselection
  // given to Open.
  if (mCallback) mCallback(mSelectedCatalog);
}

void UIModuleCampaignCatalogNavigator::OnButtonClose() { TransitionOut(); }
