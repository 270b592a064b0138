/*
 * Builds a randomly bent ribbon between two world points and animates its texture until its
 * lifetime runs out. Setup places the object, picks the curve's control points, fills the
 * local-space mesh and starts the clock; Update then advances the age, hides the renderer at the
 * end and refreshes the texture coordinates. The mesh lists are taken from a shared pool on the
 * first Setup, reused by later ones and handed back by the destructor.
 */
#include "battle/presentation/PathRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/Camera.h"
#include "platform/ComponentRegistry.h"
#include "platform/Drawing.h"
#include "platform/Input.h"
#include "platform/Material.h"
#include "platform/Mesh.h"
#include "platform/MeshFilter.h"
#include "platform/MeshRenderer.h"
#include "platform/Random.h"
#include "platform/Renderer.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/VectorRecycler.h"

namespace {

// Dividing a sample index by this, not by numSamples, makes the first cross-section fall on t = 0
// and the last on t = 1, so the ribbon reaches both end points.
constexpr int kLast = PathRenderer::numSamples - 1;

float Clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }

// The unit vector of v, or the fallback when v has no usable direction (a path along
// the up direction, a tangent along the view), so that no vertex becomes NaN.
glm::vec3 DirectionOr(const glm::vec3& v, const glm::vec3& fallback) {
  const float length = glm::length(v);
  return length > 1e-6f ? v / length : fallback;
}

// Mesh storage of ribbons that died, for ribbons set up later. Locked like the objects'
// own lists: a component made or dropped off the main thread is reported, not stopped.
// Never freed: ribbons of objects kept until exit may die after statics.
template <class T>
LockedVectorRecycler<T, 256, 128>& SpareMeshLists() {
  static auto* spares = new LockedVectorRecycler<T, 256, 128>();
  return *spares;
}

}  // namespace

// The counterpart of the Take calls in Setup. A ribbon that was never set up gives back lists that
// are still empty.
PathRenderer::~PathRenderer() {
  SpareMeshLists<glm::vec3>().Give(mMesh.vertices);
  SpareMeshLists<glm::vec4>().Give(mMesh.uv0);
  SpareMeshLists<glm::vec4>().Give(mMesh.uv1);
  SpareMeshLists<uint16_t>().Give(mMesh.indices);
}

// Weights the four points by the cubic Bernstein terms; at t = 0.5 these are 1/8, 3/8, 3/8 and
// 1/8. A t outside 0 to 1 yields the nearer end point.
glm::vec3 PathRenderer::Bezier3(float t, const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2,
                                const glm::vec3& p3) {
  t = Clamp01(t);
  const float u = 1.0f - t;
  return u * u * u * p0 + 3.0f * u * u * t * p1 + 3.0f * u * t * t * p2 + t * t * t * p3;
}

// The derivative of Bezier3, grouped by powers of t: 3(p1 - p0) at the start and 3(p3 - p2) at the
// end. It is not normalised and can be zero, so UpdateVertices passes what it derives from it
// through DirectionOr.
glm::vec3 PathRenderer::BezierTangent3(float t, const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2,
                                       const glm::vec3& p3) {
  t = Clamp01(t);
  return (-3.0f * p0 + 9.0f * p1 - 9.0f * p2 + 3.0f * p3) * (t * t) + (6.0f * p0 - 12.0f * p1 + 6.0f * p2) * t +
         (-3.0f * p0 + 3.0f * p1);
}

namespace {
constexpr const char* kRibbonShader = "Particles/Additive";
}  // namespace

void PathRenderer::Awake() {
  Camera* camera = Camera::mainOrFirst();
  // Without a camera the reference stays empty and UpdateVertices assumes a view along +z.
  if (camera) mCameraTransform = &camera->gameObject();
  mMeshRenderer = gameObject().GetComponent<Renderer>();
}

void PathRenderer::Setup(const glm::vec3& from, const glm::vec3& to) { Setup(from, to, glm::vec3(0.0f, 1.0f, 0.0f)); }

