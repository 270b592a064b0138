#pragma once
// MerchantStoreScreen: what the slot-merchant stores share (the Legion shop, the guild
// store): a window over one server merchant of LocalMerchants, its first N slots drawn as
// goods entries from the cached record, bought with one currency through the merchant
// messages 135 (MerchantRefresh) and 136 (MerchantTrade).
//
// Layout: "Window/ScrollView/viewport/Content" (with its UIModuleGridAnimation) holds the
// hidden entry template "Template_store" somewhere below it; "Window/ButtonClose"; the
// currency text and the graphic that carries its one-line tooltip at the profile's paths.
// An entry has a merchandise card "Thumbnail", the texts "Name" and "Price/Value", the
// sold mask "SoldMask" and the button "ButtonTrade" (with "Label").
//
// The store subscribes 135 and 136 when it initialises (replacing the handler of any
// merchant screen before it) and reads only the replies of its own merchant type. Its
// preparation asks for a stock when the store needs one (the screen decides when) and
// waits for 135 behind the input blocker; a server that stays silent for the wait's
// limit closes the store, which has nothing true to sell. A trade asks first
// ("merchant_trade_confirm" with the goods' name and their price), refuses a shortfall in a popup of the
// screen's wording without sending anything, and redraws on a successful 136; a refused
// trade says "merchant_outdated". Coins and stock are never changed here: the store
// mirrors the caches, which the server updates before it replies. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "model/MerchantInstance.h"
#include "model/MerchantType.h"
#include "platform/ComponentRegistry.h"
#include "platform/Ref.h"
#include "tables/MerchInfo.h"
#include "tables/MerchType.h"
#include "ui/framework/AnimatedScreen.h"
#include "ui/widgets/UIInfoFillerMerchandise.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

class Button;
class GameObject;
class NetReader;
class Text;
class UIModuleGridAnimation;

class MerchantStoreScreen : public AnimatedScreen {
 public:
  static constexpr float kCloseLinger = 2.0f;

  // What differs between the stores that is data.
  struct Profile {
    const char* name;  // the screen's class, in log lines and button errors
    MerchantType merchantType;
    int slotCount;                 // slots of the record the store shows, from 0
    MerchType currency;            // prices' sprite tag and the amount held
    const char* currencyNameKey;   // the currency's name in the shortfall text
    const char* currencyTipKey;    // the currency's one-line tooltip
    const char* currencyTextPath;  // the held amount
    const char* currencyTipPath;   // the graphic that carries the tooltip
    const char* tableName;         // the goods table, in the missing-row error
  };

  // A goods row as the store reads it, whichever table it comes from.
  struct Goods {
    int32_t mKind = 0;
    int32_t mPrice = 0;
    int32_t mLimitCount = 0;  // purchases per stock, where the store has a limit
    std::shared_ptr<MerchInfo> mMerchandise;
  };

  // One goods entry: slot mIndex of the record with the row of its kind.
  class StoreEntry {
   public:
    StoreEntry(MerchantStoreScreen& owner, GameObject& root, int16_t index, Goods info);
    // Draws the row with the count bought in its slot.
    void Setup(int16_t bought);

    int16_t mIndex = 0;
    Goods mInfo;
    bool mAffordable = false;

    GameObject* root() const { return mRoot.Get(); }
    bool soldOut() const { return mSoldOut; }

   private:
    void OnButtonTrade();

    MerchantStoreScreen& mOwner;
    Ref<GameObject> mRoot;
    std::unique_ptr<UIInfoFiller::Merchandise> mFiller;
    Ref<Text> mPrice;
    glm::vec4 mPriceColor{1.0f};  // the template's; a price the currency does not cover is red
    Ref<GameObject> mSoldMask;
    Ref<Button> mButtonTrade;
    bool mSoldOut = false;
  };

  // ---- Read-outs ----------------------------------------------------------------------
  const Profile& profile() const { return mProfile; }
  // The record as the cache held it at the last refresh, or null when it held none.
  const DataStructure::MerchantInstance* merchantInstance() const {
    return mMerchantInstance ? &*mMerchantInstance : nullptr;
  }
  bool waitingForRefresh() const { return mWaitingForRefresh; }
  const std::vector<std::unique_ptr<StoreEntry>>& storeList() const { return mStoreList; }
  // The amount of the store's currency held.
  int64_t HeldCurrency() const;
  // A price as the store shows it: the currency's inline sprite and the amount.
  std::string PriceText(int32_t price) const;

  // Redraws the currency, the screen's own labels and every goods entry from the caches.
  void Refresh();

