/*
 * Shows one tab per fund and, for the selected one, a list of day cards with their claim state.
 * Init() makes the tabs and fills mTabFunds, and Preparation() later hides tabs of funds not in
 * effect and selects the first remaining one. OnFundSwitch() sets mCurFundId, builds that fund's
 * cells when they do not exist yet and calls Refresh(), which does the drawing from LocalPlayer's
 * data. A claim goes out from OnButtonPurchase() and comes back through HandleMonthFundReceived(),
 * which redraws first and then shows the loot. Fund data is looked up by id on each use and never
 * stored in the screen.
 */
#include "shop/UISystemMonthFund.h"

#include <algorithm>

#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/MerchHelperAccount.h"
#include "model/MonthFundData.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "net/StringHelper.h"
#include "net/TcpServerProxy.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "tables/MonthFundRewardTable.h"
#include "tables/MonthFundTypeTable.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/widgets/UIInfoFillerMerchandise.h"
#include "ui/widgets/UIModuleTabBar.h"
#include "ui/widgets/UISystemExpeditionLootCollector.h"

namespace {

constexpr const char* kFundScreenName = "UISystemMonthFund";
constexpr const char* kFundDaysPath = "Window/Days/Content";

// Returns a pointer into LocalPlayer's own container, or null for an unknown id. Callers fetch it
// anew and test it instead of keeping it, because the container belongs to LocalPlayer and not to
// this screen.
const DataStructure::MonthFundData* FundOf(int32_t fundId) {
  const auto& funds = LocalPlayer::monthFund();
  const auto found = funds.find(fundId);
  return found == funds.end() ? nullptr : &found->second;
}

}  // namespace

std::string UISystemMonthFund::FundName(int32_t fundId) {
  // Three cases lead to the numbered caption: no row, an empty name key, or a key whose text comes
  // back empty. Fund 3 without a row gets the "month_fund_tab" text formatted with 3.
  if (const auto row = MonthFundTypeTable::Get(fundId); row && !row->mNameKey.empty()) {
    std::string name = Localization::Get(row->mNameKey);
    if (!name.empty()) return name;
  }
  return TextFormat::Format(Localization::Get("month_fund_tab"), fundId);
}

std::vector<MerchInfo> UISystemMonthFund::MergeLoot(const std::vector<MerchInfo>& loot) {
  // An item is appended only when TryCombineMerch() could not add it to an entry already in the
  // list. Amounts A 10, B 3, A 5 thus become A 15, B 3. Entries of type Nothing skip the attempt
  // and are copied through one by one.
  std::vector<MerchInfo> merged;
  for (const MerchInfo& item : loot)
    if (item.mType == MerchType::Nothing || !MerchHelper::TryCombineMerch(merged, item)) merged.push_back(item);
  return merged;
}

// The first tab is selected in Preparation() and not in Init(), so the flag is raised as soon as
// the screen is constructed.
UISystemMonthFund::UISystemMonthFund() { needPreparation = true; }

