/*
 * Sells gold packs through the native payment and shows the player's VIP progress. BuildPacks
 * joins the server's store lists with the local shop items, Init clones one cell per pack, and
 * PostInit adds the captions and the VIP block. A tap starts a payment and keeps its product id in
 * mPending, with the pack's button shut, until OnPurchaseResult takes it out again. Packs and
 * cells are matched by index, so their order must not change once built.
 */
#include "shop/UISystemPurchaseGoldPopup.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/ShopItemInfo.h"
#include "net/ServerReplication.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/NativePayment.h"
#include "platform/SceneManager.h"
#include "platform/Slider.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "shop/ShopPayment.h"
#include "state/LocalPlayer.h"
#include "state/LocalShop.h"
#include "state/LocalVip.h"
#include "tables/GoldBundleTable.h"
#include "tables/MerchType.h"
#include "tables/ShopBundlesVipPointTable.h"
#include "tables/ShopType.h"
#include "tables/VipLevelTable.h"
#include "ui/framework/ActionHelper.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UIStateBubble.h"

namespace {

// The picture of the option from a picture list; empty past its end.
std::string ListPicture(const GameObject& root, std::string_view list, int option) {
  // The list's children are in option order, so child 2 holds the picture of pack 2. A missing
  // list, child or image gives an empty name, which SetPicture ignores.
  const GameObject* pictures = root.Find(list);
  const GameObject* picture = pictures ? pictures->GetChild(option) : nullptr;
  const Image* image = picture ? picture->GetComponent<Image>() : nullptr;
  return image ? image->sprite() : std::string{};
}

// An empty name keeps the template's own picture. The native size is set after the sprite because
// it depends on it.
void SetPicture(GameObject* object, const std::string& sprite) {
  Image* image = object ? object->GetComponent<Image>() : nullptr;
  if (!image || sprite.empty()) return;
  image->SetSprite(sprite);
  image->SetNativeSize();
}

// The store's lists come from the server and may be shorter than the table. Index 5 of a list of
// five gives 0 for a number and an empty string for a product id instead of reading past the end.
template <class T>
T At(const std::vector<T>& values, std::size_t index) {
  return index < values.size() ? values[index] : T{};
}

}  // namespace

UISystemPurchaseGoldPopup::UISystemPurchaseGoldPopup() : PurchasePopup(kName) {}

// The entry points make the handlers callable by name; the payment's result message arrives that
// way.
void UISystemPurchaseGoldPopup::Register() {
  auto registration = ComponentRegistry::Register<UISystemPurchaseGoldPopup>(kName);
  UISystem::AddProperties(registration)
      .EntryPoint("OnButtonClose", &PurchasePopup::OnButtonClose)
      .EntryPoint("OnButtonGotoVip", &UISystemPurchaseGoldPopup::OnButtonGotoVip)
      .EntryPoint(NativePayment::kResultMessage, &UISystemPurchaseGoldPopup::OnPurchaseResult);
  RegisteredScreen::RegisterShow(kName, [](const RegisteredScreen::ShowArguments&) { Show(); });
}

