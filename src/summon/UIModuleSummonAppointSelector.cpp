/*
 * Lets the player choose the hero for the summon appointment. Build creates a PawnViewer, which
 * makes one cell per row of the appointment table; a click goes from the grid callback through
 * PawnCell::OnClick to SelectCell, which stores the hero in the panel's mSelectedPawnKind and
 * refreshes the preview. The viewer keeps the matching table key in mSelectId, and OK sends both
 * values to the server if the choice differs from the player's record. Both OK and cancel end in
 * OnButtonClose, which also updates the hall.
 */
#include "summon/UIModuleSummonAppointSelector.h"

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "core/TimerEvents.h"
#include "model/PawnView.h"
#include "model/SummonAppointData.h"
#include "net/ServerRequest.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/ScrollRect.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "summon/UISystemSummon.h"
#include "tables/MerchInfo.h"
#include "tables/PawnTable.h"
#include "tables/SummonAppointTable.h"
#include "ui/widgets/UIInfoFillerMerchandise.h"
#include "ui/widgets/UIInfoFillerPawn.h"
#include "ui/widgets/UIModuleScrollGrid.h"
#include "ui/widgets/UIModuleTabBar.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"
#include "ui/widgets/UITeamHelper.h"

namespace {

// A kind without a table row gives faction 0.
int32_t AppointFactionOf(int32_t pawnKind) {
  const auto row = PawnTable::Get(pawnKind);
  return row ? static_cast<int32_t>(row->mFaction) : 0;
}

}  // namespace

// ---- PawnCell ---------------------------------------------------------------------------

UIModuleSummonAppointSelector::PawnCell::PawnCell(PawnViewer& owner, GameObject& root, int32_t keyId, int32_t pawnKind)
    : mOwner(owner), mRoot(&root), mKeyId(keyId), mPawnKind(pawnKind) {
  mFactionIcon = Ref<Image>(root.GetComponentAt<Image>("FactionIcon"));
  mHighlight = Ref<GameObject>(root.Find("HighlightTemplate"));
  mMerchandise = std::make_unique<UIInfoFiller::Merchandise>(&root, false);
}

UIModuleSummonAppointSelector::PawnCell::~PawnCell() = default;

void UIModuleSummonAppointSelector::PawnCell::SetSelected(bool selected) {
  mSelected = selected;
  if (GameObject* highlight = mHighlight.Get()) highlight->SetActive(selected);
}

void UIModuleSummonAppointSelector::PawnCell::Show(bool shown) {
  if (GameObject* root = mRoot.Get()) root->SetActive(shown);
}

bool UIModuleSummonAppointSelector::PawnCell::shown() const {
  // Reads the cell's own active flag, which is the one Show sets for the faction filter.
  const GameObject* root = mRoot.Get();
  return root && root->activeSelf();
}

void UIModuleSummonAppointSelector::PawnCell::OnClick() {
  // A click on the selected cell stops here, so it does not refresh the panel or reset the filter.
  if (mSelected) return;
  mOwner.SelectCell(*this);
}

// ---- PawnViewer -------------------------------------------------------------------------

UIModuleSummonAppointSelector::PawnViewer::PawnViewer(UIModuleSummonAppointSelector& owner, GameObject& root)
    : mOwner(owner), mRoot(&root) {
  mAnimator = Ref<Animator>(root.GetComponent<Animator>());
  mFactionFilter = Ref<UIModuleTabBar>(root.GetComponentAt<UIModuleTabBar>("FactionFilter"));
}

UIModuleSummonAppointSelector::PawnViewer::~PawnViewer() = default;

