/*
 * Shows the icon of a faction number and opens the faction screen when tapped. SetFaction stores
 * the number and calls Refresh, which runs Init if needed and asks the sprite holder for the icon.
 * The registered properties write the fields directly, so a value set that way shows only after a
 * Refresh.
 */
#include "ui/widgets/UIModulePawnFaction.h"

#include <optional>
#include <string>

#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

void UIModulePawnFaction::Register() {
  using F = UIModulePawnFaction;
  auto r = ComponentRegistry::Register<F>("UIModulePawnFaction");
  UIModule::AddProperties(r)
      .Property<Ref<UIRuntimeSpriteHolder>>(
          "runtimeSprites", [](F& f, const Ref<UIRuntimeSpriteHolder>& v) { f.runtimeSprites = v; },
          [](const F& f) { return f.runtimeSprites; })
      .Property("Faction", &F::Faction);
}

void UIModulePawnFaction::Init() {
  // Refresh calls Init each time; without this guard each refresh would add another tap listener.
  if (mInitialized) return;
  mInitialized = true;
  GameObject& self = gameObject();
  Image* image = self.GetComponent<Image>();
  if (!image) image = self.GetComponentAt<Image>("FactionIcon");
  mFactionIcon = Ref<Image>(image);
  if (Button* button = self.GetComponent<Button>())
    button->onClick().AddListener(Ref<Object>(this), [this] { OnButtonFaction(); });
}

Image* UIModulePawnFaction::icon() const { return mFactionIcon.Get(); }

void UIModulePawnFaction::SetFaction(int32_t faction) {
  Faction = faction;
  Refresh();
}

void UIModulePawnFaction::Refresh() {
  Init();
  Image* image = mFactionIcon.Get();
  if (!image) return;
  const UIRuntimeSpriteHolder* holder = runtimeSprites.Get();
  // A missing holder is treated like a faction without an icon.
  const std::optional<std::string> sprite = holder ? holder->GetFactionSprite(Faction) : std::nullopt;
  image->SetSprite(sprite.value_or(std::string()));
  // Only the image is switched off here; the active state of the whole object belongs to
  // TransitionIn and TransitionOut.
  image->SetEnabled(sprite.has_value());
}

void UIModulePawnFaction::TransitionIn() { gameObject().SetActive(true); }

void UIModulePawnFaction::TransitionOut() { gameObject().SetActive(false); }

void UIModulePawnFaction::OnButtonFaction() {
  (void)RegisteredScreen::OpenScene(kFactionScreen, kFactionScene, {.value0 = Faction});
}
