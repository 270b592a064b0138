/*
 * Runs the popup offer screen from its opening to the purchase and retirement of an offer. Show
 * stores the wanted index in a static, Init builds the tabs and the first reward slot, and
 * Preparation then selects that tab. A selection travels through the tab bar's change event to
 * OnBundleTab and on to ResponseSelectBundle, which fills labels, art and catalogue. Tabs, offers
 * and mBundleIndex share one numbering, that of LocalPlayer::popupBundles(), so the tabs must stay
 * in list order without gaps. After that, PerFrameCheck drives the screen: a purchase just marks
 * its offer inactive, and the next check moves on to another one.
 */
#include "shop/UISystemPopupBundle.h"

#include <nlohmann/json.hpp>

#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/PopupBundleInstance.h"
#include "model/ShopItemInfo.h"
#include "net/ServerReplication.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/GridLayoutGroup.h"
#include "platform/Log.h"
#include "platform/NativePayment.h"
#include "platform/RawImage.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "shop/ShopPayment.h"
#include "state/LocalPlayer.h"
#include "state/LocalShop.h"
#include "state/OfferLinks.h"
#include "tables/ShopBundlesVipPointTable.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/widgets/UIInfoFillerMerchandise.h"
#include "ui/widgets/UIModuleTabBar.h"
#include "ui/widgets/UIStateBubble.h"

namespace {

constexpr const char* kPopupBundleGridPath = "Window/Catalog/Mask0/Grid";
// What shows an offer, hidden once none is left.
constexpr const char* kPopupBundleOfferParts[] = {"Window/TabBar",        "Window/Art",   "Window/Discount",
                                                  "Window/Desc",          "Window/Limit", "Window/Catalog",
                                                  "Window/ButtonPurchase"};
// The reward count from which the catalogue shows a second row.
constexpr std::size_t kPopupBundleOneRow = 4;

// Null for an index outside the list. The pointer refers into the cache's list, so callers look it
// up anew instead of keeping it across calls.
const DataStructure::PopupBundleInstance* PopupOfferAt(int32_t index) {
  const auto& offers = LocalPlayer::popupBundles();
  if (index < 0 || static_cast<std::size_t>(index) >= offers.size()) return nullptr;
  return &offers[static_cast<std::size_t>(index)];
}

// Null both when the list has no such offer and when the table has no row for its bundle, so one
// test covers both.
std::shared_ptr<PopupBundleTable::Data> PopupRowAt(int32_t index) {
  const DataStructure::PopupBundleInstance* offer = PopupOfferAt(index);
  return offer ? PopupBundleTable::GetKind(offer->mBundleID) : nullptr;
}

// A negative dy shrinks the height again; RefreshCatalog uses that when a row goes away.
void GrowHeight(RectTransform* rect, float dy) {
  if (rect) rect->SetSizeDelta(rect->sizeDelta() + glm::vec2(0.0f, dy));
}

void MoveUp(RectTransform* rect, float dy) {
  if (rect) rect->SetAnchoredPosition(rect->anchoredPosition() + glm::vec2(0.0f, dy));
}

}  // namespace

// ---- Reward slots

UISystemPopupBundle::RewardEntry::RewardEntry(GameObject* root, bool tooltips)
    : mRoot(root), mEffect(root ? root->Find("IconEffect") : nullptr), mTooltips(tooltips) {
  // The flag starts from the object's own state, as GetAnimateIndex may ask for it before any
  // SetActive call. A slot without an object starts inactive.
  mActive = root && root->activeSelf();
  WidgetRefs::SetShown(mEffect, false);
}

void UISystemPopupBundle::RewardEntry::Set(const MerchInfo& reward) { mReward = reward; }

// Draws the reward stored by Set, so Set has to come first. Without sprites the card keeps what it
// showed and the error is logged.
void UISystemPopupBundle::RewardEntry::Refresh(const UIRuntimeSpriteHolder* sprites) {
  GameObject* root = mRoot.Get();
  if (!root) return;
  if (!sprites) {
    Log::Error("{0}: no runtimeSprites, a reward is left unfilled", UISystemPopupBundle::kName);
    return;
  }
  UIInfoFiller::Merchandise filler(root->Find("Card"), mTooltips);
  filler.Refresh(mReward, true, *sprites);
}

