/*
 * Shows one family of recharge offers at a time in a shared list frame. ShowMode is the entry
 * point: it runs Init on first use, records the tag and either hides the module or rebuilds it.
 * The disparity and material families are built directly from their strategy's rows, while the
 * preferential family fills the list when SwitchTag is called for a second-level tab. The
 * strategies get a reference to this module, and mCurFirstLevelTag records the family being shown.
 * A countdown is a stored function that Tick calls again at a fixed interval.
 */
#include "shop/UIModuleEventsRechargeGeneral.h"

#include <algorithm>

#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RawImage.h"
#include "platform/RectTransform.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "platform/Texture2D.h"
#include "shop/ModuleEventsRechargeDisparityBundle.h"
#include "shop/ModuleEventsRechargeMaterialBundle.h"
#include "shop/ModuleEventsRechargePreferentialBundle.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/widgets/UIModuleMerchandiseListing.h"
#include "ui/widgets/UIModuleTabBar.h"
#include "ui/widgets/UIStateBubble.h"

namespace {

constexpr const char* kRechargeGeneralName = "UIModuleEventsRechargeGeneral";
constexpr const char* kRechargeOptionsPath = "Options";

}  // namespace

// ---- The module

UIModuleEventsRechargeGeneral::UIModuleEventsRechargeGeneral() = default;
// Defined here because the header only forward-declares the three strategy classes, and unique_ptr
// needs the complete types to delete them.
UIModuleEventsRechargeGeneral::~UIModuleEventsRechargeGeneral() = default;

void UIModuleEventsRechargeGeneral::Register() {
  auto registration = ComponentRegistry::Register<UIModuleEventsRechargeGeneral>(kRechargeGeneralName);
  UIModule::AddProperties(registration);
}

void UIModuleEventsRechargeGeneral::Init() {
  // ShowMode calls Init each time, so the guard keeps the frame from being bound again and the
  // strategies from being replaced.
  if (mInitDone) return;
  mInitDone = true;
  GameObject& root = gameObject();
  mFrame.Bind(root, {kRechargeOptionsPath}, OptionEntry::RechargeStyle());
  if (!mFrame.CanBuildEntries())
    Log::Error("{0}: no row Template under {1}/Viewport/Layout", kRechargeGeneralName, kRechargeOptionsPath);
  // The paid rows' action is the template's own label.
  const std::string row = std::string(kRechargeOptionsPath) + "/Viewport/Layout/Template/";
  // These captions are written to the row template, before the first row is made from it.
  WidgetRefs::SetCaption(&root, row + "Button/Label", "recharge_hub_buy");
  for (const char* mask : {"SoldMask", "SoldMask1"})
    WidgetRefs::SetCaption(&root, row + mask + "/Stamp/Label", "recharge_hub_sold_out");
  mDisparity = std::make_unique<ModuleEventsRechargeDisparityBundle>(*this);
  mPreferential = std::make_unique<ModuleEventsRechargePreferentialBundle>(*this);
  mMaterial = std::make_unique<ModuleEventsRechargeMaterialBundle>(*this);
}

void UIModuleEventsRechargeGeneral::Activate(FirstLevelTag tag) {
  gameObject().SetActive(true);
  ChangeBackground(tag);
  mFrame.SetTopBorderShown(true);
}

template <class Strategy>
void UIModuleEventsRechargeGeneral::AddEntry(Strategy& strategy, int32_t index) {
  // The frame may give no entry, and the row is then skipped. Contents are filled before
  // availability, the part RefreshPreferentialBundle later repeats alone.
  OptionEntry* entry = mFrame.AddEntry(index);
  if (!entry) return;
  strategy.RefreshEntry(*entry);
  strategy.RefreshEntryAvailability(*entry);
}

void UIModuleEventsRechargeGeneral::ShowMode(FirstLevelTag tag) {
  Init();
  mCurFirstLevelTag = tag;
  switch (tag) {
    case FirstLevelTag::Nothing:
      // A hidden module runs no countdown.
      mRefreshTask = nullptr;
      gameObject().SetActive(false);
      return;
    case FirstLevelTag::UIDisparityBundle:
    case FirstLevelTag::UIMaterialBundle: {
      Activate(tag);
      ClearEntries();
      // Generic lambda because the strategies share no base; it needs only Refresh and GetDatas
      // from them. Refresh runs first so that GetDatas reads current rows, and the row's key
      // becomes the entry index.
      auto build = [this](auto& strategy) {
        strategy.Refresh();
        const auto& rows = strategy.GetDatas();
        if (rows.empty()) return;
        for (const auto& [kind, row] : rows) AddEntry(strategy, kind);
        mFrame.RebuildLayout();
      };
      if (tag == FirstLevelTag::UIDisparityBundle) build(*mDisparity);
      else build(*mMaterial);
      return;
    }
    case FirstLevelTag::UIPreferentialBundle:
      Activate(tag);
      // Its tab handler fills the list through SwitchTag.
      mPreferential->Refresh();
      return;
    default:
      return;
  }
}

