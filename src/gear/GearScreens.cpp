/*
 * Small stateless helpers over the platform's objects, called by the gear screens. Most pass over
 * a missing object quietly, so a layout may leave out optional parts.
 */
#include "gear/GearScreens.h"

#include <utility>

#include "core/Localization.h"
#include "gear/UISystemGearViewer.h"
#include "heroes/UISystemPawn.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/UISystem.h"

namespace GearScreens {

Button* Bind(GameObject& root, const char* path, Object* owner, std::function<void()> onClick) {
  return ButtonBinding::BindBelow(*owner, &root, path, std::move(onClick), root.name());
}

void SetLabel(GameObject& root, const char* path, const char* key) {
  if (Text* text = root.GetComponentAt<Text>(path)) text->SetText(Localization::Get(key));
}

void SetShown(GameObject* object, bool shown) {
  // SetActive is called only on a real change, so repeated refreshes do not toggle the object
  // again.
  if (object && object->activeSelf() != shown) object->SetActive(shown);
}

void RestartEffect(GameObject* effect) {
  if (!effect) return;
  // An object already active would not restart from SetActive(true) alone, hence the switch off
  // first.
  effect->SetActive(false);
  effect->SetActive(true);
  if (Animator* animator = effect->GetComponent<Animator>()) animator->SetTrigger("Play");
}

void SetAlpha(Graphic& graphic, float alpha) {
  // Reads the colour back so that only w changes and the tint is kept.
  glm::vec4 color = graphic.color();
  color.w = alpha;
  graphic.SetColor(color);
}

void RefreshGearInfoOnOtherUI(int32_t gearID) {
  if (UISystemGearViewer* viewer = UISystem::Get<UISystemGearViewer>()) viewer->OnGearInfoChanged(gearID);
  if (UISystemPawn* pawn = UISystem::Get<UISystemPawn>()) pawn->OnGearInfoChanged();
}

}  // namespace GearScreens
