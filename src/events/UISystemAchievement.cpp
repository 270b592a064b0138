/*
 * Lists the achievements of one leaderboard type and lets the player claim their rewards. Show
 * stores the type statically, since the screen object appears with the loaded scene, and Init
 * reads it to request the records. While open, the screen holds the single listener slot of
 * LocalAchievement: each call redraws the rows from the cache and may open the reward popup. A
 * claim just sends a request, and the row changes when the cache reports back. The slot's previous
 * listener is put back on closing or destruction, whichever comes first.
 */
#include "events/UISystemAchievement.h"

#include <span>
#include <string>
#include <utility>

#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/AchievementInstance.h"
#include "model/AchievementRewardRecord.h"
#include "net/ServerRequest.h"
#include "net/StringHelper.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/LocalAchievement.h"
#include "tables/ChapterLayoutTable.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/PlayerText.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UIInfoFillerPlayer.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"
#include "ui/widgets/UISystemRewardReceive.h"

namespace {

constexpr const char* kAchievementScreenName = "UISystemAchievement";
constexpr const char* kAchievementListPath = "Window/Scroll/Viewport/Content";

// The type can come from a plain integer passed to the registered show call, so both ends are
// checked before it serves as an index into mTemplates.
bool AchievementTypeListed(LeaderboardType type) {
  const auto index = static_cast<int32_t>(type);
  return index >= 0 && index < UISystemAchievement::kTypeCount;
}

// The threshold's text: a chapter threshold names the chapter (catalog and index of the
// chapter id in the score), the others the score itself.
std::string AchievementDescription(const AchievementTable::Data& row) {
  // Chapter rows supply two values, so their pattern may use {0} and {1}; other rows supply {0}
  // alone.
  const std::string pattern = Localization::Get(row.mDescKey);
  if (row.mType == LeaderboardType::ChapterScore)
    return TextFormat::Format(pattern, ChapterLayoutTable::GetCatalog(row.mScore),
                              ChapterLayoutTable::GetIndex(row.mScore));
  return TextFormat::Format(pattern, row.mScore);
}

}  // namespace

// ---- Rows ---------------------------------------------------------------------------------

UISystemAchievement::RecordEntry::RecordEntry(GameObject& root, std::shared_ptr<AchievementTable::Data> row)
    : mRow(std::move(row)), mRoot(&root) {
  mDescription = WidgetRefs::At<Text>(root, "Description");
  mReward = WidgetRefs::At<Text>(root, "Reward");
  mName = WidgetRefs::At<Text>(root, "Name");
  mTime = WidgetRefs::At<Text>(root, "Time");
  mEmpty = WidgetRefs::Child(root, "Empty");
  mTaken = WidgetRefs::Child(root, "Taken");
  mButton = WidgetRefs::Child(root, "Button");
  mButtonLabel = WidgetRefs::At<Text>(root, "Button/Label");
  mPlayerRoot = WidgetRefs::Child(root, "Player");
  // Without a "Player" child mPlayer stays null, which is why Refresh tests it before each use.
  if (GameObject* player = mPlayerRoot.Get()) mPlayer = std::make_shared<UIInfoFiller::Player>(player, true);
  WidgetRefs::SetCaption(&root, "Empty", "achievement_no_record");
  WidgetRefs::SetCaption(&root, "Taken/Label", "event_reward_accepted");
  // The breaker's name is another player's text: never read as markup.
  if (Text* name = mName.Get()) name->SetRichText(true);
}

UISystemAchievement::RecordEntry::~RecordEntry() = default;

GameObject* UISystemAchievement::RecordEntry::root() const { return mRoot.Get(); }

// True when the achievement has been reached and its reward not yet taken. A missing reward record
// counts as not taken, the same reading Refresh uses for the button.
bool UISystemAchievement::RecordEntry::Claimable() const {
  if (!mRow || !LocalAchievement::GetAchievementInstance(mRow->mID)) return false;
  const DataStructure::AchievementRewardRecord* flag = LocalAchievement::GetRewardRecord(mRow->mID);
  return !flag || !flag->mRewarded;
}

