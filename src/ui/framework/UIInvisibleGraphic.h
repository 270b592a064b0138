#pragma once
// UIInvisibleGraphic: a touch target that draws nothing (full-screen catchers,
// blockers). It takes part in pointer hit tests like any graphic and contributes no
// geometry of its own.

#include "platform/Graphic.h"

class UIInvisibleGraphic : public Graphic {
 public:
  void OnPopulateMesh(VertexHelper&) const override {}
};
