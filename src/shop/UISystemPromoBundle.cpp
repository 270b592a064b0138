/*
 * Lists the promotion bundles on sale as cells cloned from a hidden template, and sells them
 * through a confirmation and a server request. Catalog picks and orders the table rows,
 * BuildEntries makes one entry from each during Preparation, and Tick redraws the entries from the
 * merchant cache, the money held and the server clock. A tap runs OnButtonBundle, whose popup
 * sends the request on OK; the reply arrives in HandleBundlePurchase, which redraws the matching
 * entry. BuildEntries needs the layout and template that Init looks up, and adds nothing without
 * them.
 */
#include "shop/UISystemPromoBundle.h"

#include <algorithm>

#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/MerchHelperAccount.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "net/StringHelper.h"
#include "net/TcpServerProxy.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/LocalMerchants.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UIModuleMerchandiseListing.h"

namespace {

constexpr const char* kPromoScreenName = "UISystemPromoBundle";
constexpr const char* kPromoLayoutPath = "Window/Scroll/Viewport/Content";
constexpr const char* kPromoTemplateName = "Template";
// OK only.
constexpr int kPromoOkOnly = 1;

// The price of a bundle the player cannot pay, as the merchants draw it, on a dark back
// in place of the red button.
constexpr glm::vec4 kPromoShortfallColor{1.0f, 0.42f, 0.36f, 1.0f};
constexpr glm::vec4 kPromoShortfallBack{0.16f, 0.14f, 0.2f, 1.0f};

// Switches the whole object that carries the component, not the component alone. A template
// because the parts are texts and images; a part the layout lacks is skipped.
template <typename Part>
void ShowPromoPart(const Ref<Part>& part, bool shown) {
  if (Part* component = part.Get()) WidgetRefs::SetShown(&component->gameObject(), shown);
}

// Shared by the tap on a closed window and by the server's refusal, so both read the same to the
// player.
void ShowPromoExpired() {
  if (UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get("promo_bundle_expired")))
    box->SetButtonLayout(kPromoOkOnly);
}

}  // namespace

// Asks the merchant cache on every call instead of keeping a flag, so an entry cannot go stale. An
// entry without a row counts as not bought.
bool UISystemPromoBundle::BundleEntry::bought() const {
  return mBundleData && LocalMerchants::IsBundlePurchased(mBundleData->mKind);
}

// Safe to repeat: it sets every state outright from current data, so BuildEntries, Tick and the
// purchase reply can all call it in any order. It is const because only the widgets change.
void UISystemPromoBundle::BundleEntry::Refresh() const {
  if (!mBundleData) return;
  const bool done = bought();
  ExtensionFunctions::SetInteractable(mButton.Get(), !done);
  ShowPromoPart(mBought, done);
  ShowPromoPart(mPrice, !done);
  ShowPromoPart(mPriceBack, !done);
  ShowPromoPart(mCountdown, !done);
  // The false asks for the answer alone. The purchase confirmation passes true to have the
  // shortfall shown, which must not happen here on every tick.
  const bool affordable = MerchHelper::Affordable(mBundleData->mMoneyType, mBundleData->mPrice, false);
  // The money's own colour for a price the player can pay; the shortfall colour, not
  // overridden by a colour tag, for one he cannot.
  if (Text* price = mPrice.Get()) {
    price->SetText(UIHelper::MoneyTagString(mBundleData->mMoneyType, mBundleData->mPrice, affordable, true));
    price->SetColor(affordable ? mPriceColor : kPromoShortfallColor);
  }
  // The back follows the same test as the text, so the two switch together and return to the
  // template's colours once the money suffices.
  if (Image* back = mPriceBack.Get()) back->SetColor(affordable ? mPriceBackColor : kPromoShortfallBack);
}

// A bought entry has its countdown hidden by Refresh, so its text is left as it is.
void UISystemPromoBundle::BundleEntry::RefreshCountdown(int64_t serverTime) const {
  if (mBundleData && !bought()) WidgetRefs::SetText(mCountdown, CountdownText(mBundleData->mEndTime, serverTime));
}

// With an end of 1000, a server time of 1000 leaves 0 and still shows a time span, while 1001
// leaves -1 and shows the expired text. An end of 0 gives an empty string.
std::string UISystemPromoBundle::CountdownText(int64_t endTime, int64_t serverTime) {
  if (endTime < 1) return {};
  const int64_t left = endTime - serverTime;
  if (left < 0) return Localization::Get("promo_bundle_expired");
  return TextFormat::Format(Localization::Get("promo_bundle_countdown"), StringHelper::TimeSpanString(left));
}

