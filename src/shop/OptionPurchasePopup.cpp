/*
 * Fills three fixed offers from a profile and carries a purchase through a chain of callbacks:
 * button, confirmation box, decision, request, reply. Only the option's index travels along the
 * chain, so prices and amounts are looked up again at each step. Gold is read from the account
 * whenever it is needed and no balance is stored here. The derived class supplies the request and
 * the shortfall message.
 */
#include "shop/OptionPurchasePopup.h"

#include <cmath>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/TcpServerProxy.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/framework/WidgetRefs.h"

namespace {

// A price the gold held does not cover: the merchants' stores' red.
constexpr glm::vec4 kOptionUnaffordable{1.0f, 0.42f, 0.36f, 1.0f};
// Between the coin and the number of a price line.
constexpr float kPriceGap = 10.0f;

}  // namespace

// Only a reference to the profile is kept, so the profile must outlive the popup.
OptionPurchasePopup::OptionPurchasePopup(const Profile& profile) : PurchasePopup(profile.name), mProfile(profile) {}

void OptionPurchasePopup::Init() {
  InitCommon(mProfile.titleKey);
  GameObject& root = gameObject();
  for (int i = 0; i < kOptions; ++i) {
    const std::string option = TextFormat::Format("Window/Options/Option_{0}/", i);
    const std::string amount = TextFormat::Number(mProfile.amounts[static_cast<std::size_t>(i)], "N0");
    if (mProfile.nameKey)
      WidgetRefs::SetText(WidgetRefs::At<Text>(root, option + "Name"),
                          TextFormat::Format(Localization::Get(mProfile.nameKey), amount));
    WidgetRefs::SetText(WidgetRefs::At<Text>(root, option + "Desc"),
                        TextFormat::Format(Localization::Get(mProfile.descKey), amount));
    if (Text* price = root.GetComponentAt<Text>(option + "Price/Value")) {
      price->SetText(TextFormat::Number(mProfile.prices[static_cast<std::size_t>(i)], "N0"));
      // Read before RefreshPrices can turn the label red, since this is the colour an affordable
      // price returns to. The three options share one field, so the last price label found decides
      // it.
      mPriceColor = price->color();
    }
    // Must follow the price's SetText, because the centring measures the number's width.
    CentrePriceLine(root.Find(option + "Price"));
    WidgetRefs::SetCaption(&root, option + "ButtonPurchase/Label", "purchase_buy");
    (void)ButtonBinding::Bind(
        *this, &root, option + "ButtonPurchase", [this, i] { OnButtonPurchase(i); }, name());
  }
  // Runs after the loop, which records the normal price colour; earlier, affordable prices would
  // be painted with the field's initial white.
  RefreshPrices();
  ServerProxyManager::worldServerProxy().Subscribe(mProfile.reply, this, &OptionPurchasePopup::HandlePurchase);
}

void OptionPurchasePopup::RefreshPrices() {
  const int64_t gold = Money(kGold);
  GameObject& root = gameObject();
  for (int i = 0; i < kOptions; ++i)
    if (Text* price = root.GetComponentAt<Text>(TextFormat::Format("Window/Options/Option_{0}/Price/Value", i)))
      price->SetColor(gold >= mProfile.prices[static_cast<std::size_t>(i)] ? mPriceColor : kOptionUnaffordable);
}

void OptionPurchasePopup::CentrePriceLine(GameObject* line) {
  if (!line) return;
  const Text* value = line->GetComponentAt<Text>("Value");
  RectTransform* valueRect = value ? value->gameObject().GetComponent<RectTransform>() : nullptr;
  RectTransform* iconRect = line->GetComponentAt<RectTransform>("Icon");
  if (!valueRect || !iconRect) return;
  // The coin and the number, side by side, centred as one over the button.
  const float iconWidth = iconRect->sizeDelta().x;
  // Rounded up so the label is not a fraction narrower than its number.
  const float textWidth = std::ceil(value->preferredWidth());
  // With a coin 40 wide and a number 85.2 wide, rounded to 86, the line is 136 wide and left is
  // -68. The coin then spans -68 to -28 and the number -18 to 68.
  const float left = -(iconWidth + kPriceGap + textWidth) / 2.0f;
  // With both anchors at the parent's centre and the pivot on the left edge, an anchored x is the
  // distance from the centre to the rect's left side, which the positions below rely on.
  for (RectTransform* rect : {iconRect, valueRect}) {
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetPivot({0.0f, 0.5f});
  }
  iconRect->SetAnchoredPosition({left, 0.0f});
  valueRect->SetAnchoredPosition({left + iconWidth + kPriceGap, 0.0f});
  valueRect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, textWidth);
}

void OptionPurchasePopup::OnButtonPurchase(int option) {
  if (closing() || option < 0 || option >= kOptions) return;
  const auto index = static_cast<std::size_t>(option);
  const std::string amount = TextFormat::Format(mProfile.amountText, TextFormat::Number(mProfile.amounts[index], "N0"));
  UISystemPopupBox* box = UISystemPopupBox::Show(
      TextFormat::Format(Localization::Get("purchase_confirm"), CostText(kGold, mProfile.prices[index]), amount));
  if (!box) return;
  // The box can be answered after this popup has gone, so the callback holds a Ref and resolves it
  // only then, doing nothing when it yields null.
  const Ref<OptionPurchasePopup> self(this);
  box->OnDecision.AddListener(Ref<Object>(this), [self, option](bool decision) {
    if (OptionPurchasePopup* popup = self.Get()) popup->OnPurchaseDecision(option, decision);
  });
}

void OptionPurchasePopup::OnPurchaseDecision(int option, bool decision) {
  if (!decision || closing() || option < 0 || option >= kOptions) return;
  // Gold is compared here and not when the button is pressed, so a balance that changed while the
  // box was open counts. Gold equal to the price is enough.
  if (Money(kGold) >= mProfile.prices[static_cast<std::size_t>(option)]) {
    SendPurchase(option);
    return;
  }
  OnShortfall();
}

void OptionPurchasePopup::HandlePurchase(NetReader&) {
  if (closing()) return;
  // The server has sent the gold left before its reply.
  RefreshPrices();
  Notice(Localization::Get("purchase_succeeded"));
}
