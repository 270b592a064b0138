/*
 * Draws the early-stage quest event under a host's root and turns taps into claims or jumps to a
 * quest's destination. Init binds the widgets and subscribes the two claim replies, so it has to
 * run before the first Refresh, which binds the groups and tiers and selects the first group.
 * Selecting a group or tab ends in RefreshQuests, which rebuilds the list from the tables and the
 * quest cache. A claim only sends a request; the redraw comes when its reply is handled. The
 * selected group, tab and tier are shared by these paths.
 */
#include "events/EarlyStageQuestView.h"

#include <algorithm>
#include <utility>

#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "events/EarlyQuestLayout.h"
#include "events/EarlyStageQuestRules.h"
#include "events/QuestProgressView.h"
#include "model/AccountInfo.h"
#include "model/EventEarlyAdopterInstance.h"
#include "model/QuestInstance.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "net/StringHelper.h"
#include "net/TcpServerProxy.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/LayoutGroup.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/ScrollRect.h"
#include "platform/Slider.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/LocalEvents.h"
#include "state/LocalPlayer.h"
#include "state/LocalQuests.h"
#include "ui/framework/ActionHelper.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/widgets/UIModuleGridAnimation.h"
#include "ui/widgets/UIModuleMerchandiseListing.h"
#include "ui/widgets/UIModuleRewardPopup.h"
#include "ui/widgets/UIModuleTabBar.h"
#include "ui/widgets/UIStateBubble.h"
#include "ui/widgets/UISystemExpeditionLootCollector.h"

namespace {

// The paths are relative to the host's root. The quest template lies inside the content it fills,
// so it has to stay hidden or it would show as a row of its own.
constexpr const char* kEarlyStageTabBar = "Tabs";
constexpr const char* kEarlyStageCountdown = "Header/Countdown";
constexpr const char* kEarlyStageGroupRoot = "Groups";
constexpr const char* kEarlyStageTierRoot = "Tiers/Chests";
constexpr const char* kEarlyStagePointSlider = "Tiers/Points";
constexpr const char* kEarlyStageCurrentPoints = "Tiers/Current/Label";
constexpr const char* kEarlyStageQuestScroll = "Quests/Scroll";
constexpr const char* kEarlyStageQuestLayout = "Quests/Scroll/Viewport/Content";
constexpr const char* kEarlyStageQuestTemplate = "Quests/Scroll/Viewport/Content/Template";
constexpr const char* kEarlyStageRewardPopup = "RewardPopup";
constexpr const char* kEarlyStageRewardRequirement = "RewardPopup/Requirement";
// Enters only the computed content height, once per row; it does not position the rows.
constexpr float kEarlyStageQuestSpacing = 10.0f;
// The popup box's layout with OK alone.
constexpr int kEarlyStageOkOnly = 1;

void ShowEarlyStageOutdated() {
  if (UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get("daily_quest_outdated")))
    box->SetButtonLayout(kEarlyStageOkOnly);
}

void SetEarlyStageInteractable(const Ref<Button>& button, bool interactable) {
  if (Button* b = button.Get()) ExtensionFunctions::SetInteractable(b, interactable);
}

// An unbound or dead button gives null here instead of being dereferenced.
GameObject* EarlyStageObjectOf(const Ref<Button>& button) { return button ? &button.Get()->gameObject() : nullptr; }

// The claimed quest's rewards in the collected-loot popup, when it has any.
void ShowEarlyStageQuestLoot(int32_t kind) {
  // The table hands out shared pointers while the popup takes plain values, so the slots are
  // copied. A quest without valid rewards opens no popup.
  std::vector<std::shared_ptr<MerchInfo>> slots;
  QuestTable::GetValidMerchInfoList(kind, slots);
  if (!slots.empty()) {
    std::vector<MerchInfo> rewards;
    for (const auto& slot : slots) rewards.push_back(*slot);
    (void)UISystemExpeditionLootCollector::Show(Localization::Get("realm_obtainable_common_title"), &rewards, nullptr,
                                                false);
  }
}

}  // namespace

