// The festival screen's daily tab and quest tab: their entries, the quest groups and the
// readiness tests of their red dots.
#include <algorithm>
#include <utility>

#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "events/QuestProgressView.h"
#include "events/UISystemFestivalEvent.h"
#include "model/FestivalEventInfo.h"
#include "model/QuestInstance.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/ScrollRect.h"
#include "platform/Slider.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "state/LocalQuests.h"
#include "ui/framework/ActionHelper.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/UISystem.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/widgets/UIModuleMerchandiseListing.h"
#include "ui/widgets/UIStateBubble.h"

namespace {

// The name the screen is registered under, used here to label button bindings and log lines.
constexpr const char* kFestivalQuestsName = "UISystemFestivalEvent";
// The group list's spacing between buttons and its padding above and below, as authored.
constexpr float kFestivalGroupSpacing = 12.0f;
constexpr float kFestivalGroupPadding = 20.0f;

// Null while the account has no festival record, so callers test it. The pointer is borrowed from
// the cache: fetch it again for each use instead of keeping it.
const DataStructure::FestivalEventInfo* FestivalRecord() { return LocalPlayer::festivalEvent().get(); }

GameObject* FestivalButtonObject(const Ref<Button>& button) { return button ? &button.Get()->gameObject() : nullptr; }

void FestivalSetInteractable(const Ref<Button>& button, bool interactable) {
  if (Button* b = button.Get()) ExtensionFunctions::SetInteractable(b, interactable);
}

// N is the number of reward slots in the table row, so one function serves both daily and quest
// rows. Null slots and slots of type Nothing are dropped: of four slots with one null and one
// Nothing, two reach the list.
template <size_t N>
void FillFestivalRewards(const Ref<UIModuleMerchandiseListing>& list,
                         const std::array<std::shared_ptr<MerchInfo>, N>& slots) {
  UIModuleMerchandiseListing* grid = list.Get();
  if (!grid) return;
  std::vector<MerchInfo> rewards;
  for (const auto& slot : slots)
    if (slot && slot->mType != MerchType::Nothing) rewards.push_back(*slot);
  // Also called with no rewards at all, so the list is handed the empty set instead of being
  // skipped.
  grid->Setup(&rewards, true);
}

// The reward is waiting: a record, its progress reached and the reward not taken.
bool FestivalQuestClaimable(const QuestTable::Data& quest) {
  // Progress beyond the requirement counts too: 7 of 5 is claimable, 4 of 5 is not. A quest
  // without a record is never claimable.
  const DataStructure::QuestInstance* record = LocalQuests::GetQuest(quest.mKind);
  return record && record->mProgression >= quest.mConditionReq && !record->Rewarded();
}

}  // namespace

// ---- Entries

DailyEntry::DailyEntry(UISystemFestivalEvent* owner, GameObject* root) : ScrollEntry(FestivalTab::Daily, owner, root) {}

void DailyEntry::Setup(std::shared_ptr<FestivalEventTable::Data> eventData,
                       std::shared_ptr<FestivalDailyLoginTable::Data> daily) {
  mEventData = std::move(eventData);
  mTableData = std::move(daily);
}

int32_t DailyEntry::GetLoginOrder() const { return mTableData ? mTableData->mLoginOrder : 0; }

// Works out the two state flags from the festival record, sets what is special to a login day, and
// leaves the claim button and mask to the base refresh at the end.
void DailyEntry::Refresh(bool init) {
  if (mTableData) FillFestivalRewards(mRewardList, mTableData->mRewards);
  const DataStructure::FestivalEventInfo* record = FestivalRecord();
  const int32_t order = GetLoginOrder();
  const int32_t count = record ? record->mLastCliamCount : 0;
  const int32_t lastDay = record ? record->mLastCliamDay : 0;
  // The last claim was on an earlier service day, so one more reward is open. With three claimed,
  // days 1 to 3 are rewarded, day 4 is completed but not yet taken, and day 5 is closed.
  if (lastDay < ServerReplication::dayOfService()) {
    mCompleted = order <= count + 1;
    mRewarded = order <= count;
  } else {
    // Today's reward has been taken, so nothing is waiting. With four claimed, days 1 to 4 are
    // rewarded and day 5 stays closed until the next service day.
    mCompleted = order <= count;
    mRewarded = mCompleted;
  }
  WidgetRefs::SetText(mDescription, TextFormat::Format(Localization::Get("festival_daily_enum"), order));
  // A login day is either reached or not, so the template's progress bar and label are left out.
  if (Slider* bar = mProgressBar.Get()) bar->gameObject().SetActive(false);
  WidgetRefs::SetText(mProgressLabel, std::string());
  WidgetRefs::SetShown(FestivalButtonObject(mButtonInProgress), !mCompleted);
  WidgetRefs::SetShown(FestivalButtonObject(mButtonOperate), mCompleted);
  if (!mCompleted) {
    // A later day is not under way, it is not open yet.
    WidgetRefs::SetCaption(mRoot.Get(), "ButtonInProgress/Label", "festival_daily_not_yet");
    FestivalSetInteractable(mButtonInProgress, false);
    // The base refresh returns early for an entry that is not completed, so the mask has to be
    // hidden here.
    WidgetRefs::SetShown(mCompletedMask, false);
  }
  ScrollEntry::Refresh(init);
}

