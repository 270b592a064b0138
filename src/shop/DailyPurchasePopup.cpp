/*
 * Asks for one more purchase of the day and sends it when the player agrees. Init takes the count
 * once and words the question from it; OnButtonConfirm uses the same count, so the price tested
 * against the money is the one shown. Sending leaves the popup open: HandlePurchase, subscribed to
 * the profile's reply, gives the notice and closes it.
 */
#include "shop/DailyPurchasePopup.h"

#include <algorithm>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/TcpServerProxy.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "state/LocalVip.h"
#include "tables/VipPrivilegeTable.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/WidgetRefs.h"

// mProfile is a reference, so the profile passed in must outlive the popup.
DailyPurchasePopup::DailyPurchasePopup(const Profile& profile) : PurchasePopup(profile.name), mProfile(profile) {}

int32_t DailyPurchasePopup::PriceAfter(std::span<const int32_t> prices, int32_t purchases) {
  // Handled first because an empty list would give clamp an upper bound of -1, below its lower
  // bound, which is undefined.
  if (prices.empty()) return 0;
  // With prices 50, 100, 200: no purchases gives 50, one gives 100, and five is clamped to index 2
  // and gives 200.
  const auto index =
      static_cast<std::size_t>(std::clamp<int32_t>(purchases, 0, static_cast<int32_t>(prices.size()) - 1));
  return prices[index];
}

int32_t DailyPurchasePopup::Cap() const {
  return VipPrivilegeTable::GetPrivilegeParam1(LocalVip::Level(), mProfile.cap);
}

void DailyPurchasePopup::Init() {
  InitCommon(mProfile.titleKey);
  GameObject& root = gameObject();
  (void)ButtonBinding::Bind(*this, &root, "Window/ButtonLayout/ButtonOK", &DailyPurchasePopup::OnButtonConfirm, name());
  (void)ButtonBinding::Bind(*this, &root, "Window/ButtonLayout/ButtonCancel", &PurchasePopup::OnButtonClose, name());
  WidgetRefs::SetCaption(&root, "Window/ButtonLayout/ButtonOK/Label", "ok");
  WidgetRefs::SetCaption(&root, "Window/ButtonLayout/ButtonCancel/Label", "cancel");

  // The count, the cap and the price are those of the popup's opening.
  mPurchaseRepeats = PurchasedToday();
  const int32_t cap = Cap();
  const Ref<Text> label = WidgetRefs::At<Text>(root, "Window/Name");
  const Ref<Text> limits = WidgetRefs::At<Text>(root, "Window/Limits");
  // With a cap of 3 and one purchase made, the price is prices[1] and the limit text is given 2.
  if (mPurchaseRepeats < cap) {
    const int32_t price = PriceAfter(mProfile.prices, mPurchaseRepeats);
    WidgetRefs::SetText(label, TextFormat::Format(Localization::Get("purchase_confirm"), CostText(MoneyIndex(), price),
                                                  TextFormat::Format(mProfile.amountText, Amount())));
    WidgetRefs::SetText(limits,
                        TextFormat::Format(Localization::Get("purchase_stamina_limit_desc"), cap - mPurchaseRepeats));
  } else {
    WidgetRefs::SetText(label, Localization::Get(mProfile.limitReachKey));
    WidgetRefs::SetText(limits, "");
    // OK only closes at the limit: a second button that does the same would only puzzle.
    WidgetRefs::SetShown(root.Find("Window/ButtonLayout/ButtonCancel"), false);
  }
  ServerProxyManager::worldServerProxy().Subscribe(mProfile.reply, this, &DailyPurchasePopup::HandlePurchase);
}

void DailyPurchasePopup::OnButtonConfirm() {
  if (closing()) return;
  // The cap is read again, so a VIP level that changed while the popup was open counts.
  if (mPurchaseRepeats >= Cap()) {
    Close(kCloseLinger);
    return;
  }
  const int32_t price = PriceAfter(mProfile.prices, mPurchaseRepeats);
  if (Money(MoneyIndex()) >= price) {
    SendPurchase();
    return;
  }
  Notice(ShortfallText(MoneyIndex()));
}

void DailyPurchasePopup::HandlePurchase(NetReader&) {
  // A reply that arrives while the popup is already closing gives no notice and no second Close.
  if (closing()) return;
  Notice(Localization::Get("purchase_succeeded"));
  Close(kCloseLinger);
}
