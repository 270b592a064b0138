/*
 * Runs the shop of one event, whose kind Show stores in mXeno before the scene loads. Init finds
 * the widgets and subscribes to the purchase reply; PostInit then prepares the messages, the theme
 * and one entry per good, each bound to a copy of the template cell. A tap on a cell asks for
 * confirmation, checks event, currency and stock again and sends the request. The reply redraws
 * the currency and the entries from LocalXeno, which holds the amounts and purchase counts.
 */
#include "shop/UISystemMerchantXeno.h"

#include <algorithm>
#include <utility>

#include "core/ABM.h"
#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/MasterAudio.h"
#include "core/MenuSoundCollection.h"
#include "core/TextFormat.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "net/TcpServerProxy.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RawImage.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "platform/TemplateAsset.h"
#include "platform/Text.h"
#include "state/LocalXeno.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/widgets/UIHelper.h"

namespace {

constexpr const char* kThemeBundle = "xeno/prefab/banner";
// The placeholder takes the event's kind: for kind 2 the asset is XenoShopTheme_2. The currency
// icon's name is built the same way.
constexpr const char* kThemeAsset = "XenoShopTheme_{0}";
constexpr const char* kMoneyBundle = "xeno/icon/misc";
constexpr const char* kMoneyAsset = "Xeno_Money_{0}";
constexpr const char* kXenoContentPath = "Window/ScrollView/viewport/Content";

// A price the currency held does not cover: the merchants' stores' red.
constexpr glm::vec4 kUnaffordablePrice{1.0f, 0.42f, 0.36f, 1.0f};

// Show can yield no box, in which case the message is dropped.
void ShowXenoMessage(const std::string& text) {
  if (UISystemPopupBox* box = UISystemPopupBox::Show(text)) box->SetButtonLayout(1);
}

}  // namespace

// ---- Entries ------------------------------------------------------------------------------

UISystemMerchantXeno::ItemEntry::ItemEntry(UISystemMerchantXeno& owner, XenoTable::Goody data, int32_t index)
    : mData(std::move(data)), mIndex(index), mOwner(owner) {}

// Binds the entry to its cell and draws what stays fixed: merchandise, name, currency icon and
// price. Stock, sold state and price colour change with purchases and are left to Refresh, which
// needs the references collected here.
void UISystemMerchantXeno::ItemEntry::SetWidget(GameObject& root) {
  mRoot = &root;
  mStockLabel = WidgetRefs::At<Text>(root, "Stock/Value");
  // Holds the localized pattern itself, not its key, so Refresh can format it without another
  // lookup.
  mStockLabelKey = Localization::Get("xeno_merch_stock");
  mFiller = std::make_unique<UIInfoFiller::Merchandise>(root.Find("Thumbnail"), mOwner.doTooltips);
  if (const UIRuntimeSpriteHolder* sprites = mOwner.runtimeSprites.Get())
    mFiller->Refresh(GetMerchInfo(), true, *sprites);
  else Log::Error("UISystemMerchantXeno: no runtimeSprites, goody {0} left unfilled", mIndex);
  // The entry names the goods in full below the card, in place of the card's own caption.
  if (GameObject* caption = root.Find("Thumbnail/Name")) caption->SetActive(false);
  if (Text* name = root.GetComponentAt<Text>("Name")) name->SetText(UIHelper::GetMerchandiseName(GetMerchInfo()));
  UIHelper::BindTexture(root.GetComponentAt<RawImage>("Price/Icon"), kMoneyBundle,
                        TextFormat::Format(kMoneyAsset, mXeno));
  mPrice = WidgetRefs::Child(root, "Price");
  mPriceLabel = WidgetRefs::At<Text>(root, "Price/Value");
  if (Text* price = mPriceLabel.Get()) {
    price->SetText(std::to_string(mData.mPrice));
    // The template's colour has to be taken before the first Refresh, which may paint the price
    // red; read later, red could be kept as the normal colour.
    mPriceColor = price->color();
  }
  mSoldMask = WidgetRefs::Child(root, "SoldMask");
  mButtonTrade = WidgetRefs::At<Button>(root, "ButtonTrade");
  (void)ButtonBinding::Bind(
      mOwner, &root, "ButtonTrade", [this] { OnButtonTrade(); }, "UISystemMerchantXeno");
}

