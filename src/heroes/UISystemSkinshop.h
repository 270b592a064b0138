#pragma once
// UISystemSkinshop: the skin shop, the additive scene "MerchantSkinshop". It asks the
// server for the current skin offers (SkinshopLoad 1131), keeps one offer per hero and
// lets the player page through them: the hero in the skin, the skin's name,
// description and attribute lines, what the bundle holds, its sale window and whether
// it can still be bought. The buy button's state follows the sale window; pressing it
// does nothing in this client. Ticks every second. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "heroes/HeroViewsForward.h"
#include "model/SkinShopInstance.h"
#include "platform/Ref.h"
#include "tables/SkinshopBundleTable.h"
#include "ui/framework/AnimatedScreen.h"

class Button;
class GameObject;
class NetReader;
class Text;
class UIModulePawnPagePortrait;

class UISystemSkinshop : public AnimatedScreen {
 public:
  static constexpr const char* kSceneName = "MerchantSkinshop";
  static constexpr float kCloseLinger = 2.0f;
  // A sale window closing within this many seconds no longer sells.
  static constexpr int64_t kClosingWindow = 10;

  struct SkinshopData {
    DataStructure::SkinShopInstance mData;
    std::shared_ptr<SkinshopBundleTable::Data> mBundleData;
  };

  static void Show();
  static void SetPawn(const std::shared_ptr<Wrapper::Pawn>& pawn) { mDisplayPawn = pawn; }
  static const std::shared_ptr<Wrapper::Pawn>& displayPawn() { return mDisplayPawn; }

  // Keeps the first offer per hero kind; a bought offer gives way to a later one of a
  // higher grade. Offers without a bundle row are dropped.
  static std::vector<SkinshopData> PickEntries(const std::vector<DataStructure::SkinShopInstance>& offers,
                                               std::vector<SkinshopData>* purchaseList = nullptr);

  void Refresh();
  void OnButtonLeft();
  void OnButtonRight();
  void OnButtonClose();
  // The buy button: no purchase is made from this screen.
  void OnButtonRecharge() {}

  const std::vector<SkinshopData>& pawnList() const { return mPawnList; }
  const std::vector<SkinshopData>& purchaseList() const { return mPurchaseList; }
  int32_t cursor() const { return mCursor; }

  float tickInterval() const override { return 1.0f; }
  static void Register();

 protected:
  void Init() override;
  void PostInit() override;
  void Tick(float deltaTime) override;

 private:
  void HandleSkinshopLoad(NetReader& reader);
  void RefreshAttributes(const SkinshopBundleTable::Data& row);
  void RefreshPageMarks();
  void UpdatePeriod();

  static inline std::shared_ptr<Wrapper::Pawn> mDisplayPawn;

  std::vector<SkinshopData> mPawnList;
  std::vector<SkinshopData> mPurchaseList;
  int32_t mCursor = -1;
  std::optional<DataStructure::SkinShopInstance> mCurrItem;
  std::shared_ptr<SkinshopBundleTable::Data> mCurrData;
  std::vector<Ref<GameObject>> mAttributeWidges;
  std::vector<Ref<GameObject>> mPageEntry;

  Ref<Button> mButtonRecharge;
  Ref<Button> mLeftCursor;
  Ref<Button> mRightCursor;
  Ref<UIModulePawnPagePortrait> mPortrait;
  Ref<Text> mLimitPeriod;
  Ref<Text> mProductDesc;
  Ref<Text> mWords;
  Ref<Text> mTitle;
  Ref<GameObject> mAttributeTemplate;
  Ref<GameObject> mGrid;
  Ref<GameObject> mPageTemplate;
  Ref<GameObject> mPageTemplateInactive;
};
