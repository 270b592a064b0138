/*
 * Drives an event panel of stages, their quests and a row of reward chests along a points slider.
 * Bind comes first, since the other methods work on the widgets it stores; BindGroups or
 * BuildGroups then makes the stage entries, SelectGroup fills the quest list and RefreshTier the
 * chests. A tap goes from an entry to the view, which sends a server request and changes nothing
 * on screen itself. The reply handlers redraw from the LocalQuests and LocalEvents caches, which
 * hold all the progress shown here.
 */
#include "events/EarlyAdopterQuestsView.h"

#include <algorithm>
#include <utility>

#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "events/EarlyQuestLayout.h"
#include "events/EarlyStageQuestRules.h"
#include "model/EventEarlyAdopterInstance.h"
#include "model/QuestInstance.h"
#include "net/NetReader.h"
#include "net/ServerRequest.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/LayoutGroup.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/ScrollRect.h"
#include "platform/Slider.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/LocalEvents.h"
#include "state/LocalQuests.h"
#include "ui/framework/BubbleCondition.h"
#include "ui/framework/BubbleManager.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/TooltipsTrigger.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/widgets/UIModuleGridAnimation.h"
#include "ui/widgets/UIModuleRewardPopup.h"

namespace {

// These paths start at the root given to Bind. The quest template lies inside the very content its
// clones are added to, so it has to stay hidden or it would show as one more row.
constexpr const char* kAdopterGroupTitle = "GroupTitle";
constexpr const char* kAdopterGroupRoot = "Groups";
constexpr const char* kAdopterTierRoot = "Tiers/Chests";
constexpr const char* kAdopterPointSlider = "Tiers/Points";
constexpr const char* kAdopterCurrentPoints = "Tiers/Current/Label";
constexpr const char* kAdopterQuestScroll = "Quests/Scroll";
constexpr const char* kAdopterQuestLayout = "Quests/Scroll/Viewport/Content";
constexpr const char* kAdopterQuestTemplate = "Quests/Scroll/Viewport/Content/Template";
constexpr float kAdopterQuestSpacing = 10.0f;
// The popup box's layout with OK alone.
constexpr int kAdopterOkOnly = 1;

void ShowAdopterBox(const char* key) {
  if (UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get(key))) box->SetButtonLayout(kAdopterOkOnly);
}

void DestroyAdopterObject(const Ref<GameObject>& object) {
  // Out of the layout at once: the new entries take its place this frame.
  if (GameObject* go = object.Get()) {
    go->SetActive(false);
    Object::Destroy(go);
  }
}

}  // namespace

// ---- Entries

EarlyAdopterQuestsView::GroupEntry::GroupEntry(GameObject* root, int index, EarlyAdopterQuestsView* owner)
    : mIndex(index), mOwner(owner), mRoot(root) {
  mHighlight = WidgetRefs::Child(root, "Button/Highlight");
  mBubbleRoot = WidgetRefs::Child(root, "Button/BubbleRoot");
  mCaption = WidgetRefs::At<Text>(root, "Button/Label");
  WidgetRefs::SetText(mCaption, Localization::Get(TextFormat::Format("event_early_adopter_group_{0}", index)));
  // By index: the panel remakes its stage entries at every entrance.
  (void)ButtonBinding::Bind(
      owner->host(), root, "Button", [owner, index] { owner->SelectGroup(index); }, owner->options().owner);
  // The bubble condition counts stages from 1, as GetQuestGroup does in SelectGroup, while the
  // text keys count from 0: entry 0 is captioned by "event_early_adopter_group_0" and watches
  // stage 1.
  if (GameObject* bubble = mBubbleRoot.Get())
    BubbleManager::AddBubble(bubble, BubbleCondition::EventEarlyAdopterAnyInCatalog, index + 1);
}

void EarlyAdopterQuestsView::GroupEntry::OnTapped() {
  if (mOwner) mOwner->SelectGroup(mIndex);
}

void EarlyAdopterQuestsView::GroupEntry::SetHighlighted(bool highlighted) {
  WidgetRefs::SetShown(mHighlight, highlighted);
}

