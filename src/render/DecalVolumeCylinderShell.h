#pragma once
// DecalVolumeCylinderShell: a thick upright ring between `innerRadius` and `outerRadius`,
// `height` tall, in `resolution` segments. Segment j has the vertices 4j outer-bottom,
// 4j + 1 inner-bottom, 4j + 2 outer-top and 4j + 3 inner-top, all coloured `color`; the
// last segment closes onto the first. The colour is taken when the shape is rebuilt: a
// colour change alone shows at the next change of height, a radius or the resolution.
// Template: {"type": "DecalVolumeCylinderShell", "properties": {"innerRadius": 1.2,
// "outerRadius": 1.5, "color": [1, 0.8, 0.3, 1]}} beside a MeshRenderer with a decal material.
// Users: scenes (glowing rings on the ground).

#include <glm/vec4.hpp>

#include "render/DecalVolume.h"

class DecalVolumeCylinderShell : public DecalVolume {
 public:
  float innerRadius = 0.5f;
  float outerRadius = 1.0f;
  glm::vec4 color{1.0f};

  static void Register();

 protected:
  bool ShapeChanged() const override;
  void Rebuild() override;

 private:
  float mInnerRadius = 0.0f;
  float mOuterRadius = 0.0f;
  glm::vec4 mColor{1.0f};
};
