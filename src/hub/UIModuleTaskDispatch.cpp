/*
 * Lets the player put heroes in the cells of one bounty task and sends the team to the server.
 * Refresh resolves the slot index to a task row, lays out cells and marks for it and empties the
 * cells. Taps, cell clicks and auto-fill then change cells through SetCell and finish with
 * RefreshCondition, which derives the counts, the marks and the dispatch button from the cells.
 * The index has to be set before Refresh runs, and the owner board supplies the sprites for
 * drawing.
 */
#include "hub/UIModuleTaskDispatch.h"

#include <algorithm>

#include "core/Defines.h"
#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "core/TooltipsType.h"
#include "hub/UISystemBountyTask.h"
#include "model/BountyTaskData.h"
#include "model/PawnHelper.h"
#include "model/PawnView.h"
#include "net/ServerRequest.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "state/LocalVip.h"
#include "tables/PawnTable.h"
#include "tables/VipPrivilegeType.h"
#include "ui/framework/TooltipsTrigger.h"
#include "ui/widgets/UIInfoFillerMerchandise.h"
#include "ui/widgets/UIInfoFillerPawn.h"
#include "ui/widgets/UIModulePawnListing.h"
#include "ui/widgets/UIModuleTabBar.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"
#include "ui/widgets/UISystemRewardReceive.h"

namespace task_dispatch {

// Faction ids run from 1 to this count; 0 means no faction in a task row and no filter in the tab
// bar.
constexpr int32_t kFactionCount = 5;

void OneLiner(GameObject* object, const std::string& text) {
  if (!object) return;
  // Refresh comes here again for the same icon, so an existing trigger is reused and gets the new
  // text.
  TooltipsTrigger* tip = object->GetOrAddComponent<TooltipsTrigger>();
  tip->SetType(TooltipsType::OneLiner);
  tip->SetContent(text);
}

}  // namespace task_dispatch

UIModuleTaskDispatch::UIModuleTaskDispatch() = default;
// Defined here, where the filler types are complete: the header only forward-declares them, and
// the unique_ptr members need the full types to delete them.
UIModuleTaskDispatch::~UIModuleTaskDispatch() = default;

void UIModuleTaskDispatch::Register() {
  auto registration = ComponentRegistry::Register<UIModuleTaskDispatch>("UIModuleTaskDispatch");
  UIModule::AddProperties(registration)
      .EntryPoint("OnButtonDispatch", &UIModuleTaskDispatch::OnButtonDispatch)
      .EntryPoint("OnButtonDispatchAll", &UIModuleTaskDispatch::OnButtonDispatchAll)
      .EntryPoint("OnButtonClose", &UIModuleTaskDispatch::OnButtonClose);
}

void UIModuleTaskDispatch::SetOwner(UISystemBountyTask* board) { mOwner = Ref<UISystemBountyTask>(board); }

Button* UIModuleTaskDispatch::dispatchButton() const { return mButtonDispatch.Get(); }

// Counts live objects rather than list entries, since a highlight can disappear together with the
// list entry it was placed under.
int UIModuleTaskDispatch::highlightCount() const {
  return static_cast<int>(std::count_if(mHighlights.begin(), mHighlights.end(),
                                        [](const Ref<GameObject>& h) { return h.Get() != nullptr; }));
}

