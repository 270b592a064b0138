/*
 * Carries a class number across a scene load: Show, or the RegisteredScreen hook that calls it,
 * stores the number in a static and loads the popup's scene, and the component in that scene reads
 * it back. Init resolves the widgets by path and PostInit fills them, so Init has to run first.
 * The static is shared, so a later Show changes what a popup that is not yet filled will display.
 */
#include "ui/widgets/UISystemPawnClassDescribe.h"

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

void UISystemPawnClassDescribe::Register() {
  using S = UISystemPawnClassDescribe;
  auto r = ComponentRegistry::Register<S>("UISystemPawnClassDescribe");
  UISystem::AddProperties(r).Property<Ref<UIRuntimeSpriteHolder>>(
      "runtimeSprites", [](S& s, const Ref<UIRuntimeSpriteHolder>& v) { s.runtimeSprites = v; },
      [](const S& s) { return s.runtimeSprites; });
  RegisteredScreen::RegisterShow("UISystemPawnClassDescribe",
                                 [](const RegisteredScreen::ShowArguments& a) { Show(a.value0); });
}

void UISystemPawnClassDescribe::Show(int32_t lockWeapon) {
  // Stored before the load, because the scene's component has no other source for the number.
  mLockWeapon = lockWeapon;
  ++mShowCount;
  (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive);
}

void UISystemPawnClassDescribe::ResetShowCount() {
  mLockWeapon = 0;
  mShowCount = 0;
}

void UISystemPawnClassDescribe::Init() {
  GameObject& root = gameObject();
  for (const char* path : {"Background", "Window/ButtonClose"})
    if (Button* button = root.GetComponentAt<Button>(path))
      button->onClick().AddListener(Ref<Object>(this), [this] { OnButtonClose(); });
  mTitle = Ref<Text>(root.GetComponentAt<Text>("Window/Header/Title"));
  mClassIcon = Ref<Image>(root.GetComponentAt<Image>("Window/Detail/ClassIcon"));
  mClassDesc = Ref<Text>(root.GetComponentAt<Text>("Window/Detail/ClassDesc"));
}

void UISystemPawnClassDescribe::PostInit() {
  const int32_t c = mLockWeapon;
  if (Text* title = mTitle.Get()) title->SetText(Localization::Get(TextFormat::Format("pawnclass_title_{0}", c)));
  if (Image* icon = mClassIcon.Get()) {
    const UIRuntimeSpriteHolder* sprites = runtimeSprites.Get();
    // Class numbers start at 1 and classIcons at 0: class 3 takes classIcons[2] and the text keys
    // ending in _3. Without a holder the name stays empty, and an empty name hides the image.
    const std::string sprite = sprites ? UIRuntimeSpriteHolder::At(sprites->classIcons, c - 1) : std::string();
    icon->SetSprite(sprite);
    icon->SetEnabled(!sprite.empty());
  }
  if (Text* desc = mClassDesc.Get()) desc->SetText(Localization::Get(TextFormat::Format("pawnclass_describe_{0}", c)));
}

void UISystemPawnClassDescribe::OnButtonClose() {
  if (!closing()) Close(kCloseLinger);
}
