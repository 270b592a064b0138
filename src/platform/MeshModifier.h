#pragma once
// A component that rewrites the mesh of the graphic on its object after the graphic
// built it (outlines, gradients, skews). Graphic::BuildMesh runs every active and
// enabled modifier on the object in component order.

class VertexHelper;

class IMeshModifier {
 public:
  virtual ~IMeshModifier() = default;
  virtual void ModifyMesh(VertexHelper& vh) = 0;
};
