/*
 * Draws a periodical bundle on its option row and answers a tap on it, both branching on whether
 * the money type is Free.
 */
#include "shop/PeriodicalOffer.h"

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "net/ServerRequest.h"
#include "shop/OptionEntry.h"
#include "ui/framework/UISystemPopupBox.h"

namespace PeriodicalOffer {

void Fill(OptionEntry& entry, const PeriodicalBundleTable::Data& row) {
  entry.SetItems(row.mItems);
  entry.SetDiscount(row.mDiscount);
  if (row.mMoneyType == PeriodicalBundleMoneyType::Free) {
    entry.SetBtnText(TextFormat::Format(Localization::Get("periodbundle_free")));
    entry.SetBubbleActive(true);
  } else {
    entry.SetPaidAction(row.mProductId);
  }
}

Tap Take(const PeriodicalBundleTable::Data& row, int32_t left) {
  // Checked before the money type, so a free bundle with no takes left sends no request.
  if (left < 1) {
    if (UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get("monthly_bundle_limit_reach")))
      box->SetButtonLayout(1);
    return Tap::NoneLeft;
  }
  if (row.mMoneyType != PeriodicalBundleMoneyType::Free) return Tap::Paid;
  ServerRequest::RequestPurchaseBundle(row.mProductId);
  // Claimed means the request was issued, not that a reply has arrived.
  return Tap::Claimed;
}

}  // namespace PeriodicalOffer
