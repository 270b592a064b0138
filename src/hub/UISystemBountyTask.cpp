/*
 * Runs the bounty board, and works out the hub's red dot and the automatic teams. The static
 * functions compute from the slots and heroes in LocalPlayer and need no open board; the board
 * itself draws a row per slot and turns clicks into panels or server requests. A click does not
 * change a slot here: the server's messages lead to Refresh, which reads LocalPlayer again and
 * rebuilds the rows if the slot set differs. Tick keeps the countdowns going and asks for the
 * daily update once the service day has moved on.
 */
#include "hub/UISystemBountyTask.h"

#include <algorithm>
#include <array>
#include <map>

#include "core/Defines.h"
#include "core/EventEnum.h"
#include "core/Events.h"
#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "hub/BountyStars.h"
#include "hub/BountyTaskCard.h"
#include "hub/UIModuleBountyLevel.h"
#include "hub/UIModuleBountyRefresh.h"
#include "hub/UIModuleDispatchAll.h"
#include "hub/UIModuleTaskDispatch.h"
#include "model/BountyLevelData.h"
#include "model/BountyTaskData.h"
#include "model/PawnView.h"
#include "net/NetReader.h"
#include "net/PlayerMessage.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "net/StringHelper.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "state/LocalVip.h"
#include "tables/BountyLevelTable.h"
#include "tables/BountyTaskTable.h"
#include "tables/PawnTable.h"
#include "tables/UnlockableFeature.h"
#include "tables/VipPrivilegeType.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/widgets/UIModuleResourcePanel.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"
#include "ui/widgets/UISystemExpeditionLootCollector.h"
#include "ui/widgets/UISystemRewardReceive.h"
#include "ui/widgets/UISystemTray.h"

namespace {

using Slot = DataStructure::BountyTaskData;

// Each colour covers two star levels, so four entries serve levels 1 to 8; a higher
// Defines::MaxBountyStarLv needs more entries here.
const std::array<glm::vec4, 4> kLevelColors = {
    glm::vec4(1.0f, 0.93f, 0.84f, 1.0f),
    glm::vec4(0.86f, 1.0f, 0.84f, 1.0f),
    glm::vec4(0.84f, 0.99f, 1.0f, 1.0f),
    glm::vec4(0.88f, 0.84f, 1.0f, 1.0f),
};

int32_t StarLevelOf(const Slot& slot) {
  const auto row = BountyTaskTable::Get(slot.mTaskId);
  return row ? row->mStarLv : 0;
}

// Besides listing the waiting tasks, the result serves IsCanDispatched as a cache key: a replaced
// task changes an id and so makes the old answer invalid.
std::vector<int32_t> DispatchableTaskIds() {
  std::vector<int32_t> ids;
  for (const auto& [index, slot] : LocalPlayer::bountyTasks())
    if (slot.IsCanDispatch()) ids.push_back(slot.mTaskId);
  return ids;
}

}  // namespace

bool UISystemBountyTask::IsNeedBubble() {
  if (!LocalPlayer::FeatureCheck(UnlockableFeature::BountyTask, 0)) return false;
  // The cheap test for rewards comes first; team planning runs only if there is nothing to
  // collect.
  return IsCanReceived() || IsCanDispatched();
}

bool UISystemBountyTask::IsCanReceived() {
  for (const auto& [index, slot] : LocalPlayer::bountyTasks())
    if (slot.IsCanReceived()) return true;
  return false;
}

bool UISystemBountyTask::IsAllFinished() {
  for (const auto& [index, slot] : LocalPlayer::bountyTasks())
    if (slot.IsActived()) return false;
  // Also true when there are no slots at all, in which case the board shows its finished picture.
  return true;
}

int32_t UISystemBountyTask::GetRefreshCount() {
  int32_t count = 0;
  for (const auto& [index, slot] : LocalPlayer::bountyTasks()) count += slot.IsCanDispatch() ? 1 : 0;
  return count;
}

glm::vec4 UISystemBountyTask::GetLevelColor(int32_t level) {
  const bool known = level >= 1 && level <= Defines::MaxBountyStarLv;
  // Integer division pairs the levels: level 5 gives (5 - 1) / 2 = 2, the third colour. A level
  // out of range gets the first.
  return kLevelColors[known ? static_cast<size_t>((level - 1) / 2) : 0];
}