// Draws one of three states from the cache. Without a record the row shows the empty caption and a
// disabled button; with a record and no reward taken it shows the achiever and an enabled button;
// once taken, the mark replaces the button. Every state sets all the parts it shares with the
// others, because the same row is redrawn in place as the cache changes.
void UISystemAchievement::RecordEntry::Refresh() {
  if (!mRow) return;
  const AchievementTable::Data& row = *mRow;
  WidgetRefs::SetText(mDescription, AchievementDescription(row));
  if (const MerchInfo* reward = row.mReward.get())
    WidgetRefs::SetText(mReward, UIHelper::GetResourceTagRichText(reward->mType, reward->mData0, reward->mData1));
  else WidgetRefs::SetText(mReward, std::string());

  Button* button = mButton ? mButton.Get()->GetComponent<Button>() : nullptr;
  const DataStructure::AchievementInstance* record = LocalAchievement::GetAchievementInstance(row.mID);
  WidgetRefs::SetShown(mName.Get() ? &mName.Get()->gameObject() : nullptr, record != nullptr);
  WidgetRefs::SetShown(mTime.Get() ? &mTime.Get()->gameObject() : nullptr, record != nullptr);
  WidgetRefs::SetShown(mEmpty, record == nullptr);
  WidgetRefs::SetShown(mPlayerRoot, record != nullptr);
  if (!record) {
    // Clears the player widget as well as hiding it, so no earlier player's details remain in it.
    if (mPlayer) mPlayer->SetEmpty();
    WidgetRefs::SetShown(mTaken, false);
    WidgetRefs::SetShown(mButton, true);
    ExtensionFunctions::SetInteractable(button, false);
    WidgetRefs::SetText(mButtonLabel, Localization::Get("achievement_not_complete"));
    return;
  }
  if (mPlayer) UIInfoFiller::BindBrief(mPlayer, record->mBreakerID, false);
  WidgetRefs::SetText(mName, PlayerText::Name(record->mBreakerName));
  WidgetRefs::SetText(mTime, StringHelper::DateString(record->mTime, Localization::shortDateFormat()));
  const DataStructure::AchievementRewardRecord* flag = LocalAchievement::GetRewardRecord(row.mID);
  const bool taken = flag && flag->mRewarded;
  WidgetRefs::SetShown(mTaken, taken);
  WidgetRefs::SetShown(mButton, !taken);
  ExtensionFunctions::SetInteractable(button, !taken);
  if (!taken) WidgetRefs::SetText(mButtonLabel, Localization::Get("achievement_accept_reward"));
}

// ---- Screen -------------------------------------------------------------------------------

UISystemAchievement::UISystemAchievement() = default;

UISystemAchievement::~UISystemAchievement() { GiveListenerBack(); }

void UISystemAchievement::Show(LeaderboardType type) {
  // Stored before the load, because Init and Refresh of the new screen read it from here.
  mCurLeaderboard = type;
  (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive);
}

void UISystemAchievement::Register() {
  auto registration = ComponentRegistry::Register<UISystemAchievement>(kAchievementScreenName);
  UISystem::AddProperties(registration).EntryPoint("OnButtonClose", &UISystemAchievement::OnButtonClose);
  RegisteredScreen::RegisterShow(kAchievementScreenName, [](const RegisteredScreen::ShowArguments& arguments) {
    Show(static_cast<LeaderboardType>(arguments.value0));
  });
}

void UISystemAchievement::Init() {
  GameObject& root = gameObject();
  mTitle = WidgetRefs::At<Text>(root, "Window/Title");
  mContent = WidgetRefs::Child(root, kAchievementListPath);
  if (!mContent) Log::Error("{0}: no list at {1}", kAchievementScreenName, kAchievementListPath);
  // A missing template is logged and still pushed as an empty reference, so that the position in
  // mTemplates remains equal to the type: without "Template_1", type 2 is still found at index 2.
  for (int32_t type = 0; type < kTypeCount; ++type) {
    const std::string name = "Template_" + std::to_string(type);
    Ref<GameObject> source = mContent ? Ref<GameObject>(mContent.Get()->Find(name)) : Ref<GameObject>();
    if (!source) Log::Error("{0}: no row template {1}", kAchievementScreenName, name);
    WidgetRefs::SetShown(source, false);
    mTemplates.push_back(source);
  }
  (void)ButtonBinding::Bind(*this, &root, "Background", &UISystemAchievement::OnButtonClose, kAchievementScreenName);
  (void)ButtonBinding::Bind(*this, &root, "Window/ButtonClose", &UISystemAchievement::OnButtonClose,
                            kAchievementScreenName);
  // The cache redraws this screen after each of its messages and names the achievement
  // whose reward was just granted.
  mPreviousListener = std::move(LocalAchievement::screenListener);
  // Marks the slot as taken by this screen; GiveListenerBack does nothing until this is set.
  mHoldsListener = true;
  // The listener holds a Ref instead of a bare pointer, so a call after the screen is gone finds
  // null and returns.
  const Ref<UISystemAchievement> self(this);
  LocalAchievement::screenListener = [self](const AchievementTable::Data* rewardReceived) {
    UISystemAchievement* screen = self.Get();
    if (!screen || screen->closing()) return;
    // The rows are redrawn first, so the claimed one already shows its new state beneath the
    // reward popup.
    screen->Refresh();
    if (rewardReceived && rewardReceived->mReward) {
      const MerchInfo reward = *rewardReceived->mReward;
      (void)UISystemRewardReceive::Show(std::span<const MerchInfo>(&reward, 1));
    }
  };
  // Sent after the listener is installed, so the answer finds it in place. Until then PostInit
  // draws what the cache already holds.
  LocalAchievement::RequestMoreRecord(mCurLeaderboard);
}

