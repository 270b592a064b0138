#pragma once
// HeroPanelTabs: the tabbed panels of a mode's hero page (the Realm run's and the
// Legion's): the roster's hero panels (gear, skills, jewellery on HeroLoadoutPanel, the
// gem board) found below the page by path, one tab each on the page's tab bar, one panel
// open at a time. The page hands over its hero and the loadout its mode uses on every
// hero change; a tab change plays the open panel's exit and the next one's entrance.
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "platform/Ref.h"
#include "tables/UnlockableFeature.h"
#include "ui/widgets/ViewsForward.h"

class GameObject;
class Object;
class UIModule;
class UIModuleTabBar;

class HeroPanelTabs {
 public:
  // One panel: its path below the page, its tab caption's key and the feature that
  // locks its tab (none: always open).
  struct Section {
    const char* path;
    const char* captionKey;
    UnlockableFeature lockedBy = UnlockableFeature::Nothing;
  };

  // Finds the panels and the tab bar below root, adds the tabs (named "Tab0"...) and
  // sends a tap on tab i to onChange(i). open is the panel shown first.
  void Build(Object& owner, GameObject& root, const char* tabBarPath, std::span<const Section> sections, int32_t open,
             std::function<void(int32_t)> onChange);
  // The hero and loadout go to every panel; only the open one is told it is shown.
  void SetPawn(const std::shared_ptr<Wrapper::Pawn>& pawn, const std::shared_ptr<Wrapper::Loadout>& loadout);
  // Marks the open tab (once the tabs are laid out) and switches the other panels off.
  void ShowOpenOnly();
  // Opens panel index: the open one plays its exit, the next gets the hero and plays its
  // entrance. False (nothing done) for the open index or one outside the panels.
  bool Open(int32_t index);
  // Redraws one panel, or every panel, from its loadout.
  void Refresh(int32_t index);
  void RefreshAll();

  int32_t open() const { return mOpen; }
  UIModule* module(int32_t index) const;

 private:
  std::vector<Ref<UIModule>> mModules;
  Ref<UIModuleTabBar> mTabBar;
  std::shared_ptr<Wrapper::Pawn> mPawn;
  std::shared_ptr<Wrapper::Loadout> mLoadout;
  int32_t mOpen = 0;
};