void UISystemMonthFund::Show() { (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

void UISystemMonthFund::Register() {
  auto registration = ComponentRegistry::Register<UISystemMonthFund>(kFundScreenName);
  UISystem::AddProperties(registration)
      .Property("runtimeSprites", &UISystemMonthFund::runtimeSprites)
      .Property("doTooltips", &UISystemMonthFund::doTooltips);
  RegisteredScreen::RegisterShow(kFundScreenName, [](const RegisteredScreen::ShowArguments&) { Show(); });
}

void UISystemMonthFund::Init() {
  GameObject& root = gameObject();
  mContent = WidgetRefs::Child(root, kFundDaysPath);
  mPlain = WidgetRefs::Child(root, std::string(kFundDaysPath) + "/Template_day");
  mMarked = WidgetRefs::Child(root, std::string(kFundDaysPath) + "/Template_mark");
  // The templates live under the same content node as the cards made from them, so they must be
  // hidden or they would appear as extra days.
  WidgetRefs::SetShown(mPlain, false);
  WidgetRefs::SetShown(mMarked, false);
  // Only the plain template is reported, since BuildCells() uses it in place of an absent
  // Template_mark, while nothing stands in for the plain one.
  if (!mPlain) Log::Error("{0}: no Template_day under {1}", kFundScreenName, kFundDaysPath);
  mButton = WidgetRefs::Child(root, "Window/ButtonClaim");
  mButtonBubble = WidgetRefs::Child(root, "Window/ButtonClaim/Bubble");
  mButtonLabel = WidgetRefs::At<Text>(root, "Window/ButtonClaim/Label");
  mNotice = WidgetRefs::Child(root, "Window/Notice");
  mDescriptions = WidgetRefs::Child(root, "Window/Descriptions");
  // Each fund's panel is named by its fund id and reads its own description.
  if (GameObject* panels = mDescriptions.Get())
    for (int i = 0; i < panels->childCount(); ++i)
      if (GameObject* panel = panels->GetChild(i))
        if (Text* text = panel->GetComponent<Text>())
          text->SetText(Localization::Get("month_fund_desc_" + panel->name()));
  mCountdown = WidgetRefs::At<Text>(root, "Window/Countdown/Label");
  mTip = WidgetRefs::At<Text>(root, "Window/Tip");
  WidgetRefs::SetCaption(&root, "Window/Title", "month_fund_title");
  WidgetRefs::SetCaption(&root, "Window/Notice", "month_fund_notice");
  (void)ButtonBinding::Bind(*this, &root, "Window/ButtonClaim", &UISystemMonthFund::OnButtonPurchase, kFundScreenName);
  (void)ButtonBinding::Bind(*this, &root, "Window/ButtonClose", &UISystemMonthFund::OnButtonClose, kFundScreenName);
  (void)ButtonBinding::Bind(*this, &root, "Background", &UISystemMonthFund::OnButtonClose, kFundScreenName);
  mTabBar = WidgetRefs::At<UIModuleTabBar>(root, "Window/TabBar");
  if (UIModuleTabBar* bar = mTabBar.Get()) {
    // The bar is initialised before the first AddButton() call.
    bar->Init();
    for (const auto& [fundId, fund] : LocalPlayer::monthFund()) {
      GameObject* tab = bar->AddButton(FundName(fundId));
      // A fund whose tab could not be made is left out of mTabFunds too. This keeps entry i of
      // mTabFunds matched to tab i of the bar, which Preparation(), OnFundSwitch() and Refresh()
      // all rely on.
      if (!tab) continue;
      tab->SetName(TextFormat::Format("Tab_{0}", fundId));
      // The button just added is the last one, hence the count minus one.
      if (auto* button = bar->GetTabButton(bar->GetButtonsCount() - 1)) button->SetTabIndex(fundId);
      mTabFunds.push_back(fundId);
    }
    // The listener holds a Ref and tests it instead of capturing this, so a tab change that
    // arrives after the screen is gone does nothing.
    const Ref<UISystemMonthFund> self(this);
    bar->OnTabChange.AddListener(Ref<Object>(this), [self](int index) {
      if (UISystemMonthFund* screen = self.Get()) screen->OnFundSwitch(index);
    });
  } else {
    Log::Error("{0}: no fund tab bar at Window/TabBar", kFundScreenName);
  }
  // No cache reads the claim's reply: the screen holds the only subscription.
  ServerProxyManager::worldServerProxy().Subscribe(PlayerMessage::MonthFundReceive, this,
                                                   &UISystemMonthFund::HandleMonthFundReceived);
}

Routine UISystemMonthFund::Preparation() {
  // The base preparation has to finish before tabs are shown or selected.
  co_await UISystem::Preparation();
  UIModuleTabBar* bar = mTabBar.Get();
  int first = -1;
  for (std::size_t i = 0; i < mTabFunds.size(); ++i) {
    // Looked up again because the player's funds may have changed while the routine was suspended;
    // a fund that has vanished counts as not in effect.
    const DataStructure::MonthFundData* fund = FundOf(mTabFunds[i]);
    const bool effective = fund && fund->IsEffective();
    if (bar) bar->SetTabActive(static_cast<int>(i), effective);
    // Keeps the lowest tab position in effect, with -1 for none. For funds 2, 5 and 7 where only 5
    // and 7 are in effect, tab 0 is hidden and first becomes 1.
    if (effective && first < 0) first = static_cast<int>(i);
  }
  // With no fund in effect nothing is selected and nothing refreshed.
  if (first >= 0 && bar) bar->SetTab(first);
}

const std::vector<UISystemMonthFund::RewardCell>* UISystemMonthFund::cells(int32_t fundId) const {
  // Null means the fund's cells were never built, whereas an empty list means they were built
  // without yielding a card.
  const auto found = mCells.find(fundId);
  return found == mCells.end() ? nullptr : &found->second;
}

void UISystemMonthFund::OnFundSwitch(int32_t tab) {
  // The argument is a position in mTabFunds, not a fund id, and a position outside the list leaves
  // the current fund selected.
  if (tab < 0 || tab >= static_cast<int32_t>(mTabFunds.size())) return;
  // Must be set before the steps below, since the visibility loop and Refresh() both read
  // mCurFundId.
  mCurFundId = mTabFunds[static_cast<std::size_t>(tab)];
  if (!mCells.contains(mCurFundId) && FundOf(mCurFundId)) BuildCells(mCurFundId);
  // Cards of every fund visited so far share one content node. Switching hides the others instead
  // of destroying them, so returning to a fund needs no rebuild.
  for (const auto& [fundId, cells] : mCells)
    for (const RewardCell& cell : cells) WidgetRefs::SetShown(cell.root, fundId == mCurFundId);
  // Panel names are compared as text with the fund id, so fund 5 needs a panel named exactly "5".
  // Without a match all panels end up hidden.
  if (GameObject* panels = mDescriptions.Get())
    for (int i = 0; i < panels->childCount(); ++i)
      if (GameObject* panel = panels->GetChild(i)) panel->SetActive(panel->name() == std::to_string(mCurFundId));
  Refresh();
}

void UISystemMonthFund::BuildCells(int32_t fundId) {
  // The map entry is created before the checks below, so OnFundSwitch() sees the fund as built
  // from now on and does not call this again for it.
  std::vector<RewardCell>& cells = mCells[fundId];
  const DataStructure::MonthFundData* fund = FundOf(fundId);
  GameObject* content = mContent.Get();
  if (!fund || !content) return;
  // Reward rows are keyed by the fund's type index, while the cells are stored under the fund id.
  for (const auto& row : MonthFundRewardTable::GetRewards(fund->mFundIndex)) {
    // The marked template needs both a marked row and an existing Template_mark; in every other
    // case the plain one is used.
    GameObject* source = row->mMark != 0 && mMarked ? mMarked.Get() : mPlain.Get();
    if (!source) continue;
    GameObject* root = Instantiate(*source, content);
    if (!root) continue;
    root->SetName(TextFormat::Format("Day_{0}_{1}", fundId, row->mDayId));
    // The copy comes from a hidden template and has to be switched on explicitly.
    root->SetActive(true);
    RewardCell cell;
    cell.keyId = row->mKeyId;
    cell.day = row->mDayId;
    cell.root = Ref<GameObject>(root);
    cell.marker = Ref<GameObject>(root->Find("Marker"));
    cell.effect = Ref<GameObject>(root->Find("Effect"));
    cell.overlay = Ref<GameObject>(root->Find("Claimed"));
    cell.locked = Ref<GameObject>(root->Find("Locked"));
    WidgetRefs::SetShown(cell.marker, false);
    WidgetRefs::SetShown(cell.overlay, false);
    // The day label stands where the card's own caption would.
    if (GameObject* caption = root->Find("Thumbnail/Name")) caption->SetActive(false);
    if (Text* label = root->GetComponentAt<Text>("Day"))
      label->SetText(TextFormat::Format(Localization::Get("month_fund_day"), row->mDayId));
    // Only the first reward appears on the card, although a row can hold several; the claim popup
    // goes through all of them.
    if (const MerchInfo* reward = row->mRewards[0].get()) {
      UIInfoFiller::Merchandise filler(root->Find("Thumbnail"), doTooltips);
      if (const UIRuntimeSpriteHolder* sprites = runtimeSprites.Get()) filler.Refresh(*reward, true, *sprites);
      else Log::Error("{0}: no runtimeSprites, day {1} left unfilled", kFundScreenName, row->mDayId);
    }
    cells.push_back(cell);
  }
}

void UISystemMonthFund::Refresh() {
  const DataStructure::MonthFundData* fund = FundOf(mCurFundId);
  // Also covers the time before any tab is selected, unless a fund with id 0 exists.
  if (!fund) return;
  const int64_t now = ServerReplication::serverTime();
  const bool activated = fund->IsActived();
  WidgetRefs::SetText(mTip,
                      TextFormat::Format(Localization::Get("month_fund_tip"), FundName(mCurFundId),
                                         Localization::Get(activated ? "month_fund_bought" : "month_fund_not_bought")));
  // An activated fund keeps its button and cells whatever the time; one that is not activated
  // keeps them only until the end of sale. Otherwise the notice replaces the button.
  if (activated || now < fund->mEndTime) {
    const int32_t passed = fund->GetDaysPassed();
    if (auto found = mCells.find(mCurFundId); found != mCells.end())
      for (const RewardCell& cell : found->second) {
        // mDays is the last day claimed. With mDays 3 and 5 days passed, days 1 to 3 show the
        // overlay, days 4 and 5 the marker, and day 6 onwards the locked look. The effect shows on
        // every unclaimed day, so on day 4 and all later ones.
        const bool claimed = fund->mDays >= cell.day;
        WidgetRefs::SetShown(cell.overlay, claimed);
        WidgetRefs::SetShown(cell.effect, !claimed);
        WidgetRefs::SetShown(cell.marker, fund->mDays < cell.day && cell.day <= passed);
        // Days still to come are dimmed so the open ones stand out.
        WidgetRefs::SetShown(cell.locked, cell.day > passed && !claimed);
      }
    // Decides the label and the bubble together, so an activated fund shows the accept text
    // exactly when the bubble is visible.
    const bool claimable = activated && fund->IsReceiveEnable();
    if (GameObject* button = mButton.Get())
      ExtensionFunctions::SetInteractable(button->GetComponent<Button>(), !activated || claimable);
    if (activated)
      WidgetRefs::SetText(mButtonLabel, Localization::Get(claimable ? "event_reward_accept" : "event_reward_accepted"));
    else WidgetRefs::SetText(mButtonLabel, Localization::Get("month_fund_not_bought"));
    WidgetRefs::SetShown(mButtonBubble, claimable);
    WidgetRefs::SetShown(mButton, true);
    WidgetRefs::SetShown(mNotice, false);
  } else {
    WidgetRefs::SetShown(mButton, false);
    WidgetRefs::SetShown(mNotice, true);
  }
  // Goes through every tab and not just the selected one, so the player can see that another fund
  // has something to claim.
  if (UIModuleTabBar* bar = mTabBar.Get())
    for (std::size_t i = 0; i < mTabFunds.size(); ++i)
      if (auto* tab = bar->GetTabButton(static_cast<int>(i)))
        if (GameObject* go = tab->mGO.Get()) {
          const DataStructure::MonthFundData* each = FundOf(mTabFunds[i]);
          WidgetRefs::SetShown(go->Find("Bubble"), each && each->IsReceiveEnable());
        }
  RefreshCountdown();
}

void UISystemMonthFund::RefreshCountdown() {
  const DataStructure::MonthFundData* fund = FundOf(mCurFundId);
  if (!fund) return;
  const int64_t now = ServerReplication::serverTime();
  const bool toEndOfSale = fund->mActived == 0 && now <= fund->mEndTime;
  // Clamped so an elapsed deadline reads as zero: an end at 500 with the clock at 520 gives -20,
  // shown as 0. The explicit int64_t is needed because the literal 0 is an int and std::max wants
  // both arguments of one type.
  const int64_t left = std::max<int64_t>((toEndOfSale ? fund->mEndTime : fund->mFinalTime) - now, 0);
  WidgetRefs::SetText(mCountdown,
                      TextFormat::Format(Localization::Get(toEndOfSale ? "month_fund_time1" : "month_fund_time2"),
                                         StringHelper::TimeSpanString(left)));
}

void UISystemMonthFund::Tick(float deltaTime) {
  AnimatedScreen::Tick(deltaTime);
  // Only the time text is renewed on a tick; the day cells keep their look until the next
  // Refresh().
  RefreshCountdown();
}

void UISystemMonthFund::OnButtonPurchase() {
  const DataStructure::MonthFundData* fund = FundOf(mCurFundId);
  // Nothing is sent for a fund that is not activated or while the screen is closing.
  if (!fund || !fund->IsActived() || closing()) return;
  ServerRequest::MonthFundReceived(fund->mFundIndex);
}

void UISystemMonthFund::HandleMonthFundReceived(NetReader& reader) {
  // The fund update (6041) comes before this reply: the cells show the new days at once.
  Refresh();
  const int32_t count = reader.ReadI32();
  if (count <= 0) return;
  std::vector<MerchInfo> loot;
  // Stops at whichever runs out first, the announced count or the bytes. A count of 5 with 8 bytes
  // left reads two row ids.
  for (int32_t i = 0; i < count && reader.Remaining() >= 4; ++i) {
    // The id is consumed before the row is tested, so an unknown row is skipped without shifting
    // the reads that follow.
    const auto row = MonthFundRewardTable::Get(reader.ReadI32());
    if (!row) continue;
    for (const auto& reward : row->mRewards)
      if (reward) loot.push_back(*reward);
  }
  // Merging waits until all rows are gathered, because the same kind of reward can come from
  // several days.
  loot = MergeLoot(loot);
  if (!loot.empty()) UISystemExpeditionLootCollector::Show(Localization::Get("result_rewards"), &loot, nullptr, true);
}

void UISystemMonthFund::OnButtonClose() {
  // Two widgets call this, and the closing delay leaves time for a second press, which is ignored.
  if (!closing()) Close(kCloseLinger);
}