// ---- Entries

EarlyStageQuestView::GroupEntry::GroupEntry(GameObject* root, int index, EarlyStageQuestView* owner)
    : mIndex(index), mOwner(owner), mRoot(root) {
  mBtnGroup = WidgetRefs::At<Button>(root, "Button");
  mHighlight = WidgetRefs::Child(root, "Button/Highlight");
  mLockRoot = WidgetRefs::Child(root, "Button/Lock");
  mBubbleRoot = WidgetRefs::Child(root, "Button/BubbleRoot");
  // Index 0 is captioned as day 1, in step with the rule that group 0 opens on the account's first
  // day.
  WidgetRefs::SetText(WidgetRefs::At<Text>(root, "Button/Label"),
                      TextFormat::Format(Localization::Get("early_stage_quest_day"), index + 1));
  (void)ButtonBinding::Bind(
      owner->host(), root, "Button", [this] { OnTapped(); }, owner->ownerName());
  // The bubble's check captures this copy of the index and not the entry, so it does not depend on
  // the entry's lifetime.
  const int group = index;
  mBubble =
      UIStateBubble::AddBubble(mBubbleRoot.Get(), {[group] { return EarlyStageQuestRules::CanAcceptReward(group); }});
}

void EarlyStageQuestView::GroupEntry::OnTapped() {
  // Asked again at the tap because the button's state dates from the last RefreshLock.
  if (!EarlyStageQuestRules::IsGroupUnlocked(mIndex)) return;
  if (mOwner) mOwner->SelectGroup(mIndex);
}

void EarlyStageQuestView::GroupEntry::RefreshLock() {
  // Runs at binding and on each Tick, so a group opens when its day comes without the entries
  // being rebuilt.
  const bool unlocked = EarlyStageQuestRules::IsGroupUnlocked(mIndex);
  WidgetRefs::SetShown(mLockRoot, !unlocked);
  SetEarlyStageInteractable(mBtnGroup, unlocked);
}

void EarlyStageQuestView::GroupEntry::SetHighlighted(bool highlighted) {
  WidgetRefs::SetShown(mHighlight, highlighted);
}

EarlyStageQuestView::QuestEntry::QuestEntry(GameObject* root, std::shared_ptr<QuestTable::Data> data,
                                            EarlyStageQuestView* owner)
    : mQuestData(std::move(data)), mOwner(owner), mRoot(root) {
  mDescription = WidgetRefs::At<Text>(root, "Description");
  mProgressLabel = WidgetRefs::At<Text>(root, "Progress/Label");
  mProgressBar = WidgetRefs::At<Slider>(root, "Progress/Bar");
  mRewardGrid = WidgetRefs::At<UIModuleMerchandiseListing>(root, "Rewards");
  mButtonOperate = WidgetRefs::At<Button>(root, "ButtonOperate");
  mOperateLabel = WidgetRefs::At<Text>(root, "ButtonOperate/Label");
  mButtonInProgress = WidgetRefs::At<Button>(root, "ButtonInProgress");
  mCompleteMask = WidgetRefs::Child(root, "CompleteMask");
  WidgetRefs::SetCaption(root, "ButtonInProgress/Label", "milestone_in_progress");
  WidgetRefs::SetCaption(root, "CompleteMask/Stamp/Label", "event_reward_accepted");
  // The tap handler keeps the kind and the owner, not this entry. A null row gives kind 0, and the
  // search below skips entries without a row.
  const int32_t kind = mQuestData ? mQuestData->mKind : 0;
  // Looked up by kind at the tap: the entry may have been rebuilt since.
  (void)ButtonBinding::Bind(
      owner->host(), root, "ButtonOperate",
      [owner, kind] {
        // Returning straight from the call leaves the loop at the first match, so the iterator is
        // not used again after the entry has acted.
        for (const auto& entry : owner->questEntries())
          if (entry->mQuestData && entry->mQuestData->mKind == kind) return entry->OnButtonOperate();
      },
      owner->ownerName());
}

