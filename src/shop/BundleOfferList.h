#pragma once
// BundleOfferList: the screen shared by the fixed bundle lists (the monthly bundles and
// the disparity bundles): one entry per table row in table order, built once per opening
// before the first draw from the content layout's template for the row, each entry told
// whether its bundle can still be bought from the account's recharge record of the
// bundle's product id. A tap on an entry that can no longer be bought says
// "monthly_bundle_limit_reach" (OK only); one that can be bought starts the store's
// payment for the product. The background closes the screen. The two screens differ only
// in what they read and fill, given by the thin classes over this one. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Ref.h"
#include "ui/framework/AnimatedScreen.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

class Button;
class GameObject;
class UIModuleGridAnimation;

class BundleOfferList : public AnimatedScreen {
 public:
  static constexpr float kCloseLinger = 2.0f;
  static constexpr const char* kContentPath = "Window/Scroll/Viewport/Content";

  // One entry: its row (the index into the screen's rows), its widgets and whether its
  // bundle could be bought when it was built.
  struct OptionEntry {
    int32_t row = 0;
    Ref<GameObject> root, mask, button;
    bool purchasable = true;
  };

  BundleOfferList();

  const std::vector<OptionEntry>& entries() const { return mEntries; }
  // Whether the row's bundle can be bought now (read afresh from the recharge records).
  bool CanPurchase(int32_t row) const { return CanPurchaseRow(row); }
  // The entry's purchase button.
  void OnButtonPurchase(int32_t row);

  // The shared limit message, OK only.
  static void ShowLimitReached();
  // The payment's answer ("STATUS PRODUCTID"): a failure is said; success and cancel need
  // no word (the server's record update follows a purchase).
  void OnPurchaseResult(const std::string& text);

  Ref<UIRuntimeSpriteHolder> runtimeSprites;

 protected:
  // What a concrete list reads and fills.
  virtual const char* screenName() const = 0;
  virtual int32_t RowCount() const = 0;
  // The template child name of the content layout for the row; empty for none.
  virtual std::string TemplateName(int32_t row) const = 0;
  // Every template name the list's rows can use (hidden when the screen initialises).
  virtual std::vector<std::string> TemplateNames() const = 0;
  virtual void FillEntry(GameObject& entry, int32_t row) = 0;
  virtual bool CanPurchaseRow(int32_t row) const = 0;
  // A list whose sold entries are also shut (the mask is always shown for them).
  virtual bool ShutsSoldEntries() const = 0;
  virtual std::string ProductId(int32_t row) const = 0;
  virtual float Price(int32_t row) const = 0;

  void Init() override;
  Routine Preparation() override;

 private:
  void Build();
  void RefreshAvailability(OptionEntry& entry);
  void OnButtonClose();

  std::vector<OptionEntry> mEntries;
  Ref<GameObject> mContent;
  Ref<UIModuleGridAnimation> mGridAnimation;
};