void DailyEntry::OnButtonOperate() {
  // The request names no day, so the entry can only ask for the reward that is due. The test keeps
  // closed and already rewarded days from sending it.
  if (mCompleted && !mRewarded) ServerRequest::FestivalEventDailyReward();
}

QuestEntry::QuestEntry(UISystemFestivalEvent* owner, GameObject* root) : ScrollEntry(FestivalTab::Quest, owner, root) {}

void QuestEntry::Setup(std::shared_ptr<FestivalEventTable::Data> eventData, std::shared_ptr<QuestTable::Data> quest) {
  mEventData = std::move(eventData);
  mTableData = std::move(quest);
}

// An entry ends up in one of three states: completed, with the button to claim; unfinished with a
// destination, with the same button as a go-to; or unfinished without one, with a disabled
// in-progress button.
void QuestEntry::Refresh(bool init) {
  if (!mTableData) return;
  const QuestTable::Data& row = *mTableData;
  FillFestivalRewards(mRewardList, row.mRewards);
  const DataStructure::QuestInstance* record = LocalQuests::GetQuest(row.mKind);
  // A quest without a record counts as progress 0, so with a requirement of 5 it shows as
  // unfinished.
  const int32_t progress = record ? record->mProgression : 0;
  mCompleted = progress >= row.mConditionReq;
  mRewarded = record && record->Rewarded();
  WidgetRefs::SetText(mDescription, Localization::Get(row.mDescKey));

  QuestProgressView::Draw(row, progress, mProgressLabel.Get(), mProgressBar.Get());

  // Both buttons are set on every refresh, because an entry refreshed in place may still show the
  // other one from its previous state.
  WidgetRefs::SetShown(FestivalButtonObject(mButtonInProgress), false);
  WidgetRefs::SetShown(FestivalButtonObject(mButtonOperate), true);
  if (!mCompleted) {
    WidgetRefs::SetShown(mCompletedMask, false);
    WidgetRefs::SetText(mOperateLabel, Localization::Get("action_goto"));
    const bool hasGoto =
        ActionHelper::GetQuestAction(row.mCondition, row.mConditionKey).mType != ActionHelper::ActionType::Nothing;
    // The operate button is enabled explicitly, since an earlier refresh may have left it
    // disabled. Without a destination a click would lead nowhere, so the in-progress button takes
    // its place.
    if (hasGoto) {
      FestivalSetInteractable(mButtonOperate, true);
    } else {
      WidgetRefs::SetShown(FestivalButtonObject(mButtonInProgress), true);
      FestivalSetInteractable(mButtonInProgress, false);
      WidgetRefs::SetShown(FestivalButtonObject(mButtonOperate), false);
    }
  }
  ScrollEntry::Refresh(init);
}

// One button does two jobs, chosen by the flags of the latest refresh: claim when completed, go to
// the quest's destination otherwise. A rewarded quest does neither.
void QuestEntry::OnButtonOperate() {
  if (mRewarded || !mTableData) return;
  if (mCompleted) {
    // Sends the index of the event row, not the quest's kind; RefreshEntry uses the same index as
    // its key on the quest tab.
    ServerRequest::FestivalEventQuestReward(GetEventIndex());
    return;
  }
  if (UISystemFestivalEvent* owner = mOwner.Get()) owner->GoOnQuest(*mTableData);
}

