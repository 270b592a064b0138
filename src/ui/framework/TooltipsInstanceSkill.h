#pragma once
// The skill-slot tooltip: the skill in slot param3 of skill type param2 of the player's
// loadout param1 (its name and description, "Change"), or the empty slot ("Equip"). The
// Change button opens the skill change screen, or says the loadout is locked.

#include <cstdint>
#include <memory>

#include <glm/vec2.hpp>

#include "platform/Ref.h"
#include "ui/framework/TooltipsInstance.h"

namespace Wrapper {
class Loadout;
}

class TooltipsInstanceSkill : public TooltipsInstance {
 protected:
  void Init(GameObject& panel) override;
  void RefreshContent(TooltipsTrigger& trigger) override;
  void Layout() override;

 private:
  void OnButtonChange();

  Ref<Text> mCaption;
  Ref<Text> mContent;
  Ref<Text> mChangeLabel;
  glm::vec2 mBaseSize{0.0f};
  std::shared_ptr<Wrapper::Loadout> mLoadout;
  int32_t mType = 0;
  int16_t mIndex = 0;
};
