#include "ui/widgets/UIModuleMerchandiseListing.h"

#include <algorithm>

#include "core/ExtensionFunctions.h"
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
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UIDynamicAlpha.h"
#include "ui/widgets/UIInfoFillerMerchandise.h"
#include "ui/widgets/UIModuleGridAnimation.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace {

// The hero handbook's detail screen and its mode for a hero just obtained.
constexpr const char* kHandbookDetailScreen = "UISystemPawnHandbookDetail";
constexpr const char* kHandbookDetailScene = "PawnHandbookDetail";
constexpr int32_t kHandbookAddPawn = 1;

}  // namespace

const std::array<glm::vec4, 4> UIModuleMerchandiseListing::FrameColors = {
    glm::vec4(51, 128, 255, 255), glm::vec4(175, 23, 255, 255), glm::vec4(255, 140, 0, 255),
    glm::vec4(255, 41, 41, 255)};

// ---- Entry

UIModuleMerchandiseListing::Entry::Entry(GameObject* cell, UIModuleMerchandiseListing* owner)
    : mRoot(cell->GetComponent<RectTransform>()),
      mOwner(owner),
      mInfoFiller(std::make_unique<UIInfoFiller::Merchandise>(cell, owner->doTooltips)),
      mHighlightFrame(cell->GetComponentAt<RawImage>("HighlightFrame")),
      mButtonPawn(cell->GetComponentAt<Button>("ButtonPawn")) {
  if (Button* button = mButtonPawn.Get()) owner->WireButtonPawn(*button, mRoot);
}

UIModuleMerchandiseListing::Entry::~Entry() = default;

void UIModuleMerchandiseListing::Entry::Prepare(const MerchInfo& merch) {
  mInfo = merch;
  const bool heroButton = merch.mType == MerchType::Pawn && mButtonPawn.Get();
  if (Button* button = mButtonPawn.Get()) button->gameObject().SetActive(heroButton);
  const UIModuleMerchandiseListing* owner = mOwner.Get();
  mInfoFiller->SetToolTips(owner && owner->doTooltips && !heroButton);
}

namespace {

const UIRuntimeSpriteHolder* CellSprites(const UIModuleMerchandiseListing* owner) {
  const UIRuntimeSpriteHolder* sprites = owner ? owner->runtimeSprites.Get() : nullptr;
  if (owner && !sprites)
    Log::Error("UIModuleMerchandiseListing {0}: no runtimeSprites, cell left unfilled", owner->gameObject().name());
  return sprites;
}

}  // namespace

void UIModuleMerchandiseListing::Entry::Setup(const MerchInfo& merch, bool displayAmount) {
  Prepare(merch);
  if (const UIRuntimeSpriteHolder* sprites = CellSprites(mOwner.Get()))
    mInfoFiller->Refresh(merch, displayAmount, *sprites);
  SetHighlightFrame();
}

void UIModuleMerchandiseListing::Entry::Setup(const std::shared_ptr<StackedItem>& item, bool displayAmount) {
  if (!item) return;
  Prepare(item->GetMerchInfo());
  if (const UIRuntimeSpriteHolder* sprites = CellSprites(mOwner.Get()))
    mInfoFiller->Refresh(item.get(), displayAmount, *sprites);
  SetHighlightFrame();
}

void UIModuleMerchandiseListing::Entry::SetHighlightFrame() {
  RawImage* frame = mHighlightFrame.Get();
  if (!frame) return;
  frame->SetEnabled(false);
  if (mInfo.mType != MerchType::Pawn || mInfo.mData1 < 3) return;
  const int index = (mInfo.mData1 + 1) / 2 - 2;
  if (index < 0 || index > 3) return;
  frame->SetEnabled(true);
  frame->SetColor(FrameColors[static_cast<std::size_t>(index)] / 255.0f);
  if (UIDynamicAlpha* pulse = frame->gameObject().GetComponent<UIDynamicAlpha>()) {
    const float alpha = mInfo.mData1 > 8 ? 0.29f : 0.145f;
    pulse->baseAlpha = alpha;
    pulse->amplitudeScale = alpha;
  }
}

void UIModuleMerchandiseListing::Entry::OnButtonPawn() {
  if (mInfo.mType != MerchType::Pawn) return;
  // The handbook's detail screen presents the reward as a hero just obtained: its kind at
  // the reward's rarity (a reward without one at the lowest, so the kind is never read as
  // an owned hero's id).
  (void)RegisteredScreen::OpenScene(kHandbookDetailScreen, kHandbookDetailScene,
                                    {mInfo.mData0, std::max<int32_t>(mInfo.mData1, 1), kHandbookAddPawn});
}

void UIModuleMerchandiseListing::WireButtonPawn(Button& button, const Ref<RectTransform>& cell) {
  // The template serves as the cell of every single Setup: its button is wired once,
  // and a tap finds the entry that holds the cell at that moment.
  std::erase_if(mWiredButtons, [](const Ref<Button>& b) { return !b.Get(); });
  for (const Ref<Button>& wired : mWiredButtons)
    if (wired.Get() == &button) return;
  mWiredButtons.emplace_back(&button);
  button.onClick().AddListener(Ref<Object>(this), [this, cell] {
    for (const auto& entry : mEntries)
      if (entry->mRoot == cell) return entry->OnButtonPawn();
  });
}

RectTransform* UIModuleMerchandiseListing::Entry::root() const { return mRoot.Get(); }

void UIModuleMerchandiseListing::Entry::Destroy() {
  if (RectTransform* root = mRoot.Get()) Object::DestroyImmediate(&root->gameObject());
}

