#include "ui/widgets/UIModuleNewTabBar.h"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/ExtensionFunctions.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/LayoutGroup.h"
#include "platform/Log.h"
#include "platform/RawImage.h"
#include "platform/RectTransform.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "ui/framework/GrayoutHelper.h"

namespace {

void RebuildNewTabLayout(GameObject& root) {
  for (LayoutGroup* group : root.GetComponents<LayoutGroup>()) group->Rebuild();
}

void SetRectSize(RectTransform& rect, glm::vec2 size) {
  rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, size.x);
  rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, size.y);
}

void ShowObject(const Ref<GameObject>& object, bool show) {
  if (GameObject* o = object.Get()) o->SetActive(show);
}

}  // namespace

// ---- TabButton ------------------------------------------------------------------------------

bool UIModuleNewTabBar::TabButton::active() const {
  GameObject* go = mGO.Get();
  return go && go->activeSelf();
}

void UIModuleNewTabBar::TabButton::SetActive(bool value) { ShowObject(mGO, value); }

void UIModuleNewTabBar::TabButton::SetText(const std::string& text) {
  if (Text* t = mText.Get()) t->SetText(text);
}

void UIModuleNewTabBar::TabButton::SetLocked(bool locked) { ShowObject(mLockedBg, locked); }

void UIModuleNewTabBar::TabButton::SetLockIconVisible(bool visible) { ShowObject(mLockIcon, visible); }

void UIModuleNewTabBar::TabButton::OnTapped() {
  if (mOwner) mOwner->OnTabButtonClick(this);
}

// ---- Set-up -----------------------------------------------------------------------------------

void UIModuleNewTabBar::Register() {
  auto r = ComponentRegistry::Register<UIModuleNewTabBar>("UIModuleNewTabBar");
  UIModule::AddProperties(r)
      .Property<nlohmann::ordered_json>(
          "mExpandCurve", [](UIModuleNewTabBar& b, const nlohmann::ordered_json& v) { b.SetExpandCurve(v); },
          [](const UIModuleNewTabBar& b) {
            nlohmann::ordered_json keys = nlohmann::ordered_json::array();
            for (const Keyframe& k : b.mExpandCurve.keys()) keys.push_back({k.time, k.value, k.inTangent, k.outTangent});
            return keys;
          })
      .Property("mExpandScaleX", &UIModuleNewTabBar::mExpandScaleX)
      .Property("mExpandScaleY", &UIModuleNewTabBar::mExpandScaleY)
      .Property("mExpandDuration", &UIModuleNewTabBar::mExpandDuration);
}

void UIModuleNewTabBar::SetExpandCurve(const nlohmann::ordered_json& keys) {
  AnimationCurve curve;
  bool valid = keys.is_array() && !keys.empty();
  for (const auto& k : keys) {
    if (!valid) break;
    if (!k.is_array() || (k.size() != 2 && k.size() != 4)) {
      valid = false;
      break;
    }
    for (const auto& n : k) valid = valid && n.is_number();
    if (!valid) break;
    Keyframe key{k[0].get<float>(), k[1].get<float>(), 0.0f, 0.0f};
    if (k.size() == 4) {
      key.inTangent = k[2].get<float>();
      key.outTangent = k[3].get<float>();
    }
    curve.AddKey(key);
  }
  if (!valid) return Log::Warning("UIModuleNewTabBar: mExpandCurve is not a list of keys, kept");
  mExpandCurve = std::move(curve);
}

void UIModuleNewTabBar::Init() {
  if (mInitialized) return;
  mInitialized = true;
  GameObject& self = gameObject();
  mRoot = Ref<RectTransform>(self.GetComponent<RectTransform>());
  if (GameObject* t = ExtensionFunctions::FindInChildren(&self, "Template")) {
    mTemplate = Ref<GameObject>(t);
    t->SetActive(false);
  }
  if (GameObject* highlight = ExtensionFunctions::FindInChildren(&self, "Highlight")) {
    mHighlight = Ref<RectTransform>(highlight->GetComponent<RectTransform>());
    highlight->SetActive(false);
  }
  RebuildNewTabLayout(self);
}