// Answers whether at least one full team could be sent. Planning sorts and searches the heroes per
// task, so the answer is kept and reused while the number of free heroes and the waiting task ids
// stay the same.
bool UISystemBountyTask::IsCanDispatched() {
  std::vector<int32_t> tasks = DispatchableTaskIds();
  // Returns before the cache is touched, so the remembered answer still fits if the same tasks
  // wait again.
  if (tasks.empty()) return false;
  bool stale = false;
  const int32_t freePawns =
      static_cast<int32_t>(LocalPlayer::pawns().size()) - static_cast<int32_t>(GetDispatchedList().size());
  // With 30 heroes and 6 of them out the count is 24; when a team of 3 returns it becomes 27 and
  // forces a new plan.
  if (freePawns != mPawnsCount) {
    mPawnsCount = freePawns;
    stale = true;
  }
  if (tasks == mCheckTasks && !stale) return mNeedRemind;
  if (tasks != mCheckTasks) mCheckTasks = std::move(tasks);
  mNeedRemind = !GetDispatchAllList().empty();
  return mNeedRemind;
}

// Emptying the task list is what forces the next plan: any waiting task then differs from the
// cached key, whatever the hero count.
void UISystemBountyTask::ResetNotificationCache() {
  mNeedRemind = false;
  mPawnsCount = 0;
  mCheckTasks.clear();
}

std::vector<int32_t> UISystemBountyTask::GetDispatchedList() {
  std::vector<int32_t> ids;
  for (const auto& [index, slot] : LocalPlayer::bountyTasks()) {
    // The state stays Accepted after the time has run out, until the reward is collected, so
    // heroes of a finished task still count as out.
    if (slot.mState != Slot::State::Accepted) continue;
    const std::vector<int32_t> team = slot.GetPawnList();
    ids.insert(ids.end(), team.begin(), team.end());
  }
  return ids;
}

// Orders the weakest hero first, so automatic teams spend weak heroes and keep strong ones free.
// It is a strict order, as std::sort requires, and it dereferences both heroes, so nulls must be
// filtered out beforehand.
bool UISystemBountyTask::Comparer(const PawnPtr& a, const PawnPtr& b) {
  if (a->rarity() != b->rarity()) return a->rarity() < b->rarity();
  if (a->level() != b->level()) return a->level() < b->level();
  if (a->limitBreakLevel() != b->limitBreakLevel()) return a->limitBreakLevel() < b->limitBreakLevel();
  if (a->baseClass() != b->baseClass()) return a->baseClass() > b->baseClass();
  return a->kind() > b->kind();
}

