/*
 * Shows the selectable products currently on sale as a carousel with one page and one dot per
 * product. GetTimingProducts filters the shop cache, and Refresh turns the result into pages laid
 * side by side on a strip; arrows and swipes both go through SetProductIndex, which starts a
 * slide. Each ProductEntry fills its own page and handles its taps, either opening the chooser
 * dialog or starting a purchase. Paid purchases share the screen's single pending product id,
 * which is set when the payment starts and cleared when the matching result arrives. Server loads
 * and the chooser dialog lead back to Refresh, which rebuilds all pages.
 */
#include "shop/UISystemSelectableProductsTiming.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "hub/UISystemCastle.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "net/StringHelper.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/NativePayment.h"
#include "platform/RectTransform.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "platform/TextParse.h"
#include "platform/Time.h"
#include "shop/ShopPayment.h"
#include "shop/UISystemSelectableProduct.h"
#include "state/LocalShop.h"
#include "ui/framework/DialogTemplate.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace {
constexpr const char* kTimingName = "UISystemSelectableProductsTiming";
}  // namespace

void UISystemSelectableProductsTiming::Register() {
  auto registration = ComponentRegistry::Register<UISystemSelectableProductsTiming>(kTimingName);
  // The page width is set from the template, and PostInit checks it before its first use.
  UISystem::AddProperties(registration)
      .Property("runtimeSprites", &UISystemSelectableProductsTiming::runtimeSprites)
      .Property("mPageWidth", &UISystemSelectableProductsTiming::mPageWidth)
      .EntryPoint(NativePayment::kResultMessage, &UISystemSelectableProductsTiming::OnPurchaseResult);
}

// Handles a store result only if it belongs to the payment started from this screen. A result that
// cannot be read, or one for another product, leaves the pending id in place, so the awaited
// result can still be matched later.
void UISystemSelectableProductsTiming::OnPurchaseResult(const std::string& text) {
  if (mPendingProduct.empty()) return;
  const std::optional<NativePayment::Result> peek = NativePayment::ReadResult(text);
  if (!peek || peek->productId != mPendingProduct) return;
  // Cleared whatever the outcome of the payment, so that a failed or cancelled purchase does not
  // block the next one.
  mPendingProduct.clear();
  // A bought product comes back from the server as a load that rebuilds the pages.
  (void)ShopPayment::Finish(text);
}

UISystemSelectableProductsTiming* UISystemSelectableProductsTiming::Show() {
  auto* screen = InstantiateDialog<UISystemSelectableProductsTiming>(kTimingName, kTemplatePath);
  if (!screen) return nullptr;
  // OnButtonPurchase passes this object name to ShopPayment::Start.
  screen->gameObject().SetName("TimingSelectableProducts");
  return screen;
}

// ---- The search -----------------------------------------------------------------------

int32_t UISystemSelectableProductsTiming::GetTimingProducts() {
  mProductsList.clear();
  const int64_t now = ServerReplication::serverTime();
  // Starts as an upper bound, so the minimum below works without a special first case. With ends
  // at now + 100 and now + 50 the result is now + 50; with no product the bound itself remains.
  mMinEndTime = now + kNoEndSpan;
  for (const auto& [kind, product] : LocalShop::GetSelectableProducts()) {
    const auto row = SelectableProductsListTable::getData(kind);
    if (!row) continue;
    // A product is dropped once its consumed count reaches the limit: with a limit of 2 it is
    // listed at 1 and gone at 2.
    if (product.mType != kTimedType || product.mConsumedTimes >= row->mPurchaseLimit) continue;
    // Both ends are exclusive: a product is listed neither in the second it starts nor in the
    // second it ends.
    if (!(row->mStartTime < now && now < row->mEndTime)) continue;
    mProductsList.push_back(product);
    mMinEndTime = std::min(mMinEndTime, row->mEndTime);
  }
  return static_cast<int32_t>(mProductsList.size());
}

// The open carousel and the castle icon are updated independently, so the icon follows the new
// data even when the carousel is not open.
void UISystemSelectableProductsTiming::ReloadProducts() {
  if (UISystemSelectableProductsTiming* screen = UISystem::Get<UISystemSelectableProductsTiming>())
    if (!screen->closing()) screen->Refresh();
  if (UISystemCastle* castle = UISystem::Get<UISystemCastle>()) castle->RefreshSelectableProductsIcon();
}

