/*
 * Keeps one image in step with a faction number: the sprite is looked up in the holder, the image
 * is switched off when the lookup gives nothing, and a tap passes the same number to the faction
 * popup. Refresh runs Init itself, so a host may set the faction before the module was
 * initialised.
 */
#include "heroes/UIModulePawnFaction.h"

#include "heroes/UISystemFaction.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

void UIModulePawnFaction::Init() {
  // Refresh comes here on every call, so without this guard each redraw would add another tap
  // listener.
  if (mInitialized) return;
  mInitialized = true;
  GameObject& self = gameObject();
  Image* image = self.GetComponent<Image>();
  if (!image) image = self.GetComponentAt<Image>("FactionIcon");
  mFactionIcon = Ref<Image>(image);
  if (Button* button = self.GetComponent<Button>())
    button->onClick().AddListener(Ref<Object>(this), [this] { OnButtonFaction(); });
}

void UIModulePawnFaction::SetFaction(int32_t faction) {
  mFaction = faction;
  Refresh();
}

void UIModulePawnFaction::Refresh() {
  Init();
  Image* icon = mFactionIcon.Get();
  if (!icon) return;
  const UIRuntimeSpriteHolder* sprites = runtimeSprites.Get();
  const auto sprite = sprites ? sprites->GetFactionSprite(mFaction) : std::nullopt;
  icon->SetSprite(sprite.value_or(std::string()));
  icon->SetEnabled(sprite.has_value() && !sprite->empty());
}

void UIModulePawnFaction::OnButtonFaction() { UISystemFaction::Show(mFaction); }

void UIModulePawnFaction::TransitionIn() { gameObject().SetActive(true); }

void UIModulePawnFaction::TransitionOut() { gameObject().SetActive(false); }

void UIModulePawnFaction::Register() {
  using M = UIModulePawnFaction;
  auto r = ComponentRegistry::Register<M>("UIModulePawnFaction");
  // Writing the Faction property stores the number without a redraw; the icon follows at the next
  // Refresh, unlike SetFaction.
  UIModule::AddProperties(r)
      .Property<Ref<UIRuntimeSpriteHolder>>(
          "runtimeSprites", [](M& m, const Ref<UIRuntimeSpriteHolder>& v) { m.runtimeSprites = v; },
          [](const M& m) { return m.runtimeSprites; })
      .Property<int>(
          "Faction", [](M& m, const int& v) { m.mFaction = v; }, [](const M& m) { return m.mFaction; });
}
