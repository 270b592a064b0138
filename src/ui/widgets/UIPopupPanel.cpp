/*
 * Runs a pop-up's set-up once and its opening step each time, and gives derived panels helpers for
 * tabs and vertical lists. On the first opening OnOpening wires the close buttons and calls
 * InitPanel, the place for AddTabs; Opened follows, so the tab bar is already there for
 * SelectFirstTab.
 */
#include "ui/widgets/UIPopupPanel.h"

#include <string>

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/HorizontalOrVerticalLayoutGroup.h"
#include "platform/RectTransform.h"
#include "platform/ScrollRect.h"
#include "platform/Template.h"
#include "ui/widgets/UIModuleTabBar.h"

UIModuleTabBar* UIPopupPanel::tabBar() const { return mTabBar.Get(); }

void UIPopupPanel::OnOpening() {
  if (!mInitialized) {
    mInitialized = true;
    const Ref<Object> self(this);
    for (const char* path : {"Window/ButtonClose", "Background"})
      if (Button* button = gameObject().GetComponentAt<Button>(path))
        button->onClick().AddListener(self, [this] { TransitionOut(); });
    InitPanel();
  }
  Opened();
}

void UIPopupPanel::AddTabs(const char* barPath, std::initializer_list<std::string> captions) {
  UIModuleTabBar* bar = gameObject().GetComponentAt<UIModuleTabBar>(barPath);
  mTabBar = Ref<UIModuleTabBar>(bar);
  if (!bar) return;
  int index = 0;
  for (const std::string& caption : captions) {
    if (GameObject* tab = bar->AddButton(caption)) tab->SetName("Tab" + std::to_string(index));
    ++index;
  }
  bar->OnTabChange.AddListener(Ref<Object>(this), [this](int tab) { OnTabChange(tab); });
}

void UIPopupPanel::SelectFirstTab() {
  UIModuleTabBar* bar = mTabBar.Get();
  // A panel without a tab bar is handled as if it had the single tab 0.
  if (!bar) return OnTabChange(0);
  if (bar->currentIndex() != 0) return bar->SetTab(0);
  bar->RefreshTab(0);
  OnTabChange(0);
}

void UIPopupPanel::RebuildList(GameObject* layout, ScrollRect* scroll) {
  if (!layout) return;
  auto* group = layout->GetComponent<VerticalLayoutGroup>();
  RectTransform* content = layout->GetComponent<RectTransform>();
  if (group && content) {
    const auto rows = group->ActiveChildren();
    // Padding, row heights and the gaps between rows add up: three rows of 40 with spacing 10 and
    // padding 5 + 5 give 10 + 120 + 20 = 150. In a viewport 200 high the content becomes 200.
    float height = group->padding().z + group->padding().w;
    for (const RectTransform* row : rows) height += row->rect().height;
    if (rows.size() > 1) height += group->spacing() * static_cast<float>(rows.size() - 1);
    const RectTransform* viewport = layout->parent() ? layout->parent()->GetComponent<RectTransform>() : nullptr;
    if (viewport && height < viewport->rect().height) height = viewport->rect().height;
    content->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, height);
  }
  if (group) group->Rebuild();
  // Comes last because 1, the top, is relative to the content height set above.
  if (scroll) scroll->SetVerticalNormalizedPosition(1.0f);
}

GameObject* UIPopupPanel::AddRow(GameObject* layout, GameObject* rowTemplate, const std::string& name) {
  if (!layout || !rowTemplate) return nullptr;
  GameObject* row = Instantiate(*rowTemplate, layout);
  row->SetName(name);
  row->SetActive(true);
  return row;
}

void UIPopupPanel::DestroyRowObject(GameObject& row) { Object::DestroyImmediate(&row); }
