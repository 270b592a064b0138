/*
 * Lists the goods on offer as rows cloned from one scene template and sells them through a confirm
 * box and a server request. PostInit creates an Entry per offered table row; the entry fills in
 * its fixed texts once, while RefreshStock redraws what a purchase can change. A trade runs from
 * the row's button through the credit check and the confirm box to the server, and comes back in
 * HandleShopTrade. Credit and remaining stock are read from the LocalPlayer and LocalRealm caches
 * at each refresh, so the window keeps no copy of its own.
 */
#include "mapmode/realm/UISystemRealmShop.h"

#include <utility>

#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/MasterAudio.h"
#include "core/MenuSoundCollection.h"
#include "core/TextFormat.h"
#include "model/AccountInfo.h"
#include "model/RealmHelper.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerRequest.h"
#include "net/TcpServerProxy.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "state/LocalRealm.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/TooltipsTrigger.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace {

// A message box with an OK button only.
void ShowShopMessage(const std::string& text) {
  // Show can return no box, in which case the message is dropped.
  if (UISystemPopupBox* box = UISystemPopupBox::Show(text)) box->SetButtonLayout(1);
}

// Without account data the credit counts as 0, so goods with a price above 0 cannot be bought.
int32_t RealmCredit() {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  return account ? account->mRealmCredit : 0;
}

}  // namespace

// ---- Rows -------------------------------------------------------------------------------

UISystemRealmShop::Entry::Entry(UISystemRealmShop& owner, GameObject* root,
                                std::shared_ptr<MerchantRealmTable::Data> data)
    : mOwner(owner), mRoot(root), mData(std::move(data)) {
  // An entry without a root keeps empty references, which RefreshStock tests before use.
  if (!root) return;
  mPriceLabel = Ref<Text>(root->GetComponentAt<Text>("Price/Value"));
  mStockLabel = Ref<Text>(root->GetComponentAt<Text>("Stock"));
  // The callback holds this entry's address. The window keeps its entries behind unique_ptr, so
  // the address stays the same when mEntries grows.
  mButtonTrade = Ref<Button>(ButtonBinding::Bind(
      owner, root, "ButtonTrade", [this] { OnButtonTrade(); }, "UISystemRealmShop"));
  mInfoFiller = std::make_unique<UIInfoFiller::Merchandise>(root->Find("Thumbnail"), true);
  // The row's mMerchandise must be set: it is dereferenced here, for the name below and again in
  // the confirm text.
  if (const UIRuntimeSpriteHolder* sprites = owner.runtimeSprites.Get())
    mInfoFiller->Refresh(*mData->mMerchandise, true, *sprites);
  else Log::Error("UISystemRealmShop: no runtimeSprites, goods {0} left unfilled", mData->mKind);
  // The row names the goods in full below the thumbnail, in place of the card's own caption.
  if (Text* name = root->GetComponentAt<Text>("Name"))
    name->SetText(UIHelper::GetMerchandiseName(*mData->mMerchandise));
  if (GameObject* caption = root->Find("Thumbnail/Name")) caption->SetActive(false);
  if (Text* price = mPriceLabel.Get()) price->SetText(RealmHelper::CreditString(mData->mPrice));
}

void UISystemRealmShop::Entry::RefreshStock() {
  // With 2 left of a stock of 5, the text receives 2 as its first value and 5 as its second.
  const int32_t remaining = LocalRealm::ShopItemRemainingStock(mData->mKind);
  if (Text* stock = mStockLabel.Get())
    stock->SetText(TextFormat::Format(Localization::Get("realm_shop_stock"), remaining, mData->mStock));
  // Sold out for good while the shop is open: only a purchase changes the count.
  if (remaining < 1)
    if (Button* trade = mButtonTrade.Get()) trade->SetInteractable(false);
}

void UISystemRealmShop::Entry::OnButtonTrade() {
  // Only a credit below the price is refused: at a price of 300, a credit of 250 gets the message
  // and a credit of exactly 300 goes on to the confirm box.
  if (RealmCredit() < mData->mPrice) {
    ShowShopMessage(Localization::Get("realm_credit_not_enough"));
    return;
  }
  // The sprite tag draws the credit icon inside the text, and the outer spaces keep icon and
  // number apart from the words around them.
  const std::string price = TextFormat::Format(" <sprite name=\"realm_credit\"> {0:N0} ", mData->mPrice);
  const std::string text = TextFormat::Format(Localization::Get("purchase_confirm"), price,
                                              UIHelper::GetMerchandiseName(*mData->mMerchandise));
  UISystemPopupBox* box = UISystemPopupBox::Show(text);
  if (!box) return;
  // The kind is copied so that the OK listener needs nothing from the entry when it runs later.
  // Nothing is sent until the player presses OK.
  const int32_t kind = mData->mKind;
  box->SetButtonLayout(2)->OnOK.AddListener(Ref<Object>(&mOwner), [kind] { ServerRequest::RealmShopTrade(kind); });
}

// ---- Life -------------------------------------------------------------------------------