// Puts the entry in one of three states: completed (claim button, masked once claimed), open with
// a destination (the same button as a jump), or open without one (the disabled in-progress
// button). It also stores mCompleted and mRewarded, which OnButtonOperate goes by, so a tap acts
// on what was last drawn.
void EarlyStageQuestView::QuestEntry::Refresh() {
  if (!mQuestData) return;
  const QuestTable::Data& row = *mQuestData;
  if (UIModuleMerchandiseListing* grid = mRewardGrid.Get()) {
    std::vector<MerchInfo> rewards;
    // Empty slots and slots of type Nothing are dropped, so the grid gets only real rewards.
    for (const auto& reward : row.mRewards)
      if (reward && reward->mType != MerchType::Nothing) rewards.push_back(*reward);
    grid->Setup(&rewards, true);
  }
  const DataStructure::QuestInstance* record = LocalQuests::GetQuest(row.mKind);
  // A quest without a record counts as not started and not rewarded.
  const int32_t progress = record ? record->mProgression : 0;
  // Reaching the requirement exactly is enough: with a requirement of 5, progress 4 is open and 5
  // is completed.
  mCompleted = progress >= row.mConditionReq;
  mRewarded = record && record->mStatus == QuestStatusFlags::RewardAccepted;
  WidgetRefs::SetText(mDescription, Localization::Get(row.mDescKey));

  QuestProgressView::Draw(row, progress, mProgressLabel.Get(), mProgressBar.Get());

  // Hidden first for all states; only the branch without a destination shows it again.
  WidgetRefs::SetShown(EarlyStageObjectOf(mButtonInProgress), false);
  if (mCompleted) {
    WidgetRefs::SetText(mOperateLabel, Localization::Get("milestone_accept_reward"));
    WidgetRefs::SetShown(EarlyStageObjectOf(mButtonOperate), true);
    // A claimed quest keeps its button visible under the mask, but disabled.
    SetEarlyStageInteractable(mButtonOperate, !mRewarded);
    WidgetRefs::SetShown(mCompleteMask, mRewarded);
    return;
  }
  WidgetRefs::SetShown(mCompleteMask, false);
  WidgetRefs::SetText(mOperateLabel, Localization::Get("action_goto"));
  // The destination is derived from the quest's condition and its key; type Nothing means there is
  // nowhere to send the player.
  const bool hasGoto =
      ActionHelper::GetQuestAction(row.mCondition, row.mConditionKey).mType != ActionHelper::ActionType::Nothing;
  WidgetRefs::SetShown(EarlyStageObjectOf(mButtonOperate), hasGoto);
  // Enabled explicitly, because an earlier Refresh may have left the button disabled.
  if (hasGoto) SetEarlyStageInteractable(mButtonOperate, true);
  if (!hasGoto) {
    WidgetRefs::SetShown(EarlyStageObjectOf(mButtonInProgress), true);
    SetEarlyStageInteractable(mButtonInProgress, false);
  }
}

// One button with two jobs, chosen by the flags of the last Refresh: a completed quest sends the
// claim, an open one goes to its destination. The event window is tested first, so after the event
// ends both jobs stop at the notice.
void EarlyStageQuestView::QuestEntry::OnButtonOperate() {
  if (!LocalEvents::isEarlyAdopterAvailable()) {
    ShowEarlyStageOutdated();
    return;
  }
  if (mRewarded || !mQuestData) return;
  if (mCompleted) {
    // Nothing is marked as claimed here. The entry stays as drawn until the reply rebuilds the
    // list.
    ServerRequest::EventEarlyAdopterAcceptQuestReward(mQuestData->mKind);
    return;
  }
  if (mOwner) mOwner->GoOnQuest(*mQuestData);
}

