/*
 * Turns a list of values into a radar-chart mesh and keeps marker objects on its corners and
 * sides. SetValues stores the numbers, matches the number of markers and sets mAxesStale.
 * ComputeAxes then fills the corner caches from the rectangle and the values; it runs from Update
 * when the values are stale and from each mesh build, so its caches are mutable. It raises
 * mAxisDirty, which Update answers by calling PlaceMarkers, so markers are moved outside the mesh
 * build.
 */
#include "ui/framework/UIAttributePolygon.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/GraphicProperties.h"
#include "platform/Log.h"
#include "platform/Material.h"
#include "platform/RectTransform.h"
#include "platform/Sprite.h"
#include "platform/Template.h"
#include "platform/Texture2D.h"
#include "platform/VertexHelper.h"

namespace {

// The unit vector along v, zero for a vector of no length.
glm::vec2 PolygonNormalized(const glm::vec2& v) {
  const float len = glm::length(v);
  return len > 0.0f ? v / len : glm::vec2(0.0f);
}

// Reallocates when the axis count changes; otherwise the old contents stay, as ComputeAxes
// overwrites each element anyway.
template <class T>
void ResizePolygonCache(std::vector<T>& cache, int n) {
  if (static_cast<int>(cache.size()) != n) cache.assign(static_cast<size_t>(n), T{});
}

}  // namespace

// Splits off the last element: {3, 5, 10} becomes the values 3 and 5 with reference 10. A list of
// one number leaves no values, so numAxis becomes 0 and nothing is drawn.
void UIAttributePolygon::SetValues(const std::vector<float>& values) {
  if (values.empty()) return Log::Warning("UIAttributePolygon: no reference value given, values kept");
  SetValues(std::vector<float>(values.begin(), values.end() - 1), values.back());
}

void UIAttributePolygon::SetValues(const std::vector<float>& values, float refValue) {
  // The count follows the list, because ComputeAxes uses mValues only while its size equals
  // numAxis.
  numAxis = static_cast<int>(values.size());
  mValues = values;
  referenceValue = refValue;
  MatchMarkers(mEdges, mEdgeTemplate.Get(), numAxis, false);
  MatchMarkers(mTips, mTipTemplate.Get(), numAxis, true);
  mAxesStale = true;
}

// Without a template the markers stay as they are, so SetValues may run before OnEnable has found
// the templates; OnEnable matches them afterwards.
void UIAttributePolygon::MatchMarkers(std::vector<Ref<RectTransform>>& markers, GameObject* templ, int count,
                                      bool drawOnTop) {
  if (!templ) return;
  // Markers destroyed elsewhere are dropped first, so that the size compared with count covers
  // live ones.
  std::erase_if(markers, [](const Ref<RectTransform>& m) { return !m; });
  while (static_cast<int>(markers.size()) < count) {
    GameObject* copy = Instantiate(*templ, &gameObject());
    if (!copy) break;
    copy->SetActive(true);
    if (drawOnTop) copy->SetAsLastSibling();
    markers.emplace_back(copy->GetComponent<RectTransform>());
  }
  // A negative count is taken as 0; otherwise the loop would go on to call back() on an empty
  // vector.
  while (static_cast<int>(markers.size()) > std::max(count, 0)) {
    if (RectTransform* m = markers.back().Get()) Object::DestroyImmediate(&m->gameObject());
    markers.pop_back();
  }
}

// Vertex 0 is the centroid, hence the final + 1. Each column holds numLatitude + 1 points and each
// axis numLongitude + 2 columns: with both at 1, axis 1, longitude 0, latitude 0 is 0 + 2 * (0 + 1
// * 3) + 1 = 7. Must stay in step with the order in which OnPopulateMesh adds vertices.
int UIAttributePolygon::GetIndexOf(int axis, int longitude, int latitude) const {
  return latitude + (numLatitude + 1) * (longitude + axis * (numLongitude + 2)) + 1;
}

// Cubic Bezier: t = 0 gives p0, t = 1 gives p3, and t = 0.5 weighs the four points 1/8, 3/8, 3/8,
// 1/8.
glm::vec2 UIAttributePolygon::Bezier2(float t, glm::vec2 p0, glm::vec2 p1, glm::vec2 p2, glm::vec2 p3) {
  t = std::clamp(t, 0.0f, 1.0f);
  const float u = 1.0f - t;
  return u * u * u * p0 + 3.0f * t * u * u * p1 + 3.0f * t * t * u * p2 + t * t * t * p3;
}

