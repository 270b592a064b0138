#include "events/UISystemNewEvents.h"

#include "events/UIModuleEventsGeneral.h"

void UISystemNewEvents::Show(FirstLevelTag mode) { mDefaultMode = mode; }
void UISystemNewEvents::Register() {}
void UISystemNewEvents::SwitchViewer(FirstLevelTag tag) { mCurFirstLevelTag = tag; }
void UISystemNewEvents::SwitchViewer(TabBarButton&) {}
void UISystemNewEvents::RefreshOnlineReward() {}
void UISystemNewEvents::OnButtonClose() {}
UIModuleEventsGeneral* UISystemNewEvents::moduleGeneral() const { return mModuleGeneral.Get(); }
GameObject* UISystemNewEvents::panel(FirstLevelTag) const { return nullptr; }
void UISystemNewEvents::Init() {}
void UISystemNewEvents::PostInit() {}
void UISystemNewEvents::AboutToClose() {}
void UISystemNewEvents::OnDestroy() {}
void UISystemNewEvents::BundleEntry::SelectBundle(FirstLevelTag) {}
void UISystemNewEvents::BundleEntry::SelectBundleByIndex(int32_t) {}
int32_t UISystemNewEvents::BundleEntry::bundlesCount() const { return 0; }
void UISystemNewEvents::BundleEntry::SetupPortrait(RawImage&, int32_t, int32_t) {}
void UISystemNewEvents::BundleEntry::OnButtonGeneral(TabBarButton&) {}
void UISystemNewEvents::BuildTabs() {}
void UISystemNewEvents::InstallLinks() {}
void UISystemNewEvents::RemoveLinks() {}
