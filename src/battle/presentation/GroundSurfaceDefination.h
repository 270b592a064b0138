#pragma once
// Marks a ground object of a stage with the kind of surface it is (wood, grass, stone
// ...), which a rig's ground probe reports for footstep sounds. Authored, read only.
// Template property: "surface" (a GroundSurfaceType number; values outside the list
// read as Nothing).

#include "battle/presentation/GroundSurfaceType.h"
#include "platform/Component.h"

class GroundSurfaceDefination : public Component {
 public:
  GroundSurfaceType surface = GroundSurfaceType::Nothing;

  static void Register();
};
