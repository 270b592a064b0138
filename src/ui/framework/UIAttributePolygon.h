#pragma once
// UIAttributePolygon: a canvas graphic that draws a radar chart, a filled polygon whose
// corners lie on numAxis evenly spaced axes (the first straight up at startAngle 0,
// turning counter-clockwise) at distances proportional to the values; referenceValue
// reaches half the rectangle's width. The fill is cut along each side (numLongitude)
// and from the centroid outward (numLatitude) so that the gradient texture, sampled
// along u from the centre (0) to the outline (1), shades it; the inner rings follow a
// gently curved version of the outline at `range` of the corner distances. Copies of
// the direct children "Tip" and "Edge" (hidden templates) mark the corners and the
// sides, placed on the frame after the corners change.

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/Graphic.h"
#include "platform/Ref.h"

class GameObject;
class RectTransform;

class UIAttributePolygon : public Graphic {
 public:
  float startAngle = 0.0f;  // degrees, counter-clockwise
  int numAxis = 4;
  float referenceValue = 10.0f;
  int numLongitude = 1;
  int numLatitude = 1;
  float range = 0.9f;
  std::string gradient;  // texture name; empty: the material's main texture, else plain white

  // The last element is the reference value, the others the values; an empty list is
  // refused (logged, nothing changed).
  void SetValues(const std::vector<float>& values);
  // numAxis becomes the list's length, the markers are matched to it and the mesh is
  // rebuilt on the canvas's next update.
  void SetValues(const std::vector<float>& values, float refValue);
  const std::vector<float>& values() const { return mValues; }

  // Vertex index of a grid point of the mesh.
  int GetIndexOf(int axis, int longitude, int latitude) const;
  static glm::vec2 Bezier2(float t, glm::vec2 p0, glm::vec2 p1, glm::vec2 p2, glm::vec2 p3);
  // Where the line through pb along db meets the line through pa along da; pa when the
  // lines do not meet (parallel, or a direction of no length).
  static glm::vec2 Intersection(glm::vec2 pa, glm::vec2 da, glm::vec2 pb, glm::vec2 db);

  // The corners as of the last mesh build, in the graphic's local canvas coordinates.
  const std::vector<glm::vec2>& axisPoints() const { return mCachedAxisPoints; }
  int tipCount() const { return static_cast<int>(mTips.size()); }
  int edgeCount() const { return static_cast<int>(mEdges.size()); }
  RectTransform* tip(int i) const;
  RectTransform* edge(int i) const;

  const Texture2D* mainTexture() const override;
  void OnPopulateMesh(VertexHelper& vh) const override;

  static void Register();

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  // Instantiates or destroys copies of the template until there are count of them.
  void MatchMarkers(std::vector<Ref<RectTransform>>& markers, GameObject* templ, int count, bool drawOnTop);
  void PlaceMarkers();
  // Fills the corner caches from the rectangle and the values; false without axes or a rectangle.
  bool ComputeAxes() const;

  std::vector<float> mValues;
  Ref<GameObject> mTipTemplate, mEdgeTemplate;
  std::vector<Ref<RectTransform>> mTips, mEdges;
  mutable std::vector<glm::vec2> mCachedAxisPoints;
  mutable std::vector<glm::vec2> mCachedNormal;
  mutable std::vector<glm::vec2> mCachedTangent;
  mutable std::vector<float> mCachedValue;
  mutable bool mAxisDirty = false;
  mutable glm::vec2 mCentre{0.0f};
  mutable bool mAxesStale = true;  // values changed since the corners were worked out
};
