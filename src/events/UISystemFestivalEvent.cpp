/*
 * Runs the festival screen's frame and the behaviour its list entries share. Init looks up the
 * widgets and hooks up the callbacks, and PostInit then selects the daily tab and draws from the
 * cached festival record. A tab change goes through OnTabChange to RefreshScroll, which discards
 * the tab's old entries and lets the tab's own builder make new ones by CreateEntry, Setup and
 * Refresh, in that order. Server answers arrive through the link callbacks, which refresh entries
 * in place or redraw the points. The links are global, so an owner pointer decides which screen
 * may clear them.
 */
#include "events/UISystemFestivalEvent.h"

#include <utility>

#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "events/FestivalArt.h"
#include "events/FestivalShopEntries.h"
#include "model/FestivalEventInfo.h"
#include "net/ServerReplication.h"
#include "net/StringHelper.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/LayoutGroup.h"
#include "platform/Log.h"
#include "platform/RawImage.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"
#include "platform/ScrollRect.h"
#include "platform/Slider.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/LocalMarketshop.h"
#include "state/LocalPlayer.h"
#include "state/OfferLinks.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/guidance/PersistentGuides.h"
#include "ui/widgets/UIModuleGridAnimation.h"
#include "ui/widgets/UIModuleMerchandiseListing.h"
#include "ui/widgets/UIModuleTabBar.h"
#include "ui/widgets/UIStateBubble.h"

namespace {

// Used as the component's registry name, as the name the show handler is registered under, and as
// the label in bindings and log lines.
constexpr const char* kFestivalScreenName = "UISystemFestivalEvent";
// Paths start at the screen's root object, so moving or renaming an object in the scene means
// changing them here too.
constexpr const char* kFestivalWindow = "Window";
constexpr const char* kFestivalBanner = "Window/BannerFrame/Banner";
constexpr const char* kFestivalCountdown = "Window/BannerFrame/Countdown";
constexpr const char* kFestivalCurrentPoint = "Window/BannerFrame/Points/Current";
constexpr const char* kFestivalTotalPoint = "Window/BannerFrame/Points/Total";
constexpr const char* kFestivalTabBar = "Window/Tabs";
constexpr const char* kFestivalGroupArea = "Window/Groups";
constexpr const char* kFestivalGroupScroll = "Window/Groups/Scroll";
constexpr const char* kFestivalGroupLayout = "Window/Groups/Scroll/Viewport/Content";
constexpr const char* kFestivalGroupTemplate = "Window/Groups/Scroll/Viewport/Content/Template";
constexpr const char* kFestivalShopGrid = "Window/ShopScroll/Viewport/Content/ShopGrid";
// Below each tab's scroll view.
constexpr const char* kFestivalListLayout = "Viewport/Content";
constexpr const char* kFestivalEntryTemplate = "Viewport/Content/Template";
// The lists' spacing between entries and their padding above and below, as authored.
constexpr float kFestivalListSpacing = 10.0f;
// RefreshScroll adds this once per list, but the spacing once per entry.
constexpr float kFestivalListPadding = 12.0f;

// The one festival screen whose links the caches hold.
const UISystemFestivalEvent* gFestivalLinksOwner = nullptr;

}  // namespace

// ---- The list entry

ScrollEntry::ScrollEntry(FestivalTab type, UISystemFestivalEvent* owner, GameObject* root)
    : mEntryType(type), mOwner(owner), mRoot(root) {
  // An entry may start without a root, as the shop's do until the grid gives them cells, so there
  // may be nothing to bind yet.
  if (root) BindWidgets(*root);
}

