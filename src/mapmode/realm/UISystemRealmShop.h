#pragma once
// UISystemRealmShop: the season shop, the additive scene "RealmShop": goods sold for
// season credit (RealmCredit), each with a stock the server counts down. The goods on
// offer are the MerchantRealmTable rows whose chapter range holds the account's current
// campaign chapter when the shop opens. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Ref.h"
#include "tables/MerchantRealmTable.h"
#include "ui/framework/AnimatedScreen.h"
#include "ui/widgets/UIInfoFillerMerchandise.h"

class Button;
class GameObject;
class NetReader;
class Text;
class UIRuntimeSpriteHolder;

class UISystemRealmShop : public AnimatedScreen {
 public:
  static constexpr const char* kSceneName = "RealmShop";
  static constexpr float kCloseLinger = 2.0f;

  // One goods row.
  class Entry {
   public:
    Entry(UISystemRealmShop& owner, GameObject* root, std::shared_ptr<MerchantRealmTable::Data> data);
    void RefreshStock();
    const MerchantRealmTable::Data& data() const { return *mData; }
    GameObject* root() const { return mRoot.Get(); }

   private:
    void OnButtonTrade();

    UISystemRealmShop& mOwner;
    Ref<GameObject> mRoot;
    std::shared_ptr<MerchantRealmTable::Data> mData;
    std::unique_ptr<UIInfoFiller::Merchandise> mInfoFiller;
    Ref<Text> mPriceLabel;
    Ref<Text> mStockLabel;
    Ref<Button> mButtonTrade;
  };

  static void Show();
  static void Register();

  // The rows offered at the chapter, in table order.
  static std::vector<std::shared_ptr<MerchantRealmTable::Data>> OfferedAt(int32_t chapter);

  void RefreshStock();
  const std::vector<std::unique_ptr<Entry>>& entries() const { return mEntries; }

  Ref<UIRuntimeSpriteHolder> runtimeSprites;

 protected:
  void Init() override;
  void PostInit() override;

 private:
  void HandleShopTrade(NetReader& reader);
  void OnButtonClose();

  Ref<GameObject> mLayout;
  Ref<GameObject> mTemplate;
  Ref<Text> mStock;
  std::vector<std::unique_ptr<Entry>> mEntries;
};
