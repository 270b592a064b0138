#pragma once
// OptionEntry: one row of an offer or event list (the recharge hub's generic offer module
// and the events hub's generic event module), wrapping a copy of the list's row
// template. The strategies fill it only through these operations; what mIndex designates
// (a table kind or a list position) is the strategy's choice.
//
// The row template's children: "Title", "Limit" with "Text", "Progress" with "Bar" and
// "Text", "Items" (UIModuleMerchandiseListing), "Button" with "Label" and "BubbleRoot"
// (its bubble always on), "Discount" with "Text", "SoldMask", "SoldMask1". Progress and
// bubble start hidden. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/Ref.h"
#include "tables/MerchInfo.h"

class Button;
class GameObject;
class RectTransform;
class Text;
class UIModuleMerchandiseListing;

class OptionEntry {
 public:
  // How a list's rows differ between the two hubs.
  struct Style {
    // The button text of an unavailable row; empty keeps the text the strategy set.
    std::string soldOutKey;
    // The button text of an available row the strategy gave none; empty keeps the
    // template's.
    std::string defaultActionKey;
  };
  // The recharge hub's rows: an unavailable row says "recharge_hub_sold_out", an
  // available one without an action "recharge_hub_buy".
  static Style RechargeStyle();
  // The events hub's rows: an unavailable row keeps the strategy's text.
  static Style EventsStyle() { return {}; }

  OptionEntry(GameObject& row, int32_t index, Style style = RechargeStyle());
  ~OptionEntry();
  OptionEntry(const OptionEntry&) = delete;
  OptionEntry& operator=(const OptionEntry&) = delete;

  int32_t index() const { return mIndex; }
  void SetTitle(const std::string& text);
  // The action of an available row.
  void SetBtnText(const std::string& text);
  // The action of a paid row: the product's catalogue price, else the template's "Buy".
  void SetPaidAction(const std::string& productId);
  void SetBubbleActive(bool active);
  // Interactable button and no sold mask while available; unavailable also hides the
  // bubble holder (and, with a sold-out text in the style, puts it on the button).
  void SetAvalibility(bool available);
  void SetAvalibility1(bool available);
  void SetItems(std::span<const MerchInfo> items);
  void SetItems(const std::vector<std::shared_ptr<MerchInfo>>& items);
  // Below 1 leaves the badge as it is.
  void SetDiscount(int32_t discount);
  // Shows the limit line with the number, or with the text.
  void SetLimit(int32_t limit);
  void SetLimit(const std::string& text);
  // "events_progress" with min(done, total) and total; the bar keeps the part still to
  // do (a total of 0 or less shows an empty bar).
  void SetProgress(int32_t done, int32_t total);
  // The action button's tap: the subscribers are told mIndex.
  void OnTapped();
  void Subscribe(std::function<void(int32_t index)> onTap) { mOnTabChange.push_back(std::move(onTap)); }
  void Destroy();

  GameObject* root() const;
  Button* button() const;

 private:
  void ShowAction();

  Ref<GameObject> mRoot;
  Ref<UIModuleMerchandiseListing> mItems;
  Ref<Text> mTitle, mLimitText, mProgressText, mButtonText, mDiscountText;
  Ref<GameObject> mLimit, mProgress, mBubble, mDiscount, mSoldMask, mSoldMask1;
  Ref<RectTransform> mProgressBar;
  Ref<Button> mButton;
  // The button's tap reaches the entry through this while the entry lives: a row can
  // outlive its entry for the rest of a frame.
  std::shared_ptr<OptionEntry*> mSelf;
  std::vector<std::function<void(int32_t)>> mOnTabChange;
  Style mStyle;
  std::string mAction;  // the action while available; empty: the template's
  bool mAvailable = true;
  int32_t mIndex = 0;
};
