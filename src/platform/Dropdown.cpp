#include "platform/Dropdown.h"

#include <algorithm>
#include <utility>

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/GraphicRaycaster.h"
#include "platform/HorizontalOrVerticalLayoutGroup.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/ScrollRect.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "platform/Toggle.h"
#include "platform/ToggleGroup.h"

namespace {

// The open list draws above the rest of its canvas, the blocker just below it.
constexpr int kListSortingOrder = 30000;
constexpr int kBlockerSortingOrder = kListSortingOrder - 1;

// The slash path from an ancestor down to an object ("" for the ancestor itself);
// false when the object is not below the ancestor.
bool PathBelow(const GameObject& ancestor, const GameObject& object, std::string& out) {
  std::vector<const GameObject*> chain;
  for (const GameObject* o = &object; o != &ancestor; o = o->parent()) {
    if (!o) return false;
    chain.push_back(o);
  }
  out.clear();
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (!out.empty()) out += '/';
    out += (*it)->name();
  }
  return true;
}

// A canvas of its own, sorted above its parent canvas, that takes pointer hits.
void OwnCanvas(GameObject& object, int sortingOrder, const Canvas* under) {
  Canvas* canvas = object.GetOrAddComponent<Canvas>();
  canvas->SetOverrideSorting(true);
  canvas->SetSortingOrder(sortingOrder);
  if (under) canvas->SetSortingLayerName(under->rootCanvas()->sortingLayerName());
  (void)object.GetOrAddComponent<GraphicRaycaster>();
}

}  // namespace

// Sits on each item of an open list beside its toggle or button: a click on the item
// chooses its option. It takes the press too, so that an item with no control of its
// own is not pressed as the dropdown above it. Built in code only: no registration.
class DropdownItem : public Component, public IPointerDownHandler, public IPointerClickHandler {
 public:
  Ref<Dropdown> owner;
  int index = 0;

  void OnPointerDown(PointerEventData&) override {}

  void OnPointerClick(PointerEventData&) override {
    if (auto* s = gameObject().GetComponent<Selectable>(); s && !s->IsInteractable()) return;
    if (Dropdown* d = owner.Get()) d->ChooseItem(index);
  }
};

Dropdown::~Dropdown() = default;

void Dropdown::SetOptions(std::vector<std::string> options) {
  mOptions = std::move(options);
  Set(mValue, false);
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& options) {
  mOptions.insert(mOptions.end(), options.begin(), options.end());
  RefreshShownValue();
}

void Dropdown::ClearOptions() { SetOptions({}); }

void Dropdown::SetValue(int value) { Set(value, true); }

void Dropdown::SetValueWithoutNotify(int value) { Set(value, false); }

void Dropdown::Set(int value, bool notify) {
  int last = static_cast<int>(mOptions.size()) - 1;
  value = std::clamp(value, 0, std::max(last, 0));
  if (value == mValue) return;
  mValue = value;
  RefreshShownValue();
  if (notify) mOnValueChanged.Invoke(mValue);
}

void Dropdown::RefreshShownValue() {
  Text* caption = mCaptionText.Get();
  if (!caption) return;
  caption->SetText(mValue < static_cast<int>(mOptions.size()) ? mOptions[mValue] : std::string());
}

void Dropdown::SetCaptionText(Ref<Text> text) {
  mCaptionText = std::move(text);
  RefreshShownValue();
}

void Dropdown::SetTemplate(Ref<GameObject> listTemplate) { mTemplate = std::move(listTemplate); }

void Dropdown::SetItemText(Ref<Text> text) { mItemText = std::move(text); }

bool Dropdown::isExpanded() const { return mList.Get() != nullptr; }

void Dropdown::OnPointerClick(PointerEventData& data) {
  if (data.button != InputButton::Left || !IsInteractable()) return;
  // The open list is below the dropdown: a tap on its background leaves it open.
  if (GameObject* list = mList.Get();
      list && data.rawPointerPress.Get() && data.rawPointerPress.Get()->IsChildOf(*list))
    return;
  if (isExpanded()) Hide();
  else Show();
}

void Dropdown::OnDisable() { Hide(); }

void Dropdown::ChooseItem(int index) {
  Hide();
  SetValue(index);
}

