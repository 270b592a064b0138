#pragma once
// UISystemPurchaseMonthlyBundle: the monthly bundles (additive scene
// "PurchaseMonthlyBundle"), one entry per MonthlyBundleTable row from the layout's
// "Template": the title, the main content's icon and two lines naming the main and the
// sub content with their sprites. A bundle can be bought once per month of service: a
// record of the current month shows the entry's mask, its button still answering with
// the limit message; a record of another month counts as none. Opened by its type name.

#include <memory>
#include <string>
#include <vector>

#include "shop/BundleOfferList.h"
#include "tables/MonthlyBundleTable.h"

class UISystemPurchaseMonthlyBundle : public BundleOfferList {
 public:
  static constexpr const char* kSceneName = "PurchaseMonthlyBundle";

  static void Show();
  static void Register();

  const std::vector<std::shared_ptr<MonthlyBundleTable::Data>>& rows() const { return mRows; }

 protected:
  const char* screenName() const override;
  int32_t RowCount() const override { return static_cast<int32_t>(mRows.size()); }
  std::string TemplateName(int32_t) const override { return "Template"; }
  std::vector<std::string> TemplateNames() const override { return {"Template"}; }
  void FillEntry(GameObject& entry, int32_t row) override;
  bool CanPurchaseRow(int32_t row) const override;
  bool ShutsSoldEntries() const override { return false; }
  std::string ProductId(int32_t row) const override;
  // The table lists no price: the catalogue's.
  float Price(int32_t row) const override;
  void Init() override;

 private:
  std::vector<std::shared_ptr<MonthlyBundleTable::Data>> mRows;
};