// Only finds the widgets and binds the tap; the texts and states stay as the template has them
// until Refresh runs, which SelectGroup does once the whole list is built.
EarlyAdopterQuestsView::QuestEntry::QuestEntry(GameObject* root, std::shared_ptr<EventEarlyAdopterTable::Quest> quest,
                                               std::shared_ptr<QuestTable::Data> data, EarlyAdopterQuestsView* owner)
    : mQuest(std::move(quest)), mData(std::move(data)), mOwner(owner), mRoot(root) {
  mButton = WidgetRefs::At<Button>(root, "");
  mDescription = WidgetRefs::At<Text>(root, "Description");
  mStatus = WidgetRefs::At<Text>(root, "Status");
  mPointLabel = WidgetRefs::At<Text>(root, "Points/Label");
  // Without this option the two refs stay empty, and Refresh shows the state through the button
  // alone.
  if (owner->options().maskAndGlow) {
    mMask = WidgetRefs::Child(root, "Mask");
    mGlow = WidgetRefs::Child(root, "Glow");
  }
  if (GameObject* reward = root->Find("Reward")) mReward = std::make_unique<UIInfoFiller::Merchandise>(reward, true);
  if (Graphic* icon = root->GetComponentAt<Graphic>("Points/Icon"))
    if (TooltipsTrigger* trigger = ExtensionFunctions::RegisterTooltips(icon, TooltipsType::OneLiner))
      trigger->SetContent(Localization::Get("event_early_adopter_points"));
  const int32_t kind = mData ? mData->mKind : 0;
  // Looked up by kind at the tap: the list may have been rebuilt since.
  (void)ButtonBinding::Bind(
      owner->host(), root, "",
      [owner, kind] {
        // A tap that arrives after the list was rebuilt finds the new entry of the same kind, or
        // no entry when another stage is listed, and then does nothing.
        for (const auto& entry : owner->questEntries())
          if (entry->mData && entry->mData->mKind == kind) return entry->OnTapped();
      },
      owner->options().owner);
}

// The status is a set of flags, so the accepted bit is tested rather than the whole value
// compared. A quest without a record, or an entry without a row, counts as unclaimed.
bool EarlyAdopterQuestsView::QuestEntry::Claimed() const {
  const DataStructure::QuestInstance* record = mData ? LocalQuests::GetQuest(mData->mKind) : nullptr;
  return record && (static_cast<int32_t>(record->mStatus) & static_cast<int32_t>(QuestStatusFlags::RewardAccepted));
}

// Reaching the requirement exactly is enough: with 5 required, progress 5 is claimable and 4 is
// not. Without a record it is false whatever the requirement.
bool EarlyAdopterQuestsView::QuestEntry::Claimable() const {
  const DataStructure::QuestInstance* record = mData ? LocalQuests::GetQuest(mData->mKind) : nullptr;
  return record && !Claimed() && record->mProgression >= mData->mConditionReq;
}

void EarlyAdopterQuestsView::QuestEntry::Refresh() {
  if (!mData || !mOwner) return;
  const QuestTable::Data& row = *mData;
  const DataStructure::QuestInstance* record = LocalQuests::GetQuest(row.mKind);
  const bool claimed = Claimed();
  const bool claimable = Claimable();
  WidgetRefs::SetText(mDescription, Localization::Get(row.mDescKey));
  std::string status;
  // The order of the cases matters: the accepted flag is looked at before the progress, so a
  // claimed quest never falls back to a count. With 5 required, no record gives "0/5", progress 3
  // gives "3/5", and progress 5 gives the acceptable text.
  if (!record) status = TextFormat::Format("0/{0}", row.mConditionReq);
  else if (claimed) status = Localization::Get("quest_accepted");
  else if (record->mProgression < row.mConditionReq)
    status = TextFormat::Format("{0}/{1}", record->mProgression, row.mConditionReq);
  else status = Localization::Get("quest_acceptable");
  WidgetRefs::SetText(mStatus, std::move(status));
  WidgetRefs::SetText(mPointLabel, TextFormat::Format("{0}", mQuest ? mQuest->mPoints : 0));
  // Only the first of the row's rewards is drawn, and it needs the sprite holder given to Bind;
  // without one the widget keeps what it showed.
  if (mReward && row.mRewards[0] && mOwner->sprites()) mReward->Refresh(*row.mRewards[0], true, *mOwner->sprites());
  if (mOwner->options().maskAndGlow) {
    WidgetRefs::SetShown(mMask, claimed);
    WidgetRefs::SetShown(mGlow, claimable);
    // In this style only a claimable quest can be pressed, so unfinished and claimed ones are both
    // disabled.
    if (Button* button = mButton.Get()) ExtensionFunctions::SetInteractable(button, claimable);
  } else if (Button* button = mButton.Get()) {
    // In this style the button stays enabled until the reward is claimed, so a tap on an
    // unfinished quest does reach OnTapped, which drops it.
    ExtensionFunctions::SetInteractable(button, !claimed);
  }
}