void UISystemPurchaseGoldPopup::Show() { (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

std::vector<UISystemPurchaseGoldPopup::Pack> UISystemPurchaseGoldPopup::BuildPacks() {
  const auto& store = ServerReplication::storeModule();
  // The table sets how many packs there are; the store lists only fill them in.
  const std::size_t rows = GoldBundleTable::GetAll().size();
  std::vector<Pack> packs(rows);
  for (std::size_t i = 0; i < rows; ++i) {
    Pack& pack = packs[i];
    pack.option = static_cast<int32_t>(i);
    pack.productId = At(store.mGoldProductId, i);
    pack.amount = At(store.mGoldPurchaseAmount, i);
    pack.bonus = At(store.mGoldPurchaseBonus, i);
    // Decided by the recharge records of this product alone, so buying one pack leaves the
    // first-time mark on the others.
    pack.firstTime = !LocalPlayer::HasRechargeRecordOfProduct(pack.productId);
    // A pack without a product id is not looked up. Without a shop item hasPrice stays as it was,
    // and FillPack shows the price block only when it is set.
    if (const LocalShop::ItemPtr item = pack.productId.empty() ? nullptr : LocalShop::GetShopItem(pack.productId)) {
      pack.hasPrice = true;
      pack.priceYuan = item->mCNY;
      pack.priceDollars = item->mUSD;
    }
  }
  return packs;
}

// Leaves the cells complete except for their captions, which PostInit writes. Without the template
// or its parent the popup opens with no packs.
void UISystemPurchaseGoldPopup::Init() {
  InitCommon("purchase_gold_title");
  GameObject& root = gameObject();
  (void)ButtonBinding::Bind(*this, &root, "Window/Vip/ButtonVip", &UISystemPurchaseGoldPopup::OnButtonGotoVip, kName);
  if (GameObject* bubble = root.Find("Window/Vip/ButtonVip/BubbleRoot"))
    UIStateBubble::AddBubble(bubble,
                             std::vector<UIStateBubble::ConditionCall>{[] { return LocalVip::HasRewardToAccept(); }});

  mPacks = BuildPacks();
  GameObject* source = root.Find("Window/Packs/Pack");
  GameObject* content = root.Find("Window/Packs");
  if (!source || !content) return;
  // Hidden before the copies are made, as it lives in the same container; each copy is switched on
  // again below.
  source->SetActive(false);
  for (std::size_t i = 0; i < mPacks.size(); ++i) {
    GameObject* cell = Instantiate(*source, content);
    if (!cell) continue;
    cell->SetName(TextFormat::Format("Pack_{0}", i));
    cell->SetActive(true);
    FillPack(*cell, mPacks[i], static_cast<int>(i));
    if (Button* button = cell->GetComponent<Button>()) {
      // The listener holds a weak way back to the popup and the pack's index, so a click after the
      // popup is gone does nothing.
      const Ref<UISystemPurchaseGoldPopup> self(this);
      const int option = static_cast<int>(i);
      button->onClick().AddListener(Ref<Object>(this), [self, option] {
        if (UISystemPurchaseGoldPopup* popup = self.Get()) popup->OnPackTapped(option);
      });
    }
    mPackObjects.emplace_back(cell);
  }
}

// The pictures come from lists under the popup's root, while everything written goes into the
// cell.
void UISystemPurchaseGoldPopup::FillPack(GameObject& cell, const Pack& pack, int option) {
  const GameObject& root = gameObject();
  SetPicture(cell.Find("Picture"), ListPicture(root, "Window/Pictures/Icons", option));
  SetPicture(cell.Find("Bonus"), ListPicture(root, "Window/Pictures/Bonus", option));
  // The badge names the doubled gold of a first purchase, so it goes with the ribbon.
  WidgetRefs::SetShown(cell.Find("Bonus"), pack.firstTime);
  WidgetRefs::SetCaption(cell, "Bonus/Label", "purchase_gold_double");
  WidgetRefs::SetShown(cell.Find("Price"), pack.hasPrice);
  if (pack.hasPrice) WidgetRefs::SetText(WidgetRefs::At<Text>(cell, "Price/Label"), PriceText(pack));
  WidgetRefs::SetText(WidgetRefs::At<Text>(cell, "Desc"),
                      UIHelper::GetResourceTagRichText1(MerchType::Money1, 0, pack.baseAmount()));
  WidgetRefs::SetShown(cell.Find("FirstTime"), pack.firstTime);
  WidgetRefs::SetCaption(cell, "FirstTime/Label", "purchase_gold_first_time");
  // With nothing extra the line is hidden, so its text of 0 is not seen.
  const int32_t extra = pack.extra();
  WidgetRefs::SetShown(cell.Find("Extra"), extra > 0);
  WidgetRefs::SetText(
      WidgetRefs::At<Text>(cell, "Extra"),
      TextFormat::Format(Localization::Get("extra_gold_tip_textmesh"), TextFormat::Number(extra, "N0")));
}

// Needs the cells that Init created.
void UISystemPurchaseGoldPopup::PostInit() {
  // Captions follow the gold shop items in shop order; packs past the items keep the
  // template's caption.
  std::vector<LocalShop::ItemPtr> items = LocalShop::GetShopItems(ShopType::GoldShop);
  // A negative comparison puts the first item ahead; the stable sort leaves items that compare
  // equal in the shop's own order.
  std::stable_sort(items.begin(), items.end(), [](const LocalShop::ItemPtr& a, const LocalShop::ItemPtr& b) {
    return DataStructure::ShopItemInfo::Compare_Desc(a.get(), b.get()) < 0;
  });
  // With six cells and four items, the first four cells get captions and the last two keep the
  // template's.
  const std::size_t captions = std::min(mPackObjects.size(), items.size());
  for (std::size_t i = 0; i < captions; ++i) {
    // An empty item slot counts as 0 points and still uses up its position, so later captions stay
    // on their cells.
    const int32_t points = items[i] ? ShopBundlesVipPointTable::GetPoint(items[i]->mProductId) : 0;
    WidgetRefs::SetText(
        WidgetRefs::At<Text>(mPackObjects[i].Get(), "Caption"),
        TextFormat::Format(Localization::Get("purchase_gold_caption"), TextFormat::Number(points, "N0")));
  }
  FillVip();
}

void UISystemPurchaseGoldPopup::FillVip() {
  GameObject& root = gameObject();
  const int32_t level = LocalVip::Level();
  const int32_t points = LocalVip::Point();
  // There is no row above the highest level, and the progress bar and both tips are then hidden.
  const auto next = VipLevelTable::Get(level + 1);
  for (const char* path : {"Window/Vip/Progress", "Window/Vip/Tip", "Window/Vip/Tip1"})
    WidgetRefs::SetShown(root.Find(path), next != nullptr);
  if (next) {
    // With 500 points needed and 320 held, the tip names the 180 still missing.
    WidgetRefs::SetText(WidgetRefs::At<Text>(root, "Window/Vip/Tip"),
                        TextFormat::Format(Localization::Get("purchase_gold_tip"), next->mPoint - points));
    WidgetRefs::SetText(WidgetRefs::At<Text>(root, "Window/Vip/Tip1"),
                        TextFormat::Format(Localization::Get("purchase_gold_tip1"), next->mLevel));
    if (Slider* bar = root.GetComponentAt<Slider>("Window/Vip/Progress")) {
      bar->SetMinValue(0.0f);
      // The bar starts from 0, not from the current level's threshold, so 320 of 500 points fills
      // 64 percent of it.
      bar->SetMaxValue(static_cast<float>(next->mPoint));
      // Set without notification, so that filling the bar does not count as a change made by the
      // player. The range is set first so the value is not limited by an old maximum.
      bar->SetValueWithoutNotify(static_cast<float>(points));
    }
    WidgetRefs::SetText(WidgetRefs::At<Text>(root, "Window/Vip/Progress/Text"),
                        TextFormat::Format(Localization::Get("vip_exp"), points, next->mPoint));
  }
  WidgetRefs::SetText(WidgetRefs::At<Text>(root, "Window/Vip/ButtonVip/Level"), std::to_string(level));
  WidgetRefs::SetCaption(root, "Window/Vip/ButtonVip/Label", "player_vip_label");
}

// The text takes the yuan price as its first value and the dollar price as its second;
// translations must keep to that order.
std::string UISystemPurchaseGoldPopup::PriceText(const Pack& pack) {
  return TextFormat::Format(Localization::Get("purchase_gold_price"), ShopPayment::PriceNumber(pack.priceYuan),
                            ShopPayment::PriceNumber(pack.priceDollars));
}

void UISystemPurchaseGoldPopup::OnPackTapped(int option) {
  if (closing() || option < 0 || option >= static_cast<int>(mPacks.size())) return;
  const Pack& pack = mPacks[static_cast<std::size_t>(option)];
  // A product with a payment still open ignores further taps, so one purchase cannot be started
  // twice.
  if (mPending.contains(pack.productId)) return;
  // A refused start leaves the set and the button untouched, so the player can try again after the
  // notice.
  if (!NativePayment::Purchase(pack.productId, static_cast<float>(pack.priceYuan), gameObject().name())) {
    Notice(Localization::Get("purchase_payment_unavailable"));
    return;
  }
  mPending.insert(pack.productId);
  SetPackTappable(pack.productId, false);
}

// Handles the end of a payment begun in OnPackTapped.
void UISystemPurchaseGoldPopup::OnPurchaseResult(const std::string& text) {
  const std::optional<NativePayment::Result> result = NativePayment::ReadResult(text);
  // Unreadable text and products not pending here are ignored. The erase is also the test, so a
  // repeated result for the same product does nothing.
  if (!result || mPending.erase(result->productId) == 0) return;
  // The pack opens again whatever the outcome; only a failure is announced.
  SetPackTappable(result->productId, true);
  if (result->status == NativePayment::Status::Failed) Notice(Localization::Get("purchase_payment_failed"));
}

// Works by product id because that is what a payment result carries. Every pack sharing the id is
// switched, and cells that no longer exist are passed over.
void UISystemPurchaseGoldPopup::SetPackTappable(const std::string& productId, bool tappable) {
  for (std::size_t i = 0; i < mPacks.size() && i < mPackObjects.size(); ++i)
    if (mPacks[i].productId == productId)
      if (GameObject* cell = mPackObjects[i].Get())
        ExtensionFunctions::SetInteractable(cell->GetComponent<Button>(), tappable);
}

void UISystemPurchaseGoldPopup::OnButtonGotoVip() {
  // Keeps a tap during closing from opening the VIP screen again.
  if (closing()) return;
  (void)ActionHelper::DoAction({ActionHelper::ActionType::VIP, 0, 0});
  Close(kCloseLinger);
}