void UIModuleTaskDispatch::Init() {
  // Refresh calls Init every time, so this guard keeps the listeners from being added twice and
  // the tabs from being created again.
  if (mInitialized) return;
  mInitialized = true;
  GameObject& root = gameObject();
  // Finds a button and connects it to a member handler. A missing button gives null and is left
  // out, so a reduced scene still opens.
  auto wire = [this, &root](const char* path, void (UIModuleTaskDispatch::*handler)()) -> Button* {
    Button* button = root.GetComponentAt<Button>(path);
    if (button) button->onClick().AddListener(Ref<Object>(this), [this, handler] { (this->*handler)(); });
    return button;
  };
  (void)wire("Background", &UIModuleTaskDispatch::OnButtonClose);
  (void)wire("Window/ButtonClose", &UIModuleTaskDispatch::OnButtonClose);
  mButtonDispatch = Ref<Button>(wire("Window/ButtonGroup/ButtonDispatch", &UIModuleTaskDispatch::OnButtonDispatch));
  mButtonDispatchAll =
      Ref<Button>(wire("Window/ButtonGroup/ButtonDispatchAll", &UIModuleTaskDispatch::OnButtonDispatchAll));
  auto label = [&root](const char* path, const char* key) {
    if (Text* text = root.GetComponentAt<Text>(path)) text->SetText(Localization::Get(key));
  };
  label("Window/ButtonGroup/ButtonDispatch/Label", "bounty_task_dispatch");
  label("Window/ButtonGroup/ButtonDispatchAll/Label", "bounty_task_auto_fill");
  label("Window/PawnsNeed/Caption", "bounty_task_pawns_need");
  mTitle = Ref<Text>(root.GetComponentAt<Text>("Window/Header/Title"));
  mDuration = Ref<Text>(root.GetComponentAt<Text>("Window/TaskTime"));
  if (GameObject* thumbnail = root.Find("Window/Reward/Thumbnail"))
    mInfoFiller = std::make_unique<UIInfoFiller::Merchandise>(thumbnail, true);
  GameObject* need = root.Find("Window/PawnsNeed/Content");
  if (need) {
    mRarityIcon = Ref<Image>(need->GetComponentAt<Image>("Condition/RarityIcon"));
    mRarityCount = Ref<Text>(need->GetComponentAt<Text>("Condition/RarityIcon/Count"));
    for (int i = 0; i < kCells; ++i) {
      // The scene numbers its objects from 1 while the cells count from 0: cell 0 is "Pawn1" and
      // "Faction1".
      const std::string n = std::to_string(i + 1);
      PawnCell& cell = mSelectPawns[static_cast<size_t>(i)];
      GameObject* object = need->Find("PawnGroup/Pawn" + n);
      cell.mObject = Ref<GameObject>(object);
      if (object) {
        cell.mFiller = std::make_unique<UIInfoFiller::Pawn>(object, true, false, true);
        if (Button* button = object->GetComponent<Button>())
          button->onClick().AddListener(Ref<Object>(this), [this, i] { OnCellClick(i); });
      }
      FactionCell& mark = mFactions[static_cast<size_t>(i)];
      GameObject* faction = need->Find("Condition/FactionGroup/Faction" + n);
      mark.mObject = Ref<GameObject>(faction);
      mark.mIcon = Ref<Image>(faction ? faction->GetComponentAt<Image>("Icon") : nullptr);
      mark.mSelectMark = Ref<GameObject>(faction ? faction->Find("Select") : nullptr);
    }
  }
  mHighlightTemplate = Ref<GameObject>(root.Find("Window/Content/Scroll/Viewport/Layout/HighlightTemplate"));
  // The template stays hidden; RefreshSelectionHighlights activates the copies it makes.
  if (GameObject* highlight = mHighlightTemplate.Get()) highlight->SetActive(false);
  mPawnListing = Ref<UIModulePawnListing>(root.GetComponentAt<UIModulePawnListing>("Window/Content"));
  if (UIModulePawnListing* list = mPawnListing.Get()) {
    list->SetTapEntryCallback([this](const PawnPtr& pawn) { OnTapListEntry(pawn); });
    list->SetLongPressEntryCallback([this](const PawnPtr& pawn) { OnTapListEntry(pawn); });
    list->SetSortComparer(&UIModuleTaskDispatch::Comparer);
    // This hook is the sole route to the highlights, so a change of the team must go through a
    // list refresh to be seen on the entries.
    list->SetPostRefreshFunction([this] { RefreshSelectionHighlights(); });
  }
  mFactionFilter = Ref<UIModuleTabBar>(root.GetComponentAt<UIModuleTabBar>("Window/Content/FactionFilter"));
  if (UIModuleTabBar* tabs = mFactionFilter.Get()) {
    // The bound is inclusive: tab 0 shows all heroes and tabs 1 to 5 the factions. A tab's index
    // therefore equals its faction id, which OnFactionFilter relies on.
    for (int32_t f = 0; f <= task_dispatch::kFactionCount; ++f) {
      const std::string caption =
          f == 0 ? Localization::Get("barracks_filter_all") : PawnHelper::GetFactionName(f, false);
      if (GameObject* tab = tabs->AddButton(caption)) tab->SetName(TextFormat::Format("Tab{0}", f));
    }
    tabs->OnTabChange.AddListener(Ref<Object>(this), [this](int index) { OnFactionFilter(index); });
    tabs->SetTab(mFilteredFaction);
  }
}

