#pragma once
// DecalVolume: what the three decal volumes share. Each builds one closed mesh standing
// upright on its local y axis, centred on the origin (y from -height/2 to +height/2), and
// hands it to the MeshFilter of its object (one is added when missing); the object's
// MeshRenderer then draws it with a decal material ("Effects/DecalVolume" or
// "Effects/DecalVolumeAdditive"), which tints the scene surfaces lying inside the volume.
// Every frame the shape is brought up to date: a new resolution replaces the mesh, a
// changed height or radius moves its vertices (compared approximately, so float noise
// rebuilds nothing). The mesh has fixed bounds of 999 on each axis, so it is never culled,
// and is marked dynamic; it dies with the component.
// A resolution below the member's least (1, the fan 2) is read as that least, one above
// kMaximumResolution as that, with one warning per component: bad data never asks for
// more memory than a smooth ring needs.
// Users: render (DecalVolumeCylinder, DecalVolumeCylinderShell, DecalVolumeFanShell).

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/Color32.h"
#include "platform/Component.h"

class Mesh;

class DecalVolume : public Component {
 public:
  static constexpr int kMaximumResolution = 1024;

  int resolution = 16;
  float height = 1.0f;

  // The mesh last built; null before the first frame.
  const std::shared_ptr<Mesh>& mesh() const { return mMesh; }
  // The segment count the mesh was built for.
  int builtResolution() const { return mResolution; }
  // The horizontal unit vectors (cos a, 0, sin a), one per segment.
  const std::vector<glm::vec3>& directions() const { return mUniformDirection; }

 protected:
  void Update() override;
  void OnDestroy() override { DestroyMesh(); }

  virtual int MinimumResolution() const { return 1; }
  // Whether a shape value differs from the one the mesh was last built with.
  virtual bool ShapeChanged() const = 0;
  // Brings the mesh up to date (creating it through CreateMesh when there is none).
  virtual void Rebuild() = 0;

  // The direction table around the full circle: a0 = 0, each next 2 pi / n further,
  // summed step by step.
  void FillRingDirections(int n);
  // The shell layout of the ring and the fan: for segment j, vertices 4j..4j+3 are
  // outer-bottom, inner-bottom, outer-top, inner-top along direction j.
  void PlaceShellVertices(float innerRadius, float outerRadius);
  // A new dynamic mesh with the triangles, bounds of 999, given to the object's MeshFilter.
  void CreateMesh(std::vector<uint32_t> triangles);
  // Writes the vertex positions and colours (empty: none) into the mesh.
  void Upload(const std::vector<glm::vec3>& vertices, const std::vector<Color32>& colors);
  void DestroyMesh();

  std::shared_ptr<Mesh> mMesh;
  int mResolution = 0;
  float mHeight = 0.0f;
  std::vector<glm::vec3> mVertices;
  std::vector<Color32> mColors;
  std::vector<glm::vec3> mUniformDirection;

 private:
  std::vector<uint32_t> mTriangles;
  bool mWarnedResolution = false;
};
