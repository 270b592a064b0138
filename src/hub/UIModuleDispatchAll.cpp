/*
 * Shows a ready-made plan as one row per slot and sends the rows left ticked. SetOwner and
 * SetDispatchList come before Refresh, which takes its sprites from the board and its teams from
 * the plan. Refresh hides the old rows, then makes or reuses one per planned slot and ticks it.
 * OnButtonDispatch walks the same plan again, asks each row whether it is still selected and puts
 * those teams in one request. Task data is looked up by slot each time, so a row stores the slot
 * index, not the task.
 */
#include "hub/UIModuleDispatchAll.h"

#include <algorithm>

#include "core/Defines.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "hub/UISystemBountyTask.h"
#include "model/BountyTaskData.h"
#include "model/PawnView.h"
#include "net/ServerRequest.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "platform/Toggle.h"
#include "state/LocalPlayer.h"
#include "tables/BountyTaskTable.h"
#include "ui/widgets/UIInfoFillerPawn.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"
#include "ui/widgets/UISystemRewardReceive.h"

namespace dispatch_all {

const UIRuntimeSpriteHolder* SpritesOf(const UIModuleDispatchAll& panel) {
  const UISystemBountyTask* board = panel.owner();
  return board ? board->sprites() : nullptr;
}

// Goes from the slot to the player's task there and on to its table row; null when the slot holds
// no task.
std::shared_ptr<BountyTaskTable::Data> RowOf(int32_t index) {
  const auto& tasks = LocalPlayer::bountyTasks();
  auto slot = tasks.find(index);
  return slot == tasks.end() ? nullptr : BountyTaskTable::Get(slot->second.mTaskId);
}

}  // namespace dispatch_all

UIModuleDispatchAll::TaskCell::TaskCell(UIModuleDispatchAll& owner, GameObject& object, int32_t index)
    : mOwner(&owner), mIndex(index), mObject(&object), mCard(object) {
  mRarityIcon = Ref<Image>(object.GetComponentAt<Image>("RarityIcon"));
  mRarityCount = Ref<Text>(object.GetComponentAt<Text>("RarityIcon/Count"));
  mToggleSelect = Ref<Toggle>(object.GetComponentAt<Toggle>("Toggle"));
  if (Toggle* toggle = mToggleSelect.Get()) {
    // The check mark follows the toggle.
    Ref<GameObject> mark(object.Find("Toggle/Checkmark"));
    toggle->onValueChanged().AddListener(Ref<Object>(toggle), [mark](bool on) {
      if (GameObject* m = mark.Get()) m->SetActive(on);
    });
  }
  for (size_t i = 0; i < 3; ++i) {
    const std::string n = std::to_string(i + 1);
    GameObject* pawn = object.Find("PawnGroup/Pawn" + n);
    mPawnRoots[i] = Ref<GameObject>(pawn);
    if (pawn) mGamePawns[i] = std::make_unique<UIInfoFiller::Pawn>(pawn, true, false, true);
    mFactions[i] = Ref<Image>(object.GetComponentAt<Image>("FactionGroup/Icon" + n));
  }
}

// Defined here because the header only forward-declares the hero filler, and destroying its
// unique_ptr needs the full type.
UIModuleDispatchAll::TaskCell::~TaskCell() = default;

// A row kept from an earlier plan is hidden, not destroyed, and its toggle may still be on, so
// being active is tested too.
bool UIModuleDispatchAll::TaskCell::selected() const {
  const GameObject* object = mObject.Get();
  const Toggle* toggle = mToggleSelect.Get();
  return object && object->activeSelf() && toggle && toggle->isOn();
}

void UIModuleDispatchAll::TaskCell::Refresh() {
  const auto row = dispatch_all::RowOf(mIndex);
  if (!row) return;
  const UIRuntimeSpriteHolder* sprites = dispatch_all::SpritesOf(*mOwner);
  mCard.ShowTask(*row, sprites);
  // Hours become seconds, widened first so that the product is taken in 64 bits: 8 hours give
  // 28800.
  mCard.SetTime(static_cast<int64_t>(row->mHours) * 3600);
  if (Image* icon = mRarityIcon.Get(); icon && sprites)
    if (const auto star = sprites->GetStarLevelSprites(row->mRarity)) icon->SetSprite(star->second);
  const std::array<int32_t, 3> columns{row->mFaction1, row->mFaction2, row->mFaction3};
  for (size_t i = 0; i < 3; ++i) {
    Image* icon = mFactions[i].Get();
    if (!icon) continue;
    // An icon needs a place within the team size and a faction: with mTotalCount 2 and factions 1,
    // 0, 4 only the first shows, as the second is 0 and the third lies past the team.
    const bool shown = static_cast<int32_t>(i) < row->mTotalCount && columns[i] > 0;
    icon->gameObject().SetActive(shown);
    if (!shown) continue;
    const auto sprite = sprites ? sprites->GetFactionSprite(columns[i]) : std::nullopt;
    icon->SetEnabled(sprite.has_value());
    if (sprite) icon->SetSprite(*sprite);
  }
  if (Toggle* toggle = mToggleSelect.Get()) {
    // Each refresh ticks the row again, whatever was chosen before. The mark is also set directly,
    // so it does not depend on a change event from a toggle that is on already.
    toggle->SetIsOn(true);
    if (GameObject* mark = toggle->gameObject().Find("Checkmark")) mark->SetActive(true);
  }
}