// The filter is applied anew on opening because the set of dispatched heroes may have changed
// since the panel was last shown.
void UIModuleTaskDispatch::TransitionIn() {
  BountyPanel::TransitionIn();
  if (UIModulePawnListing* list = mPawnListing.Get())
    list->Refresh([this](const PawnPtr& pawn) { return PawnFilter(pawn); });
}

bool UIModuleTaskDispatch::CellShown(int cell) const {
  // activeSelf reads the cell's own flag, as set by Refresh, so the answer does not depend on
  // whether the panel around it is visible.
  const GameObject* object = mSelectPawns[static_cast<size_t>(cell)].mObject.Get();
  return object && object->activeSelf();
}

// Stores the hero, or null to empty the cell, even when no filler or sprites are there to draw it.
// It leaves the condition alone; callers run RefreshCondition once after their last change.
void UIModuleTaskDispatch::SetCell(int cell, PawnPtr pawn) {
  PawnCell& place = mSelectPawns[static_cast<size_t>(cell)];
  place.mPawn = std::move(pawn);
  const UISystemBountyTask* board = mOwner.Get();
  if (place.mFiller && board && board->sprites()) place.mFiller->Refresh(place.mPawn, *board->sprites());
}

void UIModuleTaskDispatch::Refresh() {
  Init();
  const auto& tasks = LocalPlayer::bountyTasks();
  auto slot = tasks.find(mIndex);
  mTableData = slot == tasks.end() ? nullptr : BountyTaskTable::Get(slot->second.mTaskId);
  const BountyTaskTable::Data* row = mTableData.get();
  // With no slot or no row the widgets keep their earlier contents, but mTableData is already
  // null, which makes both dispatch handlers return at once.
  if (!row) return;
  const UISystemBountyTask* board = mOwner.Get();
  const UIRuntimeSpriteHolder* sprites = board ? board->sprites() : nullptr;
  if (Text* title = mTitle.Get()) title->SetText(Localization::Get(row->mNameKey));
  if (mInfoFiller && row->mReward && sprites) mInfoFiller->Refresh(*row->mReward, true, *sprites);
  if (Text* duration = mDuration.Get())
    duration->SetText(TextFormat::Format(Localization::Get("bounty_task_dispatch_hours"), row->mHours));
  for (int i = 0; i < kCells; ++i) {
    // A task for 2 heroes shows cells 0 and 1 and hides cell 2. Hidden cells are emptied too, so
    // no hero of an earlier task stays behind in them.
    if (GameObject* object = mSelectPawns[static_cast<size_t>(i)].mObject.Get())
      object->SetActive(i < row->mTotalCount);
    SetCell(i, nullptr);
  }
  if (Image* icon = mRarityIcon.Get()) {
    if (sprites)
      if (const auto star = sprites->GetStarLevelSprites(row->mRarity)) icon->SetSprite(star->second);
    task_dispatch::OneLiner(
        &icon->gameObject(),
        TextFormat::Format(Localization::Get("bounty_task_tips_rarity"), row->mRarityCount,
                           Localization::Get(TextFormat::Format("pawn_filter_rarity_{0}", row->mRarity))));
  }
  const std::array<int32_t, kCells> columns{row->mFaction1, row->mFaction2, row->mFaction3};
  for (int i = 0; i < kCells; ++i) {
    FactionCell& mark = mFactions[static_cast<size_t>(i)];
    // A mark needs a nonzero column within the team size. Columns 3, 0, 5 with a team of 3 show
    // marks 0 and 2; the hidden mark takes faction id 0.
    const bool shown = i < row->mTotalCount && columns[static_cast<size_t>(i)] > 0;
    if (GameObject* object = mark.mObject.Get()) object->SetActive(shown);
    mark.mFactionId = shown ? columns[static_cast<size_t>(i)] : 0;
    mark.mSelected = false;
    if (!shown) continue;
    if (Image* icon = mark.mIcon.Get()) {
      const auto sprite = sprites ? sprites->GetFactionSpriteMedium(mark.mFactionId) : std::nullopt;
      // Without a sprite the icon is switched off, so it cannot keep showing the faction of an
      // earlier task.
      icon->SetEnabled(sprite.has_value());
      if (sprite) {
        icon->SetSprite(*sprite);
        task_dispatch::OneLiner(
            &icon->gameObject(),
            TextFormat::Format(Localization::Get("bounty_task_tips_faction"),
                               Localization::Get(TextFormat::Format("faction_title_{0}", mark.mFactionId))));
      }
    }
  }
  if (Button* autoFill = mButtonDispatchAll.Get())
    autoFill->gameObject().SetActive(LocalVip::IsPrivilegeUseable(VipPrivilegeType::OpenBountyTaskDispatch, 0, 0));
  RefreshCondition();
}

