/*
 * Runs a screen of four task cells whose look follows the state that LocalPlayer reports for each
 * task id. Init() finds the widgets, binds the buttons and subscribes to the claim reply;
 * PostInit() does the first drawing and so depends on the cells Init() has filled. A press goes
 * through OnButtonReceived(), which either sends a claim or follows the task's action. Sending a
 * claim changes nothing on screen by itself: HandleMonthCardTaskReceived() redraws the cells when
 * the server answers. Tick() touches only the countdown.
 */
#include "shop/UISystemMonthCardTask.h"

#include <string>
#include <vector>

#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "hub/UISystemCastle.h"
#include "model/MonthCardTaskData.h"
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
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "tables/MonthCardTaskTable.h"
#include "tables/PawnTable.h"
#include "tables/QuestCondition.h"
#include "ui/framework/ActionHelper.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UIInfoFillerMerchandise.h"
#include "ui/widgets/UISystemExpeditionLootCollector.h"

namespace {

constexpr const char* kCardTaskScreenName = "UISystemMonthCardTask";
// States are digit characters, not the numbers 0 to 2. A TaskCell's default state of 0 therefore
// equals none of the three.
constexpr char32_t kCardTaskOpen = U'0';
constexpr char32_t kCardTaskReady = U'1';
constexpr char32_t kCardTaskReceived = U'2';
// The final task pays once the three others hold; it leads nowhere.
constexpr int32_t kCardTaskFinal = 4;
// The campaign task's go-to opens the battle entrance, which this screen leaves room for.
constexpr int32_t kCardTaskCampaign = 2;

// Where an open task's condition is fulfilled; Nothing for the final task.
ActionHelper::Action CardTaskAction(int32_t taskId) {
  // An id outside 1 to 3 gets a default-made action, and OnButtonReceived() stops when the type is
  // Nothing.
  switch (taskId) {
    case 1:
      return ActionHelper::GetQuestAction(QuestCondition::NewEvents, 2);
    case 2:
      return ActionHelper::GetQuestAction(QuestCondition::CampaignBattle, 0);
    case 3:
      return ActionHelper::GetQuestAction(QuestCondition::NewEventsRecharge, 3);
    default:
      return {};
  }
}

}  // namespace

