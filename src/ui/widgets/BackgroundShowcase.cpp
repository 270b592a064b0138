/*
 * Localises the labels, colours the particles and then opens a popup from a delayed routine.
 * PostInit does its setup in one pass before starting that routine, so the bundles are open before
 * anything else here runs.
 */
#include "ui/widgets/BackgroundShowcase.h"

#include "core/Localization.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "ui/framework/UIBokehBackground.h"
#include "ui/framework/UIParticleSimple.h"
#include "ui/widgets/ShowcaseSetup.h"

void BackgroundShowcase::Register() {
  auto r = ComponentRegistry::Register<BackgroundShowcase>("BackgroundShowcase");
  UISystem::AddProperties(r);
}

void BackgroundShowcase::PostInit() {
  // The scene is loaded in place of the entrance: the screen opens the bundles and the
  // art itself.
  ShowcaseSetup::OpenBundles(false);
  GameObject& root = gameObject();
  for (const char* name : {"Title", "Popup/Panel/Caption", "Popup/Panel/Body"})
    if (Text* label = root.GetComponentAt<Text>(name)) label->SetText(Localization::Get(label->text()));
  // Warm motes fading out as they rise.
  if (auto* motes = root.GetComponentAt<UIParticleSimple>("Motes")) {
    // Each argument is red, green, blue and alpha: a pale yellow to a deeper orange, both opaque.
    motes->startColor = Gradient::Between({1.0f, 0.95f, 0.7f, 1.0f}, {1.0f, 0.75f, 0.45f, 1.0f});
    // White leaves the start colour untinted; alpha goes from 0 at birth to 1 at a fifth of the
    // lifetime and back to 0 at its end.
    motes->colorOverLifetime = Gradient({{glm::vec3(1.0f), 0.0f}}, {{0.0f, 0.0f}, {1.0f, 0.2f}, {0.0f, 1.0f}});
  }
  StartRoutine(OpenPopup());
}

Routine BackgroundShowcase::OpenPopup() {
  co_await WaitSeconds(kPopupAt);
  GameObject* popup = gameObject().Find("Popup");
  if (!popup) co_return;
  popup->SetActive(true);
  if (auto* background = popup->GetComponentAt<UIBokehBackground>("Background")) background->TransitionIn(false);
}
