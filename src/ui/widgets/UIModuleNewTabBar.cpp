/*
 * Builds a bar of tabs from a cloned template and shows one of them as current, growing it over a
 * short time. Taps and the SelectTabIndex calls both end in OnTabButtonClick, while RefreshTab
 * does the visible switch: it swaps the active and inactive parts, restores the size of the tab
 * left behind and starts Expand on the new one. mCurrentIndex and the single mExpand routine are
 * shared by these steps, so Clear resets both along with the tabs.
 */
#include "ui/widgets/UIModuleNewTabBar.h"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/ExtensionFunctions.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RawImage.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "ui/framework/GrayoutHelper.h"

namespace {

void SetRectSize(RectTransform& rect, glm::vec2 size) {
  rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, size.x);
  rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, size.y);
}

// An empty reference is skipped, so a template may lack any of the optional parts.
void ShowObject(const Ref<GameObject>& object, bool show) {
  if (GameObject* o = object.Get()) o->SetActive(show);
}

}  // namespace

// ---- TabButton ------------------------------------------------------------------------------

void NewTabBarButton::SetActive(bool value) { ShowObject(mGO, value); }

void NewTabBarButton::SetText(const std::string& text) {
  if (Text* t = mText.Get()) t->SetText(text);
}

void NewTabBarButton::SetLocked(bool locked) { ShowObject(mLockedBg, locked); }

// The icon is looked up inside the locked background, so it can be seen only while SetLocked has
// that background shown.
void NewTabBarButton::SetLockIconVisible(bool visible) { ShowObject(mLockIcon, visible); }

void NewTabBarButton::OnTapped() {
  if (mOwner) mOwner->OnTabButtonClick(this);
}

// ---- Set-up -----------------------------------------------------------------------------------

void UIModuleNewTabBar::Register() {
  auto r = ComponentRegistry::Register<UIModuleNewTabBar>("UIModuleNewTabBar");
  UIModule::AddProperties(r)
      .Property<nlohmann::ordered_json>(
          "mExpandCurve", [](UIModuleNewTabBar& b, const nlohmann::ordered_json& v) { b.SetExpandCurve(v); },
          [](const UIModuleNewTabBar& b) {
            // Written as four numbers per key, a form SetExpandCurve reads back with the tangents
            // intact.
            nlohmann::ordered_json keys = nlohmann::ordered_json::array();
            for (const Keyframe& k : b.mExpandCurve.keys())
              keys.push_back({k.time, k.value, k.inTangent, k.outTangent});
            return keys;
          })
      .Property("mExpandScaleX", &UIModuleNewTabBar::mExpandScaleX)
      .Property("mExpandScaleY", &UIModuleNewTabBar::mExpandScaleY)
      .Property("mExpandDuration", &UIModuleNewTabBar::mExpandDuration);
}