UIModuleNewTabBar::TabButton* UIModuleNewTabBar::AddButton1(int index, int portrait, const std::string& caption,
                                                            bool interactable) {
  Init();
  GameObject* source = mTemplate.Get();
  if (!source) return nullptr;
  GameObject* tabObject = Instantiate(*source, &gameObject(), false);
  if (!tabObject) return nullptr;
  tabObject->SetActive(true);

  auto tab = std::make_unique<TabButton>();
  tab->mOwner = this;
  tab->mTabIndex = index;
  tab->mGO = Ref<GameObject>(tabObject);
  tab->mRoot = Ref<RectTransform>(tabObject->GetComponent<RectTransform>());
  GameObject* activePart = ExtensionFunctions::FindInChildren(tabObject, "Active");
  tab->mActiveCom = Ref<GameObject>(activePart);
  if (activePart) tab->mActiveRectTrans = Ref<RectTransform>(activePart->GetComponent<RectTransform>());
  GameObject* inactivePart = ExtensionFunctions::FindInChildren(tabObject, "InActive");
  tab->mInActiveCom = Ref<GameObject>(inactivePart);
  if (GameObject* bg = ExtensionFunctions::FindInChildren(tabObject, "Bg")) {
    bg->SetActive(false);
    tab->mLockedBg = Ref<GameObject>(bg);
    tab->mLockIcon = Ref<GameObject>(ExtensionFunctions::FindInChildren(bg, "Lock"));
    tab->mText = Ref<Text>(ExtensionFunctions::FindInChildren<Text>(bg, "Text"));
  }
  ShowObject(tab->mActiveCom, false);
  ShowObject(tab->mInActiveCom, true);
  tab->mPortrait = Ref<RawImage>(ExtensionFunctions::FindInChildren<RawImage>(tabObject, "Portrait"));
  tab->mCaption = Ref<Text>(ExtensionFunctions::FindInChildren<Text>(tabObject, "Caption"));
  if (Text* c = tab->mCaption.Get()) c->SetText(caption);
  if (RectTransform* root = tab->mRoot.Get()) tab->mInitRootSize = root->rect().size();
  tab->mButton = Ref<Button>(inactivePart ? inactivePart->GetComponent<Button>() : nullptr);
  TabButton* raw = tab.get();
  if (Button* button = tab->mButton.Get()) {
    button->onClick().AddListener(Ref<Object>(this), [this, raw] { OnTabButtonClick(raw); });
    ExtensionFunctions::SetInteractable(button, interactable);
  }
  mButtons.push_back(std::move(tab));
  if (portrait != -1)
    if (RawImage* image = raw->mPortrait.Get()) OnPortraitSet.Invoke(*image, portrait);
  return raw;
}

GameObject* UIModuleNewTabBar::AddButton(int index, int portrait, const std::string& caption, bool interactable) {
  TabButton* tab = AddButton1(index, portrait, caption, interactable);
  return tab ? tab->mGO.Get() : nullptr;
}

// ---- Selection -------------------------------------------------------------------------------

void UIModuleNewTabBar::OnTabButtonClick(TabButton* tab) {
  for (std::size_t i = 0; i < mButtons.size(); ++i)
    if (mButtons[i].get() == tab) return SetTab(static_cast<int>(i));
}

void UIModuleNewTabBar::Tap(TabButton& tab) { tab.OnTapped(); }

void UIModuleNewTabBar::SelectTabIndex(int index) {
  if (TabButton* tab = GetButtonByTag(index)) return Tap(*tab);
  SelectTabIndexDefault();
}

void UIModuleNewTabBar::SelectTabIndexDefault() {
  if (!mButtons.empty()) Tap(*mButtons.front());
}

void UIModuleNewTabBar::SetTab(int index) {
  if (index < 0 || index == mCurrentIndex) {
    if (mCurrentIndex == -1) return;
    TabButton* current = GetTabButton(mCurrentIndex);
    if (current && current->OnTabClose.listenerCount() > 0) {
      current->OnTabClose.Invoke(*current);
      return;
    }
    if (OnTabClose.listenerCount() > 0) {
      RefreshTab(-1);
      OnTabClose.Invoke();
    }
    return;
  }
  if (index >= GetButtonsCount()) return;
  RefreshTab(index);
  TabButton& tab = *mButtons[static_cast<std::size_t>(index)];
  if (tab.OnTabChange.listenerCount() > 0)
    tab.OnTabChange.Invoke(tab);
  else if (OnTabChange.listenerCount() > 0)
    OnTabChange.Invoke(tab.mTabIndex);
}

