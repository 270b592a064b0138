#pragma once
// UISystemMerchantXeno: the shop of a Xeno event (additive scene "MerchantXenoShop"),
// opened from the Xeno screen with the event's kind through its type name. The goods,
// prices and stocks are the event row's goodies in XenoTable; the event currency held
// and each goody's purchase count come from LocalXeno. There is no restock: a goody can
// be bought as often as its stock for the life of the event.
//
// The entries are built once when the screen has initialised: every goody with
// merchandise, sorted by display order (a goody's place in the row stays its index on
// the wire), each with its stock left, its price in the event currency and a buy button.
// A goody bought up to its stock shows the sold stamp over its dimmed cell in place of
// its price, its button shut; a price the currency held does not cover is red.
// A tap confirms ("merchant_trade_confirm"); on OK the client refuses, in this order, an
// event that has ended ("xeno_out_of_date"), a currency short of the price and a goody
// bought up to its stock, else sends 2020 (event, index). A reply that says bought
// redraws the labels from the cache, which the server has updated first; one that says
// refused shows "xeno_purchase_failed". The event's theme and currency icon come from
// the "xeno" bundles. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/ComponentRegistry.h"
#include "platform/Ref.h"
#include "tables/XenoTable.h"
#include "ui/framework/AnimatedScreen.h"
#include "ui/widgets/UIInfoFillerMerchandise.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

class Button;
class GameObject;
class NetReader;
class Text;

class UISystemMerchantXeno : public AnimatedScreen {
 public:
  static constexpr const char* kSceneName = "MerchantXenoShop";
  static constexpr float kCloseLinger = 2.0f;

  // The event the next shop opens on; written by Show.
  static inline int32_t mXeno = 0;
  // The refusal texts, set up when a shop opens.
  static inline std::string mOutOfDate;
  static inline std::string mNotEnoughMoney;
  static inline std::string mOutOfStock;

  // One shown goody.
  class ItemEntry {
   public:
    ItemEntry(UISystemMerchantXeno& owner, XenoTable::Goody data, int32_t index);
    const MerchInfo& GetMerchInfo() const { return *mData.mMerchandise; }
    int32_t GetDisplayOrder() const { return mData.mDisplayOrder; }
    // Binds the grid cell and draws what does not change.
    void SetWidget(GameObject& root);
    // Draws the stock left, the sold stamp and the price's colour.
    void Refresh();
    void OnButtonTrade();

    XenoTable::Goody mData;
    int32_t mIndex = 0;  // the goody's place in the event row: its index on the wire
    std::string mStockLabelKey;

    GameObject* root() const { return mRoot.Get(); }

   private:
    void OnTradeDecision();

    UISystemMerchantXeno& mOwner;
    Ref<GameObject> mRoot;
    Ref<Text> mStockLabel;
    Ref<Text> mPriceLabel;
    glm::vec4 mPriceColor{1.0f};  // the template's
    Ref<GameObject> mPrice;
    Ref<GameObject> mSoldMask;
    Ref<Button> mButtonTrade;
    std::unique_ptr<UIInfoFiller::Merchandise> mFiller;
  };

  static void Show(int32_t xeno);
  static void Register();

  const std::vector<std::unique_ptr<ItemEntry>>& items() const { return mItems; }
  // Redraws the currency held and every stock label from the cache.
  void Refresh();

  bool doTooltips = true;
  Ref<UIRuntimeSpriteHolder> runtimeSprites;

 protected:
  void Init() override;
  void PostInit() override;

 private:
  void SetupNotice();
  void SetupTheme();
  void SetupItems();
  std::vector<XenoTable::Goody> RetrieveMerchInfo() const;
  void HandleXenoShopPurchase(NetReader& reader);
  void OnButtonClose();

  std::vector<std::unique_ptr<ItemEntry>> mItems;
  Ref<GameObject> mContent;
  Ref<GameObject> mTemplate;
  Ref<GameObject> mThemeAnchor;
  Ref<Text> mMoneyText;
};
