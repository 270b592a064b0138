#pragma once
// DecalVolumeCylinder: a solid upright cylinder of `radius` and `height`, cut into
// `resolution` segments: vertex 0 is the bottom centre, 1 the top centre, then per
// segment j the rim points 2 + 2j (bottom) and 3 + 2j (top). No vertex colours.
// Template: {"type": "DecalVolumeCylinder", "properties": {"radius": 1.5, "height": 0.6}}
// beside a MeshRenderer with a decal material.
// Users: scenes (decals on the ground).

#include "render/DecalVolume.h"

class DecalVolumeCylinder : public DecalVolume {
 public:
  float radius = 0.5f;

  static void Register();

 protected:
  bool ShapeChanged() const override;
  void Rebuild() override;

 private:
  float mRadius = 0.0f;
};
