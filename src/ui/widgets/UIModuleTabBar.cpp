/*
 * Builds the tab records, styles them as selected or unselected, and leaves the choice of tab to
 * SetTab in the base class. BuildTab looks up a tab's parts and records their original look;
 * StyleSelected overrides that look and StyleUnselected puts it back from the record. A tap goes
 * through OnTabButtonClick to SetTab, which calls RefreshTab here before any change callback runs.
 * The list position in mButtons is the index used throughout, while mTabIndex is a separate tag.
 */
#include "ui/widgets/UIModuleTabBar.h"

#include <utility>

#include "core/ExtensionFunctions.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/LayoutElement.h"
#include "platform/Material.h"
#include "platform/RawImage.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "ui/framework/GrayoutHelper.h"
#include "ui/framework/Tweeners.h"

namespace {

// A tween when the graphic is drawn, else the value at once: a tween's routine would
// not run on an inactive object.
void TabColor(Graphic* g, const glm::vec4& color, float duration) {
  if (!g) return;
  if (g->isActiveAndEnabled()) Tweeners::TweenColor(*g, color, duration);
  else g->SetColor(color);
}

void TabAlpha(Graphic* g, float alpha, float duration) {
  if (!g) return;
  if (g->isActiveAndEnabled()) {
    Tweeners::TweenAlpha(*g, alpha, duration, 0.0f);
  } else {
    // Only w, the alpha, is replaced, so the graphic keeps its tint just as it does with the
    // tween.
    glm::vec4 c = g->color();
    c.w = alpha;
    g->SetColor(c);
  }
}

}  // namespace

// ---- TabButton ------------------------------------------------------------------------------

std::string TabBarButton::title() const {
  Text* label = mLabel.Get();
  return label ? label->text() : std::string();
}

void TabBarButton::SetTitle(const std::string& caption) {
  if (Text* label = mLabel.Get()) label->SetText(caption);
}

void TabBarButton::SetActive(bool value) {
  mActive = value;
  if (GameObject* go = mGO.Get()) go->SetActive(value);
}

void TabBarButton::SetInteractable(bool value) {
  mInteractable = value;
  ExtensionFunctions::SetInteractable(mButton.Get(), value);
}

void TabBarButton::OnTapped() {
  if (mOwner) mOwner->OnTabButtonClick(this);
}

// ---- Set-up -----------------------------------------------------------------------------------

void UIModuleTabBar::Register() {
  auto r = ComponentRegistry::Register<UIModuleTabBar>("UIModuleTabBar");
  UIModule::AddProperties(r)
      .Property("tabButtonSwapSprite", &UIModuleTabBar::tabButtonSwapSprite)
      .Property("tabButtonReplaceSprite", &UIModuleTabBar::tabButtonReplaceSprite)
      .Property("tabButtonSelectColor", &UIModuleTabBar::tabButtonSelectColor)
      .Property("tabButtonSelectColorIcon", &UIModuleTabBar::tabButtonSelectColorIcon)
      .Property("tabButtonSelectColorText", &UIModuleTabBar::tabButtonSelectColorText)
      .Property("selectTextMaterial", &UIModuleTabBar::selectTextMaterial);
}

void UIModuleTabBar::Init() {
  // Reached again from GetTabButton and CloneTemplate, so the flag is set before any work and
  // later calls return at once.
  if (mInitialized) return;
  mInitialized = true;
  FindParts();
  // With a template the list starts empty and is filled by AddButton; without one the children
  // already in place become the tabs, in child order.
  if (!mTemplate) {
    GameObject& self = gameObject();
    std::vector<GameObject*> children;
    for (int i = 0; i < self.childCount(); ++i)
      if (GameObject* c = self.GetChild(i); c && c->IsAlive() && !LayoutElement::Ignores(*c)) children.push_back(c);
    for (GameObject* c : children) BuildTab(*c, true);
  }
  RebuildLayout();
}