void PathRenderer::Setup(const glm::vec3& a, const glm::vec3& b, const glm::vec3& up) {
  // The object must move before UpdateVertices runs, because the vertices are converted from world
  // space into this transform's local space.
  transform().SetPosition(centerAt == TransformCenter::AtBegin ? a : b);
  // Restart child effects.
  for (int i = 0; i < gameObject().childCount(); ++i) {
    // Switching a child off and on makes its components see a fresh enable; a child that was
    // inactive ends up active too.
    GameObject* child = gameObject().GetChild(i);
    child->SetActive(false);
    child->SetActive(true);
  }

  const float length = glm::length(b - a);
  const glm::vec3 d = DirectionOr(b - a, glm::vec3(0.0f, 0.0f, 1.0f));
  mDirection = d;
  // The roll's size lies between spread × spreadStartPercentage and spread, then gets a random
  // sign: a spread of 30 with a start of 0.5 gives 15 to 30 degrees to either side, leaving out
  // the middle.
  float roll = Random::Range(spread * spreadStartPercentage, spread);
  if (Random::Range(0, 2) == 0) roll = -roll;
  // The sideways axis is perpendicular to the path and to up. A path straight along +y has no such
  // axis with world up, so the cross product with +z steps in and gives +x; the fixed +x is left
  // for when that vanishes as well.
  const glm::vec3 side = DirectionOr(
      glm::cross(d, up), DirectionOr(glm::cross(d, glm::vec3(0.0f, 0.0f, 1.0f)), glm::vec3(1.0f, 0.0f, 0.0f)));
  // Without roll this is the part of up perpendicular to the path, so the ribbon arches towards
  // up; the roll turns that arch around the path.
  const glm::vec3 bend = glm::angleAxis(glm::radians(roll), d) * glm::cross(side, d);
  const float r1 = Random::Range(-twist, twist);
  const float r2 = Random::Range(-twist, twist);
  mBezier[0] = a;
  // The inner control points sit near one and two thirds of the way and share the same bend, while
  // r1 and r2 shift them sideways independently, so opposite signs give an S shape. The curve
  // passes below its control points: a curving of 3 lifts the middle by 3/4 of that, 2.25 units.
  mBezier[1] = a + d * (length * 0.333f) + bend * curving + side * r1;
  mBezier[2] = b - d * (length * 0.333f) + bend * curving + side * r2;
  mBezier[3] = b;

  // Done once per component: the list sizes and the indices depend only on numSamples, so later
  // Setups just rewrite the vertices.
  if (!mHasMesh) {
    SpareMeshLists<glm::vec3>().Take(mMesh.vertices);
    SpareMeshLists<glm::vec4>().Take(mMesh.uv0);
    SpareMeshLists<glm::vec4>().Take(mMesh.uv1);
    SpareMeshLists<uint16_t>().Take(mMesh.indices);
    mMesh.vertices.assign(2 * numSamples, glm::vec3(0.0f));
    mMesh.uv0.assign(2 * numSamples, glm::vec4(0.0f));
    mMesh.uv1.assign(2 * numSamples, glm::vec4(0.0f));
    // The lists now hold zeros, so the next UpdateTexcoords has to write even if its inputs match
    // the remembered ones.
    mTexcoordsKept = false;
    for (int i = 0; i < numSamples; ++i)
      mSamples[static_cast<size_t>(i)] =
          Bezier3(static_cast<float>(i) / kLast, mBezier[0], mBezier[1], mBezier[2], mBezier[3]);
    mMesh.indices.clear();
    mMesh.indices.reserve(static_cast<size_t>(6 * kLast));
    // The last cross-section starts no quad: i = 14 already uses vertices 28 to 31, the end of the
    // 32.
    for (int i = 0; i < kLast; ++i) {
      const auto q = static_cast<uint16_t>(2 * i);
      mMesh.indices.insert(mMesh.indices.end(), {q, static_cast<uint16_t>(q + 2), static_cast<uint16_t>(q + 3), q,
                                                 static_cast<uint16_t>(q + 3), static_cast<uint16_t>(q + 1)});
    }
    mHasMesh = true;
  }
  UpdateVertices();
  // Starting from a real vertex instead of zero keeps the local origin from stretching the box.
  mMesh.boundsMin = mMesh.boundsMax = mMesh.vertices.front();
  for (const glm::vec3& v : mMesh.vertices) {
    mMesh.boundsMin = glm::min(mMesh.boundsMin, v);
    mMesh.boundsMax = glm::max(mMesh.boundsMax, v);
  }
  // A Setup during playback starts the lifetime over.
  mAge = 0.0f;
  mPlaying = true;
  if (Renderer* renderer = mMeshRenderer.Get()) renderer->SetEnabled(true);
  if (Drawing::active()) ShowRibbon();
}

// Reuses the mesh already on the filter and overwrites its vertices and triangles, creating one
// only when there is none.
void PathRenderer::ShowRibbon() {
  MeshFilter* filter = gameObject().GetOrAddComponent<MeshFilter>();
  if (!filter) return;
  std::shared_ptr<::Mesh> shown = filter->sharedMesh();
  if (!shown) {
    shown = std::make_shared<::Mesh>("PathRibbon");
    filter->SetSharedMesh(shown);
  }
  shown->SetVertices(mMesh.vertices);
  // Both faces: the strip faces the camera it was built for, whichever side that is.
  std::vector<uint32_t> triangles(mMesh.indices.begin(), mMesh.indices.end());
  // Swapping the last two corners reverses the winding: (0, 2, 3) is added again as (0, 3, 2),
  // which doubles 90 indices to 180.
  for (size_t i = 0; i + 2 < mMesh.indices.size(); i += 3)
    triangles.insert(triangles.end(), {mMesh.indices[i], mMesh.indices[i + 2], mMesh.indices[i + 1]});
  shown->SetTriangles(std::move(triangles));
  // Materials already on the renderer are kept; the glow is only a default for an empty list.
  if (auto* renderer = dynamic_cast<MeshRenderer*>(mMeshRenderer.Get()); renderer && renderer->materials().empty()) {
    auto glow = std::make_shared<Material>("M_PathRibbon", kRibbonShader);
    glow->SetColor("_Color", glm::vec4(0.55f, 0.75f, 1.0f, 0.9f));
    renderer->SetMaterials({std::move(glow)});
  }
}