std::vector<std::shared_ptr<BundleTable::Data>> UISystemPromoBundle::Catalog(int64_t serverTime) {
  std::vector<std::shared_ptr<BundleTable::Data>> rows;
  for (const auto& [kind, row] : BundleTable::GetAll()) {
    if (!row || row->mKind > BundleTable::MaxPromoBundleKind) continue;
    // A start of 500 lets the row in from server time 500 on; a start of 0 or less sets no bound.
    if (row->mStartTime > 0 && serverTime < row->mStartTime) continue;
    // An end of 1000 keeps the row at 1000 and drops it at 1001, the same edge that CountdownText
    // and OnButtonBundle use. Change the three together.
    if (row->mEndTime >= 1 && row->mEndTime < serverTime) continue;
    rows.push_back(row);
  }
  // The purchase state is read once here: the order stays while the screen is open.
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
    const bool boughtA = LocalMerchants::IsBundlePurchased(a->mKind);
    const bool boughtB = LocalMerchants::IsBundlePurchased(b->mKind);
    // Kinds 2, 3 and 5 with 3 already bought come out as 2, 5, 3.
    if (boughtA != boughtB) return !boughtA;
    return a->mKind < b->mKind;
  });
  return rows;
}

UISystemPromoBundle::UISystemPromoBundle() { needPreparation = true; }

