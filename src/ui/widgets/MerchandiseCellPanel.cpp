/*
 * Turns merchandise or item stacks into cells under a layout, one entry in mEntries per cell, and
 * rebuilds them on every list Setup. The Setup forms pass through StartSetup, which finds the
 * children, and end in AddCell, where the derived panel makes its own Cell; that cell then
 * prepares itself, refreshes its filler with the panel's sprites and sets its glow. The template
 * plays two parts: the inactive source of copies for a list, and the live cell of a single Setup.
 * Cells reach the panel through a Ref, and their taps come back through it, matched by the cell's
 * root.
 */
#include "ui/widgets/MerchandiseCellPanel.h"

#include "core/ExtensionFunctions.h"
#include "model/StackedItem.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/LayoutGroup.h"
#include "platform/Log.h"
#include "platform/RawImage.h"
#include "platform/RectTransform.h"
#include "platform/ScrollRect.h"
#include "platform/Template.h"
#include "ui/framework/UIDynamicAlpha.h"
#include "ui/widgets/UIInfoFillerMerchandise.h"
#include "ui/widgets/UIModuleGridAnimation.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

// The order must match the index worked out in SetHighlightFrame, which also divides the channels
// by 255, so an alpha of 255 becomes 1.
const std::array<glm::vec4, 4> MerchandiseCellPanel::FrameColors = {
    glm::vec4(51, 128, 255, 255), glm::vec4(175, 23, 255, 255), glm::vec4(255, 140, 0, 255),
    glm::vec4(255, 41, 41, 255)};

// ---- Cell

MerchandiseCellPanel::Cell::Cell(GameObject* cell, MerchandiseCellPanel* owner)
    : mRoot(cell->GetComponent<RectTransform>()),
      mOwner(owner),
      mInfoFiller(std::make_unique<UIInfoFiller::Merchandise>(cell, owner->doTooltips)),
      mHighlightFrame(cell->GetComponentAt<RawImage>("HighlightFrame")) {}

MerchandiseCellPanel::Cell::~Cell() = default;

bool MerchandiseCellPanel::Cell::ShowButtonFor(const MerchInfo&) { return false; }

// Runs before the filler is refreshed. The merchandise is copied first, so info() and the glow no
// longer depend on the caller's object.
void MerchandiseCellPanel::Cell::Prepare(const MerchInfo& merch) {
  mInfo = merch;
  const bool buttonTakesTheTap = ShowButtonFor(merch);
  const MerchandiseCellPanel* owner = mOwner.Get();
  // Tooltips need a living owner that wants them and no button of the cell's own, so that one tap
  // does not do two things.
  mInfoFiller->SetToolTips(owner && owner->doTooltips && !buttonTakesTheTap);
}

void MerchandiseCellPanel::Cell::Setup(const MerchInfo& merch, bool displayAmount) {
  Prepare(merch);
  // Without an owner or sprites the filler is skipped, but the glow below is still set from the
  // stored merchandise.
  if (const MerchandiseCellPanel* owner = mOwner.Get())
    if (const UIRuntimeSpriteHolder* sprites = owner->CellSprites())
      mInfoFiller->Refresh(merch, displayAmount, *sprites);
  SetHighlightFrame(mInfo);
}

void MerchandiseCellPanel::Cell::Setup(const std::shared_ptr<StackedItem>& item, bool displayAmount) {
  // A null stack leaves the cell exactly as it was, with its former info and glow.
  if (!item) return;
  Prepare(item->GetMerchInfo());
  if (const MerchandiseCellPanel* owner = mOwner.Get())
    if (const UIRuntimeSpriteHolder* sprites = owner->CellSprites())
      mInfoFiller->Refresh(item.get(), displayAmount, *sprites);
  SetHighlightFrame(mInfo);
}