  // Goods fillers are made with their tooltips.
  bool doTooltips = true;
  Ref<UIRuntimeSpriteHolder> runtimeSprites;

  // Adds the properties of every store to a registration.
  template <class T>
  static ComponentRegistration<T>& AddStoreProperties(ComponentRegistration<T>& registration);

 protected:
  explicit MerchantStoreScreen(Profile profile);

  // ---- What a store says for itself -------------------------------------------------
  // The goods row of a kind, or none.
  virtual std::optional<Goods> FindGoods(int32_t kind) const = 0;
  // Whether goods with this count bought in their slot can be bought no more.
  virtual bool SoldOut(const Goods& goods, int16_t bought) const = 0;
  // Whether the store must ask the server for a stock before it shows this record (null:
  // none cached). By default only a missing record does.
  virtual bool NeedsStock(const DataStructure::MerchantInstance* record) const { return record == nullptr; }
  // The popup text of a purchase the currency does not cover.
  virtual std::string ShortfallText() const;
  // Whether the amounts held cover the goods; by default the store's currency its price.
  virtual bool Affordable(const Goods& goods) const;
  // The goods' price as the entry and the confirmation show it.
  virtual std::string GoodsPriceText(const Goods& goods) const { return PriceText(goods.mPrice); }
  // Tells the player that the amounts held do not cover the goods (nothing is sent); by
  // default ShortfallText in a box with OK.
  virtual void OnShortfall(const StoreEntry& entry);
  // A trade refused because the stock shown is out of date; by default "merchant_outdated".
  virtual void OnTradeOutdated();
  // A stock reply of the store's type has come, before the store redraws it.
  virtual void OnStockArrived() {}
  // The screen's own labels, redrawn with the currency on every refresh.
  virtual void RefreshLabels() {}
  // The screen's own parts of an entry, after the shared ones.
  virtual void SetupEntry(StoreEntry& entry, int16_t bought) {
    (void)entry;
    (void)bought;
  }

  // Takes the record from the cache again.
  void TakeRecord();
  // Takes the record again from the cache; asks for a stock when NeedsStock says so and
  // waits for the reply (gaveUp() when none came).
  Routine StockCheck();
  // Runs StockCheck on the open store, which closes when no reply comes.
  void StartStockCheck();
  bool gaveUp() const { return mGaveUp; }
  // The restock time of the record the last stock was asked for (0 for no record); none
  // before the first request.
  const std::optional<int64_t>& stockAskedFor() const { return mStockAskedFor; }
  // Asks the server for a stock (manually: the player's paid restock) and marks the
  // store as waiting for it.
  void RequestStock(bool manually, bool blockInput);
  // The player's restock paid in gold: a price the gold held does not cover is told in a
  // popup; else "market_refresh_confirm" with the price asks first, and its OK asks for a
  // stock while the store is still open and not already waiting for one.
  void ConfirmGoldRestock(int32_t price);
  // Updates the currency text.
  virtual void RefreshCurrency();

  // The held amount follows the account every second.
  float tickInterval() const override { return 1.0f; }
  void Tick(float deltaTime) override;
  void Init() override;
  void PostInit() override;
  void BackToFocus(UISystem* prev) override;
  Routine Preparation() override;

 private:
  void HandleMerchantRefresh(NetReader& reader);
  void HandleMerchantTrade(NetReader& reader);
  void OnButtonClose();
  Routine StockCheckWhileOpen();
  void RebuildGoods();
  void Trade(const StoreEntry& entry);

  Profile mProfile;
  // A copy of the cache's record: the cache's own lives in a list that a load may grow,
  // so no pointer into it is kept across frames. Taken again on each refresh.
  std::optional<DataStructure::MerchantInstance> mMerchantInstance;
  bool mWaitingForRefresh = false;
  bool mGaveUp = false;
  std::optional<int64_t> mStockAskedFor;
  std::vector<std::unique_ptr<StoreEntry>> mStoreList;
  Ref<GameObject> mContent;
  Ref<UIModuleGridAnimation> mGrid;
  Ref<GameObject> mTemplate;
  Ref<Text> mCurrencyText;
};

template <class T>
ComponentRegistration<T>& MerchantStoreScreen::AddStoreProperties(ComponentRegistration<T>& registration) {
  UISystem::AddProperties(registration)
      .Property("runtimeSprites", &MerchantStoreScreen::runtimeSprites)
      .Property("doTooltips", &MerchantStoreScreen::doTooltips);
  return registration;
}
