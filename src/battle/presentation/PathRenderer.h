#pragma once
// A short-lived curved ribbon between two points (lightning arc, beam, slash trail).
// Each Setup picks a random bend (unseeded generator), builds a cubic Bezier curve
// through the two points and turns it into a camera-facing strip of 16 cross-sections
// (32 vertices, 90 indices), which then scrolls and erodes its texture over `lifetime`
// scaled seconds before the object's renderer is switched off. The strip is built once
// per Setup and does not follow later camera moves. The mesh data is kept here; when a
// renderer draws, each Setup also copies the strip into the object's MeshFilter (with a
// glowing additive material when the object's mesh renderer has none), so beams and
// arcs show.
// Users: battle/abilities, battle/ultras (arcs between a caster's socket and a target).

#include <array>
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/AnimationCurve.h"
#include "platform/BlockRecycler.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

class Renderer;

class PathRenderer : public Component {
 public:
  // Ribbons come and go with every arc: their memory and their mesh's storage are reused.
  static void* operator new(std::size_t size) { return SharedBlockRecycler().Take(size); }
  static void operator delete(void* block, std::size_t size) noexcept { SharedBlockRecycler().Give(block, size); }
  ~PathRenderer() override;

  enum class TransformCenter : int32_t { AtBegin = 0, AtEnd = 1 };
  static constexpr int numSamples = 16;

  // The ribbon's mesh, in the object's local space.
  struct Mesh {
    std::vector<glm::vec3> vertices;  // 2i and 2i + 1 on either side of cross-section i
    std::vector<glm::vec4> uv0;       // (u along, v across, 0, 0)
    std::vector<glm::vec4> uv1;       // (erosion scroll x, y, 0, erosion)
    std::vector<uint16_t> indices;    // quads (2i, 2i+2, 2i+3), (2i, 2i+3, 2i+1)
    glm::vec3 boundsMin{0.0f};
    glm::vec3 boundsMax{0.0f};
  };

  glm::vec3 v0{0.0f, 0.0f, 0.0f};  // end points of the V key (a test aid)
  glm::vec3 v1{0.0f, 0.0f, 1.0f};
  TransformCenter centerAt = TransformCenter::AtBegin;
  float lifetime = 2.0f;
  AnimationCurve scroll = AnimationCurve::FromPoints({{0.0f, 1.0f}, {1.0f, -1.0f}});
  float tileScale = 1.0f;
  AnimationCurve erosion = AnimationCurve::FromPoints({{0.0f, 0.0f}, {1.0f, 1.0f}});
  glm::vec2 erosionScroll{0.0f, 0.0f};
  bool widthControlledByCurve = false;
  AnimationCurve widthOverPath = AnimationCurve::FromPoints({{0.0f, 1.0f}, {1.0f, 1.0f}});
  float curving = 3.0f;
  float spread = 0.0f;  // degrees
  float spreadStartPercentage = 0.0f;
  float twist = 0.0f;
  float width = 0.5f;

  // Setup with world up as the reference up direction.
  void Setup(const glm::vec3& from, const glm::vec3& to);
  // Builds a new path and shows it for `lifetime` seconds. Callers pass distinct points;
  // a path along `up` (or one without length) still gets finite vertices.
  void Setup(const glm::vec3& from, const glm::vec3& to, const glm::vec3& up);
  void UpdateVertices();

  static glm::vec3 Bezier3(float t, const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3);
  static glm::vec3 BezierTangent3(float t, const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2,
                                  const glm::vec3& p3);

  bool playing() const { return mPlaying; }
  float age() const { return mAge; }
  const std::array<glm::vec3, 4>& controlPoints() const { return mBezier; }
  // Null before the first Setup; the same mesh afterwards.
  const Mesh* mesh() const { return mHasMesh ? &mMesh : nullptr; }

  static void Register();

 protected:
  void Awake() override;
  void Update() override;

 private:
  void UpdateTexcoords();
  void ShowRibbon();

  Mesh mMesh;
  bool mHasMesh = false;
  Ref<Renderer> mMeshRenderer;
  std::array<glm::vec3, 4> mBezier{};
  std::array<glm::vec3, numSamples> mSamples{};
  glm::vec3 mDirection{0.0f, 0.0f, 1.0f};
  Ref<GameObject> mCameraTransform;
  bool mPlaying = false;
  float mAge = 0.0f;
  // What the texcoords were last written from (scroll, erosion, tileScale, erosionScroll).
  struct Texcoords {
    float scroll, erosion, tileScale, erosionX, erosionY;
  };
  Texcoords mTexcoords{};
  bool mTexcoordsKept = false;
};
