/*
 * Simulates the vertices of a mesh as points in world space and writes them back to a private
 * copy. Start builds the state: the copy, the pin weights and the edge list the solver walks.
 * LateUpdate cuts the frame's time into fixed substeps; each moves the vertices by velocity, pulls
 * the edges towards rest length and derives new velocities from the result. The mesh is rewritten
 * once, after the frame's last substep.
 */
#include "platform/Cloth.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <nlohmann/json.hpp>

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Mesh.h"
#include "platform/MeshFilter.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace {

// Vertices within this height of the highest one make the top row.
constexpr float kTopRowTolerance = 1e-3f;

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

void Cloth::Start() {
  MeshFilter* filter = gameObject().GetComponent<MeshFilter>();
  const std::shared_ptr<Mesh> source = filter ? filter->sharedMesh() : nullptr;
  if (!source || source->vertices().empty()) {
    Log::Warning("Cloth on {0}: no mesh to move", gameObject().name());
    // mMesh stays null, so LateUpdate and Step return at once.
    return;
  }
  mMesh = std::make_shared<Mesh>(source->name() + " (Cloth)");
  mMesh->SetVertices(source->vertices());
  mMesh->SetNormals(source->normals());
  mMesh->SetUv(source->uv());
  mMesh->SetColors(source->colors());
  for (int s = 0; s < source->subMeshCount(); ++s) mMesh->SetTriangles(source->triangles(s), s);
  mMesh->MarkDynamic();
  filter->SetSharedMesh(mMesh);

  mRestLocal = source->vertices();
  const size_t n = mRestLocal.size();
  mPositions.resize(n);
  for (size_t i = 0; i < n; ++i) mPositions[i] = Anchor(i);
  mPrevious = mPositions;
  mVelocities.assign(n, glm::vec3(0.0f));
  mLocalScratch.resize(n);

  mPinWeights.assign(n, 0.0f);
  if (!pinned.empty()) {
    // Indices outside the mesh are ignored. A list holding only such indices pins nothing, since
    // the top row is used only for an empty list.
    for (int i : pinned)
      if (i >= 0 && static_cast<size_t>(i) < n) mPinWeights[static_cast<size_t>(i)] = 1.0f;
  } else {
    float top = mPositions[0].y;
    for (const glm::vec3& p : mPositions) top = std::max(top, p.y);
    for (size_t i = 0; i < n; ++i)
      if (mPositions[i].y >= top - kTopRowTolerance) mPinWeights[i] = 1.0f;
  }

  // Each triangle edge once, in index order, so runs are the same on every machine.
  std::vector<std::pair<uint32_t, uint32_t>> pairs;
  for (int s = 0; s < source->subMeshCount(); ++s) {
    const std::vector<uint32_t>& t = source->triangles(s);
    for (size_t k = 0; k + 2 < t.size(); k += 3) {
      const uint32_t v[3] = {t[k], t[k + 1], t[k + 2]};
      // Step indexes the vertex arrays through the edges without a check, so a triangle with an
      // index out of range adds no edges.
      if (v[0] >= n || v[1] >= n || v[2] >= n) continue;
      for (int e = 0; e < 3; ++e) {
        const uint32_t a = v[e], b = v[(e + 1) % 3];
        // Ordering the ends makes a shared edge equal from both sides: triangles 0,1,2 and 2,1,3
        // both give (1, 2), which unique keeps once.
        if (a != b) pairs.emplace_back(std::min(a, b), std::max(a, b));
      }
    }
  }
  std::sort(pairs.begin(), pairs.end());
  pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
  mEdges.clear();
  mEdges.reserve(pairs.size());
  // Rest lengths are measured in world space, so they include the object's scale at start.
  for (const auto& [a, b] : pairs) mEdges.push_back({a, b, glm::distance(mPositions[a], mPositions[b])});

  mRandom = SeededRandom(seed);
  mBanked = 0.0f;
}

glm::vec3 Cloth::Anchor(size_t i) const { return transform().TransformPoint(mRestLocal[i]); }

void Cloth::LateUpdate() {
  if (!mMesh) return;
  const float dt = Time::deltaTime();
  if (!(dt > 0.0f) || !std::isfinite(dt)) return;
  mBanked += dt;
  int run = 0;
  // A 0.04 s frame runs two substeps and leaves about 0.0067 s banked; a 0.1 s frame runs four.
  while (mBanked >= kSubstep && run < kMaxSubstepsPerFrame) {
    Step(kSubstep);
    mBanked -= kSubstep;
    ++run;
  }
  // Time past the substeps a frame may run is dropped, not owed to later frames.
  if (run == kMaxSubstepsPerFrame) mBanked = 0.0f;
  if (run > 0) WriteMesh();
}

