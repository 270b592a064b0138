/*
 * Wraps one copied row template and turns a strategy's calls into widget changes. The constructor
 * looks up the children and connects the button, whose taps pass through OnTapped to the
 * subscribers. Button text depends on three things kept together: the style, the stored action and
 * mAvailable, which ShowAction combines. The row object is removed by Destroy, not by the
 * destructor.
 */
#include "shop/OptionEntry.h"

#include <algorithm>
#include <utility>

#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "shop/UISystemNewEventsRecharge.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/widgets/UIModuleMerchandiseListing.h"
#include "ui/widgets/UIStateBubble.h"

OptionEntry::Style OptionEntry::RechargeStyle() { return Style{"recharge_hub_sold_out", "recharge_hub_buy"}; }

OptionEntry::OptionEntry(GameObject& row, int32_t index, Style style)
    : mRoot(&row), mStyle(std::move(style)), mIndex(index) {
  mItems = WidgetRefs::At<UIModuleMerchandiseListing>(row, "Items");
  mTitle = WidgetRefs::At<Text>(row, "Title");
  mLimit = WidgetRefs::Child(row, "Limit");
  mLimitText = WidgetRefs::At<Text>(row, "Limit/Text");
  mProgress = WidgetRefs::Child(row, "Progress");
  mProgressBar = WidgetRefs::At<RectTransform>(row, "Progress/Bar");
  mProgressText = WidgetRefs::At<Text>(row, "Progress/Text");
  mButton = WidgetRefs::At<Button>(row, "Button");
  mButtonText = WidgetRefs::At<Text>(row, "Button/Label");
  mBubble = WidgetRefs::Child(row, "Button/BubbleRoot");
  mDiscount = WidgetRefs::Child(row, "Discount");
  mDiscountText = WidgetRefs::At<Text>(row, "Discount/Text");
  mSoldMask = WidgetRefs::Child(row, "SoldMask");
  mSoldMask1 = WidgetRefs::Child(row, "SoldMask1");
  WidgetRefs::SetShown(mProgress, false);
  WidgetRefs::SetShown(mBubble, false);
  // The dot shows exactly while its holder does.
  if (GameObject* holder = mBubble.Get())
    UIStateBubble::AddBubble(holder, std::vector<UIStateBubble::ConditionCall>{[] { return true; }});
  // The listener gets a weak reference to this cell instead of a bare this. Once the entry is gone
  // the lock fails and a late tap does nothing. The cell holds the entry's address, so an entry
  // must stay where it was built.
  mSelf = std::make_shared<OptionEntry*>(this);
  if (Button* button = mButton.Get())
    button->onClick().AddListener(Ref<Object>(button), [self = std::weak_ptr<OptionEntry*>(mSelf)] {
      if (const auto entry = self.lock()) (*entry)->OnTapped();
    });
}

// Dropping an entry without calling Destroy first leaves its row in the list, with a button that
// no longer reacts.
OptionEntry::~OptionEntry() = default;

GameObject* OptionEntry::root() const { return mRoot.Get(); }

Button* OptionEntry::button() const { return mButton.Get(); }

void OptionEntry::SetTitle(const std::string& text) { WidgetRefs::SetText(mTitle, text); }

void OptionEntry::SetBtnText(const std::string& text) {
  // The text is kept even when it can't be shown yet. On a sold-out recharge row the label stays
  // as it is, and the stored text appears once the row becomes available.
  mAction = text;
  if (mAvailable || mStyle.soldOutKey.empty()) WidgetRefs::SetText(mButtonText, text);
}

void OptionEntry::SetPaidAction(const std::string& productId) {
  SetBtnText(UISystemNewEventsRecharge::PaidActionText(productId, Localization::Get("recharge_hub_buy")));
}

