#include "modes/xarena/UIModuleXarenaEntrance.h"

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "ui/widgets/UIInfoFillerPlayer.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

UIModuleXarenaEntrance::RankEntry::RankEntry(GameObject& root, UIModuleXarenaEntrance& owner)
    : mRoot(&root), mOwner(&owner) {}

UIModuleXarenaEntrance::RankEntry::~RankEntry() = default;

void UIModuleXarenaEntrance::RankEntry::Refresh(int32_t rank) { mRank = rank; }

void UIModuleXarenaEntrance::RankEntry::OnClick() {}

void UIModuleXarenaEntrance::Register() {
  auto registration = ComponentRegistry::Register<UIModuleXarenaEntrance>("UIModuleXarenaEntrance");
  UIModule::AddProperties(registration);
  registration.Property("runtimeSprites", &UIModuleXarenaEntrance::runtimeSprites);
}

void UIModuleXarenaEntrance::OpenSubSystem(SubSystemTag tag) { (void)tag; }

void UIModuleXarenaEntrance::Refresh() {}

void UIModuleXarenaEntrance::TransitionInWithoutAnimation() {
  gameObject().SetActive(true);
  Refresh();
}

int32_t UIModuleXarenaEntrance::UndrawnHonor(int64_t serverTime) {
  (void)serverTime;
  return 0;
}

void UIModuleXarenaEntrance::RefreshStatus() {}

void UIModuleXarenaEntrance::OnOpening() {}

void UIModuleXarenaEntrance::Tick(float deltaTime) { AnimatedPanel::Tick(deltaTime); }

void UIModuleXarenaEntrance::Initialize() {}
void UIModuleXarenaEntrance::RebuildRows() {}
void UIModuleXarenaEntrance::OnButtonDrawReward() {}
void UIModuleXarenaEntrance::OnButtonReturn() {}