// Solves pa + r * da = pb + s * db for s. With pa (0, 2), da (1, 0), pb (0, 0), db (0, 1) the
// denominator is -1 and s is -2 / -1 = 2, so the answer is (0, 2).
glm::vec2 UIAttributePolygon::Intersection(glm::vec2 pa, glm::vec2 da, glm::vec2 pb, glm::vec2 db) {
  const float denominator = da.y * db.x - da.x * db.y;
  if (std::fabs(denominator) < 1e-12f) return pa;
  const float s = (da.x * pb.y + pa.x * da.y - da.y * pb.x - pa.y * da.x) / denominator;
  return pb + db * s;
}

// Null for an index out of range.
RectTransform* UIAttributePolygon::tip(int i) const {
  return i >= 0 && i < tipCount() ? mTips[static_cast<size_t>(i)].Get() : nullptr;
}

RectTransform* UIAttributePolygon::edge(int i) const {
  return i >= 0 && i < edgeCount() ? mEdges[static_cast<size_t>(i)].Get() : nullptr;
}

// A named gradient wins over the material's texture, even when the lookup finds nothing and logs
// it.
const Texture2D* UIAttributePolygon::mainTexture() const {
  if (!gradient.empty()) return SpriteAtlas::FindTextureOrLogMissing(gradient);
  return material()->GetTexture("_MainTex").get();
}

// On false the caches and mAxesStale are left untouched, so a stale polygon is tried again on the
// next Update.
bool UIAttributePolygon::ComputeAxes() const {
  const RectTransform* rt = rectTransform();
  // No axes: nothing to draw (and no centroid of no corners).
  if (!rt || numAxis <= 0) return false;
  const int n = numAxis;
  ResizePolygonCache(mCachedAxisPoints, n);
  ResizePolygonCache(mCachedNormal, n);
  ResizePolygonCache(mCachedTangent, n);
  ResizePolygonCache(mCachedValue, n);
  const UIRect r = rt->rect();
  const glm::vec2 pivot = rt->pivot();
  // The rectangle's middle measured from the pivot, the origin of local coordinates: pivot (0, 0)
  // in a 200 by 100 rectangle gives (100, 50), a centred pivot gives (0, 0).
  mCentre = {(0.5f - pivot.x) * r.width, (0.5f - pivot.y) * r.height};
  // A reference value of 0 puts every corner at the centre rather than at infinity.
  const float unit = referenceValue != 0.0f ? (r.width * 0.5f) / referenceValue : 0.0f;
  // When the list does not fit numAxis, as when no values were set, each corner takes the
  // reference value and the shape is a regular polygon.
  const bool useValues = static_cast<int>(mValues.size()) == n;
  const float step = 2.0f * 3.14159265f / static_cast<float>(n);
  // The added 90 degrees turn axis 0 from pointing right to pointing up.
  float angle = (startAngle + 90.0f) * 0.017453292f;
  for (int i = 0; i < n; ++i, angle += step) {
    const float value = useValues ? mValues[static_cast<size_t>(i)] : referenceValue;
    mCachedNormal[i] = {std::cos(angle), std::sin(angle)};
    // The normal turned a quarter counter-clockwise, so it points towards the next corner.
    mCachedTangent[i] = {-std::sin(angle), std::cos(angle)};
    // With width 200 and reference 10, unit is 10 and a value of 7 lies 70 from the centre. Values
    // above the reference are not clamped.
    mCachedValue[i] = value * unit;
    mCachedAxisPoints[i] = mCentre + mCachedNormal[i] * mCachedValue[i];
  }
  mAxesStale = false;
  mAxisDirty = true;
  return true;
}

