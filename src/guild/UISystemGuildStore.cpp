/*
 * Sets up the guild's shop on top of MerchantStoreScreen: the constructor hands the base a profile
 * with the currency, slot count and widget paths, and the overrides supply goods, sold-out rule
 * and texts. What this class adds itself is the paid restock. OnButtonRefresh checks the points,
 * asks for confirmation, checks again and only then requests a new stock.
 */
#include "guild/UISystemGuildStore.h"

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "platform/ComponentRegistry.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "tables/MerchantGuildTable.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/framework/WidgetRefs.h"

// Designated initializers have to follow the order in which Profile declares its fields, so a new
// entry must go in at its declared place.
UISystemGuildStore::UISystemGuildStore()
    : MerchantStoreScreen(Profile{
          .name = "UISystemGuildStore",
          .merchantType = MerchantType::Guild,
          .slotCount = kSlotCount,
          .currency = MerchType::GuildPoint,
          .currencyNameKey = "guild_point",
          .currencyTipKey = "guild_point",
          .currencyTextPath = "Window/GuildPointRoot/GuildPoint",
          .currencyTipPath = "Window/GuildPointRoot",
          .tableName = "MerchantGuildTable",
      }) {}

void UISystemGuildStore::Register() {
  auto registration = ComponentRegistry::Register<UISystemGuildStore>("UISystemGuildStore");
  AddStoreProperties(registration);
  RegisteredScreen::RegisterShow("UISystemGuildStore", [](const RegisteredScreen::ShowArguments&) { Show(); });
}

void UISystemGuildStore::Show() { (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

void UISystemGuildStore::Init() {
  MerchantStoreScreen::Init();
  GameObject& root = gameObject();
  mRefreshCost = WidgetRefs::At<Text>(root, "Window/cost/RefreshCost");
  (void)ButtonBinding::Bind(*this, &root, "Window/buttonRefresh", &UISystemGuildStore::OnButtonRefresh, profile().name);
  WidgetRefs::SetCaption(&root, "Window/Title", "guildstore_title");
  WidgetRefs::SetCaption(&root, "Window/buttonRefresh/Label", "guildstore_refresh");
  WidgetRefs::SetCaption(&root, "Window/ScrollView/viewport/Content/Template_store/ButtonTrade/Label",
                         "guildstore_buy");
  WidgetRefs::SetCaption(&root, "Window/ScrollView/viewport/Content/Template_store/SoldMask/Stamp/Label",
                         "guildstore_sold_out");
}

// A kind without a table row gives nullopt rather than an empty goods, so callers must test the
// result. The third value is fixed at 1 for this store; the others come from the row.
std::optional<MerchantStoreScreen::Goods> UISystemGuildStore::FindGoods(int32_t kind) const {
  const auto row = MerchantGuildTable::Get(kind);
  if (!row) return std::nullopt;
  return Goods{row->mKind, row->mPrice, 1, row->mMerchandise};
}

// Each goods sells once per stock: any count bought marks the slot sold.
bool UISystemGuildStore::SoldOut(const Goods&, int16_t bought) const { return bought != 0; }

// Wraps the base text in the guild's own sentence. The call must stay qualified: an unqualified
// one would call this override again without end.
std::string UISystemGuildStore::ShortfallText() const {
  return TextFormat::Format(Localization::Get("guildstore_gotoaction"), MerchantStoreScreen::ShortfallText());
}

void UISystemGuildStore::RefreshLabels() { WidgetRefs::SetText(mRefreshCost, std::to_string(kRestockPrice)); }

void UISystemGuildStore::OnButtonRefresh() {
  // A tap while a stock request is still awaited is ignored, so one restock cannot be asked for
  // twice.
  if (closing() || waitingForRefresh()) return;
  // Holding exactly the price is enough: 50 points pass, 49 get the shortfall text and no
  // confirmation.
  if (HeldCurrency() < kRestockPrice) {
    (void)UISystemPopupBox::Show(ShortfallText());
    return;
  }
  UISystemPopupBox* box = UISystemPopupBox::Show(
      TextFormat::Format(Localization::Get("guild_store_refresh_confirm"), PriceText(kRestockPrice)));
  if (!box) return;
  // The box can outlive the screen, so the handler holds a Ref and looks the screen up again
  // instead of using a bare this.
  const Ref<UISystemGuildStore> self(this);
  box->OnOK.AddListener(Ref<Object>(this), [self] {
    UISystemGuildStore* store = self.Get();
    // The points may have been spent while the box was open.
    if (!store || store->closing()) return;
    if (store->HeldCurrency() < kRestockPrice) {
      (void)UISystemPopupBox::Show(store->ShortfallText());
      return;
    }
    // No points are deducted here; this only sends the request.
    store->RequestStock(true, true);
  });
}
