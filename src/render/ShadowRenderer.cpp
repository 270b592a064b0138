/*
 * Builds a capsule around each of a model's two legs and stretches it along every casting light
 * into a shadow volume. Setup must succeed first: it stores the rig and builds the triangle list.
 * Each LateUpdate then shapes the capsules once in model space, and for each light moves the
 * far-side vertices along the rays and writes the shadow's screen position into that leg's
 * material. Each light has its own instance with one child object, mesh and material per leg, made
 * when the light first casts and destroyed when it stops.
 */
#include "render/ShadowRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include "platform/Camera.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/LayerMask.h"
#include "platform/Log.h"
#include "platform/Material.h"
#include "platform/Mesh.h"
#include "platform/MeshFilter.h"
#include "platform/MeshRenderer.h"
#include "platform/Physics.h"
#include "platform/Transform.h"
#include "render/ShadowLight.h"

namespace {

constexpr int kLegRings = ShadowRenderer::numLatitude * 2 + ShadowRenderer::numInsertion;  // 8
// Vertex 0 is the foot pole and 1 the root pole; ring r (2 to 9) of longitude l sits at 8 * l + r.
// Six longitudes give 2 + 6 * 8 = 50. BuildIndices, BuildUnitShape and UpdateBaseMesh all rely on
// this layout.
constexpr int kLegVertexCount = 2 + ShadowRenderer::numLongitude * kLegRings;              // 50
constexpr float kLegPi = 3.14159265358979f;
// The poles sit at the height of the outermost rings (sin 72 degrees): flat end discs.
constexpr float kLegPole = 0.95105654f;
// A leg shorter than this has no direction: it is drawn unrotated, a round blob.
constexpr float kLegShortest = 1e-6f;
// Screen points closer than this make a round spot, not a capsule.
constexpr float kLegSameScreenPoint = 1e-6f;
// Beyond any stage: moving volumes are never culled.
const MeshBounds kLegNeverCulled{glm::vec3(-499.5f), glm::vec3(499.5f)};

// Latitude of ring r (2..9) in tenths of a turn: -72, -36, 0, 0, 0, 0, 36, 72 degrees.
float LegRingLatitude(int ring) {
  // The four zeros are the equator at the foot (ring 4), two rings inserted along the shaft (5 and
  // 6) and the equator at the root (7).
  static constexpr std::array<int, kLegRings> kSteps{-2, -1, 0, 0, 0, 0, 1, 2};
  return static_cast<float>(kSteps[static_cast<size_t>(ring - 2)]) * (2.0f * kLegPi / 10.0f);
}

// The shortest turn of (0, 1, 0) onto the unit vector d; half a turn about X for the
// straight-down leg, where every axis is as short.
glm::quat LegTurnFromUp(const glm::vec3& d) {
  const glm::vec3 up(0.0f, 1.0f, 0.0f);
  const float c = glm::dot(up, d);
  // Straight down, 1 + c and the cross product both go to zero, and normalize would have nothing
  // to work with.
  if (c < -0.999999f) return glm::quat(0.0f, 1.0f, 0.0f, 0.0f);
  const glm::vec3 axis = glm::cross(up, d);
  // Adding 1 to the cosine halves the angle once normalized. For d = (1, 0, 0), c is 0 and the
  // axis (0, 0, -1), giving a quarter turn about -Z that takes up onto +X.
  return glm::normalize(glm::quat(1.0f + c, axis.x, axis.y, axis.z));
}

float LegClamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

void ShadowRenderer::Setup(const ShadowRig& rig) {
  if (!rig.leftFootSocket || !rig.rightFootSocket || !rig.leftThigh || !rig.rightThigh) {
    Log::Warning("ShadowRenderer(Setup): missing required socket from model layout. {0}", rig.name);
    // The failure sticks: a later call with a complete rig returns at the mFailed test.
    mFailed = true;
    mSetUp = false;
    SetEnabled(false);
    return;
  }
  if (mFailed) return;
  mLayout = rig;
  mLayerMask = LayerMask::GetMask({"Default", "CastleScene"});
  mNumVerticesPerLongitude = kLegRings;
  mNumVerticesPerLeg = kLegVertexCount;
  // Both legs share one array of 100 vertices; leg i starts at i * 50.
  mVertices.assign(static_cast<size_t>(numLegs * kLegVertexCount), glm::vec3(0.0f));
  BuildIndices();
  // Set last, as LateUpdate does nothing until the rig, vertices and indices are in place.
  mSetUp = true;
}

void ShadowRenderer::BuildIndices() {
  mIndices.clear();
  // Two end triangles and seven quads per longitude: 6 + 7 * 6 = 48 indices, 288 in all.
  mIndices.reserve(static_cast<size_t>(numLongitude) * 48);
  for (int l = 0; l < numLongitude; ++l) {
    const auto a = static_cast<uint32_t>(kLegRings * l);
    // The modulo closes the tube: the last longitude, 5, joins back to column 0.
    const auto b = static_cast<uint32_t>(kLegRings * ((l + 1) % numLongitude));
    // In all these triangles the cross product of the first two edges points outwards; swapping
    // two corners would turn a face inside out.
    mIndices.insert(mIndices.end(), {0u, b + 2, a + 2});
    mIndices.insert(mIndices.end(), {1u, a + 9, b + 9});
    // Each r joins ring r to ring r + 1, and together they cover 2 to 8. Their order only changes
    // the order of the triangles.
    for (uint32_t r : {4u, 5u, 6u, 2u, 7u, 3u, 8u}) {
      mIndices.insert(mIndices.end(), {a + r, b + r, a + r + 1});
      mIndices.insert(mIndices.end(), {b + r, b + r + 1, a + r + 1});
    }
  }
  mNumIndices = static_cast<int>(mIndices.size());
}

// Makes the unrotated unit shape that UpdateBaseMesh turns, scales and moves for each leg. Rings 4
// to 7 coincide here and are pulled apart there.
void ShadowRenderer::BuildUnitShape() {
  mUniformVectors.assign(kLegVertexCount, glm::vec3(0.0f));
  mBaseNormals.assign(kLegVertexCount, glm::vec3(0.0f));
  mUniformVectors[0] = {0.0f, -kLegPole, 0.0f};
  mUniformVectors[1] = {0.0f, kLegPole, 0.0f};
  // The poles need normals of their own, as their positions are shorter than 1. A ring vertex lies
  // on the unit sphere, so its position serves as its normal too.
  mBaseNormals[0] = {0.0f, -1.0f, 0.0f};
  mBaseNormals[1] = {0.0f, 1.0f, 0.0f};
  for (int l = 0; l < numLongitude; ++l) {
    const float phi = static_cast<float>(l) / static_cast<float>(numLongitude) * 2.0f * kLegPi;
    const float s = std::sin(phi), c = std::cos(phi);
    for (int r = 2; r < 2 + kLegRings; ++r) {
      const float theta = LegRingLatitude(r);
      const glm::vec3 u(s * std::cos(theta), std::sin(theta), c * std::cos(theta));
      const auto j = static_cast<size_t>(kLegRings * l + r);
      mUniformVectors[j] = u;
      mBaseNormals[j] = u;
    }
  }
}

// Works in the model's local space, so the result serves all lights of the frame. Point A is the
// foot, B the thigh.
void ShadowRenderer::UpdateBaseMesh() {
  if (mUniformVectors.empty()) BuildUnitShape();
  const Transform& model = transform();
  const std::array<const GameObject*, numLegs> feet{mLayout.leftFootSocket.Get(), mLayout.rightFootSocket.Get()};
  const std::array<const GameObject*, numLegs> roots{mLayout.leftThigh.Get(), mLayout.rightThigh.Get()};
  const float rF = mLayout.shadowRadiusAtFoot;
  const float rR = mLayout.shadowRadiusAtRoot;
  for (int leg = 0; leg < numLegs; ++leg) {
    const auto i = static_cast<size_t>(leg);
    // A socket destroyed since Setup keeps its last place.
    if (feet[i]) mPointA[i] = model.InverseTransformPoint(feet[i]->transform().position());
    if (roots[i]) mPointB[i] = model.InverseTransformPoint(roots[i]->transform().position());
    const glm::vec3 A = mPointA[i], B = mPointB[i];
    const float length = glm::length(B - A);
    mRotation[i] = length > kLegShortest ? LegTurnFromUp((B - A) / length) : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    const glm::quat& R = mRotation[i];
    glm::vec3* v = &mVertices[i * kLegVertexCount];
    v[0] = R * mUniformVectors[0] * rF + A;
    v[1] = R * mUniformVectors[1] * rR + B;
    for (int l = 0; l < numLongitude; ++l) {
      for (int r = 2; r < 2 + kLegRings; ++r) {
        const auto j = static_cast<size_t>(kLegRings * l + r);
        const glm::vec3 u = R * mUniformVectors[j];
        // Rings 2 to 4 and the foot pole form the end around A, rings 7 to 9 and the root pole the
        // end around B.
        if (r <= 4) {
          v[j] = u * rF + A;
        } else if (r >= 7) {
          v[j] = u * rR + B;
        } else {
          // Ring 5 sits a third of the way from A to B and ring 6 two thirds. With radii 0.1 and
          // 0.2 and a curve value of 0.5, the ring's radius is 0.15.
          const float t = r == 5 ? 1.0f / 3.0f : 2.0f / 3.0f;
          v[j] = u * glm::mix(rF, rR, legCurve.Evaluate(t)) + glm::mix(A, B, t);
        }
      }
    }
  }
}

void ShadowRenderer::LateUpdate() {
  if (!mSetUp) return;
  // Comes before the lights, since ServeLight reads the points, rotations and vertices set here.
  UpdateBaseMesh();
  mReachesGround = false;
  // Marks every instance as unused; ServeLight marks those whose light still casts, and the rest
  // are destroyed below.
  for (PerLightInstance& instance : mInstances) instance.mAlive = false;
  for (const Ref<ShadowLight>& handle : ShadowLight::instances()) {
    ShadowLight* light = handle.Get();
    if (!light || !light->isActiveAndEnabled() || !light->casting()) continue;
    PerLightInstance* found = nullptr;
    for (PerLightInstance& instance : mInstances)
      if (instance.mSource == handle) found = &instance;
    PerLightInstance& instance = found ? *found : CreateInstance(*light);
    ServeLight(instance);
  }
  // Destroying comes before erasing, because an instance refers to its child objects only weakly
  // and dropping the entry would leave them in the scene.
  for (PerLightInstance& instance : mInstances)
    if (!instance.mAlive) DestroyInstance(instance);
  std::erase_if(mInstances, [](const PerLightInstance& instance) { return !instance.mAlive; });
}

// The returned reference points into mInstances, so use it before the list changes again.
ShadowRenderer::PerLightInstance& ShadowRenderer::CreateInstance(ShadowLight& light) {
  PerLightInstance instance;
  instance.mSource = &light;
  // Loaded once and copied for each leg, because ServeLight writes different values into each
  // leg's material.
  const std::shared_ptr<Material> source = Material::Load(kMaterialPath);
  GameObject& self = gameObject();
  for (int leg = 0; leg < numLegs; ++leg) {
    const auto i = static_cast<size_t>(leg);
    GameObject* child = GameObject::Create(fmt::format("_Volume_{0}_{1}", light.gameObject().name(), leg), &self);
    // The child stays at identity under the model, so vertices in the model's local space can go
    // into its mesh as they are.
    child->transform().SetLocalPosition(glm::vec3(0.0f));
    child->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    child->transform().SetLocalScale(glm::vec3(1.0f));
    child->SetLayer(self.layer());
    auto mesh = std::make_shared<Mesh>(child->name());
    mesh->MarkDynamic();
    instance.mVertices[i].assign(kLegVertexCount, glm::vec3(0.0f));
    mesh->SetVertices(instance.mVertices[i]);
    mesh->SetTriangles(mIndices);
    // Without the material file the volume is still counted but casts nothing visible.
    auto material =
        source ? source->Copy(child->name()) : std::make_shared<Material>(child->name(), "Hidden/Invisible");
    if (MeshFilter* filter = child->AddComponent<MeshFilter>()) filter->SetSharedMesh(mesh);
    if (MeshRenderer* renderer = child->AddComponent<MeshRenderer>()) renderer->SetMaterials({material});
    instance.mObjects[i] = child;
    instance.mMesh[i] = std::move(mesh);
    instance.mMaterial[i] = std::move(material);
  }
  mInstances.push_back(std::move(instance));
  return mInstances.back();
}

void ShadowRenderer::ServeLight(PerLightInstance& instance) {
  // Set before the null test, so an instance handed in here survives this frame's clean-up.
  instance.mAlive = true;
  const ShadowLight* light = instance.mSource.Get();
  if (!light) return;
  const Transform& model = transform();
  const glm::mat4 localToWorld = model.localToWorldMatrix();
  const glm::mat4 worldToLocal = model.worldToLocalMatrix();
  const Camera* camera = Camera::main();
  const float rF = mLayout.shadowRadiusAtFoot;
  const float rR = mLayout.shadowRadiusAtRoot;
  // A negative or broken reach from data counts as none.
  const float reach = std::isfinite(volumeExtrusion) ? std::max(volumeExtrusion, 0.0f) : 0.0f;
  // Where a point's shadow lands along the light, and how strong it is there.
  auto ground = [&](const glm::vec3& from, size_t marker, float& alpha) {
    // Foot and thigh ask separately, since a light that is not directional reaches them from
    // different angles.
    const glm::vec3 dir = light->GetLightDir(from);
    RaycastHit hit;
    if (Physics::Raycast(from, dir, hit, reach, mLayerMask, QueryTriggerInteraction::Ignore)) {
      // The shadow fades with the distance from the leg point to the hit: 1 unit gives 0.5, and 2
      // or more give 0.
      alpha = LegClamp01(1.0f - 0.5f * hit.distance);
      mReachesGround = true;
      // Markers 0 and 1 show the feet's hits, 2 and 3 the thighs'.
      if (marker < debugObj.size())
        if (GameObject* o = debugObj[marker].Get()) o->transform().SetPosition(hit.point);
      return hit.point;
    }
    // With no hit, the spot lies at the end of the reach with zero strength, so the leg still has
    // both ends for its screen values.
    alpha = 0.0f;
    return from + dir * reach;
  };
  auto viewport = [&](const glm::vec3& world) {
    // Without a camera every point reads as zero, and so do the radii and the length.
    return camera ? glm::vec2(camera->WorldToViewportPoint(world)) : glm::vec2(0.0f);
  };
  const glm::vec3 cameraRight = camera ? camera->transform().right() : glm::vec3(1.0f, 0.0f, 0.0f);
  for (int leg = 0; leg < numLegs; ++leg) {
    const auto i = static_cast<size_t>(leg);
    const glm::vec3 F = localToWorld * glm::vec4(mPointA[i], 1.0f);
    const glm::vec3 T = localToWorld * glm::vec4(mPointB[i], 1.0f);
    float footAlpha = 0.0f, rootAlpha = 0.0f;
    const glm::vec3 footGround = ground(F, i, footAlpha);
    const glm::vec3 rootGround = ground(T, i + numLegs, rootAlpha);
    const glm::vec2 S = viewport(footGround);
    const glm::vec2 E = viewport(rootGround);
    // The radius on screen is measured by shifting the ground point by rF along the camera's right
    // and projecting it again: 0.50 against 0.52 across the view gives 0.02.
    const float footRadius = glm::length(viewport(footGround + cameraRight * rF) - S);
    const float rootRadius = glm::length(viewport(rootGround + cameraRight * rR) - E);
    const glm::vec2 toRoot = E - S;
    const float length = glm::length(toRoot);
    // For coinciding spots a fixed direction avoids dividing by zero, and the length is passed as
    // 0.
    const glm::vec2 dir = length > kLegSameScreenPoint ? toRoot / length : glm::vec2(1.0f, 0.0f);
    Material& material = *instance.mMaterial[i];
    material.SetColor("_RadiusAndAlpha", {footRadius, rootRadius, footAlpha, rootAlpha});
    material.SetColor("_Start", {S.x, S.y, 0.0f, 0.0f});
    material.SetColor("_DirAndLen", {dir.x, dir.y, length > kLegSameScreenPoint ? length : 0.0f, 0.0f});

    std::vector<glm::vec3>& out = instance.mVertices[i];
    out.resize(kLegVertexCount);
    const glm::quat& R = mRotation[i];
    for (size_t j = 0; j < kLegVertexCount; ++j) {
      // The normal is not made unit length again, as only the sign of its dot product is used.
      const glm::vec3 n = glm::vec3(localToWorld * glm::vec4(R * mBaseNormals[j], 0.0f));
      glm::vec3 p = localToWorld * glm::vec4(mVertices[i * kLegVertexCount + j], 1.0f);
      const glm::vec3 d = light->GetLightDir(p);
      // A normal pointing along the ray marks the side away from the light. That side moves by the
      // full reach while the other stays, and the triangles between them stretch into the volume's
      // walls. With light straight down and an upright leg, the foot pole moves down and the root
      // pole stays.
      if (glm::dot(n, d) > 0.0f) p += d * reach;
      out[j] = glm::vec3(worldToLocal * glm::vec4(p, 1.0f));
    }
    if (Mesh* mesh = instance.mMesh[i].get()) {
      // The swap gets scratch lists, refilled each time, so it cannot disturb mIndices, which all
      // legs and lights share.
      mMeshVertices.assign(out.begin(), out.end());
      mMeshTriangles.assign(mIndices.begin(), mIndices.end());
      mMeshUVs.clear();
      mMeshColors.clear();
      mesh->SwapGeometry(mMeshVertices, mMeshUVs, mMeshColors, mMeshTriangles, kLegNeverCulled);
    }
  }
}

// Leaves the entry itself in mInstances; callers erase it afterwards.
void ShadowRenderer::DestroyInstance(PerLightInstance& instance) {
  for (Ref<GameObject>& o : instance.mObjects) {
    if (GameObject* object = o.Get()) Object::Destroy(object);
    o = nullptr;
  }
  for (auto& mesh : instance.mMesh) mesh.reset();
  for (auto& material : instance.mMaterial) material.reset();
}

// A disabled shadow shows nothing; it builds its volumes again when enabled.
void ShadowRenderer::OnDisable() {
  mReachesGround = false;
  for (PerLightInstance& instance : mInstances) DestroyInstance(instance);
  // mSetUp and the rig stay, which lets the next LateUpdate after enabling create the instances
  // anew.
  mInstances.clear();
}

void ShadowRenderer::OnDestroy() {
  mReachesGround = false;
  // If OnDisable has already emptied the list, there is nothing left to visit.
  for (PerLightInstance& instance : mInstances) DestroyInstance(instance);
  mInstances.clear();
}

void ShadowRenderer::SetLegCurve(const nlohmann::ordered_json& keys) {
  // Keys are gathered in a local curve that replaces legCurve only after all have passed, so one
  // bad key changes nothing. An empty list passes and leaves a curve without keys.
  AnimationCurve curve;
  if (!keys.is_array()) {
    Log::Warning("ShadowRenderer: legCurve is not a list of keys; the curve stays as it was");
    return;
  }
  for (const auto& key : keys) {
    if (!key.is_array() || key.size() != 4 ||
        !std::all_of(key.begin(), key.end(), [](const auto& v) { return v.is_number(); })) {
      Log::Warning("ShadowRenderer: a legCurve key is not [time, value, in, out]; the curve stays as it was");
      return;
    }
    curve.AddKey({key[0].get<float>(), key[1].get<float>(), key[2].get<float>(), key[3].get<float>()});
  }
  legCurve = std::move(curve);
}

// Writes keys in the order SetLegCurve reads them, so its output can be fed back in.
nlohmann::ordered_json ShadowRenderer::LegCurveJson() const {
  nlohmann::ordered_json keys = nlohmann::ordered_json::array();
  for (const Keyframe& k : legCurve.keys()) keys.push_back({k.time, k.value, k.inTangent, k.outTangent});
  return keys;
}

void ShadowRenderer::Register() {
  auto r = ComponentRegistry::Register<ShadowRenderer>("ShadowRenderer");
  r.Property("volumeExtrusion", &ShadowRenderer::volumeExtrusion)
      .Property<nlohmann::ordered_json>("legCurve", &ShadowRenderer::SetLegCurve, &ShadowRenderer::LegCurveJson);
  // "debugObj0" .. "debugObj3": the markers by relative path (an unset one stays empty).
  for (size_t i = 0; i < 2 * static_cast<size_t>(numLegs); ++i)
    r.Property<Ref<GameObject>>(
        "debugObj" + std::to_string(i),
        [i](ShadowRenderer& c, const Ref<GameObject>& v) {
          // Grows only as far as needed: setting debugObj2 first makes three entries, the first
          // two empty.
          if (c.debugObj.size() <= i) c.debugObj.resize(i + 1);
          c.debugObj[i] = v;
        },
        [i](const ShadowRenderer& c) { return i < c.debugObj.size() ? c.debugObj[i] : Ref<GameObject>(); });
}
