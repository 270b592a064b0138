/*
 * Grows flat vertex and index lists and cuts the index list into runs, one per texture. Every
 * triangle passes through AddTriangle, which extends the last run, so SetTexture must come before
 * the triangles that are to sample its texture.
 */
#include "platform/VertexHelper.h"

void VertexHelper::Clear(const Texture2D* texture) {
  mVertices.clear();
  mIndices.clear();
  mSections.clear();
  mSections.push_back(Section{texture, 0, 0});
}

void VertexHelper::AddVert(glm::vec3 position, Color32 color, glm::vec2 uv0) {
  UIVertex v;
  v.position = position;
  v.color = color;
  v.uv0 = uv0;
  mVertices.push_back(v);
}

void VertexHelper::AddTriangle(int a, int b, int c) {
  const int n = currentVertCount();
  if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) return;
  // A mesh that was never cleared has no section yet; an untextured one is opened so that back()
  // below is valid.
  if (mSections.empty()) mSections.push_back(Section{});
  mIndices.push_back(static_cast<uint32_t>(a));
  mIndices.push_back(static_cast<uint32_t>(b));
  mIndices.push_back(static_cast<uint32_t>(c));
  mSections.back().indexCount += 3;
}

void VertexHelper::AddQuad(const UIVertex& ll, const UIVertex& ul, const UIVertex& ur, const UIVertex& lr) {
  const int base = currentVertCount();
  mVertices.push_back(ll);
  mVertices.push_back(ul);
  mVertices.push_back(ur);
  mVertices.push_back(lr);
  AddTriangle(base, base + 1, base + 2);
  AddTriangle(base + 2, base + 3, base);
}

void VertexHelper::AddQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, Color32 color) {
  const int base = currentVertCount();
  AddVert({min.x, min.y, 0.0f}, color, uvMin);
  AddVert({min.x, max.y, 0.0f}, color, {uvMin.x, uvMax.y});
  AddVert({max.x, max.y, 0.0f}, color, uvMax);
  AddVert({max.x, min.y, 0.0f}, color, {uvMax.x, uvMin.y});
  // With base 4 the indices are 4, 5, 6 and 6, 7, 4: both halves wind the same way and share the
  // diagonal.
  AddTriangle(base, base + 1, base + 2);
  AddTriangle(base + 2, base + 3, base);
}

void VertexHelper::SetTexture(const Texture2D* texture) {
  if (!mSections.empty() && mSections.back().texture == texture) return;
  // A section that has no triangles yet changes its texture in place, so Clear followed by
  // SetTexture still leaves one section.
  if (!mSections.empty() && mSections.back().indexCount == 0) {
    mSections.back().texture = texture;
    return;
  }
  mSections.push_back(Section{texture, static_cast<uint32_t>(mIndices.size()), 0});
}
