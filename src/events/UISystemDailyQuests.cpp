/*
 * Lists the day's quests with their claim and go-to buttons, and shows one special quest, whose
 * condition is completing daily quests, as a chest. Refresh is the centre: it picks the rows from
 * QuestTable that have a record in LocalQuests, rebuilds the list, sets mRewardData for the chest
 * and notes the participation day. Row and chest claims both go through Claim, which sends only if
 * that noted day is still the day of service; otherwise it shows a box and redraws once the event
 * data has settled. The server's reply arrives in HandleEventDailyQuestAccept, which shows the
 * rewards and calls Refresh. Tick only updates the countdown.
 */
#include "events/UISystemDailyQuests.h"

#include <algorithm>
#include <span>
#include <string>

#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/AccountInfo.h"
#include "model/QuestInstance.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "net/StringHelper.h"
#include "net/TcpServerProxy.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/RawImage.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/LocalEvents.h"
#include "state/LocalPlayer.h"
#include "state/LocalQuests.h"
#include "tables/MilestoneTable.h"
#include "ui/framework/ActionHelper.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/TooltipsTrigger.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UIInfoFillerMerchandise.h"
#include "ui/widgets/UISystemExpeditionLootCollector.h"
#include "ui/widgets/UISystemRewardReceive.h"

namespace {

constexpr const char* kDailyQuestsScreenName = "UISystemDailyQuests";
constexpr const char* kDailyQuestsRowTemplate = "Window/Quests/Scroll/Viewport/Content/Template";
constexpr const char* kDailyQuestsChest = "Window/Chest";
// Added to each row's height when Refresh sizes the scroll content.
constexpr float kDailyQuestsRowSpacing = 12.0f;
// The popup box's layout with OK alone.
constexpr int kDailyQuestsOkOnly = 1;

// What the screen reads of a quest: its cache record (none once it left the cache).
const DataStructure::QuestInstance* DailyQuestRecord(const QuestTable::Data& row) {
  return LocalQuests::GetQuest(row.mKind);
}

// A requirement of 0 is met from the start, which agrees with the full bar DailyQuestFill gives
// it.
bool DailyQuestFinished(const QuestTable::Data& row, const DataStructure::QuestInstance& quest) {
  return quest.mProgression >= row.mConditionReq;
}

bool DailyQuestTaken(const DataStructure::QuestInstance& quest) { return quest.Rewarded(); }

// Progression over requirement, full for a requirement of 0 or less.
float DailyQuestFill(const QuestTable::Data& row, const DataStructure::QuestInstance& quest) {
  // Returns before the division, which a requirement of 0 would break. Otherwise 3 of 4 gives
  // 0.75, and 6 of 4 is clamped to 1.
  if (row.mConditionReq <= 0) return 1.0f;
  return std::clamp(static_cast<float>(quest.mProgression) / static_cast<float>(row.mConditionReq), 0.0f, 1.0f);
}

// Caps the number in the texts, so progress of 7 on a requirement of 5 reads "5/5".
int32_t DailyQuestShown(const QuestTable::Data& row, const DataStructure::QuestInstance& quest) {
  return std::min(quest.mProgression, row.mConditionReq);
}

// The row's present rewards (a type and a non-zero amount), in slot order.
std::vector<MerchInfo> DailyQuestRewards(const QuestTable::Data& row) {
  std::vector<MerchInfo> rewards;
  for (const auto& reward : row.mRewards)
    if (reward && reward->mType != MerchType::Nothing && reward->mData1 != 0) rewards.push_back(*reward);
  return rewards;
}

// Used both when Claim finds the day has changed and when the server answers with kind 0.
void ShowDailyQuestOutdated() {
  if (UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get("daily_quest_outdated")))
    box->SetButtonLayout(kDailyQuestsOkOnly);
}

}  // namespace

