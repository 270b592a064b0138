#pragma once
// UIModuleMazeEventShop: the goods of the Maze event group's shop, the panel
// "ModuleEventShop" of the event info. One item per shop slot of the group record that
// is not 0: the goods' name and thumbnail, its price "maze_event_shop_price" in gold and
// a discount badge for 1 to 99 percent (the price shown and charged is the row's). Buying
// asks for confirmation, then sends MazeEventBuyGoods (7115) when the account's gold
// covers the price, else offers gold. A purchase ends the event. Main thread only.
//
// Children: "ShopGroup" with its inactive item "Template" ("Thumbnail", "Plate/Name",
// "PriceBg/Price", "Discount" with "Discount/Value", "ButtonBuy").

#include <cstdint>
#include <memory>
#include <vector>

#include "mapmode/maze/MazeEventPanel.h"
#include "platform/Ref.h"

class Text;
class UIRuntimeSpriteHolder;
namespace UIInfoFiller {
class Merchandise;
}

class UIModuleMazeEventShop : public MazeEventPanel {
 public:
  class ShopItem {
   public:
    ShopItem(UIModuleMazeEventShop& owner, GameObject& object, int32_t shopId);
    ~ShopItem();
    void Refresh();
    void OnButtonBuy();
    // The popup's decision: on OK, the purchase or the offer of gold.
    void OnBuyDecision(bool yes);

    int32_t shopId() const { return mShopId; }
    GameObject* object() const { return mObject.Get(); }

   private:
    UIModuleMazeEventShop& mOwner;
    Ref<GameObject> mObject;
    int32_t mShopId = 0;
    Ref<Text> mLabelName;
    Ref<Text> mLabelPrice;
    Ref<Text> mLabelDiscount;
    Ref<GameObject> mDiscountBG;
    std::unique_ptr<UIInfoFiller::Merchandise> mInfoFiller;
  };

  Ref<UIRuntimeSpriteHolder> runtimeSprites;

  // Whether a discount shows its badge.
  static bool ShowsDiscount(int32_t discount) { return discount >= 1 && discount <= 99; }

  void Init() override;
  void PostInit() override;
  void Refresh() {}

  const std::vector<std::unique_ptr<ShopItem>>& shopItems() const { return mShopItems; }

  static void Register();

 private:
  Ref<GameObject> mGroupRoot;
  Ref<GameObject> mItemTemplate;
  std::vector<std::unique_ptr<ShopItem>> mShopItems;
};
