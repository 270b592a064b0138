/*
 * Wires up four list widgets: two tab bars, a page turner and a scrolling list, and reports what
 * the player does with the tabs and the list in one status line. PostInit finds each widget by
 * path and skips it when absent, so the blocks don't depend on one another. Listeners are added
 * before the first tab or page is set. Turning a page goes to ShowPage, which redraws the fixed
 * set of cells.
 */
#include "ui/widgets/ListWidgetsShowcase.h"

#include <string>
#include <vector>

#include <fmt/format.h>

#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "ui/widgets/ShowcaseSetup.h"
#include "ui/widgets/UIModuleNewTabBar.h"
#include "ui/widgets/UIModulePageTurner.h"
#include "ui/widgets/UIModuleScrollGrid.h"
#include "ui/widgets/UIModuleTabBar.h"

void ListWidgetsShowcase::Register() {
  auto r = ComponentRegistry::Register<ListWidgetsShowcase>("ListWidgetsShowcase");
  UISystem::AddProperties(r);
}

void ListWidgetsShowcase::PostInit() {
  ShowcaseSetup::OpenBundles(false);
  GameObject& self = gameObject();

  if (auto* bar = ExtensionFunctions::FindInChildren<UIModuleTabBar>(&self, "TabBar")) {
    const std::string captions[] = {Localization::Get("list_tab_heroes"), Localization::Get("list_tab_gear"),
                                    Localization::Get("list_tab_quests"), Localization::Get("list_tab_shop")};
    // The buttons are named Tab0 to Tab3, which lets them be found by name whatever the language
    // of their captions.
    for (int i = 0; i < 4; ++i)
      if (GameObject* tab = bar->AddButton(captions[i])) tab->SetName(fmt::format("Tab{0}", i));
    bar->OnTabChange.AddListener(Ref<Object>(this), [this, bar](int index) {
      // The caption is read back from the button, so the local captions array need not outlive
      // this method.
      SetStatus(TextFormat::Format(Localization::Get("list_status_tab"), bar->GetTabButton(index)->title()));
    });
    bar->RefreshTab(0);
  }
  if (auto* bar = ExtensionFunctions::FindInChildren<UIModuleNewTabBar>(&self, "NewTabBar")) {
    const std::vector<std::string> captions = {Localization::Get("list_tab_daily"),
                                               Localization::Get("list_tab_weekly"),
                                               Localization::Get("list_tab_events")};
    for (int i = 0; i < 3; ++i)
      if (UIModuleNewTabBar::TabButton* tab = bar->AddButton1(i, -1, captions[static_cast<std::size_t>(i)]))
        tab->mGO->SetName(fmt::format("Tab{0}", i));
    // Tab 2 is locked and its text replaced after it was added; the captions list still holds its
    // first caption.
    if (UIModuleNewTabBar::TabButton* locked = bar->GetTabButton(2)) {
      locked->SetLocked(true);
      locked->SetText(Localization::Get("list_tab_locked"));
    }
    // The captions are captured by copy because the listener runs after the local vector has gone.
    // The tag is the index given to AddButton1, and the range check keeps any other value from
    // indexing past the three captions.
    bar->OnTabChange.AddListener(Ref<Object>(this), [this, captions](int tag) {
      if (tag >= 0 && tag < static_cast<int>(captions.size()))
        SetStatus(TextFormat::Format(Localization::Get("list_status_tab"), captions[static_cast<std::size_t>(tag)]));
    });
    bar->SelectTabIndexDefault();
  }
  if (auto* turner = ExtensionFunctions::FindInChildren<UIModulePageTurner>(&self, "Paged/PageTurner")) {
    turner->OnPageTurn.AddListener(Ref<Object>(this), [this](int page) { ShowPage(page); });
    turner->Setup(0, kItemCount, kItemsPerPage);
    // The first page is drawn directly, so the cells are right whether or not Setup raises
    // OnPageTurn.
    ShowPage(turner->currentPage());
  }
  if (GameObject* content = ExtensionFunctions::FindInChildren(&self, "ScrollGridList/Viewport/Content")) {
    for (int i = 0; i < content->childCount(); ++i) {
      GameObject* entry = content->GetChild(i);
      // Entries count from 0 but are named from 1. Both callbacks below hold their own copy of the
      // name, since this one ends with the loop pass.
      const std::string name = TextFormat::Format(Localization::Get("list_entry_name"), i + 1);
      if (Text* label = ExtensionFunctions::FindInChildren<Text>(entry, "Label")) label->SetText(name);
      if (auto* grid = entry->GetComponent<UIModuleScrollGrid>())
        grid->AddCallback(
            [this, name] { SetStatus(TextFormat::Format(Localization::Get("list_status_tap"), name)); },
            [this, name] { SetStatus(TextFormat::Format(Localization::Get("list_status_press"), name)); });
    }
  }
  // Comes last, to clear any status that choosing the first tabs above may have written.
  SetStatus("");
}

void ListWidgetsShowcase::ShowPage(int page) {
  GameObject* items = ExtensionFunctions::FindInChildren(&gameObject(), "Paged/Items");
  if (!items) return;
  for (int i = 0; i < items->childCount(); ++i) {
    GameObject* cell = items->GetChild(i);
    // Cells are reused for every page: cell 0 of page 1 stands for item kItemsPerPage, and its
    // label shows that number plus one.
    const int item = page * kItemsPerPage + i;
    // Hides the cells beyond the page size, those past the last item on a partly filled final
    // page, and all of them when the page is negative.
    const bool shown = page >= 0 && i < kItemsPerPage && item < kItemCount;
    cell->SetActive(shown);
    // A hidden cell keeps its old label, which is rewritten when the cell is next shown.
    if (Text* label = ExtensionFunctions::FindInChildren<Text>(cell, "Label"); label && shown)
      label->SetText(TextFormat::Format(Localization::Get("list_item_name"), item + 1));
  }
}

void ListWidgetsShowcase::SetStatus(const std::string& text) {
  // The label is looked up on each call, and a screen without one drops the text silently.
  if (Text* status = ExtensionFunctions::FindInChildren<Text>(&gameObject(), "Status")) status->SetText(text);
}