void UISystemMerchantXeno::ItemEntry::Refresh() {
  // Purchases are counted per event and per position in the event's row. With a stock of 5 and 2
  // bought, the label gets 3 and 5; at 5 bought the entry is sold out.
  const int32_t bought = LocalXeno::GetMerchPurchaseTimes(mXeno, mIndex);
  WidgetRefs::SetText(mStockLabel, TextFormat::Format(mStockLabelKey, mData.mStock - bought, mData.mStock));
  // Sold out looks as in the merchants' stores: the stamp in place of the price.
  const bool soldOut = bought >= mData.mStock;
  WidgetRefs::SetShown(mSoldMask.Get(), soldOut);
  WidgetRefs::SetShown(mPrice.Get(), !soldOut);
  // Lack of currency does not disable the button: the price turns red, and the refusal comes after
  // the confirmation.
  ExtensionFunctions::SetInteractable(mButtonTrade.Get(), !soldOut);
  if (Text* price = mPriceLabel.Get())
    price->SetColor(LocalXeno::GetMoney(mXeno) >= mData.mPrice ? mPriceColor : kUnaffordablePrice);
}

// Asks before buying; nothing is sent until the player confirms, and nothing happens if no box can
// be shown.
void UISystemMerchantXeno::ItemEntry::OnButtonTrade() {
  UISystemPopupBox* box = UISystemPopupBox::Show(TextFormat::Format(Localization::Get("merchant_trade_confirm"),
                                                                    UIHelper::GetMerchandiseName(GetMerchInfo()),
                                                                    std::to_string(mData.mPrice)));
  if (!box) return;
  const Ref<UISystemMerchantXeno> owner(&mOwner);
  // The listener keeps the index and a reference to the shop, not this entry, because the box may
  // outlast both. On OK the entry is looked up again; if the shop is gone, the tap has no effect.
  const int32_t index = mIndex;
  box->SetButtonLayout(2)->OnOK.AddListener(Ref<Object>(&mOwner), [owner, index] {
    UISystemMerchantXeno* shop = owner.Get();
    if (!shop) return;
    for (const auto& item : shop->mItems)
      if (item->mIndex == index) item->OnTradeDecision();
  });
}

// Checks in a fixed order, event, currency, then stock, and reports the first obstacle alone.
// Holding exactly the price is enough.
void UISystemMerchantXeno::ItemEntry::OnTradeDecision() {
  // The event, the currency and the stock as they are now, not as the tap saw them.
  if (!XenoTable::IsActive(mXeno, ServerReplication::serverTime())) {
    ShowXenoMessage(mOutOfDate);
    return;
  }
  if (LocalXeno::GetMoney(mXeno) < mData.mPrice) {
    ShowXenoMessage(mNotEnoughMoney);
    return;
  }
  if (LocalXeno::GetMerchPurchaseTimes(mXeno, mIndex) >= mData.mStock) {
    ShowXenoMessage(mOutOfStock);
    return;
  }
  // Sends the position in the event's row, not the place in the sorted grid. The caches and the
  // cell stay as they are until HandleXenoShopPurchase gets the reply.
  ServerRequest::XenoShopPurchase(mXeno, mIndex);
}

// ---- The shop -----------------------------------------------------------------------------

void UISystemMerchantXeno::Show(int32_t xeno) {
  // Must be set before the load, since the theme, currency, goods and purchase counts are all
  // looked up by it.
  mXeno = xeno;
  (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive);
}

void UISystemMerchantXeno::Register() {
  auto registration = ComponentRegistry::Register<UISystemMerchantXeno>("UISystemMerchantXeno");
  UISystem::AddProperties(registration)
      .Property("runtimeSprites", &UISystemMerchantXeno::runtimeSprites)
      .Property("doTooltips", &UISystemMerchantXeno::doTooltips);
  // The event's kind comes first.
  RegisteredScreen::RegisterShow("UISystemMerchantXeno",
                                 [](const RegisteredScreen::ShowArguments& arguments) { Show(arguments.value0); });
}

void UISystemMerchantXeno::Init() {
  GameObject& root = gameObject();
  mContent = WidgetRefs::Child(root, kXenoContentPath);
  if (GameObject* content = mContent.Get()) mTemplate = Ref<GameObject>(content->FindDeep("Template_goods"));
  // The template serves as the source for the cells and stays hidden; SetupItems activates each
  // copy.
  WidgetRefs::SetShown(mTemplate.Get(), false);
  if (!mTemplate) Log::Error("UISystemMerchantXeno: no Template_goods under {0}", kXenoContentPath);
  mThemeAnchor = WidgetRefs::Child(root, "Window/ThemeAnchor");
  mMoneyText = WidgetRefs::At<Text>(root, "Window/MoneyRoot/Value");
  (void)ButtonBinding::Bind(*this, &root, "Window/ButtonClose", &UISystemMerchantXeno::OnButtonClose,
                            "UISystemMerchantXeno");
  WidgetRefs::SetCaption(&root, "Window/Title", "xeno_shop_title");
  // Captions are written on the template before any cell is copied, so the copies carry them and
  // SetWidget need not set them.
  WidgetRefs::SetCaption(&root, std::string(kXenoContentPath) + "/Template_goods/ButtonTrade/Label", "merchant_buy");
  WidgetRefs::SetCaption(&root, std::string(kXenoContentPath) + "/Template_goods/SoldMask/Stamp/Label",
                         "merchant_sold_out");
  ServerProxyManager::worldServerProxy().Subscribe(PlayerMessage::XenoShopPurchase, this,
                                                   &UISystemMerchantXeno::HandleXenoShopPurchase);
}

