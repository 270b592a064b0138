#include "gear/UISystemGearRefine.h"

#include "core/Localization.h"
#include "gear/GearScreens.h"
#include "gear/UIModuleGearRefine.h"
#include "gear/UIModuleGearUpgrade.h"
#include "model/GearView.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"
#include "state/LocalPlayer.h"
#include "tables/UnlockableFeature.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/framework/UnlockableFeatureManager.h"
#include "ui/widgets/UIModuleTabBar.h"

UISystemGearRefine::UISystemGearRefine() = default;
UISystemGearRefine::~UISystemGearRefine() = default;

void UISystemGearRefine::Register() {
  auto r = ComponentRegistry::Register<UISystemGearRefine>("UISystemGearRefine");
  UISystem::AddProperties(r);
  RegisteredScreen::RegisterShow("UISystemGearRefine",
                                 [](const RegisteredScreen::ShowArguments& a) { Show(a.value0); });
}

UIModuleGearRefine* UISystemGearRefine::refinePanel() const { return mRefine.Get(); }
UIModuleGearUpgrade* UISystemGearRefine::upgradePanel() const { return mUpgrade.Get(); }

void UISystemGearRefine::Show(int32_t gearID) {
  mDisplayGearID = gearID;
  (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive);
}

void UISystemGearRefine::Init() {
  GameObject& root = gameObject();
  mGear = LocalPlayer::GetGear(mDisplayGearID);
  if (!mGear) Log::Error("UISystemGearRefine: no gear {0}", mDisplayGearID);
  mAnimator = Ref<Animator>(root.GetComponent<Animator>());
  mRefine = Ref<UIModuleGearRefine>(root.GetComponentAt<UIModuleGearRefine>("Window/Refine"));
  mUpgrade = Ref<UIModuleGearUpgrade>(root.GetComponentAt<UIModuleGearUpgrade>("Window/Upgrade"));
  if (UIModuleGearRefine* panel = mRefine.Get()) panel->Init();
  if (UIModuleGearUpgrade* panel = mUpgrade.Get()) panel->Init();
  mTabBar = Ref<UIModuleTabBar>(root.GetComponentAt<UIModuleTabBar>("Window/TabBar"));
  if (UIModuleTabBar* tabs = mTabBar.Get()) {
    (void)tabs->AddButton(Localization::Get("gear_upgrade_tab"));
    if (GameObject* refineTab = tabs->AddButton(Localization::Get("gear_refine_tab")))
      (void)UnlockableFeatureManager::DoFeatureCheck(refineTab->GetComponent<Button>(), UnlockableFeature::GearRefine,
                                                     0);
    tabs->OnTabChange.AddListener(Ref<Object>(this), [this](int index) { OnTabChange(index); });
  }
  (void)GearScreens::Bind(root, "Window/ButtonClose", this, [this] { OnButtonClose(); });
  (void)GearScreens::Bind(root, "Background", this, [this] { OnButtonClose(); });
  GearScreens::SetLabel(root, "Window/Header/Title", "gear_refine_title");
}

void UISystemGearRefine::PostInit() {
  if (UIModuleTabBar* tabs = mTabBar.Get()) tabs->SetTab(static_cast<int>(Tab::Refine));
  ShowRefineTab();
  if (UIModuleGearUpgrade* panel = mUpgrade.Get()) panel->gameObject().SetActive(false);
}

void UISystemGearRefine::ShowRefineTab() {
  mTab = Tab::Refine;
  if (UIModuleGearRefine* panel = mRefine.Get()) {
    panel->TransitionIn();
    panel->RefreshAll(mGear);
  }
}

void UISystemGearRefine::TransitionIn() {
  if (Animator* animator = mAnimator.Get()) animator->SetTrigger("TransitionIn");
}

void UISystemGearRefine::TransitionOut() {
  if (Animator* animator = mAnimator.Get()) animator->SetTrigger("TransitionOut");
}

void UISystemGearRefine::OnTabChange(int index) {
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

void UISystemGearRefine::OnConfirmDiscardRefineAndChangeTabToUpgrade() {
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

void UISystemGearRefine::OnButtonClose() {
  if (closing()) return;
  UIModuleGearRefine* refine = mRefine.Get();
  if (!refine || !refine->hasUnfinishedRefine()) {
    Close(kCloseLinger);
    return;
  }
  if (UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get("gear_refine_discard_confirm"))) {
    box->SetButtonLayout(2);
    box->OnDecision.AddListener(Ref<Object>(this), [this](bool ok) {
      if (ok && !closing()) Close(kCloseLinger);
    });
  }
}
