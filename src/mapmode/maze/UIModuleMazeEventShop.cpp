/*
 * Builds a card for each non-zero shop id of the current event group and runs the purchase from
 * it. Init finds and hides the template and PostInit copies it, so Init has to come first. A tap
 * on the buy button opens a confirmation; on a yes the held gold is compared with the price in the
 * shop table. Enough gold sends the buy request, too little leads to the offer to purchase gold.
 */
#include "mapmode/maze/UIModuleMazeEventShop.h"

#include <string>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/AccountInfo.h"
#include "net/ServerRequest.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/LocalMaze.h"
#include "state/LocalPlayer.h"
#include "tables/MazeShopTable.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UIInfoFillerMerchandise.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace {

// A missing account counts as 0 gold, so goods with a price above 0 then lead to the gold offer.
int64_t HeldGold() {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  return account ? account->mMoney[1] : 0;
}

}  // namespace

// ---- Items ------------------------------------------------------------------------------

UIModuleMazeEventShop::ShopItem::ShopItem(UIModuleMazeEventShop& owner, GameObject& object, int32_t shopId)
    : mOwner(owner), mObject(&object), mShopId(shopId) {
  mLabelName = Ref<Text>(object.GetComponentAt<Text>("Plate/Name"));
  mLabelPrice = Ref<Text>(object.GetComponentAt<Text>("PriceBg/Price"));
  mLabelDiscount = Ref<Text>(object.GetComponentAt<Text>("Discount/Value"));
  mDiscountBG = Ref<GameObject>(object.Find("Discount"));
  // Without a thumbnail there is no filler, which is why Refresh tests mInfoFiller before using
  // it.
  if (GameObject* thumbnail = object.Find("Thumbnail"))
    mInfoFiller = std::make_unique<UIInfoFiller::Merchandise>(thumbnail, true);
  // The plate names the goods in place of the thumbnail's own caption.
  if (GameObject* caption = object.Find("Thumbnail/Name")) caption->SetActive(false);
  (void)ButtonBinding::Bind(
      owner, &object, "ButtonBuy", [this] { OnButtonBuy(); }, "UIModuleMazeEventShop");
  if (Text* buy = object.GetComponentAt<Text>("ButtonBuy/Label"))
    buy->SetText(Localization::Get("maze_event_shop_buy"));
  Refresh();
}

UIModuleMazeEventShop::ShopItem::~ShopItem() = default;

// Reads the row anew on each call. If the row or its merchandise is missing, the card keeps what
// it showed before.
void UIModuleMazeEventShop::ShopItem::Refresh() {
  const auto row = MazeShopTable::Get(mShopId);
  if (!row || !row->mMerch) return;
  if (Text* name = mLabelName.Get()) name->SetText(UIHelper::GetMerchandiseNameNoAmount(*row->mMerch, false));
  if (Text* price = mLabelPrice.Get())
    price->SetText(TextFormat::Format(Localization::Get("maze_event_shop_price"), row->mPrice));
  const bool discounted = ShowsDiscount(row->mDiscount);
  // The badge is set both ways, so a discount that no longer applies disappears. Its text is
  // written only while it shows: a discount of 20 reads "20%".
  if (GameObject* badge = mDiscountBG.Get()) badge->SetActive(discounted);
  if (Text* discount = mLabelDiscount.Get(); discount && discounted)
    discount->SetText(TextFormat::Format("{0}%", row->mDiscount));
  if (const UIRuntimeSpriteHolder* sprites = mOwner.runtimeSprites.Get(); sprites && mInfoFiller)
    mInfoFiller->Refresh(*row->mMerch, true, *sprites);
}

void UIModuleMazeEventShop::ShopItem::OnButtonBuy() {
  // Both texts are read back from the card, so the question repeats what the player sees on it. A
  // missing label gives an empty text.
  const std::string price = mLabelPrice.Get() ? mLabelPrice->text() : std::string();
  const std::string name = mLabelName.Get() ? mLabelName->text() : std::string();
  // The confirmation's text sets the price apart with spaces of its own.
  UISystemPopupBox* box =
      UISystemPopupBox::Show(TextFormat::Format(Localization::Get("purchase_confirm"), " " + price + " ", name));
  if (!box) return;
  // The callback captures this card, which the panel holds in mShopItems; the panel is therefore
  // named as the listener's owner.
  box->SetButtonLayout(2)->OnDecision.AddListener(Ref<Object>(&mOwner), [this](bool yes) { OnBuyDecision(yes); });
}

void UIModuleMazeEventShop::ShopItem::OnBuyDecision(bool yes) {
  if (!yes) return;
  // The row is looked up again when the player decides, and without one nothing is sent.
  const auto row = MazeShopTable::Get(mShopId);
  if (!row) return;
  // Gold equal to the price is enough: with a price of 500, holding 500 sends the request and
  // holding 499 opens the gold offer.
  if (HeldGold() >= row->mPrice) {
    ServerRequest::MazeEventBuyGoods(mShopId);
    return;
  }
  // Goods the gold does not cover never reach the server: gold is offered instead.
  if (UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get("not_enough_summon_gold_resource")))
    box->SetButtonLayout(2)->OnOK.AddListener(Ref<Object>(&mOwner), [] {
      (void)RegisteredScreen::OpenScene("UISystemPurchaseGoldPopup", "PurchaseGoldPopup",
                                        RegisteredScreen::ShowArguments{});
    });
}

// ---- Panel ------------------------------------------------------------------------------

void UIModuleMazeEventShop::Register() {
  using M = UIModuleMazeEventShop;
  auto r = ComponentRegistry::Register<M>("UIModuleMazeEventShop");
  UIModule::AddProperties(r).Property("runtimeSprites", &M::runtimeSprites);
}

void UIModuleMazeEventShop::Init() {
  mGroupRoot = Ref<GameObject>(gameObject().Find("ShopGroup"));
  mItemTemplate = Ref<GameObject>(gameObject().Find("ShopGroup/Template"));
  if (GameObject* templ = mItemTemplate.Get()) templ->SetActive(false);
}

// Without a template no cards are built and the shop stays empty.
void UIModuleMazeEventShop::PostInit() {
  GameObject* templ = mItemTemplate.Get();
  if (!templ) return;
  for (const int32_t shopId : LocalMaze::groupData().mShopItems) {
    // An id of 0 is an empty slot. Names count the cards built, not the slots: ids 7, 0, 9 give
    // Item0 and Item1.
    if (shopId == 0) continue;
    GameObject* object = Instantiate(*templ, mGroupRoot.Get());
    object->SetName(TextFormat::Format("Item{0}", mShopItems.size()));
    object->SetActive(true);
    // Each card is allocated on its own, so its address stays the same when the list grows; the
    // button callback bound in the constructor relies on that.
    mShopItems.push_back(std::make_unique<ShopItem>(*this, *object, shopId));
  }
}