void OptionEntry::ShowAction() {
  // The sold-out text wins, then the strategy's action, then the style's default; if none applies
  // the label is left alone. An unavailable events row has no sold-out key, so it falls through to
  // its action.
  if (!mAvailable && !mStyle.soldOutKey.empty()) WidgetRefs::SetText(mButtonText, Localization::Get(mStyle.soldOutKey));
  else if (!mAction.empty()) WidgetRefs::SetText(mButtonText, mAction);
  else if (!mStyle.defaultActionKey.empty())
    WidgetRefs::SetText(mButtonText, Localization::Get(mStyle.defaultActionKey));
}

void OptionEntry::SetBubbleActive(bool active) { WidgetRefs::SetShown(mBubble, active); }

void OptionEntry::SetAvalibility(bool available) {
  ExtensionFunctions::SetInteractable(mButton.Get(), available);
  WidgetRefs::SetShown(mSoldMask, !available);
  // Only hiding happens here: making the row available again does not bring the bubble back, so
  // the strategy has to call SetBubbleActive.
  if (!available) SetBubbleActive(false);
  // Must be set before ShowAction, which reads it.
  mAvailable = available;
  ShowAction();
}

// Same as SetAvalibility but with the second mask. Neither touches the other's mask, while both
// write the same mAvailable.
void OptionEntry::SetAvalibility1(bool available) {
  ExtensionFunctions::SetInteractable(mButton.Get(), available);
  WidgetRefs::SetShown(mSoldMask1, !available);
  if (!available) SetBubbleActive(false);
  mAvailable = available;
  ShowAction();
}

void OptionEntry::SetItems(std::span<const MerchInfo> items) {
  if (UIModuleMerchandiseListing* listing = mItems.Get()) listing->Setup(items, true);
}

void OptionEntry::SetItems(const std::vector<std::shared_ptr<MerchInfo>>& items) {
  std::vector<MerchInfo> shown;
  // Null items are dropped. The copies live only until this method returns, so the listing can't
  // keep the span.
  for (const auto& item : items)
    if (item) shown.push_back(*item);
  SetItems(std::span<const MerchInfo>(shown));
}

void OptionEntry::SetDiscount(int32_t discount) {
  if (discount < 1) return;
  WidgetRefs::SetText(mDiscountText, TextFormat::Format(Localization::Get("disparity_bonus_multiply"), discount));
  WidgetRefs::SetShown(mDiscount, true);
}

void OptionEntry::SetLimit(int32_t limit) {
  WidgetRefs::SetText(mLimitText, TextFormat::Format(Localization::Get("disparity_purchase_limit"), limit));
  WidgetRefs::SetShown(mLimit, true);
}

void OptionEntry::SetLimit(const std::string& text) {
  WidgetRefs::SetText(mLimitText, text);
  WidgetRefs::SetShown(mLimit, true);
}

void OptionEntry::SetProgress(int32_t done, int32_t total) {
  WidgetRefs::SetText(mProgressText,
                      TextFormat::Format(Localization::Get("events_progress"), std::min(done, total), total));
  // A total of 0 or less counts as nothing done.
  const float ratio = total > 0 ? static_cast<float>(done) / static_cast<float>(total) : 0.0f;
  // The bar covers the part still to do: 2 of 5 gives a scale of 0.6, and 5 of 5 gives 0. For 7 of
  // 5 the ratio is 1.4, and the clamp keeps the scale at 0 instead of -0.4.
  if (RectTransform* bar = mProgressBar.Get())
    bar->transform().SetLocalScale({std::max(1.0f - ratio, 0.0f), 1.0f, 1.0f});
  WidgetRefs::SetShown(mProgress, true);
}

void OptionEntry::OnTapped() {
  if (mOnTabChange.empty()) return;
  // A callback may rebuild the list and so destroy this entry: call through a copy.
  const auto callbacks = mOnTabChange;
  // Copied for the same reason as the callbacks: after the first call no member may be read.
  const int32_t index = mIndex;
  for (const auto& callback : callbacks) callback(index);
}

void OptionEntry::Destroy() {
  if (GameObject* row = mRoot.Get()) Object::DestroyImmediate(row);
  // Clearing the reference makes a second Destroy do nothing.
  mRoot = Ref<GameObject>();
}