// Keeps the flag and the object's visibility in step; active() answers from the flag.
void UISystemPopupBundle::RewardEntry::SetActive(bool active) {
  mActive = active;
  WidgetRefs::SetShown(mRoot, active);
}

void UISystemPopupBundle::RewardEntry::SetAnimationEnabled(bool enabled) {
  mAnimationEnabled = enabled;
  if (enabled) WidgetRefs::SetShown(mEffect, true);
}

// ---- Opening

UISystemPopupBundle::UISystemPopupBundle() { needPreparation = true; }

// The index must be stored before the scene loads, because Init and Preparation run later and read
// it from the static. A bad index, or any index on an empty list, returns before the static or the
// pending opening is touched.
void UISystemPopupBundle::Show(int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= LocalPlayer::popupBundles().size()) return;
  mBundleIndex = index;
  OfferLinks::popupBundle.mNewEndTime = -1;
  (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive);
}

void UISystemPopupBundle::Register() {
  auto registration = ComponentRegistry::Register<UISystemPopupBundle>(kName);
  UISystem::AddProperties(registration)
      .Property("runtimeSprites", &UISystemPopupBundle::runtimeSprites)
      .Property("doTooltips", &UISystemPopupBundle::doTooltips)
      .Property<nlohmann::ordered_json>(
          "mBackgroundPortraits",
          [](UISystemPopupBundle& s, const nlohmann::ordered_json& v) {
            // Cleared first, so setting the property again replaces the list instead of appending
            // to it.
            s.mBackgroundPortraits.clear();
            if (!v.is_array()) return Log::Warning("{0}: mBackgroundPortraits is not a list", kName);
            // An entry that is not a string becomes an empty name rather than being dropped, so
            // the names after it keep their index.
            for (const auto& name : v)
              s.mBackgroundPortraits.push_back(name.is_string() ? name.get<std::string>() : std::string{});
          },
          [](const UISystemPopupBundle& s) { return nlohmann::ordered_json(s.mBackgroundPortraits); })
      .Property<nlohmann::ordered_json>(
          "mBackgroundPortraitsPos",
          [](UISystemPopupBundle& s, const nlohmann::ordered_json& v) {
            // A value that is not a list leaves no positions, and the art then stays at the
            // position it already has.
            s.mBackgroundPortraitsPos.clear();
            if (!v.is_array()) return Log::Warning("{0}: mBackgroundPortraitsPos is not a list", kName);
            for (const auto& at : v) {
              // Only a list of exactly two numbers counts: [10, 20] gives (10, 20), while [10] or
              // ["a", 2] gives (0, 0). The entry is added either way, which keeps positions lined
              // up with the portraits.
              const bool pair = at.is_array() && at.size() == 2 && at[0].is_number() && at[1].is_number();
              s.mBackgroundPortraitsPos.emplace_back(pair ? at[0].get<float>() : 0.0f,
                                                     pair ? at[1].get<float>() : 0.0f);
            }
          },
          [](const UISystemPopupBundle& s) {
            // Written as two-number lists, the same form the setter accepts.
            nlohmann::ordered_json j = nlohmann::ordered_json::array();
            for (const glm::vec2& at : s.mBackgroundPortraitsPos) j.push_back({at.x, at.y});
            return j;
          })
      .EntryPoint(NativePayment::kResultMessage, &UISystemPopupBundle::OnPurchaseResult);
  // The first show argument is taken as the offer's index.
  RegisteredScreen::RegisterShow(kName, [](const RegisteredScreen::ShowArguments& a) { Show(a.value0); });
}

