#pragma once
// UIModuleSelectableProducts: the selectable products panel of the recharge offers hub.
// It lists the weekly or the monthly selectable products the server offers the account
// (the shop cache's records of that type, in the cache's order, while the feature is
// unlocked), each row with its title, take limit, gold, chosen items and an action
// button, and shows the time until the offers refresh.
//
// A slot or the action button of a row with a slot empty opens the chooser; the action
// button of a free row with every slot chosen claims it (5023). The rows are rebuilt
// from scratch by every Refresh: at the first show, on a tab change and whenever the
// hub is told the products changed (after each 5020 and each stored choice).
//
// Children: "WeeklyArt", "MonthlyArt", "Header/Title", "Header/RefreshTime", "TabBar"
// (a UIModuleTabBar whose tabs hold "BubbleRoot"), "Products/Viewport/Layout" holding
// the row "Template". A row: "Title", "Limit/Text", "Discount/Text", "Gold" (a
// merchandise cell), "Items/Template" (a slot, see SelectableProductSlots),
// "ButtonAction" with "Label" and "BubbleRoot", and "SoldMask". Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/SelectableProductData.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "shop/SelectableProductSlots.h"
#include "ui/framework/UIModule.h"

class Button;
class GameObject;
class Text;
class UIModuleTabBar;
class UIRuntimeSpriteHolder;

class UIModuleSelectableProducts : public UIModule {
 public:
  enum class Catagory : int32_t { Weekly = 1, Monthly = 2 };

  // One product row.
  class OptionEntry {
   public:
    OptionEntry(UIModuleSelectableProducts& owner, GameObject* root);

    void Setup(const DataStructure::SelectableProductData& product);
    void FillSelections();
    bool ItemsAllSelected() const;
    // The catalogue product the row sells; empty without a table row.
    std::string ProductId() const;
    // Opens the chooser for the row's product at the slot.
    void SelectItem(int32_t slot);
    void OnButtonPurchase();

    const DataStructure::SelectableProductData& product() const { return mSelectableProduct; }
    GameObject* root() const { return mRoot.Get(); }

   private:
    UIModuleSelectableProducts* mOwner;
    DataStructure::SelectableProductData mSelectableProduct;
    std::shared_ptr<SelectableProductsListTable::Data> mProductData;
    Ref<GameObject> mRoot;
    Ref<Text> mTitle;
    Ref<Button> mButton;
    Ref<Text> mButtonLabel;
    Ref<GameObject> mButtonMask;
    Ref<GameObject> mLimitArea;
    Ref<Text> mLimitText;
    Ref<GameObject> mSoldMask;
    Ref<GameObject> mBubbleRoot;
    Ref<GameObject> mGoldSlot;
    Ref<GameObject> mItemTemplate;
    std::vector<std::unique_ptr<SelectableProductSlots::Slot>> mItems;
  };

  Ref<UIRuntimeSpriteHolder> runtimeSprites;

  void Refresh();
  void OnTabBarChange(int position);
  void GetSelectableProducts();
  void RefreshTimeLeft();
  int64_t GetNextRefreshTime() const;

  Catagory catagory() const { return mCatagory; }
  const std::vector<DataStructure::SelectableProductData>& selectableProducts() const { return mSelectableProducts; }
  const std::vector<std::unique_ptr<OptionEntry>>& entries() const { return mEntries; }

  static void Register();

 protected:
  void Init() override;
  void PostInit() override;
  void OnEnable() override;

 private:
  Routine RefreshTimeLoop();

  Catagory mCatagory = Catagory::Weekly;
  std::vector<DataStructure::SelectableProductData> mSelectableProducts;
  std::vector<std::unique_ptr<OptionEntry>> mEntries;

  Ref<GameObject> mTemplate;
  Ref<GameObject> mLayout;
  Ref<GameObject> mWeeklyArt;
  Ref<GameObject> mMonthlyArt;
  Ref<Text> mTitle;
  Ref<Text> mRefreshTime;
  Ref<UIModuleTabBar> mTabBar;
  bool mInitialized = false;
};
