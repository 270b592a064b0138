#pragma once
// UISystemPopupBundle: the account's popup offers (additive scene "PopupBundle"), the
// time-limited offers the server grants, one tab per offer of LocalPlayer::popupBundles()
// in list order (the strip ends at the first offer without a PopupBundleTable row). The
// selected offer shows its character art, description, rewards, the VIP points that come
// with it, its discount and a countdown to its end written hours:minutes:seconds without
// leading zeros. Opened by its type name with the offer's index from the resource panel's
// popup button (index 0) and from the tray when the castle comes back into view after an
// offer was added (the index the cache placed it at); every Show clears the pending
// self-opening, so each addition opens the screen at most once.
//
// Every frame while the screen exists it keeps the shown offer live: once the shown
// offer has ended or was bought, its tab hides and the first live offer in list order is
// selected; with none left, "purchase_popup_bundle_overtime" is shown once and its OK
// closes the screen. Tabs of offers that end hide; an offer's bubble is forced on in its
// last 30 minutes and cleared when the offer is looked at earlier than that.
//
// The purchase button buys the shown offer's product through the store's payment SDK
// (NativePayment, answered by "onPurchaseResult" to this screen's object); an offer whose
// end has passed shows "popup_bundle_overtime" instead. A successful purchase retires the
// offer. The catalogue grows by one row for five rewards or more and shrinks back for four
// or fewer, moving the borders, the purchase-limit plate and the description with it.
// Main thread only.
//
// Layout (the root "PopupBundleScreen", named apart from the resource panel's button so
// that the payment's answer finds this object): "Background", "Window/ButtonClose", "Window/TabBar" (a UIModuleTabBar
// whose template has a "BubbleRoot"), "Window/Art" (a RawImage), "Window/Discount/Label", "Window/Desc", "Window/Limit"
// with "Window/Limit/Time" and "Window/Limit/Vip", "Window/Catalog" with "Bg", "Mask0" (its "Grid", a GridLayoutGroup
// holding the slot template "Grid/Reward": an item card with an "IconEffect"), "BorderLU", "BorderRU", and
// "Window/ButtonPurchase" (its "Label").

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/Ref.h"
#include "tables/MerchInfo.h"
#include "tables/PopupBundleTable.h"
#include "ui/framework/AnimatedScreen.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

class GameObject;
class GridLayoutGroup;
class RawImage;
class RectTransform;
class Text;
class UIModuleTabBar;

class UISystemPopupBundle : public AnimatedScreen {
 public:
  static constexpr const char* kName = "UISystemPopupBundle";
  static constexpr const char* kSceneName = "PopupBundle";
  static constexpr float kCloseLinger = 2.0f;

  // The shown offer's index in LocalPlayer::popupBundles(). The pending self-opening
  // (its end time and the index the last addition took) and the bubble window are
  // OfferLinks::popupBundle and OfferLinks::kBubbleForceActiveTime, which the cache writes.
  static inline int32_t mBundleIndex = 0;

  enum class ScaleMode : int32_t { ScaleMode0 = 0, ScaleMode1 = 1 };

  // One reward slot of the catalogue.
  class RewardEntry {
   public:
    RewardEntry(GameObject* root, bool tooltips);
    void Set(const MerchInfo& reward);
    void Refresh(const UIRuntimeSpriteHolder* sprites);
    bool active() const { return mActive; }
    void SetActive(bool active);
    bool animationEnabled() const { return mAnimationEnabled; }
    void SetAnimationEnabled(bool enabled);
    GameObject* root() const { return mRoot.Get(); }
    const MerchInfo& reward() const { return mReward; }

   private:
    Ref<GameObject> mRoot, mEffect;
    bool mActive = false;
    bool mAnimationEnabled = false;
    bool mTooltips = true;
    MerchInfo mReward;
  };

  UISystemPopupBundle();
  // Opens the screen on the offer at index; nothing outside the list.
  static void Show(int32_t index);
  static void Register();

  // s seconds as hours:minutes:seconds, each a plain number (61 reads 0:1:1).
  static std::string GenTime(int64_t seconds);

  // ---- The tab strip
  // Taps the tab at index (nothing for a negative index, no tab there or the selected tab).
  void SelectBundle(int32_t index);
  // The tab bar's change: a live offer in the list becomes the shown one.
  void OnBundleTab(int32_t index);
  // Hides the tabs of offers that ended and forces the bubbles of those ending soon.
  void RefreshAvailability();
  void SetButtonActive(int32_t index, bool shown);
  int32_t GetCurDiscount() const { return mPopupBundleData ? mPopupBundleData->mDiscount : 0; }

  // ---- The shown offer
  void ResponseSelectBundle(int32_t index);
  // Retires the shown offer: inactive, its tab hidden.
  void CheckPopupBundleAnyActive();
  void OnButtonPurchase();
  // The payment SDK's answer ("STATUS PRODUCTID").
  void OnPurchaseResult(const std::string& text);
  // The server time is before the shown offer's end.
  bool CanPurchase() const;

  // ---- The catalogue
  // Fills the slots with the rewards of the offer kind and resizes; nothing without a row.
  void RefreshCatalog(int32_t kind);
  // The slots whose highlight a selection turns on: the first one while it is active.
  std::vector<int32_t> GetAnimateIndex() const;
  void RefreshCircleAnimation();
  void ResizeFromCatalog(float dy);

  const std::vector<RewardEntry>& rewardEntries() const { return mEntries; }
  ScaleMode scaleMode() const { return mScaleMode; }
  bool tipShown() const { return m_TipOn; }
  const std::shared_ptr<PopupBundleTable::Data>& popupBundleData() const { return mPopupBundleData; }

  // ---- Settings (from the template)
  bool doTooltips = true;
  Ref<UIRuntimeSpriteHolder> runtimeSprites;
  // The character art per background index (from 1) and its anchored position.
  std::vector<std::string> mBackgroundPortraits;
  std::vector<glm::vec2> mBackgroundPortraitsPos;

 protected:
  void Init() override;
  Routine Preparation() override;
  void Update() override;

 private:
  // The check the screen runs every frame, apart from its tick.
  void PerFrameCheck();
  void Retire(int32_t index);
  void OnButtonClose();
  void SetDiscountLabel();

  // Tab strip.
  Ref<UIModuleTabBar> mTabBar;
  std::shared_ptr<PopupBundleTable::Data> mPopupBundleData;
  int32_t mTabCount = 0;
  // Catalogue.
  std::vector<RewardEntry> mEntries;
  Ref<GameObject> mTemplate, mGrid;
  Ref<RectTransform> mBg, mMask, mBorderLU, mBorderRU, mLimit, mDescRect;
  ScaleMode mScaleMode = ScaleMode::ScaleMode0;
  // Labels and art.
  Ref<Text> mDesc, mTime, mDiscount, mVip, mPurchaseLabel;
  Ref<RawImage> mArt;
  Ref<GameObject> mPurchase;
  bool m_TipOn = false;
  // The product whose purchase started and has not ended, and the offer it was for.
  std::string mPendingProduct;
  int32_t mPendingIndex = -1;
};
