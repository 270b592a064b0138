/*
 * Offers roster heroes as replacements for one current hero and reports a single answer. Show
 * stores the hero and the callback, Init wires the widgets, and PostInit sets the default order
 * and filter and builds the cards. The sort and filter buttons change mOrder or mFilter and then
 * rebuild the whole list through RefreshList. Swap and undo both end in Answer, which runs the
 * callback and closes the popup, while the close buttons skip the callback. mEntries mirrors the
 * card objects under the layout, so the two have to be cleared and filled together.
 */
#include "ui/widgets/UISystemPawnSelectorDetailed.h"

#include <algorithm>
#include <string>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/PawnView.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/GridLayoutGroup.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/ScrollRect.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "tables/ClassTable.h"
#include "tables/PawnTable.h"
#include "ui/framework/DialogTemplate.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UIInfoFillerPawn.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace {

// The hero's base class from its table row; 0 for a kind the table does not know.
int32_t DetailedPickerBaseClass(const Wrapper::Pawn& pawn) { return pawn.data() ? pawn.data()->mBaseClass : 0; }

}  // namespace

UISystemPawnSelectorDetailed::PawnEntry::PawnEntry(GameObject& root, UISystemPawnSelectorDetailed& owner, PawnPtr pawn)
    : mRoot(&root),
      mInfoFiller(std::make_unique<UIInfoFiller::Pawn>(&root, true, true, true)),
      mOwner(&owner),
      mPawn(std::move(pawn)) {
  if (Button* swap = root.GetComponentAt<Button>("ButtonSwap")) {
    // Copied from mPawn because the pawn parameter has already been moved from. The listener holds
    // its own hero and a Ref to the popup, not this entry, so it does not depend on the entry's
    // lifetime.
    const PawnPtr chosen = mPawn;
    swap->onClick().AddListener(Ref<Object>(&owner), [owner = mOwner, chosen] {
      if (UISystemPawnSelectorDetailed* popup = owner.Get()) popup->OnSwap(chosen);
    });
  }
  if (Text* label = root.GetComponentAt<Text>("ButtonSwap/Label"))
    label->SetText(Localization::Get("pawn_selector_detailed_swap"));
}

// Defined here, where UIInfoFiller::Pawn is a complete type: the unique_ptr member cannot delete
// the class the header merely forward-declares. The popup's own constructor and destructor are
// here for the same reason.
UISystemPawnSelectorDetailed::PawnEntry::~PawnEntry() = default;

UISystemPawnSelectorDetailed::UISystemPawnSelectorDetailed() = default;
UISystemPawnSelectorDetailed::~UISystemPawnSelectorDetailed() = default;

void UISystemPawnSelectorDetailed::Register() {
  using S = UISystemPawnSelectorDetailed;
  auto r = ComponentRegistry::Register<S>("UISystemPawnSelectorDetailed");
  UISystem::AddProperties(r).Property<Ref<UIRuntimeSpriteHolder>>(
      "runtimeSprites", [](S& s, const Ref<UIRuntimeSpriteHolder>& v) { s.runtimeSprites = v; },
      [](const S& s) { return s.runtimeSprites; });
}

UISystemPawnSelectorDetailed* UISystemPawnSelectorDetailed::Show(CallbackFunction callback, PawnPtr currentPawn) {
  auto* popup = BuildScreen<UISystemPawnSelectorDetailed>(kTemplatePath);
  if (!popup) {
    Log::Error("UISystemPawnSelectorDetailed: {0} has no detailed hero picker; no hero is offered", kTemplatePath);
    return nullptr;
  }
  popup->gameObject().SetName("PawnSelectorDetailed");
  // A null current hero is allowed: the undo button is then hidden and no roster hero is left out
  // of the list.
  popup->mCurrentPawn = std::move(currentPawn);
  popup->mCallback = std::move(callback);
  return popup;
}

// Gives std::stable_sort a strict order: two heroes equal under every key return false both ways
// round. Rarity and level run from high to low, class and kind from low to high.
bool UISystemPawnSelectorDetailed::Precedes(const Wrapper::Pawn& a, const Wrapper::Pawn& b, SortOrder order) {
  const int32_t ra = a.rarity(), rb = b.rarity();
  const int32_t la = a.level(), lb = b.level();
  const int32_t ca = DetailedPickerBaseClass(a), cb = DetailedPickerBaseClass(b);
  // A tie on the chosen key falls through to the common keys below. A level 30 hero of rarity 2
  // precedes a level 20 hero of rarity 5 under Level, but follows it under Rarity.
  switch (order) {
    case SortOrder::Rarity:
      if (ra != rb) return ra > rb;
      break;
    case SortOrder::Level:
      if (la != lb) return la > lb;
      break;
    case SortOrder::Class:
      if (ca != cb) return ca < cb;
      break;
    case SortOrder::Count:
      break;
  }
  if (ra != rb) return ra > rb;
  if (la != lb) return la > lb;
  if (ca == cb) return a.kind() < b.kind();
  return ca < cb;
}