// Runs the setup steps in order: the refusal texts are ready before the first trade button exists,
// and SetupItems ends with the first full draw.
void UISystemMerchantXeno::PostInit() {
  SetupNotice();
  SetupTheme();
  SetupItems();
}

void UISystemMerchantXeno::SetupNotice() {
  mOutOfDate = Localization::Get("xeno_out_of_date");
  // GetXenoMoneyNameKey names the default currency for an event without a row.
  mNotEnoughMoney = TextFormat::Format(Localization::Get("purchase_not_enough_money"),
                                       Localization::Get(XenoTable::GetXenoMoneyNameKey(mXeno)));
  mOutOfStock = Localization::Get("xeno_merch_out_of_stock");
}

void UISystemMerchantXeno::SetupTheme() {
  // The theme is optional: without the asset or the anchor the shop opens undecorated, and the
  // currency icon is still bound.
  const auto theme = ABM::TryLoad<TemplateAsset>(kThemeBundle, TextFormat::Format(kThemeAsset, mXeno));
  if (theme && theme->get() && mThemeAnchor.Get()) (void)Instantiate(*theme->get(), mThemeAnchor.Get(), false);
  UIHelper::BindTexture(gameObject().GetComponentAt<RawImage>("Window/MoneyRoot/Icon"), kMoneyBundle,
                        TextFormat::Format(kMoneyAsset, mXeno));
}

std::vector<XenoTable::Goody> UISystemMerchantXeno::RetrieveMerchInfo() const {
  const auto row = XenoTable::Get(mXeno);
  // An event without a row gives an empty list, so the shop opens with no goods.
  return row ? row->mGoodies : std::vector<XenoTable::Goody>{};
}

void UISystemMerchantXeno::SetupItems() {
  mItems.clear();
  const std::vector<XenoTable::Goody> goodies = RetrieveMerchInfo();
  for (std::size_t i = 0; i < goodies.size(); ++i) {
    const XenoTable::Goody& goody = goodies[i];
    if (!goody.mMerchandise || goody.mMerchandise->mType == MerchType::Nothing) continue;
    // The index is the position in the unfiltered row, because purchase counts and requests refer
    // to it. If the middle one of three goods is empty, the two entries keep indexes 0 and 2.
    mItems.push_back(std::make_unique<ItemEntry>(*this, goody, static_cast<int32_t>(i)));
  }
  // Equal display orders keep the row's order.
  std::stable_sort(mItems.begin(), mItems.end(),
                   [](const auto& a, const auto& b) { return a->GetDisplayOrder() < b->GetDisplayOrder(); });
  GameObject* source = mTemplate.Get();
  GameObject* content = mContent.Get();
  // Cells are created after the sort, so their order under the content follows the display order.
  // Names use the sorted place p, which can differ from the entry's index.
  if (source && content) {
    for (std::size_t p = 0; p < mItems.size(); ++p) {
      GameObject* cell = Instantiate(*source, content);
      if (!cell) continue;
      cell->SetName(TextFormat::Format("Goods_{0}", p));
      cell->SetActive(true);
      mItems[p]->SetWidget(*cell);
    }
    // The height is worked out from the number of entries kept, not from the length of the row.
    UIHelper::FitGridHeight(content, static_cast<int>(mItems.size()));
  }
  Refresh();
}

void UISystemMerchantXeno::Refresh() {
  WidgetRefs::SetText(mMoneyText, TextFormat::Format("{0:N0}", LocalXeno::GetMoney(mXeno)));
  // Every entry is redrawn, not just the one bought, because spending currency can make other
  // prices unaffordable.
  for (const auto& item : mItems) item->Refresh();
}

// Handles the server's answer to a purchase. The two leading integers are not used but must be
// read to bring the reader to the result behind them.
void UISystemMerchantXeno::HandleXenoShopPurchase(NetReader& reader) {
  (void)reader.ReadI32();
  (void)reader.ReadI32();
  // Zero means the purchase failed, and the shop is left as drawn. Any other value redraws it,
  // plays the coin sound and reports success.
  if (reader.ReadI16() == 0) {
    ShowXenoMessage(Localization::Get("xeno_purchase_failed"));
    return;
  }
  Refresh();
  MasterAudio::PlayMenuSfx(MenuSoundCollection::Type::Coin, 1.0f);
  ShowXenoMessage(Localization::Get("purchase_succeeded"));
}

void UISystemMerchantXeno::OnButtonClose() {
  // A second tap during the closing delay is ignored, so the close is not started twice.
  if (!closing()) Close(kCloseLinger);
}