GroupEntry::GroupEntry(GameObject* root, int index, UISystemFestivalEvent* owner)
    : mIndex(index), mOwner(owner), mRoot(root) {
  mLabel = WidgetRefs::At<Text>(root, "Button/Label");
  mHighlight = WidgetRefs::Child(root, "Button/Highlight");
  mBubbleRoot = WidgetRefs::Child(root, "Button/BubbleRoot");
  WidgetRefs::SetShown(mHighlight, false);
  // The handlers capture the screen's Ref and the group's index but not this entry, so they do not
  // depend on its lifetime when RefreshGroups frees the old entries. Without a root or an owner
  // the entry gets neither button nor bubble.
  if (root && owner) {
    const Ref<UISystemFestivalEvent> screen(owner);
    (void)ButtonBinding::Bind(
        *owner, root, "Button",
        [screen, index] {
          if (UISystemFestivalEvent* s = screen.Get()) s->SelectGroup(index);
        },
        kFestivalQuestsName);
    mBubble = UIStateBubble::AddBubble(
        mBubbleRoot.Get(), {[screen, index] { return UISystemFestivalEvent::CanGroupTabReward(screen, index); }});
  }
}

void GroupEntry::SetLabel(const std::string& text) { WidgetRefs::SetText(mLabel, text); }

void GroupEntry::SetHighlighted(bool highlighted) { WidgetRefs::SetShown(mHighlight, highlighted); }

// ---- Daily tab

void UISystemFestivalEvent::RefreshDaily() {
  const int32_t season = UISystemFestivalEvent::Season();
  for (const auto& row : FestivalDailyLoginTable::GetFestivalDailyLoginList()) {
    // The table also lists other seasons; without a festival record the season is 0.
    if (!row || row->mSeasonID != season) continue;
    auto event =
        FestivalEventTable::Get(static_cast<int16_t>(FestivalEventTable::DataType::LoginData), season, row->mIndex);
    // A login day without its event row is left out. CanAcceptDaily makes the same lookup, so the
    // red dot does not light for a day the list cannot show.
    if (!event) continue;
    ScrollEntry* entry = CreateEntry(Tab::Daily);
    // The template is the same for each row, so a failure here ends the build instead of being
    // repeated.
    if (!entry) return;
    // Setup comes first, because Refresh reads the rows it stores.
    entry->Setup(std::move(event), row);
    entry->Refresh(true);
  }
}

bool UISystemFestivalEvent::CanAcceptDaily() {
  const DataStructure::FestivalEventInfo* record = FestivalRecord();
  // With today's reward already taken, no later day can be open, so the table need not be read.
  if (!record || record->mLastCliamDay >= ServerReplication::dayOfService()) return false;
  const int32_t season = record->mSeasonID;
  // Looks for a day beyond those claimed. With seven days in the season and six claimed, day 7
  // makes the answer true; with seven claimed no row passes.
  for (const auto& row : FestivalDailyLoginTable::GetFestivalDailyLoginList())
    if (row && row->mSeasonID == season && row->mLoginOrder > record->mLastCliamCount &&
        FestivalEventTable::Get(static_cast<int16_t>(FestivalEventTable::DataType::LoginData), season, row->mIndex))
      return true;
  return false;
}

// ---- Quest groups and tab

void UISystemFestivalEvent::RefreshGroups() {
  for (const auto& group : mGroupEntries)
    if (GameObject* root = group->mRoot.Get()) {
      root->SetActive(false);
      Object::Destroy(root);
    }
  mGroupEntries.clear();
  // The labels are static and outlive a screen, so a reopened screen would otherwise add its
  // groups to the earlier ones.
  mQuestGroup.clear();
  std::string previous;
  for (const auto& event : FestivalEventTable::GetFestivalQuestList(UISystemFestivalEvent::Season())) {
    const auto quest = QuestTable::Get(event->mSubKind);
    if (!quest) continue;
    std::string name = Localization::Get(quest->mNameKey);
    // Compares neighbours only, so the quest list has to come ordered by group: names A, A, B give
    // two labels, but A, B, A would give three. The label's position must also agree with
    // mQuestTab, which RefreshQuests filters by.
    if (name != previous) mQuestGroup.push_back(name);
    previous = std::move(name);
  }
  GameObject* source = mGroupTemplate.Get();
  GameObject* layout = mGroupLayout.Get();
  if (!source || !layout) {
    // An absent template matters only when there are groups to show, so a season without quests
    // logs nothing.
    if (!mQuestGroup.empty()) Log::Error("{0}: no group template in the group area", kFestivalQuestsName);
  } else {
    for (size_t i = 0; i < mQuestGroup.size(); ++i) {
      GameObject* go = Instantiate(*source, layout);
      if (!go) continue;
      go->SetName(TextFormat::Format("Group_{0}", i));
      go->SetActive(true);
      // Passes the label's position, not the number of entries made so far, so a group still
      // selects its own quests if an earlier copy failed.
      auto entry = std::make_unique<GroupEntry>(go, static_cast<int>(i), this);
      entry->SetLabel(mQuestGroup[i]);
      mGroupEntries.push_back(std::move(entry));
    }
    // With four groups and a button height of 60 the content is 20 + 4 * (60 + 12) = 308 high.
    if (auto* content = layout->GetComponent<RectTransform>())
      if (const auto* cell = source->GetComponent<RectTransform>())
        content->SetSizeDelta(
            {content->sizeDelta().x, kFestivalGroupPadding + static_cast<float>(mGroupEntries.size()) *
                                                                 (cell->sizeDelta().y + kFestivalGroupSpacing)});
  }
  if (ScrollRect* scroll = mGroupScroll.Get()) {
    scroll->gameObject().SetActive(true);
    scroll->SetVerticalNormalizedPosition(1.0f);
  }
  // Goes back to the first group, as an earlier selection may not exist in the rebuilt list. This
  // also rebuilds the list of whichever tab is shown.
  SelectGroup(0);
}