// The tab bar comes last because a missing one ends Init early; buttons, labels and the first
// reward slot are bound by then.
void UISystemPopupBundle::Init() {
  GameObject& root = gameObject();
  (void)ButtonBinding::Bind(*this, &root, "Background", &UISystemPopupBundle::OnButtonClose, kName);
  (void)ButtonBinding::Bind(*this, &root, "Window/ButtonClose", &UISystemPopupBundle::OnButtonClose, kName);
  (void)ButtonBinding::Bind(*this, &root, "Window/ButtonPurchase", &UISystemPopupBundle::OnButtonPurchase, kName);
  mPurchase = WidgetRefs::Child(root, "Window/ButtonPurchase");
  WidgetRefs::SetCaption(root, "Window/Title", "popup_bundle_title");
  mPurchaseLabel = WidgetRefs::At<Text>(root, "Window/ButtonPurchase/Label");
  mDesc = WidgetRefs::At<Text>(root, "Window/Desc");
  mDescRect = WidgetRefs::At<RectTransform>(root, "Window/Desc");
  mTime = WidgetRefs::At<Text>(root, "Window/Limit/Time");
  mVip = WidgetRefs::At<Text>(root, "Window/Limit/Vip");
  mLimit = WidgetRefs::At<RectTransform>(root, "Window/Limit");
  mDiscount = WidgetRefs::At<Text>(root, "Window/Discount/Label");
  mArt = WidgetRefs::At<RawImage>(root, "Window/Art");
  mBg = WidgetRefs::At<RectTransform>(root, "Window/Catalog/Bg");
  mMask = WidgetRefs::At<RectTransform>(root, "Window/Catalog/Mask0");
  mBorderLU = WidgetRefs::At<RectTransform>(root, "Window/Catalog/BorderLU");
  mBorderRU = WidgetRefs::At<RectTransform>(root, "Window/Catalog/BorderRU");
  mGrid = WidgetRefs::Child(root, kPopupBundleGridPath);
  mTemplate = WidgetRefs::Child(root, std::string(kPopupBundleGridPath) + "/Reward");
  // The template itself is the first slot.
  if (GameObject* slot = mTemplate.Get()) mEntries.emplace_back(slot, doTooltips);
  else Log::Error("{0}: no reward slot at {1}/Reward", kName, kPopupBundleGridPath);

  mTabBar = WidgetRefs::At<UIModuleTabBar>(root, "Window/TabBar");
  UIModuleTabBar* bar = mTabBar.Get();
  if (!bar) {
    Log::Error("{0}: no tab bar at Window/TabBar", kName);
    return;
  }
  bar->Init();
  const auto& offers = LocalPlayer::popupBundles();
  for (std::size_t i = 0; i < offers.size(); ++i) {
    const auto row = PopupBundleTable::GetKind(offers[i].mBundleID);
    // Stops instead of skipping, since a skipped offer would shift every later tab against the
    // list. With rows for offers 0 and 2 but not 1, the strip holds just tab 0.
    if (!row) break;
    GameObject* tab = bar->AddButton(Localization::Get(row->mNameKey));
    if (!tab) break;
    tab->SetName(TextFormat::Format("Tab_{0}", i));
    // The bubble captures the index and looks the offer up at each call, as the list can change
    // while the screen is open. An index past a shortened list shows no bubble.
    UIStateBubble::AddBubble(tab->Find("BubbleRoot"), {[i] {
                               const auto& list = LocalPlayer::popupBundles();
                               return i < list.size() && list[i].mActiveBubble;
                             }});
    // Counts the tabs really made, which can be fewer than the offers; the tab methods use it as
    // their upper bound.
    ++mTabCount;
  }
  // The listener goes through a Ref and does nothing once the screen is gone.
  const Ref<UISystemPopupBundle> self(this);
  bar->OnTabChange.AddListener(Ref<Object>(this), [self](int index) {
    if (UISystemPopupBundle* screen = self.Get()) screen->OnBundleTab(index);
  });
}

// The discount label is first written with 0, as no offer row is chosen yet; the selection that
// follows rewrites it.
Routine UISystemPopupBundle::Preparation() {
  co_await UISystem::Preparation();
  SetDiscountLabel();
  SelectBundle(mBundleIndex);
}

void UISystemPopupBundle::SetDiscountLabel() {
  WidgetRefs::SetText(mDiscount,
                      TextFormat::Format(Localization::Get("purchase_popupbundle_discount"), GetCurDiscount()));
}

// ---- Tab strip

void UISystemPopupBundle::SelectBundle(int32_t index) {
  UIModuleTabBar* bar = mTabBar.Get();
  // Tapping the current tab again is skipped, so it causes no second refresh.
  if (!bar || index < 0 || index >= mTabCount || index == bar->currentIndex()) return;
  bar->SetTab(index);
}

void UISystemPopupBundle::OnBundleTab(int32_t index) {
  const DataStructure::PopupBundleInstance* offer = PopupOfferAt(index);
  // An offer ending exactly now counts as ended, and the shown offer then stays as it was.
  if (!offer || offer->mEndTime <= ServerReplication::serverTime()) return;
  // Must be set before ResponseSelectBundle, whose discount label is read from this row.
  mPopupBundleData = PopupBundleTable::GetKind(offer->mBundleID);
  ResponseSelectBundle(index);
}