// Paths are relative to the entry's own root, so each copy of a template finds its own widgets.
void ScrollEntry::BindWidgets(GameObject& root) {
  mDescription = WidgetRefs::At<Text>(root, "Description");
  mRewardPoint = WidgetRefs::At<Text>(root, "RewardPoint/Value");
  mProgressLabel = WidgetRefs::At<Text>(root, "Progress/Label");
  mProgressBar = WidgetRefs::At<Slider>(root, "Progress/Bar");
  mRewardList = WidgetRefs::At<UIModuleMerchandiseListing>(root, "Rewards");
  // The reward list gets the screen's sprite holder here, before a Refresh first fills it. mOwner
  // is already set, because the constructor's initialisers run before its body.
  if (UIModuleMerchandiseListing* list = mRewardList.Get(); list && mOwner)
    list->runtimeSprites = mOwner.Get()->runtimeSprites;
  mButtonInProgress = WidgetRefs::At<Button>(root, "ButtonInProgress");
  mButtonOperate = WidgetRefs::At<Button>(root, "ButtonOperate");
  mOperateLabel = WidgetRefs::At<Text>(root, "ButtonOperate/Label");
  mCompletedMask = WidgetRefs::Child(root, "CompleteMask");
  mLimitPurchase = WidgetRefs::At<Text>(root, "Limit");
  WidgetRefs::SetCaption(root, "ButtonInProgress/Label", "milestone_in_progress");
  WidgetRefs::SetCaption(root, "CompleteMask/Stamp/Label", "event_reward_accepted");
  // Bound while the base class is being constructed but run on a click, when the derived entry is
  // complete, so the derived OnButtonOperate answers.
  if (mButtonOperate && mOwner) {
    // The entry lives as long as its widget object: its list destroys both together.
    (void)ButtonBinding::Bind(
        *mOwner.Get(), &root, "ButtonOperate", [this] { OnButtonOperate(); }, kFestivalScreenName);
  }
}

// Last step of a derived refresh: DailyEntry and QuestEntry work out mCompleted and mRewarded
// first and then call this. Called earlier, it would draw the flags of the previous refresh.
void ScrollEntry::Refresh(bool) {
  // The points the entry grants, written as a gain so that they never read as a price.
  if (mEventData && mRewardPoint)
    WidgetRefs::SetText(mRewardPoint, TextFormat::Format("+{0:N0}", mEventData->mRewardPoint));
  // An entry that is not completed keeps the caption, button and mask that the derived class has
  // just set.
  if (!mCompleted) return;
  WidgetRefs::SetText(mOperateLabel, Localization::Get("milestone_accept_reward"));
  // Completed and unclaimed gives a live button without the mask; completed and claimed gives a
  // dead button under the mask.
  if (Button* button = mButtonOperate.Get()) ExtensionFunctions::SetInteractable(button, !mRewarded);
  WidgetRefs::SetShown(mCompletedMask, mRewarded);
}

// There is one overload per kind of table row. The base versions keep the event row and drop the
// second one; a derived entry that needs its own row overrides the matching overload and stores
// both.
void ScrollEntry::Setup(std::shared_ptr<FestivalEventTable::Data> eventData,
                        std::shared_ptr<FestivalEventBundleTable::Data>) {
  mEventData = std::move(eventData);
}

void ScrollEntry::Setup(std::shared_ptr<FestivalEventTable::Data> eventData,
                        std::shared_ptr<FestivalDailyLoginTable::Data>) {
  mEventData = std::move(eventData);
}

void ScrollEntry::Setup(std::shared_ptr<FestivalEventTable::Data> eventData, std::shared_ptr<MarketshopTable::Data>) {
  mEventData = std::move(eventData);
}

void ScrollEntry::Setup(std::shared_ptr<FestivalEventTable::Data> eventData, std::shared_ptr<QuestTable::Data>) {
  mEventData = std::move(eventData);
}

void ScrollEntry::SetSubstance(GameObject&) {}

// Removes the widgets and leaves the entry object to its owner. A second call finds no root and
// does nothing.
void ScrollEntry::Destroy() {
  // Out of the layout at once: the rebuilt list takes its place this frame.
  if (GameObject* root = mRoot.Get()) {
    root->SetActive(false);
    Object::Destroy(root);
  }
  mRoot = nullptr;
}

void ScrollEntry::OnButtonOperate() {}

// The key RefreshEntry compares on the quest tab; 0 until Setup has supplied an event row.
int32_t ScrollEntry::GetEventIndex() const { return mEventData ? mEventData->mIndex : 0; }