EarlyStageQuestView::RewardTierEntry::RewardTierEntry(GameObject* root, int16_t index, EarlyStageQuestView* owner)
    : mIndex(index), mData(EventEarlyAdopterTable::GetTierNew(index)), mOwner(owner), mRoot(root) {
  // The table row was taken in the initializer list and is kept for the entry's lifetime; only the
  // status is worked out again by Refresh.
  mButton = WidgetRefs::At<Button>(root, "Button");
  mClosedChest = WidgetRefs::Child(root, "Button/Chest/Closed");
  mOpenChest = WidgetRefs::Child(root, "Button/Chest/Open");
  mAnimator = WidgetRefs::At<Animator>(root, "Button/Chest");
  mRequirement = WidgetRefs::At<Text>(root, "Requirement");
  (void)ButtonBinding::Bind(
      owner->host(), root, "Button", [this] { OnTapped(); }, owner->ownerName());
  // The bubble reads the stored mStatus, so it changes only after Refresh has run, unlike the
  // group bubbles, which ask the rules directly.
  mBubble =
      UIStateBubble::AddBubble(root->Find("Button/BubbleRoot"), {[this] { return mStatus == Status::Accpetable; }});
}

void EarlyStageQuestView::RewardTierEntry::Refresh() {
  const int32_t requirement = mData ? mData->mPointRequirement : 0;
  WidgetRefs::SetText(mRequirement, TextFormat::Format("x{0}", requirement));
  // The claimed mark is tested before the points, so a claimed tier stays open whatever the points
  // are.
  if (EarlyStageQuestRules::TierClaimed(mIndex)) {
    mStatus = Status::Accepted;
  } else {
    // Equal points are enough: a tier that requires 60 is locked at 59 and acceptable at 60.
    mStatus = LocalEvents::earlyAdopter().mPoints < requirement ? Status::Locked : Status::Accpetable;
  }
  // Locked and acceptable tiers share the closed chest; the animator flag tells them apart.
  WidgetRefs::SetShown(mClosedChest, mStatus != Status::Accepted);
  WidgetRefs::SetShown(mOpenChest, mStatus == Status::Accepted);
  if (Animator* animator = mAnimator.Get()) animator->SetBool("IsAcquireable", mStatus == Status::Accpetable);
}

void EarlyStageQuestView::RewardTierEntry::OnTapped() {
  if (mOwner) mOwner->OnTappedTierReward(mIndex);
}

// ---- View

EarlyStageQuestView::EarlyStageQuestView(Object& host, GameObject& root, Options options)
    : mHost(host), mRoot(&root), mOptions(std::move(options)) {}