void UISystemPopupBundle::SetButtonActive(int32_t index, bool shown) {
  // PerFrameCheck passes indexes of offers that may have no tab, so the range test is needed here.
  if (UIModuleTabBar* bar = mTabBar.Get(); bar && index >= 0 && index < mTabCount) bar->SetTabActive(index, shown);
}

void UISystemPopupBundle::RefreshAvailability() {
  UIModuleTabBar* bar = mTabBar.Get();
  if (!bar) return;
  const int64_t now = ServerReplication::serverTime();
  for (int32_t i = 0; i < mTabCount; ++i) {
    const DataStructure::PopupBundleInstance* offer = PopupOfferAt(i);
    // Hidden tabs are passed over, so an offer retired by a purchase does not get its bubble
    // forced on.
    if (!offer || !bar->GetTabActive(i)) continue;
    // With a window of 1800 seconds, an offer ending at 10000 has its bubble forced from 8200 on
    // and loses its tab at 10000.
    if (now >= offer->mEndTime) SetButtonActive(i, false);
    else if (now + OfferLinks::kBubbleForceActiveTime >= offer->mEndTime) LocalPlayer::SetPopupBundleBubble(i, true);
  }
}

// ---- The shown offer

void UISystemPopupBundle::ResponseSelectBundle(int32_t index) {
  const DataStructure::PopupBundleInstance* offer = PopupOfferAt(index);
  const auto row = PopupRowAt(index);
  // Leaves before anything is written, so a failed lookup keeps the previous offer whole on
  // screen.
  if (!offer || !row) return;
  WidgetRefs::SetText(mDesc, Localization::Get(row->mDescKey));
  // The catalogue's price of the product; the plain "buy" until the catalogue lists it.
  const std::string price = ShopPayment::PriceText(row->mProductId);
  WidgetRefs::SetText(mPurchaseLabel, price.empty() ? Localization::Get("popup_bundle_buy") : price);
  // Moved together with the content, so the purchase button and the countdown refer to the offer
  // on display.
  mBundleIndex = index;
  SetDiscountLabel();
  // The highlight goes on the slots as they were before this refresh.
  RefreshCircleAnimation();
  RefreshCatalog(offer->mBundleID);
  // An art index outside the template's arrays keeps the art shown.
  const int32_t art = row->mBackground - 1;
  if (RawImage* image = mArt.Get()) {
    if (art >= 0 && static_cast<std::size_t>(art) < mBackgroundPortraits.size()) {
      image->SetTexture(mBackgroundPortraits[static_cast<std::size_t>(art)]);
      image->SetEnabled(true);
    }
    // Tested apart from the portraits, as the two lists come from separate properties and may
    // differ in length.
    if (art >= 0 && static_cast<std::size_t>(art) < mBackgroundPortraitsPos.size())
      if (auto* rect = image->gameObject().GetComponent<RectTransform>())
        rect->SetAnchoredPosition(mBackgroundPortraitsPos[static_cast<std::size_t>(art)]);
  }
  // Looking at an offer clears its bubble unless it ends within the bubble window.
  if (offer->mEndTime - ServerReplication::serverTime() > OfferLinks::kBubbleForceActiveTime)
    LocalPlayer::SetPopupBundleBubble(index, false);
}

// False also when the shown index is no longer in the list.
bool UISystemPopupBundle::CanPurchase() const {
  const DataStructure::PopupBundleInstance* offer = PopupOfferAt(mBundleIndex);
  return offer && ServerReplication::serverTime() < offer->mEndTime;
}

void UISystemPopupBundle::OnButtonPurchase() {
  if (closing()) return;
  // An ended offer is told to the player before the row and pending checks, so the tap gets an
  // answer even while another payment runs.
  if (!CanPurchase()) {
    if (UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get("popup_bundle_overtime")))
      box->SetButtonLayout(1);
    return;
  }
  const auto row = PopupRowAt(mBundleIndex);
  // One payment at a time: a product still pending blocks the next start.
  if (!row || !mPendingProduct.empty()) return;
  // The object's name tells the payment where to send its result. If the start is refused, nothing
  // is marked pending and the button stays usable.
  if (!ShopPayment::Start(row->mProductId, ShopPayment::CataloguePrice(row->mProductId), gameObject().name())) return;
  mPendingProduct = row->mProductId;
  // Kept apart from mBundleIndex because the player can change tabs during the payment. Started on
  // offer 0 and answered while offer 2 is shown, the purchase still retires offer 0.
  mPendingIndex = mBundleIndex;
  if (GameObject* button = mPurchase.Get()) ExtensionFunctions::SetInteractable(button->GetComponent<Button>(), false);
}