void Dropdown::Show() {
  if (isExpanded() || !isActiveAndEnabled()) return;
  GameObject* source = mTemplate.Get();
  if (!source) {
    Log::Warning("{0}: the dropdown has no list template", gameObject().name());
    return;
  }
  GameObject* sourceContent = source->Find("Viewport/Content");
  if (!sourceContent || sourceContent->childCount() == 0) {
    Log::Warning("{0}: the dropdown's template has no Viewport/Content item", gameObject().name());
    return;
  }
  // The item is the child of the content that holds the item text (else its first,
  // labelled by its child "Item Label").
  GameObject* sourceItem = sourceContent->GetChild(0);
  std::string textPath = "Item Label";
  if (Text* t = mItemText.Get()) {
    for (int i = 0; i < sourceContent->childCount(); ++i)
      if (PathBelow(*sourceContent->GetChild(i), t->gameObject(), textPath)) {
        sourceItem = sourceContent->GetChild(i);
        break;
      }
  }
  std::string itemPath;
  PathBelow(*source, *sourceItem, itemPath);

  GameObject* list = Instantiate(*source, source->parent());
  if (!list) return;
  list->SetName("Dropdown List");
  const Canvas* parentCanvas = gameObject().GetComponentInParent<Canvas>();
  OwnCanvas(*list, kListSortingOrder, parentCanvas);
  mList = Ref<GameObject>(list);

  // Items: one copy of the hidden item per option, the chosen one's toggle on.
  GameObject* content = list->Find("Viewport/Content");
  GameObject* itemProto = list->Find(itemPath);
  for (int i = 0; i < static_cast<int>(mOptions.size()); ++i) {
    GameObject* item = Instantiate(*itemProto, content);
    item->SetName("Item " + std::to_string(i));
    if (Text* label = item->GetComponentAt<Text>(textPath)) label->SetText(mOptions[i]);
    if (auto* toggle = item->GetComponent<Toggle>()) toggle->SetIsOnWithoutNotify(i == mValue);
    auto* pick = item->AddComponent<DropdownItem>();
    pick->owner = Ref<Dropdown>(this);
    pick->index = i;
    item->SetActive(true);
  }
  Object::DestroyImmediate(itemProto);

  // Blocker: a transparent full-screen hit area on the root canvas, just below the list.
  if (parentCanvas) {
    GameObject* blocker = GameObject::Create("Blocker", &parentCanvas->rootCanvas()->gameObject());
    auto* rt = blocker->AddComponent<RectTransform>();
    rt->SetAnchorMin({0.0f, 0.0f});
    rt->SetAnchorMax({1.0f, 1.0f});
    rt->SetSizeDelta({0.0f, 0.0f});
    OwnCanvas(*blocker, kBlockerSortingOrder, parentCanvas);
    blocker->AddComponent<Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    blocker->AddComponent<Button>()->onClick().AddListener(Ref<Object>(this), [this] { Hide(); });
    mBlocker = Ref<GameObject>(blocker);
  }

  list->SetActive(true);
  LayOutList(*list, *content);
}

void Dropdown::LayOutList(GameObject& list, GameObject& content) {
  auto* contentRect = content.GetComponent<RectTransform>();
  auto* layout = content.GetComponent<HorizontalOrVerticalLayoutGroup>();
  if (!contentRect) return;
  if (layout) layout->Rebuild();
  // The content is as tall as its items; a list taller than that shrinks to fit.
  float height = 0.0f;
  int items = 0;
  for (int i = 0; i < content.childCount(); ++i) {
    GameObject* item = content.GetChild(i);
    auto* r = item->GetComponent<RectTransform>();
    if (!item->activeSelf() || !r) continue;
    height += r->rect().height;
    ++items;
  }
  if (layout) height += layout->padding().z + layout->padding().w + layout->spacing() * std::max(items - 1, 0);
  contentRect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, height);
  auto* scroll = list.GetComponent<ScrollRect>();
  auto* listRect = list.GetComponent<RectTransform>();
  RectTransform* viewport = scroll ? scroll->viewport() : nullptr;
  if (viewport && listRect) {
    float spare = viewport->rect().height - height;
    if (spare > 0.0f)
      listRect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical,
                                          std::max(listRect->rect().height - spare, 0.0f));
  }
  if (layout) layout->Rebuild();

  // Scroll the chosen item into the middle of the view, as far as the content allows.
  if (!scroll || !viewport) return;
  float range = height - viewport->rect().height;
  GameObject* chosen = content.Find("Item " + std::to_string(mValue));
  auto* chosenRect = chosen ? chosen->GetComponent<RectTransform>() : nullptr;
  if (range <= 0.0f || !chosenRect) {
    scroll->SetVerticalNormalizedPosition(1.0f);
    return;
  }
  // The chosen item's centre below the content's top edge; the layout anchors each
  // item to the content's upper-left corner.
  float itemHeight = chosenRect->rect().height;
  float below = -(chosenRect->anchoredPosition().y + (0.5f - chosenRect->pivot().y) * itemHeight);
  float offset = below - viewport->rect().height * 0.5f;
  scroll->SetVerticalNormalizedPosition(1.0f - std::clamp(offset / range, 0.0f, 1.0f));
}

void Dropdown::Hide() {
  if (GameObject* list = mList.Get()) Object::Destroy(list);
  if (GameObject* blocker = mBlocker.Get()) Object::Destroy(blocker);
  mList = Ref<GameObject>();
  mBlocker = Ref<GameObject>();
}