// Asks Claimable again at the tap, because the button's state dates from the last Refresh and may
// be enabled for an unfinished quest.
void EarlyAdopterQuestsView::QuestEntry::OnTapped() {
  if (!mData || !mOwner || !Claimable()) return;
  mOwner->ClaimQuest(mData->mKind);
}

// The tap handler captures this entry, so the entry has to outlive the binding. That differs from
// the quest entries, which are looked up by kind: RefreshTier makes the chests only while its list
// is empty and does not replace them later.
EarlyAdopterQuestsView::RewardTierEntry::RewardTierEntry(GameObject* root, int16_t index, EarlyAdopterQuestsView* owner)
    : mIndex(index), mData(EventEarlyAdopterTable::GetTier(index)), mOwner(owner), mRoot(root) {
  mAnimator = WidgetRefs::At<Animator>(root, "Button/Chest");
  mRequirement = WidgetRefs::At<Text>(root, "Requirement");
  // There are two chest layouts: three child objects of which Refresh shows one, or a single image
  // whose sprite it swaps. Only the refs of the chosen layout are filled.
  if (owner->options().threeChests) {
    mClosedChest = WidgetRefs::Child(root, "Button/Chest/Closed");
    mOpenChest = WidgetRefs::Child(root, "Button/Chest/Open");
    mLockedChest = WidgetRefs::Child(root, "Button/Chest/Locked");
  } else {
    mChest = WidgetRefs::At<Image>(root, "Button/Chest");
  }
  (void)ButtonBinding::Bind(
      owner->host(), root, "Button", [this] { OnTapped(); }, owner->options().owner);
}

void EarlyAdopterQuestsView::RewardTierEntry::Refresh() {
  // A tier without a table row counts as needing 0 points, so it is not shown as locked unless the
  // points are negative.
  const int32_t requirement = mData ? mData->mPointRequirement : 0;
  if (mOwner) WidgetRefs::SetText(mRequirement, mOwner->Amount(requirement));
  // Claimed is tested first, so an opened chest stays open whatever the points are. Otherwise,
  // with 100 required, 99 points leave it locked and 100 make it ready to claim.
  if (EarlyStageQuestRules::TierClaimed(mIndex)) mStatus = Status::Accepted;
  else mStatus = LocalEvents::earlyAdopter().mPoints < requirement ? Status::Locked : Status::Accpetable;
  if (mOwner && mOwner->options().threeChests) {
    WidgetRefs::SetShown(mClosedChest, mStatus == Status::Accpetable);
    WidgetRefs::SetShown(mLockedChest, mStatus == Status::Locked);
    WidgetRefs::SetShown(mOpenChest, mStatus == Status::Accepted);
  } else if (Image* chest = mChest.Get(); chest && mOwner && mOwner->sprites()) {
    const UIRuntimeSpriteHolder& sprites = *mOwner->sprites();
    chest->SetSprite(mStatus == Status::Accpetable ? sprites.chapterChestAcceptable
                     : mStatus == Status::Locked   ? sprites.chapterChestLocked
                                                   : sprites.chapterChestOpened);
    // Sizes the image to the sprite just set, since the three chest sprites need not have the same
    // dimensions.
    chest->SetNativeSize();
  }
  // The animator flag is on only between reaching the points and claiming, and is written at every
  // refresh so that it also goes off after a claim.
  if (Animator* animator = mAnimator.Get()) animator->SetBool("IsAcquireable", mStatus == Status::Accpetable);
}

void EarlyAdopterQuestsView::RewardTierEntry::OnTapped() {
  if (mOwner) mOwner->OnTappedTierReward(mIndex);
}

// ---- View

EarlyAdopterQuestsView::EarlyAdopterQuestsView(Component& host, Options options) : mHost(&host), mOptions(options) {}

// Takes back the bubbles the group entries registered, as the bubble manager is not part of this
// view. The entries' game objects are not destroyed here.
EarlyAdopterQuestsView::~EarlyAdopterQuestsView() {
  for (const auto& entry : mGroupEntries)
    if (GameObject* bubble = entry->mBubbleRoot.Get()) BubbleManager::RemoveBubble(bubble);
}

// The one place that decides how points are written, so chest requirements and the current total
// match: 50 is "x50" with the times sign and "50" without.
std::string EarlyAdopterQuestsView::Amount(int32_t value) const {
  return TextFormat::Format(mOptions.timesSign ? "x{0}" : "{0}", value);
}

