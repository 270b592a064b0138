/*
 * Carries a gear kind from Show to a freshly loaded scene through a static, then builds the screen
 * in two steps. Init finds the card, hides the line template and wires two ways to close; PostInit
 * reads the kind's table row, fills the card and makes one line per ability in the row's group.
 * Missing scene nodes are tested for and passed over.
 */
#include "gear/UISystemGearAttributeViewer.h"

#include "core/Localization.h"
#include "gear/GearScreens.h"
#include "model/GearHelper.h"
#include "model/GearView.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "tables/AbilityTable.h"
#include "tables/GearTable.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/widgets/UIInfoFillerGear.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

UISystemGearAttributeViewer::UISystemGearAttributeViewer() = default;
UISystemGearAttributeViewer::~UISystemGearAttributeViewer() = default;

void UISystemGearAttributeViewer::Register() {
  using S = UISystemGearAttributeViewer;
  auto r = ComponentRegistry::Register<S>("UISystemGearAttributeViewer");
  UISystem::AddProperties(r).Property("runtimeSprites", &S::runtimeSprites);
  RegisteredScreen::RegisterShow("UISystemGearAttributeViewer",
                                 [](const RegisteredScreen::ShowArguments& a) { Show(a.value0); });
}

void UISystemGearAttributeViewer::Show(int32_t gearKind) {
  // Set before the load, because the new screen gets no argument and PostInit reads the kind from
  // here.
  mDisplayGearKind = gearKind;
  (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive);
}

void UISystemGearAttributeViewer::Init() {
  GameObject& root = gameObject();
  if (GameObject* card = root.Find("Window/Fillable")) mFiller = std::make_unique<UIInfoFiller::Gear>(card, true);
  if (GameObject* t = root.Find("Window/Area/Scroll/Viewport/Content/Template")) t->SetActive(false);
  (void)GearScreens::Bind(root, "Window/ButtonClose", this, [this] {
    // Keeps a second press from starting the close again while the first is still running.
    if (!closing()) Close(kCloseLinger);
  });
  (void)GearScreens::Bind(root, "Background", this, [this] {
    if (!closing()) Close(kCloseLinger);
  });
  GearScreens::SetLabel(root, "Window/Header/Title", "gear_attribute_viewer_title");
}

void UISystemGearAttributeViewer::PostInit() {
  const auto row = GearTable::Get(mDisplayGearKind);
  // A kind with no table row leaves the card and the list unfilled, though the screen still opens
  // and can be closed.
  if (!row) return;
  const auto gear = GearHelper::CreateWrapper(mDisplayGearKind, 1);
  if (mFiller && gear)
    if (const UIRuntimeSpriteHolder* sprites = runtimeSprites.Get()) mFiller->Refresh(gear, *sprites);
  GameObject* content = gameObject().Find("Window/Area/Scroll/Viewport/Content");
  const GameObject* source = content ? content->Find("Template") : nullptr;
  if (!source) return;
  for (const auto& ability : AbilityTable::GetAllInGroup(row->mAbilityGroup)) {
    if (!ability) continue;
    GameObject* line = Instantiate(*source, content);
    if (!line) continue;
    // The copy comes from the template that Init switched off, so it has to be switched on.
    line->SetActive(true);
    mLines.emplace_back(line);
    if (Text* t = line->GetComponentAt<Text>("Name")) t->SetText(Localization::Get(ability->mNameID));
    if (Text* t = line->GetComponentAt<Text>("Desc")) t->SetText(GearHelper::GetAbilityDescString(*ability));
  }
}