void UISystemAchievement::PostInit() { Refresh(); }

void UISystemAchievement::Tick(float deltaTime) { (void)deltaTime; }

void UISystemAchievement::AboutToClose() { GiveListenerBack(); }

// Called from both AboutToClose and the destructor. The flag lets the first call act and turns the
// second into a no-op; otherwise the second would overwrite the restored listener with the emptied
// mPreviousListener.
void UISystemAchievement::GiveListenerBack() {
  if (!mHoldsListener) return;
  mHoldsListener = false;
  LocalAchievement::screenListener = std::move(mPreviousListener);
  mPreviousListener = nullptr;
}

// The title key ends in the type's number, so type 2 reads "leaderboard_achievement_2".
void UISystemAchievement::Refresh() {
  WidgetRefs::SetText(
      mTitle, Localization::Get("leaderboard_achievement_" + std::to_string(static_cast<int32_t>(mCurLeaderboard))));
  RefreshRecords();
}

// Rebuilds the rows when the type differs from the one last shown, and otherwise refreshes the
// existing ones, which keeps the row objects and their button bindings across cache messages. A
// type outside the range leaves the list as it is.
void UISystemAchievement::RefreshRecords() {
  const LeaderboardType type = mCurLeaderboard;
  if (!AchievementTypeListed(type)) return;
  if (type != mLastShowType) {
    // The row objects go first, while the entries that refer to them still exist.
    for (const auto& entry : mEntries)
      if (GameObject* row = entry->root()) Destroy(row);
    mEntries.clear();
    GameObject* source = mTemplates[static_cast<std::size_t>(type)].Get();
    GameObject* content = mContent.Get();
    if (source && content) {
      for (const auto& achievement : AchievementTable::GetAll(type)) {
        if (!achievement) continue;
        GameObject* row = Instantiate(*source, content);
        if (!row) continue;
        row->SetName("Record_" + std::to_string(achievement->mID));
        row->SetActive(true);
        // Taken from the entries made so far, not from the table position, so a skipped
        // achievement leaves no gap: if the third of four is null, the fourth gets index 2. The
        // button hands this index back on a click.
        const std::size_t index = mEntries.size();
        mEntries.push_back(std::make_unique<RecordEntry>(*row, achievement));
        (void)ButtonBinding::Bind(
            *this, row, "Button", [this, index] { OnButtonAcceptRewardClick(index); }, kAchievementScreenName);
      }
    }
  }
  for (const auto& entry : mEntries) entry->Refresh();
  // Recorded even when the template or list was missing, so later refreshes of the same type do
  // not try the build again.
  mLastShowType = type;
}

// The state is checked again at the click, since the cache may have changed since the row was
// drawn. Nothing is marked as taken here; that follows from the cache through the listener.
void UISystemAchievement::OnButtonAcceptRewardClick(std::size_t index) {
  if (closing() || index >= mEntries.size()) return;
  const RecordEntry& entry = *mEntries[index];
  if (!entry.Claimable()) return;
  if (const DataStructure::AchievementInstance* record = LocalAchievement::GetAchievementInstance(entry.row()->mID))
    ServerRequest::RequestAchievementAcceptReward(record->mID);
}

void UISystemAchievement::OnButtonClose() {
  if (!closing()) Close(kCloseLinger);
}
