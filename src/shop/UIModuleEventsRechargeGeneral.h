#pragma once
// UIModuleEventsRechargeGeneral: the recharge offers hub's generic offer module: a title,
// a refresh-time label, an optional row of second-level tabs, a background and
// description picture per first-level tag, and a list of offer rows (OptionEntry) made
// from the "Template" of its option layout (the frame, OptionListFrame, is shared with
// the events hub's event module). Each offer family is a strategy object
// (disparity, preferential, material) created in Init and called by its own type: the
// strategies share no base. ShowMode(tag) rebuilds the rows of a family from scratch;
// RefreshPreferentialBundle re-checks the rows' availability after a free claim, while
// the preferential family is shown.
//
// Children: "Title", "RefreshTime" (a Text, hidden while no countdown runs), "Catagory"
// with its "TabBar", "Background" (RawImage), "TopBorder", "Description" (RawImage),
// "Options/Viewport/Layout" with the row "Template", and the inactive "Inspector": one
// picture set per first-level tag, named by the tag's number (see OptionListFrame).
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shop/CatagoryItem.h"
#include "shop/OptionEntry.h"
#include "shop/OptionListFrame.h"
#include "shop/UISystemNewEventsRecharge.h"
#include "ui/framework/UIModule.h"

class ModuleEventsRechargeDisparityBundle;
class ModuleEventsRechargeMaterialBundle;
class ModuleEventsRechargePreferentialBundle;
class TabBarButton;
class UIModuleTabBar;

class UIModuleEventsRechargeGeneral : public UIModule {
 public:
  using FirstLevelTag = UISystemNewEventsRecharge::FirstLevelTag;

  enum class SecondLevelTag : int32_t {
    Nothing = 0,
    UIPeriodicalBundleWeekly = 1,
    UIPeriodicalBundleMonthly = 2,
    Count = 3,
  };

  // One second-level tab; its index is its SecondLevelTag.
  using CatagoryItem = ::CatagoryItem;

  // The countdown repeats every this many seconds of unscaled time.
  static constexpr float kRefreshTimeInterval = 5.0f;

  UIModuleEventsRechargeGeneral();
  ~UIModuleEventsRechargeGeneral() override;

  void ShowMode(FirstLevelTag tag);
  void SwitchTag(FirstLevelTag first, SecondLevelTag second);
  void ClearEntries();
  void ChangeBackground(FirstLevelTag tag);
  // Null or empty items hide the tab area; an index other than -1 taps the tab of
  // that tag.
  void SetCatagoryItems(const std::vector<CatagoryItem>* items, int32_t index);
  void UpdateTitle(const std::string& text);
  // An empty text hides the label.
  void UpdateRefreshTime(const std::string& text);
  // Shows or hides the label; false also stops the running countdown.
  void SetRefreshTimeActive(bool active);
  // Stops the running countdown and starts one that writes the text the function gives,
  // at once and then every kRefreshTimeInterval seconds while the module is shown.
  void StartUpdateRefreshTime(std::function<std::string()> text);
  void StartUpdateRefreshTime(std::function<std::string(int32_t)> text, int32_t value);
  void RefreshPreferentialBundle();

  FirstLevelTag curFirstLevelTag() const { return mCurFirstLevelTag; }
  const std::vector<std::unique_ptr<OptionEntry>>& entries() const { return mFrame.entries(); }
  ModuleEventsRechargeDisparityBundle* disparity() const { return mDisparity.get(); }
  ModuleEventsRechargePreferentialBundle* preferential() const { return mPreferential.get(); }
  ModuleEventsRechargeMaterialBundle* material() const { return mMaterial.get(); }
  UIModuleTabBar* catagoryTabBar() const { return mFrame.catagoryTabBar(); }
  bool refreshTimeRunning() const { return static_cast<bool>(mRefreshTask); }

  void Init() override;
  static void Register();

 protected:
  void Tick(float deltaTime) override;

 private:
  // A shown row from the template under the layout, filled by the family's strategy.
  template <class Strategy>
  void AddEntry(Strategy& strategy, int32_t index);
  void Activate(FirstLevelTag tag);

  OptionListFrame mFrame;
  std::function<std::string()> mRefreshTask;
  float mRefreshElapsed = 0.0f;
  std::unique_ptr<ModuleEventsRechargeDisparityBundle> mDisparity;
  std::unique_ptr<ModuleEventsRechargePreferentialBundle> mPreferential;
  std::unique_ptr<ModuleEventsRechargeMaterialBundle> mMaterial;
  FirstLevelTag mCurFirstLevelTag = FirstLevelTag::Nothing;
  bool mInitDone = false;
};
