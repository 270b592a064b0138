/*
 * Lists the front step of each quest chain, one row per step, with its rewards, progress and a
 * button. Refresh rebuilds all rows from LocalQuests by cloning a hidden template; it runs once
 * after Init and again on each claim reply. A row's button claims the reward when the step is
 * complete, otherwise it goes to the place where the quest is done and closes the screen. Rows
 * keep a reference to the screen for that, and the screen owns the rows.
 */
#include "hub/UISystemQuestChain.h"

#include <algorithm>
#include <string>

#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "hub/UISystemCastle.h"
#include "model/QuestInstance.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerRequest.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/Slider.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/LocalQuests.h"
#include "tables/MerchType.h"
#include "ui/framework/ActionHelper.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/widgets/UIModuleMerchandiseListing.h"
#include "ui/widgets/UISystemReceiveItems.h"

namespace {

// A missing component gives an empty Ref, so users test Get() before touching it.
template <class T>
Ref<T> At(GameObject& root, std::string_view path) {
  return Ref<T>(root.GetComponentAt<T>(path));
}

void Shown(const Ref<GameObject>& object, bool on) {
  if (GameObject* o = object.Get()) o->SetActive(on);
}

void ShownButton(const Ref<Button>& button, bool on) {
  if (Button* b = button.Get()) b->gameObject().SetActive(on);
}

// Skips null slots and entries of type Nothing. Both the row's listing and the receipt popup use
// it, so they show the same items.
std::vector<MerchInfo> Rewards(const QuestTable::Data& row) {
  std::vector<MerchInfo> rewards;
  for (const auto& reward : row.mRewards)
    if (reward && reward->mType != MerchType::Nothing) rewards.push_back(*reward);
  return rewards;
}

}  // namespace

// ---- Entry --------------------------------------------------------------------------------

UISystemQuestChain::QuestEntry::QuestEntry(GameObject& root, UISystemQuestChain& owner) : mRoot(&root), mOwner(&owner) {
  mDesc = At<Text>(root, "Caption/Desc");
  mProgress = At<Slider>(root, "Progress");
  mProgressValue = At<Text>(root, "Progress/Value");
  mRewards = At<UIModuleMerchandiseListing>(root, "Rewards");
  mButtonOperate = At<Button>(root, "ButtonOperate");
  mOperateLabel = At<Text>(root, "ButtonOperate/Label");
  mMask = Ref<GameObject>(root.Find("Mask"));
  mButtonInProgress = At<Button>(root, "ButtonInProgress");
  // This button only states that the quest is in progress, so it never takes taps.
  if (Button* b = mButtonInProgress.Get()) ExtensionFunctions::SetInteractable(b, false);
  if (GameObject* label = root.Find("ButtonInProgress/Label"))
    if (Text* text = label->GetComponent<Text>()) text->SetText(Localization::Get("milestone_in_progress"));
  // The listener holds the entry's raw address, so an entry must not move while its button lives.
  // That is why the screen stores entries through unique_ptr: growth of the vector moves only the
  // pointers.
  if (Button* b = mButtonOperate.Get()) b->onClick().AddListener(mOwner, [this] { OnButtonOperate(); });
}

// Fills the row from one chain step and caches mCompleted and mRewarded, which OnButtonOperate
// later relies on. An unknown quest kind leaves the texts and buttons as they were, and the tap
// then does nothing.
void UISystemQuestChain::QuestEntry::Refresh(const QuestChain::ChainStep& step) {
  mQuestData = QuestTable::Get(step.mQuestKind);
  const QuestTable::Data* q = mQuestData.get();
  if (!q) return;
  const DataStructure::QuestInstance* record = step.mInstance.get();
  // 1. Rewards.
  const std::vector<MerchInfo> rewards = Rewards(*q);
  if (UIModuleMerchandiseListing* list = mRewards.Get()) list->Setup(&rewards, true);
  // 2. Progression.
  const int32_t p = record ? record->mProgression : 0;
  // A step without a record counts as progress 0, so it is complete only if the requirement is 0
  // or less.
  mCompleted = p >= q->mConditionReq;
  mRewarded = record && record->Rewarded();
  // 3. Description.
  if (Text* desc = mDesc.Get()) desc->SetText(Localization::Get(q->mDescKey));
  // 4. Progress.
  const bool noProgress = ActionHelper::IsNoProgressionQuestCondition(q->mCondition);
  // The shown count is capped at the requirement: progress 7 of 5 reads (5/5). Conditions without
  // measurable progress show neither count nor bar.
  if (Text* value = mProgressValue.Get())
    value->SetText(noProgress ? "" : TextFormat::Format("({0}/{1})", std::min(p, q->mConditionReq), q->mConditionReq));
  if (Slider* bar = mProgress.Get()) {
    bar->gameObject().SetActive(!noProgress);
    bar->SetMinValue(0.0f);
    bar->SetMaxValue(static_cast<float>(q->mConditionReq));
    bar->SetValueWithoutNotify(static_cast<float>(p));
  }
  // 5.-7. The button.
  ShownButton(mButtonInProgress, false);
  Text* label = mOperateLabel.Get();
  if (mCompleted) {
    if (label) label->SetText(Localization::Get("milestone_accept_reward"));
    ShownButton(mButtonOperate, true);
    // A completed step keeps its button visible; once rewarded, it is disabled and the mask covers
    // the row.
    if (Button* b = mButtonOperate.Get()) ExtensionFunctions::SetInteractable(b, !mRewarded);
    Shown(mMask, mRewarded);
    return;
  }
  Shown(mMask, false);
  if (label) label->SetText(Localization::Get("milestone_goto"));
  const bool hasGoTo =
      ActionHelper::GetQuestAction(q->mCondition, q->mConditionKey).mType != ActionHelper::ActionType::Nothing;
  // Exactly one of the two buttons shows for an unfinished step: the go-to button if the condition
  // leads somewhere, else the in-progress one.
  ShownButton(mButtonInProgress, !hasGoTo);
  ShownButton(mButtonOperate, hasGoTo);
  if (Button* b = mButtonOperate.Get()) ExtensionFunctions::SetInteractable(b, true);
}