// Stores the index before RefreshScroll, because RefreshQuests filters by it. An index without a
// group highlights nothing.
void UISystemFestivalEvent::SelectGroup(int32_t index) {
  mSelectedGroup = index;
  for (const auto& group : mGroupEntries) group->SetHighlighted(group->mIndex == index);
  RefreshScroll();
}

void UISystemFestivalEvent::RefreshQuests() {
  mQuests.clear();
  const int32_t season = UISystemFestivalEvent::Season();
  // Kept for the whole function: the first pass filters it by group, and the last one finds each
  // sorted quest's event row in it again.
  const auto events = FestivalEventTable::GetFestivalQuestList(season);
  // Group indexes start at 0 and mQuestTab at 1, so group 0 shows the rows whose mQuestTab is 1.
  for (const auto& event : events)
    if (event->mQuestTab == mSelectedGroup + 1)
      if (auto quest = QuestTable::Get(event->mSubKind)) mQuests.push_back(std::move(quest));
  // A stable sort keeps quests that compare equal in table order, so they do not change places
  // between rebuilds.
  std::stable_sort(mQuests.begin(), mQuests.end(),
                   [](const auto& a, const auto& b) { return QuestTable::Comparer(*a, *b) < 0; });
  for (const auto& quest : mQuests) {
    const auto event =
        std::find_if(events.begin(), events.end(), [&quest](const auto& e) { return e->mSubKind == quest->mKind; });
    if (event == events.end()) continue;
    ScrollEntry* entry = CreateEntry(Tab::Quest);
    if (!entry) return;
    entry->Setup(*event, quest);
    entry->Refresh(true);
  }
}

void UISystemFestivalEvent::GoOnQuest(const QuestTable::Data& quest) {
  // A locked destination says so itself and the screen stays.
  if (!ActionHelper::DoAction(ActionHelper::GetQuestAction(quest.mCondition, quest.mConditionKey))) return;
  if (!closing()) Close(kCloseLinger);
  // Also closes the festival screen that UISystem currently holds, which need not be this object.
  // The closing test leaves alone a screen that is already on its way out.
  if (UISystemFestivalEvent* open = UISystem::Get<UISystemFestivalEvent>(); open && !open->closing())
    open->Close(kCloseLinger);
}

// Looks through the quests of all groups, not just the selected one, and stops at the first reward
// waiting.
bool UISystemFestivalEvent::CanAcceptQuest() {
  for (const auto& event : FestivalEventTable::GetFestivalQuestList(UISystemFestivalEvent::Season()))
    if (const auto quest = QuestTable::Get(event->mSubKind); quest && FestivalQuestClaimable(*quest)) return true;
  return false;
}

bool UISystemFestivalEvent::CanGroupTabReward(const Ref<UISystemFestivalEvent>& screen, int32_t group) {
  // The labels are static and can be rebuilt shorter while a bubble still asks with its old index,
  // so the index is checked against the present list.
  if (!screen || group < 0 || static_cast<size_t>(group) >= mQuestGroup.size()) return false;
  const std::string& label = mQuestGroup[static_cast<size_t>(group)];
  for (const auto& event : FestivalEventTable::GetFestivalQuestList(UISystemFestivalEvent::Season())) {
    const auto quest = QuestTable::Get(event->mSubKind);
    // Matches by the localised name, since RefreshGroups built the labels from the same key.
    // Changing how labels are made there means changing this comparison too.
    if (quest && Localization::Get(quest->mNameKey) == label && FestivalQuestClaimable(*quest)) return true;
  }
  return false;
}