// Recomputes everything from the cells instead of adjusting old values, so it may run after any
// change. The marks are cleared first, then claimed hero by hero in cell order.
void UIModuleTaskDispatch::RefreshCondition() {
  const BountyTaskTable::Data* row = mTableData.get();
  for (FactionCell& mark : mFactions) mark.mSelected = false;
  int32_t rare = 0;
  if (row) {
    for (const PawnCell& cell : mSelectPawns) {
      if (!cell.mPawn) continue;
      // Rarity and faction are counted separately: one hero may raise the rarity count and also
      // satisfy a mark.
      if (cell.mPawn->rarity() >= row->mRarity) ++rare;
      // A hero satisfies at most one mark: the first open one of its faction.
      const int32_t faction = cell.mPawn->faction();
      for (FactionCell& mark : mFactions) {
        const GameObject* object = mark.mObject.Get();
        if (object && object->activeSelf() && !mark.mSelected && mark.mFactionId == faction) {
          mark.mSelected = true;
          // Stopping at one mark matters when a faction is asked for twice: with marks 2 and 2, a
          // single hero of faction 2 fills the first and dispatch stays disabled until a second
          // one is placed.
          break;
        }
      }
    }
  }
  bool factionsMet = true;
  for (FactionCell& mark : mFactions) {
    if (GameObject* select = mark.mSelectMark.Get()) select->SetActive(mark.mSelected);
    const GameObject* object = mark.mObject.Get();
    // Hidden marks are passed over, so a task without faction columns counts as met.
    if (object && object->activeSelf() && !mark.mSelected) factionsMet = false;
  }
  const int32_t need = row ? row->mRarityCount : 0;
  if (Text* count = mRarityCount.Get()) count->SetText(TextFormat::Format("{0}/{1}", rare, need));
  // Without a row both the count and the need are 0, so the test for the row itself is what keeps
  // the button disabled.
  ExtensionFunctions::SetInteractable(mButtonDispatch.Get(), row && factionsMet && rare >= need);
  if (UIModulePawnListing* list = mPawnListing.Get()) list->Refresh(false);
}

// The pawn must not be null. Hidden cells are skipped, so a hero cannot land in a place the task
// does not have. A returned cell may be filled; the caller then replaces its hero with the new one
// of the same kind.
int UIModuleTaskDispatch::GetPositionIndex(const PawnPtr& pawn) const {
  for (int i = 0; i < kCells; ++i) {
    if (!CellShown(i)) continue;
    const PawnPtr& placed = mSelectPawns[static_cast<size_t>(i)].mPawn;
    if (!placed || placed->kind() == pawn->kind()) return i;
  }
  return -1;
}

void UIModuleTaskDispatch::OnTapListEntry(const PawnPtr& pawn) {
  if (!pawn) return;
  for (int i = 0; i < kCells; ++i) {
    const PawnPtr& placed = mSelectPawns[static_cast<size_t>(i)].mPawn;
    // Removal is tried before a place is looked for: GetPositionIndex also matches the hero's own
    // kind and would put it straight back into its cell.
    if (placed && placed->id() == pawn->id()) {
      SetCell(i, nullptr);
      RefreshCondition();
      return;
    }
  }
  const int cell = GetPositionIndex(pawn);
  // Reached when every shown cell holds a hero of another kind; the team is left as it is.
  if (cell < 0) {
    (void)UISystemRewardReceive::Show(Localization::Get("bounty_task_dispatch_full"));
    return;
  }
  SetCell(cell, pawn);
  RefreshCondition();
}

void UIModuleTaskDispatch::OnCellClick(int cell) {
  if (cell < 0 || cell >= kCells || !mSelectPawns[static_cast<size_t>(cell)].mPawn) return;
  SetCell(cell, nullptr);
  RefreshCondition();
}

void UIModuleTaskDispatch::OnFactionFilter(int index) {
  // A negative index, meaning no tab, is treated as tab 0 and shows every faction.
  mFilteredFaction = std::max(index, 0);
  if (UIModulePawnListing* list = mPawnListing.Get())
    list->Refresh([this](const PawnPtr& pawn) { return PawnFilter(pawn); });
}