// Picks a team greedily: heroes for the rarity requirement first, then fillers, the weakest
// suitable one each time. The result may be empty or short of the team size, so callers check its
// length. The exclusion list may be null and adds heroes that are reserved but not yet dispatched.
std::vector<UISystemBountyTask::PawnPtr> UISystemBountyTask::GetBestDispatchList(
    int32_t taskId, const std::vector<int32_t>* exclusion) {
  std::vector<int32_t> used = GetDispatchedList();
  if (exclusion) used.insert(used.end(), exclusion->begin(), exclusion->end());
  std::vector<PawnPtr> candidates;
  for (const PawnPtr& pawn : LocalPlayer::pawns())
    if (pawn && std::find(used.begin(), used.end(), pawn->id()) == used.end()) candidates.push_back(pawn);
  std::sort(candidates.begin(), candidates.end(), &UISystemBountyTask::Comparer);

  std::vector<PawnPtr> selection;
  const auto row = BountyTaskTable::Get(taskId);
  if (!row) return selection;

  // One place per nonzero faction column, counted up to the task's team size.
  std::map<int32_t, int32_t> quota;
  // Counts the columns accepted so far; zero columns are skipped without using up a place. Columns
  // 2, 2, 5 give two places for faction 2 and one for 5 in a team of 3, but just the two for
  // faction 2 in a team of 2.
  int32_t columns = 0;
  for (const int32_t faction : {row->mFaction1, row->mFaction2, row->mFaction3}) {
    if (columns >= row->mTotalCount) break;
    if (faction == 0) continue;
    ++quota[faction];
    ++columns;
  }
  // A team holds one hero per kind, even if the player owns several of that kind.
  auto kindTaken = [&selection](const Wrapper::Pawn& pawn) {
    return std::any_of(selection.begin(), selection.end(),
                       [&pawn](const PawnPtr& taken) { return taken->kind() == pawn.kind(); });
  };
  // Adds the hero if its faction has a place left and its kind is new, and uses up that place. The
  // kind test also refuses heroes already selected, which is why the second pass can walk the same
  // candidates again.
  auto take = [&](const PawnPtr& pawn) {
    auto place = quota.find(pawn->faction());
    if (place == quota.end() || place->second < 1 || kindTaken(*pawn)) return false;
    --place->second;
    selection.push_back(pawn);
    return true;
  };

  // First the rarity requirement, from the weakest hero that meets it.
  for (const PawnPtr& pawn : candidates) {
    // Suppose rarity 4 is needed once, with one place each for factions 2 and 5. From A (rarity 2,
    // faction 5), B (3, 2), C (4, 2) and D (5, 5), this pass takes C and the next takes A: B's
    // place is gone and D is spared.
    if (pawn->rarity() < row->mRarity) continue;
    if (take(pawn) && static_cast<int32_t>(selection.size()) >= row->mRarityCount) break;
  }
  // The rarity requirement cannot be met, so no fillers are added and the short selection is
  // returned as it is.
  if (static_cast<int32_t>(selection.size()) < row->mRarityCount) return selection;
  // Then the remaining places, of any rarity.
  for (const PawnPtr& pawn : candidates) {
    // The loop may also end with fewer heroes than the team size, when the faction places run out
    // or nobody suitable is left.
    if (static_cast<int32_t>(selection.size()) >= row->mTotalCount) break;
    (void)take(pawn);
  }
  return selection;
}

// Plans the waiting tasks one after another, harder ones first, so that they choose from the full
// set of heroes. The plan maps a slot index to its team, and nothing is sent from here.
UISystemBountyTask::Plan UISystemBountyTask::GetDispatchAllList() {
  // The pointers refer to the slots inside LocalPlayer and are valid because nothing changes those
  // slots during the planning.
  std::vector<const Slot*> slots;
  for (const auto& [index, slot] : LocalPlayer::bountyTasks())
    if (slot.IsCanDispatch()) slots.push_back(&slot);
  // Highest star level first; a slot whose task has no row goes last.
  std::sort(slots.begin(), slots.end(), [](const Slot* a, const Slot* b) { return StarLevelOf(*a) > StarLevelOf(*b); });

  Plan plan;
  std::vector<int32_t> exclusion;
  for (const Slot* slot : slots) {
    const auto row = BountyTaskTable::Get(slot->mTaskId);
    if (!row) continue;
    std::vector<PawnPtr> team = GetBestDispatchList(slot->mTaskId, &exclusion);
    // Only full teams enter the plan. If a task for 3 finds 2 heroes it is left out, and those 2
    // stay available to the tasks after it.
    if (static_cast<int32_t>(team.size()) < row->mTotalCount) continue;
    // Heroes planned here are not dispatched yet, so GetDispatchedList does not know them; without
    // this list one hero could end up in two teams.
    for (const PawnPtr& pawn : team) exclusion.push_back(pawn->id());
    plan.insert_or_assign(slot->mIndex, std::move(team));
  }
  return plan;
}

// ---- The open board ----------------------------------------------------------------------

namespace {

void BountyNotice(const char* key) { (void)UISystemRewardReceive::Show(Localization::Get(key)); }

// The pointer is good for the current call only: an update of the slots may remove the entry, so
// callers look it up again each time.
const Slot* BountySlotAt(int32_t index) {
  const auto& tasks = LocalPlayer::bountyTasks();
  auto it = tasks.find(index);
  return it == tasks.end() ? nullptr : &it->second;
}

}  // namespace