// Stores every widget as a Ref, so one that is missing or destroyed later reads as null and its
// part of the panel is skipped by the methods that use it.
void EarlyAdopterQuestsView::Bind(GameObject& root, UIModuleRewardPopup* preview, Text* previewRequirement,
                                  UIRuntimeSpriteHolder* sprites) {
  mGroupTitle = WidgetRefs::At<Text>(root, kAdopterGroupTitle);
  mGroupRoot = WidgetRefs::Child(root, kAdopterGroupRoot);
  mTierRoot = WidgetRefs::Child(root, kAdopterTierRoot);
  mPointSlider = WidgetRefs::At<Slider>(root, kAdopterPointSlider);
  mCurrentPoints = WidgetRefs::At<Text>(root, kAdopterCurrentPoints);
  mQuestScroll = WidgetRefs::At<ScrollRect>(root, kAdopterQuestScroll);
  mQuestLayout = WidgetRefs::Child(root, kAdopterQuestLayout);
  mQuestTemplate = WidgetRefs::Child(root, kAdopterQuestTemplate);
  mGridAnimation = WidgetRefs::At<UIModuleGridAnimation>(root, kAdopterQuestLayout);
  mPreview = Ref<UIModuleRewardPopup>(preview);
  mPreviewRequirement = Ref<Text>(previewRequirement);
  mSprites = Ref<UIRuntimeSpriteHolder>(sprites);
  WidgetRefs::SetShown(mQuestTemplate, false);
  // Both gaps are only logged. Without the template SelectGroup still changes the title but lists
  // no quests; without the preview a tap on a chest opens no popup, and so offers no way to claim
  // it.
  if (!mQuestTemplate) Log::Error("{0}: no quest template at {1}", mOptions.owner, kAdopterQuestTemplate);
  if (!preview) Log::Error("{0}: no reward preview", mOptions.owner);
}

// For a panel whose stage objects already stand under the group root; BuildGroups is for one that
// clones them. With 5 stages and 7 children the last two are hidden; with 3 children only stages 0
// to 2 get entries. Entries are appended without clearing the list, so a second call would add
// each of them again.
void EarlyAdopterQuestsView::BindGroups() {
  GameObject* groups = mGroupRoot.Get();
  if (!groups) {
    Log::Error("{0}: no group root at {1}", mOptions.owner, kAdopterGroupRoot);
    return;
  }
  const int count = EventEarlyAdopterTable::GetGroupMax();
  if (groups->childCount() < count)
    Log::Error("{0}: {1} groups, {2} group entries: the last are left out", mOptions.owner, count,
               groups->childCount());
  for (int i = 0; i < groups->childCount(); ++i) {
    GameObject* child = groups->GetChild(i);
    if (!child) continue;
    // Entries beyond the event's groups stand for nothing.
    child->SetActive(i < count);
    if (i < count) mGroupEntries.push_back(std::make_unique<GroupEntry>(child, i, this));
  }
}

// The bubble is removed before its object is destroyed, while the ref still leads to it. The list
// is cleared last, because the entries hold the refs needed for both steps.
void EarlyAdopterQuestsView::DestroyGroups() {
  for (const auto& entry : mGroupEntries) {
    if (GameObject* bubble = entry->mBubbleRoot.Get()) BubbleManager::RemoveBubble(bubble);
    DestroyAdopterObject(entry->mRoot);
  }
  mGroupEntries.clear();
}

// Can be called again: the entries of an earlier call go first, so stages do not pile up. No stage
// is selected here; the caller follows with SelectGroup to fill the quest list.
void EarlyAdopterQuestsView::BuildGroups(GameObject& groupTemplate) {
  DestroyGroups();
  GameObject* groups = mGroupRoot.Get();
  if (!groups) {
    Log::Error("{0}: no group root at {1}", mOptions.owner, kAdopterGroupRoot);
    return;
  }
  // The template is hidden so that it does not stand among the stages, and each clone is switched
  // on by itself below.
  groupTemplate.SetActive(false);
  for (int i = 0; i < EventEarlyAdopterTable::GetGroupMax(); ++i) {
    GameObject* go = Instantiate(groupTemplate, groups);
    if (!go) continue;
    go->SetName(TextFormat::Format("Group_{0}", i + 1));
    go->SetActive(true);
    mGroupEntries.push_back(std::make_unique<GroupEntry>(go, i, this));
  }
}