void UIModuleDispatchAll::TaskCell::RefreshPawnList(const std::vector<PawnPtr>& pawns) {
  const auto row = dispatch_all::RowOf(mIndex);
  const UIRuntimeSpriteHolder* sprites = dispatch_all::SpritesOf(*mOwner);
  if (row)
    if (Text* count = mRarityCount.Get()) {
      // Counts the heroes of at least the task's rarity against the number it asks for: rarities
      // 3, 4 and 5 for a task of rarity 4 that needs 1 show 2/1.
      const auto rare = std::count_if(pawns.begin(), pawns.end(),
                                      [&row](const PawnPtr& p) { return p && p->rarity() >= row->mRarity; });
      count->SetText(TextFormat::Format("{0}/{1}", static_cast<int32_t>(rare), row->mRarityCount));
    }
  for (size_t i = 0; i < 3; ++i) {
    GameObject* root = mPawnRoots[i].Get();
    if (!root) continue;
    const bool shown = i < pawns.size() && pawns[i];
    root->SetActive(shown);
    if (shown && mGamePawns[i] && sprites) mGamePawns[i]->Refresh(pawns[i], *sprites);
  }
}

UIModuleDispatchAll::UIModuleDispatchAll() = default;
UIModuleDispatchAll::~UIModuleDispatchAll() = default;

void UIModuleDispatchAll::Register() {
  auto registration = ComponentRegistry::Register<UIModuleDispatchAll>("UIModuleDispatchAll");
  UIModule::AddProperties(registration)
      .EntryPoint("OnButtonDispatch", &UIModuleDispatchAll::OnButtonDispatch)
      .EntryPoint("OnButtonClose", &UIModuleDispatchAll::OnButtonClose);
}

void UIModuleDispatchAll::SetOwner(UISystemBountyTask* board) { mOwner = Ref<UISystemBountyTask>(board); }

const UIModuleDispatchAll::TaskCell* UIModuleDispatchAll::taskCell(int32_t index) const {
  auto it = mTaskCells.find(index);
  return it == mTaskCells.end() ? nullptr : it->second.get();
}

void UIModuleDispatchAll::Init() {
  // Refresh calls this as well; a second pass would add the listeners twice, and one tap would
  // then run its handler twice.
  if (mInitialized) return;
  mInitialized = true;
  GameObject& root = gameObject();
  for (const char* path : {"Background", "Window/ButtonClose"})
    if (Button* button = root.GetComponentAt<Button>(path))
      button->onClick().AddListener(Ref<Object>(this), [this] { OnButtonClose(); });
  if (Button* dispatch = root.GetComponentAt<Button>("Window/ButtonDispatch"))
    dispatch->onClick().AddListener(Ref<Object>(this), [this] { OnButtonDispatch(); });
  auto label = [&root](const char* path, const char* key) {
    if (Text* text = root.GetComponentAt<Text>(path)) text->SetText(Localization::Get(key));
  };
  label("Window/Header/Title", "bounty_task_dispatch_all_title");
  label("Window/ButtonDispatch/Label", "bounty_task_dispatch");
  mScrollRoot = Ref<GameObject>(root.Find("Window/DispatchList/Scroll/Viewport/Layout"));
  mTaskTemplate = Ref<GameObject>(root.Find("Window/DispatchList/Scroll/Viewport/Layout/Template"));
  if (GameObject* t = mTaskTemplate.Get()) t->SetActive(false);
}

void UIModuleDispatchAll::Refresh() {
  Init();
  // All rows are hidden first, since rows of slots missing from the new plan stay in mTaskCells.
  for (auto& [index, cell] : mTaskCells)
    if (GameObject* object = cell->object()) object->SetActive(false);
  std::vector<int32_t> order;
  for (const auto& [index, team] : mDispatchList) order.push_back(index);
  // The map keeps insertion order, so a plan of slots 1, 4, 6 is walked as 6, 4, 1. New rows are
  // made in that order; a reused row is not moved.
  std::reverse(order.begin(), order.end());
  GameObject* parent = mScrollRoot.Get();
  GameObject* rowTemplate = mTaskTemplate.Get();
  for (int32_t index : order) {
    auto it = mTaskCells.find(index);
    if (it == mTaskCells.end()) {
      if (!parent || !rowTemplate) continue;
      GameObject* copy = Instantiate(*rowTemplate, parent);
      // Named after its slot, so a dump or a tap tells the rows apart.
      copy->SetName("Task" + std::to_string(index));
      it = mTaskCells.insert({index, std::make_unique<TaskCell>(*this, *copy, index)}).first;
    }
    TaskCell& cell = *it.value();
    if (GameObject* object = cell.object()) object->SetActive(true);
    cell.Refresh();
    cell.RefreshPawnList(mDispatchList.at(index));
  }
}

void UIModuleDispatchAll::OnButtonDispatch() {
  std::vector<ServerRequest::BountyDispatch> request;
  for (const auto& [index, team] : mDispatchList) {
    const TaskCell* cell = taskCell(index);
    if (!cell || !cell->selected()) continue;
    // Each team is sent at one fixed length: null heroes are left out, ids past the limit dropped
    // and the rest filled with 0. With a limit of 3, heroes 11 and 12 go out as 11, 12, 0.
    std::vector<int32_t> ids;
    for (const PawnPtr& pawn : team)
      if (pawn && ids.size() < static_cast<size_t>(Defines::MaxBountyDispatchPawn)) ids.push_back(pawn->id());
    ids.resize(Defines::MaxBountyDispatchPawn, 0);
    request.emplace_back(index, std::move(ids));
  }
  // With nothing ticked the panel stays open and no request is sent.
  if (request.empty()) {
    (void)UISystemRewardReceive::Show(Localization::Get("bounty_task_dispatchlist_empty"));
    return;
  }
  ServerRequest::BountyTaskDispatch(request);
  TransitionOut();
}
