/*
 * Shows the account's current milestone as an icon and name, and rotates hint bubbles for its
 * unfinished quests. Tick compares the account's milestone with the cached one and redraws the
 * button when they differ. Separately, PostInit starts TipProcess, which reads the rows afresh
 * around each wait, shows one tip at a time and ends for good once no row is left. The two meet
 * only in the account record, while mTipAction links the tip on screen to the go-to button.
 */
#include "events/UIModuleMilestoneTips.h"

#include <algorithm>
#include <string>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/AccountInfo.h"
#include "net/ServerReplication.h"
#include "platform/Animator.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RawImage.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "state/LocalPlayer.h"
#include "state/LocalQuests.h"
#include "tables/MilestoneTable.h"
#include "tables/QuestTable.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystem.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UIStateBubble.h"

namespace {

constexpr const char* kMilestoneTipsName = "UIModuleMilestoneTips";

// The go-to of a milestone quest: its quest row's condition, Nothing without a row.
ActionHelper::Action MilestoneTipAction(int32_t questKind) {
  const auto quest = QuestTable::Get(questKind);
  if (!quest) return {};
  return ActionHelper::GetQuestAction(quest->mCondition, quest->mConditionKey);
}

}  // namespace

UIModuleMilestoneTips::UIModuleMilestoneTips() = default;
UIModuleMilestoneTips::~UIModuleMilestoneTips() = default;

void UIModuleMilestoneTips::Register() {
  auto registration = ComponentRegistry::Register<UIModuleMilestoneTips>(kMilestoneTipsName);
  UIModule::AddProperties(registration)
      .EntryPoint("OnButtonMilestone", &UIModuleMilestoneTips::OnButtonMilestone)
      .EntryPoint("OnButtonGoto", &UIModuleMilestoneTips::OnButtonGoto);
}

bool UIModuleMilestoneTips::HasNotice() {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  if (!account) return false;
  // Any one of the three reasons is enough. The day test is for inequality: a last reward on day
  // 11 raises the notice on day 12, and one on day 12 does not.
  return account->mLastDailyMilestoneRewardDay != ServerReplication::dayOfService() ||
         LocalPlayer::CheckMilestoneProceedCondition() || LocalPlayer::CheckMilestoneQuestReward();
}

MilestoneQuestTable::Group UIModuleMilestoneTips::TipRows() {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  if (!account) return {};
  auto rows = MilestoneQuestTable::GetOfMilestone(account->mMilestone);
  if (!rows) return {};
  MilestoneQuestTable::Group tips;
  // A row needs a bubble order of at least 1 to be a tip, so order 0 keeps a quest out of the
  // rotation.
  for (const auto& row : *rows)
    if (row && row->mBubbleOrder >= 1 && !LocalQuests::Completed(row->mQuestKind)) tips.push_back(row);
  // Rows of equal order keep their table order: A(2), B(1), C(2) become B, A, C. This keeps
  // positions steady between calls, which TipProcess relies on when it carries an index over.
  std::stable_sort(tips.begin(), tips.end(),
                   [](const auto& a, const auto& b) { return a->mBubbleOrder < b->mBubbleOrder; });
  return tips;
}

void UIModuleMilestoneTips::Init() {
  GameObject& root = gameObject();
  mIcon = WidgetRefs::At<RawImage>(root, "Button/Icon");
  mName = WidgetRefs::At<Text>(root, "Button/Label");
  mTips = WidgetRefs::Child(root, "Tips");
  mTipLabel = WidgetRefs::At<Text>(root, "Tips/Window/Label");
  mGoto = WidgetRefs::Child(root, "Tips/Window/ButtonGoto");
  mTipsAnimator = WidgetRefs::At<Animator>(root, "Tips");
  WidgetRefs::SetCaption(&root, "Tips/Window/ButtonGoto/Label", "milestone_goto");
  // The icon shows once the milestone is known.
  if (RawImage* icon = mIcon.Get()) icon->gameObject().SetActive(false);
  WidgetRefs::SetShown(mTips, false);
  (void)ButtonBinding::Bind(*this, &root, "Button", &UIModuleMilestoneTips::OnButtonMilestone, kMilestoneTipsName);
  (void)ButtonBinding::Bind(*this, &root, "Tips/Window/ButtonGoto", &UIModuleMilestoneTips::OnButtonGoto,
                            kMilestoneTipsName);
  // The test is static and captures nothing, so the bubble holds no pointer to this module.
  if (GameObject* at = root.Find("Button/BubbleRoot")) (void)UIStateBubble::AddBubble(at, {[] { return HasNotice(); }});
  else Log::Error("{0}: no bubble root at Button/BubbleRoot", kMilestoneTipsName);
}