void UISystemDailyQuests::Show() { (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

void UISystemDailyQuests::Register() {
  auto registration = ComponentRegistry::Register<UISystemDailyQuests>(kDailyQuestsScreenName);
  UISystem::AddProperties(registration)
      .Property("runtimeSprites", &UISystemDailyQuests::runtimeSprites)
      .Property("doTooltips", &UISystemDailyQuests::doTooltips);
  RegisteredScreen::RegisterShow(kDailyQuestsScreenName, [](const RegisteredScreen::ShowArguments&) { Show(); });
}

void UISystemDailyQuests::Init() {
  GameObject& root = gameObject();
  WidgetRefs::SetCaption(&root, "Window/Title", "dailyquest_title");
  mTimer = WidgetRefs::At<Text>(root, "Window/Timer/Label");
  mTemplate = WidgetRefs::Child(root, kDailyQuestsRowTemplate);
  if (GameObject* source = mTemplate.Get()) {
    // These captions are set on the template before any row exists, so every clone carries them
    // and BuildEntry need not set them again.
    WidgetRefs::SetCaption(source, "ButtonAccept/Label", "dailyquest_accept");
    WidgetRefs::SetCaption(source, "ButtonGoto/Label", "action_goto");
    WidgetRefs::SetCaption(source, "Done/Stamp/Label", "dailyquest_done");
    source->SetActive(false);
  } else {
    Log::Error("{0}: no row template at {1}", kDailyQuestsScreenName, kDailyQuestsRowTemplate);
  }
  const std::string chest = kDailyQuestsChest;
  mBandFrame = WidgetRefs::At<Image>(root, chest);
  mChestClosed = WidgetRefs::Child(root, chest + "/ButtonChest/Closed");
  mChestOpen = WidgetRefs::Child(root, chest + "/ButtonChest/Open");
  mChestBar = WidgetRefs::At<Image>(root, chest + "/Progress/Fill");
  mChestCaption = WidgetRefs::At<Text>(root, chest + "/Caption");
  mChestDescription = WidgetRefs::At<Text>(root, chest + "/Description");
  mMilestoneIcon = WidgetRefs::At<RawImage>(root, chest + "/Milestone/Icon");
  mMilestoneName = WidgetRefs::At<Text>(root, chest + "/Milestone/Name");
  // Both chest pictures stay hidden until the first Refresh knows whether there is a chest quest
  // and whether it was taken.
  WidgetRefs::SetShown(mChestClosed, false);
  WidgetRefs::SetShown(mChestOpen, false);
  // The milestone graphic explains when the quests are renewed.
  if (Graphic* graphic = root.GetComponentAt<Graphic>(chest + "/Milestone/Icon"))
    if (TooltipsTrigger* trigger = ExtensionFunctions::RegisterTooltips(graphic, TooltipsType::OneLiner))
      trigger->SetContent(Localization::Get("daily_quest_refresh_expla"));
  (void)ButtonBinding::Bind(*this, &root, "Background", &UISystemDailyQuests::OnButtonClose, kDailyQuestsScreenName);
  (void)ButtonBinding::Bind(*this, &root, "Window/ButtonClose", &UISystemDailyQuests::OnButtonClose,
                            kDailyQuestsScreenName);
  (void)ButtonBinding::Bind(*this, &root, chest + "/ButtonChest", &UISystemDailyQuests::OnButtonReward,
                            kDailyQuestsScreenName);
  // No cache reads the claim's reply; the subscription goes with this screen.
  ServerProxyManager::worldServerProxy().Subscribe(PlayerMessage::EventDailyQuestAccept, this,
                                                   &UISystemDailyQuests::HandleEventDailyQuestAccept);
}

// The band frame is chosen here alone, from the milestone at opening; the milestone icon and name
// are redrawn by every Refresh.
void UISystemDailyQuests::PostInit() {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  const int32_t milestone = account ? account->mMilestone : 0;
  if (const UIRuntimeSpriteHolder* sprites = runtimeSprites.Get()) {
    if (const auto frame = sprites->GetTaskFrameByMilestone(milestone); frame && mBandFrame)
      mBandFrame.Get()->SetSprite(*frame);
  } else {
    Log::Error("{0}: no runtimeSprites, rewards and band frame left unfilled", kDailyQuestsScreenName);
  }
  // Forces a fresh collection of the quests. The timer is set right after it so that the label is
  // filled before the first tick.
  Refresh(true);
  RefreshTimer();
}

// With resort false the collected rows keep their order, so a quest just claimed stays where the
// player pressed it. With resort true the rows are collected from the table again and sorted.
// Either way the widgets are rebuilt from the current records.
void UISystemDailyQuests::Refresh(bool resort) {
  // The old rows leave the layout at once: the new ones take their places this frame.
  for (QuestEntry& entry : mEntries)
    if (GameObject* go = entry.root.Get()) {
      go->SetActive(false);
      Object::Destroy(go);
    }
  mEntries.clear();
  // An empty collection is always gathered again, even without resort, so quests that reach the
  // cache later can still appear.
  if (resort || mQuestData.empty()) {
    mQuestData.clear();
    for (const auto& [kind, row] : QuestTable::GetAll())
      if (row && row->mType == QuestType::Daily && LocalQuests::GetQuest(row->mKind)) mQuestData.push_back(row);
    // Stable, so rows the comparer treats as equal keep the table's order instead of changing
    // places between refreshes.
    std::stable_sort(mQuestData.begin(), mQuestData.end(),
                     [](const auto& a, const auto& b) { return QuestTable::Comparer(*a, *b) < 0; });
  }
  // Cleared before the loop, so a chest quest that has left the cache does not linger from the
  // previous refresh.
  mRewardData = nullptr;
  for (const auto& row : mQuestData) {
    // Needed when the rows were not collected again: one of them may have lost its record since.
    if (!DailyQuestRecord(*row)) continue;
    // The chest quest is kept out of the list and drawn by RefreshDailyQuestReward, which
    // therefore has to run after this loop.
    if (row->mCondition == QuestCondition::DailyQuestComplete) mRewardData = row;
    else BuildEntry(row);
  }
  RefreshDailyQuestReward();
  // The list scrolls over its rows: the content is as tall as they are.
  if (GameObject* source = mTemplate.Get())
    if (auto* content = source->parent() ? source->parent()->GetComponent<RectTransform>() : nullptr)
      if (const auto* rowRect = source->GetComponent<RectTransform>())
        content->SetSizeDelta({content->sizeDelta().x, static_cast<float>(mEntries.size()) *
                                                           (rowRect->sizeDelta().y + kDailyQuestsRowSpacing)});
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  // The day this list belongs to, which Claim compares with the day of service. It is taken
  // together with the rows, so a list left open past the change of day is noticed.
  mParticipateDay = account ? account->mDailyQuestLastParticipateDay : 0;
  RefreshMilestone();
}

// Clones the template beside itself, fills the clone from the table row and the quest's record,
// and appends it to mEntries. Without a template or a record no row is added.
void UISystemDailyQuests::BuildEntry(const std::shared_ptr<QuestTable::Data>& row) {
  GameObject* source = mTemplate.Get();
  const DataStructure::QuestInstance* quest = DailyQuestRecord(*row);
  if (!source || !quest) return;
  GameObject* go = Instantiate(*source, source->parent());
  if (!go) return;
  go->SetName(TextFormat::Format("Quest_{0}", row->mKind));
  go->SetActive(true);
  QuestEntry entry;
  entry.row = row;
  entry.root = Ref<GameObject>(go);
  entry.name = WidgetRefs::At<Text>(*go, "Name");
  entry.description = WidgetRefs::At<Text>(*go, "Description");
  entry.progress = WidgetRefs::At<Text>(*go, "Progress/Text");
  entry.activeBar = WidgetRefs::At<Image>(*go, "Progress/Fill");
  entry.inactiveBar = WidgetRefs::At<Image>(*go, "Progress/FillTaken");
  entry.accept = WidgetRefs::Child(*go, "ButtonAccept");
  entry.gotoButton = WidgetRefs::Child(*go, "ButtonGoto");
  entry.done = WidgetRefs::Child(*go, "Done");
  // The button handlers capture the kind and not the record, which could be replaced or dropped
  // before the press; the handlers look the quest up again.
  const int32_t kind = row->mKind;
  (void)ButtonBinding::Bind(
      *this, go, "ButtonAccept", [this, kind] { OnButtonAccept(kind); }, kDailyQuestsScreenName);
  (void)ButtonBinding::Bind(
      *this, go, "ButtonGoto", [this, kind] { OnButtonGoto(kind); }, kDailyQuestsScreenName);

  WidgetRefs::SetText(entry.name, Localization::Get(row->mNameKey));
  WidgetRefs::SetText(entry.description, Localization::Get(row->mDescKey));
  const bool finished = DailyQuestFinished(*row, *quest);
  const bool taken = DailyQuestTaken(*quest);
  // The three widgets follow progress and reward flag. At 3 of 5 the go-to button shows, at 5 of 5
  // the accept button, and once the reward is taken the done stamp.
  WidgetRefs::SetShown(entry.accept, finished && !taken);
  WidgetRefs::SetShown(entry.gotoButton, !finished);
  WidgetRefs::SetShown(entry.done, finished && taken);
  const float fill = DailyQuestFill(*row, *quest);
  // The two bars share one place and one fill, and the reward flag decides which of them is
  // visible.
  if (Image* bar = entry.activeBar.Get()) {
    bar->gameObject().SetActive(!taken);
    bar->SetFillAmount(fill);
  }
  if (Image* bar = entry.inactiveBar.Get()) {
    bar->gameObject().SetActive(taken);
    bar->SetFillAmount(fill);
  }
  WidgetRefs::SetText(entry.progress, TextFormat::Format("{0}/{1}", DailyQuestShown(*row, *quest), row->mConditionReq));
  // Present rewards fill the cards from the first: an empty slot leaves no gap.
  std::vector<const MerchInfo*> rewards;
  // Holds pointers into the row's own rewards, which the shared row keeps alive while the cards
  // are filled.
  for (const auto& reward : row->mRewards)
    if (reward && reward->mType != MerchType::Nothing) rewards.push_back(reward.get());
  for (std::size_t i = 0; i < QuestTable::kRewardSlots; ++i) {
    GameObject* card = go->Find(TextFormat::Format("Rewards/Reward_{0}", i));
    if (!card) continue;
    // Cards beyond the present rewards are hidden. With slots of reward, nothing, reward, the
    // first two cards show and the third does not.
    card->SetActive(i < rewards.size());
    if (i >= rewards.size()) continue;
    UIInfoFiller::Merchandise filler(card, doTooltips);
    if (const UIRuntimeSpriteHolder* sprites = runtimeSprites.Get()) filler.Refresh(*rewards[i], true, *sprites);
  }
  mEntries.push_back(std::move(entry));
}

// Draws the chest band from mRewardData, so Refresh must have set that first. The early branch
// resets each widget, because the band may still show a chest from an earlier refresh.
void UISystemDailyQuests::RefreshDailyQuestReward() {
  const QuestTable::Data* row = mRewardData.get();
  const DataStructure::QuestInstance* quest = row ? DailyQuestRecord(*row) : nullptr;
  if (!row || !quest) {
    // No chest today: the band stays empty.
    WidgetRefs::SetShown(mChestClosed, false);
    WidgetRefs::SetShown(mChestOpen, false);
    WidgetRefs::SetText(mChestCaption, std::string());
    WidgetRefs::SetText(mChestDescription, std::string());
    if (Image* bar = mChestBar.Get()) bar->SetFillAmount(0.0f);
    return;
  }
  if (Image* bar = mChestBar.Get()) bar->SetFillAmount(DailyQuestFill(*row, *quest));
  WidgetRefs::SetText(mChestCaption, Localization::Get(row->mNameKey));
  // The count is appended straight after the localized text, such as "(2 / 3)"; no space is added
  // between them.
  WidgetRefs::SetText(mChestDescription,
                      Localization::Get(row->mDescKey) +
                          TextFormat::Format("({0} / {1})", DailyQuestShown(*row, *quest), row->mConditionReq));
  const bool taken = DailyQuestTaken(*quest);
  WidgetRefs::SetShown(mChestClosed, !taken);
  // The open chest needs both conditions: a quest marked as taken but short of its requirement
  // shows neither picture.
  WidgetRefs::SetShown(mChestOpen, taken && DailyQuestFinished(*row, *quest));
}

// Without an account record it falls back to milestone 0. A milestone missing from the table
// clears the name, so the previous one does not stay beside the new icon.
void UISystemDailyQuests::RefreshMilestone() {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  const int32_t milestone = account ? account->mMilestone : 0;
  UIHelper::BindTexture(mMilestoneIcon.Get(), "icons/milestone", TextFormat::Format("T_Milestone_{0}", milestone));
  const auto row = MilestoneTable::Get(milestone);
  WidgetRefs::SetText(mMilestoneName, row ? Localization::Get(row->mNameKey) : std::string());
}

void UISystemDailyQuests::RefreshTimer() {
  // Worked out from both times on each call and not counted down, so late or missed ticks add no
  // drift.
  const int64_t left = ServerReplication::dayEndTime() - ServerReplication::serverTime();
  WidgetRefs::SetText(mTimer, TextFormat::Format("{0} : {1}", Localization::Get("dailyquest_refresh_timer"),
                                                 StringHelper::TimeSpanString(left)));
}

void UISystemDailyQuests::Tick(float deltaTime) {
  AnimatedScreen::Tick(deltaTime);
  RefreshTimer();
}

// The gate for every claim, from a row or from the chest. If the list was drawn for day 20 and the
// day of service is now 21, nothing is sent: the player sees the outdated box and the list is
// renewed.
void UISystemDailyQuests::Claim(int32_t kind) {
  if (mParticipateDay == ServerReplication::dayOfService()) {
    ServerRequest::EventDailyQuestAccept(kind);
    return;
  }
  ShowDailyQuestOutdated();
  // One waiting refresh is enough, so further presses during the wait show the box again but start
  // no second routine.
  if (!mRefreshWaiting) (void)StartRoutine(EnsuredRefresh());
}

// Waits frame by frame until the quest refresh in LocalEvents is over, because redrawing earlier
// could collect quests that are about to be replaced. If none is running, it redraws without
// waiting. That Refresh also notes the participation day again, which later claims are tested
// against.
Routine UISystemDailyQuests::EnsuredRefresh() {
  mRefreshWaiting = true;
  while (LocalEvents::dailyQuestRefreshing()) co_await NextFrame();
  mRefreshWaiting = false;
  Refresh(true);
}

// A kind that no longer has a row in the list is ignored.
void UISystemDailyQuests::OnButtonAccept(int32_t kind) {
  if (closing()) return;
  // The button shows only on a finished quest not taken; the day test decides the rest.
  for (const QuestEntry& entry : mEntries)
    if (entry.row && entry.row->mKind == kind) {
      Claim(kind);
      return;
    }
}

// Takes the destination from the quest's condition and its key. The screen closes only if the
// action reports success.
void UISystemDailyQuests::OnButtonGoto(int32_t kind) {
  if (closing()) return;
  const auto row = QuestTable::Get(kind);
  if (!row) return;
  // A locked destination says so itself and the list stays.
  if (ActionHelper::DoAction(ActionHelper::GetQuestAction(row->mCondition, row->mConditionKey)) && !closing())
    Close(kCloseLinger);
}

// Opens the chest's contents at any stage. Before the quest is finished, or after its reward is
// taken, this is a mere preview: no callback is passed, so accepting claims nothing.
void UISystemDailyQuests::OnButtonReward() {
  if (closing() || !mRewardData) return;
  const QuestTable::Data& row = *mRewardData;
  const DataStructure::QuestInstance* quest = DailyQuestRecord(row);
  if (!quest) return;
  std::vector<MerchInfo> loot;
  for (const auto& reward : row.mRewards)
    if (reward && reward->mType != MerchType::Nothing) loot.push_back(*reward);
  UISystemExpeditionLootCollector::CallBack onAccept;
  if (DailyQuestFinished(row, *quest) && !DailyQuestTaken(*quest)) {
    // The loot window can outlive this screen, so the callback holds a Ref and checks it instead
    // of capturing a bare pointer.
    const Ref<UISystemDailyQuests> self(this);
    onAccept = [self] {
      if (UISystemDailyQuests* screen = self.Get()) screen->OnCallbackAccept();
    };
  }
  (void)UISystemExpeditionLootCollector::Show(Localization::Get("dailyquest_reward_title"), &loot, std::move(onAccept),
                                              true);
}

// Everything is checked again because time has passed since the loot window opened: a refresh may
// have removed or replaced the chest quest, or its reward may have been taken.
void UISystemDailyQuests::OnCallbackAccept() {
  if (!mRewardData) return;
  const DataStructure::QuestInstance* quest = DailyQuestRecord(*mRewardData);
  if (!quest || !DailyQuestFinished(*mRewardData, *quest) || DailyQuestTaken(*quest)) return;
  Claim(mRewardData->mKind);
}

// The reply starts with the kind of the claimed quest. The rewards shown come from the table row
// of that kind, and the new claim state is read from the quest cache by the final Refresh.
void UISystemDailyQuests::HandleEventDailyQuestAccept(NetReader& reader) {
  // The kind takes four bytes; a shorter reply is logged and dropped before anything is read or
  // redrawn.
  if (reader.Remaining() < 4) {
    Log::Warning("{0}: a claim reply of {1} bytes", kDailyQuestsScreenName, reader.Remaining());
    return;
  }
  const int32_t kind = reader.ReadI32();
  // Searched before Refresh, which may empty and refill this collection. A kind that is not in it
  // shows no reward notice, but the list is still redrawn.
  const auto it =
      std::find_if(mQuestData.begin(), mQuestData.end(), [kind](const auto& row) { return row && row->mKind == kind; });
  if (it != mQuestData.end()) {
    const std::vector<MerchInfo> rewards = DailyQuestRewards(**it);
    if (!rewards.empty()) (void)UISystemRewardReceive::Show(std::span<const MerchInfo>(rewards));
  }
  bool resort = false;
  // Kind 0 is handled as an outdated claim: the player is told and the quests are collected anew.
  if (kind == 0) {
    ShowDailyQuestOutdated();
    resort = true;
  } else {
    // Claiming the chest collects and sorts the quests again, while an ordinary row's claim leaves
    // the order alone.
    resort = mRewardData && mRewardData->mKind == kind;
  }
  Refresh(resort);
}

void UISystemDailyQuests::OnButtonClose() {
  if (!closing()) Close(kCloseLinger);
}