// ---- Panel

void UIModuleMerchandiseListing::Register() {
  using L = UIModuleMerchandiseListing;
  auto r = ComponentRegistry::Register<L>("UIModuleMerchandiseListing");
  UIModule::AddProperties(r)
      .Property<Ref<UIRuntimeSpriteHolder>>(
          "runtimeSprites", [](L& l, const Ref<UIRuntimeSpriteHolder>& v) { l.runtimeSprites = v; },
          [](const L& l) { return l.runtimeSprites; })
      .Property("doTooltips", &L::doTooltips);
}

void UIModuleMerchandiseListing::Init() {
  if (mInitialized) return;
  mInitialized = true;
  GameObject& root = gameObject();
  mScroll = root.GetComponent<ScrollRect>();
  mRoot = root.GetComponent<RectTransform>();
  // The grid is the first "Layout" below the listing; a listing that is itself named
  // "Layout" (as a screen may name its panel) still finds the grid inside it.
  GameObject* layout = nullptr;
  for (int i = 0; !layout && i < root.childCount(); ++i)
    layout = ExtensionFunctions::FindInHierarchy(root.GetChild(i), "Layout");
  if (!layout) layout = &root;
  mLayout = layout;
  mGridAnimation = layout->GetComponent<UIModuleGridAnimation>();
  mTemplate = layout->Find("Template");
  if (GameObject* cell = mTemplate.Get()) cell->SetActive(false);
}

void UIModuleMerchandiseListing::DestroyCells() {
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

GameObject* UIModuleMerchandiseListing::NewCell() {
  const GameObject* source = mTemplate.Get();
  if (!source) return nullptr;
  GameObject* cell = Instantiate(*source, mLayout.Get());
  if (cell) cell->SetActive(true);
  return cell;
}

void UIModuleMerchandiseListing::Setup(const std::vector<MerchInfo>* list, bool displayAmount) {
  Init();
  if (!list) return;
  DestroyCells();
  if (!mTemplate && !list->empty())
    Log::Error("UIModuleMerchandiseListing {0}: no Layout/Template, {1} rewards not shown", gameObject().name(),
               list->size());
  for (const MerchInfo& merch : *list) {
    GameObject* cell = NewCell();
    if (!cell) break;
    mEntries.push_back(std::make_unique<Entry>(cell, this));
    mEntries.back()->Setup(merch, displayAmount);
  }
  ResetScroll();
}

void UIModuleMerchandiseListing::Setup(const std::vector<std::shared_ptr<StackedItem>>* items) {
  Init();
  if (!items) return;
  DestroyCells();
  if (!mTemplate && !items->empty())
    Log::Error("UIModuleMerchandiseListing {0}: no Layout/Template, {1} stacks not shown", gameObject().name(),
               items->size());
  for (const auto& item : *items) {
    if (!item) continue;
    GameObject* cell = NewCell();
    if (!cell) break;
    mEntries.push_back(std::make_unique<Entry>(cell, this));
    mEntries.back()->Setup(item, true);
  }
  ResetScroll();
}

void UIModuleMerchandiseListing::Setup(std::span<const MerchInfo> array, bool displayAmount) {
  std::vector<MerchInfo> list;
  for (const MerchInfo& merch : array)
    if (merch.mType != MerchType::Nothing) list.push_back(merch);
  Setup(&list, displayAmount);
}

void UIModuleMerchandiseListing::Setup(const MerchInfo* merch, bool displayAmount) {
  Init();
  if (!merch) return;
  // Cells of an earlier list stay on screen until a list Setup destroys them.
  for (const auto& entry : mEntries)
    if (RectTransform* cell = entry->root(); cell && &cell->gameObject() != mTemplate.Get())
      mForgottenCells.emplace_back(&cell->gameObject());
  mEntries.clear();
  GameObject* cell = mTemplate.Get();
  if (!cell) {
    Log::Error("UIModuleMerchandiseListing {0}: no Layout/Template, reward not shown", gameObject().name());
    return;
  }
  cell->SetActive(true);
  mEntries.push_back(std::make_unique<Entry>(cell, this));
  mEntries.back()->Setup(*merch, displayAmount);
  ResetScroll();
}

void UIModuleMerchandiseListing::ResetScroll() {
  ScrollRect* scroll = mScroll.Get();
  if (!scroll) return;
  if (GameObject* layout = mLayout.Get())
    if (LayoutGroup* group = layout->GetComponent<LayoutGroup>()) group->Rebuild();
  scroll->SetVerticalNormalizedPosition(1.0f);
  scroll->SetHorizontalNormalizedPosition(0.0f);
}

void UIModuleMerchandiseListing::Foreach(const CustomForeachFunction& function) const {
  if (!function) return;
  for (const auto& entry : mEntries) function(entry->info(), entry->root());
}

void UIModuleMerchandiseListing::TagEveryEntry(const GameObject& tag) const {
  Foreach([&tag](const MerchInfo&, RectTransform* cell) {
    if (!cell) return;
    GameObject* copy = Instantiate(tag, &cell->gameObject());
    if (!copy) return;
    copy->SetActive(true);
    if (RectTransform* rect = copy->GetComponent<RectTransform>()) rect->SetAnchoredPosition({0.0f, 0.0f});
  });
}

UIModuleMerchandiseListing::Entry* UIModuleMerchandiseListing::GetEntry(int index) const {
  if (index < 0 || index >= entryCount()) return nullptr;
  return mEntries[static_cast<std::size_t>(index)].get();
}

UIModuleGridAnimation* UIModuleMerchandiseListing::gridAnimation() const { return mGridAnimation.Get(); }