void UISystemRealmShop::Register() {
  using S = UISystemRealmShop;
  auto r = ComponentRegistry::Register<S>("UISystemRealmShop");
  // Exposes the sprite holder as a named property, so that it can be set from outside the code;
  // the Entry constructor needs it to fill the thumbnails.
  UISystem::AddProperties(r).Property<Ref<UIRuntimeSpriteHolder>>(
      "runtimeSprites", [](S& s, const Ref<UIRuntimeSpriteHolder>& v) { s.runtimeSprites = v; },
      [](const S& s) { return s.runtimeSprites; });
  RegisteredScreen::RegisterShow("UISystemRealmShop", [](const RegisteredScreen::ShowArguments&) { Show(); });
}

void UISystemRealmShop::Show() { (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

// Empty table rows are skipped, and the result shares ownership of the rows with the table instead
// of copying their data.
std::vector<std::shared_ptr<MerchantRealmTable::Data>> UISystemRealmShop::OfferedAt(int32_t chapter) {
  std::vector<std::shared_ptr<MerchantRealmTable::Data>> rows;
  for (const auto& [kind, row] : MerchantRealmTable::GetAll())
    if (row && row->IsOfferedAt(chapter)) rows.push_back(row);
  return rows;
}

void UISystemRealmShop::Init() {
  GameObject& root = gameObject();
  mLayout = Ref<GameObject>(root.Find("Window/Scroll/Viewport/Layout"));
  mTemplate = Ref<GameObject>(root.Find("Window/Scroll/Viewport/Layout/Template"));
  // The template stays inactive as the source of the copies, which PostInit activates one by one.
  if (GameObject* source = mTemplate.Get()) source->SetActive(false);
  if (Text* title = root.GetComponentAt<Text>("Window/Title")) title->SetText(Localization::Get("realm_shop_title"));
  // The caption is written on the template before anything is cloned, so each copy comes with it
  // already set.
  if (Text* buy = root.GetComponentAt<Text>("Window/Scroll/Viewport/Layout/Template/ButtonTrade/Label"))
    buy->SetText(Localization::Get("realm_shop_buy"));
  // Despite its name, this label shows the account's credit; the stock of the goods is shown by
  // each entry's own label.
  mStock = Ref<Text>(root.GetComponentAt<Text>("Window/Stock/Label"));
  (void)ButtonBinding::Bind(*this, &root, "Window/ButtonClose", &UISystemRealmShop::OnButtonClose, "UISystemRealmShop");
  if (Graphic* stock = root.GetComponentAt<Graphic>("Window/Stock"))
    if (TooltipsTrigger* tip = ExtensionFunctions::RegisterTooltips(stock, TooltipsType::ContentOnly))
      tip->SetContent(Localization::Get("merch_desc_realm_credit"));
  // The answer to a trade arrives here whichever row asked for it, which is why the handler
  // refreshes all rows.
  ServerProxyManager::worldServerProxy().Subscribe(PlayerMessage::RealmShopTrade, this,
                                                   &UISystemRealmShop::HandleShopTrade);
}

void UISystemRealmShop::PostInit() {
  GameObject* source = mTemplate.Get();
  GameObject* layout = mLayout.Get();
  // Without template or layout no rows are built, and the return also comes before the first
  // RefreshStock.
  if (!source || !layout) {
    Log::Error("UISystemRealmShop: no goods template under Window/Scroll/Viewport/Layout");
    return;
  }
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  // Without account data the chapter is taken as 0, which offers just the rows whose range covers
  // 0.
  for (auto& row : OfferedAt(account ? account->mCurrentChapter : 0)) {
    GameObject* object = Instantiate(*source, layout);
    if (!object) continue;
    // The kind makes the object's name distinct per table row: kind 12 becomes "Goods_12".
    object->SetName(TextFormat::Format("Goods_{0}", row->mKind));
    object->SetActive(true);
    // The row is moved into the entry last, because the name above still reads its kind.
    mEntries.push_back(std::make_unique<Entry>(*this, object, std::move(row)));
  }
  // The grid height follows the number of entries really created, so a row whose copy failed
  // leaves no gap.
  UIHelper::FitGridHeight(layout, static_cast<int>(mEntries.size()));
  RefreshStock();
}

void UISystemRealmShop::OnButtonClose() {
  if (!closing()) Close(kCloseLinger);
}

void UISystemRealmShop::RefreshStock() {
  // Credit and stock are redrawn together because one purchase changes both.
  if (Text* stock = mStock.Get()) stock->SetText(TextFormat::Format("{0:N0}", RealmCredit()));
  for (const auto& entry : mEntries) entry->RefreshStock();
}

void UISystemRealmShop::HandleShopTrade(NetReader& reader) {
  (void)reader;
  // Nothing is read from the message itself, so the caches must already hold the purchase when
  // this handler runs, or the old figures would be drawn again.
  RefreshStock();
  MasterAudio::PlayMenuSfx(MenuSoundCollection::Type::Coin, 1.0f);
  ShowShopMessage(Localization::Get("purchase_succeeded"));
}