// ---- Life -----------------------------------------------------------------------------

void UISystemSelectableProductsTiming::Init() {
  GameObject& root = gameObject();
  if (GameObject* strip = root.Find("Window/Viewport/Strip"))
    mStrip = Ref<RectTransform>(strip->GetComponent<RectTransform>());
  mPageTemplate = WidgetRefs::Child(root, "Window/Viewport/Strip/Page");
  mDotTemplate = WidgetRefs::Child(root, "Window/Dots/Dot");
  // The templates are hidden so that only their clones appear; Refresh switches each clone on
  // itself.
  WidgetRefs::SetShown(mPageTemplate, false);
  WidgetRefs::SetShown(mDotTemplate, false);
  mButtonNext = WidgetRefs::Child(root, "Window/ButtonNext");
  mButtonPrev = WidgetRefs::Child(root, "Window/ButtonPrev");
  WidgetRefs::SetCaption(root, "Window/Header/Title", "timing_products_title");
  for (const char* path : {"Background", "Window/ButtonClose"})
    if (Button* button = root.GetComponentAt<Button>(path))
      button->onClick().AddListener(Ref<Object>(this), [this] { OnButtonClose(); });
  if (Button* next = root.GetComponentAt<Button>("Window/ButtonNext"))
    next->onClick().AddListener(Ref<Object>(this), [this] { OnButtonNext(); });
  if (Button* prev = root.GetComponentAt<Button>("Window/ButtonPrev"))
    prev->onClick().AddListener(Ref<Object>(this), [this] { OnButtonPrev(); });
}

void UISystemSelectableProductsTiming::PostInit() {
  // A page narrower than nothing would turn every slide into a division by zero or a
  // slide the wrong way: the template's width is kept only when it is a width.
  if (!(mPageWidth > 0.0f) || !std::isfinite(mPageWidth)) mPageWidth = 0.0f;
  Refresh();
}

void UISystemSelectableProductsTiming::Tick(float deltaTime) {
  (void)deltaTime;
  if (mEntries.empty() || closing()) return;
  // Only the page in view has its countdown updated. Refresh keeps mIndex inside the list whenever
  // there are entries, which makes this access valid.
  mEntries[static_cast<std::size_t>(mIndex)]->RefreshTimeLeft();
}

void UISystemSelectableProductsTiming::OnButtonClose() {
  if (closing()) return;
  // The close button disappears at once, while the screen itself is still closing.
  if (GameObject* close = gameObject().Find("Window/ButtonClose")) close->SetActive(false);
  Close(2.0f);
}

// ---- The pages ------------------------------------------------------------------------

void UISystemSelectableProductsTiming::Refresh() {
  if (closing()) return;
  // This call also fills mProductsList, which the loop below reads. An empty result closes the
  // screen, and the pages already built are left as they are.
  if (GetTimingProducts() == 0) {
    Close(0.0f);
    return;
  }
  // The page objects are reached through the entries, so they are destroyed before the entries are
  // cleared. They are also hidden first, so that old and new pages are not seen together should
  // the destruction take effect later.
  for (const auto& entry : mEntries)
    if (GameObject* page = entry->page()) {
      page->SetActive(false);
      Object::Destroy(page);
    }
  mEntries.clear();
  for (const Ref<GameObject>& dot : mListNavIcons)
    if (GameObject* object = dot.Get()) {
      object->SetActive(false);
      Object::Destroy(object);
    }
  mListNavIcons.clear();

  GameObject* pageTemplate = mPageTemplate.Get();
  GameObject* dotTemplate = mDotTemplate.Get();
  for (std::size_t i = 0; i < mProductsList.size(); ++i) {
    const DataStructure::SelectableProductData& product = mProductsList[i];
    // Without a template the entry is still created with a null page, which keeps one entry per
    // product; Setup then returns early.
    GameObject* page = pageTemplate ? Instantiate(*pageTemplate, pageTemplate->parent(), false) : nullptr;
    if (page) {
      page->SetName("Product-" + std::to_string(product.mKind));
      page->SetActive(true);
      // Page i sits i widths to the right, matching the strip position of minus i widths that
      // brings it into view. With a width of 600, page 2 lies at 1200 and the strip moves to
      // -1200.
      if (auto* rect = page->GetComponent<RectTransform>())
        rect->SetAnchoredPosition({mPageWidth * static_cast<float>(i), rect->anchoredPosition().y});
    }
    auto entry = std::make_unique<ProductEntry>(*this, page);
    entry->Setup(product);
    // The page's button handlers hold the entry's address. Keeping entries behind unique_ptr
    // leaves that address unchanged when the vector grows.
    mEntries.push_back(std::move(entry));
    if (dotTemplate) {
      GameObject* dot = Instantiate(*dotTemplate, dotTemplate->parent(), false);
      dot->SetName("Dot-" + std::to_string(i));
      dot->SetActive(true);
      mListNavIcons.emplace_back(dot);
    }
  }

  // A rebuild listing fewer pages brings the page back inside the list, on its place.
  const int32_t last = static_cast<int32_t>(mEntries.size()) - 1;
  if (mIndex > last || mIndex < 0) {
    mIndex = std::clamp(mIndex, 0, last);
    // A stopped slide never reaches the line that clears mIsMoving, so the flag is reset here by
    // hand; otherwise SetProductIndex would ignore every later request. An index still inside the
    // list leaves a running slide alone.
    if (mSlide.IsRunning()) StopRoutine(mSlide);
    mSlide = RoutineHandle();
    mIsMoving = false;
    PlaceStrip(-mPageWidth * static_cast<float>(mIndex));
  }
  RefreshDots();
  const bool several = mEntries.size() > 1;
  WidgetRefs::SetShown(mButtonNext, several);
  WidgetRefs::SetShown(mButtonPrev, several);
}

