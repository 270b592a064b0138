#pragma once
// DecalVolumeFanShell: a sector of a thick upright ring, `fanAngle` degrees wide and
// centred on +z, between `innerRadius` and `outerRadius`, `height` tall. Its `resolution`
// directions (at least 2) run from one edge of the fan to the other; vertices are laid
// out as the cylinder shell's (4 per direction), without colours, and both ends are
// closed by caps. A new fan angle turns the directions; a new resolution rebuilds the
// mesh with fresh ones.
// Template: {"type": "DecalVolumeFanShell", "properties": {"fanAngle": 90, "outerRadius": 3}}
// beside a MeshRenderer with a decal material.
// Users: scenes (target zones on the ground).

#include "render/DecalVolume.h"

class DecalVolumeFanShell : public DecalVolume {
 public:
  float innerRadius = 0.5f;
  float outerRadius = 1.0f;
  float fanAngle = 120.0f;

  static void Register();

 protected:
  int MinimumResolution() const override { return 2; }
  bool ShapeChanged() const override;
  void Rebuild() override;

 private:
  void FillFanDirections();

  float mInnerRadius = 0.0f;
  float mOuterRadius = 0.0f;
  float mAngle = 0.0f;
};