// One row of the board. It remembers the slot's index instead of the slot, so that a task replaced
// under the same index appears at the next Refresh.
class UISystemBountyTask::TaskCell {
 public:
  TaskCell(UISystemBountyTask& owner, GameObject& object, int32_t index)
      : mOwner(&owner), mIndex(index), mObject(&object), mCard(object) {
    mButtonDispatch = Ref<Button>(object.GetComponentAt<Button>("ButtonDispatch"));
    mButtonReceive = Ref<Button>(object.GetComponentAt<Button>("ButtonReceive"));
    mDispatchLabel = Ref<Text>(object.GetComponentAt<Text>("ButtonDispatch/Label"));
    // The click handlers capture the board and the index but not this cell, because BuildRows may
    // delete the cell while its button object still exists.
    Ref<UISystemBountyTask> board(&owner);
    if (Button* button = mButtonDispatch.Get())
      button->onClick().AddListener(board, [board, index] {
        if (UISystemBountyTask* b = board.Get()) b->TaskDispatch(index);
      });
    if (Button* button = mButtonReceive.Get())
      button->onClick().AddListener(board, [board, index] {
        if (UISystemBountyTask* b = board.Get()) b->TaskReceived(index);
      });
  }

  // Draws the slot's current state. Waiting tasks are moved to the top of the list; accepted ones
  // are left to RefreshTime, which tells running from finished.
  void Refresh() {
    GameObject* object = mObject.Get();
    const Slot* slot = BountySlotAt(mIndex);
    if (!object) return;
    if (!slot || !slot->IsActived()) {
      object->SetActive(false);
      return;
    }
    object->SetActive(true);
    const auto row = BountyTaskTable::Get(slot->mTaskId);
    if (!row) return;
    mCard.ShowTask(*row, mOwner->sprites());
    if (slot->mState == Slot::State::Accepted) {
      RefreshTime();
      return;
    }
    // A waiting task shows its full length: 8 hours are 28800 seconds.
    mCard.ShowTime(static_cast<int64_t>(row->mHours) * 3600);
    SetButtons(true, true, false);
    object->SetAsFirstSibling();
  }

  // Runs on every tick for every row, so it returns early unless the slot is accepted and active.
  void RefreshTime() {
    GameObject* object = mObject.Get();
    const Slot* slot = BountySlotAt(mIndex);
    if (!object || !slot || slot->mState != Slot::State::Accepted || !slot->IsActived()) return;
    const auto row = BountyTaskTable::Get(slot->mTaskId);
    if (!row) return;
    const int64_t remaining =
        slot->mStartTime + static_cast<int64_t>(row->mHours) * 3600 - ServerReplication::serverTime();
    // A 2-hour task started at 1000 ends at 8200. At server time 8199 one second is left and the
    // time still shows; from 8200 on the row offers the reward instead.
    if (remaining < 1) {
      mCard.HideTime();
      SetButtons(false, false, true);
      return;
    }
    mCard.ShowTime(remaining);
    SetButtons(true, false, false);
    // Running rows go to the bottom one after another. As the board visits them in the same order
    // each tick, their order among themselves stays the same.
    object->SetAsLastSibling();
  }

  GameObject* object() const { return mObject.Get(); }
  const BountyStars& stars() const { return mCard.stars(); }

 private:
  void SetButtons(bool dispatchShown, bool dispatchEnabled, bool receiveShown) {
    if (Button* button = mButtonDispatch.Get()) {
      button->gameObject().SetActive(dispatchShown);
      ExtensionFunctions::SetInteractable(button, dispatchEnabled);
    }
    // The disabled button of a running task says the team is out, so that a running row
    // does not read like a waiting one.
    if (Text* label = mDispatchLabel.Get())
      label->SetText(Localization::Get(dispatchEnabled ? "bounty_task_dispatch" : "bounty_task_running"));
    if (Button* button = mButtonReceive.Get()) button->gameObject().SetActive(receiveShown);
  }

  // A plain pointer is enough, because the board owns its cells through mTaskGroup and outlives
  // them.
  UISystemBountyTask* mOwner;
  int32_t mIndex;
  Ref<GameObject> mObject;
  BountyTaskCard mCard;
  Ref<Button> mButtonDispatch;
  Ref<Text> mDispatchLabel;
  Ref<Button> mButtonReceive;
};

namespace {

// Clears the red-dot cache when the player logs out, so the next account starts fresh.
class BountyLogoutListener {
 public:
  void OnLogout() { UISystemBountyTask::ResetNotificationCache(); }
};

// Holds the listener for as long as the process runs; it is null until Register fills it.
std::shared_ptr<BountyLogoutListener>& LogoutListener() {
  static std::shared_ptr<BountyLogoutListener> listener;
  return listener;
}

}  // namespace