// Finds the widgets, wires the tab bar and subscribes the replies. Call it once per view, because
// each call adds another tab listener and another set of bubbles. Without a root it returns before
// doing any of this.
void EarlyStageQuestView::Init() {
  GameObject* rootObject = mRoot.Get();
  if (!rootObject) return;
  GameObject& root = *rootObject;
  mTabBar = WidgetRefs::At<UIModuleTabBar>(root, kEarlyStageTabBar);
  mCountdown = WidgetRefs::At<Text>(root, kEarlyStageCountdown);
  mGroupRoot = WidgetRefs::Child(root, kEarlyStageGroupRoot);
  mTierRoot = WidgetRefs::Child(root, kEarlyStageTierRoot);
  mPointSlider = WidgetRefs::At<Slider>(root, kEarlyStagePointSlider);
  mCurrentPoints = WidgetRefs::At<Text>(root, kEarlyStageCurrentPoints);
  mQuestScroll = WidgetRefs::At<ScrollRect>(root, kEarlyStageQuestScroll);
  mQuestLayout = WidgetRefs::Child(root, kEarlyStageQuestLayout);
  mQuestTemplate = WidgetRefs::Child(root, kEarlyStageQuestTemplate);
  mGridAnimation = WidgetRefs::At<UIModuleGridAnimation>(root, kEarlyStageQuestLayout);
  mRewardPopup = WidgetRefs::At<UIModuleRewardPopup>(root, kEarlyStageRewardPopup);
  mRewardRequirement = WidgetRefs::At<Text>(root, kEarlyStageRewardRequirement);
  WidgetRefs::SetCaption(root, "Header/Title", "early_stage_quest_title");
  WidgetRefs::SetCaption(root, "Tiers/Caption", "early_stage_quest_points");

  if (UIModuleTabBar* bar = mTabBar.Get()) {
    bar->Init();
    // SelectGroup relies on this listener: changing the bar's tab is what normally rebuilds the
    // quest list.
    bar->OnTabChange.AddListener(Ref<Object>(&mHost), [this](int tab) { OnTabChange(tab); });
    // The view lives as long as its host: a bubble outliving the host answers false.
    const Ref<Object> host(&mHost);
    // Each check captures its own tab number and reads the selected group when it is asked, so the
    // tab bubbles follow the group without being made again.
    for (int tab = 0; tab < static_cast<int>(Tab::Count); ++tab)
      if (TabBarButton* button = bar->GetTabButton(tab))
        if (GameObject* go = button->mGO.Get())
          (void)UIStateBubble::AddBubble(
              go->Find("BubbleRoot"), {[host, this, tab] { return CanAcceptTabReward(host ? this : nullptr, tab); }});
  } else {
    Log::Error("{0}: no tab bar at {1}", mOptions.ownerName, kEarlyStageTabBar);
  }
  // The copies made from the template are switched on one by one in RefreshQuests.
  WidgetRefs::SetShown(mQuestTemplate, false);
  // Fallback captions in tab order, used by RefreshTitles for a tab that has no quest in the
  // selected group.
  mDefaultTitles = {Localization::Get("early_stage_quest_kind_0"), Localization::Get("early_stage_quest_kind_1"),
                    Localization::Get("early_stage_quest_kind_2")};

  // Both subscriptions are registered under the host while the handlers capture the view, so the
  // view has to stay alive as long as they can be called.
  TcpServerProxy& world = ServerProxyManager::worldServerProxy();
  world.Subscribe(PlayerMessage::EventEarlyAdopterAcceptQuestReward, &mHost,
                  [this](NetReader& reader) { HandleEventEarlyAdopterAcceptQuestReward(reader); });
  world.Subscribe(PlayerMessage::EventEarlyAdopterAcceptTierReward, &mHost,
                  [this](NetReader& reader) { HandleEventEarlyAdopterAcceptTierReward(reader); });
}

// Brings the whole view up to date and returns to group 0 on the Growth tab, dropping the player's
// selection. The groups are bound first because SelectGroup highlights their entries.
void EarlyStageQuestView::Refresh() {
  if (!mGroupsBound) BindGroups();
  RefreshCountdown();
  RefreshTier();
  SelectGroup(0);
}

void EarlyStageQuestView::BindGroups() {
  // Set before the root is looked up, so a missing root is logged once and not on each Refresh. It
  // also means that binding is not tried again later.
  mGroupsBound = true;
  GameObject* groups = mGroupRoot.Get();
  if (!groups) {
    Log::Error("{0}: no group root at {1}", mOptions.ownerName, kEarlyStageGroupRoot);
    return;
  }
  const int count = EventEarlyAdopterTable::GetGroupMaxNew();
  // Too few children is only a warning: the groups that have a child still work, the rest have no
  // button.
  if (groups->childCount() < count)
    Log::Warning("{0}: {1} groups, {2} group entries", mOptions.ownerName, count, groups->childCount());
  // With 7 children and 5 groups, children 0 to 4 get entries and 5 and 6 are switched off. The
  // child's position is the group index, so the order under the root matters.
  for (int i = 0; i < groups->childCount(); ++i) {
    GameObject* child = groups->GetChild(i);
    if (!child) continue;
    // Entries beyond the event's groups stand for nothing.
    child->SetActive(i < count);
    if (i < count) mGroupEntries.push_back(std::make_unique<GroupEntry>(child, i, this));
  }
  for (const auto& entry : mGroupEntries) entry->RefreshLock();
}

// Keeps the time-dependent parts current: the countdown and the group locks. It leaves the quest
// list and the tiers alone.
void EarlyStageQuestView::Tick() {
  RefreshCountdown();
  for (const auto& entry : mGroupEntries) entry->RefreshLock();
}