void UIModuleSummonAppointSelector::PawnViewer::Build() {
  GameObject* root = mRoot.Get();
  if (!root) return;
  if (UIModuleTabBar* tabs = mFactionFilter.Get()) {
    // The "all" tab has index 0. OnFactionFilter compares the other indices directly with faction
    // values, so the tabs must follow the order of those values.
    UITeamHelper::AddFactionTabs(*tabs, Localization::Get("team_settings_filter_all"));
    // The listener is tied to the panel, which owns this viewer, because the lambda itself holds
    // only a plain pointer.
    tabs->OnTabChange.AddListener(Ref<Object>(&mOwner), [this](int index) { OnFactionFilter(index); });
  }
  root->SetActive(true);
  GameObject* source = root->Find("Scroll/Viewport/Template");
  GameObject* layout = root->Find("Scroll/Viewport/Layout");
  ScrollRect* scroll = root->GetComponentAt<ScrollRect>("Scroll");
  if (source) source->SetActive(false);
  if (!source || !layout) return;
  const UIRuntimeSpriteHolder* sprites = mOwner.runtimeSprites.Get();
  for (const auto& row : SummonAppointTable::AllData()) {
    // Empty rows are passed over, and for a repeated key the first row wins.
    if (!row || mPawnList.contains(row->mKeyId)) continue;
    // A row without merchandise still gets a cell, built from an empty MerchInfo. The hero kind is
    // taken from mData0.
    const MerchInfo merch = row->mMerchPawn ? *row->mMerchPawn : MerchInfo{};
    GameObject* object = Instantiate(*source, layout);
    object->SetName("Cell" + std::to_string(row->mKeyId));
    object->SetActive(true);
    auto cell = std::make_unique<PawnCell>(*this, *object, row->mKeyId, merch.mData0);
    if (sprites) cell->mMerchandise->Refresh(merch, false, *sprites);
    if (Image* icon = cell->mFactionIcon.Get()) {
      // When no sprite is found for the faction, the icon keeps the template's picture and is
      // still shown.
      if (sprites)
        if (const auto sprite = sprites->GetFactionSprite(AppointFactionOf(cell->mPawnKind))) icon->SetSprite(*sprite);
      icon->gameObject().SetActive(true);
    }
    cell->SetSelected(false);
    // The pointer stays valid after the move into mPawnList below, since only the unique_ptr moves
    // and not the cell.
    PawnCell* raw = cell.get();
    if (auto* grid = object->GetComponent<UIModuleScrollGrid>()) {
      grid->mScrollRect = Ref<ScrollRect>(scroll);
      const Ref<UIModuleSummonAppointSelector> panel(&mOwner);
      grid->AddCallback(
          [panel, raw] {
            // The cells belong to the panel through its viewer, so raw may be used only while the
            // panel exists.
            if (panel) raw->OnClick();
          },
          {});
    }
    mPawnList.emplace(row->mKeyId, std::move(cell));
  }
}

void UIModuleSummonAppointSelector::PawnViewer::OnFactionFilter(int index) {
  if (index == mFilteredFaction) return;
  mFilteredFaction = index;
  for (auto& [key, cell] : mPawnList) {
    const auto row = PawnTable::Get(cell->mPawnKind);
    // Index 0 shows everything and index 2 only heroes of faction 2. A cell whose hero has no
    // table row is shown under every filter.
    cell->Show(index == 0 || !row || static_cast<int32_t>(row->mFaction) == index);
  }
}

void UIModuleSummonAppointSelector::PawnViewer::ResetFilter() {
  // Cleared before the tab changes, so if the tab bar reports index 0 back, OnFactionFilter
  // returns at once. The cells are shown directly below and do not depend on that event.
  mFilteredFaction = 0;
  if (UIModuleTabBar* tabs = mFactionFilter.Get()) {
    tabs->SetCurrentIndex(0);
    tabs->RefreshTab(0);
  }
  for (auto& [key, cell] : mPawnList) cell->Show(true);
}

void UIModuleSummonAppointSelector::PawnViewer::SelectCell(PawnCell& cell) {
  // An id of 0 means nothing is selected yet. The old highlight goes off before mSelectId is
  // overwritten, since that id is the only way back to the old cell.
  if (mSelectId != 0)
    if (const auto it = mPawnList.find(mSelectId); it != mPawnList.end()) it->second->SetSelected(false);
  mSelectId = cell.mKeyId;
  cell.SetSelected(true);
  mOwner.mSelectedPawnKind = cell.mPawnKind;
  // This refresh also resets the filter, so picking a hero under a faction tab brings back the
  // full list.
  mOwner.Refresh();
}

// ---- Selector ---------------------------------------------------------------------------

UIModuleSummonAppointSelector::UIModuleSummonAppointSelector() = default;
// Defined here, where the includes above complete the types that the unique_ptr members have to
// delete.
UIModuleSummonAppointSelector::~UIModuleSummonAppointSelector() = default;