void UIModuleNewTabBar::RefreshTab(int index) {
  const int previous = mCurrentIndex;
  mCurrentIndex = index;
  for (std::size_t i = 0; i < mButtons.size(); ++i) {
    TabButton& tab = *mButtons[i];
    GameObject* go = tab.mGO.Get();
    if (!go || !go->activeSelf()) continue;
    RawImage* portrait = tab.mPortrait.Get();
    const int at = static_cast<int>(i);
    if (at == mCurrentIndex) {
      if (portrait) portrait->SetMaterial(nullptr);
      ShowObject(tab.mInActiveCom, false);
      ShowObject(tab.mActiveCom, true);
      StopRoutine(mExpand);
      mExpand = StartRoutine(Expand(tab.mRoot, tab.mInitRootSize));
      continue;
    }
    if (portrait) portrait->SetMaterial(GrayoutHelper::GryaMaterial());
    ShowObject(tab.mInActiveCom, true);
    ShowObject(tab.mActiveCom, false);
    if (at == previous) {
      ExtensionFunctions::SetInteractable(tab.mButton.Get(), true);
      if (RectTransform* root = tab.mRoot.Get()) SetRectSize(*root, tab.mInitRootSize);
    }
  }
  PlaceHighlight();
}

Routine UIModuleNewTabBar::Expand(Ref<RectTransform> tab, glm::vec2 initSize) {
  float timer = 0.0f;
  while (timer < mExpandDuration) {
    timer += Time::deltaTime();
    const float e = std::clamp(mExpandCurve.Evaluate(timer / mExpandDuration), 0.0f, 1.0f);
    RectTransform* rect = tab.Get();
    if (!rect) co_return;
    SetRectSize(*rect, {initSize.x * (1.0f + (mExpandScaleX - 1.0f) * e),
                        initSize.y * (1.0f + (mExpandScaleY - 1.0f) * e)});
    RebuildNewTabLayout(gameObject());
    co_await NextFrame();
  }
}

void UIModuleNewTabBar::PlaceHighlight() {
  RectTransform* highlight = mHighlight.Get();
  if (!highlight) return;
  TabButton* current = GetTabButton(mCurrentIndex);
  RectTransform* root = current ? current->mRoot.Get() : nullptr;
  const bool show = root && current->active();
  if (show) highlight->SetAnchoredPosition(root->anchoredPosition());
  highlight->gameObject().SetActive(show);
}

// ---- Tabs ---------------------------------------------------------------------------------------

void UIModuleNewTabBar::SetTabActive(int index, bool active) {
  if (TabButton* tab = GetTabButton(index)) tab->SetActive(active);
}

bool UIModuleNewTabBar::GetTabActive(int index) const {
  if (index < 0 || index >= GetButtonsCount()) return false;
  return mButtons[static_cast<std::size_t>(index)]->active();
}

RectTransform* UIModuleNewTabBar::GetTab(int index) {
  TabButton* tab = GetTabButton(index);
  return tab ? tab->mRoot.Get() : nullptr;
}

UIModuleNewTabBar::TabButton* UIModuleNewTabBar::GetTabButton(int index) {
  Init();
  if (index < 0 || index >= GetButtonsCount()) return nullptr;
  return mButtons[static_cast<std::size_t>(index)].get();
}

UIModuleNewTabBar::TabButton* UIModuleNewTabBar::GetButtonByTag(int tag) {
  Init();
  for (auto& tab : mButtons)
    if (tab->mTabIndex == tag) return tab.get();
  return nullptr;
}

void UIModuleNewTabBar::Clear() {
  StopRoutine(mExpand);
  for (auto& tab : mButtons)
    if (GameObject* go = tab->mGO.Get()) Object::DestroyImmediate(go);
  mButtons.clear();
  mCurrentIndex = -1;
}
