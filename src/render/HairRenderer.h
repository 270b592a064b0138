#pragma once
// HairRenderer: strand hair on a model object that carries a MeshFilter. At start-up it
// swaps the filter's mesh for a private dynamic copy and starts a RenderWorker; every
// completed main-thread frame the worker runs one simulation tick (springs to the rest
// pose, a constant force such as gravity, a randomly flipping sway, fixed segment
// lengths, capsule colliders between nodes of the model, weighted skinning), and the
// main thread copies the latest tick's vertices and normals into the mesh in its late
// update. On destruction the filter gets its mesh back and the worker is stopped and
// joined before anything it reads is freed.
//
// Threads: the worker reads the joints, strands, vertex influences and the colliders'
// authored settings, which nothing changes after start-up. This frame's matrices, frame
// time and collider positions are written by the main thread under mColliderLock and
// copied out by the worker at the start of each tick; the output arrays are guarded by
// mVertexLock. The two locks are never held together. The frame counters and the end
// flag are atomics.
//
// Bad data never crashes: no filter or mesh, or influences that do not fit the mesh or
// the strands, log one warning and the component does nothing; a sweeping collider
// whose end shares no ancestor with the hair node is used without its sweep, one whose
// end node is missing is left out.
// Template: "strands", "colliders", "vertices", "meshAsset" and "debugObjTemplate"
// (docs/hair.md).

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/Color32.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "render/HairStrands.h"

class GameObject;
class Mesh;
class MeshFilter;
class RenderWorker;
class SeededRandom;
class Template;

class HairRenderer : public Component {
 public:
  static constexpr int maxInfluences = Vertex::kMaxInfluences;
  static constexpr float kMaxFrameTime = 0.03333f;

  HairRenderer();
  ~HairRenderer() override;

  // Authored data, set before start-up and never resized afterwards.
  std::vector<Strand> mStrands;
  std::vector<Vertex> mVertexInfo;
  std::vector<ColliderInfo> mColliders;
  // When set, sweeping colliders show markers cloned from it at their stations.
  std::shared_ptr<const Template> debugObjTemplate;
  std::string mDebugObjTemplatePath;  // its resource path, when a template named it
  // A glTF model whose first mesh the filter takes when it holds none at start-up (the
  // sample heroes' hair). It loads only while a renderer draws: a headless run has
  // nothing to show, and the hair then stays idle at no cost.
  std::string meshBundle = "model/mesh";
  std::string meshAsset;

  // One simulation tick of dt seconds: takes this frame's matrices and collider
  // positions, moves every strand and skins the mesh into the output arrays. The
  // worker's body; benchmarks and tests call it directly on a component whose worker
  // is not running. A dt of 0 or less (a paused game) is skipped.
  void TickAnimation(float deltaTime);

  // t of pos along the capsule axis, as a share of colLen in [0, 1]; 0 for an axis
  // of no length (the capsule acts as a sphere at end A).
  static float PositionToColliderProjection(const glm::vec3& pos, const glm::vec3& centerA, const glm::vec3& colDir,
                                            float colLen);
  // Resolves one joint against one capsule pose: puts a joint inside the hard radius on
  // its surface (when the capsule denies) and returns the push weight 1 - q / s², with
  // q the squared distance before the move and s the soft radius there.
  static float UpdateJointAgainstCollider(Joint& joint, const ColliderInfo& col, const glm::vec3& centerA,
                                          const glm::vec3& colDir, float colLen);
  // Stations of a sweep whose ends travelled lenA and lenB: about four per radius of
  // travel, at least two, at most mMaxSweepSteps. A radius of 0 or less gives two.
  static int SweepStationCount(const ColliderInfo& col, float lenA, float lenB);
  // b when a is b or lies beneath it; else the lowest ancestor of a that b lies
  // beneath (or is); null when there is none.
  static GameObject* FirstCommonAncestor(GameObject* a, GameObject* b);

  // The generated mesh (null before start-up, after clean-up and when the data failed).
  const std::shared_ptr<Mesh>& generatedMesh() const { return mMesh; }
  bool running() const { return mWorkerThread != nullptr; }

  static void Register();

 protected:
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  friend class HairRendererTestAccess;

  // What a tick reads of the main thread's frame, copied as one set.
  struct FrameInputs {
    glm::mat4 l2w{1.0f};
    glm::mat4 w2l{1.0f};
    glm::mat4 lastL2W{1.0f};
    float frameTime = 0.0f;
  };
  struct ColliderPose {
    glm::vec3 rootA{0.0f}, rootB{0.0f}, ancestorA{0.0f}, ancestorB{0.0f};
  };

  bool ValidateData(const MeshFilter* filter);
  void InitializeJoints();
  void InitializeColliders();
  void GenerateMesh();
  void RevertMesh();
  void UpdateMatrices();
  void UpdateColliderInfo();
  void UpdateMesh();
  void UpdateDebugger();
  void DestroyDebugMarkers(ColliderInfo& col);
  void WorkerThreadEntryPoint();
  void StopWorker();

  // Worker side of a tick.
  void TakeFrameInputs();
  void Simulate(float dt);
  void StageForces(float dt);
  void StageSegments();
  void StageIntegrate(float dt);
  void StageColliders();
  void SweepCollider(const ColliderInfo& col, const ColliderPose& pose, const glm::vec3& push);
  void ResolveJoints(const ColliderInfo& col, const glm::vec3& a, const glm::vec3& dir, float len,
                     const glm::vec3& push);
  void StageLocalFrames();
  void StageSkin();

  // Main-thread state.
  GameObject* mCachedTransform = nullptr;  // the component's own node (lives as long as it)
  Ref<MeshFilter> mFilter;
  std::shared_ptr<Mesh> mMesh;
  std::shared_ptr<Mesh> mRefMesh;
  std::vector<glm::vec3> mMeshScratch;
  std::vector<glm::vec2> mMeshUv;
  std::vector<Color32> mMeshColors;
  std::vector<uint32_t> mMeshTriangles;
  bool mFailed = false;

  // Written by the main thread under mColliderLock (with the colliders' positions).
  std::mutex mColliderLock;
  glm::mat4 mMatrixL2W{1.0f};
  glm::mat4 mMatrixW2L{1.0f};
  glm::mat4 mLastFrameL2W{1.0f};
  float mFrameTime = 0.0f;
  // Collider i takes part in the tick (its end nodes exist), sweeping or not; fixed at start-up.
  std::vector<uint8_t> mColliderUsed;
  std::vector<uint8_t> mColliderSweeps;

  // Output of the latest tick (mVertexLock).
  std::mutex mVertexLock;
  std::vector<glm::vec3> mVertices;
  std::vector<glm::vec3> mNormals;

  // Worker-only.
  FrameInputs mTick;
  std::vector<ColliderPose> mTickColliders;
  std::unique_ptr<SeededRandom> mRandom;
  int32_t mFrameCountWorkerThread = 0;
  // Tests: called with k after stage k of a tick (1 to 5) and with 6 before the skinning.
  std::function<void(int stage)> mTickProbe;

  std::atomic<bool> mWorkEnded{false};
  std::atomic<int32_t> mFrameCountMainThread{0};
  // Last, so that it is stopped (and its thread joined) before any member above goes.
  std::unique_ptr<RenderWorker> mWorkerThread;
};
