/*
 * Shows the daily, weekly and monthly bundles on three pages, of which only the selected one is
 * rebuilt. Init looks up the widgets of the pages and adds the tabs, Preparation builds the first
 * page, and OnTabChange stores the chosen tab and calls Refresh. Refresh replaces the page's
 * objects and its list in mEntries together, and the buttons and bubbles find their entry again by
 * its position in that list. A tap ends in OnButtonPurchase, which sends free bundles straight to
 * the server and paid ones through ShopPayment.
 */
#include "shop/UISystemPurchasePeriodicalBundle.h"

#include <span>

#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "net/ServerRequest.h"
#include "net/StringHelper.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/LayoutGroup.h"
#include "platform/Log.h"
#include "platform/NativePayment.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "shop/BundleOfferList.h"
#include "shop/ShopPayment.h"
#include "state/LocalPlayer.h"
#include "tables/ShopBundlesVipPointTable.h"
#include "ui/framework/BubbleCondition.h"
#include "ui/framework/BubbleManager.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/widgets/UIModuleGridAnimation.h"
#include "ui/widgets/UIModuleMerchandiseListing.h"
#include "ui/widgets/UIModuleTabBar.h"
#include "ui/widgets/UIStateBubble.h"

namespace {

constexpr const char* kPeriodicalScreenName = "UISystemPurchasePeriodicalBundle";

// The money type alone separates the two kinds of bundle: it chooses the button's caption, whether
// the entry can carry a bubble, and which way a tap takes.
bool PeriodicalRowIsFree(const PeriodicalBundleTable::Data& row) {
  return row.mMoneyType == PeriodicalBundleMoneyType::Free;
}

}  // namespace

// ---- Entries

int32_t UISystemPurchasePeriodicalBundle::OptionEntry::LeftPurchaseTimes() const {
  // An entry without a row counts as having nothing left, so it shows the mask and cannot be
  // bought.
  if (!mData) return 0;
  return LocalPlayer::GetRemainingPurchaseTimes(mData->mProductId, mData->mPurchaseTimes, mData->mType);
}

// Fills what depends on the table row alone. It stores mData, which RefreshAvailability reads, so
// it has to run first; the button caption of a free bundle is left for that second step.
void UISystemPurchasePeriodicalBundle::OptionEntry::Refresh(std::shared_ptr<const PeriodicalBundleTable::Data> row) {
  mData = std::move(row);
  if (!mData) return;
  WidgetRefs::SetText(title, Localization::Get(mData->mNameKey));
  if (GameObject* shown = root.Get())
    if (auto* listing = shown->GetComponentAt<UIModuleMerchandiseListing>("Items")) {
      // The table holds its items by pointer while the listing takes a span of values, so the
      // items are copied into a vector, leaving out the null ones.
      std::vector<MerchInfo> items;
      for (const auto& item : mData->mItems)
        if (item) items.push_back(*item);
      listing->Setup(std::span<const MerchInfo>(items), true);
    }
  // A product worth 0 points gets its label written too, but the whole VIP group is hidden.
  const int32_t points = ShopBundlesVipPointTable::GetPoint(mData->mProductId);
  WidgetRefs::SetText(vipPoint, TextFormat::Format(Localization::Get("vip_recharge_bonus"), points));
  WidgetRefs::SetShown(vip, points > 0);
  // The price is written on the button; the label beside it stays empty.
  WidgetRefs::SetText(price, "");
  if (!PeriodicalRowIsFree(*mData)) {
    // When no price text can be had for the product, the button falls back to the general purchase
    // caption instead of standing empty.
    const std::string priceText = ShopPayment::PriceText(mData->mProductId);
    WidgetRefs::SetText(buttonLabel, priceText.empty() ? Localization::Get("periodbundle_purchase") : priceText);
  }
}