void UISystemPawnSelectorDetailed::Init() {
  GameObject& root = gameObject();
  if (GameObject* current = root.Find("Window/Current"))
    mCurrentPawnInfo = std::make_unique<UIInfoFiller::Pawn>(current, true, true, true);
  mButtonUndo = Ref<Button>(root.GetComponentAt<Button>("Window/Current/ButtonUndo"));
  mScroll = Ref<ScrollRect>(root.GetComponentAt<ScrollRect>("Window/Frame/Scroll"));
  mLayout = Ref<GameObject>(root.Find("Window/Frame/Scroll/Viewport/Layout"));
  if (GameObject* layout = mLayout.Get()) mTemplate = Ref<GameObject>(layout->Find("Template"));
  // The model card stays hidden in the layout; RefreshList activates each clone it makes.
  if (GameObject* card = mTemplate.Get()) card->SetActive(false);
  else
    Log::Error(
        "UISystemPawnSelectorDetailed: the template has no card at Window/Frame/Scroll/Viewport/Layout/Template");
  mButtonOrder = Ref<Button>(root.GetComponentAt<Button>("Window/Frame/ButtonSort"));
  mButtonOrderLabel = Ref<Text>(root.GetComponentAt<Text>("Window/Frame/ButtonSort/Label"));
  mButtonFilter = Ref<Button>(root.GetComponentAt<Button>("Window/Frame/ButtonFilter"));
  mButtonFilterLabel = Ref<Text>(root.GetComponentAt<Text>("Window/Frame/ButtonFilter/Label"));

  if (Text* title = root.GetComponentAt<Text>("Window/Header/Title"))
    title->SetText(Localization::Get("pawn_selector_detailed_title"));
  if (Text* caption = root.GetComponentAt<Text>("Window/Current/Caption"))
    caption->SetText(Localization::Get("pawn_selector_detailed_current"));
  if (Text* undo = root.GetComponentAt<Text>("Window/Current/ButtonUndo/Label"))
    undo->SetText(Localization::Get("pawn_selector_detailed_undo"));

  if (Button* undo = mButtonUndo.Get()) undo->onClick().AddListener(Ref<Object>(this), [this] { OnButtonUndo(); });
  for (const char* path : {"Background", "Window/ButtonClose"})
    if (Button* button = root.GetComponentAt<Button>(path))
      button->onClick().AddListener(Ref<Object>(this), [this] { OnButtonClose(); });
  if (Button* order = mButtonOrder.Get()) order->onClick().AddListener(Ref<Object>(this), [this] { OnButtonOrder(); });
  if (Button* filter = mButtonFilter.Get())
    filter->onClick().AddListener(Ref<Object>(this), [this] { OnButtonFilter(); });
}

void UISystemPawnSelectorDetailed::PostInit() {
  mOrder = SortOrder::Rarity;
  mFilter = 0;
  RefreshOrderLabel();
  RefreshFilterLabel();
  RefreshList();
}