void MerchandiseCellPanel::Cell::SetHighlightFrame(const MerchInfo& merch) {
  RawImage* frame = mHighlightFrame.Get();
  if (!frame) return;
  // Switched off before the checks, because the template is filled again and again by single
  // Setups and would otherwise keep the glow of an earlier hero.
  frame->SetEnabled(false);
  // Rarities 3-4, 5-6, 7-8 and 9-10 take the four colours in turn; the range is checked
  // first so that no rarity overflows the sum.
  if (merch.mType != MerchType::Pawn || merch.mData1 < 3 || merch.mData1 > 10) return;
  // Integer division pairs the rarities: 3 gives 4 / 2 - 2 = 0, 4 gives 5 / 2 - 2 = 0, 5 gives 1
  // and 10 gives 11 / 2 - 2 = 3, the last colour.
  const int32_t index = (merch.mData1 + 1) / 2 - 2;
  frame->SetEnabled(true);
  frame->SetColor(FrameColors[static_cast<std::size_t>(index)] / 255.0f);
  if (UIDynamicAlpha* pulse = frame->gameObject().GetComponent<UIDynamicAlpha>()) {
    // Rarities 9 and 10 pulse around twice the alpha of the lower ones, and with twice the swing.
    const float alpha = merch.mData1 > 8 ? 0.29f : 0.145f;
    pulse->baseAlpha = alpha;
    pulse->amplitudeScale = alpha;
  }
}

void MerchandiseCellPanel::Cell::WireButton(Button* button) {
  if (!button) return;
  if (MerchandiseCellPanel* owner = mOwner.Get()) owner->WireCellButton(*button, mRoot);
}

RectTransform* MerchandiseCellPanel::Cell::root() const { return mRoot.Get(); }

void MerchandiseCellPanel::Cell::Destroy() {
  if (RectTransform* root = mRoot.Get()) Object::DestroyImmediate(&root->gameObject());
}

// ---- Panel

MerchandiseCellPanel::MerchandiseCellPanel(const Kind& kind) : doTooltips(kind.tooltipsByDefault), mKind(kind) {}

const UIRuntimeSpriteHolder* MerchandiseCellPanel::CellSprites() const {
  const UIRuntimeSpriteHolder* sprites = runtimeSprites.Get();
  // The name of the panel's object goes into the line, since several panels of one class may be on
  // screen.
  if (!sprites) Log::Error("{0} {1}: no runtimeSprites, cell left unfilled", mKind.className, gameObject().name());
  return sprites;
}

void MerchandiseCellPanel::Init() {
  if (mInitialized) return;
  mInitialized = true;
  GameObject& root = gameObject();
  mScroll = root.GetComponent<ScrollRect>();
  mRoot = root.GetComponent<RectTransform>();
  // The grid is the first "Layout" below the panel; a panel that is itself named
  // "Layout" (as a screen may name its panel) still finds the grid inside it.
  GameObject* layout = nullptr;
  for (int i = 0; !layout && i < root.childCount(); ++i)
    layout = ExtensionFunctions::FindInHierarchy(root.GetChild(i), "Layout");
  if (!layout) layout = &root;
  mLayout = layout;
  mGridAnimation = layout->GetComponent<UIModuleGridAnimation>();
  mTemplate = layout->Find("Template");
  // Hidden until a single Setup activates it, so that the pattern does not show beside its copies.
  if (GameObject* cell = mTemplate.Get()) cell->SetActive(false);
}

void MerchandiseCellPanel::WireCellButton(Button& button, const Ref<RectTransform>& cell) {
  // The template serves as the cell of every single Setup: its button is wired once,
  // and a tap finds the entry that holds the cell at that moment.
  std::erase_if(mWiredButtons, [](const Ref<Button>& b) { return !b.Get(); });
  // A second listener on the same button would run OnTap twice for one tap.
  for (const Ref<Button>& wired : mWiredButtons)
    if (wired.Get() == &button) return;
  mWiredButtons.emplace_back(&button);
  // The listener keeps the cell's root and not the Cell, because each Setup makes a new Cell, even
  // over the same template. A forgotten cell has no entry any more, so its taps find nothing.
  button.onClick().AddListener(Ref<Object>(this), [this, cell] {
    for (const auto& entry : mEntries)
      if (entry->mRoot == cell) return entry->OnTap();
  });
}

bool MerchandiseCellPanel::StartSetup(bool hasInput) {
  // With initsOnNull a null input still finds the children and hides the template, though no cell
  // changes.
  if (hasInput || mKind.initsOnNull) Init();
  return hasInput;
}

void MerchandiseCellPanel::DestroyCells() {
  // The template, the cell of an earlier single Setup, is put back inactive and stays
  // the source of the new cells; every other cell goes.
  for (const auto& entry : mEntries) {
    RectTransform* cell = entry->root();
    if (cell && &cell->gameObject() == mTemplate.Get()) cell->gameObject().SetActive(false);
    else entry->Destroy();
  }
  mEntries.clear();
  for (const Ref<GameObject>& cell : mForgottenCells)
    if (GameObject* o = cell.Get(); o && o != mTemplate.Get()) Object::DestroyImmediate(o);
  mForgottenCells.clear();
}

