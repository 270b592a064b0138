/*
 * Rebuilds the lines from scratch on each call. The caller's vector is the only record of the
 * copies added last time, so the same vector must be passed back for them to be removed.
 */
#include "heroes/SkinAbilityLines.h"

#include <optional>
#include <string>

#include "model/GearHelper.h"
#include "model/GearView.h"
#include "platform/GameObject.h"
#include "platform/Template.h"
#include "platform/Text.h"

namespace SkinAbilityLines {

void Show(GameObject* lineTemplate, const Wrapper::Gear* skin, std::vector<Ref<GameObject>>& lines) {
  for (const Ref<GameObject>& line : lines)
    if (GameObject* object = line.Get()) Object::Destroy(object);
  lines.clear();
  // The old lines are already gone here, so a null skin or template leaves none.
  if (!lineTemplate || !skin) return;
  for (int32_t i = 0; i < kAbilitySlots; ++i) {
    const std::optional<std::string> line = GearHelper::GetAbilityDescString(*skin, i, false);
    if (!line || line->empty()) continue;
    GameObject* copy = Instantiate(*lineTemplate, lineTemplate->parent());
    if (!copy) continue;
    copy->SetActive(true);
    if (Text* text = copy->GetComponentAt<Text>("Label")) text->SetText(*line);
    lines.emplace_back(copy);
  }
}

}  // namespace SkinAbilityLines