// Builds the new curve aside and swaps it in only when every key is good, so a bad list leaves the
// current curve whole. A key is time and value, optionally followed by both tangents: [0.5, 0.8]
// gives value 0.8 at time 0.5 with zero tangents, while a key of three numbers rejects the list.
// An empty list is rejected too.
void UIModuleNewTabBar::SetExpandCurve(const nlohmann::ordered_json& keys) {
  AnimationCurve curve;
  bool valid = keys.is_array() && !keys.empty();
  for (const auto& k : keys) {
    if (!valid) break;
    if (!k.is_array() || (k.size() != 2 && k.size() != 4)) {
      valid = false;
      break;
    }
    // Checked before the get calls below, which throw on a value that is not a number.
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
  // Set before the work, so a call to Init made during it returns at once.
  mInitialized = true;
  FindParts();
  RebuildLayout();
}

UIModuleNewTabBar::TabButton* UIModuleNewTabBar::AddButton1(int index, int portrait, const std::string& caption,
                                                            bool interactable) {
  GameObject* tabObject = CloneTemplate();
  if (!tabObject) return nullptr;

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
  // The size before any growth; Expand scales from it and RefreshTab returns to it, so repeated
  // selections do not add up.
  if (RectTransform* root = tab->mRoot.Get()) tab->mInitRootSize = root->rect().size();
  // The button sits on the inactive part, which RefreshTab hides for the current tab, so that
  // tab's button is hidden with it.
  tab->mButton = Ref<Button>(inactivePart ? inactivePart->GetComponent<Button>() : nullptr);
  TabButton* raw = tab.get();
  if (Button* button = tab->mButton.Get()) {
    // The raw pointer stays good when the unique_ptr moves into mButtons or the vector grows,
    // since the tab itself does not move; it ends when the tab is destroyed.
    button->onClick().AddListener(Ref<Object>(this), [this, raw] { OnTabButtonClick(raw); });
    ExtensionFunctions::SetInteractable(button, interactable);
  }
  mButtons.push_back(std::move(tab));
  // A portrait of -1 means none. Loading the picture is left to the OnPortraitSet listeners, which
  // run once the tab is already in mButtons.
  if (portrait != -1)
    if (RawImage* image = raw->mPortrait.Get()) OnPortraitSet.Invoke(*image, portrait);
  return raw;
}

GameObject* UIModuleNewTabBar::AddButton(int index, int portrait, const std::string& caption, bool interactable) {
  TabButton* tab = AddButton1(index, portrait, caption, interactable);
  return tab ? tab->mGO.Get() : nullptr;
}

// ---- Selection -------------------------------------------------------------------------------

void UIModuleNewTabBar::SelectTabIndex(int index) {
  // Goes straight to the tab's tap handler, so the button's interactable state is not consulted
  // here. An index without a tab falls back to the first one, and an empty bar does nothing.
  if (TabButton* tab = GetButtonByTag(index)) return tab->OnTapped();
  SelectTabIndexDefault();
}

void UIModuleNewTabBar::SelectTabIndexDefault() {
  if (!mButtons.empty()) mButtons.front()->OnTapped();
}

void UIModuleNewTabBar::RefreshTab(int index) {
  // Kept before the overwrite, so the loop can tell which tab is being left. When the same index
  // is refreshed again, the current branch returns first and the size is not reset.
  const int previous = mCurrentIndex;
  mCurrentIndex = index;
  ForEachShownTab([&](int at, TabButton& tab) {
    RawImage* portrait = tab.mPortrait.Get();
    if (at == mCurrentIndex) {
      if (portrait) portrait->SetMaterial(nullptr);
      ShowObject(tab.mInActiveCom, false);
      ShowObject(tab.mActiveCom, true);
      // One routine serves the whole bar; without the stop, an unfinished growth would go on
      // resizing the tab just left.
      StopRoutine(mExpand);
      mExpand = StartRoutine(Expand(tab.mRoot, tab.mInitRootSize));
      return;
    }
    if (portrait) portrait->SetMaterial(GrayoutHelper::GryaMaterial());
    ShowObject(tab.mInActiveCom, true);
    ShowObject(tab.mActiveCom, false);
    if (at == previous) {
      ExtensionFunctions::SetInteractable(tab.mButton.Get(), true);
      if (RectTransform* root = tab.mRoot.Get()) SetRectSize(*root, tab.mInitRootSize);
    }
  });
  PlaceHighlight();
}

Routine UIModuleNewTabBar::Expand(Ref<RectTransform> tab, glm::vec2 initSize) {
  float timer = 0.0f;
  while (timer < mExpandDuration) {
    timer += Time::deltaTime();
    // The clamp keeps the size between the initial one and the full scale, even if the curve
    // overshoots or the last frame runs past the duration. With mExpandScaleX at 1.2 and a curve
    // value of 0.5, a tab 200 wide becomes 220. A duration of 0 skips the loop, so nothing is
    // divided by it and the size stays.
    const float e = std::clamp(mExpandCurve.Evaluate(timer / mExpandDuration), 0.0f, 1.0f);
    RectTransform* rect = tab.Get();
    // The tab can be destroyed between frames, so the reference is read anew on each pass.
    if (!rect) co_return;
    SetRectSize(*rect,
                {initSize.x * (1.0f + (mExpandScaleX - 1.0f) * e), initSize.y * (1.0f + (mExpandScaleY - 1.0f) * e)});
    // The neighbours have to move along as this tab grows, hence a new layout on every step.
    RebuildLayout();
    co_await NextFrame();
  }
}

// ---- Tabs ---------------------------------------------------------------------------------------

void UIModuleNewTabBar::SetTabActive(int index, bool active) {
  if (TabButton* tab = GetTabButton(index)) tab->SetActive(active);
}

void UIModuleNewTabBar::Clear() {
  // Stopped before the tabs go, so no growth outlives its tab; the index of -1 then keeps the next
  // RefreshTab from taking an old tab as the previous one.
  StopRoutine(mExpand);
  DestroyTabs();
  mCurrentIndex = -1;
}