// Builds a grid per side around a shared centroid vertex. Four axes with both subdivisions at 1
// give 1 + 4 * 3 * 2 = 25 vertices. Neighbouring sides do not share their columns, so corner
// points occur twice.
void UIAttributePolygon::OnPopulateMesh(VertexHelper& vh) const {
  if (!ComputeAxes()) return;
  const int n = numAxis;
  // Negative subdivision counts from a scene are taken as none.
  const int longitudes = std::max(numLongitude, 0);
  const int latitudes = std::max(numLatitude, 0);
  const glm::vec2 c = mCentre;
  glm::vec2 g(0.0f);
  // The mean of the corners, not mCentre: uneven values shift it. ComputeAxes has ensured that n
  // is above 0.
  for (const glm::vec2& p : mCachedAxisPoints) g += p;
  g /= static_cast<float>(n);

  const Color32 color = Color32::From(this->color());
  // Has to be the first vertex, as the grid indices start at 1 and the innermost triangles use 0.
  vh.AddVert(glm::vec3(g, 0.0f), color, {0.0f, 0.5f});
  // Grid indices with the subdivision counts in use.
  auto index = [&](int axis, int j, int k) { return k + (latitudes + 1) * (j + axis * (longitudes + 2)) + 1; };
  for (int l = 0; l < n; ++l) {
    // The last side runs back to corner 0.
    const int m = (l + 1) % n;
    const glm::vec2 pl = mCachedAxisPoints[l], pm = mCachedAxisPoints[m];
    const float len = glm::length(pm - pl);
    // Two corners at one place leave the side without a direction: its points all sit on
    // the corner (Intersection answers the side's point).
    const glm::vec2 dir = PolygonNormalized(pm - pl);
    // The ends of the inner curve: at range 0.9, a corner 100 from the centre gives a point at 90.
    const glm::vec2 a = c + mCachedNormal[l] * (range * mCachedValue[l]);
    const glm::vec2 cc = c + mCachedNormal[m] * (range * mCachedValue[m]);
    // The control points leave one end along its tangent and reach the other against its tangent,
    // about a third of the scaled side length away, which bends the curve gently.
    const glm::vec2 b1 = a + mCachedTangent[l] * (len * range * 0.34f);
    const glm::vec2 b2 = cc - mCachedTangent[m] * (len * range * 0.34f);
    for (int j = 0; j <= longitudes + 1; ++j) {
      const glm::vec2 inner = Bezier2(static_cast<float>(j) / static_cast<float>(longitudes + 1), a, b1, b2, cc);
      const glm::vec2 e = PolygonNormalized(inner - g);
      // The ray from the centroid through the curve point is carried on to the straight side, so
      // all rings of a column lie on one ray.
      const glm::vec2 outline = Intersection(pl, dir, g, e);
      const float reach = glm::length(inner - g);
      // The outline's distance as a share of the curve point's. If the curve bulges past the side,
      // say 90 against 80, the ratio 0.89 stops the inner rings at 80.
      const float ratio = reach > 0.0f ? glm::length(outline - g) / reach : 1.0f;
      for (int k = 0; k <= latitudes; ++k) {
        const float o = static_cast<float>(k + 1) / static_cast<float>(latitudes + 1);
        // With one latitude the first ring lies halfway to the curve and the last exactly on the
        // outline.
        const glm::vec2 p = k == latitudes ? outline : g + (inner - g) * std::min(o, ratio);
        vh.AddVert(glm::vec3(p, 0.0f), color, {o, 0.5f});
        // Each quad joins this point to the previous column and ring, whose vertices have been
        // added by now.
        if (j >= 1 && k >= 1) {
          vh.AddTriangle(index(l, j - 1, k - 1), index(l, j, k - 1), index(l, j - 1, k));
          vh.AddTriangle(index(l, j, k - 1), index(l, j, k), index(l, j - 1, k));
        }
      }
      // Closes the gap between the centroid and the first ring, wound the same way as the quads.
      if (j >= 1) vh.AddTriangle(0, index(l, j, 0), index(l, j - 1, 0));
    }
  }
}

void UIAttributePolygon::OnEnable() {
  if (GameObject* tipTemplate = gameObject().Find("Tip")) {
    mTipTemplate = tipTemplate;
    tipTemplate->SetActive(false);
  }
  if (GameObject* edgeTemplate = gameObject().Find("Edge")) {
    mEdgeTemplate = edgeTemplate;
    edgeTemplate->SetActive(false);
  }
  // Values given by the scene arrive before the templates are known.
  if (!mValues.empty()) {
    // Adds no markers when enough exist already, as after re-enabling or in a copy that took over
    // its own set.
    MatchMarkers(mEdges, mEdgeTemplate.Get(), numAxis, false);
    MatchMarkers(mTips, mTipTemplate.Get(), numAxis, true);
  }
}

