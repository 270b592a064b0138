/*
 * Gives the purchase popups their common wiring, balance lookup and money texts. Only InitCommon
 * and OnButtonClose act on the popup itself; the rest are static helpers.
 */
#include "shop/PurchasePopup.h"

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/AccountInfo.h"
#include "state/LocalPlayer.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/framework/WidgetRefs.h"

void PurchasePopup::InitCommon(std::string_view titleKey) {
  GameObject& root = gameObject();
  (void)ButtonBinding::Bind(*this, &root, "Background", &PurchasePopup::OnButtonClose, mName);
  (void)ButtonBinding::Bind(*this, &root, "Window/ButtonClose", &PurchasePopup::OnButtonClose, mName);
  WidgetRefs::SetCaption(&root, "Window/Title", titleKey);
}

void PurchasePopup::OnButtonClose() {
  // The background and the button both lead here, so a second tap during the linger must not start
  // another close.
  if (!closing()) Close(kCloseLinger);
}

int64_t PurchasePopup::Money(int32_t index) {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  // With two moneys held, index 1 reads the second and index 2 gives 0, which callers see as an
  // empty balance.
  if (!account || index < 0 || static_cast<std::size_t>(index) >= account->mMoney.size()) return 0;
  return account->mMoney[static_cast<std::size_t>(index)];
}

std::string PurchasePopup::CostText(int32_t moneyIndex, int64_t price) {
  return TextFormat::Format(" <sprite name=\"money_{0}\"> {1} ", moneyIndex, price);
}

std::string PurchasePopup::ShortfallText(int32_t moneyIndex) {
  // The inner Format builds the sprite text, which then fills {0} of the localized sentence.
  return TextFormat::Format(Localization::Get("purchase_not_enough_money"),
                            TextFormat::Format("<sprite name=\"money_{0}\">", moneyIndex));
}

void PurchasePopup::Notice(const std::string& text) {
  if (UISystemPopupBox* box = UISystemPopupBox::Show(text)) box->SetButtonLayout(1);
}
