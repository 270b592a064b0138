/*
 * Recolours a text mesh with a gradient along one axis. The registered properties set the type,
 * blend and end colours; ModifyMesh then measures the drawn vertices and blends a gradient colour
 * into each vertex.
 */
#include "ui/framework/UITextGradient.h"

#include "platform/Color32.h"
#include "platform/ComponentRegistry.h"
#include "platform/VertexHelper.h"

void UITextGradient::Register() {
  (void)ComponentRegistry::Register<UITextGradient>("UITextGradient")
      .Property<int>(
          "gradientType", [](UITextGradient& g, int v) { g.gradientType = v == 1 ? Type::Vertical : Type::Horizontal; },
          [](const UITextGradient& g) { return static_cast<int>(g.gradientType); })
      .Property<int>(
          "blendType",
          [](UITextGradient& g, int v) {
            // Numbers other than 0 and 1 select Multiply.
            g.blendType = v == 0 ? Blend::Override : v == 1 ? Blend::Add : Blend::Multiply;
          },
          [](const UITextGradient& g) { return static_cast<int>(g.blendType); })
      .Property("offset", &UITextGradient::offset)
      .Property<glm::vec4>(
          "gradientFrom",
          [](UITextGradient& g, glm::vec4 v) {
            // Rebuilds the gradient from the new start and the current end colour, so the two
            // properties can be set in either order.
            g.effectGradient = Gradient::Between(v, g.effectGradient.Evaluate(1.0f));
          },
          [](const UITextGradient& g) { return g.effectGradient.Evaluate(0.0f); })
      .Property<glm::vec4>(
          "gradientTo",
          [](UITextGradient& g, glm::vec4 v) {
            g.effectGradient = Gradient::Between(g.effectGradient.Evaluate(0.0f), v);
          },
          [](const UITextGradient& g) { return g.effectGradient.Evaluate(1.0f); });
}

void UITextGradient::ModifyMesh(VertexHelper& vh) {
  if (!isActiveAndEnabled()) return;
  std::vector<UIVertex>& vertices = vh.vertices();
  const std::vector<uint32_t>& indices = vh.indices();
  if (vertices.empty() || indices.empty()) return;
  const int axis = gradientType == Type::Vertical ? 1 : 0;
  // The span over the drawn triangles' vertices.
  auto coordinate = [&](uint32_t index) { return vertices[index].position[axis]; };
  float min = coordinate(indices.front());
  float max = min;
  // The first index already seeds min and max, so the loop stops at 1, which also keeps the
  // unsigned counter from wrapping.
  for (size_t i = indices.size() - 1; i >= 1; --i) {
    const float c = coordinate(indices[i]);
    if (c > max) max = c;
    else if (c < min) min = c;
  }
  const float span = max - min;
  for (UIVertex& v : vertices) {
    // With min 10 and max 30, a vertex at 15 gets 0.25; an offset of 0.1 then samples at 0.15. A
    // zero span would divide by zero, so position 0 is used.
    const float position = span > 0.0f ? (v.position[axis] - min) / span : 0.0f;
    const glm::vec4 g = effectGradient.Evaluate(position - offset);
    const glm::vec4 c = v.color.ToVec4();
    // Override keeps the gradient colour as it is. Add and Multiply combine all four channels,
    // alpha included.
    glm::vec4 out = g;
    if (blendType == Blend::Add) out = c + g;
    if (blendType == Blend::Multiply) out = c * g;
    v.color = Color32::From(out);
  }
}