UISystemBountyTask::UISystemBountyTask() = default;
// Defined after TaskCell, because destroying the unique_ptrs in mTaskGroup needs the complete
// type.
UISystemBountyTask::~UISystemBountyTask() = default;

void UISystemBountyTask::Register() {
  using B = UISystemBountyTask;
  auto registration = ComponentRegistry::Register<B>("UISystemBountyTask");
  UISystem::AddProperties(registration)
      .Property<Ref<UIRuntimeSpriteHolder>>(
          "runtimeSprites", [](B& b, const Ref<UIRuntimeSpriteHolder>& v) { b.runtimeSprites = v; },
          [](const B& b) { return b.runtimeSprites; })
      .EntryPoint("OnButtonClose", &B::OnButtonClose)
      .EntryPoint("OnButtonRefresh", &B::OnButtonRefresh)
      .EntryPoint("OnButtonLevel", &B::OnButtonLevel)
      .EntryPoint("OnButtonDispatchAll", &B::OnButtonDispatchAll)
      .EntryPoint("OnButtonReceiveAll", &B::OnButtonReceiveAll);
  RegisteredScreen::RegisterShow("UISystemBountyTask", [](const RegisteredScreen::ShowArguments&) { Show(); });
  UIModuleBountyLevel::Register();
  UIModuleBountyRefresh::Register();
  UIModuleTaskDispatch::Register();
  UIModuleDispatchAll::Register();
  // One listener for the process; a second registration replaces the first.
  auto& listener = LogoutListener();
  listener = std::make_shared<BountyLogoutListener>();
  (void)Events::Subscribe(EventEnum::Logout, listener, &BountyLogoutListener::OnLogout);
}

