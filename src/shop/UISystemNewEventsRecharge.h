#pragma once
// UISystemNewEventsRecharge: the recharge offers hub (additive scene "NewEventsRecharge"):
// a column of first-level tabs beside one content area. The disparity, preferential and
// material tabs show the generic offer module (UIModuleEventsRechargeGeneral), whose rows
// one strategy per family fills; the month card, growth plan and selectable products
// tabs show their own panels, nested in the content area as "MonthCard", "GrowthPlan"
// and "SelectableProducts". Opened by its type name with the first-level tag as the
// first argument: the resource panel's recharge button (disparity), the go-to actions
// (tabs 1 to 6) and the month-card task screen (month card).
//
// The current tag is a process-wide static: Show writes it, the screen selects its tab
// when it is ready (the first tab for a tag without a tab: Nothing, Count, or the
// selectable products while that feature is locked). The hub keeps no offer state; the
// caches tell it to redraw through OfferLinks::newEventsRecharge, installed while the
// hub is open and emptied when it closes. Main thread only.

#include <cstdint>
#include <string>

#include "platform/Ref.h"
#include "ui/framework/AnimatedScreen.h"

class GameObject;
class RawImage;
class UIModuleEventsRechargeGeneral;
class UIModuleTabBar;

class UISystemNewEventsRecharge : public AnimatedScreen {
 public:
  static constexpr const char* kSceneName = "NewEventsRecharge";
  static constexpr float kCloseLinger = 2.0f;

  enum class FirstLevelTag : int32_t {
    Nothing = 0,
    UIDisparityBundle = 1,
    UIPreferentialBundle = 2,
    UIMonthCardBundle = 3,
    UIGrowthPlanBundle = 4,
    UIMaterialBundle = 5,
    UISelectableBundle = 6,
    Count = 7,
  };

  // The first-level tab list: its tab buttons carry their tag as tab index.
  class BundleEntry {
   public:
    // Taps the tab of the tag; the first tab when none carries it; nothing without tabs.
    void SelectBundle(int32_t tag);
    int32_t bundlesCount() const;
    // The tab bar's portrait callback: the hero's portrait (its first skin's when it has
    // skins) in portrait slot 4; nothing for a hero the table does not hold.
    static void SetupPortrait(RawImage& image, int32_t heroKind, int32_t index);

    Ref<UIModuleTabBar> mTabBar;
  };

  UISystemNewEventsRecharge() = default;
  static void Show(FirstLevelTag mode);
  static void Register();
  static FirstLevelTag curFirstLevelTag() { return mCurFirstLevelTag; }

  // Shows the content of a tag (1 to 6); any other tag is only stored.
  void SwitchViewer(FirstLevelTag tag);
  void RefreshMonthCard();
  void RefreshSelectableProducts();
  void OnButtonClose();
  // A payment's result, sent by the platform to the hub's object: a failed one is told.
  void OnPurchaseResult(const std::string& text);

  // The action of a paid offer: the catalogue price of the product, else `fallback`.
  static std::string PaidActionText(const std::string& productId, const std::string& fallback);
  // Starts the payment of a paid offer at its catalogue price, its result sent to the
  // open hub; false (the player told) when it cannot start.
  static bool StartPayment(const std::string& productId);

  UIModuleEventsRechargeGeneral* uIModuleEventsRechargeGeneral() const;
  const BundleEntry& bundleEntry() const { return mBundleEntry; }
  GameObject* monthCardPanel() const;
  GameObject* growthPlanPanel() const;
  GameObject* selectableProductsPanel() const;

 protected:
  void Init() override;
  void PostInit() override;
  void AboutToClose() override;
  void OnDestroy() override;

 private:
  void BuildTabs();
  void AddTab(FirstLevelTag tag, const std::string& captionKey, int32_t heroKind, bool (*bubble)());
  void InstallLinks();
  void RemoveLinks();

  static inline FirstLevelTag mCurFirstLevelTag = FirstLevelTag::Nothing;
  BundleEntry mBundleEntry;
  Ref<UIModuleEventsRechargeGeneral> mGeneral;
  Ref<GameObject> mMonthCard, mGrowthPlan, mSelectableProducts;
};