// Appends a record for tabObject and returns a plain pointer to it. The list holds each record by
// unique_ptr, so the pointer stays valid while the list grows, until DestroyTabs empties it.
TabBarButton* UIModuleTabBar::BuildTab(GameObject& tabObject, bool interactable) {
  auto tab = std::make_unique<TabButton>();
  tab->mOwner = this;
  tab->mGO = Ref<GameObject>(&tabObject);
  tab->mRoot = Ref<RectTransform>(tabObject.GetComponent<RectTransform>());
  tab->mActive = tabObject.activeSelf();

  // The parts sit under a child "Button" when there is one, else directly under the tab object.
  // "Bar" further down is looked up under the tab object in both cases.
  GameObject* buttonChild = ExtensionFunctions::FindInChildren(&tabObject, "Button");
  GameObject* parts = buttonChild ? buttonChild : &tabObject;
  tab->mButton = Ref<Button>(parts->GetComponent<Button>());
  tab->mImage = Ref<Image>(parts->GetComponent<Image>());
  Image* toggle = ExtensionFunctions::FindInChildren<Image>(parts, "Toggle");
  if (!toggle) toggle = ExtensionFunctions::FindInHierarchy<Image>(parts, "ToggleDeep");
  if (toggle) {
    // Starts fully transparent, the unselected state; StyleSelected later fades the alpha up to 1.
    toggle->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    tab->mToggle = Ref<Image>(toggle);
  }
  tab->mIcon = Ref<Image>(ExtensionFunctions::FindInChildren<Image>(parts, "Icon"));
  tab->mToggleIcon = Ref<Image>(ExtensionFunctions::FindInChildren<Image>(parts, "ToggleIcon"));
  Text* label = ExtensionFunctions::FindInChildren<Text>(parts, "Label");
  if (!label) label = ExtensionFunctions::FindInHierarchy<Text>(parts, "LabelDeep");
  tab->mLabel = Ref<Text>(label);
  tab->mPortrait = Ref<RawImage>(ExtensionFunctions::FindInChildren<RawImage>(parts, "Portrait"));
  // The colours, sprite and material read from here on are what StyleUnselected restores, so they
  // must be taken before the tab is first styled as selected.
  if (Image* image = tab->mImage.Get()) {
    tab->mImageColor = image->color();
    tab->mOriginSprite = image->sprite();
  }
  if (Image* icon = tab->mIcon.Get()) tab->mOriginalIconColor = icon->color();
  if (label) {
    tab->mOriginalLabelColor = label->color();
    tab->mOriginalLabelMaterial = label->hasCustomMaterial() ? label->material() : nullptr;
  }
  if (Image* bar = ExtensionFunctions::FindInChildren<Image>(&tabObject, "Bar")) {
    tab->mBarImage = Ref<Image>(bar);
    tab->mBarToggle = Ref<Image>(ExtensionFunctions::FindInChildren<Image>(&bar->gameObject(), "Toggle"));
  }
  TabButton* raw = tab.get();
  if (Button* button = tab->mButton.Get()) {
    // The click passes the record and not an index; OnTabButtonClick finds its current position by
    // comparing pointers.
    button->onClick().AddListener(Ref<Object>(this), [this, raw] { OnTabButtonClick(raw); });
    tab->SetInteractable(interactable);
  } else {
    // There is no button to switch, so just the flag is kept for Interactable().
    tab->mInteractable = interactable;
  }
  mButtons.push_back(std::move(tab));
  return raw;
}

GameObject* UIModuleTabBar::AddButton(const std::string& caption, bool interactable) {
  GameObject* tabObject = CloneTemplate();
  if (!tabObject) return nullptr;
  TabButton* tab = BuildTab(*tabObject, interactable);
  tab->SetTitle(caption);
  return tabObject;
}

GameObject* UIModuleTabBar::AddButton(const std::string& caption, int portrait, int index, TabCallback onChange,
                                      TabCallback onClose, bool interactable) {
  GameObject* tabObject = AddButton(caption, interactable);
  if (!tabObject) return nullptr;
  // BuildTab appends, so the last record is the tab just added.
  TabButton& tab = *mButtons.back();
  // A portrait of -1 means none: OnPortraitSet is not called and the template's picture stays.
  if (portrait != -1)
    if (RawImage* image = tab.mPortrait.Get()) OnPortraitSet.Invoke(*image, portrait, index);
  // This is a tag, not the list position. A third tab added with index 7 is found by
  // GetButtonByTag(7), but SetTab and the bar's OnTabChange know it as 2.
  tab.mTabIndex = index;
  // Empty callbacks are not added, because SetTab goes by the listener count: one listener here is
  // enough to keep the bar's own callback from being told about this tab.
  if (onChange) tab.OnTabChange.AddListener(std::move(onChange));
  if (onClose) tab.OnTabClose.AddListener(std::move(onClose));
  return tabObject;
}