// Additive loading keeps the scenes that are already open, so the board appears over them.
void UISystemBountyTask::Show() { (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

const UIRuntimeSpriteHolder* UISystemBountyTask::sprites() const { return runtimeSprites.Get(); }
UIModuleBountyLevel* UISystemBountyTask::levelModule() const { return mLevelModule.Get(); }
UIModuleBountyRefresh* UISystemBountyTask::refreshModule() const { return mRefreshModule.Get(); }
UIModuleTaskDispatch* UISystemBountyTask::taskDispatchModule() const { return mTaskDispatchModule.Get(); }
UIModuleDispatchAll* UISystemBountyTask::dispatchAllModule() const { return mDispatchAllModule.Get(); }

const UISystemBountyTask::TaskCell* UISystemBountyTask::taskCell(int32_t index) const {
  auto it = mTaskGroup.find(index);
  return it == mTaskGroup.end() ? nullptr : it->second.get();
}

GameObject* UISystemBountyTask::taskRow(int32_t index) const {
  const TaskCell* cell = taskCell(index);
  return cell ? cell->object() : nullptr;
}

// Looks up the widgets and prepares the template and panels before the rows are built; the
// subscriptions come last, so a handler finds all of this in place. Missing scene objects leave
// null references, which later code checks.
void UISystemBountyTask::Init() {
  GameObject& root = gameObject();
  GameObject* main = root.Find("Window/MainGroup");
  mMainGroup = Ref<GameObject>(main);
  if (!main) Log::Error("UISystemBountyTask: no Window/MainGroup");
  auto wire = [this](GameObject* under, const char* path, void (UISystemBountyTask::*handler)()) -> Button* {
    Button* button = under ? under->GetComponentAt<Button>(path) : nullptr;
    if (button) button->onClick().AddListener(Ref<Object>(this), [this, handler] { (this->*handler)(); });
    return button;
  };
  (void)wire(&root, "Background", &UISystemBountyTask::OnButtonClose);
  (void)wire(&root, "Window/ButtonClose", &UISystemBountyTask::OnButtonClose);
  (void)wire(main, "ButtonExplain", &UISystemBountyTask::OnButtonExplain);
  (void)wire(main, "ButtonRefresh", &UISystemBountyTask::OnButtonRefresh);
  (void)wire(main, "ButtonLevel", &UISystemBountyTask::OnButtonLevel);
  mButtonDispatchAll =
      Ref<Button>(wire(main, "ButtonGroup/ButtonDispatchAll", &UISystemBountyTask::OnButtonDispatchAll));
  (void)wire(main, "ButtonGroup/ButtonReceiveAll", &UISystemBountyTask::OnButtonReceiveAll);
  if (main) {
    mLevelName = Ref<Text>(main->GetComponentAt<Text>("ButtonLevel/LabelBG/Level"));
    mRefreshTime = Ref<Text>(main->GetComponentAt<Text>("RefreshTime/TimeBG/Time"));
    mLayoutScroll = Ref<GameObject>(main->Find("TaskList/Scroll"));
    mLayoutFinished = Ref<GameObject>(main->Find("TaskList/TaskFinished"));
    mLayout = Ref<GameObject>(main->Find("TaskList/Scroll/Viewport/Layout"));
    // Fixed captions of the scene.
    auto label = [main](const char* path, const char* key) {
      if (Text* text = main->GetComponentAt<Text>(path)) text->SetText(Localization::Get(key));
    };
    label("Title", "bounty_task_title");
    label("RefreshTime/Caption", "bounty_task_refresh_time");
    label("ButtonRefresh/Label", "bounty_task_refresh");
    label("ButtonGroup/ButtonDispatchAll/Label", "bounty_task_dispatch_all");
    label("ButtonGroup/ButtonReceiveAll/Label", "bounty_task_receive_all");
    label("TaskList/TaskFinished/Label", "bounty_task_all_finished");
  }
  if (GameObject* layout = mLayout.Get()) mTemplate = Ref<GameObject>(layout->Find("Template"));
  if (GameObject* rowTemplate = mTemplate.Get()) {
    // The template is hidden and gets its captions before any row is copied from it, so the copies
    // start out with the translated texts.
    rowTemplate->SetActive(false);
    if (Text* text = rowTemplate->GetComponentAt<Text>("ButtonDispatch/Label"))
      text->SetText(Localization::Get("bounty_task_dispatch"));
    if (Text* text = rowTemplate->GetComponentAt<Text>("ButtonReceive/Label"))
      text->SetText(Localization::Get("bounty_task_receive"));
  }
  // Finds the panel component on a child of the root, with the type taken from the Ref passed in.
  // A missing panel is logged, and its button then does nothing.
  auto panel = [&root]<class T>(const char* path, Ref<T>& ref) {
    GameObject* object = root.Find(path);
    ref = Ref<T>(object ? object->GetComponent<T>() : nullptr);
    if (!ref) Log::Error("UISystemBountyTask: no panel {0}", path);
    // The panels start hidden, whatever state the scene was saved in; TransitionIn opens them on
    // demand.
    if (object) object->SetActive(false);
  };
  panel("RefreshModule", mRefreshModule);
  panel("LevelModule", mLevelModule);
  panel("TaskDispatchModule", mTaskDispatchModule);
  panel("DispatchAllModule", mDispatchAllModule);
  // The owner must be set before a panel opens, since the dispatch panel gets its sprites from the
  // board.
  if (UIModuleTaskDispatch* dispatch = mTaskDispatchModule.Get()) dispatch->SetOwner(this);
  if (UIModuleDispatchAll* all = mDispatchAllModule.Get()) all->SetOwner(this);
  if (UIModuleBountyRefresh* refresh = mRefreshModule.Get()) refresh->SetOwner(this);

  BuildRows();
  TcpServerProxy& world = ServerProxyManager::worldServerProxy();
  world.Subscribe(PlayerMessage::BountyTaskRefresh, this, &UISystemBountyTask::HandleRefresh);
  world.Subscribe(PlayerMessage::BountyTaskDispatch, this, &UISystemBountyTask::HandleDispatch);
  world.Subscribe(PlayerMessage::BountyTaskReceived, this, &UISystemBountyTask::HandleReceived);
  world.Subscribe(PlayerMessage::BountyTaskDaysUpdate, this, &UISystemBountyTask::HandleDaysUpdate);
}

void UISystemBountyTask::PostInit() { Refresh(); }

void UISystemBountyTask::TransitionIn() {
  AnimatedScreen::TransitionIn();
  UIModuleResourcePanel::SetDropDownInvisibility(false);
}

void UISystemBountyTask::TransitionOut() {
  AnimatedScreen::TransitionOut();
  UISystemTray::HandleDropDownVis();
}

void UISystemBountyTask::Tick(float deltaTime) {
  (void)deltaTime;
  // The elapsed frame time is not needed: remaining times are computed from the server time, so
  // they do not drift when frames are late.
  RefreshTime();
}

// Replaces all rows. The old objects are destroyed through their cells, so this has to happen
// before the map is cleared.
void UISystemBountyTask::BuildRows() {
  for (auto& [index, cell] : mTaskGroup)
    if (GameObject* old = cell->object()) {
      old->SetActive(false);
      Object::Destroy(old);
    }
  mTaskGroup.clear();
  GameObject* layout = mLayout.Get();
  GameObject* rowTemplate = mTemplate.Get();
  if (!layout || !rowTemplate) return;
  for (const auto& [index, slot] : LocalPlayer::bountyTasks()) {
    // The copy keeps the default copy name "Template(Clone)", which the guide finds.
    GameObject* row = Instantiate(*rowTemplate, layout);
    row->SetActive(true);
    mTaskGroup.insert_or_assign(index, std::make_unique<TaskCell>(*this, *row, index));
  }
}

// Equal sizes plus every slot index found among the rows means the two sets are the same. The
// tasks inside the slots are not compared, as the cells read them afresh.
bool UISystemBountyTask::RowsMatchSlots() const {
  const auto& tasks = LocalPlayer::bountyTasks();
  if (tasks.size() != mTaskGroup.size()) return false;
  for (const auto& [index, slot] : tasks)
    if (!mTaskGroup.contains(index)) return false;
  return true;
}

// Redraws the whole board from LocalPlayer. It is the common end of the message handlers and may
// be called at any time after Init.
void UISystemBountyTask::Refresh() {
  if (const auto row = BountyLevelTable::Get(LocalPlayer::bountyLevel().mLevel)) {
    if (Text* level = mLevelName.Get()) {
      level->SetText(Localization::Get(row->mNameKey));
      level->SetColor(GetLevelColor(row->mLevel));
    }
  }
  // The server may open, close or replace slots while the board is shown: the rows
  // follow the slot set.
  if (!RowsMatchSlots()) BuildRows();
  // With nothing active the finished picture replaces the list, and the hidden rows are not
  // redrawn.
  const bool allDone = IsAllFinished();
  if (GameObject* scroll = mLayoutScroll.Get()) scroll->SetActive(!allDone);
  if (GameObject* finished = mLayoutFinished.Get()) finished->SetActive(allDone);
  if (!allDone)
    for (auto& [index, cell] : mTaskGroup) cell->Refresh();
  if (Button* button = mButtonDispatchAll.Get())
    button->gameObject().SetActive(LocalVip::IsPrivilegeUseable(VipPrivilegeType::OpenBountyTaskDispatch, 0, 0));
  RefreshTime();
}

void UISystemBountyTask::RefreshTime() {
  for (auto& [index, cell] : mTaskGroup) cell->RefreshTime();
  const int64_t now = ServerReplication::serverTime();
  const int64_t dayLeft = ServerReplication::dayEndTime() - now;
  // Once the day's end has passed, the label keeps its last text instead of showing a negative
  // time.
  if (dayLeft >= 0)
    if (Text* label = mRefreshTime.Get()) label->SetText(StringHelper::TimeSpanStringColon(dayLeft));
  // If the last refresh was on day 11 and the service day is 12, the update is requested. The flag
  // limits this to one request; otherwise each tick would send another until the answer comes.
  if (LocalPlayer::bountyLevel().mRefreshDays < ServerReplication::dayOfService() && !mIsUpdating) {
    mIsUpdating = true;
    ServerRequest::BountyTaskDaysUpdate();
  }
}

void UISystemBountyTask::TaskDispatch(int32_t index) {
  UIModuleTaskDispatch* panel = mTaskDispatchModule.Get();
  if (!panel) return;
  // The index goes in before the panel opens, because the panel uses it to find the task it shows.
  panel->SetTaskIndex(index);
  panel->TransitionIn();
}

void UISystemBountyTask::TaskReceived(int32_t index) {
  const Slot* slot = BountySlotAt(index);
  // The slot is checked again at the click, since it may have changed after the button was drawn.
  if (slot && slot->IsCanReceived()) ServerRequest::BountyTaskReceived(index);
}

void UISystemBountyTask::OnButtonClose() {
  if (!closing()) Close(kCloseLinger);
}

void UISystemBountyTask::OnButtonExplain() {
  RegisteredScreen::OpenScene("UISystemInstruction", "Instruction", {kInstructionGuide, 0, 0});
}

void UISystemBountyTask::OnButtonRefresh() {
  // Only tasks that still wait for a team can be refreshed; with none left, a notice takes the
  // place of the panel.
  if (GetRefreshCount() <= 0) {
    BountyNotice("bounty_task_refresh_null");
    return;
  }
  if (UIModuleBountyRefresh* panel = mRefreshModule.Get()) panel->TransitionIn();
}

void UISystemBountyTask::OnButtonLevel() {
  if (UIModuleBountyLevel* panel = mLevelModule.Get()) panel->TransitionIn();
}

void UISystemBountyTask::OnButtonDispatchAll() {
  // The plan is made anew at the click, because the panel needs the teams themselves and the
  // red-dot cache keeps just a yes or no.
  Plan plan = GetDispatchAllList();
  if (plan.empty()) {
    BountyNotice("bounty_task_dispatchall_empty");
    return;
  }
  if (UIModuleDispatchAll* panel = mDispatchAllModule.Get()) {
    panel->SetDispatchList(std::move(plan));
    panel->TransitionIn();
  }
}

void UISystemBountyTask::OnButtonReceiveAll() {
  // Index -1 asks for the rewards of all finished tasks in one request.
  if (IsCanReceived()) ServerRequest::BountyTaskReceived(-1);
  else BountyNotice("bounty_task_receive_empty");
}

void UISystemBountyTask::HandleRefresh(NetReader& reader) {
  (void)reader;
  // The message body is not read: the handler redraws from the slots in LocalPlayer.
  Refresh();
}

void UISystemBountyTask::HandleDispatch(NetReader& reader) {
  (void)reader;
  Refresh();
}

// The body holds the level-up value, the number of tasks and then their ids, and must be read in
// that order. The board is redrawn first, so it is up to date even when no rewards follow.
void UISystemBountyTask::HandleReceived(NetReader& reader) {
  Refresh();
  const int32_t levelUp = reader.ReadI32();
  const int32_t count = reader.ReadI32();
  if (count <= 0) return;
  // A count beyond the body is cut to the ids actually sent.
  const int32_t sent = static_cast<int32_t>(std::min<size_t>(static_cast<size_t>(count), reader.Remaining() / 4));
  std::vector<MerchInfo> rewards;
  for (int32_t i = 0; i < sent; ++i) {
    // The id is read before its row is checked, so an unknown task is skipped without shifting the
    // ids after it. A count of 5 with 12 bytes left reads three ids.
    const auto row = BountyTaskTable::Get(reader.ReadI32());
    if (row && row->mReward) rewards.push_back(*row->mReward);
  }
  // The callback runs later, when the board may already be gone, so it holds a Ref and tests it
  // instead of capturing this.
  Ref<UISystemBountyTask> self(this);
  (void)UISystemExpeditionLootCollector::Show(
      Localization::Get("result_rewards"), &rewards,
      [self, levelUp] {
        UISystemBountyTask* board = self.Get();
        // The level panel appears only after the rewards, and only if the server reported a
        // level-up.
        if (!board || levelUp == 0) return;
        if (UIModuleBountyLevel* panel = board->mLevelModule.Get()) panel->ShowLevelup();
      },
      true);
}

void UISystemBountyTask::HandleDaysUpdate(NetReader& reader) {
  (void)reader;
  // Cleared before the Refresh below, which ends in RefreshTime: if the refresh day still lags
  // behind, that call has to be able to ask again.
  mIsUpdating = false;
  bool closed = false;
  // An open dispatch panel was filled from the slots before the update, so it is closed instead of
  // letting the player go on with old tasks. The notice explains the closing and is left out when
  // no panel was open.
  if (UIModuleTaskDispatch* panel = mTaskDispatchModule.Get(); panel && panel->IsOpen()) {
    panel->TransitionOut();
    closed = true;
  } else if (UIModuleDispatchAll* all = mDispatchAllModule.Get(); all && all->IsOpen()) {
    all->TransitionOut();
    closed = true;
  }
  if (closed) BountyNotice("bounty_task_days_update");
  Refresh();
}
