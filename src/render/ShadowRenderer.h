#pragma once
// ShadowRenderer: the soft shadow a hero's two legs cast on the ground, one per shadow
// light (ShadowLight::instances). Each leg is a capsule from its foot socket (radius
// shadowRadiusAtFoot) to its thigh root (shadowRadiusAtRoot): six strips around, three
// rings on each end (flat discs at the poles) and two rings inserted along the leg whose
// radius follows legCurve. Per light and leg the capsule's vertices that face away from
// the light are pushed volumeExtrusion along the light's direction, and the volume is
// drawn by a child object "_Volume_{light}_{leg}" with its own copy of the material
// "Materials/M_CharacterShadow". Rays from the foot and the thigh root along the light
// (volumeExtrusion long, on "Default" and "CastleScene") find where their shadows land;
// the material receives those ground points in viewport coordinates ("_Start" the foot,
// "_DirAndLen" the unit direction and length to the thigh root), their screen radii and
// their strengths ("_RadiusAndAlpha": foot radius, root radius, foot alpha, root alpha;
// an alpha is 1 on the ground, 0 at two units above it or with no ground in reach).
// The shader darkens only the ground inside the volume with a soft capsule between the
// two points.
//
// Vertex layout of one leg (50): 0 the foot pole, 1 the thigh pole, then for strip l
// (0..5) and ring r (2..9) index 8l + r: rings 2-4 the foot end, 5-6 inserted, 7-9 the
// thigh end. Leg 0 is the left leg, leg 1 the right; both share one list of 288 indices.
//
// The rig (PawnModelLayout, above this library) calls Setup with a ShadowRig. A rig
// missing one of the four sockets logs a warning and leaves the component disabled for
// good. A light that is disabled, switched off or destroyed loses its volumes at the end
// of the next frame's update; a disabled component drops all of its volumes at once. Main thread only, in the late
// phase after the rig moved. Template: {"type": "ShadowRenderer", "properties": {"volumeExtrusion": 5,
//   "legCurve": [[0, 0, 0, 0], [1, 1, 1.3, 1.3]]}} (keys: time, value, in, out tangent).
// Users: battle/presentation (PawnModelLayout).

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "platform/AnimationCurve.h"
#include "platform/Color32.h"
#include "platform/Component.h"
#include "platform/Ref.h"

class GameObject;
class Material;
class Mesh;
class ShadowLight;

// What a model rig hands the shadow: its leg sockets, the capsule radii (world units)
// and its object's name for warnings.
struct ShadowRig {
  Ref<GameObject> leftFootSocket;
  Ref<GameObject> rightFootSocket;
  Ref<GameObject> leftThigh;
  Ref<GameObject> rightThigh;
  float shadowRadiusAtFoot = 0.1f;
  float shadowRadiusAtRoot = 0.2f;
  std::string name;
};

class ShadowRenderer : public Component {
 public:
  static constexpr int numLegs = 2;
  static constexpr int numLongitude = 6;
  static constexpr int numLatitude = 3;
  static constexpr int numInsertion = 2;
  static constexpr const char* kMaterialPath = "Materials/M_CharacterShadow";

  float volumeExtrusion = 5.0f;
  AnimationCurve legCurve{{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.3f, 1.3f}};
  // Markers for tuning (templates: "debugObj0" .. "debugObj3"): marker i follows leg i's
  // foot ground point, marker i + 2 its thigh ground point.
  std::vector<Ref<GameObject>> debugObj;

  struct PerLightInstance {
    Ref<ShadowLight> mSource;
    std::array<Ref<GameObject>, numLegs> mObjects;
    std::array<std::shared_ptr<Mesh>, numLegs> mMesh;
    std::array<std::shared_ptr<Material>, numLegs> mMaterial;
    std::array<std::vector<glm::vec3>, numLegs> mVertices;
    bool mAlive = false;
  };

  void Setup(const ShadowRig& rig);

  bool isSetUp() const { return mSetUp; }
  int numVerticesPerLongitude() const { return mNumVerticesPerLongitude; }
  int numVerticesPerLeg() const { return mNumVerticesPerLeg; }
  const std::vector<glm::vec3>& vertices() const { return mVertices; }
  const std::vector<glm::vec3>& baseNormals() const { return mBaseNormals; }
  const std::vector<uint32_t>& indices() const { return mIndices; }
  const std::vector<PerLightInstance>& perLightInstances() const { return mInstances; }
  int layerMask() const { return mLayerMask; }
  // True when a ground ray of the last update met the ground: the shadow shows somewhere.
  bool reachesGround() const { return mReachesGround; }
  const std::array<glm::quat, numLegs>& legRotations() const { return mRotation; }

  static void Register();

 protected:
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void BuildIndices();
  void BuildUnitShape();
  void UpdateBaseMesh();
  void ServeLight(PerLightInstance& instance);
  PerLightInstance& CreateInstance(ShadowLight& light);
  static void DestroyInstance(PerLightInstance& instance);
  void SetLegCurve(const nlohmann::ordered_json& keys);
  nlohmann::ordered_json LegCurveJson() const;

  bool mSetUp = false;
  bool mFailed = false;
  bool mReachesGround = false;
  int mNumVerticesPerLongitude = 0;
  int mNumVerticesPerLeg = 0;
  std::vector<glm::vec3> mVertices;
  std::vector<glm::vec3> mBaseNormals;
  int mNumIndices = 0;
  std::vector<uint32_t> mIndices;
  ShadowRig mLayout;
  std::vector<glm::vec3> mUniformVectors;
  std::vector<PerLightInstance> mInstances;
  std::array<glm::vec3, numLegs> mPointA{};
  std::array<glm::vec3, numLegs> mPointB{};
  std::array<glm::quat, numLegs> mRotation{glm::quat(1.0f, 0.0f, 0.0f, 0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f)};
  int mLayerMask = 0;
  // Lists handed to the meshes each frame (they hand back the ones they held).
  std::vector<glm::vec3> mMeshVertices;
  std::vector<glm::vec2> mMeshUVs;
  std::vector<Color32> mMeshColors;
  std::vector<uint32_t> mMeshTriangles;
};
