#pragma once
// UISystemMerchantSimple: the summon shop (additive scene "MerchantSummonShop", simple
// merchant type 0), opened from the summon screen's shop button and by the go-to action
// MerchantSummon. Its goods are fixed by MerchantSummonTable: slot k offers the row of
// kind k + 1 while the account's current chapter lies in the row's range, priced in
// summon essence (SummonByproduct). The nine slots are drawn as three rows of three
// merchandise grids; a row shows its present goods from its first cell on. The server
// counts each kind's purchases in a simple-merchant record of LocalMerchants; a kind
// without one has none. A limit below 1 is unlimited ("marketshop_item_unlimitpurchase"),
// else "marketshop_item_limitpurchase" tells what is left; goods bought up to their
// limit show their sold mask, which plays "Refresh" once when a trade sells them out
// while the shop is open. Goods priced at 0 or less are free (their row is logged once).
//
// A purchase asks first ("merchant_trade_confirm"), is sent as 137 (MerchantTradeSimple)
// and redrawn from the caches on its reply; a shortfall of essence offers the way to the
// workshop, where heroes are salvaged for it. The account's renewal time
// (mMerchantSimpleRefreshTimeStamp) is shown as a countdown; once it has passed the shop
// asks for a renewal (1213, MerchantSimpleRefresh), on opening before the first draw and
// from its tick while open, and the paid restock asks for one for 500 gold. The shop takes
// 1213 over while it is open and writes the new renewal time into the account itself. A
// renewal that the server refuses, or that leaves the time in the past, is asked again
// only after a back-off of 5 s doubling to 30 s; a wait for a renewal ends after 15 s:
// the shop closes and the player is told "server_disconnect". Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "model/MerchantSimpleInstance.h"
#include "model/MerchantSimpleType.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "ui/framework/AnimatedScreen.h"

class Button;
class GameObject;
class MerchInfo;
class NetReader;
class Text;
class UIModuleMerchandiseListing;
class UIRuntimeSpriteHolder;
class UISystemPopupBox;
struct MerchantSummonTableData;

class UISystemMerchantSimple : public AnimatedScreen {
 public:
  static constexpr const char* kSummonShopScene = "MerchantSummonShop";
  static constexpr int kSlotCount = 9;
  static constexpr int kRowCount = 3;
  static constexpr int kRowLength = 3;
  static constexpr float kCloseLinger = 0.5f;
  static constexpr float kFirstRetry = 5.0f;
  static constexpr float kLongestRetry = 30.0f;

  // The merchant the next shop opens on; written by Show.
  static inline MerchantSimpleType mMerchantType = MerchantSimpleType::SummonShop;

  // One good on sale: its cell's widgets and what the player may do with it.
  class ItemEntry {
   public:
    ItemEntry(UISystemMerchantSimple& owner, int32_t kind) : mOwner(owner), mKind(kind) {}
    virtual ~ItemEntry() = default;
    ItemEntry(const ItemEntry&) = delete;
    ItemEntry& operator=(const ItemEntry&) = delete;

    // What is bought; null for none.
    virtual const MerchInfo* GetMerchInfo() const { return nullptr; }
    // The way out of a shortfall.
    virtual void OnGotoAction() {}
    // Redraws the cell from the caches; init is the stock's first drawing.
    virtual void Refresh(bool init) { (void)init; }
    // The shortfall text; empty when the amounts held cover the price.
    virtual std::string UnaffordableString() const { return {}; }
    // The price as the cell and the confirmation show it.
    virtual std::string PriceString() const { return {}; }

    // Binds the cell that shows the entry's merchandise.
    void SetSubstance(GameObject& root);
    void OnButtonTrade();
    void OnTradeDecision(bool decision);
    bool Affordable() const { return mAffordable; }

    int32_t kind() const { return mKind; }
    bool available() const { return mAvailable; }
    GameObject* root() const { return mRoot.Get(); }

   protected:
    UISystemMerchantSimple& mOwner;
    Ref<GameObject> mRoot;
    Ref<Text> mPriceTag;
    glm::vec4 mPriceColor{1.0f};  // the template's; a price not covered is red
    Ref<Text> mLimitPurchase;
    Ref<Button> mButtonTrade;
    Ref<GameObject> mSoldMask;
    bool mAffordable = false;
    bool mAvailable = true;
    int32_t mKind = 0;
  };

  // A good of the summon shop: a MerchantSummonTable row and its purchases.
  class ItemEntrySummonShop : public ItemEntry {
   public:
    ItemEntrySummonShop(UISystemMerchantSimple& owner, int32_t kind,
                        std::shared_ptr<const MerchantSummonTableData> data);

    const MerchInfo* GetMerchInfo() const override;
    void OnGotoAction() override;
    void Refresh(bool init) override;
    std::string UnaffordableString() const override;
    std::string PriceString() const override;

    const MerchantSummonTableData& data() const { return *mData; }
    // The purchases left; the limit itself for unlimited goods.
    int32_t remaining() const;

   private:
    std::shared_ptr<const MerchantSummonTableData> mData;
    std::optional<DataStructure::MerchantSimpleInstance> mInfo;
  };

  UISystemMerchantSimple();

  // Opens the shop of the type; a type without a shop opens nothing.
  static void Show(MerchantSimpleType merchantType);
  static void Register();
  // The scene of a type; null for a type without a shop.
  static const char* SceneName(MerchantSimpleType merchantType);

  // ---- Read-outs ----------------------------------------------------------------------
  // The nine slots; an absent good is an empty place.
  const std::vector<std::unique_ptr<ItemEntry>>& items() const { return mItems; }
  const ItemEntry* FindEntry(int32_t kind) const;
  bool refreshFinished() const { return mRefreshFinished; }
  bool transitionInPlayed() const { return mTransitionIn; }
  // The seconds before a renewal left in the past is asked for again (0: at once).
  float retryIn() const { return mRetryIn; }

  // The restock button: 500 gold after a confirmation.
  void OnButtonRestock();

  Ref<UIRuntimeSpriteHolder> runtimeSprites;

 protected:
  void Init() override;
  void PostInit() override;
  void Tick(float deltaTime) override;
  Routine Preparation() override;

 private:
  // The entry of a kind as it is now (a redraw replaces the entries); null for none.
  ItemEntry* EntryOf(int32_t kind);
  void SetupItems(bool init);
  std::unique_ptr<ItemEntry> CreateItemEntry(int slot);
  void Refresh(bool init);
  void RefreshCountdown();
  void OnButtonClose();
  // Asks for a renewal and waits for it behind the input blocker (15 s at most).
  void RequestRenewal(bool manually);
  Routine AwaitRenewal();
  // The same wait for a renewal asked while the shop is open, which closes it on no answer.
  Routine RenewWhileOpen();
  // After a renewal's reply: a time still in the past is asked again only later.
  void ArmRetry();
  // The server's refusal with its code; one box at a time.
  void ShowRefusal(int16_t result);
  void HandleMerchantTradeSimple(NetReader& reader);
  void HandleMerchantSimpleRefresh(NetReader& reader);

  std::vector<std::unique_ptr<ItemEntry>> mItems;
  std::array<Ref<UIModuleMerchandiseListing>, kRowCount> mRows{};
  bool mRefreshFinished = true;
  bool mTransitionIn = false;
  bool mGaveUp = false;
  float mRetryIn = 0.0f;
  float mBackoff = kFirstRetry;
  Ref<Text> mCurrency0;
  Ref<Text> mCurrency1;
  Ref<Text> mCountdown;
  Ref<UISystemPopupBox> mRefusalBox;
};