// Rebuilds the whole quest list for a stage counted from 0, also when that stage is already
// selected. The index is not checked against the number of stages.
void EarlyAdopterQuestsView::SelectGroup(int index) {
  mSelectedGroup = index;
  for (const auto& entry : mGroupEntries) entry->SetHighlighted(entry->mIndex == index);
  WidgetRefs::SetText(mGroupTitle, Localization::Get(TextFormat::Format("event_early_adopter_group_title_{0}", index)));

  ClearQuestEntries();
  mQuests.clear();
  // Quests without a QuestTable row are dropped here, so each entry below has a row to draw from.
  // Index 0 reads group 1. The sort that follows is stable, so quests the comparer ranks equal
  // keep the order they were read in.
  for (auto& quest : EventEarlyAdopterTable::GetQuestGroup(index + 1))
    if (quest && QuestTable::Get(quest->mKind)) mQuests.push_back(std::move(quest));
  // The claim order every view of the event lists in.
  std::stable_sort(mQuests.begin(), mQuests.end(),
                   [](const auto& a, const auto& b) { return QuestTable::Comparer(a->mKind, b->mKind) < 0; });

  GameObject* source = mQuestTemplate.Get();
  GameObject* layout = mQuestLayout.Get();
  // By now the highlight and title have changed and the old entries are gone, so the list is left
  // empty rather than showing another stage's quests.
  if (!source || !layout) return;
  for (const auto& quest : mQuests) {
    GameObject* go = Instantiate(*source, layout);
    if (!go) continue;
    go->SetName(TextFormat::Format("Quest_{0}", quest->mKind));
    go->SetActive(true);
    // The entry shares ownership of its quest and its table row, so both stay alive for as long as
    // the entry does.
    mQuestEntries.push_back(std::make_unique<QuestEntry>(go, quest, QuestTable::Get(quest->mKind), this));
  }
  // The list scrolls over its entries from the top: the content is as tall as they are.
  EarlyQuestLayout::FitList(*layout, *source, mQuestEntries.size(), kAdopterQuestSpacing, mQuestScroll.Get());
  if (mOptions.animateList) {
    // The layout is rebuilt now, so the new rows have their places before the transition starts
    // moving them.
    if (LayoutGroup* group = layout->GetComponent<LayoutGroup>()) group->Rebuild();
    if (UIModuleGridAnimation* animation = mGridAnimation.Get())
      animation->PlayTransitionIn(UIModuleGridAnimation::Style::AlphaSlideFromLeftAndRight, true);
  }
  RefreshQuestEntries();
}

// The objects are destroyed through the refs held by the entries, so this has to come before the
// list is cleared.
void EarlyAdopterQuestsView::ClearQuestEntries() {
  for (const auto& entry : mQuestEntries) DestroyAdopterObject(entry->mRoot);
  mQuestEntries.clear();
}

void EarlyAdopterQuestsView::RefreshQuestEntries() {
  for (const auto& entry : mQuestEntries) entry->Refresh();
}

// Builds the chests on the first call and only refreshes them afterwards. The template matters
// just while the list is empty: given one, it is cloned for every tier; without one, the children
// already under the tier root are used. The reply handlers pass no template, so a panel that
// clones its chests has to make its first call with it.
void EarlyAdopterQuestsView::RefreshTier(GameObject* tierTemplate) {
  if (mTierEntries.empty()) {
    GameObject* tiers = mTierRoot.Get();
    if (!tiers) {
      Log::Error("{0}: no tier root at {1}", mOptions.owner, kAdopterTierRoot);
    } else {
      constexpr int kCount = static_cast<int>(EventEarlyAdopterTable::kTierCount);
      if (tierTemplate) tierTemplate->SetActive(false);
      if (!tierTemplate && tiers->childCount() < kCount)
        Log::Error("{0}: {1} tier entries of {2}: the last are left out", mOptions.owner, tiers->childCount(), kCount);
      // The loop index is the tier's index in the table as well, so children standing under the
      // root must be in tier order.
      for (int i = 0; i < kCount; ++i) {
        GameObject* child = nullptr;
        if (tierTemplate) {
          child = Instantiate(*tierTemplate, tiers);
          if (child) {
            child->SetName(TextFormat::Format("Tier_{0}", i));
            child->SetActive(true);
          }
        } else if (i < tiers->childCount()) {
          child = tiers->GetChild(i);
        }
        if (child) mTierEntries.push_back(std::make_unique<RewardTierEntry>(child, static_cast<int16_t>(i), this));
      }
      // Each chest stands over the slider where its requirement lies, inside the band.
      if (const auto* band = tiers->GetComponent<RectTransform>())
        for (const auto& entry : mTierEntries)
          if (auto* rect = entry->mRoot ? entry->mRoot.Get()->GetComponent<RectTransform>() : nullptr;
              rect && entry->mData)
            EarlyQuestLayout::PlaceChest(*band, *rect, entry->mData->mPointRequirement,
                                         EventEarlyAdopterTable::GetPointMax());
    }
  }
  // Runs also when no chest could be built, so the slider and the points label are still brought
  // up to date.
  for (const auto& entry : mTierEntries) entry->Refresh();
  const int32_t points = LocalEvents::earlyAdopter().mPoints;
  if (Slider* slider = mPointSlider.Get()) {
    const int32_t pointMax = EventEarlyAdopterTable::GetPointMax();
    slider->SetMinValue(0.0f);
    slider->SetMaxValue(1.0f);
    // The slider shows a share of the highest requirement: 150 of 600 points is 0.25. A maximum of
    // 0 gives an empty bar instead of a division by zero, and setting the value without notice
    // keeps change listeners from taking it for the player's input.
    slider->SetValueWithoutNotify(pointMax > 0 ? static_cast<float>(points) / static_cast<float>(pointMax) : 0.0f);
  }
  WidgetRefs::SetText(mCurrentPoints, Amount(points));
}