void UISystemQuestChain::QuestEntry::OnButtonOperate() {
  const QuestTable::Data* q = mQuestData.get();
  if (!q || mRewarded) return;
  // A claim leaves the screen open; the reply rebuilds the rows through HandleAcceptReward.
  if (mCompleted) return ServerRequest::RequestAcceptQuestChainReward(q->mKind);
  // A locked feature shows its own notice and the screen stays.
  if (ActionHelper::DoAction(ActionHelper::GetQuestAction(q->mCondition, q->mConditionKey)))
    if (UISystemQuestChain* owner = mOwner.Get(); owner && !owner->closing()) owner->Close(kCloseLinger);
}

// ---- Screen -------------------------------------------------------------------------------

void UISystemQuestChain::Show() { (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

void UISystemQuestChain::Register() {
  auto registration = ComponentRegistry::Register<UISystemQuestChain>(kTypeName);
  UISystem::AddProperties(registration).EntryPoint("OnButtonClose", &UISystemQuestChain::OnButtonClose);
  RegisteredScreen::RegisterShow(kTypeName, [](const RegisteredScreen::ShowArguments&) { Show(); });
}

void UISystemQuestChain::Init() {
  GameObject& root = gameObject();
  mLayout = Ref<GameObject>(root.Find("Window/Scroll/Viewport/Layout"));
  mTemplate = Ref<GameObject>(root.Find("Window/Scroll/Viewport/Layout/Template"));
  Shown(mTemplate, false);
  if (Text* title = root.GetComponentAt<Text>("Window/Title")) title->SetText(Localization::Get("quest_chain_title"));
  // The close button and the dimmed backdrop around the window both close the popup.
  for (const char* path : {"Window/ButtonClose", "Background"})
    if (Button* close = root.GetComponentAt<Button>(path))
      close->onClick().AddListener(Ref<Object>(this), [this] { OnButtonClose(); });
  // One handler of the claim's reply: a second screen's replaces the first's.
  ServerProxyManager::worldServerProxy().Subscribe(PlayerMessage::QuestChainAcceptReward, this,
                                                   &UISystemQuestChain::HandleAcceptReward);
}

// Runs the first fill here because Refresh needs the layout and template that Init looks up.
void UISystemQuestChain::PostInit() { Refresh(); }

// Rebuilds every row from scratch, so no entry or cached state survives a call.
void UISystemQuestChain::Refresh() {
  std::vector<const QuestChain::ChainStep*> fronts = LocalQuests::questChain().GetAllChainsFrontStep();
  // Sorted by the quest table's order; steps that compare equal keep the order the chains gave
  // them.
  std::stable_sort(fronts.begin(), fronts.end(), [](const QuestChain::ChainStep* a, const QuestChain::ChainStep* b) {
    return QuestTable::Comparer(a->mQuestKind, b->mQuestKind) < 0;
  });
  // The row objects go first, while their entries still exist, because each button's listener
  // points into its entry. Clearing first would leave live buttons with dangling pointers.
  for (const auto& entry : mQuestEntries)
    if (GameObject* object = entry->root()) Object::DestroyImmediate(object);
  mQuestEntries.clear();
  GameObject* layout = mLayout.Get();
  GameObject* source = mTemplate.Get();
  if (!layout || !source) return;
  for (const QuestChain::ChainStep* step : fronts) {
    GameObject* copy = Instantiate(*source, layout);
    if (!copy) continue;
    copy->SetName("QuestContainer");
    // The template was hidden in Init, so its copy has to be switched on explicitly.
    copy->SetActive(true);
    auto entry = std::make_unique<QuestEntry>(*copy, *this);
    entry->Refresh(*step);
    mQuestEntries.push_back(std::move(entry));
  }
}

// The reply carries the quest kind. The rows are rebuilt even if the table has no such kind; only
// the receipt popup is then left out.
void UISystemQuestChain::HandleAcceptReward(NetReader& reader) {
  const int32_t kind = reader.ReadI32();
  Refresh();
  if (const auto row = QuestTable::Get(kind))
    (void)UISystemReceiveItems::Show(Rewards(*row), UISystemReceiveItems::kAutoCloseInterval);
}

// Closing by hand brings the castle screen back if it exists. The go-to path in OnButtonOperate
// calls Close directly, so it does not show the castle over the destination.
void UISystemQuestChain::OnButtonClose() {
  if (closing()) return;
  Close(kCloseLinger);
  if (UISystemCastle* castle = UISystem::Get<UISystemCastle>()) castle->Show();
}