void UISystemMonthCardTask::Show() { (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

void UISystemMonthCardTask::Register() {
  auto registration = ComponentRegistry::Register<UISystemMonthCardTask>(kCardTaskScreenName);
  UISystem::AddProperties(registration)
      .Property("runtimeSprites", &UISystemMonthCardTask::runtimeSprites)
      .Property("doTooltips", &UISystemMonthCardTask::doTooltips)
      .Property("claimColor", &UISystemMonthCardTask::claimColor)
      .Property("gotoColor", &UISystemMonthCardTask::gotoColor);
  RegisteredScreen::RegisterShow(kCardTaskScreenName, [](const RegisteredScreen::ShowArguments&) { Show(); });
}

void UISystemMonthCardTask::Init() {
  GameObject& root = gameObject();
  WidgetRefs::SetCaption(&root, "Window/Title", "month_card_task_title");
  WidgetRefs::SetCaption(&root, "Window/Intro", "month_card_task_intro");
  mCountdown = WidgetRefs::At<Text>(root, "Window/Countdown/Label");
  mPortrait = WidgetRefs::At<RawImage>(root, "Portrait/Image");
  for (int32_t i = 0; i < kTaskCount; ++i) {
    TaskCell& cell = mCells[static_cast<std::size_t>(i)];
    // The id is set before the widget lookup, so a cell keeps its id even when its widget is
    // absent. Index 0 gives id 1 and the path "Window/Tasks/Task1".
    cell.id = i + 1;
    const std::string path = "Window/Tasks/Task" + std::to_string(cell.id);
    cell.root = WidgetRefs::Child(root, path);
    GameObject* task = cell.root.Get();
    if (!task) {
      Log::Error("{0}: no task widget at {1}", kCardTaskScreenName, path);
      // The cell's other refs stay empty, which is why RefreshCells() tests cell.button before it
      // asks for components.
      continue;
    }
    cell.button = Ref<GameObject>(task->Find("Button"));
    cell.bubble = Ref<GameObject>(task->Find("Button/Bubble"));
    cell.overlay = Ref<GameObject>(task->Find("Claimed"));
    cell.caption = Ref<Text>(task->GetComponentAt<Text>("Caption"));
    cell.label = Ref<Text>(task->GetComponentAt<Text>("Button/Label"));
    WidgetRefs::SetText(cell.caption, Localization::Get("month_card_task_caption" + std::to_string(cell.id)));
    WidgetRefs::SetCaption(task, "Claimed/Label", "event_reward_accepted");
    // Bubble and stamp start hidden; the first RefreshCells() call, in PostInit(), shows whichever
    // the state asks for.
    WidgetRefs::SetShown(cell.bubble, false);
    WidgetRefs::SetShown(cell.overlay, false);
    // The press handler runs long after this loop, so it captures its own copy of the id instead
    // of a reference to the cell.
    const int32_t id = cell.id;
    (void)ButtonBinding::Bind(
        *this, task, "Button", [this, id] { OnButtonReceived(id); }, kCardTaskScreenName);
    // A task without a reward row keeps its caption and button and only loses the thumbnail.
    if (const auto reward = MonthCardTaskTable::GetMerch(id)) {
      UIInfoFiller::Merchandise filler(task->Find("Thumbnail"), doTooltips);
      // The filler needs the sprite holder, so without one the thumbnail is left as the scene has
      // it and the loop goes on with the next task.
      if (const UIRuntimeSpriteHolder* sprites = runtimeSprites.Get()) filler.Refresh(*reward, true, *sprites);
      else Log::Error("{0}: no runtimeSprites, task {1} left unfilled", kCardTaskScreenName, id);
    } else {
      WidgetRefs::SetShown(task->Find("Thumbnail"), false);
    }
  }
  (void)ButtonBinding::Bind(*this, &root, "Background", &UISystemMonthCardTask::OnButtonClose, kCardTaskScreenName);
  (void)ButtonBinding::Bind(*this, &root, "Window/ButtonClose", &UISystemMonthCardTask::OnButtonClose,
                            kCardTaskScreenName);
  // No cache reads the claim's reply: the screen holds the only subscription.
  ServerProxyManager::worldServerProxy().Subscribe(PlayerMessage::MonthCardTaskReceive, this,
                                                   &UISystemMonthCardTask::HandleMonthCardTaskReceived);
}

void UISystemMonthCardTask::PostInit() {
  // A hero without a row (or without its portrait) leaves the panel empty.
  if (const auto hero = PawnTable::Get(kPortraitHero); hero && mPortrait)
    (void)UIHelper::SetupPortrait(*hero, 0, kPortraitRectIndex, mPortrait.Get(), nullptr, nullptr);
  // The cells need their first drawing here because Init() gives them captions and rewards but no
  // state. The countdown is also written at once instead of waiting for the first tick.
  RefreshCells();
  RefreshCountdown();
}

void UISystemMonthCardTask::RefreshCells() {
  for (TaskCell& cell : mCells) {
    // Reads the state once per cell, so the button, bubble and stamp below cannot disagree with
    // each other.
    const char32_t state = LocalPlayer::GetMonthTaskState(cell.id);
    cell.state = state;
    WidgetRefs::SetShown(cell.button, state != kCardTaskReceived);
    WidgetRefs::SetShown(cell.bubble, state == kCardTaskReady);
    WidgetRefs::SetShown(cell.overlay, state == kCardTaskReceived);
    // The tint and the pressability belong to two components of the same button object, and either
    // pointer may be null here.
    Button* button = cell.button ? cell.button.Get()->GetComponent<Button>() : nullptr;
    Image* look = cell.button ? cell.button.Get()->GetComponent<Image>() : nullptr;
    if (state == kCardTaskReady) {
      WidgetRefs::SetText(cell.label, Localization::Get("event_reward_accept"));
      ExtensionFunctions::SetInteractable(button, true);
      if (look) look->SetColor(claimColor);
    } else if (state == kCardTaskOpen) {
      // With state '0', task 2 gets "action_goto", gotoColor and a pressable button. Task 4 in the
      // same state gets "quest_unfinished", claimColor and a button that cannot be pressed.
      const bool isFinal = cell.id == kCardTaskFinal;
      WidgetRefs::SetText(cell.label, Localization::Get(isFinal ? "quest_unfinished" : "action_goto"));
      ExtensionFunctions::SetInteractable(button, !isFinal);
      if (look) look->SetColor(isFinal ? claimColor : gotoColor);
    }
    // Any other state (a received task, a record not read yet) keeps label and pressability.
  }
}

void UISystemMonthCardTask::OnButtonReceived(int32_t taskId) {
  // Rejects ids outside 1 to kTaskCount, so 0 and 5 do nothing, and ignores presses once the
  // screen has begun to close.
  if (closing() || taskId < 1 || taskId > kTaskCount) return;
  // Asks LocalPlayer again instead of using cell.state, which is only as recent as the last
  // redraw. A task that has become ready since then is claimed, even if its button still reads as
  // a go-to.
  if (LocalPlayer::GetMonthTaskState(taskId) == kCardTaskReady) {
    // The cell is not marked as received here. It keeps its look until the reply arrives and
    // RefreshCells() reads the new state.
    ServerRequest::MonthCardTaskReceived(taskId);
    return;
  }
  const ActionHelper::Action action = CardTaskAction(taskId);
  if (action.mType == ActionHelper::ActionType::Nothing) return;
  // The battle entrance opens over the screens it finds; the hubs' actions close them.
  if (ActionHelper::DoAction(action) && taskId == kCardTaskCampaign && !closing()) Close(kCloseLinger);
}

void UISystemMonthCardTask::HandleMonthCardTaskReceived(NetReader& reader) {
  // The task update (6025) comes before this reply: the cells show the new states at once.
  RefreshCells();
  // The reply needs two 4-byte integers. A shorter one is logged and dropped before any read, but
  // the cells above have already been redrawn.
  if (reader.Remaining() < 8) {
    Log::Warning("{0}: a claim reply of {1} bytes", kCardTaskScreenName, reader.Remaining());
    return;
  }
  const int32_t taskId = reader.ReadI32();
  const int32_t granted = reader.ReadI32();
  // A zero flag skips the popup but not the castle refresh below. A task id without a reward row
  // does the same.
  if (granted != 0) {
    if (const auto reward = MonthCardTaskTable::GetMerch(taskId)) {
      std::vector<MerchInfo> loot{*reward};
      UISystemExpeditionLootCollector::Show(Localization::Get("result_rewards"), &loot, nullptr, true);
    }
  }
  // The castle screen may not be loaded, so it is looked up at the time of the reply and skipped
  // when absent.
  if (UISystemCastle* castle = UISystem::Get<UISystemCastle>()) castle->RefreshMonthCardTask();
}

void UISystemMonthCardTask::RefreshCountdown() {
  const int64_t left = LocalPlayer::monthCardTask().mEndTime - ServerReplication::serverTime();
  // Zero is still written; only a negative rest returns early. With an end time of 1000, the
  // server time 1000 gives 0 and updates the label, while 1001 gives -1 and leaves the last text
  // in place.
  if (left < 0) return;
  WidgetRefs::SetText(
      mCountdown, TextFormat::Format(Localization::Get("month_card_task_time"), StringHelper::TimeSpanString(left)));
}

void UISystemMonthCardTask::Tick(float deltaTime) {
  // The base class does its own work for the tick before the label is rewritten.
  AnimatedScreen::Tick(deltaTime);
  RefreshCountdown();
}

void UISystemMonthCardTask::OnButtonClose() {
  // Both the background and the close button lead here, so a second press during the closing delay
  // must not start another close.
  if (!closing()) Close(kCloseLinger);
}