// The key RefreshEntry compares on the tabs other than quests; 0 until Setup has supplied an event
// row.
int32_t ScrollEntry::GetSubIndex() const { return mEventData ? mEventData->mSubKind : 0; }

// ---- Screen

void UISystemFestivalEvent::Show() { (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

// Registers the component with its properties and a show handler under the same name, which lets
// other code open the screen by that name without depending on this class.
void UISystemFestivalEvent::Register() {
  auto registration = ComponentRegistry::Register<UISystemFestivalEvent>(kFestivalScreenName);
  UISystem::AddProperties(registration)
      .Property("doTooltips", &UISystemFestivalEvent::doTooltips)
      .Property("runtimeSprites", &UISystemFestivalEvent::runtimeSprites);
  RegisteredScreen::RegisterShow(kFestivalScreenName, [](const RegisteredScreen::ShowArguments&) { Show(); });
}

// Prepares everything PostInit draws into: widgets, tab lists, bubbles, the season row and the
// links. No entry is created here.
void UISystemFestivalEvent::Init() {
  GameObject& root = gameObject();
  (void)ButtonBinding::Bind(*this, &root, "Background", &UISystemFestivalEvent::OnButtonClose, kFestivalScreenName);
  (void)ButtonBinding::Bind(*this, &root, "Window/ButtonClose", &UISystemFestivalEvent::OnButtonClose,
                            kFestivalScreenName);
  (void)ButtonBinding::Bind(
      *this, &root, "Window/ButtonGuide", [] { PersistentGuides::ManuallyOpenGuide(GuideType::FestivalEvent); },
      kFestivalScreenName);

  mBanner = WidgetRefs::At<RawImage>(root, kFestivalBanner);
  mCurrentPoint = WidgetRefs::At<Text>(root, kFestivalCurrentPoint);
  mTotalPoint = WidgetRefs::At<Text>(root, kFestivalTotalPoint);
  mCountdown = WidgetRefs::At<Text>(root, kFestivalCountdown);
  mTabBar = WidgetRefs::At<UIModuleTabBar>(root, kFestivalTabBar);
  mGroupArea = WidgetRefs::Child(root, kFestivalGroupArea);
  mGroupScroll = WidgetRefs::At<ScrollRect>(root, kFestivalGroupScroll);
  mGroupLayout = WidgetRefs::Child(root, kFestivalGroupLayout);
  mGroupTemplate = WidgetRefs::Child(root, kFestivalGroupTemplate);
  // The templates stay hidden in the scene for good; copies made from them are what the player
  // sees.
  WidgetRefs::SetShown(mGroupTemplate, false);
  mShopGrid = WidgetRefs::At<UIModuleMerchandiseListing>(root, kFestivalShopGrid);
  if (UIModuleMerchandiseListing* grid = mShopGrid.Get()) grid->runtimeSprites = runtimeSprites;

  UIModuleTabBar* bar = mTabBar.Get();
  if (bar) {
    // The bar is initialised before its listener is added and before the loop below asks it for
    // its buttons.
    bar->Init();
    bar->OnTabChange.AddListener(Ref<Object>(this), [this](int tab) { OnTabChange(tab); });
  } else {
    // The screen still opens on the daily tab without a bar, but there is nothing to switch tabs
    // with, and the loop below finds no buttons to title or to hang bubbles on.
    Log::Error("{0}: no tab bar at {1}", kFestivalScreenName, kFestivalTabBar);
  }
  GameObject* window = root.Find(kFestivalWindow);
  const Ref<UISystemFestivalEvent> self(this);
  // Indexed by tab number below, so the order must match FestivalTab and scrollName.
  const std::array<std::string, 4> captions{
      Localization::Get("festival_tab_daily"), Localization::Get("festival_tab_quest"),
      Localization::Get("festival_tab_shop"), Localization::Get("festival_tab_bundle")};
  for (int32_t tab = 0; tab < kTabCount; ++tab) {
    const auto t = static_cast<size_t>(tab);
    if (TabBarButton* button = bar ? bar->GetTabButton(tab) : nullptr) {
      button->SetTitle(captions[t]);
      if (GameObject* go = button->mGO.Get()) mTabBubbleRoot[t] = go->Find("BubbleRoot");
    }
    GameObject* view = window ? window->Find(scrollName[t]) : nullptr;
    // A missing list is logged and the loop goes on, so the other tabs are still set up.
    if (!view) Log::Error("{0}: no list {1}", kFestivalScreenName, scrollName[t]);
    mScrollView[t] = view;
    mScroll[t] = Ref<ScrollRect>(view ? view->GetComponent<ScrollRect>() : nullptr);
    mListLayout[t] = WidgetRefs::Child(view, kFestivalListLayout);
    mEntryTemplate[t] = WidgetRefs::Child(view, kFestivalEntryTemplate);
    WidgetRefs::SetShown(mEntryTemplate[t], false);
    mGridAnimation[t] = WidgetRefs::At<UIModuleGridAnimation>(view, kFestivalListLayout);
    mScrollEntries[t].clear();
    const Tab which = static_cast<Tab>(tab);
    // Each pass captures its own copy of the tab, so the second bubble keeps asking about quests
    // after the loop has moved on. The callback holds a Ref instead of this, because it can be
    // asked after the screen has gone.
    mTabBubble[t] =
        UIStateBubble::AddBubble(mTabBubbleRoot[t].Get(), {[self, which] { return CanAcceptTabReward(self, which); }});
  }
  // Without a festival record the season row stays null, and RefreshBanner then leaves the banner
  // as it is.
  if (const auto* record = LocalPlayer::festivalEvent().get())
    mCurrentSeasonData = FestivalSeasonTable::Get(record->mSeasonID);
  // Installed last, when the widgets the callbacks write to have been looked up.
  InstallLinks();
}

void UISystemFestivalEvent::PostInit() {
  if (UIModuleTabBar* bar = mTabBar.Get()) bar->RefreshTab(static_cast<int>(Tab::Daily));
  // Set here as well as on the bar, so the first draw is right even without a tab bar. It must
  // come before RefreshGroups, which ends in SelectGroup and so in RefreshScroll, and that reads
  // mTab.
  mTab = Tab::Daily;
  RefreshBanner();
  RefreshGroups();
  RefreshPoint();
  RefreshCountdown();
  RefreshScroll();
}

// Runs at the one second step of tickInterval and redraws the countdown alone; the lists wait for
// a link callback, a tab change or a choice of group.
void UISystemFestivalEvent::Tick(float) { RefreshCountdown(); }

// From here on the caches no longer reach this screen through the links, even while its object
// still exists.
void UISystemFestivalEvent::AboutToClose() {
  RemoveLinks();
  AnimatedScreen::AboutToClose();
}

// Covers a screen destroyed without passing through AboutToClose. After a normal close the owner
// test in RemoveLinks makes this call do nothing.
void UISystemFestivalEvent::OnDestroy() {
  RemoveLinks();
  AnimatedScreen::OnDestroy();
}

// There is one global set of links, so a newly opened screen replaces the callbacks of an earlier
// one and becomes the owner. Each callback resolves its Ref when called and does nothing if the
// screen is gone.
void UISystemFestivalEvent::InstallLinks() {
  const Ref<UISystemFestivalEvent> self(this);
  gFestivalLinksOwner = this;
  OfferLinks::festival.RefreshEntry = [self](int32_t tab, int32_t index) {
    if (UISystemFestivalEvent* screen = self.Get()) screen->RefreshEntry(static_cast<Tab>(tab), index);
  };
  OfferLinks::festival.RefreshPoint = [self] {
    if (UISystemFestivalEvent* screen = self.Get()) screen->RefreshPoint();
  };
  OfferLinks::festival.Close = [self] {
    // The request to close can arrive while the screen is already on its way out; the test keeps
    // Close from being started again.
    if (UISystemFestivalEvent* screen = self.Get(); screen && !screen->closing()) screen->Close(kCloseLinger);
  };
  // The reported kind is compared with GetSubIndex, as the shop is not the quest tab. A kind of 0
  // refreshes all the shop entries.
  LocalMarketshop::festivalShopListener = [self](int32_t kind) {
    if (UISystemFestivalEvent* screen = self.Get()) screen->RefreshEntry(Tab::Shop, kind);
  };
}

// Suppose screen B opens while screen A is still closing. B's InstallLinks makes B the owner, so
// when A is destroyed later the test fails and B keeps its links.
void UISystemFestivalEvent::RemoveLinks() {
  // Only the screen that installed the links removes them.
  if (gFestivalLinksOwner != this) return;
  gFestivalLinksOwner = nullptr;
  OfferLinks::festival = {};
  LocalMarketshop::festivalShopListener = nullptr;
}

// Serves both the background and the close button; clicks during the closing are ignored.
void UISystemFestivalEvent::OnButtonClose() {
  if (!closing()) Close(kCloseLinger);
}

void UISystemFestivalEvent::RefreshBanner() {
  const FestivalSeasonTable::Data* season = mCurrentSeasonData.get();
  if (!season || !mBanner) return;
  (void)FestivalArt::BindTexture(season->mBackPathName, season->mBackImgName + Localization::strlang(), mBanner.Get());
}

int32_t UISystemFestivalEvent::Season() {
  const auto* record = LocalPlayer::festivalEvent().get();
  return record ? record->mSeasonID : 0;
}

// A short list of points reads as 0: with one stored value, Point(1) fails the size test instead
// of reading past the end.
int32_t UISystemFestivalEvent::Point(size_t which) {
  const auto* record = LocalPlayer::festivalEvent().get();
  return record && which < record->mPoint.size() ? record->mPoint[which] : 0;
}

// The total label takes two values: a total of 3500 is formatted with 3500 and 20000.
void UISystemFestivalEvent::RefreshPoint() {
  const int32_t current = Point(0);
  const int32_t total = Point(1);
  WidgetRefs::SetText(mCurrentPoint, TextFormat::Format(Localization::Get("festival_ui_current_point"), current));
  WidgetRefs::SetText(mTotalPoint,
                      TextFormat::Format(Localization::Get("festival_ui_total_point"), total, kTotalPointGoal));
}

// Measured against the server's time, so a wrong device clock does not shift the countdown. An end
// of 10000 at server time 9400 leaves a span of 600.
void UISystemFestivalEvent::RefreshCountdown() {
  const auto* record = LocalPlayer::festivalEvent().get();
  const int64_t end = record ? record->mEndedTimeStamp : 0;
  WidgetRefs::SetText(mCountdown,
                      TextFormat::Format(Localization::Get("early_stage_quest_countdown"),
                                         StringHelper::TimeSpanString(end - ServerReplication::serverTime())));
}

// Refreshes in place, without rebuilding the list, so the scroll position is kept. Hidden tabs can
// be skipped because RefreshScroll rebuilds a tab's list whenever it is shown.
void UISystemFestivalEvent::RefreshEntry(Tab tab, int32_t eventIndex) {
  if (tab != mTab || tab < Tab::Daily || tab >= Tab::Count) return;
  for (const auto& entry : mScrollEntries[static_cast<size_t>(tab)]) {
    // For an event row with index 12 and sub-kind 340, the quest tab answers to 12 and the other
    // tabs to 340.
    const int32_t key = tab == Tab::Quest ? entry->GetEventIndex() : entry->GetSubIndex();
    if (eventIndex == 0 || key == eventIndex) entry->Refresh(false);
  }
}

bool UISystemFestivalEvent::CanAcceptTabReward(const Ref<UISystemFestivalEvent>& screen, Tab tab) {
  if (!screen) return false;
  switch (tab) {
    case Tab::Daily:
      return CanAcceptDaily();
    case Tab::Quest:
      return CanAcceptQuest();
    case Tab::Bundle:
      return CanAcceptBundle();
    default:
      return false;
  }
}

void UISystemFestivalEvent::OnTabChange(int32_t tab) {
  // mTab is used as an array index throughout, so an index outside the four tabs is dropped before
  // it is stored.
  if (tab < 0 || tab >= kTabCount) return;
  mTab = static_cast<Tab>(tab);
  RefreshScroll();
}

// Works on the tab in mTab. OnTabChange sets that first, so the tab just left keeps its hidden
// entries until it is shown again.
void UISystemFestivalEvent::ClearEntries() {
  auto& list = mScrollEntries[static_cast<size_t>(mTab)];
  // The widgets go before the entries are freed by clear, because the click handlers on those
  // widgets hold plain pointers to the entries.
  for (const auto& entry : list) entry->Destroy();
  list.clear();
}

// The tab's list owns the new entry. The returned pointer is borrowed and holds until
// ClearEntries; adding further entries does not move the object it points to.
ScrollEntry* UISystemFestivalEvent::CreateEntry(Tab tab) {
  const auto t = static_cast<size_t>(tab);
  if (tab < Tab::Daily || tab >= Tab::Count) return nullptr;
  std::unique_ptr<ScrollEntry> entry;
  if (tab == Tab::Shop) {
    entry = std::make_unique<ShopEntry>(this);
  } else {
    GameObject* source = mEntryTemplate[t].Get();
    GameObject* layout = mListLayout[t].Get();
    if (!source || !layout) {
      Log::Error("{0}: no entry template in {1}", kFestivalScreenName, scrollName[t]);
      return nullptr;
    }
    GameObject* go = Instantiate(*source, layout);
    if (!go) return nullptr;
    // Named before the entry is added to the list, so the first one is Entry_0.
    go->SetName(TextFormat::Format("Entry_{0}", mScrollEntries[t].size()));
    // The template is hidden, so its copy has to be switched on.
    go->SetActive(true);
    if (tab == Tab::Daily) entry = std::make_unique<DailyEntry>(this, go);
    else if (tab == Tab::Quest) entry = std::make_unique<QuestEntry>(this, go);
    else entry = std::make_unique<BundleEntry>(this, go);
  }
  ScrollEntry* made = entry.get();
  mScrollEntries[t].push_back(std::move(entry));
  return made;
}

void UISystemFestivalEvent::RefreshScroll() {
  WidgetRefs::SetShown(mGroupArea, false);
  // Hiding all four lists means the previously shown tab need not be remembered.
  for (const auto& view : mScrollView) WidgetRefs::SetShown(view, false);
  if (mTab == Tab::Quest) WidgetRefs::SetShown(mGroupArea, true);
  ClearEntries();
  switch (mTab) {
    case Tab::Daily:
      RefreshDaily();
      break;
    case Tab::Quest:
      RefreshQuests();
      break;
    case Tab::Shop:
      RefreshShops();
      break;
    case Tab::Bundle:
      RefreshBundles();
      break;
    default:
      // Leaves before an invalid tab could be used as an index below.
      return;
  }
  const auto t = static_cast<size_t>(mTab);
  WidgetRefs::SetShown(mScrollView[t], true);
  // For seven entries of height 120 the content becomes 12 + 7 * (120 + 10) = 922 high; an empty
  // list keeps just the 12 of padding.
  GameObject* layout = mListLayout[t].Get();
  // The list scrolls over its entries from the top: the content is as tall as they are
  // (the point shop's grid sizes its own part).
  if (layout && mTab != Tab::Shop)
    if (auto* content = layout->GetComponent<RectTransform>())
      if (const GameObject* source = mEntryTemplate[t].Get())
        if (const auto* row = source->GetComponent<RectTransform>())
          content->SetSizeDelta(
              {content->sizeDelta().x, kFestivalListPadding + static_cast<float>(mScrollEntries[t].size()) *
                                                                  (row->sizeDelta().y + kFestivalListSpacing)});
  if (layout)
    if (LayoutGroup* group = layout->GetComponent<LayoutGroup>()) group->Rebuild();
  // 1 is the top. Set after the height and the layout are final, since the position is relative to
  // the content's height.
  if (ScrollRect* scroll = mScroll[t].Get()) scroll->SetVerticalNormalizedPosition(1.0f);
  if (UIModuleGridAnimation* animation = mGridAnimation[t].Get()) animation->PlayTransitionIn();
}