void UISystemPurchasePeriodicalBundle::OptionEntry::RefreshAvailability() {
  // One count drives the button, the mask and the labels, so they cannot disagree. With 1 left the
  // button is active and the mask hidden; with 0 the button is off and the mask shown. A negative
  // count falls on the same side as 0 in these tests.
  const int32_t left = LeftPurchaseTimes();
  if (GameObject* shown = button.Get()) ExtensionFunctions::SetInteractable(shown->GetComponent<Button>(), left > 0);
  WidgetRefs::SetShown(mask, left < 1);
  // A free bundle taken as often as it may be reads as claimed.
  if (mData && PeriodicalRowIsFree(*mData))
    WidgetRefs::SetText(buttonLabel, Localization::Get(left > 0 ? "periodbundle_free" : "periodbundle_claimed"));
  // The local count hides the label of the same name, hence the explicit this.
  WidgetRefs::SetText(this->left, TextFormat::Format(Localization::Get("periodbundle_left_num"), left));
}

// ---- The screen

UISystemPurchasePeriodicalBundle::UISystemPurchasePeriodicalBundle() { needPreparation = true; }

void UISystemPurchasePeriodicalBundle::Show() { (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

void UISystemPurchasePeriodicalBundle::Register() {
  auto registration = ComponentRegistry::Register<UISystemPurchasePeriodicalBundle>(kPeriodicalScreenName);
  // The payment's answer arrives as a named message to this screen's object, so the handler must
  // be registered under that name for OnPurchaseResult to be reached.
  UISystem::AddProperties(registration)
      .EntryPoint(NativePayment::kResultMessage, &UISystemPurchasePeriodicalBundle::OnPurchaseResult);
  RegisteredScreen::RegisterShow(kPeriodicalScreenName, [](const RegisteredScreen::ShowArguments&) { Show(); });
}

bool UISystemPurchasePeriodicalBundle::CanBuyAnyFreeBundle() {
  // The bubble manager's condition holds the rule, so the tab and the badges agree.
  return BubbleManager::CheckCondition(BubbleCondition::FreePeriodicalBundle, 0, 0, 0);
}

std::string UISystemPurchasePeriodicalBundle::GetNextRefreshTimeString(PeriodicalBundleSubType type) {
  return StringHelper::TimeSpanString(LocalPlayer::SecondsToPeriodReset(type));
}

void UISystemPurchasePeriodicalBundle::Init() {
  GameObject& root = gameObject();
  // The page number is the shared key: Page_0 to Page_2 in the layout, the captions below and
  // mBundleTypes must keep the same order, daily, weekly, monthly. Changing the order in one place
  // would show bundles under the wrong tab.
  for (int i = 0; i < kPageCount; ++i) {
    Page& page = mPages[static_cast<std::size_t>(i)];
    const std::string path = "Window/Pages/Page_" + std::to_string(i);
    page.root = WidgetRefs::Child(root, path);
    page.content = WidgetRefs::Child(root, path + "/Scroll/Viewport/Content");
    page.entryTemplate = WidgetRefs::Child(root, path + "/Scroll/Viewport/Content/Template");
    page.grid = WidgetRefs::At<UIModuleGridAnimation>(root, path + "/Scroll/Viewport/Content");
    page.nextReset = WidgetRefs::At<Text>(root, path + "/NextReset");
    // The template stays in the content as a hidden source; Refresh copies it and switches each
    // copy on.
    WidgetRefs::SetShown(page.entryTemplate, false);
    // A page without a template is only logged. Refresh then builds no entries for it but still
    // writes the reset time.
    if (!page.entryTemplate) Log::Error("{0}: no entry template on page {1}", kPeriodicalScreenName, i);
  }
  WidgetRefs::SetCaption(root, "Window/Title", "periodbundle_title");
  (void)ButtonBinding::Bind(*this, &root, "Background", &UISystemPurchasePeriodicalBundle::OnButtonClose,
                            kPeriodicalScreenName);
  (void)ButtonBinding::Bind(*this, &root, "Window/ButtonClose", &UISystemPurchasePeriodicalBundle::OnButtonClose,
                            kPeriodicalScreenName);
  mTabBar = WidgetRefs::At<UIModuleTabBar>(root, "Window/TabBar");
  if (UIModuleTabBar* bar = mTabBar.Get()) {
    bar->Init();
    const std::array<std::string, kPageCount> captions = {Localization::Get("periodbundle_tab_daily"),
                                                          Localization::Get("periodbundle_tab_weekly"),
                                                          Localization::Get("periodbundle_tab_monthly")};
    for (int i = 0; i < kPageCount; ++i) {
      GameObject* tab = bar->AddButton(captions[static_cast<std::size_t>(i)]);
      if (!tab) continue;
      tab->SetName("Tab" + std::to_string(i));
      // Only the daily tab gets a bubble, since the condition behind it concerns free daily
      // bundles.
      if (i == 0) UIStateBubble::AddBubble(tab->Find("BubbleRoot"), {[] { return CanBuyAnyFreeBundle(); }});
    }
    // The listener holds a Ref and looks the screen up at each event, so a tab change that comes
    // after the screen is gone does nothing.
    const Ref<UISystemPurchasePeriodicalBundle> self(this);
    bar->OnTabChange.AddListener(Ref<Object>(this), [self](int index) {
      if (UISystemPurchasePeriodicalBundle* screen = self.Get()) screen->OnTabChange(index);
    });
  } else {
    Log::Error("{0}: no tab bar at Window/TabBar", kPeriodicalScreenName);
  }
}

// Refresh is called directly as well, so the first page gets built even when the layout has no tab
// bar.
Routine UISystemPurchasePeriodicalBundle::Preparation() {
  co_await UISystem::Preparation();
  if (UIModuleTabBar* bar = mTabBar.Get()) bar->SetTab(0);
  Refresh();
}

// The index is checked because it later selects from arrays of kPageCount elements. mBuilt is
// needed because mTab starts at 0: without it, the first selection of tab 0 would pass for a
// repeated tap and build nothing.
void UISystemPurchasePeriodicalBundle::OnTabChange(int index) {
  if (index < 0 || index >= kPageCount) return;
  // A tap on the page already shown keeps it as it is.
  if (mBuilt && index == mTab) return;
  mTab = index;
  Refresh();
}

// Works on the page of mTab only. The lists of the other pages keep their entries, hidden with
// their page, until that page is selected again.
void UISystemPurchasePeriodicalBundle::Refresh() {
  mBuilt = true;
  for (int i = 0; i < kPageCount; ++i) WidgetRefs::SetShown(mPages[static_cast<std::size_t>(i)].root, i == mTab);
  Page& page = mPages[static_cast<std::size_t>(mTab)];
  std::vector<OptionEntry>& entries = mEntries[static_cast<std::size_t>(mTab)];
  // The old copies are destroyed at once, not at the end of the frame, so they no longer stand in
  // the content when the new ones are added and the layout is rebuilt. The list is cleared after
  // them because it holds the references used here.
  for (OptionEntry& entry : entries)
    if (GameObject* shown = entry.root.Get()) Object::DestroyImmediate(shown);
  entries.clear();
  GameObject* content = page.content.Get();
  GameObject* source = page.entryTemplate.Get();
  const PeriodicalBundleSubType type = mBundleTypes[static_cast<std::size_t>(mTab)];
  if (content && source) {
    for (const auto& row : PeriodicalBundleTable::GetByType(type)) {
      if (!row) continue;
      GameObject* root = Instantiate(*source, content);
      if (!root) continue;
      root->SetName("Bundle_" + std::to_string(row->mID));
      root->SetActive(true);
      OptionEntry entry;
      entry.root = Ref<GameObject>(root);
      entry.mask = Ref<GameObject>(root->Find("Mask"));
      entry.button = Ref<GameObject>(root->Find("ButtonPurchase"));
      entry.vip = Ref<GameObject>(root->Find("Vip"));
      entry.title = WidgetRefs::At<Text>(root, "Title");
      entry.price = WidgetRefs::At<Text>(root, "Price");
      entry.left = WidgetRefs::At<Text>(root, "Left");
      entry.vipPoint = WidgetRefs::At<Text>(root, "Vip/Label");
      entry.buttonLabel = WidgetRefs::At<Text>(root, "ButtonPurchase/Label");
      // The list's size before the push is the position this entry will take. Skipped rows do not
      // advance it: if the first row is null, the second row gets index 0, which matches its place
      // in the list.
      const std::size_t index = entries.size();
      (void)ButtonBinding::Bind(
          *this, root, "ButtonPurchase", [this, index] { OnButtonPurchase(index); }, kPeriodicalScreenName);
      WidgetRefs::SetShown(entry.mask, false);
      // The row comes first: RefreshAvailability reads the data stored by this call and writes the
      // caption of a free bundle.
      entry.Refresh(row);
      entry.RefreshAvailability();
      // The bubble reads the records afresh; the entry is found again by its page's list.
      const Ref<UISystemPurchasePeriodicalBundle> self(this);
      // The page number is captured by value because mTab moves on with the next selection; a
      // bubble reading mTab would then look into another page's list.
      const int page = mTab;
      UIStateBubble::AddBubble(root->Find("ButtonPurchase/BubbleRoot"), {[self, page, index] {
                                 const UISystemPurchasePeriodicalBundle* screen = self.Get();
                                 if (!screen) return false;
                                 const auto& list = screen->mEntries[static_cast<std::size_t>(page)];
                                 // The position can be out of range for a while: the list is
                                 // emptied on a rebuild, and this entry itself joins it only after
                                 // its bubble has been added. The bubble is then simply off.
                                 if (index >= list.size()) return false;
                                 const OptionEntry& each = list[index];
                                 return each.mData && PeriodicalRowIsFree(*each.mData) && each.LeftPurchaseTimes() > 0;
                               }});
      entries.push_back(std::move(entry));
    }
    // The layout is rebuilt once, after the last entry is in place and before the transition
    // starts.
    for (LayoutGroup* group : content->GetComponents<LayoutGroup>()) group->Rebuild();
  }
  if (UIModuleGridAnimation* grid = page.grid.Get()) grid->PlayTransitionIn();
  WidgetRefs::SetText(page.nextReset, TextFormat::Format(Localization::Get("periodbundle_refresh_tips"),
                                                         GetNextRefreshTimeString(type)));
}

// The index refers to the list of the page now shown, which is the page whose buttons can be
// tapped. Taps are ignored once the screen is closing.
void UISystemPurchasePeriodicalBundle::OnButtonPurchase(std::size_t index) {
  const std::vector<OptionEntry>& entries = mEntries[static_cast<std::size_t>(mTab)];
  if (closing() || index >= entries.size()) return;
  const OptionEntry& entry = entries[index];
  // The purchases left are counted afresh at the tap, since the entry's labels and mask date from
  // the last build. If the last purchase was used up after that, the tap gets the limit message
  // and nothing is sent.
  if (entry.LeftPurchaseTimes() < 1) {
    BundleOfferList::ShowLimitReached();
    return;
  }
  if (!entry.mData) return;
  // A free bundle needs no payment, only the server's request. A paid one passes this object's
  // name along, the object on which the result message is registered.
  if (PeriodicalRowIsFree(*entry.mData)) ServerRequest::RequestPurchaseBundle(entry.mData->mProductId);
  else
    (void)ShopPayment::Start(entry.mData->mProductId, ShopPayment::CataloguePrice(entry.mData->mProductId),
                             gameObject().name());
}

void UISystemPurchasePeriodicalBundle::OnPurchaseResult(const std::string& text) { (void)ShopPayment::Finish(text); }

void UISystemPurchasePeriodicalBundle::OnButtonClose() {
  // The background and the close button both lead here; the check keeps a second tap from starting
  // another close.
  if (!closing()) Close(kCloseLinger);
}