void UISystemPopupBundle::OnPurchaseResult(const std::string& text) {
  if (mPendingProduct.empty()) return;
  // Reads the answer before finishing it, so one that cannot be read or names another product is
  // left alone and the pending purchase stays open.
  const std::optional<NativePayment::Result> peek = NativePayment::ReadResult(text);
  if (!peek || peek->productId != mPendingProduct) return;
  const std::optional<NativePayment::Result> result = ShopPayment::Finish(text);
  // Copied before the pending fields are reset, as the retirement below still needs it.
  const int32_t bought = mPendingIndex;
  mPendingProduct.clear();
  mPendingIndex = -1;
  // Done for every status, so a purchase that did not succeed can be tried again.
  if (GameObject* button = mPurchase.Get()) ExtensionFunctions::SetInteractable(button->GetComponent<Button>(), true);
  if (result->status == NativePayment::Status::Succeeded) {
    // The offer bought is retired; the per-frame check moves on when it was the shown one.
    if (bought == mBundleIndex) CheckPopupBundleAnyActive();
    else Retire(bought);
  }
}

void UISystemPopupBundle::CheckPopupBundleAnyActive() { Retire(mBundleIndex); }

// Marks the offer inactive in the cache, which PerFrameCheck reads to leave it, and hides its tab
// at once.
void UISystemPopupBundle::Retire(int32_t index) {
  LocalPlayer::SetPopupBundleActive(index, false);
  SetButtonActive(index, false);
}

// ---- The catalogue

void UISystemPopupBundle::RefreshCatalog(int32_t kind) {
  const auto row = PopupBundleTable::GetKind(kind);
  if (!row) return;
  WidgetRefs::SetText(mVip, TextFormat::Format(Localization::Get("vip_recharge_bonus"),
                                               ShopBundlesVipPointTable::GetPoint(row->mProductId)));
  const UIRuntimeSpriteHolder* sprites = runtimeSprites.Get();
  // These pointers reach into the table row, which the local row keeps alive until the method
  // returns.
  std::vector<const MerchInfo*> rewards;
  // Empty rewards are dropped and the rest close up: A, empty, B fills slots 0 and 1 and counts as
  // two for the row decision.
  for (const auto& reward : row->mRewardInfos)
    if (reward) rewards.push_back(reward.get());
  // Slots are reused between offers; surplus ones are hidden, not destroyed.
  for (std::size_t i = 0; i < mEntries.size(); ++i) {
    RewardEntry& entry = mEntries[i];
    if (i < rewards.size()) {
      entry.Set(*rewards[i]);
      entry.Refresh(sprites);
      entry.SetActive(true);
    } else {
      entry.SetActive(false);
    }
  }
  GameObject* source = mTemplate.Get();
  // Clones just the slots still lacking. Starting from the template alone, five rewards add slots
  // 1 to 4; a later offer with three hides slots 3 and 4, and a further one with five reuses them.
  for (std::size_t i = mEntries.size(); i < rewards.size() && source; ++i) {
    GameObject* slot = Instantiate(*source, mGrid.Get());
    if (!slot) break;
    slot->SetName(TextFormat::Format("Reward_{0}", i));
    // Taken anew on each pass, because adding an entry can move the vector's storage and
    // invalidate earlier references.
    RewardEntry& entry = mEntries.emplace_back(slot, doTooltips);
    entry.Set(*rewards[i]);
    entry.Refresh(sprites);
    entry.SetActive(true);
  }
  // One more row for five rewards or more, back to one row for four or fewer.
  float dy = 0.0f;
  const GridLayoutGroup* grid = mGrid ? mGrid->GetComponent<GridLayoutGroup>() : nullptr;
  // One row takes a cell plus the gap to the next: a cell 100 high with spacing 10 gives 110.
  const float rowHeight = grid ? grid->cellSize().y + grid->spacing().y : 0.0f;
  // The mode makes the change happen once per crossing. Going from three rewards to five adds a
  // row, from five to seven changes nothing, and back to four removes it.
  if (rewards.size() > kPopupBundleOneRow && mScaleMode == ScaleMode::ScaleMode0) {
    dy = rowHeight;
    mScaleMode = ScaleMode::ScaleMode1;
  } else if (rewards.size() <= kPopupBundleOneRow && mScaleMode == ScaleMode::ScaleMode1) {
    dy = -rowHeight;
    mScaleMode = ScaleMode::ScaleMode0;
  }
  // No crossing, so the layout stays put; the calls below add to current values and must not run
  // on every refresh.
  if (dy == 0.0f) return;
  GrowHeight(mBg.Get(), dy);
  GrowHeight(mMask.Get(), dy);
  MoveUp(mBorderLU.Get(), dy);
  MoveUp(mBorderRU.Get(), dy);
  ResizeFromCatalog(dy);
}

