#pragma once
// A small position-based cloth over its object's MeshFilter mesh (a banner, a flag, a
// cape). At start it takes a private copy of the mesh, which it rewrites every frame
// (marked dynamic), so the shared mesh and the other objects holding it stay as they
// are; its MeshRenderer draws the copy as any mesh.
//
// The vertices move in world space. Each one carries a pin weight in [0, 1]: 1 holds it
// where the object's node puts its rest position, 0 leaves it free, a weight between pulls
// it that far back after every substep (and makes it that much heavier in the
// constraints). The vertices listed in `pinned` get weight 1; without a list, those of the
// top row (the highest in world space at start) do. Every edge of the mesh's triangles
// keeps its rest length (solverIterations passes, each moving the two ends by stiffness of
// the error, shared by their free weights). Forces: gravity (useGravity),
// externalAcceleration, and each step a random vector whose components are drawn in
// [-1, 1] from a generator seeded with `seed` and scaled by randomAcceleration's; velocity
// loses `damping` of itself per second.
//
// Steps run in LateUpdate on scaled time, kSubstep seconds each; a frame's time is
// banked and at most kMaxSubstepsPerFrame substeps run per frame (the rest is dropped), so
// a zero delta changes nothing and a long frame costs a bounded amount.
// In templates: {"type": "Cloth", "properties": {"externalAcceleration": [0, 0, 2],
//   "randomAcceleration": [1, 1, 1], "damping": 0.5, "pinned": [0, 1, 2]}}.
// Users: render (WindControlledCloth hands it the scene's wind).

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>

#include "platform/Component.h"
#include "platform/SeededRandom.h"

class Mesh;

class Cloth : public Component {
 public:
  static constexpr float kSubstep = 1.0f / 60.0f;
  static constexpr int kMaxSubstepsPerFrame = 4;
  static constexpr float kGravity = -9.81f;

  glm::vec3 externalAcceleration{0.0f};
  glm::vec3 randomAcceleration{0.0f};
  float damping = 0.2f;  // fraction of velocity lost per second
  float stiffness = 1.0f;
  int solverIterations = 4;
  bool useGravity = true;
  int32_t seed = 1;
  // Indices of the vertices held in place; empty: the top row.
  std::vector<int> pinned;

  struct Edge {
    uint32_t a = 0, b = 0;
    float rest = 0.0f;
  };
  // World-space state, one entry per vertex of the mesh copy; empty before start or
  // without a mesh.
  const std::vector<glm::vec3>& positions() const { return mPositions; }
  const std::vector<glm::vec3>& velocities() const { return mVelocities; }
  const std::vector<float>& pinWeights() const { return mPinWeights; }
  const std::vector<Edge>& edges() const { return mEdges; }
  // The copy the filter draws; null before start or without a mesh.
  const std::shared_ptr<Mesh>& mesh() const { return mMesh; }
  uint64_t steps() const { return mSteps; }

  // Runs one substep now (tests; LateUpdate runs them on its own).
  void Step(float dt);

  static void Register();

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  // Where the node puts vertex i at rest.
  glm::vec3 Anchor(size_t i) const;
  void WriteMesh();

  std::shared_ptr<Mesh> mMesh;
  std::vector<glm::vec3> mRestLocal;
  std::vector<glm::vec3> mPositions;
  std::vector<glm::vec3> mPrevious;
  std::vector<glm::vec3> mVelocities;
  std::vector<float> mPinWeights;
  std::vector<Edge> mEdges;
  std::vector<glm::vec3> mLocalScratch;
  SeededRandom mRandom{1};
  float mBanked = 0.0f;
  uint64_t mSteps = 0;
};