void UIModuleSummonAppointSelector::Register() {
  auto registration = ComponentRegistry::Register<UIModuleSummonAppointSelector>("UIModuleSummonAppointSelector");
  UIModule::AddProperties(registration)
      .Property("runtimeSprites", &UIModuleSummonAppointSelector::runtimeSprites)
      .EntryPoint("TransitionIn", &UIModuleSummonAppointSelector::TransitionIn)
      .EntryPoint("OnButtonOK", &UIModuleSummonAppointSelector::OnButtonOK)
      .EntryPoint("OnButtonClose", &UIModuleSummonAppointSelector::OnButtonClose);
}

std::string UIModuleSummonAppointSelector::CountText(int32_t used, int32_t total) {
  // The first number is what remains, not what was used: 3 used of 10 reads "7/10", and 12 used of
  // 10 reads "0/10" rather than a negative count.
  return TextFormat::Format("{0}/{1}", total >= used ? total - used : 0, total);
}

void UIModuleSummonAppointSelector::Build(GameObject& root) {
  auto label = [&root](const char* path, const char* key) {
    if (Text* text = root.GetComponentAt<Text>(path)) text->SetText(Localization::Get(key));
  };
  label("Window/Title/Label", "appoint_select_title");
  label("Window/Caption", "appoint_select_caption");
  label("Window/ButtonLayout/ButtonCancel/Label", "cancel");
  label("Window/ButtonLayout/ButtonOK/Label", "ok");
  // Read from the record only when the panel is first built; later openings keep the last pick,
  // confirmed or not. The preview starts with this hero, but no cell is highlighted for it.
  mSelectedPawnKind = LocalPlayer::summonAppoint().mAppointPawnKind;
  mTemplate = Ref<GameObject>(root.Find("Window/Template"));
  if (GameObject* slot = mTemplate.Get()) mFiller = std::make_unique<UIInfoFiller::Pawn>(slot, true, false, false);
  mCountLabel = Ref<Text>(root.GetComponentAt<Text>("Window/Title/CountLabel"));
  if (GameObject* content = root.Find("Window/AppointContent")) {
    mPawnViewer = std::make_unique<PawnViewer>(*this, *content);
    mPawnViewer->Build();
  }
}

void UIModuleSummonAppointSelector::Refresh() {
  // Each opening and each pick starts again from the unfiltered list.
  if (mPawnViewer) mPawnViewer->ResetFilter();
  if (mFiller) {
    if (const UIRuntimeSpriteHolder* sprites = runtimeSprites.Get()) {
      std::shared_ptr<Wrapper::Pawn> preview;
      // With no hero chosen the preview stays null and is passed to the filler like that. Without
      // runtimeSprites the slot is left as it was, though the count below is still updated.
      if (mSelectedPawnKind != 0) preview = std::make_shared<Wrapper::Pawn>(mSelectedPawnKind, 0, 5, 1);
      mFiller->Refresh(preview, *sprites);
    }
  }
  const DataStructure::SummonAppointData& appoint = LocalPlayer::summonAppoint();
  if (Text* count = mCountLabel.Get()) count->SetText(CountText(appoint.mUsedCount, appoint.mTotalCount));
}

void UIModuleSummonAppointSelector::OnButtonOK() {
  const DataStructure::SummonAppointData& appoint = LocalPlayer::summonAppoint();
  // Confirming the hero already on record sends nothing and just closes. The request carries the
  // pool, the table key of the picked cell and the hero kind.
  if (mSelectedPawnKind != appoint.mAppointPawnKind)
    ServerRequest::SummonAppointSetPawn(appoint.mSummonPoolKind, mPawnViewer ? mPawnViewer->selectId() : 0,
                                        mSelectedPawnKind);
  // The panel closes after kCloseDelay whether or not a request was sent, and does not wait for a
  // reply.
  TimerEvents::Add(kCloseDelay, TimerEvents::Callback(this, [this] { OnButtonClose(); }), false);
}

void UIModuleSummonAppointSelector::OnButtonClose() {
  TransitionOut();
  // The hall may be gone by the time the delayed close runs, hence the check. On cancel it is
  // refreshed as well.
  if (UISystemSummon* hall = UISystemSummon::Current()) hall->RefreshAppointInfo(false);
}
