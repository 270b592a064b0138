/*
 * Lists the help guides by catalog, one tab per catalog, and passes a tapped guide's type to the
 * openGuide hook. Show loads the scene; Init finds the tab bar and the list parts, and PostInit
 * then shows the first catalog. Each tab change goes through ShowCatalog, which discards the old
 * entries and builds new ones from the guide table.
 */
#include "tutorial/UISystemHelpManual.h"

#include <iterator>
#include <string>
#include <utility>

#include "core/Localization.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/LayoutGroup.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/ScrollRect.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/widgets/EntryListParts.h"
#include "ui/widgets/UIModuleGridAnimation.h"
#include "ui/widgets/UIModuleTabBar.h"
#include "ui/widgets/UISystemTray.h"

UISystemHelpManual::UISystemHelpManual() = default;
UISystemHelpManual::~UISystemHelpManual() = default;

void UISystemHelpManual::Register() {
  auto r = ComponentRegistry::Register<UISystemHelpManual>("UISystemHelpManual");
  UISystem::AddProperties(r);
  RegisteredScreen::RegisterShow("UISystemHelpManual", [](const RegisteredScreen::ShowArguments&) { Show(); });
}

void UISystemHelpManual::Show() { (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

// Rows keep the order in which the table returns them, and null rows are skipped, so callers may
// use each pointer unchecked.
std::vector<std::shared_ptr<const GuideTable::Data>> UISystemHelpManual::RowsOf(GuideCatalog catalog) {
  std::vector<std::shared_ptr<const GuideTable::Data>> rows;
  for (const auto& [type, row] : GuideTable::GetAll()) {
    (void)type;
    if (row && row->mCatalog == catalog) rows.push_back(row);
  }
  return rows;
}

void UISystemHelpManual::Init() {
  GameObject& root = gameObject();
  UIModuleTabBar* tabs = root.GetComponentAt<UIModuleTabBar>("TabBar");
  mTabBar = Ref<UIModuleTabBar>(tabs);
  if (tabs) {
    GameObject& bar = tabs->gameObject();
    // The caption of tab i is "guide_catalog_" followed by i.
    const std::string captions[] = {Localization::Get("guide_catalog_0"), Localization::Get("guide_catalog_1"),
                                    Localization::Get("guide_catalog_2"), Localization::Get("guide_catalog_3")};
    // Stops the build if a catalog is added without a caption, which the loop below would
    // otherwise read past the end of the array.
    static_assert(std::size(captions) == Catalogs.size());
    for (int i = 0; i < static_cast<int>(Catalogs.size()); ++i) {
      // Tabs are matched by child position, so the bar's children must be in the order of
      // Catalogs. A missing tab or label is passed over.
      GameObject* tab = bar.GetChild(i);
      if (Text* label = tab ? tab->GetComponentAt<Text>("Label") : nullptr) label->SetText(captions[i]);
    }
    tabs->OnTabChange.AddListener(Ref<Object>(this), [this](int index) { OnTabChanged(index); });
  } else {
    // The screen still works without tabs: PostInit shows the first catalog regardless.
    Log::Error("UISystemHelpManual: no tab bar at TabBar");
  }
  if (Text* title = root.GetComponentAt<Text>("Header/Title")) title->SetText(Localization::Get("help_manual_title"));
  if (Text* back = root.GetComponentAt<Text>("ButtonReturn/Label"))
    back->SetText(Localization::Get("help_manual_return"));
  if (Button* back = root.GetComponentAt<Button>("ButtonReturn"))
    back->onClick().AddListener(Ref<Object>(this), [this] { OnButtonReturn(); });
  mList = EntryListParts::Find(root, "UISystemHelpManual");
}

void UISystemHelpManual::PostInit() {
  // The tab is selected without its callback: the catalog is shown here.
  if (UIModuleTabBar* tabs = mTabBar.Get()) tabs->RefreshTab(0);
  ShowCatalog(Catalogs[0]);
}

void UISystemHelpManual::ShowCatalog(GuideCatalog catalog) {
  mCatalog = catalog;
  // Removed immediately so that the old entries are no longer in the layout when it is rebuilt
  // below.
  for (const Entry& entry : mEntries)
    if (GameObject* go = entry.root()) Object::DestroyImmediate(go);
  mEntries.clear();

  GameObject* layout = mList.layout.Get();
  const GameObject* source = mList.entryTemplate.Get();
  // The old entries are already gone here, so a missing layout or template leaves an empty list.
  if (!layout || !source) return;
  for (const auto& row : RowsOf(catalog)) {
    GameObject* go = Instantiate(*source, layout);
    if (!go) continue;
    // Numbered by the entries built so far: Entry0, Entry1 and so on, starting again for each
    // catalog.
    go->SetName("Entry" + std::to_string(mEntries.size()));
    go->SetActive(true);
    if (Text* label = go->GetComponentAt<Text>("Label")) label->SetText(Localization::Get(row->mTitle));
    // The listener captures a copy of the type and is tied to the entry's own object, so it needs
    // neither the table row nor the screen.
    const GuideType type = row->mType;
    if (Button* button = go->GetComponent<Button>())
      button->onClick().AddListener(Ref<Object>(go), [type] { OnEntryTapped(type); });
    mEntries.push_back(Entry{type, Ref<GameObject>(go)});
  }
  // The layout is rebuilt before the scroll position is set and the animation starts, so both work
  // with the new entries in place.
  for (LayoutGroup* group : layout->GetComponents<LayoutGroup>()) group->Rebuild();
  if (ScrollRect* scroll = mList.scroll.Get()) scroll->SetVerticalNormalizedPosition(1.0f);
  if (UIModuleGridAnimation* animation = mList.animation.Get()) animation->PlayTransitionIn();
}

void UISystemHelpManual::OnTabChanged(int index) {
  // With four catalogs only 0 to 3 pass; any other index leaves the current list as it is.
  if (index < 0 || index >= static_cast<int>(Catalogs.size())) return;
  ShowCatalog(Catalogs[static_cast<size_t>(index)]);
}

void UISystemHelpManual::OnEntryTapped(GuideType type) {
  // A tap does nothing while no hook is set.
  if (openGuide) openGuide(type);
}

// The return to the castle is requested even when the screen is already closing; only the close
// itself is guarded against repeating.
void UISystemHelpManual::OnButtonReturn() {
  if (!closing()) Close(kCloseLinger);
  UISystemTray::BackToCastle();
}

// Closes with the same linger as the return button but does not ask for the castle.
void UISystemHelpManual::OutOfView() {
  if (!closing()) Close(kCloseLinger);
}
