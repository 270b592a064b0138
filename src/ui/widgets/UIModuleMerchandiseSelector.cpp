#include "ui/widgets/UIModuleMerchandiseSelector.h"

#include "core/ExtensionFunctions.h"
#include "model/MerchHelperAccount.h"
#include "model/StackedItem.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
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
#include "ui/widgets/UIModuleMerchandiseListing.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

const std::array<glm::vec4, 4>& UIModuleMerchandiseSelector::FrameColors = UIModuleMerchandiseListing::FrameColors;

// ---- Entry

UIModuleMerchandiseSelector::Entry::Entry(GameObject* cell, UIModuleMerchandiseSelector* owner)
    : mRoot(cell->GetComponent<RectTransform>()),
      mOwner(owner),
      mInfoFiller(std::make_unique<UIInfoFiller::Merchandise>(cell, owner->doTooltips)),
      mHighlightFrame(cell->GetComponentAt<RawImage>("HighlightFrame")),
      mSelectedFrame(cell->Find("SelectedFrame")),
      mButton(cell->GetComponent<Button>()) {
  if (Button* button = mButton.Get()) owner->WireButton(*button, mRoot);
  // A new cell starts unselected, whatever mark its source showed.
  SetSelectedFrame(false);
}

UIModuleMerchandiseSelector::Entry::~Entry() = default;

namespace {

const UIRuntimeSpriteHolder* SelectorSprites(const UIModuleMerchandiseSelector* owner) {
  const UIRuntimeSpriteHolder* sprites = owner ? owner->runtimeSprites.Get() : nullptr;
  if (owner && !sprites)
    Log::Error("UIModuleMerchandiseSelector {0}: no runtimeSprites, cell left unfilled", owner->gameObject().name());
  return sprites;
}

}  // namespace

void UIModuleMerchandiseSelector::Entry::Prepare(const MerchInfo& merch) {
  mInfo = merch;
  const UIModuleMerchandiseSelector* owner = mOwner.Get();
  mInfoFiller->SetToolTips(owner && owner->doTooltips);
}

void UIModuleMerchandiseSelector::Entry::Setup(const MerchInfo& merch, bool displayAmount) {
  Prepare(merch);
  if (const UIRuntimeSpriteHolder* sprites = SelectorSprites(mOwner.Get()))
    mInfoFiller->Refresh(merch, displayAmount, *sprites);
  SetHighlightFrame(mInfo);
}

void UIModuleMerchandiseSelector::Entry::Setup(const std::shared_ptr<StackedItem>& item, bool displayAmount) {
  if (!item) return;
  Prepare(item->GetMerchInfo());
  if (const UIRuntimeSpriteHolder* sprites = SelectorSprites(mOwner.Get()))
    mInfoFiller->Refresh(item.get(), displayAmount, *sprites);
  SetHighlightFrame(mInfo);
}

void UIModuleMerchandiseSelector::Entry::isSelected(bool selected) {
  if (mIsSelected == selected) return;
  mIsSelected = selected;
  SetSelectedFrame(selected);
}

void UIModuleMerchandiseSelector::Entry::SetSelectedFrame(bool selected) {
  if (GameObject* frame = mSelectedFrame.Get()) frame->SetActive(selected);
}

void UIModuleMerchandiseSelector::Entry::SetHighlightFrame(const MerchInfo& merch) {
  RawImage* frame = mHighlightFrame.Get();
  if (!frame) return;
  frame->SetEnabled(false);
  if (merch.mType != MerchType::Pawn) return;
  // Rarities 3-4, 5-6, 7-8 and 9-10 take the four colours in turn.
  const int32_t rank = merch.mData1 + 1;
  const int32_t index = rank / 2 - 2;
  if (rank <= 3 || index >= static_cast<int32_t>(FrameColors.size())) return;
  frame->SetEnabled(true);
  frame->SetColor(FrameColors[static_cast<std::size_t>(index)] / 255.0f);
  if (UIDynamicAlpha* pulse = frame->gameObject().GetComponent<UIDynamicAlpha>()) {
    const float alpha = merch.mData1 < 9 ? 0.145f : 0.29f;
    pulse->baseAlpha = alpha;
    pulse->amplitudeScale = alpha;
  }
}

void UIModuleMerchandiseSelector::Entry::OnButtonClick() {
  if (UIModuleMerchandiseSelector* owner = mOwner.Get()) owner->OnEntrySelected(*this);
}

RectTransform* UIModuleMerchandiseSelector::Entry::root() const { return mRoot.Get(); }

void UIModuleMerchandiseSelector::Entry::Destroy() {
  if (RectTransform* root = mRoot.Get()) Object::DestroyImmediate(&root->gameObject());
}

// ---- Panel

void UIModuleMerchandiseSelector::Register() {
  using S = UIModuleMerchandiseSelector;
  auto r = ComponentRegistry::Register<S>("UIModuleMerchandiseSelector");
  UIModule::AddProperties(r)
      .Property<Ref<UIRuntimeSpriteHolder>>(
          "runtimeSprites", [](S& s, const Ref<UIRuntimeSpriteHolder>& v) { s.runtimeSprites = v; },
          [](const S& s) { return s.runtimeSprites; })
      .Property("doTooltips", &S::doTooltips);
}