void EarlyStageQuestView::RefreshCountdown() {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  // The countdown runs from the account's creation, not from a shared calendar date. Created at
  // 1000 with a duration of 600, the account has 400 left at server time 1200.
  const int64_t end =
      (account ? account->mCreateTime : 0) + int64_t{ServerReplication::playerModule().mPowerLevelingDuration};
  WidgetRefs::SetText(mCountdown,
                      TextFormat::Format(Localization::Get("early_stage_quest_countdown"),
                                         StringHelper::TimeSpanString(end - ServerReplication::serverTime())));
}

// Changes the group and goes back to the Growth tab. The group is stored first, because the
// rebuild that follows reads it. The lock is not tested here; GroupEntry::OnTapped does that for
// taps.
void EarlyStageQuestView::SelectGroup(int index) {
  mSelectedGroup = index;
  for (const auto& entry : mGroupEntries) entry->SetHighlighted(entry->mIndex == index);
  UIModuleTabBar* bar = mTabBar.Get();
  // When the bar reports the change, its listener has already set mTab and rebuilt the list by the
  // time SetTab returns, so this branch leaves without a second rebuild.
  if (mTab != Tab::Growth && bar) {
    bar->SetTab(static_cast<int>(Tab::Growth));
    // A bar that did not report the change (none of its tabs) still shows Growth.
    if (mTab != Tab::Growth) OnTabChange(static_cast<int>(Tab::Growth));
    return;
  }
  // Reached when Growth is already selected or there is no tab bar; the group may have changed, so
  // the list is rebuilt here directly.
  if (mTab != Tab::Growth) mTab = Tab::Growth;
  RefreshQuests();
}

void EarlyStageQuestView::OnTabChange(int tab) {
  // Keeps mTab within the enum, since it is later used as the tab number for the quest rows.
  if (tab < 0 || tab >= static_cast<int>(Tab::Count)) return;
  mTab = static_cast<Tab>(tab);
  RefreshQuests();
}

// A tab takes its title from the first quest of its sub type in the selected group, so titles can
// change with the group.
void EarlyStageQuestView::RefreshTitles() {
  UIModuleTabBar* bar = mTabBar.Get();
  if (!bar) return;
  // Tab -1 fetches the rows of all three tabs at once, and the loop then searches this one list
  // for each tab.
  const std::vector<std::shared_ptr<QuestTable::Data>> rows = EarlyStageQuestRules::QuestRows(mSelectedGroup, -1);
  for (int tab = 0; tab < static_cast<int>(Tab::Count); ++tab) {
    const int32_t subType = EarlyStageQuestRules::SubType(mSelectedGroup, tab);
    const auto first =
        std::find_if(rows.begin(), rows.end(), [subType](const auto& row) { return row->mSubType == subType; });
    if (TabBarButton* button = bar->GetTabButton(tab))
      button->SetTitle(first != rows.end() ? Localization::Get((*first)->mNameKey)
                                           : mDefaultTitles[static_cast<std::size_t>(tab)]);
  }
}

