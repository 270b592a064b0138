/*
 * Runs the milestone screen: a main page with the current milestone, its bonuses, daily reward and
 * quests, a preview of the milestones, and a page shown after a promotion. Init finds the widgets,
 * binds the buttons and subscribes to three server replies; PostInit then fills the main and
 * preview pages. The claim and proceed buttons only send requests, and the replies bring the
 * visible change by rebuilding from LocalPlayer, LocalQuests and the tables. Each rebuild destroys
 * the cloned rows and makes new ones. Once the last milestone is reached, mHitCap switches the
 * main page to a layout without promotion progress.
 */
#include "events/UISystemMilestone.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "hub/UISystemCastle.h"
#include "model/AccountInfo.h"
#include "model/PawnView.h"
#include "model/QuestInstance.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "net/StringHelper.h"
#include "net/TcpServerProxy.h"
#include "platform/Animator.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/RawImage.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/Slider.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "state/LocalQuests.h"
#include "tables/AvatarTable.h"
#include "tables/MerchType.h"
#include "tables/PawnTable.h"
#include "ui/framework/ActionHelper.h"
#include "ui/framework/BubbleManager.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UIStatics.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UIModuleMerchandiseListing.h"
#include "ui/widgets/UIStateBubble.h"
#include "ui/widgets/UISystemReceiveItems.h"

namespace {

// These paths start at the screen's root object and have to match the names in its scene, as do
// the child names appended to them.
constexpr const char* kMilestoneMain = "Main/Window";
constexpr const char* kMilestoneQuestLayout = "Main/Window/Quests/Viewport/Layout";
constexpr const char* kMilestoneBuffLayout = "Main/Window/Current/Buffs";
constexpr const char* kMilestonePreview = "Preview/Window";
constexpr const char* kMilestoneProceed = "Proceed/Window";

// The bonus rows: the fraction each shows and its text.
struct MilestoneBuff {
  // A pointer to a member of the milestone row, so RefreshBuffs can read a different bonus field
  // for each line with the same code.
  float MilestoneTable::Data::*bonus;
  const char* key;
};
// The rows are cloned in this order. A further bonus needs only a line here with its field and
// text key.
constexpr MilestoneBuff kMilestoneBuffs[] = {
    {&MilestoneTable::Data::mAccountExpBonus, "idle_buff_account_exp"},
    {&MilestoneTable::Data::mPawnExpBonus, "idle_buff_pawn_exp"},
    {&MilestoneTable::Data::mSilverBonus, "idle_buff_silver"},
    {&MilestoneTable::Data::mItemBonus1, "idle_buff_item"},
};

std::vector<MerchInfo> MilestoneMerch(std::span<const std::shared_ptr<MerchInfo>> list) {
  std::vector<MerchInfo> out;
  for (const auto& merch : list)
    if (merch && merch->mType != MerchType::Nothing) out.push_back(*merch);
  return out;
}

// Serves both the quest row and the popup after claiming, so the two show the same rewards.
std::vector<MerchInfo> MilestoneQuestRewards(int32_t questKind) {
  std::vector<std::shared_ptr<MerchInfo>> list;
  QuestTable::GetValidMerchInfoList(questKind, list);
  return MilestoneMerch(list);
}

void MilestoneShowPage(const Ref<GameObject>& page, bool shown, bool animate) {
  GameObject* object = page.Get();
  if (!object) return;
  object->SetActive(shown);
  // The trigger is sent only after the page has been made active, and animate has no effect when a
  // page is being hidden.
  if (shown && animate)
    if (Animator* animator = object->GetComponent<Animator>()) animator->SetTrigger("TransitionIn");
}

void MilestoneSetInteractable(GameObject* object, bool on) {
  if (object) ExtensionFunctions::SetInteractable(object->GetComponent<Button>(), on);
}

// Any difference between the two days counts: with 41 stored and 42 as the day of service the
// reward is claimable, with 42 stored it is not. Without account data nothing can be claimed. The
// bubble, the button's state and the click all rely on this one test.
bool MilestoneDailyClaimable() {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  return account && account->mLastDailyMilestoneRewardDay != ServerReplication::dayOfService();
}

}  // namespace

// ---- Quest rows ---------------------------------------------------------------------------