// The inactive picture stays on for every dot, and the active one is added for the current page
// only.
void UISystemSelectableProductsTiming::RefreshDots() {
  for (std::size_t i = 0; i < mListNavIcons.size(); ++i)
    if (GameObject* dot = mListNavIcons[i].Get()) {
      WidgetRefs::SetShown(dot->Find("InActive"), true);
      WidgetRefs::SetShown(dot->Find("Active"), static_cast<int32_t>(i) == mIndex);
    }
}

void UISystemSelectableProductsTiming::SetProductIndex(int32_t offset) {
  const auto count = static_cast<int32_t>(mEntries.size());
  // Requests during a slide are dropped, not queued, so quick taps move one page per finished
  // slide.
  if (mIsMoving || count <= 1 || offset == 0) return;
  mIndex += offset;
  // Steps past either end wrap around. With three pages, going on from 2 gives 3 and then 0; going
  // back from 0 gives -1 and then 2.
  if (mIndex < 0) mIndex = count - 1;
  if (mIndex >= count) mIndex = 0;
  // Slide takes its target from mIndex, so the index must be final before this call.
  MoveToProduct();
  RefreshDots();
}

// ---- Swipes and slides ----------------------------------------------------------------

int32_t UISystemSelectableProductsTiming::SwipeOffset(float dx, float elapsed) {
  if (!std::isfinite(dx)) return 0;
  // No time elapsed gives no speed: only the distance counts.
  const float speed = elapsed > 0.0f ? dx / elapsed : 0.0f;
  if (dx > kSwipeDistance || speed > kSwipeSpeed) return -1;
  if (dx < -kSwipeDistance || speed < -kSwipeSpeed) return 1;
  return 0;
}

void UISystemSelectableProductsTiming::BeginSwipe(float x, float time) {
  mIsSwiping = true;
  mBeginSwipePosition = x;
  mBeginSwipeTime = time;
}

// An end without a matching begin is ignored. A result of 0 from SwipeOffset is passed on too, and
// SetProductIndex does nothing with it.
void UISystemSelectableProductsTiming::EndSwipe(float x, float time) {
  if (!mIsSwiping) return;
  mIsSwiping = false;
  SetProductIndex(SwipeOffset(x - mBeginSwipePosition, time - mBeginSwipeTime));
}

// Converts to canvas units so that a swipe is measured on the same scale at any screen resolution.
// Without a parent canvas it falls back to screen pixels; start and end both pass through here, so
// their difference stays consistent.
float UISystemSelectableProductsTiming::CanvasX(glm::vec2 screen) const {
  const Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
  return canvas ? canvas->ScreenToCanvas(screen).x : screen.x;
}

void UISystemSelectableProductsTiming::OnBeginDrag(PointerEventData& data) {
  BeginSwipe(CanvasX(data.position), Time::time());
}