// Rebuilds the list from scratch for the selected group and tab: titles, removal of the old rows,
// fetching and sorting, new rows, then layout and animation. After a claim this sorts again, so
// the claimed quest moves behind the others.
void EarlyStageQuestView::RefreshQuests() {
  RefreshTitles();
  // The old entries leave the layout at once: the new ones take their places this frame.
  for (const auto& entry : mQuestEntries)
    if (GameObject* go = entry->mRoot.Get()) {
      go->SetActive(false);
      Object::Destroy(go);
    }
  mQuestEntries.clear();
  // Fetched in table order, then sorted in place; the entries are created in this order and share
  // the row data with mQuests.
  mQuests = EarlyStageQuestRules::QuestRows(mSelectedGroup, static_cast<int>(mTab));
  EarlyStageQuestRules::Sort(mQuests);

  GameObject* source = mQuestTemplate.Get();
  GameObject* layout = mQuestLayout.Get();
  // The old rows are already gone at this point, so a missing template or layout leaves the list
  // empty, while mQuests still holds the rows.
  if (!source || !layout) {
    Log::Error("{0}: no quest template at {1}", mOptions.ownerName, kEarlyStageQuestTemplate);
    return;
  }
  for (const auto& row : mQuests) {
    GameObject* go = Instantiate(*source, layout);
    // A copy that could not be made is skipped, which is why the content is sized by the number of
    // entries and not of rows.
    if (!go) continue;
    go->SetName(TextFormat::Format("Quest_{0}", row->mKind));
    // The copy comes from a hidden template and has to be switched on.
    go->SetActive(true);
    auto entry = std::make_unique<QuestEntry>(go, row, this);
    entry->Refresh();
    mQuestEntries.push_back(std::move(entry));
  }
  // The list scrolls over its entries from the top: the content is as tall as they are.
  EarlyQuestLayout::FitList(*layout, *source, mQuestEntries.size(), kEarlyStageQuestSpacing, mQuestScroll.Get());
  // The rows are laid out before the animation starts, so that it works from their final places.
  if (LayoutGroup* group = layout->GetComponent<LayoutGroup>()) group->Rebuild();
  if (UIModuleGridAnimation* animation = mGridAnimation.Get())
    animation->PlayTransitionIn(UIModuleGridAnimation::Style::AlphaSlideFromLeftAndRight, true);
}

// Redraws chests, slider and points from the event state. The entries are bound on the first call
// that finds the tier root; as long as there are none, each call tries again.
void EarlyStageQuestView::RefreshTier() {
  if (mTierEntries.empty()) {
    GameObject* tiers = mTierRoot.Get();
    if (!tiers) {
      Log::Error("{0}: no tier root at {1}", mOptions.ownerName, kEarlyStageTierRoot);
    } else {
      const int tierCount = static_cast<int>(EventEarlyAdopterTable::kTierCount);
      if (tiers->childCount() < tierCount)
        Log::Warning("{0}: {1} tiers, {2} tier entries", mOptions.ownerName, tierCount, tiers->childCount());
      // Takes the smaller of the two counts: two children give two entries, and a fourth child is
      // ignored.
      const int count = std::min<int>(tiers->childCount(), tierCount);
      for (int i = 0; i < count; ++i)
        if (GameObject* child = tiers->GetChild(i))
          mTierEntries.push_back(std::make_unique<RewardTierEntry>(child, static_cast<int16_t>(i), this));
      // Done only when binding, since the requirements come from table rows the entries keep.
      PlaceTiers(*tiers);
    }
  }
  for (const auto& entry : mTierEntries) entry->Refresh();
  const int32_t points = LocalEvents::earlyAdopter().mPoints;
  if (Slider* slider = mPointSlider.Get()) {
    // The range is set before the value so that the value is applied to the range it belongs to.
    slider->SetMinValue(0.0f);
    slider->SetMaxValue(static_cast<float>(EventEarlyAdopterTable::GetPointMaxNew()));
    slider->SetValueWithoutNotify(static_cast<float>(points));
  }
  WidgetRefs::SetText(mCurrentPoints, TextFormat::Format("x{0}", points));
}

void EarlyStageQuestView::PlaceTiers(GameObject& tiers) {
  // Each chest stands over the slider where its requirement lies, inside the band.
  const auto* area = tiers.GetComponent<RectTransform>();
  // This is also the slider's maximum in RefreshTier. Using the same scale for both is what lines
  // a chest up with the fill that reaches it.
  const int32_t pointMax = EventEarlyAdopterTable::GetPointMaxNew();
  if (!area) return;
  // Entries without a rect or a table row keep the place they have in the layout.
  for (const auto& entry : mTierEntries)
    if (auto* rect = entry->mRoot ? entry->mRoot.Get()->GetComponent<RectTransform>() : nullptr; rect && entry->mData)
      EarlyQuestLayout::PlaceChest(*area, *rect, entry->mData->mPointRequirement, pointMax);
}

