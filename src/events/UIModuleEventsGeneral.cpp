/*
 * Rebuilds one shared list of option rows for whichever events tag the hub shows. ShowMode clears
 * the old rows, picks a layout and hands the work to that tag's strategy, which fills each row
 * through the callbacks given to BuildEntries. The strategies work back through this module for
 * the title, the countdown and the category tabs, so they share its frame and its single
 * refresh-time routine. Init has to run before a strategy is used, and ShowMode sees to that
 * itself. A convene claim reply updates the player's record first and then runs ShowMode again.
 */
#include "events/UIModuleEventsGeneral.h"

#include <string>
#include <utility>

#include "core/Localization.h"
#include "events/ModuleEventsConvene.h"
#include "events/ModuleEventsCumulativeRecharge.h"
#include "events/ModuleEventsRechargeDailyBundle.h"
#include "model/WireRecord.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/TcpServerProxy.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "state/LocalPlayer.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/widgets/UIModuleTabBar.h"
#include "ui/widgets/UISystemExpeditionLootCollector.h"

namespace {

constexpr const char* kEventsGeneralName = "UIModuleEventsGeneral";
// The two list layouts: convene and cumulative recharge, then daily bundle.
constexpr const char* kEventsOptionPath = "Options";
constexpr const char* kEventsOption1Path = "Options1";

// The "Inspector" key of a second-level tag's picture set ("Second3"...), kept apart
// from the first-level tags' numbers.
std::string SecondLevelPictureKey(UIModuleEventsGeneral::SecondLevelTag tag) {
  // The weekly tag (4) gives "Second4", while the first-level convene tag, also 4, is looked up as
  // plain "4".
  return "Second" + std::to_string(static_cast<int32_t>(tag));
}

}  // namespace

UIModuleEventsGeneral::UIModuleEventsGeneral() = default;
UIModuleEventsGeneral::~UIModuleEventsGeneral() = default;

void UIModuleEventsGeneral::Register() {
  auto registration = ComponentRegistry::Register<UIModuleEventsGeneral>(kEventsGeneralName);
  UIModule::AddProperties(registration);
}

void UIModuleEventsGeneral::Init() {
  // ShowMode calls Init as well, so it can run more than once. A second pass would replace the
  // strategies and subscribe the handlers again.
  if (mInitDone) return;
  mInitDone = true;
  GameObject& root = gameObject();
  mFrame.Bind(root, {kEventsOptionPath, kEventsOption1Path}, OptionEntry::EventsStyle());
  for (const char* path : {kEventsOptionPath, kEventsOption1Path})
    if (!root.Find(std::string(path) + "/Viewport/Layout/Template"))
      Log::Error("{0}: no row Template under {1}/Viewport/Layout", kEventsGeneralName, path);
  // The stamps of the claimed and the sold-out rows.
  const std::string row = std::string(kEventsOptionPath) + "/Viewport/Layout/Template/";
  const std::string row1 = std::string(kEventsOption1Path) + "/Viewport/Layout/Template/";
  // The captions go on the templates before rows are made from them, so the rows need no stamp
  // captions of their own.
  for (const std::string& each : {row, row1}) {
    WidgetRefs::SetCaption(&root, each + "SoldMask/Stamp/Label", "events_sold_out");
    WidgetRefs::SetCaption(&root, each + "SoldMask1/Stamp/Label", "event_reward_accepted");
  }
  SetCurOption(Layout::Option);
  mDailyBundleSpecial = WidgetRefs::Child(root, "DailyBundleSpecial");
  WidgetRefs::SetShown(mDailyBundleSpecial, false);
  mModuleConvene = std::make_unique<ModuleEventsConvene>(*this);
  mModuleCumulativeRecharge = std::make_unique<ModuleEventsCumulativeRecharge>(*this);
  mModuleEventsDailyBundle = std::make_unique<ModuleEventsRechargeDailyBundle>(*this);
  // Only this module reads the two claim replies; the subscriptions end with it.
  TcpServerProxy& world = ServerProxyManager::worldServerProxy();
  // The strategies are created before this because the convene reply ends in ShowMode, which
  // dereferences mModuleConvene.
  world.Subscribe(PlayerMessage::ConveneReceive, this, &UIModuleEventsGeneral::HandleConveneReceive);
  world.Subscribe(PlayerMessage::CumulativeRechargeReceive, this,
                  &UIModuleEventsGeneral::HandleCumulativeRechargeReceive);
}

// ---- Frame

void UIModuleEventsGeneral::SetCurOption(Layout layout) {
  // The list numbers follow the order of the paths given to Bind in Init: 0 is "Options" and 1 is
  // "Options1". Changing one order means changing the other.
  mCurOption = layout;
  mFrame.SelectList(layout == Layout::Option ? 0 : 1);
}

void UIModuleEventsGeneral::ClearEntries() { mFrame.ClearEntries(); }

bool UIModuleEventsGeneral::BuildEntries(int32_t count, const std::function<void(OptionEntry&)>& fill,
                                         const std::function<void(OptionEntry&)>& availability) {
  // Tested before the loop, so false means that no row was added. A count of 0 still lays out the
  // list and returns true.
  if (!mFrame.CanBuildEntries()) return false;
  for (int32_t i = 0; i < count; ++i) {
    OptionEntry* entry = mFrame.AddEntry(i);
    // A row that cannot be made is skipped, and the later ones keep their own index.
    if (!entry) continue;
    if (fill) fill(*entry);
    if (availability) availability(*entry);
  }
  mFrame.RebuildLayout();
  return true;
}

