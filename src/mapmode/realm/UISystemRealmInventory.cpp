/*
 * Lists the run's unworn gear on two tabs and opens a detail screen for a tapped piece. Init binds
 * the widgets and their callbacks, then PostInit selects the stored tab and fills the list. Each
 * tab change stores the tab and calls RefreshList, which filters and sorts the run's pool anew
 * through Listed. The stored tab also decides which detail screen a tap opens.
 */
#include "mapmode/realm/UISystemRealmInventory.h"

#include <algorithm>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/RealmGearView.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "state/LocalRealm.h"
#include "tables/GearType.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/widgets/UIModuleGearListing.h"
#include "ui/widgets/UIModuleTabBar.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace {

// Indexed by the Tab value, so the order must follow the enum and there must be a caption for each
// tab up to Count.
constexpr const char* kTabCaptions[] = {"inventory_tab_gear", "inventory_tab_gem"};

// Types other than gem, weapon and armour appear on neither tab.
bool OnTab(GearType type, UISystemRealmInventory::Tab tab) {
  if (tab == UISystemRealmInventory::Tab::Gem) return type == GearType::Gem;
  return type == GearType::Weapon || type == GearType::Armor;
}

// Compares instead of subtracting, so values far apart cannot overflow.
int Order(int64_t a, int64_t b) { return a < b ? -1 : a > b ? 1 : 0; }

}  // namespace

void UISystemRealmInventory::Register() {
  using S = UISystemRealmInventory;
  auto r = ComponentRegistry::Register<S>("UISystemRealmInventory");
  UISystem::AddProperties(r).Property("runtimeSprites", &S::runtimeSprites);
  RegisteredScreen::RegisterShow("UISystemRealmInventory", [](const RegisteredScreen::ShowArguments&) { Show(); });
}

void UISystemRealmInventory::Show() { (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

// Type, sub type and kind run upwards; rarity and the sum of level and quality run downwards,
// which is why a and b are swapped there. With all earlier keys equal, level 10 with quality 2
// (12) comes before level 8 with quality 3 (11).
int UISystemRealmInventory::Compare(const Wrapper::Gear& a, const Wrapper::Gear& b) {
  if (int c = Order(static_cast<int64_t>(a.type()), static_cast<int64_t>(b.type()))) return c;
  if (int c = Order(a.subType(), b.subType())) return c;
  if (int c = Order(b.rarity(), a.rarity())) return c;
  if (int c = Order(b.level() + b.quality(), a.level() + a.quality())) return c;
  return Order(a.kind(), b.kind());
}

std::vector<UISystemRealmInventory::GearPtr> UISystemRealmInventory::Listed(const std::vector<GearPtr>& gears,
                                                                            Tab tab) {
  std::vector<GearPtr> listed;
  // Null entries are dropped here because the comparer below dereferences both pointers.
  for (const GearPtr& gear : gears)
    if (gear && gear->obtainStatus() <= 0 && OnTab(gear->type(), tab) && gear->equipPawnId() == 0)
      listed.push_back(gear);
  // Pieces that compare equal keep their order from the pool, so a refresh does not shuffle them.
  std::stable_sort(listed.begin(), listed.end(),
                   [](const GearPtr& a, const GearPtr& b) { return Compare(*a, *b) < 0; });
  return listed;
}

void UISystemRealmInventory::Init() {
  GameObject& root = gameObject();
  mTabBar = Ref<UIModuleTabBar>(root.GetComponentAt<UIModuleTabBar>("Window/TabBar"));
  mGearList = Ref<UIModuleGearListing>(root.GetComponentAt<UIModuleGearListing>("Window/Content"));
  if (Text* title = root.GetComponentAt<Text>("Window/Title"))
    title->SetText(Localization::Get("realm_inventory_title"));
  if (Text* empty = root.GetComponentAt<Text>("Window/EmptyHint"))
    empty->SetText(Localization::Get("realm_inventory_empty"));
  if (Button* close = root.GetComponentAt<Button>("Window/ButtonClose"))
    close->onClick().AddListener(Ref<Object>(this), [this] { OnButtonClose(); });
  if (UIModuleTabBar* bar = mTabBar.Get()) {
    for (int index = 0; index < static_cast<int>(Tab::Count); ++index)
      if (GameObject* tab = bar->AddButton(Localization::Get(kTabCaptions[index])))
        tab->SetName(TextFormat::Format("Tab{0}", index));
    bar->OnTabChange.AddListener(Ref<Object>(this), [this](int index) { OnTabChange(index); });
  }
  if (UIModuleGearListing* list = mGearList.Get()) {
    // The order is the screen's own, made before the list gets the gear.
    list->SetSortComparer(nullptr);
    list->SetTapEntryCallback([this](const std::shared_ptr<Wrapper::Gear>& gear) { OnTapGear(gear); });
  }
}

void UISystemRealmInventory::PostInit() {
  // The list is filled separately below, so it also appears when the scene has no tab bar.
  if (UIModuleTabBar* bar = mTabBar.Get()) bar->RefreshTab(static_cast<int>(mTab));
  RefreshList();
}

void UISystemRealmInventory::OnTabChange(int index) {
  // The range is checked before the cast, so mTab always holds a real tab and an unknown index
  // keeps the current one.
  if (index < 0 || index >= static_cast<int>(Tab::Count)) return;
  mTab = static_cast<Tab>(index);
  RefreshList();
}

void UISystemRealmInventory::RefreshList() {
  UIModuleGearListing* list = mGearList.Get();
  if (!list) return;
  const std::vector<GearPtr> listed = Listed(LocalRealm::gears(), mTab);
  // A span cannot convert its elements, so the pointers are copied into a vector of the list's
  // element type; the pieces themselves are shared.
  const std::vector<std::shared_ptr<Wrapper::Gear>> shown(listed.begin(), listed.end());
  list->Refresh(std::span<const std::shared_ptr<Wrapper::Gear>>(shown), true);
  // The list's placeholder stands for an empty tab; the hint says why.
  if (GameObject* hint = gameObject().Find("Window/EmptyHint")) hint->SetActive(shown.empty());
}

void UISystemRealmInventory::OnTapGear(const std::shared_ptr<Wrapper::Gear>& gear) const {
  if (!gear) return;
  // value1 1: the piece is a run record, looked up in the run's gear.
  const RegisteredScreen::ShowArguments arguments{gear->id(), 1, 0};
  // The tab is enough to choose the screen, because OnTab lets only gems onto the gem tab.
  if (mTab == Tab::Gem) RegisteredScreen::OpenScene("UISystemItemDetailGem", "ItemDetailGem", arguments);
  else RegisteredScreen::OpenScene("UISystemItemDetailGear", "ItemDetailGear", arguments);
}

void UISystemRealmInventory::OnButtonClose() {
  // A second tap while the screen is already closing does nothing.
  if (!closing()) Close(closeLinger);
}