// Opens the preview for a tier in any state. The status is worked out afresh from the event state,
// not taken from the entry's mStatus.
void EarlyStageQuestView::OnTappedTierReward(int16_t index) {
  const auto tier = EventEarlyAdopterTable::GetTierNew(index);
  if (!tier) return;
  const std::vector<MerchInfo> rewards = EarlyStageQuestRules::TierRewards(index);
  using RewardStatus = UIModuleRewardPopup::RewardStatus;
  RewardStatus status = RewardStatus::Acceptable;
  // Claimed goes before the points test, as in RewardTierEntry::Refresh. For a requirement of 60,
  // 45 points give Locked and 60 leave Acceptable.
  if (EarlyStageQuestRules::TierClaimed(index)) status = RewardStatus::Accepted;
  else if (LocalEvents::earlyAdopter().mPoints < tier->mPointRequirement) status = RewardStatus::Locked;
  WidgetRefs::SetText(mRewardRequirement, TextFormat::Format(Localization::Get("early_stage_quest_tier_reward_desc"),
                                                             tier->mPointRequirement));
  // The popup's callback carries no tier, so OnButtonAcceptTierReward reads it from here. It has
  // to be set before the popup can answer.
  mSelectedTier = index;
  if (UIModuleRewardPopup* popup = mRewardPopup.Get()) {
    const Ref<Object> host(&mHost);
    popup->Show(rewards, status, [host, this] {
      // The popup can outlast the host, so the callback tests the host before it touches the view.
      if (host) OnButtonAcceptTierReward();
    });
  }
}

void EarlyStageQuestView::OnButtonAcceptTierReward() {
  // The event may have ended while the popup was open, so the window is tested again at the press.
  if (!LocalEvents::isEarlyAdopterAvailable()) {
    ShowEarlyStageOutdated();
    return;
  }
  ServerRequest::EventEarlyAdopterAcceptTierReward(mSelectedTier);
}

void EarlyStageQuestView::GoOnQuest(const QuestTable::Data& data) {
  // A locked destination says so itself and the host stays.
  if (!ActionHelper::DoAction(ActionHelper::GetQuestAction(data.mCondition, data.mConditionKey))) return;
  // Runs only after the action has succeeded, which lets the host close itself or otherwise make
  // way.
  if (mOptions.onWentToQuest) mOptions.onWentToQuest();
}

bool EarlyStageQuestView::CanAcceptTabReward(const EarlyStageQuestView* view, int tab) {
  // A null view stands for a host that is gone. The group's lock is covered by the rule, so a
  // locked group shows no tab bubble.
  return view && EarlyStageQuestRules::CanAcceptReward(view->mSelectedGroup, tab);
}

void EarlyStageQuestView::HandleEventEarlyAdopterAcceptQuestReward(NetReader& reader) {
  const int32_t kind = reader.ReadI32();
  // A host callback replaces the loot popup; the redraws below run in either case.
  if (mOptions.onQuestClaimed) mOptions.onQuestClaimed(kind);
  else ShowEarlyStageQuestLoot(kind);
  RefreshQuests();
  // The tiers are redrawn too, so that slider and chests show the points the event cache now
  // holds.
  RefreshTier();
}

void EarlyStageQuestView::HandleEventEarlyAdopterAcceptTierReward(NetReader& reader) {
  const int16_t tier = reader.ReadI16();
  // Without a host callback the popup opens only for a tier the table knows; an unknown number
  // shows no loot, but the tiers are still redrawn.
  if (mOptions.onTierClaimed) mOptions.onTierClaimed(tier);
  else if (EventEarlyAdopterTable::GetTierNew(tier)) {
    std::vector<MerchInfo> rewards = EarlyStageQuestRules::TierRewards(tier);
    (void)UISystemExpeditionLootCollector::Show(Localization::Get("realm_obtainable_common_title"), &rewards, nullptr,
                                                false);
  }
  RefreshTier();
}
