#pragma once
// The settings of one particle system of a VectorField: how many particles it keeps,
// how fast they are born and where, how they look and move. A data asset, read from a
// JSON object whose members are the fields below by name (any may be left out):
//
//   {"maxParticles": 300, "emitRate": 40, "method": "FrustumBound",
//    "frustumMinDepth": 2, "frustumMaxDepth": 14, "lifetime": [4, 7],
//    "color0": "#FFF2C0FF", "color1": "#FFD080FF", "startSize": [0.08, 0.2],
//    "startSpeed": [0, 0.3], "acceleration": [0.6, 1.2], "drag": 0.8,
//    "colorOverTime": {"colors": [{"color": "#FFFFFF", "time": 0}],
//                      "alphas": [{"alpha": 0, "time": 0}, {"alpha": 1, "time": 0.3}, {"alpha": 0, "time": 1}]},
//    "particleMaterial": {"shader": "Particles/Additive", "colors": {"_Color": "#FFFFFFFF"}}}
//
// Ranges are [minimum, maximum]; colours "#RRGGBB[AA]" or [r, g, b, a] in 0..1;
// "method" and "shape" a name or their number; "particleMaterial" a material's
// resource path or a material object as in a material file. Values out of range are
// brought into it (a negative count reads 0, sheet sizes below 1 read 1, counts above
// kMaxParticlesLimit read that limit) so that no data crashes the client; a document
// that is not such an object, or a member of the wrong shape, is refused with a warning
// naming the file and the member. Read on the main thread; once loaded, it is only read,
// by the particle thread too.
// Users: render (VectorField).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/Asset.h"
#include "platform/Color32.h"
#include "platform/Gradient.h"

class Material;

enum class ParticleEmitMethod { FrustumBound = 0, FixedLocation = 1 };
enum class ParticleEmitShape { Box = 0, Cone = 1 };

class VectorFieldParticleEmitterInfo : public Asset {
 public:
  static constexpr int32_t kMaxParticlesLimit = 65536;
  static constexpr float kMaxEmitRate = 1.0e6f;  // births a second; a negative rate reads 0

  explicit VectorFieldParticleEmitterInfo(std::string name = {}) : Asset(std::move(name)) {}

  int32_t maxParticles = 0;
  float emitRate = 0.0f;
  ParticleEmitMethod method = ParticleEmitMethod::FrustumBound;
  ParticleEmitShape shape = ParticleEmitShape::Box;
  float frustumMinDepth = 0.0f;
  float frustumMaxDepth = 0.0f;
  glm::vec2 lifetime{0.0f};
  Color32 color0;
  Color32 color1;
  glm::vec2 startSize{0.0f};
  glm::vec2 startSpeed{0.0f};
  glm::vec2 startAngularSpeed{0.0f};
  bool negateAngularSpeedRandomly = false;
  glm::vec2 acceleration{0.0f};
  glm::vec2 startRotation{-180.0f, 180.0f};
  bool rotateAlongMovement = true;
  int32_t tileX = 1;
  int32_t tileY = 1;
  glm::vec3 externalForce{0.0f};
  float drag = 0.0f;
  Gradient colorOverTime;
  std::shared_ptr<Material> particleMaterial;

  // The settings in a JSON text; null, with a warning naming the name and the member,
  // when it is not a settings object.
  static std::shared_ptr<VectorFieldParticleEmitterInfo> FromJson(const std::string& name, std::string_view text);
  // A bundle entry of type DataAsset or Text holding such a text; null otherwise (logged).
  static std::shared_ptr<VectorFieldParticleEmitterInfo> FromBytes(const std::string& name, AssetType type,
                                                                   std::string bytes);
  // "Particles/CastleMotes" reads Particles/CastleMotes.json under the resource root;
  // null, with a warning, when missing or refused. Each call reads the file again.
  static std::shared_ptr<VectorFieldParticleEmitterInfo> Load(std::string_view resourcePath);
};