void UIModuleMilestoneTips::PostInit() {
  Refresh();
  (void)StartRoutine(TipProcess());
}

void UIModuleMilestoneTips::Tick(float deltaTime) {
  (void)deltaTime;
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  // Refresh stores the new milestone, so a change causes one redraw and not one per frame.
  if (account && account->mMilestone != mCachedMilestone) Refresh();
}

void UIModuleMilestoneTips::Refresh() {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  if (!account) return;
  mCachedMilestone = account->mMilestone;
  if (RawImage* icon = mIcon.Get()) {
    icon->gameObject().SetActive(true);
    UIHelper::BindTexture(icon, "icons/milestone", TextFormat::Format("T_Milestone_{0}", mCachedMilestone));
  }
  const auto milestone = MilestoneTable::Get(account->mMilestone);
  // A milestone without a table row blanks the name instead of leaving the previous one.
  WidgetRefs::SetText(mName, milestone ? Localization::Get(milestone->mNameKey) : std::string());
}

void UIModuleMilestoneTips::OnButtonMilestone() { (void)RegisteredScreen::OpenScene("UISystemMilestone", "Milestone"); }

void UIModuleMilestoneTips::OnButtonGoto() {
  // HideTip clears the action, so a tap while the bubble is animating out does nothing.
  if (mTipAction.mType != ActionHelper::ActionType::Nothing) (void)ActionHelper::DoAction(mTipAction);
}

bool UIModuleMilestoneTips::InView() const {
  const UISystem* owner = gameObject().GetComponentInParent<UISystem>();
  // A module with no owning screen counts as in view, otherwise its waits would never end.
  return !owner || UISystem::GetTopAny() == owner;
}

Routine UIModuleMilestoneTips::WaitWhileInView(float seconds) {
  float left = seconds;
  while (left > 0.0f) {
    co_await NextFrame();
    // Frames spent under another screen do not count: a 5 second wait covered after 2 seconds
    // still has 3 to go. Unscaled time keeps the wait independent of the game's time scale.
    if (InView()) left -= Time::unscaledDeltaTime();
  }
}

Routine UIModuleMilestoneTips::TipProcess() {
  std::size_t next = 0;
  for (;;) {
    // Quests finished since the last tip drop out; the rotation ends with the last one.
    const MilestoneQuestTable::Group tips = TipRows();
    if (tips.empty()) co_return;
    if (next >= tips.size()) next = 0;
    co_await WaitWhileInView(kTipWait);
    // The wait can last long while another screen is on top, and quests may finish meanwhile, so
    // the rows are read again. If next is 2 and only two rows remain, it wraps to 0.
    const MilestoneQuestTable::Group now = TipRows();
    if (now.empty()) co_return;
    if (next >= now.size()) next = 0;
    ShowTip(*now[next]);
    co_await WaitWhileInView(kTipShown);
    HideTip();
    // The bubble stays active for this time so that its exit animation can play. This wait runs on
    // even when the screen is covered.
    co_await WaitSecondsRealtime(kTipOut);
    WidgetRefs::SetShown(mTips, false);
    ++next;
  }
}

void UIModuleMilestoneTips::ShowTip(const MilestoneQuestTable::Data& row) {
  mTipAction = MilestoneTipAction(row.mQuestKind);
  WidgetRefs::SetText(mTipLabel, Localization::Get(row.mDescKey));
  WidgetRefs::SetShown(mGoto, mTipAction.mType != ActionHelper::ActionType::Nothing);
  // The Animator sits on this same object, so the object is activated before the trigger is set.
  WidgetRefs::SetShown(mTips, true);
  if (Animator* animator = mTipsAnimator.Get()) animator->SetTrigger("TransitionIn");
}

void UIModuleMilestoneTips::HideTip() {
  if (Animator* animator = mTipsAnimator.Get()) animator->SetTrigger("TransitionOut");
  mTipAction = {};
}