void UIModuleMerchandiseSelector::Init() {
  if (mInitialized) return;
  mInitialized = true;
  GameObject& root = gameObject();
  mScroll = root.GetComponent<ScrollRect>();
  mRoot = root.GetComponent<RectTransform>();
  GameObject* layout = nullptr;
  for (int i = 0; !layout && i < root.childCount(); ++i)
    layout = ExtensionFunctions::FindInHierarchy(root.GetChild(i), "Layout");
  if (!layout) layout = &root;
  mLayout = layout;
  mGridAnimation = layout->GetComponent<UIModuleGridAnimation>();
  mTemplate = layout->Find("Template");
  if (GameObject* cell = mTemplate.Get()) cell->SetActive(false);
}

void UIModuleMerchandiseSelector::WireButton(Button& button, const Ref<RectTransform>& cell) {
  // The template is the cell of every single Setup: its button is wired once, and a tap
  // finds the entry that holds the cell at that moment.
  std::erase_if(mWiredButtons, [](const Ref<Button>& b) { return !b.Get(); });
  for (const Ref<Button>& wired : mWiredButtons)
    if (wired.Get() == &button) return;
  mWiredButtons.emplace_back(&button);
  button.onClick().AddListener(Ref<Object>(this), [this, cell] {
    for (const auto& entry : mEntries)
      if (entry->mRoot == cell) return entry->OnButtonClick();
  });
}

void UIModuleMerchandiseSelector::DestroyCells() {
  // The template, the cell of an earlier single Setup, goes back inactive and stays the
  // source of the new cells; every other cell goes.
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

GameObject* UIModuleMerchandiseSelector::NewCell() {
  const GameObject* source = mTemplate.Get();
  if (!source) return nullptr;
  GameObject* cell = Instantiate(*source, mLayout.Get());
  if (cell) cell->SetActive(true);
  return cell;
}

void UIModuleMerchandiseSelector::Setup(const std::vector<MerchInfo>* list, bool displayAmount) {
  if (!list) return;
  Init();
  DestroyCells();
  if (!mTemplate && !list->empty())
    Log::Error("UIModuleMerchandiseSelector {0}: no Layout/Template, {1} choices not shown", gameObject().name(),
               list->size());
  for (const MerchInfo& merch : *list) {
    GameObject* cell = NewCell();
    if (!cell) break;
    mEntries.push_back(std::make_unique<Entry>(cell, this));
    mEntries.back()->Setup(merch, displayAmount);
  }
  ResetScroll();
}

void UIModuleMerchandiseSelector::Setup(std::span<const MerchInfo> array, bool displayAmount) {
  std::vector<MerchInfo> list;
  for (const MerchInfo& merch : array)
    if (merch.mType != MerchType::Nothing) list.push_back(merch);
  Setup(&list, displayAmount);
}

void UIModuleMerchandiseSelector::Setup(const MerchInfo* merch, bool displayAmount) {
  if (!merch) return;
  Init();
  for (const auto& entry : mEntries)
    if (RectTransform* cell = entry->root(); cell && &cell->gameObject() != mTemplate.Get())
      mForgottenCells.emplace_back(&cell->gameObject());
  mEntries.clear();
  GameObject* cell = mTemplate.Get();
  if (!cell) {
    Log::Error("UIModuleMerchandiseSelector {0}: no Layout/Template, choice not shown", gameObject().name());
    return;
  }
  cell->SetActive(true);
  mEntries.push_back(std::make_unique<Entry>(cell, this));
  mEntries.back()->Setup(*merch, displayAmount);
  ResetScroll();
}

void UIModuleMerchandiseSelector::Setup(const std::vector<std::shared_ptr<StackedItem>>* items) {
  if (!items) return;
  Init();
  DestroyCells();
  for (const auto& item : *items) {
    if (!item) continue;
    GameObject* cell = NewCell();
    if (!cell) break;
    mEntries.push_back(std::make_unique<Entry>(cell, this));
    mEntries.back()->Setup(item, true);
  }
  ResetScroll();
}

void UIModuleMerchandiseSelector::ResetScroll() {
  ScrollRect* scroll = mScroll.Get();
  if (!scroll) return;
  if (GameObject* layout = mLayout.Get())
    if (LayoutGroup* group = layout->GetComponent<LayoutGroup>()) group->Rebuild();
  scroll->SetVerticalNormalizedPosition(1.0f);
  scroll->SetHorizontalNormalizedPosition(0.0f);
}

void UIModuleMerchandiseSelector::SelectEntry(const MerchInfo* merch, bool selected) {
  if (!merch) return;
  for (const auto& entry : mEntries)
    if (MerchHelper::Equal(&entry->info(), merch) && entry->isSelected() != selected) entry->isSelected(selected);
}

void UIModuleMerchandiseSelector::ClearSelected() {
  for (const auto& entry : mEntries) entry->isSelected(false);
}

UIModuleMerchandiseSelector::Entry* UIModuleMerchandiseSelector::GetEntry(int index) const {
  if (index < 0 || index >= entryCount()) return nullptr;
  return mEntries[static_cast<std::size_t>(index)].get();
}

void UIModuleMerchandiseSelector::Foreach(const CustomForeachFunction& function) const {
  if (!function) return;
  for (const auto& entry : mEntries) function(*entry);
}

void UIModuleMerchandiseSelector::OnEntrySelected(Entry& entry) {
  if (mSelectEntryCallback) mSelectEntryCallback(entry);
}

UIModuleGridAnimation* UIModuleMerchandiseSelector::gridAnimation() const { return mGridAnimation.Get(); }