void Cloth::Step(float dt) {
  if (!mMesh || !(dt > 0.0f)) return;
  const size_t n = mPositions.size();
  glm::vec3 random(0.0f);
  // One draw per axis is made even when randomAcceleration is zero, so the generator advances
  // equally every step.
  for (int c = 0; c < 3; ++c) random[c] = static_cast<float>(mRandom.NextDouble() * 2.0 - 1.0) * randomAcceleration[c];
  glm::vec3 acceleration = externalAcceleration + random;
  if (useGravity) acceleration.y += kGravity;
  if (!Finite(acceleration)) acceleration = glm::vec3(0.0f);
  const float keep = std::clamp(1.0f - damping * dt, 0.0f, 1.0f);

  for (size_t i = 0; i < n; ++i) {
    mPrevious[i] = mPositions[i];
    if (mPinWeights[i] >= 1.0f) {
      // Fully pinned vertices follow the node before the edges are solved, so their neighbours are
      // pulled towards its current pose.
      mPositions[i] = Anchor(i);
      continue;
    }
    mVelocities[i] = (mVelocities[i] + acceleration * dt) * keep;
    mPositions[i] += mVelocities[i] * dt;
  }

  const float k = std::clamp(stiffness, 0.0f, 1.0f);
  const int iterations = std::clamp(solverIterations, 1, 64);
  for (int it = 0; it < iterations; ++it) {
    for (const Edge& e : mEdges) {
      const float wa = 1.0f - mPinWeights[e.a];
      const float wb = 1.0f - mPinWeights[e.b];
      const float w = wa + wb;
      // Both ends are fully pinned: neither may move, and w is a divisor below.
      if (w <= 0.0f) continue;
      const glm::vec3 d = mPositions[e.b] - mPositions[e.a];
      const float length = glm::length(d);
      if (length <= 1e-6f) continue;
      // With rest 1, length 1.2 and stiffness 1, two free ends (w = 2) move 0.1 each; if one is
      // pinned (w = 1), the other moves the whole 0.2.
      const glm::vec3 correction = d * ((length - e.rest) / length * k / w);
      mPositions[e.a] += correction * wa;
      mPositions[e.b] -= correction * wb;
    }
  }

  for (size_t i = 0; i < n; ++i) {
    const float pin = mPinWeights[i];
    if (pin > 0.0f) mPositions[i] += (Anchor(i) - mPositions[i]) * std::min(pin, 1.0f);
    if (!Finite(mPositions[i])) mPositions[i] = Anchor(i);
    // Velocity comes from the distance really moved, so edge and pin corrections carry into the
    // next step. This needs mPrevious saved before the vertex moves.
    mVelocities[i] = (mPositions[i] - mPrevious[i]) / dt;
  }
  ++mSteps;
}

void Cloth::WriteMesh() {
  const glm::mat4 toLocal = transform().worldToLocalMatrix();
  for (size_t i = 0; i < mPositions.size(); ++i) mLocalScratch[i] = glm::vec3(toLocal * glm::vec4(mPositions[i], 1.0f));
  mMesh->SetVertices(mLocalScratch);
  mMesh->RecalculateNormals();
}

void Cloth::Register() {
  ComponentRegistry::Register<Cloth>("Cloth")
      .Property("externalAcceleration", &Cloth::externalAcceleration)
      .Property("randomAcceleration", &Cloth::randomAcceleration)
      .Property("damping", &Cloth::damping)
      .Property("stiffness", &Cloth::stiffness)
      .Property("solverIterations", &Cloth::solverIterations)
      .Property("useGravity", &Cloth::useGravity)
      .Property("seed", &Cloth::seed)
      .Property<nlohmann::ordered_json>(
          "pinned",
          [](Cloth& c, const nlohmann::ordered_json& v) {
            // Entries are collected apart, so one bad element leaves the old list whole. An empty
            // array is valid and clears it.
            std::vector<int> list;
            bool valid = v.is_array();
            for (const auto& e : v) {
              if (!valid) break;
              valid = e.is_number_integer();
              if (valid) list.push_back(e.get<int>());
            }
            if (valid) c.pinned = std::move(list);
            else Log::Warning("Cloth on {0}: pinned is not a list of vertex indices, kept", c.gameObject().name());
          },
          [](const Cloth& c) { return nlohmann::ordered_json(c.pinned); });
}
