/*
 * Runs a screen that switches between a refine panel and an upgrade panel for one piece of gear.
 * Init looks the piece up by the id the derived screen stored, prepares both panels and wires the
 * tab bar; PostInit then opens on the refine panel. mTab records which panel is in view and is
 * what OnTabChange compares against, so a repeated tab event does nothing. Leaving the refine
 * panel or closing the screen first checks the panel for an undecided proposal and goes on only
 * once the player accepts.
 */
#include "gear/GearTabHost.h"

#include "core/Localization.h"
#include "gear/GearScreens.h"
#include "gear/UIModuleGearRefine.h"
#include "gear/UIModuleGearUpgrade.h"
#include "model/GearView.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "state/LocalPlayer.h"
#include "tables/UnlockableFeature.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/framework/UnlockableFeatureManager.h"
#include "ui/widgets/UIModuleTabBar.h"

GearTabHost::GearTabHost(const char* titleKey) : mTitleKey(titleKey) {}
GearTabHost::~GearTabHost() = default;

void GearTabHost::RegisterHostShow(const char* typeName, void (*show)(int32_t)) {
  RegisteredScreen::RegisterShow(typeName, [show](const RegisteredScreen::ShowArguments& a) { show(a.value0); });
}

UIModuleGearRefine* GearTabHost::refinePanel() const { return mRefine.Get(); }
UIModuleGearUpgrade* GearTabHost::upgradePanel() const { return mUpgrade.Get(); }
UIModuleTabBar* GearTabHost::tabBar() const { return mTabBar.Get(); }

void GearTabHost::Init() {
  GameObject& root = gameObject();
  mGear = LocalPlayer::GetGear(displayGearID());
  // A missing piece is only logged: the screen still opens, and the refine panel's RefreshAll
  // returns early on the null gear.
  if (!mGear) Log::Error("{0}: no gear {1}", root.name(), displayGearID());
  mRefine = Ref<UIModuleGearRefine>(root.GetComponentAt<UIModuleGearRefine>("Window/Refine"));
  mUpgrade = Ref<UIModuleGearUpgrade>(root.GetComponentAt<UIModuleGearUpgrade>("Window/Upgrade"));
  if (UIModuleGearRefine* panel = mRefine.Get()) panel->Init();
  if (UIModuleGearUpgrade* panel = mUpgrade.Get()) panel->Init();
  mTabBar = Ref<UIModuleTabBar>(root.GetComponentAt<UIModuleTabBar>("Window/TabBar"));
  // The buttons must be added in the order of the Tab values, upgrade as 0 and refine as 1,
  // because OnTabChange compares the bar's index with them.
  if (UIModuleTabBar* tabs = mTabBar.Get()) {
    (void)tabs->AddButton(Localization::Get("gear_upgrade_tab"));
    if (GameObject* refineTab = tabs->AddButton(Localization::Get("gear_refine_tab")))
      (void)UnlockableFeatureManager::DoFeatureCheck(refineTab->GetComponent<Button>(), UnlockableFeature::GearRefine,
                                                     0);
    tabs->OnTabChange.AddListener(Ref<Object>(this), [this](int index) { OnTabChange(index); });
  }
  (void)GearScreens::Bind(root, "Window/ButtonClose", this, [this] { OnButtonClose(); });
  (void)GearScreens::Bind(root, "Background", this, [this] { OnButtonClose(); });
  GearScreens::SetLabel(root, "Window/Header/Title", mTitleKey);
}

void GearTabHost::PostInit() {
  if (UIModuleTabBar* tabs = mTabBar.Get()) tabs->SetTab(static_cast<int>(Tab::Refine));
  ShowRefineTab();
  // Switched off directly, not through TransitionOut, so the panel neither plays its exit nor
  // lingers for the delay when the screen opens.
  if (UIModuleGearUpgrade* panel = mUpgrade.Get()) panel->gameObject().SetActive(false);
}

void GearTabHost::ShowRefineTab() {
  mTab = Tab::Refine;
  if (UIModuleGearRefine* panel = mRefine.Get()) {
    panel->TransitionIn();
    panel->RefreshAll(mGear);
  }
}

// Handles index 1 as refine and 0 as upgrade; another index, or the tab already in view, is
// ignored.
void GearTabHost::OnTabChange(int index) {
  if (index == static_cast<int>(Tab::Refine)) {
    if (mTab == Tab::Refine) return;
    if (UIModuleGearUpgrade* panel = mUpgrade.Get()) panel->TransitionOut();
    ShowRefineTab();
    return;
  }
  if (index != static_cast<int>(Tab::Upgrade) || mTab == Tab::Upgrade) return;
  // The upgrade tab throws a pending proposal away, so it asks first.
  UIModuleGearRefine* refine = mRefine.Get();
  if (refine && refine->hasUnfinishedRefine()) {
    // Puts the bar back on refine while the question is open. mTab is still Refine here, so a
    // change event for that index would return at once.
    if (UIModuleTabBar* tabs = mTabBar.Get()) tabs->SetTab(static_cast<int>(Tab::Refine));
    if (UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get("gear_refine_discard_confirm"))) {
      box->SetButtonLayout(2);
      box->OnDecision.AddListener(Ref<Object>(this), [this](bool ok) {
        if (ok) OnConfirmDiscardRefineAndChangeTabToUpgrade();
      });
    }
    return;
  }
  OnConfirmDiscardRefineAndChangeTabToUpgrade();
}

void GearTabHost::OnConfirmDiscardRefineAndChangeTabToUpgrade() {
  // Set before SetTab, so that a change event for the upgrade tab finds mTab already there and
  // does not start the switch again.
  mTab = Tab::Upgrade;
  if (UIModuleTabBar* tabs = mTabBar.Get()) tabs->SetTab(static_cast<int>(Tab::Upgrade));
  if (UIModuleGearUpgrade* panel = mUpgrade.Get()) {
    panel->TransitionIn();
    panel->Refresh(mGear);
  }
  if (UIModuleGearRefine* panel = mRefine.Get()) {
    panel->TransitionOut();
    if (panel->hasUnfinishedRefine()) panel->GiveUp();
  }
}

void GearTabHost::OnButtonClose() {
  if (closing()) return;
  UIModuleGearRefine* refine = mRefine.Get();
  if (!refine || !refine->hasUnfinishedRefine()) {
    Close(kCloseLinger);
    return;
  }
  if (UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get("gear_refine_discard_confirm"))) {
    box->SetButtonLayout(2);
    box->OnDecision.AddListener(Ref<Object>(this), [this](bool ok) {
      // Checked again because the answer comes later, when the screen may already be closing.
      if (ok && !closing()) Close(kCloseLinger);
    });
  }
}
