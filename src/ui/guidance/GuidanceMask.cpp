#include "ui/guidance/GuidanceMask.h"

#include <algorithm>

#include "platform/Color32.h"
#include "platform/ComponentRegistry.h"
#include "platform/GraphicProperties.h"
#include "platform/Mathf.h"
#include "platform/Time.h"
#include "platform/VertexHelper.h"
#include "ui/guidance/GuideSmoothDamp.h"

void GuidanceMask::SetCenter(glm::vec3 position) {
  mCenterPosition = position;
  move = true;
  mInnerRadius = mOuterRadius - 200.0f;
}

void GuidanceMask::SetNoShrink() {
  mCenterPosition = glm::vec3(0.0f);
  mInnerRadius = 0.0f;
  _RefreshView();
  move = false;
}

// The mesh is built afresh each time the canvas is drawn, so a rebuild needs no request
// of its own; kept as the one place that would ask for it.
void GuidanceMask::_RefreshView() {}

// Pairs of inner and outer points from straight above the centre, clockwise, joined
// into a strip of two triangles per segment; the last segment closes the ring.
void GuidanceMask::OnPopulateMesh(VertexHelper& vh) const {
  vh.Clear();
  const int n = std::max(vertexs, 3);
  const Color32 c = Color32::From(color());
  const float cx = mCenterPosition.x, cy = mCenterPosition.y, cz = mCenterPosition.z;
  for (int i = 0; i < n; ++i) {
    const float theta = static_cast<float>(i) * 2.0f * Mathf::kPi / static_cast<float>(n);
    float s = 0.0f, co = 0.0f;
    Mathf::SinCos(theta, s, co);
    vh.AddVert({cx + mInnerRadius * s, cy + mInnerRadius * co, cz}, c, glm::vec2(0.0f));
    vh.AddVert({cx + mOuterRadius * s, cy + mOuterRadius * co, cz}, c, glm::vec2(0.0f));
  }
  for (int k = 0; k < n - 1; ++k) {
    vh.AddTriangle(2 * k, 2 * k + 1, 2 * k + 2);
    vh.AddTriangle(2 * k + 2, 2 * k + 1, 2 * k + 3);
  }
  vh.AddTriangle(2 * (n - 1), 2 * (n - 1) + 1, 0);
  vh.AddTriangle(0, 2 * n - 1, 1);
}

// Stencil masks are worked out each time the canvas is drawn; nothing is cached to mark.
void GuidanceMask::Start() {}

void GuidanceMask::Update() {
  if (!move) return;
  if (mInnerRadius < minRadius) {
    move = false;
    mInnerRadius = 2.0f;
  } else {
    const float dt = Time::deltaTime();
    mInnerRadius = GuideSmoothDamp::Step(mInnerRadius, 1.0f, dt * speed, dt);
  }
  _RefreshView();
}

void GuidanceMask::Register() {
  auto mask = ComponentRegistry::Register<GuidanceMask>("GuidanceMask");
  GraphicProperties(mask)
      .Property("mCenterPosition", &GuidanceMask::mCenterPosition)
      .Property("mInnerRadius", &GuidanceMask::mInnerRadius)
      .Property("mOuterRadius", &GuidanceMask::mOuterRadius)
      .Property("minRadius", &GuidanceMask::minRadius)
      .Property("vertexs", &GuidanceMask::vertexs)
      .Property("speed", &GuidanceMask::speed)
      .Property("move", &GuidanceMask::move);
}
