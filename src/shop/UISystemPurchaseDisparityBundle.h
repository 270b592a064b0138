#pragma once
// UISystemPurchaseDisparityBundle: the disparity bundles (additive scene
// "PurchaseDisparityBundle"), one entry per DisparityBundleTable row from the layout's
// template "Template_<style>" (styles 0 to 4; any other style falls back to
// "Template_0"): the name, the items, the bonus multiplier, the purchase limit of 1 and
// the VIP points (their block hidden without points). A bundle can be bought once in
// all: once its record counts a purchase the entry's button is shut and its sold mask
// shown. Opened by its type name from the classic recharge list.

#include <memory>
#include <string>
#include <vector>

#include "shop/BundleOfferList.h"
#include "tables/DisparityBundleTable.h"

class UISystemPurchaseDisparityBundle : public BundleOfferList {
 public:
  static constexpr const char* kSceneName = "PurchaseDisparityBundle";
  static constexpr int32_t kStyleCount = 5;

  static void Show();
  static void Register();

  // The template a style uses: its own for 0 to 4, else the first.
  static std::string TemplateForStyle(int32_t style);

  const std::vector<std::shared_ptr<DisparityBundleTable::Data>>& rows() const { return mRows; }

 protected:
  const char* screenName() const override;
  int32_t RowCount() const override { return static_cast<int32_t>(mRows.size()); }
  std::string TemplateName(int32_t row) const override;
  std::vector<std::string> TemplateNames() const override;
  void FillEntry(GameObject& entry, int32_t row) override;
  bool CanPurchaseRow(int32_t row) const override;
  bool ShutsSoldEntries() const override { return true; }
  std::string ProductId(int32_t row) const override;
  float Price(int32_t row) const override;
  void Init() override;

 private:
  std::vector<std::shared_ptr<DisparityBundleTable::Data>> mRows;
};
