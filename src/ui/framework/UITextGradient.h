#pragma once
// UITextGradient: recolours the mesh of the graphic on its object (a text, or any
// graphic) with a horizontal or vertical colour gradient, each time the mesh is built.
// The gradient runs from the lowest to the highest vertex along its axis, shifted back
// by `offset`; each vertex's colour is replaced by, added to or multiplied with the
// gradient's colour there (alpha included). A mesh whose vertices all share the
// coordinate reads the gradient at position 0 (less the offset). Setting a property
// does not rebuild the mesh.

#include "platform/Component.h"
#include "platform/Gradient.h"
#include "platform/MeshModifier.h"

class UITextGradient : public Component, public IMeshModifier {
 public:
  enum class Type { Horizontal = 0, Vertical = 1 };
  enum class Blend { Override = 0, Add = 1, Multiply = 2 };

  Type gradientType = Type::Horizontal;
  Blend blendType = Blend::Multiply;
  float offset = 0.0f;
  Gradient effectGradient = Gradient::Between({0.0f, 0.0f, 0.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f});

  Type GradientType() const { return gradientType; }
  void SetGradientType(Type value) { gradientType = value; }
  Blend BlendMode() const { return blendType; }
  void SetBlendMode(Blend value) { blendType = value; }
  float Offset() const { return offset; }
  void SetOffset(float value) { offset = value; }
  const Gradient& EffectGradient() const { return effectGradient; }
  void SetEffectGradient(Gradient value) { effectGradient = std::move(value); }

  void ModifyMesh(VertexHelper& vh) override;

  static void Register();
};