GameObject* MerchandiseCellPanel::NewCell() {
  const GameObject* source = mTemplate.Get();
  if (!source) return nullptr;
  GameObject* cell = Instantiate(*source, mLayout.Get());
  // The copy is taken from an inactive template, so it has to be activated itself.
  if (cell) cell->SetActive(true);
  return cell;
}

MerchandiseCellPanel::Cell& MerchandiseCellPanel::AddCell(GameObject* cell) {
  mEntries.push_back(MakeCell(cell));
  // The vector holds pointers, so this reference stays good when later cells make the vector grow.
  return *mEntries.back();
}

void MerchandiseCellPanel::Setup(const std::vector<MerchInfo>* list, bool displayAmount) {
  if (!StartSetup(list != nullptr)) return;
  // Comes before any copying, as it also puts a template used as a cell back to inactive. An empty
  // list therefore just clears the panel.
  DestroyCells();
  if (!mTemplate && !list->empty())
    Log::Error("{0} {1}: no Layout/Template, {2} {3} not shown", mKind.className, gameObject().name(), list->size(),
               mKind.itemsName);
  for (const MerchInfo& merch : *list) {
    GameObject* cell = NewCell();
    // No cell means that the next ones would fail as well; the missing template has been logged
    // once above.
    if (!cell) break;
    AddCell(cell).Setup(merch, displayAmount);
  }
  ResetScroll();
}

void MerchandiseCellPanel::Setup(const std::vector<std::shared_ptr<StackedItem>>* items) {
  if (!StartSetup(items != nullptr)) return;
  DestroyCells();
  if (!mTemplate && !items->empty() && mKind.stacksName)
    Log::Error("{0} {1}: no Layout/Template, {2} {3} not shown", mKind.className, gameObject().name(), items->size(),
               mKind.stacksName);
  for (const auto& item : *items) {
    // Skipped stacks leave no gap, so an entry's index can differ from the item's: A, null, B
    // gives A at 0 and B at 1.
    if (!item) continue;
    GameObject* cell = NewCell();
    if (!cell) break;
    AddCell(cell).Setup(item, true);
  }
  ResetScroll();
}

void MerchandiseCellPanel::Setup(std::span<const MerchInfo> array, bool displayAmount) {
  std::vector<MerchInfo> list;
  // Indexes close up here too, and an array of nothing but Nothing becomes an empty list, which
  // clears the panel.
  for (const MerchInfo& merch : array)
    if (merch.mType != MerchType::Nothing) list.push_back(merch);
  Setup(&list, displayAmount);
}

void MerchandiseCellPanel::Setup(const MerchInfo* merch, bool displayAmount) {
  if (!StartSetup(merch != nullptr)) return;
  // Cells of an earlier list stay on screen until a list Setup destroys them.
  for (const auto& entry : mEntries)
    if (RectTransform* cell = entry->root(); cell && &cell->gameObject() != mTemplate.Get())
      mForgottenCells.emplace_back(&cell->gameObject());
  // Only after the loop above, since the entries are what leads to the old cells' objects. From
  // here entryCount() no longer counts those cells, though they are still shown.
  mEntries.clear();
  GameObject* cell = mTemplate.Get();
  if (!cell) {
    Log::Error("{0} {1}: no Layout/Template, {2} not shown", mKind.className, gameObject().name(), mKind.itemName);
    return;
  }
  cell->SetActive(true);
  AddCell(cell).Setup(*merch, displayAmount);
  ResetScroll();
}

void MerchandiseCellPanel::ResetScroll() {
  ScrollRect* scroll = mScroll.Get();
  if (!scroll) return;
  // Normalized positions are relative to the content's size, so the layout is rebuilt with the new
  // cells before the view is sent to its start.
  if (GameObject* layout = mLayout.Get())
    if (LayoutGroup* group = layout->GetComponent<LayoutGroup>()) group->Rebuild();
  scroll->SetVerticalNormalizedPosition(1.0f);
  scroll->SetHorizontalNormalizedPosition(0.0f);
}

MerchandiseCellPanel::Cell* MerchandiseCellPanel::CellAt(int index) const {
  if (index < 0 || index >= entryCount()) return nullptr;
  return mEntries[static_cast<std::size_t>(index)].get();
}

UIModuleGridAnimation* MerchandiseCellPanel::gridAnimation() const { return mGridAnimation.Get(); }
