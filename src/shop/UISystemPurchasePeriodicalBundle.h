#pragma once
// UISystemPurchasePeriodicalBundle: the daily, weekly and monthly bundles (additive scene
// "PurchasePeriodicalBundle"), one page per period behind the tab bar ("Tab0" daily,
// "Tab1" weekly, "Tab2" monthly). Each selection builds its page anew from the tables
// and the recharge records: one entry per PeriodicalBundleTable row of the period, with
// its items, its purchases left in the current period, its VIP points and, at the page's
// foot, the time to the period's reset as it stood when the page was built ("-" once
// the day has ended before the server's calendar has moved on).
//
// A free bundle (money type 0) is taken with a request of its own (3025; the account
// cache reads the reply and the record update); a paid one starts the store's payment.
// A bundle with no purchase left says "monthly_bundle_limit_reach". The daily tab and
// each free entry with a take left carry a bubble, re-read every 0.3 s; the labels and
// masks wait for the next selection. Opened by its type name from the classic recharge
// list.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Ref.h"
#include "tables/PeriodicalBundleTable.h"
#include "ui/framework/AnimatedScreen.h"

class GameObject;
class Text;
class UIModuleGridAnimation;
class UIModuleTabBar;

class UISystemPurchasePeriodicalBundle : public AnimatedScreen {
 public:
  static constexpr const char* kSceneName = "PurchasePeriodicalBundle";
  static constexpr float kCloseLinger = 2.0f;
  static constexpr int kPageCount = 3;
  static constexpr std::array<PeriodicalBundleSubType, kPageCount> mBundleTypes = {
      PeriodicalBundleSubType::Daily, PeriodicalBundleSubType::Weekly, PeriodicalBundleSubType::Monthly};

  // One bundle of the shown page.
  struct OptionEntry {
    std::shared_ptr<const PeriodicalBundleTable::Data> mData;
    Ref<GameObject> root, mask, button, vip;
    Ref<Text> title, price, left, vipPoint, buttonLabel;

    // Purchases left in the current period of the row's type (negative when the record
    // counts more than the limit).
    int32_t LeftPurchaseTimes() const;
    void Refresh(std::shared_ptr<const PeriodicalBundleTable::Data> row);
    void RefreshAvailability();
  };

  UISystemPurchasePeriodicalBundle();
  static void Show();
  static void Register();

  // A free daily bundle can still be taken today; never while the feature is locked.
  static bool CanBuyAnyFreeBundle();
  // "-" for a span already over.
  static std::string GetNextRefreshTimeString(PeriodicalBundleSubType type);

  void OnTabChange(int index);
  // Builds the current page anew.
  void Refresh();
  void OnButtonPurchase(std::size_t entry);
  // The store's answer to a paid bundle's payment.
  void OnPurchaseResult(const std::string& text);

  int tab() const { return mTab; }
  const std::vector<OptionEntry>& entries() const { return mEntries[static_cast<std::size_t>(mTab)]; }

 protected:
  void Init() override;
  Routine Preparation() override;

 private:
  struct Page {
    Ref<GameObject> root, content, entryTemplate;
    Ref<UIModuleGridAnimation> grid;
    Ref<Text> nextReset;
  };

  void OnButtonClose();

  int mTab = 0;
  bool mBuilt = false;
  std::array<Page, kPageCount> mPages;
  std::array<std::vector<OptionEntry>, kPageCount> mEntries;
  Ref<UIModuleTabBar> mTabBar;
};