// Opens the reward popup for a tier in any state, so a locked or claimed chest can still be looked
// into. The status is worked out afresh from the caches instead of read from the entry, whose
// mStatus is only as recent as its last Refresh.
void EarlyAdopterQuestsView::OnTappedTierReward(int16_t index) {
  const auto tier = EventEarlyAdopterTable::GetTier(index);
  if (!tier) return;
  using RewardStatus = UIModuleRewardPopup::RewardStatus;
  RewardStatus status = RewardStatus::Acceptable;
  if (EarlyStageQuestRules::TierClaimed(index)) status = RewardStatus::Accepted;
  else if (LocalEvents::earlyAdopter().mPoints < tier->mPointRequirement) status = RewardStatus::Locked;
  WidgetRefs::SetText(mPreviewRequirement, TextFormat::Format(Localization::Get("event_early_adopter_tier_reward_desc"),
                                                              tier->mPointRequirement));
  // OnButtonAcceptTierReward takes no argument and claims this tier, so it is set before the
  // popup, whose callback leads there, is shown.
  mSelectedTier = index;
  if (UIModuleRewardPopup* popup = mPreview.Get()) {
    // The host dies with the view: the callback asks for it by reference.
    const Ref<Object> host(mHost);
    popup->Show(EarlyStageQuestRules::RewardsOf(tier.get()), status, [this, host] {
      if (host) OnButtonAcceptTierReward();
    });
  }
}

void EarlyAdopterQuestsView::OnButtonAcceptTierReward() {
  // Checked when the player accepts and not when the popup opens, since the event can end while
  // the popup stands open.
  if (mOptions.windowCheck && !LocalEvents::isEarlyAdopterAvailable()) {
    ShowAdopterBox("daily_quest_outdated");
    return;
  }
  // The chest keeps its look after the request; HandleTierReply redraws it once the server has
  // answered.
  ServerRequest::EventEarlyAdopterAcceptTierReward(mSelectedTier);
}

void EarlyAdopterQuestsView::ClaimQuest(int32_t kind) {
  // The list may still be on screen after the event has ended, so the window is checked at each
  // claim; with the option off the request goes out regardless.
  if (mOptions.windowCheck && !LocalEvents::isEarlyAdopterAvailable()) {
    ShowAdopterBox("daily_quest_outdated");
    return;
  }
  ServerRequest::EventEarlyAdopterAcceptQuestReward(kind);
}

// The replies' bodies are not read: the server's own updates have refreshed the caches.
void EarlyAdopterQuestsView::HandleQuestReply(NetReader&) {
  ShowAdopterBox("reward_accept_complete");
  RefreshQuestEntries();
  // A quest carries points, so claiming one can move the slider and unlock chests; the tiers are
  // redrawn along with the quests.
  RefreshTier();
}

void EarlyAdopterQuestsView::HandleTierReply(NetReader&) {
  ShowAdopterBox("reward_accept_complete");
  // The quest rows are left alone, as they show nothing that depends on a tier's claim.
  RefreshTier();
}