void UIAttributePolygon::Update() {
  // The corners of new values are worked out here too, so that the markers follow them
  // whether or not a frame has been drawn since.
  if (mAxesStale) (void)ComputeAxes();
  // Comes after ComputeAxes so that new values move the markers in the same frame; a mesh build
  // raises the flag too.
  if (mAxisDirty) PlaceMarkers();
}

void UIAttributePolygon::PlaceMarkers() {
  mAxisDirty = false;
  const int n = static_cast<int>(mCachedAxisPoints.size());
  // numAxis changed after the corners were computed, so they no longer fit; the next ComputeAxes
  // raises the flag again.
  if (n != numAxis) return;
  if (tipCount() == n && n > 0)
    for (int i = 0; i < n; ++i)
      if (RectTransform* t = tip(i)) t->SetAnchoredPosition(mCachedAxisPoints[static_cast<size_t>(i)]);
  if (edgeCount() == n)
    for (int i = 0; i < n; ++i) {
      RectTransform* e = edge(i);
      if (!e) continue;
      const glm::vec2 p0 = mCachedAxisPoints[static_cast<size_t>(i)];
      const glm::vec2 p1 = mCachedAxisPoints[static_cast<size_t>((i + 1) % n)];
      // For corners (0, 100) and (-100, 0) the marker sits at (-50, 50), is 141.4 long and is
      // turned by -135 degrees. Coinciding corners give length 0 and angle 0.
      const glm::vec2 side = PolygonNormalized(p1 - p0);
      e->SetAnchoredPosition((p0 + p1) * 0.5f);
      e->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, glm::length(p1 - p0));
      e->transform().SetLocalEulerAngles({0.0f, 0.0f, std::atan2(side.y, side.x) * 57.29578f});
    }
}

// Values as a list of numbers, the last being the reference value; an empty list sets none.
void UIAttributePolygon::Register() {
  using P = UIAttributePolygon;
  auto registration = ComponentRegistry::Register<P>("UIAttributePolygon");
  GraphicProperties(registration)
      .Property("startAngle", &P::startAngle)
      .Property("numAxis", &P::numAxis)
      .Property("referenceValue", &P::referenceValue)
      .Property("numLongitude", &P::numLongitude)
      .Property("numLatitude", &P::numLatitude)
      .Property("range", &P::range)
      .Property("gradient", &P::gradient)
      .Property<nlohmann::ordered_json>(
          "values",
          [](P& p, const nlohmann::ordered_json& v) {
            // An empty list gives no values (as a copy of a polygon without values reads).
            if (v.is_array() && v.empty()) return;
            std::vector<float> values;
            // One element that is not a number refuses the whole list, rather than shifting the
            // later values to other axes.
            bool valid = v.is_array();
            for (const auto& e : v)
              if (valid && e.is_number()) values.push_back(e.get<float>());
              else valid = false;
            if (!valid) return Log::Warning("UIAttributePolygon: values are not a list of numbers, kept");
            // Also sets numAxis and referenceValue.
            p.SetValues(values);
          },
          [](const P& p) {
            if (p.mValues.empty()) return nlohmann::ordered_json::array();
            nlohmann::ordered_json list(p.mValues);
            // Appended last, because the setter takes the last element back as the reference.
            list.push_back(p.referenceValue);
            return list;
          })
      // A copy takes over the copied markers, so that it makes no second set.
      .CopiesState([](const P& from, P& to, const std::function<Object*(Object*)>& remap) {
        // Keeps markers whose remapped object is a different one; keeping the original's would let
        // the copy move or destroy them.
        auto mapped = [&](const std::vector<Ref<RectTransform>>& markers) {
          std::vector<Ref<RectTransform>> out;
          for (const Ref<RectTransform>& m : markers)
            if (RectTransform* r = m.Get())
              if (auto* copy = dynamic_cast<RectTransform*>(remap(r)); copy && copy != r) out.emplace_back(copy);
          return out;
        };
        to.mTips = mapped(from.mTips);
        to.mEdges = mapped(from.mEdges);
      });
}