UISystemMilestone::QuestEntry::QuestEntry(GameObject& root, UISystemMilestone& owner) : mRoot(&root), mOwner(&owner) {
  mDesc = WidgetRefs::At<Text>(root, "Caption/Desc");
  mProgress = WidgetRefs::At<Slider>(root, "Progress");
  mProgressValue = WidgetRefs::At<Text>(root, "Progress/Value");
  mRewards = WidgetRefs::At<UIModuleMerchandiseListing>(root, "Rewards");
  mButtonOperate = WidgetRefs::At<Button>(root, "ButtonOperate");
  mOperateLabel = WidgetRefs::At<Text>(root, "ButtonOperate/Label");
  mMask = WidgetRefs::Child(root, "Mask");
  mButtonInProgress = WidgetRefs::At<Button>(root, "ButtonInProgress");
  // This button only indicates a state. It is disabled once here, and Refresh merely shows or
  // hides it.
  if (Button* b = mButtonInProgress.Get()) ExtensionFunctions::SetInteractable(b, false);
  WidgetRefs::SetCaption(root, "ButtonInProgress/Label", "milestone_in_progress");
  // The listener holds a plain pointer to this entry, so the entry must not move or die before its
  // button. RefreshQuests keeps entries behind unique_ptr and destroys the clone before dropping
  // the entry.
  if (Button* b = mButtonOperate.Get()) b->onClick().AddListener(mOwner, [this] { OnButtonOperate(); });
}

void UISystemMilestone::QuestEntry::Refresh(const MilestoneQuestTable::Data& row) {
  mQuestKind = row.mQuestKind;
  mQuestData = QuestTable::Get(row.mQuestKind);
  const DataStructure::QuestInstance* state = LocalQuests::GetQuest(row.mQuestKind);
  WidgetRefs::SetText(mDesc, Localization::Get(row.mDescKey));
  const QuestTable::Data* q = mQuestData.get();
  // The row keeps its description but gets no rewards or progress. Since mQuestData is null, a
  // press on its button does nothing.
  if (!q) {
    Log::Error("can not find quest, kind {0}", row.mQuestKind);
    return;
  }
  const std::vector<MerchInfo> rewards = MilestoneQuestRewards(q->mKind);
  if (UIModuleMerchandiseListing* list = mRewards.Get()) list->Setup(&rewards, true);
  // A quest without an instance counts as progress 0. With a requirement of 10, progress 12 makes
  // it completed and is shown as (10/10); a requirement of 0 is complete from the start.
  const int32_t progression = state ? state->mProgression : 0;
  mCompleted = progression >= q->mConditionReq;
  mRewarded = state && state->Rewarded();
  // A condition without a count shows neither figures nor bar.
  const bool noProgress = ActionHelper::IsNoProgressionQuestCondition(q->mCondition);
  WidgetRefs::SetText(mProgressValue,
                      noProgress
                          ? std::string()
                          : TextFormat::Format("({0}/{1})", std::min(progression, q->mConditionReq), q->mConditionReq));
  if (Slider* bar = mProgress.Get()) {
    bar->gameObject().SetActive(!noProgress);
    bar->SetMinValue(0.0f);
    // At least 1, so that a requirement of 0 does not leave the bar with an empty range.
    bar->SetMaxValue(static_cast<float>(std::max(q->mConditionReq, 1)));
    bar->SetValueWithoutNotify(static_cast<float>(std::min(progression, q->mConditionReq)));
  }
  Button* operate = mButtonOperate.Get();
  Button* inProgress = mButtonInProgress.Get();
  if (inProgress) inProgress->gameObject().SetActive(false);
  // A completed quest keeps its button in view: enabled while the reward is open, disabled under
  // the mask once it has been taken.
  if (mCompleted) {
    WidgetRefs::SetText(mOperateLabel, Localization::Get("milestone_accept_reward"));
    if (operate) {
      operate->gameObject().SetActive(true);
      ExtensionFunctions::SetInteractable(operate, !mRewarded);
    }
    WidgetRefs::SetShown(mMask, mRewarded);
    return;
  }
  WidgetRefs::SetShown(mMask, false);
  WidgetRefs::SetText(mOperateLabel, Localization::Get("milestone_goto"));
  // Decides which of the two buttons an unfinished quest shows. If its condition leads to an
  // action the operate button offers to go there, otherwise the in-progress button takes its
  // place.
  const bool hasGoTo =
      ActionHelper::GetQuestAction(q->mCondition, q->mConditionKey).mType != ActionHelper::ActionType::Nothing;
  if (inProgress) inProgress->gameObject().SetActive(!hasGoTo);
  if (operate) {
    operate->gameObject().SetActive(hasGoTo);
    ExtensionFunctions::SetInteractable(operate, true);
  }
}

// Works from the flags of the last Refresh. Nothing is marked as rewarded here; the row changes
// when HandleQuestRewardRedeem rebuilds the list after the server's reply.
void UISystemMilestone::QuestEntry::OnButtonOperate() {
  if (mRewarded || !mQuestData) return;
  if (mCompleted) return ServerRequest::RequestMilestoneQuestRewardRedeem(mQuestKind);
  GoOnQuest();
}

