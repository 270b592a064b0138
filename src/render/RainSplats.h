#pragma once
// RainSplats: raindrops bursting on the ground in front of the camera. `rate` times a
// second it casts a ray from the camera through a random point of its view, at most 64
// units, against the "Default" and "Walkable" layers; where the ray meets a surface (with
// dependOnNormal, one facing upwards: normal . up > 0.8) a splash starts 0.1 above the hit,
// lives a random `lifetime`, faces the camera and runs once through the tileX x tileY
// sprite sheet (left to right, top row first). Far splashes are drawn larger: the size
// factor goes from 0.1 at 5 units or nearer to 1.1 at 30 or farther. Thirty slots; an
// attempt that misses, or finds every slot taken, is dropped.
//
// All splashes are one dynamic mesh in world space (four vertices a slot, bounds of 999),
// rebuilt and drawn every frame with Graphics::DrawMesh on the object's layer; a splash
// started in a frame is first drawn in the next, aged by that frame's time.
// Bad data never stops it: tiles below 1 count as 1 (warned once), a lifetime of 0 shows
// the last cell once; without a camera it warns and disables itself.
// Template: {"type": "RainSplats", "properties": {"rate": 40, "material": "Particles/Alpha
//   Blended", "texture": "fx/rain_splash", "lifetime": [0.2, 0.35], "startSize": [0.3, 0.6],
//   "tileX": 4, "tileY": 2, "alpha": [0.5, 0.9], "dependOnNormal": true}}
// `material` is a shader name or a material's resource path; `texture`, a standalone
// texture of the art, becomes its "_MainTex" once the art holds it (the splashes are not
// drawn before).
// Users: zone atmospheres and stage templates.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/Color32.h"
#include "platform/Component.h"
#include "platform/Ref.h"

class Camera;
class GameObject;
class Material;
class Mesh;
class RandomSource;

class RainSplats : public Component {
 public:
  static constexpr int maxParticles = 30;
  static constexpr float rayDistance = 64.0f;
  static constexpr float minDistanceCap = 5.0f;
  static constexpr float maxDistanceCap = 30.0f;
  static constexpr float minSizeMultiplier = 0.1f;
  static constexpr float maxSizeMultiplier = 1.0f;

  float rate = 0.0f;
  std::string material;
  std::string texture;
  glm::vec2 lifetime{0.0f};  // (minimum, maximum)
  glm::vec2 startSize{0.0f};
  int32_t tileX = 1;
  int32_t tileY = 1;
  glm::vec2 alpha{1.0f};
  bool dependOnNormal = false;
  int32_t seed = 1;

  struct Particle {
    bool mActive = false;
    float mLifetime = 0.0f;
    float mRemainingLifetime = 0.0f;
    float mHalfSize = 0.0f;
    glm::vec3 mPosition{0.0f};
    Color32 mColor{255, 255, 255, 0};
  };

  const std::array<Particle, maxParticles>& particles() const { return mParticles; }
  const std::shared_ptr<Mesh>& mesh() const { return mMesh; }
  const std::shared_ptr<Material>& materialInstance() const { return mMaterial; }
  const std::vector<glm::vec3>& vertices() const { return mVertices; }
  const std::vector<glm::vec2>& uvs() const { return mUVs; }
  const std::vector<Color32>& colors() const { return mColors; }
  float emitCount() const { return mEmitCount; }
  int layerMask() const { return mLayerMask; }
  // The splashes' own generator, seeded with `seed` at start (tests may script one): the
  // splashes never take draws from the engine's generator, whose sequence also decides
  // battles, and a fixed-step run shows the same splashes every time.
  void SetRandomSource(std::shared_ptr<RandomSource> source) { mRandom = std::move(source); }

  static void Register();

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void TakeTexture();
  void SetupParticles();
  void TickParticleMesh(float deltaTime);
  void EmitParticle();
  float Value();
  float Between(const glm::vec2& range);

  std::shared_ptr<RandomSource> mRandom;
  std::array<Particle, maxParticles> mParticles;
  Ref<Camera> mCamera;
  Ref<GameObject> mCameraTransform;
  std::shared_ptr<Mesh> mMesh;
  std::shared_ptr<Material> mMaterial;
  std::vector<glm::vec3> mVertices;
  std::vector<glm::vec2> mUVs;
  std::vector<Color32> mColors;
  std::vector<uint32_t> mTriangles;
  // Lists handed to the mesh each frame (it hands back the ones it held).
  std::vector<glm::vec3> mMeshVertices;
  std::vector<glm::vec2> mMeshUVs;
  std::vector<Color32> mMeshColors;
  std::vector<uint32_t> mMeshTriangles;
  uint64_t mTextureGeneration = ~uint64_t{0};
  bool mTextureTaken = false;
  int mLayerMask = 0;
  float mEmitCount = 0.0f;
};