void UIModuleEventsRechargeGeneral::SwitchTag(FirstLevelTag first, SecondLevelTag second) {
  // Old rows go first, so a family other than the preferential one, or a tab with no offers,
  // leaves an empty list.
  ClearEntries();
  mCurFirstLevelTag = first;
  if (first != FirstLevelTag::UIPreferentialBundle) return;
  // The tab is set before GetDatas is asked for its count. Here GetDatas gives a number, and the
  // entries are indexed 0 to count - 1.
  mPreferential->SetCurSecondLevelTag(second);
  const int32_t count = mPreferential->GetDatas();
  if (count <= 0) return;
  for (int32_t i = 0; i < count; ++i) AddEntry(*mPreferential, i);
  mFrame.RebuildLayout();
}

void UIModuleEventsRechargeGeneral::ClearEntries() { mFrame.ClearEntries(); }

void UIModuleEventsRechargeGeneral::ChangeBackground(FirstLevelTag tag) {
  mCurFirstLevelTag = tag;
  (void)mFrame.ChangeBackground(std::to_string(static_cast<int32_t>(tag)), false);
}

void UIModuleEventsRechargeGeneral::SetCatagoryItems(const std::vector<CatagoryItem>* items, int32_t index) {
  if (!mFrame.ShowCatagoryItems(items) || index == -1) return;
  UIModuleTabBar* bar = mFrame.catagoryTabBar();
  // The index is compared with each tab's own tabIndex, while SetTab takes the position in the
  // bar. Without a match no tab is tapped.
  for (int i = 0; i < bar->GetButtonsCount(); ++i)
    if (const auto* tab = bar->GetTabButton(i); tab && tab->tabIndex() == index) {
      bar->SetTab(i);
      return;
    }
}

void UIModuleEventsRechargeGeneral::UpdateTitle(const std::string& text) { mFrame.UpdateTitle(text); }

void UIModuleEventsRechargeGeneral::UpdateRefreshTime(const std::string& text) { mFrame.UpdateRefreshTime(text); }

void UIModuleEventsRechargeGeneral::SetRefreshTimeActive(bool active) {
  mFrame.SetRefreshTimeShown(active);
  if (!active) mRefreshTask = nullptr;
}

void UIModuleEventsRechargeGeneral::StartUpdateRefreshTime(std::function<std::string()> text) {
  mRefreshTask = std::move(text);
  mRefreshElapsed = 0.0f;
  // An empty function only stops the countdown and leaves the label's text as it was.
  if (mRefreshTask) UpdateRefreshTime(mRefreshTask());
}

void UIModuleEventsRechargeGeneral::StartUpdateRefreshTime(std::function<std::string(int32_t)> text, int32_t value) {
  // Wrapping an empty function would make a countdown that looks as if it runs and throws on its
  // first call, so an empty one is passed on as empty.
  if (!text) {
    StartUpdateRefreshTime(std::function<std::string()>());
    return;
  }
  StartUpdateRefreshTime([text = std::move(text), value] { return text(value); });
}

void UIModuleEventsRechargeGeneral::Tick(float deltaTime) {
  UIModule::Tick(deltaTime);
  if (!mRefreshTask) return;
  mRefreshElapsed += deltaTime;
  if (mRefreshElapsed < kRefreshTimeInterval) return;
  // Reset to zero, not reduced by the interval: a 12 second frame writes the text once, and the
  // next write comes 5 seconds later.
  mRefreshElapsed = 0.0f;
  UpdateRefreshTime(mRefreshTask());
}

void UIModuleEventsRechargeGeneral::RefreshPreferentialBundle() {
  // Rows of another family must not reach this strategy, and before Init there is no strategy at
  // all.
  if (mCurFirstLevelTag != FirstLevelTag::UIPreferentialBundle || !mPreferential) return;
  for (const auto& entry : mFrame.entries()) mPreferential->RefreshEntryAvailability(*entry);
}