void UISystemPromoBundle::Show() { (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

// One name serves both the component and the screen registry, so opening by name finds this type.
// The arguments of the show call are ignored.
void UISystemPromoBundle::Register() {
  auto registration = ComponentRegistry::Register<UISystemPromoBundle>(kPromoScreenName);
  UISystem::AddProperties(registration);
  RegisteredScreen::RegisterShow(kPromoScreenName, [](const RegisteredScreen::ShowArguments&) { Show(); });
}

void UISystemPromoBundle::Init() {
  GameObject& root = gameObject();
  mLayout = WidgetRefs::Child(root, kPromoLayoutPath);
  mTemplate = WidgetRefs::Child(root, std::string(kPromoLayoutPath) + "/" + kPromoTemplateName);
  // The template sits inside the layout among its future copies, so left visible it would appear
  // as an extra, unfilled entry.
  WidgetRefs::SetShown(mTemplate, false);
  if (!mTemplate) Log::Error("{0}: no {1} under {2}", kPromoScreenName, kPromoTemplateName, kPromoLayoutPath);
  WidgetRefs::SetCaption(&root, "Window/Title", "promo_bundle_title");
  (void)ButtonBinding::Bind(*this, &root, "Window/ButtonClose", &UISystemPromoBundle::OnButtonClose, kPromoScreenName);
  (void)ButtonBinding::Bind(*this, &root, "Background", &UISystemPromoBundle::OnButtonClose, kPromoScreenName);
  // No cache reads 161: a reply while the screen is closed goes undecoded, and one after
  // this screen is gone finds its handler dropped with it.
  ServerProxyManager::worldServerProxy().Subscribe(PlayerMessage::BundlePurchase, this,
                                                   &UISystemPromoBundle::HandleBundlePurchase);
}

// The entries are built only after the base class has finished its own preparation.
Routine UISystemPromoBundle::Preparation() {
  co_await UISystem::Preparation();
  BuildEntries();
}

void UISystemPromoBundle::BuildEntries() {
  GameObject* layout = mLayout.Get();
  GameObject* source = mTemplate.Get();
  if (!layout || !source) return;
  // One clock reading serves both the selection and the first countdowns, so a row cannot be
  // listed as open and drawn as expired in the same pass.
  const int64_t now = ServerReplication::serverTime();
  for (const auto& row : Catalog(now)) {
    GameObject* root = Instantiate(*source, layout);
    // A failed copy costs only its own row; the rest are still listed.
    if (!root) continue;
    root->SetName(TextFormat::Format("Bundle_{0}", row->mKind));
    // The template was hidden in Init, so its copy has to be switched on.
    root->SetActive(true);
    BundleEntry entry;
    entry.mBundleData = row;
    entry.mRoot = Ref<GameObject>(root);
    entry.mButton = Ref<Button>(root->GetComponent<Button>());
    entry.mCaption = WidgetRefs::At<Text>(*root, "Caption");
    entry.mCountdown = WidgetRefs::At<Text>(*root, "Countdown");
    entry.mPrice = WidgetRefs::At<Text>(*root, "Price");
    entry.mPriceBack = WidgetRefs::At<Image>(*root, "PriceBack");
    entry.mBought = WidgetRefs::At<Text>(*root, "Bought");
    // The layout's colours must be saved before the first Refresh, which may paint the shortfall
    // colours over them. Read later, they could make the shortfall look permanent.
    if (const Text* price = entry.mPrice.Get()) entry.mPriceColor = price->color();
    if (const Image* back = entry.mPriceBack.Get()) entry.mPriceBackColor = back->color();
    WidgetRefs::SetText(entry.mBought, Localization::Get("promo_bundle_purchased"));
    WidgetRefs::SetText(entry.mCaption, Localization::Get(row->mNameKey));
    // Empty slots and rewards of type Nothing are left out, so the listing gets no blank cells.
    std::vector<MerchInfo> rewards;
    for (const auto& item : row->mContent)
      if (item && item->mType != MerchType::Nothing) rewards.push_back(*item);
    if (auto* listing = root->GetComponentAt<UIModuleMerchandiseListing>("Rewards"))
      listing->Setup(std::span<const MerchInfo>(rewards), true);
    // The listener keeps the kind, not a pointer to the entry: the entry is still moved into the
    // vector below, and the vector may relocate its elements as it grows.
    const int32_t kind = row->mKind;
    const Ref<UISystemPromoBundle> self(this);
    if (Button* button = entry.mButton.Get())
      button->onClick().AddListener(Ref<Object>(this), [self, kind] {
        if (UISystemPromoBundle* screen = self.Get()) screen->OnButtonBundle(kind);
      });
    entry.Refresh();
    entry.RefreshCountdown(now);
    mBundleEntries.push_back(std::move(entry));
  }
}

// Runs at the 0.3 second interval set by tickInterval. A bundle that runs out while the screen is
// open keeps its place and changes its countdown to the expired text.
void UISystemPromoBundle::Tick(float deltaTime) {
  AnimatedScreen::Tick(deltaTime);
  const int64_t now = ServerReplication::serverTime();
  // The money held may have changed: the prices follow it.
  for (const BundleEntry& entry : mBundleEntries) {
    entry.Refresh();
    entry.RefreshCountdown(now);
  }
}

void UISystemPromoBundle::OnButtonBundle(int32_t kind) {
  if (closing()) return;
  const auto found = std::find_if(mBundleEntries.begin(), mBundleEntries.end(), [kind](const BundleEntry& e) {
    return e.mBundleData && e.mBundleData->mKind == kind;
  });
  if (found == mBundleEntries.end()) return;
  // The popup's listener holds this shared pointer, so the row stays valid until OK however long
  // the player waits.
  const std::shared_ptr<BundleTable::Data> row = found->mBundleData;
  // The end second itself still sells: only a window closed before now is refused here.
  if (row->mEndTime > 0 && row->mEndTime < ServerReplication::serverTime()) {
    ShowPromoExpired();
    return;
  }
  const std::string text = TextFormat::Format(Localization::Get("promo_bundle_purchase_confirm"),
                                              UIHelper::MoneyTagString(row->mMoneyType, row->mPrice, false, false),
                                              Localization::Get(row->mNameKey));
  // Nothing is sent before OK, so without a popup the tap has no effect.
  UISystemPopupBox* box = UISystemPopupBox::Show(text, true);
  if (!box) return;
  box->OnOK.AddListener(Ref<Object>(this), [row] {
    // Affordable shows the shortfall itself.
    if (MerchHelper::Affordable(row->mMoneyType, row->mPrice, true)) ServerRequest::BundlePurchase(row->mKind);
  });
}

void UISystemPromoBundle::HandleBundlePurchase(NetReader& reader) {
  const int32_t kind = reader.ReadI32();
  if (kind == 0) {
    ShowPromoExpired();
    return;
  }
  // The purchase record (160) comes before this reply: the entry reads it now.
  for (const BundleEntry& entry : mBundleEntries)
    if (entry.mBundleData && entry.mBundleData->mKind == kind) entry.Refresh();
}

// The close button and the background both lead here; the check keeps a second tap from closing
// again.
void UISystemPromoBundle::OnButtonClose() {
  if (!closing()) Close(kCloseLinger);
}
