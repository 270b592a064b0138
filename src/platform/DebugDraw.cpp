#include "platform/DebugDraw.h"

#include <array>
#include <cmath>

#include "platform/Time.h"

namespace {

const std::vector<DebugLabel> kNoLabels;
const std::vector<DebugBox> kNoBoxes;
const std::vector<DebugLine> kNoLines;

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

void DebugDraw::Touch() {
  if (mFrame == Time::frameCount()) return;
  mFrame = Time::frameCount();
  mLabels.clear();
  mBoxes.clear();
  mLines.clear();
}

bool DebugDraw::Current() { return mFrame == Time::frameCount(); }

void DebugDraw::Label(const ScreenRect& rect, std::string_view text, const glm::vec4& color, int fontSize) {
  Touch();
  if (!(rect.width > 0.0f) || !(rect.height > 0.0f) || !std::isfinite(rect.x) || !std::isfinite(rect.y)) return;
  mLabels.push_back({rect, std::string(text), color, fontSize > 0 ? fontSize : kLabelFontSize});
}

void DebugDraw::WireBox(const glm::mat4& localToWorld, const glm::vec3& center, const glm::vec3& size,
                        const glm::vec4& color) {
  Touch();
  if (!Finite(center) || !Finite(size)) return;
  mBoxes.push_back({localToWorld, center, size, color});
}

void DebugDraw::Line(const glm::vec3& from, const glm::vec3& to, const glm::vec4& color) {
  Touch();
  if (!Finite(from) || !Finite(to)) return;
  mLines.push_back({from, to, color});
}

const std::vector<DebugLabel>& DebugDraw::labels() { return Current() ? mLabels : kNoLabels; }
const std::vector<DebugBox>& DebugDraw::boxes() { return Current() ? mBoxes : kNoBoxes; }
const std::vector<DebugLine>& DebugDraw::lines() { return Current() ? mLines : kNoLines; }

std::vector<glm::vec3> DebugDraw::BoxEdges(const DebugBox& box) {
  // Corner i has bit 0 for +x, bit 1 for +y, bit 2 for +z; an edge joins corners one
  // bit apart.
  std::array<glm::vec3, 8> corners;
  const glm::vec3 half = box.size * 0.5f;
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 local =
        box.center + glm::vec3((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z);
    corners[static_cast<size_t>(i)] = glm::vec3(box.localToWorld * glm::vec4(local, 1.0f));
  }
  std::vector<glm::vec3> edges;
  edges.reserve(24);
  for (int i = 0; i < 8; ++i)
    for (int bit = 1; bit < 8; bit <<= 1)
      if (!(i & bit)) {
        edges.push_back(corners[static_cast<size_t>(i)]);
        edges.push_back(corners[static_cast<size_t>(i | bit)]);
      }
  return edges;
}

void DebugDraw::Clear() {
  mLabels.clear();
  mBoxes.clear();
  mLines.clear();
  mFrame = -1;
}