bool UIModuleTaskDispatch::PawnFilter(const PawnPtr& pawn) const {
  if (!pawn) return false;
  // The busy list is built from the current slots for each hero tested, so the filter holds no
  // copy that could go stale. Heroes merely placed in the cells are not in it and stay listed,
  // which lets a second tap take them out.
  const std::vector<int32_t> busy = UISystemBountyTask::GetDispatchedList();
  if (std::find(busy.begin(), busy.end(), pawn->id()) != busy.end()) return false;
  return mFilteredFaction == 0 || pawn->faction() == mFilteredFaction;
}

// Null heroes go last and two nulls are equal. Otherwise the first differing field decides: levels
// 40 and 30 give 30 - 40 = -10, so the hero of level 40 comes first.
int UIModuleTaskDispatch::Comparer(const PawnPtr& a, const PawnPtr& b) {
  if (!a || !b) return a ? -1 : (b ? 1 : 0);
  if (a->level() != b->level()) return b->level() - a->level();
  if (a->rarity() != b->rarity()) return b->rarity() - a->rarity();
  if (a->limitBreakLevel() != b->limitBreakLevel()) return b->limitBreakLevel() - a->limitBreakLevel();
  if (a->baseClass() != b->baseClass()) return a->baseClass() - b->baseClass();
  return a->kind() - b->kind();
}

void UIModuleTaskDispatch::RefreshSelectionHighlights() {
  for (const Ref<GameObject>& highlight : mHighlights)
    if (GameObject* o = highlight.Get()) {
      // Hidden before it is destroyed, so it cannot show beside the new copies even if the
      // destruction takes effect later.
      o->SetActive(false);
      Object::Destroy(o);
    }
  mHighlights.clear();
  UIModulePawnListing* list = mPawnListing.Get();
  GameObject* highlightTemplate = mHighlightTemplate.Get();
  if (!list || !highlightTemplate) return;
  list->Foreach([this, highlightTemplate](const PawnPtr& pawn, RectTransform* entry) {
    // Entries that are not visible get no copy; the next list refresh rebuilds the set anyway.
    if (!pawn || !entry || !entry->gameObject().activeInHierarchy()) return;
    const bool placed = std::any_of(mSelectPawns.begin(), mSelectPawns.end(), [&pawn](const PawnCell& cell) {
      return cell.mPawn && cell.mPawn->id() == pawn->id();
    });
    if (!placed) return;
    // The copy becomes a child of the entry, so it moves with it when the list scrolls.
    GameObject* copy = Instantiate(*highlightTemplate, &entry->gameObject());
    copy->SetName("SelectedHighlight");
    copy->SetActive(true);
    if (RectTransform* rect = copy->GetComponent<RectTransform>()) rect->SetAnchoredPosition({0.0f, 0.0f});
    mHighlights.emplace_back(copy);
  });
}

void UIModuleTaskDispatch::OnButtonDispatchAll() {
  const BountyTaskTable::Data* row = mTableData.get();
  if (!row) return;
  // All cells are emptied first because the automatic team may be shorter than the old one. The
  // old heroes remain candidates, since the board leaves out dispatched heroes only.
  for (int i = 0; i < kCells; ++i) SetCell(i, nullptr);
  const std::vector<PawnPtr> team = UISystemBountyTask::GetBestDispatchList(row->mTaskId, nullptr);
  for (size_t i = 0; i < team.size() && i < static_cast<size_t>(kCells); ++i) SetCell(static_cast<int>(i), team[i]);
  // An incomplete or empty team is placed as well; this call then leaves the dispatch button
  // disabled if the conditions are not met.
  RefreshCondition();
}

void UIModuleTaskDispatch::OnButtonDispatch() {
  if (!mTableData) return;
  std::vector<int32_t> ids;
  for (int i = 0; i < kCells; ++i) {
    const PawnPtr& pawn = mSelectPawns[static_cast<size_t>(i)].mPawn;
    // The list has one id per cell, with 0 for an empty or hidden one: heroes 12 and 30 in the
    // outer cells are sent as 12, 0, 30.
    ids.push_back(CellShown(i) && pawn ? pawn->id() : 0);
  }
  const std::vector<ServerRequest::BountyDispatch> request{{mIndex, std::move(ids)}};
  ServerRequest::BountyTaskDispatch(request);
  // The panel closes without waiting for the reply; the board redraws its rows when the server's
  // answer reaches it.
  TransitionOut();
}
