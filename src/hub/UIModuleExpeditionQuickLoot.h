#pragma once
// UIModuleExpeditionQuickLoot: the expedition screen's quick-loot menu (child
// "QuickLoot", hidden until opened). It sells, for money index 1, the loot the chapter's
// running expedition would gather in a number of hours; the options (hours and price
// rate) come from the server's expedition module and are made from the hidden
// "Window/Options/Template" at the first opening. Tapping an option checks the price
// and asks first; PickOption buys at once. The purchase (1006) is answered to the
// expedition screen. Main thread only.

#include <cstdint>
#include <vector>

#include "platform/Ref.h"
#include "ui/framework/AnimatedPanel.h"

namespace DataStructure {
class ExpeditionInstance;
}
class GameObject;
class Text;

class UIModuleExpeditionQuickLoot : public AnimatedPanel {
 public:
  class OptionEntry {
   public:
    Ref<GameObject> mRoot;
    Ref<Text> mSpan;
    Ref<Text> mPriceLabel;
    int16_t mIndex = 0;
    int32_t mPrice = 0;
  };

  // The price of `hours` of the expedition's loot: rate x hours x crew boost x level x
  // catalog x factor, in single precision from left to right, rounded up.
  static int32_t OptionPrice(const DataStructure::ExpeditionInstance& expedition, int32_t catalog, int16_t hours,
                             float factor);
  static int32_t OptionPrice(float rate, int16_t hours, float boost, int32_t level, int32_t catalog, float factor);
  // Whether money index 1 covers the price; otherwise "purchase_not_enough_money" shows.
  static bool AffordableInMoney1(int64_t price);

  void Show(int32_t chapter);
  // Buys the option at once, without asking.
  void PickOption(int index);
  void OnTapOption(int index);

  void Init() override;

  int32_t chapter() const { return mChapter; }
  const std::vector<OptionEntry>& entries() const { return mEntries; }

  static void Register();

 private:
  void SetupOnce();
  void SetupOption(OptionEntry& entry);

  Ref<GameObject> mLayout;
  Ref<GameObject> mTemplate;
  bool mInitialized = false;
  int32_t mChapter = 0;
  std::vector<OptionEntry> mEntries;
};
