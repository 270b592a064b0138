/*
 * Panels, tabs and mOpen share one numbering, the index of the section passed to Build. A tap on a
 * tab is only reported to the page's onChange; the panels switch when Open is called. SetPawn
 * caches the hero and loadout, and Open hands that cached pair to the panel it brings in, so
 * SetPawn has to come first for that panel to get a hero. Calls specific to a panel type go
 * through two helpers that find the concrete class by dynamic_cast.
 */
#include "heroes/advancement/HeroPanelTabs.h"

#include <utility>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "heroes/HeroLoadoutPanel.h"
#include "heroes/advancement/UIModulePawnConstellation.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "ui/framework/UIModule.h"
#include "ui/framework/UnlockableFeatureManager.h"
#include "ui/widgets/UIModuleTabBar.h"

namespace {

// A dynamic_cast of null gives null, so a panel that was not found, like a module of another type,
// passes through both tests and nothing is called.
void SetPanelPawn(UIModule* module, const std::shared_ptr<Wrapper::Pawn>& pawn,
                  const std::shared_ptr<Wrapper::Loadout>& loadout, bool active) {
  if (auto* panel = dynamic_cast<HeroLoadoutPanel*>(module)) panel->SetPawn(pawn, loadout, active);
  else if (auto* board = dynamic_cast<UIModulePawnConstellation*>(module)) board->SetPawn(pawn, loadout, active);
}

void RefreshPanel(UIModule* module) {
  if (auto* panel = dynamic_cast<HeroLoadoutPanel*>(module)) {
    panel->Refresh();
  } else if (auto* board = dynamic_cast<UIModulePawnConstellation*>(module)) {
    board->Refresh();
    board->RefreshHarmonic(false);
  }
}

}  // namespace

void HeroPanelTabs::Build(Object& owner, GameObject& root, const char* tabBarPath, std::span<const Section> sections,
                          int32_t open, std::function<void(int32_t)> onChange) {
  mModules.clear();
  // A path without a panel still takes a slot, holding a null Ref, so that later panels keep the
  // index of their section and tab.
  for (const Section& section : sections) mModules.emplace_back(root.GetComponentAt<UIModule>(section.path));
  // An index outside the sections falls back to the first: with 3 sections, open = 4 or -1 gives
  // 0.
  mOpen = open >= 0 && static_cast<size_t>(open) < mModules.size() ? open : 0;
  mTabBar = Ref<UIModuleTabBar>(root.GetComponentAt<UIModuleTabBar>(tabBarPath));
  UIModuleTabBar* bar = mTabBar.Get();
  if (!bar) return;
  for (size_t i = 0; i < sections.size(); ++i) {
    GameObject* tab = bar->AddButton(Localization::Get(sections[i].captionKey));
    if (!tab) continue;
    tab->SetName(TextFormat::Format("Tab{0}", static_cast<int32_t>(i)));
    if (sections[i].lockedBy != UnlockableFeature::Nothing)
      (void)UnlockableFeatureManager::DoFeatureCheck(tab->GetComponent<Button>(), sections[i].lockedBy, 0);
  }
  bar->RefreshTab(mOpen);
  bar->OnTabChange.AddListener(Ref<Object>(&owner), [change = std::move(onChange)](int index) {
    if (change) change(index);
  });
}

UIModule* HeroPanelTabs::module(int32_t index) const {
  return index >= 0 && static_cast<size_t>(index) < mModules.size() ? mModules[static_cast<size_t>(index)].Get()
                                                                    : nullptr;
}

void HeroPanelTabs::SetPawn(const std::shared_ptr<Wrapper::Pawn>& pawn,
                            const std::shared_ptr<Wrapper::Loadout>& loadout) {
  mPawn = pawn;
  mLoadout = loadout;
  for (size_t i = 0; i < mModules.size(); ++i)
    SetPanelPawn(mModules[i].Get(), mPawn, mLoadout, static_cast<int32_t>(i) == mOpen);
}

void HeroPanelTabs::ShowOpenOnly() {
  if (UIModuleTabBar* bar = mTabBar.Get()) bar->RefreshTab(mOpen);
  for (size_t i = 0; i < mModules.size(); ++i)
    if (UIModule* panel = mModules[i].Get())
      if (static_cast<int32_t>(i) != mOpen) panel->gameObject().SetActive(false);
}

bool HeroPanelTabs::Open(int32_t index) {
  // Tapping the tab that is already open ends here, so its exit and entrance are not replayed.
  if (index < 0 || static_cast<size_t>(index) >= mModules.size() || index == mOpen) return false;
  // The exit has to run before mOpen moves, because module(mOpen) must still find the outgoing
  // panel.
  if (UIModule* current = module(mOpen)) current->TransitionOut();
  mOpen = index;
  if (UIModule* next = module(mOpen)) {
    // The hero is handed over before the entrance starts, so the panel does not come in with the
    // content of an earlier hero.
    SetPanelPawn(next, mPawn, mLoadout, true);
    next->TransitionIn();
  }
  return true;
}

void HeroPanelTabs::Refresh(int32_t index) { RefreshPanel(module(index)); }

void HeroPanelTabs::RefreshAll() {
  for (const Ref<UIModule>& panel : mModules) RefreshPanel(panel.Get());
}