// ---- Selection -------------------------------------------------------------------------------

void UIModuleTabBar::StyleSelected(TabButton& tab) {
  // The background either swaps its sprite or is tinted over 0.2 s, never both.
  if (Image* image = tab.mImage.Get()) {
    if (tabButtonSwapSprite) image->SetSprite(tabButtonReplaceSprite);
    else TabColor(image, tabButtonSelectColor, colorTweenDuration);
  }
  TabAlpha(tab.mToggle.Get(), 1.0f, colorTweenDuration);
  TabAlpha(tab.mBarToggle.Get(), 1.0f, colorTweenDuration);
  TabAlpha(tab.mToggleIcon.Get(), 1.0f, colorTweenDuration);
  if (Image* bar = tab.mBarImage.Get()) {
    if (tabButtonSwapSprite) bar->SetSprite(tabButtonReplaceSprite);
    else TabColor(bar, tabButtonSelectColor, colorTweenDuration);
  }
  if (Image* icon = tab.mIcon.Get()) icon->SetColor(tabButtonSelectColorIcon);
  if (Text* label = tab.mLabel.Get()) {
    label->SetColor(tabButtonSelectColorText);
    // An empty path, or a material that does not load, leaves the label's present material in
    // place.
    if (!selectTextMaterial.empty())
      if (std::shared_ptr<Material> m = Material::Load(selectTextMaterial)) label->SetMaterial(std::move(m));
  }
  // Takes off the grey material that StyleUnselected puts on.
  if (RawImage* portrait = tab.mPortrait.Get()) portrait->SetMaterial(nullptr);
}

void UIModuleTabBar::StyleUnselected(TabButton& tab) {
  // The sprite needs restoring in swap mode alone, but the colour is written in both modes.
  // Colours return at once; just the toggle graphics fade, in 0.125 s.
  if (Image* image = tab.mImage.Get()) {
    if (tabButtonSwapSprite) image->SetSprite(tab.mOriginSprite);
    image->SetColor(tab.mImageColor);
  }
  TabAlpha(tab.mToggle.Get(), 0.0f, kDeselectTweenDuration);
  TabAlpha(tab.mBarToggle.Get(), 0.0f, kDeselectTweenDuration);
  TabAlpha(tab.mToggleIcon.Get(), 0.0f, kDeselectTweenDuration);
  if (Image* bar = tab.mBarImage.Get()) {
    if (tabButtonSwapSprite) bar->SetSprite(tab.mOriginSprite);
    bar->SetColor(tab.mImageColor);
  }
  if (Image* icon = tab.mIcon.Get()) icon->SetColor(tab.mOriginalIconColor);
  if (Text* label = tab.mLabel.Get()) {
    label->SetColor(tab.mOriginalLabelColor);
    label->SetMaterial(tab.mOriginalLabelMaterial);
  }
  if (RawImage* portrait = tab.mPortrait.Get()) portrait->SetMaterial(GrayoutHelper::GryaMaterial());
}

void UIModuleTabBar::RefreshTab(int index) {
  // Written first, since the loop compares against it and PlaceHighlight reads it. With three tabs
  // and tab 1 hidden, RefreshTab(2) styles 0 as unselected and 2 as selected and leaves 1 alone.
  // An index of -1 matches no tab, so every shown tab is unselected and the highlight is hidden.
  mCurrentIndex = index;
  ForEachShownTab([this](int at, TabButton& tab) {
    if (at == mCurrentIndex) StyleSelected(tab);
    else StyleUnselected(tab);
  });
  PlaceHighlight();
}

// ---- Tabs ---------------------------------------------------------------------------------------

void UIModuleTabBar::SetTabActive(int index, bool active) {
  // An index outside the list is ignored. Neither the styling nor the highlight is updated here;
  // that waits for the next RefreshTab.
  if (TabButton* tab = GetTabButton(index)) tab->SetActive(active);
}

void UIModuleTabBar::SetTabInteractable(int index, bool interactable) {
  if (TabButton* tab = GetTabButton(index)) tab->SetInteractable(interactable);
}