void UISystemMilestone::QuestEntry::GoOnQuest() {
  // The screen closes only if DoAction reports success. The owner is looked up after the action,
  // so a screen that is gone or already closing by then is left alone.
  const QuestTable::Data* q = mQuestData.get();
  // A locked feature shows its own notice and the screen stays.
  if (q && ActionHelper::DoAction(ActionHelper::GetQuestAction(q->mCondition, q->mConditionKey)))
    if (UISystemMilestone* owner = mOwner.Get(); owner && !owner->closing()) owner->Close(kCloseLinger);
}

// ---- Screen -------------------------------------------------------------------------------

UISystemMilestone::UISystemMilestone() = default;
UISystemMilestone::~UISystemMilestone() = default;

// Additive loading puts the screen's scene on top of those already loaded instead of replacing
// them.
void UISystemMilestone::Show() { (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

// The property names tie the screen's asset fields to their stored data, so renaming one here
// would break that tie. RegisterShow lets the screen be opened by its type name; its arguments are
// ignored.
void UISystemMilestone::Register() {
  auto registration = ComponentRegistry::Register<UISystemMilestone>(kTypeName);
  UISystem::AddProperties(registration)
      .Property("runtimeSprites", &UISystemMilestone::runtimeSprites)
      .Property("promoteSfx", &UISystemMilestone::promoteSfx);
  RegisteredScreen::RegisterShow(kTypeName, [](const RegisteredScreen::ShowArguments&) { Show(); });
}

void UISystemMilestone::Init() {
  GameObject& root = gameObject();
  const std::string main = kMilestoneMain;
  mMainPage = WidgetRefs::Child(root, "Main");
  mPreviewPage = WidgetRefs::Child(root, "Preview");
  mProceedPage = WidgetRefs::Child(root, "Proceed");
  // Only the main page is meant to be seen at first. The preview opens by its button, the proceed
  // page by the server's reply to a promotion.
  WidgetRefs::SetShown(mPreviewPage, false);
  WidgetRefs::SetShown(mProceedPage, false);

  mTitle = WidgetRefs::At<Text>(root, main + "/Title");
  mCurrentPanel = WidgetRefs::At<RectTransform>(root, main + "/Current");
  mCurrentBorder = WidgetRefs::Child(root, main + "/Current/Border");
  mBuffLayout = WidgetRefs::Child(root, kMilestoneBuffLayout);
  mBuffTemplate = WidgetRefs::Child(root, std::string(kMilestoneBuffLayout) + "/Template");
  // The template stays hidden for good and serves only as the source of clones, which is why each
  // clone has to be made active after it is created.
  WidgetRefs::SetShown(mBuffTemplate, false);
  mProceedInfo = WidgetRefs::Child(root, main + "/ProceedInfo");
  mProceedRewards = WidgetRefs::At<UIModuleMerchandiseListing>(root, main + "/ProceedInfo/Rewards");
  mProgress = WidgetRefs::At<Slider>(root, main + "/Progress");
  mProgressValue = WidgetRefs::At<Text>(root, main + "/Progress/Value");
  mDailyRewards = WidgetRefs::At<UIModuleMerchandiseListing>(root, main + "/Daily/Rewards");
  mDailyButton = WidgetRefs::Child(root, main + "/Daily/ButtonClaim");
  mDailyClaimed = WidgetRefs::Child(root, main + "/Daily/Claimed");
  mProceedButton = WidgetRefs::Child(root, main + "/ButtonProceed");
  mQuestScroll = WidgetRefs::At<RectTransform>(root, main + "/Quests");
  mQuestLayout = WidgetRefs::Child(root, kMilestoneQuestLayout);
  mQuestTemplate = WidgetRefs::Child(root, std::string(kMilestoneQuestLayout) + "/Template");
  WidgetRefs::SetShown(mQuestTemplate, false);
  WidgetRefs::SetCaption(root, main + "/ProceedInfo/Caption", "milestone_proceed_rewards");
  WidgetRefs::SetCaption(root, main + "/Daily/Caption", "milestone_daily_bonus");
  WidgetRefs::SetCaption(root, main + "/Daily/ButtonClaim/Label", "milestone_daily_claim");
  WidgetRefs::SetCaption(root, main + "/Daily/Claimed/Label", "milestone_daily_claimed");
  WidgetRefs::SetCaption(root, main + "/ButtonProceed/Label", "milestone_proceed");
  WidgetRefs::SetCaption(root, main + "/ButtonPreview/Label", "milestone_preview");
  (void)ButtonBinding::Bind(*this, &root, main + "/ButtonClose", &UISystemMilestone::OnButtonClose, kTypeName);
  (void)ButtonBinding::Bind(*this, &root, "Background", &UISystemMilestone::OnButtonClose, kTypeName);
  (void)ButtonBinding::Bind(*this, &root, main + "/ButtonProceed", &UISystemMilestone::OnButtonProceed, kTypeName);
  (void)ButtonBinding::Bind(*this, &root, main + "/Daily/ButtonClaim", &UISystemMilestone::OnBtnAcceptDailyBonus,
                            kTypeName);
  (void)ButtonBinding::Bind(*this, &root, main + "/ButtonPreview", &UISystemMilestone::OnBtnPreviewClick, kTypeName);

  const std::string preview = kMilestonePreview;
  mProceedList = WidgetRefs::Child(root, preview + "/ProceedList/Viewport/Layout");
  mDailyList = WidgetRefs::Child(root, preview + "/DailyList/Viewport/Layout");
  // One template serves both preview lists. It sits outside them, and BuildPreviewList gives each
  // clone its list as parent.
  mPreviewTemplate = WidgetRefs::Child(root, preview + "/EntryTemplate");
  WidgetRefs::SetShown(mPreviewTemplate, false);
  WidgetRefs::SetCaption(root, preview + "/Title/Caption", "milestone_preview_title");
  WidgetRefs::SetCaption(root, preview + "/TabProceed/Label", "milestone_tab_proceed");
  WidgetRefs::SetCaption(root, preview + "/TabDaily/Label", "milestone_tab_daily");
  (void)ButtonBinding::Bind(*this, &root, preview + "/ButtonClose", &UISystemMilestone::OnBtnPreviewClose, kTypeName);
  (void)ButtonBinding::Bind(
      *this, &root, preview + "/TabProceed", [this] { OnPreviewTabChange(static_cast<int32_t>(Tab::ProceedReward)); },
      kTypeName);
  (void)ButtonBinding::Bind(
      *this, &root, preview + "/TabDaily", [this] { OnPreviewTabChange(static_cast<int32_t>(Tab::DailyReward)); },
      kTypeName);

  const std::string proceed = kMilestoneProceed;
  mPortrait = WidgetRefs::At<RawImage>(root, proceed + "/Portrait");
  mPortraitBg = WidgetRefs::At<Image>(root, proceed + "/PortraitBg");
  mProceedPageRewards = WidgetRefs::At<UIModuleMerchandiseListing>(root, proceed + "/Rewards");
  WidgetRefs::SetCaption(root, proceed + "/Caption", "milestone_promoted");
  WidgetRefs::SetCaption(root, proceed + "/RewardsCaption", "milestone_proceed_next");
  WidgetRefs::SetCaption(root, proceed + "/ButtonOK/Label", "ok");
  (void)ButtonBinding::Bind(*this, &root, proceed + "/ButtonOK", &UISystemMilestone::OnBtnProceedOK, kTypeName);

  if (GameObject* bubble = root.Find(main + "/Daily/ButtonClaim/BubbleRoot"))
    (void)UIStateBubble::AddBubble(bubble, std::vector<UIStateBubble::ConditionCall>{&MilestoneDailyClaimable});
  // The condition may be called after the screen is gone, so it holds a reference that can turn
  // null instead of this. It passes false because a mere check must not open the popup.
  const Ref<UISystemMilestone> self(this);
  if (GameObject* bubble = root.Find(main + "/ButtonProceed/BubbleRoot"))
    (void)UIStateBubble::AddBubble(bubble, std::vector<UIStateBubble::ConditionCall>{[self] {
                                     const UISystemMilestone* screen = self.Get();
                                     return screen && screen->CheckProceedCondition(false);
                                   }});
  BubbleManager::AddBubble(root.Find(main + "/BubbleRoot"), BubbleCondition::MilestonePromote, 0, 0, 0);

  mPromoteClip = AudioClip::LoadResource(promoteSfx, "UISystemMilestone");
  // The screen is the only reader of the three replies, and only while it lives.
  TcpServerProxy& world = ServerProxyManager::worldServerProxy();
  world.Subscribe(PlayerMessage::MilestoneProceed, this, &UISystemMilestone::HandleMilestoneProceed);
  world.Subscribe(PlayerMessage::MilestoneDailyRewardRedeem, this, &UISystemMilestone::HandleDailyRewardRedeem);
  world.Subscribe(PlayerMessage::MilestoneQuestRewardRedeem, this, &UISystemMilestone::HandleQuestRewardRedeem);
}

// Runs on the widgets that Init has found. The proceed page is not filled here, because its
// content is needed only after a promotion.
void UISystemMilestone::PostInit() {
  MilestoneShowPage(mMainPage, true, false);
  RefreshMainPage();
  RefreshPreviewPage();
}

// The popup appears only when LocalPlayer refuses because a quest reward has not been taken; other
// refusals stay silent. A click on the proceed button passes true, while the bubble and
// RefreshMainPage pass false and only want the answer.
bool UISystemMilestone::CheckProceedCondition(bool popup) const {
  bool rewardNotTaken = false;
  if (LocalPlayer::CheckMilestoneProceedCondition(&rewardNotTaken)) return true;
  if (popup && rewardNotTaken)
    if (UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get("milestone_quest_reward_not_accept")))
      box->SetButtonLayout(1);
  return false;
}

// Shared by the three pages, each passing the path of the object that holds its Name and Icon. A
// missing row blanks the name, while the icon still follows the index: 3 asks for T_Milestone_3.
void UISystemMilestone::ShowMilestoneHeader(const std::string& path, int16_t index) {
  GameObject& root = gameObject();
  const auto row = MilestoneTable::Get(index);
  if (Text* name = root.GetComponentAt<Text>(path + "/Name"))
    name->SetText(row ? Localization::Get(row->mNameKey) : std::string());
  if (RawImage* icon = root.GetComponentAt<RawImage>(path + "/Icon"))
    UIHelper::BindTexture(icon, "icons/milestone", TextFormat::Format("T_Milestone_{0}", index));
}

// Rebuilds the whole main page, whichever part has changed, so the reply handlers need no
// knowledge of its parts. Without account data it shows milestone 0. RefreshBuffs and
// RefreshQuestsAmount read mMilestoneData, so it has to be set before they run.
void UISystemMilestone::RefreshMainPage() {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  const int16_t index = account ? account->mMilestone : 0;
  const int16_t max = MilestoneTable::max();
  mMilestoneData = MilestoneTable::Get(index);
  // Nothing in these methods clears the flag again, and RefreshHitCap's layout is not undone
  // either: once at the last milestone, this screen stays in that form.
  if (index >= max) mHitCap = true;
  ShowMilestoneHeader(std::string(kMilestoneMain) + "/Current", index);
  RefreshBuffs();
  const MilestoneTable::Data* data = mMilestoneData.get();
  // A missing row gives an empty list, so the listing is cleared instead of keeping earlier
  // rewards.
  const std::vector<MerchInfo> daily = data ? MilestoneMerch(data->mDailyRewards) : std::vector<MerchInfo>{};
  if (UIModuleMerchandiseListing* list = mDailyRewards.Get()) list->Setup(&daily, true);
  if (mHitCap) {
    RefreshHitCap();
    WidgetRefs::SetText(mTitle, Localization::Get("title_milestone_hit_cap"));
  } else {
    const std::vector<MerchInfo> rewards = data ? MilestoneMerch(data->mRewards) : std::vector<MerchInfo>{};
    if (UIModuleMerchandiseListing* list = mProceedRewards.Get()) list->Setup(&rewards, true);
    WidgetRefs::SetText(mTitle, Localization::Get("title_current_milestone"));
    // Sets the two counts that the bar and its text read just below, so it has to run before them.
    RefreshQuestsAmount();
    if (Slider* bar = mProgress.Get()) {
      bar->SetMinValue(0.0f);
      bar->SetMaxValue(static_cast<float>(mTotalQuests));
      bar->SetValueWithoutNotify(static_cast<float>(mCompletedQuests));
    }
    WidgetRefs::SetText(mProgressValue, TextFormat::Format("{0}/{1}", mCompletedQuests, mTotalQuests));
  }
  RefreshQuests();
  RefreshDaily();
  // There is nothing to proceed to from the last milestone, so the button goes away. Below it the
  // button stays visible and is merely disabled until the condition holds.
  if (index < max) {
    WidgetRefs::SetShown(mProceedButton, true);
    MilestoneSetInteractable(mProceedButton.Get(), CheckProceedCondition(false));
  } else {
    WidgetRefs::SetShown(mProceedButton, false);
  }
}

void UISystemMilestone::RefreshBuffs() {
  // Immediate destruction takes the old rows out of the layout before the new ones are added, so
  // the two sets never stand there together.
  for (const Ref<GameObject>& row : mBuffRows)
    if (GameObject* object = row.Get()) Object::DestroyImmediate(object);
  mBuffRows.clear();
  GameObject* layout = mBuffLayout.Get();
  GameObject* source = mBuffTemplate.Get();
  const MilestoneTable::Data* data = mMilestoneData.get();
  // The old rows are already gone at this point, so a missing milestone row leaves the bonus list
  // empty.
  if (!layout || !source || !data) return;
  int i = 0;
  for (const MilestoneBuff& buff : kMilestoneBuffs) {
    GameObject* copy = Instantiate(*source, layout);
    if (!copy) continue;
    copy->SetName(TextFormat::Format("Buff_{0}", i++));
    copy->SetActive(true);
    const std::string figure = StringHelper::ColorString(StringHelper::PercentageString(data->*buff.bonus), kBuffColor);
    if (Text* label = copy->GetComponentAt<Text>("Label"))
      label->SetText(TextFormat::Format(Localization::Get(buff.key), figure));
    mBuffRows.emplace_back(copy);
  }
}

void UISystemMilestone::RefreshQuestsAmount() {
  // A total of 1 is the fallback for a milestone without quests: the page then shows 0/1, and the
  // bar keeps a range above zero.
  mTotalQuests = 1;
  mCompletedQuests = 0;
  const auto quests = mMilestoneData ? MilestoneQuestTable::GetOfMilestone(mMilestoneData->mIndex) : std::nullopt;
  if (!quests || quests->empty()) return;
  mTotalQuests = static_cast<int32_t>(quests->size());
  for (const auto& row : *quests) {
    if (!row) continue;
    const DataStructure::QuestInstance* state = LocalQuests::GetQuest(row->mQuestKind);
    if (!state) continue;
    const auto quest = QuestTable::Get(row->mQuestKind);
    if (!quest) {
      Log::Error("can not find quest, kind {0}", row->mQuestKind);
      continue;
    }
    // Reaching the goal is not enough; the reward must have been taken as well. Of five quests
    // with three claimed and one finished but unclaimed, the text reads 3/5.
    if (state->Reached() && state->Rewarded()) ++mCompletedQuests;
  }
}

// Hides what concerns the next promotion and gives the panel and the quest list fixed heights,
// keeping their widths. The heights are set outright and not added to, so running it on every
// refresh gives the same result.
void UISystemMilestone::RefreshHitCap() {
  WidgetRefs::SetShown(mCurrentBorder, false);
  WidgetRefs::SetShown(mProceedInfo, false);
  if (Slider* bar = mProgress.Get()) bar->gameObject().SetActive(false);
  if (RectTransform* panel = mCurrentPanel.Get()) panel->SetSizeDelta({panel->sizeDelta().x, kHitCapPanelHeight});
  if (RectTransform* scroll = mQuestScroll.Get()) scroll->SetSizeDelta({scroll->sizeDelta().x, kHitCapQuestsHeight});
}

void UISystemMilestone::RefreshQuests() {
  // The clones go before the entries, because each clone's button has a listener that points at
  // its entry.
  for (const auto& entry : mQuestEntries)
    if (GameObject* object = entry->root()) Object::DestroyImmediate(object);
  mQuestEntries.clear();
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  int16_t index = account ? account->mMilestone : 0;
  // The last milestone has no quests of its own: those that led to it stay in view.
  if (index == MilestoneTable::max()) index = static_cast<int16_t>(index - 1);
  // With 10 as the last milestone, a player at 10 sees the quests of 9, while the header above
  // still shows 10.
  auto quests = MilestoneQuestTable::GetOfMilestone(index);
  GameObject* layout = mQuestLayout.Get();
  GameObject* source = mQuestTemplate.Get();
  if (!quests || !layout || !source) return;
  // The stable sort keeps quests that compare as equal in the order of the table, so they do not
  // change places between refreshes.
  std::stable_sort(quests->begin(), quests->end(), [](const auto& a, const auto& b) {
    return a && b && QuestTable::Comparer(a->mQuestKind, b->mQuestKind) < 0;
  });
  for (const auto& row : *quests) {
    // Only rows with 0 in this field get an entry on the screen.
    if (!row || row->mMandatoryOrOptional != 0) continue;
    GameObject* copy = Instantiate(*source, layout);
    if (!copy) continue;
    copy->SetName(TextFormat::Format("Quest_{0}", row->mQuestKind));
    copy->SetActive(true);
    auto entry = std::make_unique<QuestEntry>(*copy, *this);
    entry->Refresh(*row);
    mQuestEntries.push_back(std::move(entry));
  }
}

// The claim button and the claimed mark exclude each other. Without account data the mark is the
// one shown.
void UISystemMilestone::RefreshDaily() {
  const bool claimable = MilestoneDailyClaimable();
  WidgetRefs::SetShown(mDailyButton, claimable);
  MilestoneSetInteractable(mDailyButton.Get(), claimable);
  WidgetRefs::SetShown(mDailyClaimed, !claimable);
}

void UISystemMilestone::RefreshProceedPage() {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  const int16_t index = account ? account->mMilestone : 0;
  ShowMilestoneHeader(kMilestoneProceed, index);
  // The account already stands at the new milestone, so these are the rewards for leaving it: a
  // player just promoted to 3 sees what reaching 4 will give.
  const auto row = MilestoneTable::Get(index);
  const std::vector<MerchInfo> rewards = row ? MilestoneMerch(row->mRewards) : std::vector<MerchInfo>{};
  if (UIModuleMerchandiseListing* list = mProceedPageRewards.Get()) list->Setup(&rewards, true);
  const auto avatar = account ? AvatarTable::Get(account->mAvatar) : nullptr;
  // Pawn 1 stands in when the account or its avatar row is missing. If the table lacks the chosen
  // pawn, the portrait is left as it was.
  const int32_t kind = avatar ? avatar->mReferencePawn : 1;
  if (PawnTable::Get(kind)) {
    const Wrapper::Pawn pawn(kind, 0, 0, 1);
    UIHelper::SetupHalfPortrait(pawn, mPortrait.Get(), mPortraitBg.Get());
  }
}

void UISystemMilestone::RefreshPreviewPage() {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  ShowMilestoneHeader(std::string(kMilestonePreview) + "/Title", account ? account->mMilestone : 0);
  BuildPreviewList(mProceedPreview, mProceedList.Get(), true);
  BuildPreviewList(mDailyPreview, mDailyList.Get(), false);
  // Applies the tab that was last chosen, so rebuilding the lists does not switch the player to
  // the other one.
  OnPreviewTabChange(static_cast<int32_t>(mTab));
}

void UISystemMilestone::BuildPreviewList(std::vector<PreviewEntry>& entries, GameObject* list, bool proceed) {
  for (const PreviewEntry& entry : entries)
    if (GameObject* object = entry.root.Get()) Object::DestroyImmediate(object);
  entries.clear();
  GameObject* source = mPreviewTemplate.Get();
  if (!list || !source) return;
  // Highest milestone first; a proceed entry shows what reaching it gives, the rewards of
  // the milestone below it.
  for (int16_t index = MilestoneTable::max(); index >= (proceed ? 1 : 0); --index) {
    const auto row = MilestoneTable::Get(index);
    // With 10 as the last milestone, the proceed list runs from 10 to 1 and entry 10 shows the
    // rewards stored in row 9. The daily list runs from 10 to 0 and each entry shows its own row.
    // Milestone 0 has no row below it and so no proceed entry.
    const auto paid = proceed ? MilestoneTable::Get(static_cast<int16_t>(index - 1)) : row;
    if (!row || !paid) continue;
    GameObject* copy = Instantiate(*source, list);
    if (!copy) continue;
    copy->SetName(TextFormat::Format("Milestone_{0}", index));
    copy->SetActive(true);
    if (Text* name = copy->GetComponentAt<Text>("Name")) name->SetText(Localization::Get(row->mNameKey));
    if (RawImage* icon = copy->GetComponentAt<RawImage>("Icon"))
      UIHelper::BindTexture(icon, "icons/milestone", TextFormat::Format("T_Milestone_{0}", index));
    // Without a sprite holder or a frame for this index, the clone keeps the frame of the
    // template.
    if (Image* frame = copy->GetComponentAt<Image>("Frame"))
      if (const UIRuntimeSpriteHolder* sprites = runtimeSprites.Get())
        if (const auto sprite = sprites->GetMilestoneFrame(index)) frame->SetSprite(*sprite);
    const std::vector<MerchInfo> rewards =
        proceed ? MilestoneMerch(paid->mRewards) : MilestoneMerch(paid->mDailyRewards);
    if (auto* listing = copy->GetComponentAt<UIModuleMerchandiseListing>("Rewards")) listing->Setup(&rewards, true);
    entries.push_back({index, Ref<GameObject>(copy)});
  }
}

void UISystemMilestone::OnPreviewTabChange(int32_t tab) {
  // Any number that is not one of the two tabs is ignored, leaving mTab and the visible list
  // unchanged.
  if (tab != static_cast<int32_t>(Tab::ProceedReward) && tab != static_cast<int32_t>(Tab::DailyReward)) return;
  mTab = static_cast<Tab>(tab);
  const bool proceed = mTab == Tab::ProceedReward;
  GameObject& root = gameObject();
  const std::string preview = kMilestonePreview;
  WidgetRefs::SetShown(root.Find(preview + "/ProceedList"), proceed);
  WidgetRefs::SetShown(root.Find(preview + "/DailyList"), !proceed);
  WidgetRefs::SetShown(root.Find(preview + "/TabProceed/Selected"), proceed);
  WidgetRefs::SetShown(root.Find(preview + "/TabDaily/Selected"), !proceed);
}

// Opens on the proceed tab each time, whichever tab was shown before. The other two pages are
// hidden so that the preview stands alone.
void UISystemMilestone::OnBtnPreviewClick() {
  MilestoneShowPage(mMainPage, false, false);
  MilestoneShowPage(mProceedPage, false, false);
  MilestoneShowPage(mPreviewPage, true, true);
  OnPreviewTabChange(static_cast<int32_t>(Tab::ProceedReward));
}

void UISystemMilestone::OnBtnPreviewClose() {
  MilestoneShowPage(mPreviewPage, false, false);
  MilestoneShowPage(mMainPage, true, false);
}

// The main page was not hidden when this page opened, so removing it is enough.
void UISystemMilestone::OnBtnProceedOK() { MilestoneShowPage(mProceedPage, false, false); }

void UISystemMilestone::OnBtnAcceptDailyBonus() {
  // Tested again at the click, since the reward may have been taken or the day may have changed
  // since the button was drawn. The display waits for HandleDailyRewardRedeem.
  if (closing() || !MilestoneDailyClaimable()) return;
  ServerRequest::RequestMilestoneDailyRewardRedeem();
}

void UISystemMilestone::OnButtonProceed() {
  // Passing true tells the player about a quest reward still to be taken, should the state have
  // changed since the button was enabled.
  if (closing() || !CheckProceedCondition(true)) return;
  ServerRequest::MilestoneProceed();
}

// Reads nothing from the message. The refreshes take the milestone from LocalPlayer, so the
// account must already hold the new value when this runs. Unlike the other two replies, this one
// also rebuilds the preview and fills the proceed page.
void UISystemMilestone::HandleMilestoneProceed(NetReader&) {
  MilestoneShowPage(mProceedPage, true, true);
  RefreshMainPage();
  RefreshPreviewPage();
  RefreshProceedPage();
  if (AudioSource* menu = UIStatics::menuAudio(); menu && mPromoteClip) menu->PlayOneShot(mPromoteClip);
}

void UISystemMilestone::HandleDailyRewardRedeem(NetReader& reader) {
  // The day is stored before RefreshMainPage runs, so that the claim button gives way to the
  // claimed mark in the same pass.
  LocalPlayer::UpdateLastDailyMilestoneRewardDay(reader.ReadI32());
  const int32_t count = reader.ReadI32();
  std::vector<MerchInfo> rewards;
  // Each reward takes three 32-bit numbers, 12 bytes in all. The length test stops a count larger
  // than the message: a count of 5 with 30 bytes left yields two rewards. A count of zero or less
  // yields none.
  for (int32_t i = 0; i < count && reader.Remaining() >= 12; ++i) {
    MerchInfo merch;
    merch.mType = static_cast<MerchType>(reader.ReadI32());
    merch.mData0 = reader.ReadI32();
    merch.mData1 = reader.ReadI32();
    // All three fields are read before an empty reward is dropped, so the next one still starts at
    // the right place.
    if (merch.mType != MerchType::Nothing) rewards.push_back(merch);
  }
  if (!rewards.empty()) (void)UISystemReceiveItems::Show(std::move(rewards), UISystemReceiveItems::kAutoCloseInterval);
  RefreshMainPage();
}

// Takes only the quest kind from the message and looks up its rewards in the table. The taken
// state is not set here; the refresh shows what LocalQuests holds by then.
void UISystemMilestone::HandleQuestRewardRedeem(NetReader& reader) {
  const int32_t kind = reader.ReadI32();
  std::vector<MerchInfo> rewards = MilestoneQuestRewards(kind);
  if (!rewards.empty()) (void)UISystemReceiveItems::Show(std::move(rewards), UISystemReceiveItems::kAutoCloseInterval);
  RefreshMainPage();
}

void UISystemMilestone::OnButtonClose() {
  // Keeps a second press, on the close button or the background, from closing again and calling
  // Show on the castle screen twice. The castle is shown only if that screen exists.
  if (closing()) return;
  Close(kCloseLinger);
  if (UISystemCastle* castle = UISystem::Get<UISystemCastle>()) castle->Show();
}