// Empty when the template was missing or the first slot is hidden.
std::vector<int32_t> UISystemPopupBundle::GetAnimateIndex() const {
  if (!mEntries.empty() && mEntries.front().active()) return {0};
  return {};
}

void UISystemPopupBundle::RefreshCircleAnimation() {
  for (const int32_t index : GetAnimateIndex())
    if (index >= 0 && static_cast<std::size_t>(index) < mEntries.size())
      mEntries[static_cast<std::size_t>(index)].SetAnimationEnabled(true);
}

void UISystemPopupBundle::ResizeFromCatalog(float dy) {
  MoveUp(mLimit.Get(), dy);
  MoveUp(mDescRect.Get(), dy);
}

// ---- Every frame

std::string UISystemPopupBundle::GenTime(int64_t seconds) {
  // 3725 gives 3725 / 3600 = 1, then 125 / 60 = 2 and a remainder of 5, so 1:2:5.
  return TextFormat::Format("{0}:{1}:{2}", seconds / 3600, seconds % 3600 / 60, seconds % 60);
}

void UISystemPopupBundle::Update() {
  AnimatedScreen::Update();
  // Tested after the base tick, so a screen that ended or began closing during it does no more
  // offer work.
  if (!IsAlive() || closing()) return;
  PerFrameCheck();
}

void UISystemPopupBundle::PerFrameCheck() {
  const auto& offers = LocalPlayer::popupBundles();
  const int64_t now = ServerReplication::serverTime();
  const DataStructure::PopupBundleInstance* shown = PopupOfferAt(mBundleIndex);
  // An offer can stop being live in three ways: it left the list, its time ran out, or it was
  // retired by a purchase.
  if (shown && shown->mEndTime - now > 0 && shown->mActive) {
    WidgetRefs::SetText(mTime,
                        TextFormat::Format(Localization::Get("popup_bundle_end_tip"), GenTime(shown->mEndTime - now)));
  } else {
    SetButtonActive(mBundleIndex, false);
    int32_t next = -1;
    for (std::size_t i = 0; i < offers.size(); ++i) {
      // Hides the tabs of dead offers up to the first live one. With 0 ended, 1 bought and 2 live,
      // tabs 0 and 1 hide and 2 is selected.
      if (offers[i].mActive && now < offers[i].mEndTime) {
        next = static_cast<int32_t>(i);
        break;
      }
      SetButtonActive(static_cast<int32_t>(i), false);
    }
    if (next >= 0) {
      // The tab bar's change then moves mBundleIndex, so later frames find a live offer and take
      // the countdown branch.
      SelectBundle(next);
    } else if (!m_TipOn) {
      // This branch is reached on every frame while no offer is live; the flag keeps the notice
      // from opening again.
      m_TipOn = true;
      // No offer is left to show: the last one's content goes rather than linger behind
      // the notice.
      for (const char* part : kPopupBundleOfferParts) WidgetRefs::SetShown(gameObject().Find(part), false);
      if (UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get("purchase_popup_bundle_overtime"))) {
        box->SetButtonLayout(1);
        const Ref<UISystemPopupBundle> self(this);
        box->OnDecision.AddListener(Ref<Object>(this), [self](bool) {
          // Either decision closes the screen, unless it is gone or already closing.
          if (UISystemPopupBundle* screen = self.Get(); screen && !screen->closing()) screen->Close(kCloseLinger);
        });
      }
    }
  }
  // Runs whichever branch was taken, since offers other than the shown one also end or near their
  // end.
  RefreshAvailability();
}

void UISystemPopupBundle::OnButtonClose() {
  // A second tap during the closing animation is ignored.
  if (!closing()) Close(kCloseLinger);
}