void UIModuleEventsGeneral::ShowMode(FirstLevelTag tag) {
  Init();
  // The object is activated before a strategy refreshes, because the routines a strategy may start
  // run on this object and stop when it is hidden.
  gameObject().SetActive(true);
  ClearEntries();
  switch (tag) {
    case FirstLevelTag::Nothing:
      // mCurFirstLevelTag keeps its former value here. The rows are already cleared, so a later
      // RefreshDailyBundle finds none to re-check.
      gameObject().SetActive(false);
      return;
    case FirstLevelTag::UIConvene: {
      SetCurOption(Layout::Option);
      ChangeBackground(tag);
      ModuleEventsConvene& convene = *mModuleConvene;
      // Sorting comes before the count and the rows, so the rows are filled from the sorted tiers.
      convene.SortConveneRewards();
      const int32_t count = convene.GetDataCounts();
      // Without tiers (or a template) the header keeps what it showed.
      if (count < 1 || !BuildEntries(
                           count, [&convene](OptionEntry& entry) { convene.RefreshEntry(entry); },
                           [&convene](OptionEntry& entry) { convene.RefreshEntryAvailability(entry); }))
        return;
      convene.Refresh();
      return;
    }
    case FirstLevelTag::UICumulativeRechargeBundle:
      SetCurOption(Layout::Option);
      // This case does not call ChangeBackground with the tag, so mCurFirstLevelTag changes here
      // only through calls made during the strategy's Refresh, such as SwitchTag.
      mFrame.SetTopBorderShown(true);
      // The category tabs' callbacks list the tiers.
      mModuleCumulativeRecharge->Refresh();
      return;
    case FirstLevelTag::UIDailyBundle: {
      SetCurOption(Layout::Option1);
      ChangeBackground(tag);
      mFrame.SetTopBorderShown(true);
      ModuleEventsRechargeDailyBundle& daily = *mModuleEventsDailyBundle;
      daily.Refresh();
      // The strategy's Refresh has already run, so the count decides only whether rows are built.
      // Convene differs: its Refresh is skipped when there are no rows.
      const int32_t count = daily.GetDatas();
      if (count > 0)
        (void)BuildEntries(
            count, [&daily](OptionEntry& entry) { daily.RefreshEntry(entry); },
            [&daily](OptionEntry& entry) { daily.RefreshEntryAvailability(entry); });
      return;
    }
    default:
      // Another panel's tag: the module stays shown and empty.
      return;
  }
}

void UIModuleEventsGeneral::ChangeBackground(FirstLevelTag tag) {
  // Besides choosing pictures, this records the tag that RefreshDailyBundle tests. The
  // second-level overload leaves it alone.
  mCurFirstLevelTag = tag;
  (void)mFrame.ChangeBackground(std::to_string(static_cast<int32_t>(tag)), true);
}

void UIModuleEventsGeneral::ChangeBackground(SecondLevelTag tag) {
  (void)mFrame.ChangeBackground(SecondLevelPictureKey(tag), false);
}

void UIModuleEventsGeneral::UpdateTitle(const std::string& text) { mFrame.UpdateTitle(text); }

void UIModuleEventsGeneral::UpdateRefreshTime(const std::string& text) {
  // The countdown stops before the line is cleared, so it cannot write its text again afterwards.
  if (text.empty()) StopRoutine(mRefreshTimeRoutine);
  mFrame.UpdateRefreshTime(text);
}

void UIModuleEventsGeneral::StartUpdateRefreshTime(const RoutineFactory& factory) {
  // The old countdown is stopped and its handle dropped before the factory is looked at, so an
  // empty factory simply leaves no countdown running.
  StopRoutine(mRefreshTimeRoutine);
  mRefreshTimeRoutine = {};
  if (factory) mRefreshTimeRoutine = StartRoutine(factory());
}

void UIModuleEventsGeneral::StartUpdateRefreshTime(const IndexedRoutineFactory& factory, int32_t index) {
  StopRoutine(mRefreshTimeRoutine);
  mRefreshTimeRoutine = {};
  if (factory) mRefreshTimeRoutine = StartRoutine(factory(index));
}

void UIModuleEventsGeneral::SetCatagoryItems(const std::vector<CatagoryItem>* items, int32_t index) {
  if (!mFrame.ShowCatagoryItems(items)) return;
  UIModuleTabBar* bar = mFrame.catagoryTabBar();
  // The first tab's callback always runs; then the asked one's (nothing for position 0,
  // already current).
  bar->SetTab(0);
  // With three tabs, index 2 runs the callbacks of tabs 0 and 2, while index -1 or 3 leaves tab 0
  // selected.
  if (index != -1 && index >= 0 && index < bar->GetButtonsCount()) bar->SetTab(index);
}

// ---- Convene

void UIModuleEventsGeneral::HandleConveneReceive(NetReader& reader) {
  // A count of zero or less reads no merchandise and gives the popup an empty list.
  const int16_t count = reader.ReadI16();
  std::vector<MerchInfo> rewards = count > 0 ? WireRecord::ReadMerchList(reader, count) : std::vector<MerchInfo>();
  (void)UISystemExpeditionLootCollector::Show(Localization::Get("realm_obtainable_common_title"), &rewards, nullptr,
                                              false);
  // The player's update follows the rewards in the message, so it can be read only after them. It
  // must also precede ShowMode, or the rows would be drawn from the old record.
  LocalPlayer::HandlePlayerConveneUpdate(reader);
  ShowMode(FirstLevelTag::UIConvene);
}

// ---- Daily bundle

void UIModuleEventsGeneral::RefreshDailyBundle() {
  // Rows of another tag were filled by another strategy and must not reach this one. The null test
  // covers a call made before Init.
  if (mCurFirstLevelTag != FirstLevelTag::UIDailyBundle || !mModuleEventsDailyBundle) return;
  for (const auto& entry : mFrame.entries()) mModuleEventsDailyBundle->RefreshEntryAvailability(*entry);
}