// Rebuilds everything from the roster, the order and the filter. Its callers are PostInit and the
// sort and filter buttons, which lie outside the layout. That matters because cards are destroyed
// immediately: calling it from a card's own swap button would destroy that button during its
// click.
void UISystemPawnSelectorDetailed::RefreshList() {
  // An entry does not own its card object, so the cards must go before the entries; clearing
  // mEntries first would lose the references needed to destroy them.
  for (const auto& entry : mEntries)
    if (GameObject* card = entry->mRoot.Get()) Object::DestroyImmediate(card);
  mEntries.clear();

  const UIRuntimeSpriteHolder* sprites = runtimeSprites.Get();
  if (!sprites)
    Log::Error("UISystemPawnSelectorDetailed {0}: no runtime sprites; heroes not shown", gameObject().name());
  if (mCurrentPawnInfo && sprites) mCurrentPawnInfo->Refresh(mCurrentPawn, *sprites);
  // Undo makes sense only with a hero to remove.
  if (Button* undo = mButtonUndo.Get()) undo->gameObject().SetActive(mCurrentPawn != nullptr);

  std::vector<PawnPtr> listed;
  for (const PawnPtr& pawn : LocalPlayer::pawns()) {
    // The current hero is recognised by pointer, not by id. Dropping null heroes here also lets
    // the filter and the sort below dereference without checking.
    if (!pawn || pawn == mCurrentPawn) continue;
    // Filter 0 lets every class through. A hero whose kind has no table row has base class 0, so
    // it appears only under that setting.
    if (mFilter != 0 && DetailedPickerBaseClass(*pawn) != mFilter) continue;
    listed.push_back(pawn);
  }
  // Stable: heroes equal under every key keep their roster order.
  std::stable_sort(listed.begin(), listed.end(),
                   [order = mOrder](const PawnPtr& a, const PawnPtr& b) { return Precedes(*a, *b, order); });

  GameObject* layout = mLayout.Get();
  GameObject* card = mTemplate.Get();
  // If the layout, model card or sprites are missing, no cards are made and mEntries stays empty;
  // the steps after this block still run.
  if (layout && card && sprites) {
    mEntries.reserve(listed.size());
    for (const PawnPtr& pawn : listed) {
      GameObject* clone = Instantiate(*card, layout);
      clone->SetName("Pawn_" + std::to_string(pawn->id()));
      clone->SetActive(true);
      // The entry creates the filler and wires the swap button, so it has to exist before the card
      // can be filled.
      mEntries.push_back(std::make_unique<PawnEntry>(*clone, *this, pawn));
      mEntries.back()->mInfoFiller->Refresh(pawn, *sprites);
    }
  }
  FitLayout();
  // Position 1 is the top. It is set after FitLayout because a normalised position is relative to
  // the content height, which has just changed.
  if (ScrollRect* scroll = mScroll.Get()) scroll->SetVerticalNormalizedPosition(1.0f);
}

void UISystemPawnSelectorDetailed::FitLayout() {
  // Counts entries, not the layout's children, so the hidden model card takes up no room.
  UIHelper::FitGridHeight(mLayout.Get(), static_cast<int>(mEntries.size()));
}

void UISystemPawnSelectorDetailed::RefreshOrderLabel() {
  if (Text* label = mButtonOrderLabel.Get())
    label->SetText(Localization::Get("barracks_sort_" + std::to_string(static_cast<int32_t>(mOrder))));
}

void UISystemPawnSelectorDetailed::RefreshFilterLabel() {
  if (Text* label = mButtonFilterLabel.Get())
    label->SetText(mFilter == 0 ? Localization::Get("class_filter_all_ext")
                                : Localization::Get("class_filter_" + std::to_string(mFilter - 1)));
}

void UISystemPawnSelectorDetailed::OnButtonOrder() {
  if (closing()) return;
  // Count is the modulus, not an order of its own: 0, 1, 2, then (2 + 1) % 3 = 0 again.
  const int32_t next = (static_cast<int32_t>(mOrder) + 1) % static_cast<int32_t>(SortOrder::Count);
  mOrder = static_cast<SortOrder>(next);
  RefreshOrderLabel();
  RefreshList();
}

void UISystemPawnSelectorDetailed::OnButtonFilter() {
  if (closing()) return;
  // With four classes the filter runs 0, 1, 2, 3, 4 and back to 0. The >= also brings a value
  // above the class count back to 0.
  mFilter = mFilter >= ClassTable::GetClassCount() ? 0 : mFilter + 1;
  RefreshFilterLabel();
  RefreshList();
}

// The null hero is what tells the callback that the place is to be emptied.
void UISystemPawnSelectorDetailed::OnButtonUndo() { Answer(nullptr); }

void UISystemPawnSelectorDetailed::OnSwap(const PawnPtr& pawn) { Answer(pawn); }

void UISystemPawnSelectorDetailed::Answer(const PawnPtr& pawn) {
  // A swap, undo and the background may all be tapped before the popup has gone: one
  // answer only.
  if (closing()) return;
  if (mCallback) {
    // The call runs on a local copy, which keeps the function object alive until it returns. Close
    // comes afterwards, so the callback runs before this method starts the closing.
    const CallbackFunction callback = mCallback;
    callback(pawn);
  }
  Close(2.0f);
}

void UISystemPawnSelectorDetailed::OnButtonClose() {
  if (!closing()) Close(2.0f);
}