void PathRenderer::UpdateVertices() {
  if (!mHasMesh) return;
  const GameObject* camera = mCameraTransform.Get();
  const glm::vec3 viewForward = camera ? camera->transform().forward() : glm::vec3(0.0f, 0.0f, 1.0f);
  for (int i = 0; i < numSamples; ++i) {
    const float t = static_cast<float>(i) / kLast;
    const glm::vec3 tangent = BezierTangent3(t, mBezier[0], mBezier[1], mBezier[2], mBezier[3]);
    // Perpendicular to both curve and view, so the strip's flat side faces the camera. Where the
    // tangent runs along the view, the direction of the whole path decides; that fallback is not
    // normalised and may vanish too, which the next DirectionOr settles.
    const glm::vec3 across = DirectionOr(glm::cross(tangent, viewForward), glm::cross(mDirection, viewForward));
    const glm::vec3 side = transform().InverseTransformDirection(DirectionOr(across, glm::vec3(1.0f, 0.0f, 0.0f)));
    const glm::vec3 centre =
        transform().InverseTransformPoint(Bezier3(t, mBezier[0], mBezier[1], mBezier[2], mBezier[3]));
    float halfWidth = width * 0.5f;
    if (widthControlledByCurve) halfWidth *= widthOverPath.Evaluate(t);
    mMesh.vertices[static_cast<size_t>(2 * i)] = centre - side * halfWidth;
    mMesh.vertices[static_cast<size_t>(2 * i + 1)] = centre + side * halfWidth;
  }
}

void PathRenderer::UpdateTexcoords() {
  // A lifetime of zero or less counts as finished, which also avoids dividing by zero.
  const float at = lifetime > 0.0f ? Clamp01(mAge / lifetime) : 1.0f;
  const float s = scroll.Evaluate(at);
  const float e = erosion.Evaluate(at);
  // Only this writes the texcoords once the lists exist: the same inputs (a finished
  // ribbon's) would write what they hold.
  const Texcoords inputs{s, e, tileScale, erosionScroll.x, erosionScroll.y};
  // Comparing bytes works because the struct is five floats without padding. Values that are equal
  // but differ in bits, such as 0 and -0, only cost a rewrite.
  if (mTexcoordsKept && std::memcmp(&inputs, &mTexcoords, sizeof inputs) == 0) return;
  mTexcoordsKept = true;
  mTexcoords = inputs;
  for (int i = 0; i < numSamples; ++i) {
    // The scroll shifts the whole strip and tileScale sets how much texture it spans: s = 1 with
    // tileScale 2 runs from 1 to 3.
    const float u = s + (static_cast<float>(i) / kLast) * tileScale;
    mMesh.uv0[static_cast<size_t>(2 * i)] = glm::vec4(u, 0.0f, 0.0f, 0.0f);
    mMesh.uv0[static_cast<size_t>(2 * i + 1)] = glm::vec4(u, 1.0f, 0.0f, 0.0f);
    const glm::vec4 erode(erosionScroll.x, erosionScroll.y, 0.0f, e);
    mMesh.uv1[static_cast<size_t>(2 * i)] = erode;
    mMesh.uv1[static_cast<size_t>(2 * i + 1)] = erode;
  }
}

void PathRenderer::Update() {
  if (Input::GetKeyDown(KeyCode::V)) Setup(v0, v1);
  if (mPlaying) {
    mAge += Time::deltaTime();
    if (mAge > lifetime) {
      mPlaying = false;
      if (Renderer* renderer = mMeshRenderer.Get()) renderer->SetEnabled(false);
    }
  }
  // Runs after the age step so the texture matches this frame's age. The guard matters because
  // UpdateTexcoords indexes lists that are empty before the first Setup.
  if (mHasMesh) UpdateTexcoords();
}

void PathRenderer::Register() {
  using P = PathRenderer;
  // centerAt passes through an int, and any non-zero value is read as AtEnd, so an authored 7
  // cannot put the enum outside its two values.
  ComponentRegistry::Register<P>("PathRenderer")
      .Property("v0", &P::v0)
      .Property("v1", &P::v1)
      .Property<int>(
          "centerAt", [](P& p, const int& v) { p.centerAt = static_cast<TransformCenter>(v != 0); },
          [](const P& p) { return static_cast<int>(p.centerAt); })
      .Property("lifetime", &P::lifetime)
      .Property("tileScale", &P::tileScale)
      .Property("erosionScroll", &P::erosionScroll)
      .Property("widthControlledByCurve", &P::widthControlledByCurve)
      .Property("curving", &P::curving)
      .Property("spread", &P::spread)
      .Property("spreadStartPercentage", &P::spreadStartPercentage)
      .Property("twist", &P::twist)
      .Property("width", &P::width);
}