// The strip does not follow the pointer; the swipe is judged only when it ends.
void UISystemSelectableProductsTiming::OnDrag(PointerEventData& data) { (void)data; }

void UISystemSelectableProductsTiming::OnEndDrag(PointerEventData& data) {
  EndSwipe(CanvasX(data.position), Time::time());
}

float UISystemSelectableProductsTiming::stripX() const {
  const RectTransform* strip = mStrip.Get();
  return strip ? strip->anchoredPosition().x : 0.0f;
}

void UISystemSelectableProductsTiming::PlaceStrip(float x) {
  if (RectTransform* strip = mStrip.Get()) strip->SetAnchoredPosition({x, strip->anchoredPosition().y});
}

void UISystemSelectableProductsTiming::MoveToProduct() {
  if (mSlide.IsRunning()) StopRoutine(mSlide);
  // Set before the routine starts, because a slide with no distance to cover clears the flag
  // without waiting for a frame. Setting it afterwards could leave it true for good.
  mIsMoving = true;
  mSlide = StartRoutine(Slide());
}

// Moves the strip at constant speed to the page of mIndex. The speed is the distance divided by a
// fixed time, so wrapping from the last page to the first takes about as long as a single step,
// only faster.
Routine UISystemSelectableProductsTiming::Slide() {
  const float target = -mPageWidth * static_cast<float>(mIndex);
  const float velocity = (target - stripX()) / kSlideTime;
  // Counts down the distance travelled instead of comparing positions, so the loop also ends when
  // a long frame carries the strip past the target: with 40 left and a step of 60 it becomes -20.
  float left = std::abs(target - stripX());
  while (left > kSlideLanding && velocity != 0.0f) {
    co_await NextFrame();
    const float step = velocity * Time::deltaTime();
    PlaceStrip(stripX() + step);
    left -= std::abs(step);
  }
  // Removes the remaining gap or overshoot, so that small errors do not add up from slide to
  // slide.
  PlaceStrip(target);
  mIsMoving = false;
}

// ---- One page -------------------------------------------------------------------------

UISystemSelectableProductsTiming::ProductEntry::ProductEntry(UISystemSelectableProductsTiming& owner, GameObject* page)
    : mOwner(owner), mPage(page) {}

// Reads the style as a whole number and limits it to 1 or 2. "2" and "7" give 2 and "-3" gives 1.
// Empty text, trailing characters as in "2x" and numbers too large for 64 bits all fall back to 1.
int32_t UISystemSelectableProductsTiming::ProductEntry::StyleOf(const SelectableProductsListTable::Data& row) {
  const std::string_view style = TextParse::Trim(row.mStyle);
  int64_t value = 0;
  const char* end = style.data() + style.size();
  const auto [rest, error] = std::from_chars(style.data(), end, value);
  if (style.empty() || error != std::errc() || rest != end) return 1;
  return static_cast<int32_t>(std::clamp<int64_t>(value, 1, 2));
}

bool UISystemSelectableProductsTiming::ProductEntry::ItemsAllSelected() const {
  return SelectableProductSlots::ItemsAllSelected(mProduct, mRow.get());
}

