#pragma once
// One vertex of a widget's mesh: a position in the widget's own rectangle space (the
// pivot at (0, 0), canvas units, y up), its colour and two texture coordinates. uv0
// samples the section's texture with (0, 0) at the texture's lower-left corner; uv1 is
// free for mesh modifiers and materials.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/Color32.h"

struct UIVertex {
  glm::vec3 position{0.0f};
  Color32 color;
  glm::vec2 uv0{0.0f};
  glm::vec2 uv1{0.0f};
};