// Fills a freshly cloned page, once per entry; a second call on the same page would add its button
// listeners again. The product and row are stored first because ItemsAllSelected reads them, and
// the steps at the end run only when both page and row exist.
void UISystemSelectableProductsTiming::ProductEntry::Setup(const DataStructure::SelectableProductData& product) {
  mProduct = product;
  mRow = SelectableProductsListTable::getData(product.mKind);
  GameObject* page = mPage.Get();
  if (!page || !mRow) return;
  const SelectableProductsListTable::Data& row = *mRow;
  WidgetRefs::SetCaption(page, "Content/Title", row.mNameKey);
  WidgetRefs::SetShown(page->Find("Content/Limit"), row.mPurchaseLimit > 0);
  if (row.mPurchaseLimit > 0)
    if (Text* limit = page->GetComponentAt<Text>("Content/Limit/Label"))
      limit->SetText(TextFormat::Format(Localization::Get("disparity_purchase_limit"), row.mPurchaseLimit));

  std::string label;
  // The button asks for choices first, and only a completely chosen product shows the free label
  // or its price. A dash stands in when no price text is available.
  if (!ItemsAllSelected()) {
    label = Localization::Get("selectable_product_purchase_button");
  } else if (SelectableProductsListTable::isFree(row.mKind)) {
    label = Localization::Get("bundle_free");
  } else {
    label = ShopPayment::PriceText(std::string(TextParse::Trim(row.mProductId)));
    if (label.empty()) label = "-";
  }
  if (Text* button = page->GetComponentAt<Text>("Content/ButtonPurchase/Label")) button->SetText(label);
  // A paid product shows its price while slots are still to choose as well.
  const bool paid = !SelectableProductsListTable::isFree(row.mKind);
  const std::string price = paid ? ShopPayment::PriceText(std::string(TextParse::Trim(row.mProductId))) : std::string{};
  // Hidden both for free products and for paid ones whose price text is empty.
  WidgetRefs::SetShown(page->Find("Content/Price"), !price.empty());
  if (Text* shown = page->GetComponentAt<Text>("Content/Price"))
    shown->SetText(TextFormat::Format(Localization::Get("timing_product_price"), price));
  if (Text* value = page->GetComponentAt<Text>("Content/Value"))
    value->SetText(TextFormat::Format(Localization::Get("selectable_product_value_text"), row.mValue));

  if (Button* purchase = page->GetComponentAt<Button>("Content/ButtonPurchase"))
    purchase->onClick().AddListener(Ref<Object>(page), [this] { OnButtonPurchase(); });
  FillSelections();
  RefreshTimeLeft();
  SetStyle();
}

// Uses the page and the row without testing them, so it may be called only after Setup has checked
// both.
void UISystemSelectableProductsTiming::ProductEntry::FillSelections() {
  GameObject* page = mPage.Get();
  const UIRuntimeSpriteHolder* sprites = mOwner.runtimeSprites.Get();
  SelectableProductSlots::FillGold(page->Find("Content/Gold"), mRow->mGold, true, sprites);
  mItems = SelectableProductSlots::MakeSlots(page->Find("Content/Slots/Template"),
                                             SelectableProductSlots::SlotCount(mRow.get()));
  for (const auto& slot : mItems) {
    slot->Show(mProduct.mItems[static_cast<std::size_t>(slot->index())], sprites);
    if (Button* button = slot->button()) {
      const int32_t index = slot->index();
      button->onClick().AddListener(Ref<Object>(page), [this, index] { SelectItem(index); });
    }
  }
}

// Tick calls this on its own, outside Setup, so it has to check the page and the row itself.
void UISystemSelectableProductsTiming::ProductEntry::RefreshTimeLeft() {
  GameObject* page = mPage.Get();
  if (!page || !mRow) return;
  if (Text* left = page->GetComponentAt<Text>("Content/TimeLeft"))
    left->SetText(TextFormat::Format(Localization::Get("popup_bundle_end_tip"),
                                     StringHelper::TimeSpanString(mRow->mEndTime - ServerReplication::serverTime())));
}

void UISystemSelectableProductsTiming::ProductEntry::SetStyle() {
  // StyleOf returns 1 or 2 and nothing else, so one of the two looks is chosen for every row.
  const int32_t style = StyleOf(*mRow);
  GameObject* page = mPage.Get();
  WidgetRefs::SetShown(page->Find("Style1"), style == 1);
  WidgetRefs::SetShown(page->Find("Style2"), style == 2);
}

void UISystemSelectableProductsTiming::ProductEntry::SelectItem(int32_t slot) {
  (void)UISystemSelectableProduct::Show(mProduct, slot);
}

void UISystemSelectableProductsTiming::ProductEntry::OnButtonPurchase() {
  if (!ItemsAllSelected()) {
    // Slot 0 is only a starting point: the dialog moves on to the first empty slot. With items 5,
    // 0, 7 it opens on slot 1.
    SelectItem(0);
  } else if (SelectableProductsListTable::isFree(mProduct.mKind)) {
    // A free product skips the store and the pending id and goes straight to the server.
    ServerRequest::SelectableProductPurchase(mRow->mKind);
  } else if (mRow && mOwner.mPendingProduct.empty()) {
    const std::string productId(TextParse::Trim(mRow->mProductId));
    // The id is remembered only if the payment really started, so a refused start leaves the
    // buttons usable. While an id is pending, paid purchases from every page of this screen are
    // held back.
    if (ShopPayment::Start(productId, ShopPayment::CataloguePrice(productId), mOwner.gameObject().name()))
      mOwner.mPendingProduct = productId;
  }
}
