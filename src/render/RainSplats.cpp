/*
 * Draws rain splashes as camera-facing quads from a fixed pool, all in one mesh. Start settles the
 * camera, sheet size and material before it builds the buffers. Each Update ages the splashes and
 * rebuilds the mesh, then casts rays through random points of the view to fill free slots, then
 * submits the mesh. Slot k owns the four vertices from 4k on, in every vertex array.
 */
#include "render/RainSplats.h"

#include "render/SpriteQuads.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include "platform/Camera.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Graphics.h"
#include "platform/LayerMask.h"
#include "platform/Log.h"
#include "platform/Material.h"
#include "platform/Mesh.h"
#include "platform/Physics.h"
#include "platform/Random.h"
#include "platform/Shader.h"
#include "platform/Sprite.h"
#include "platform/Texture2D.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace {

constexpr int kVertexCount = RainSplats::maxParticles * 4;
// Only surfaces facing up more than this receive splashes with dependOnNormal.
constexpr float kUpFacing = 0.8f;
// Raises a splash above the surface it hit, so the quad's centre does not lie in it.
constexpr float kHitLift = 0.1f;
// Sheets of more cells a side than this are data faults (and would overflow the cell count).
constexpr int kMaxTiles = 1024;

}  // namespace

void RainSplats::Start() {
  // A generator that is already there is kept, along with its place in its sequence.
  if (!mRandom) mRandom = std::make_shared<XorShiftRandom>(seed);
  mLayerMask = LayerMask::GetMask({"Default", "Walkable"});
  Camera* camera = Camera::mainOrFirst();
  if (!camera) {
    Log::Warning("RainSplats on {0}: no camera, no rain", gameObject().name());
    SetEnabled(false);
    return;
  }
  mCamera = Ref<Camera>(camera);
  mCameraTransform = Ref<GameObject>(&camera->gameObject());
  // Settled before SetupParticles, whose first tick already divides by both counts. At the upper
  // limit the sheet has 1,048,576 cells, which fits an int.
  if (tileX < 1 || tileY < 1 || tileX > kMaxTiles || tileY > kMaxTiles) {
    Log::Warning("RainSplats on {0}: a sheet of {1} x {2} tiles, drawn as at least 1 x 1 and at most {3} a side",
                 gameObject().name(), tileX, tileY, kMaxTiles);
    tileX = std::clamp(tileX, 1, kMaxTiles);
    tileY = std::clamp(tileY, 1, kMaxTiles);
  }
  const std::string shader = material.empty() ? "Particles/Alpha Blended" : material;
  // The material text is tried as a shader name first, and as a material to load only when no such
  // shader is found.
  mMaterial = Shader::Find(shader) ? std::make_shared<Material>(gameObject().name() + " splats", shader)
                                   : Material::Load(material);
  SetupParticles();
  TakeTexture();
}

// The sheet may arrive with the art after the rain starts (a zone built before its art is
// read): it is looked up again whenever the registry changes until it is found.
void RainSplats::TakeTexture() {
  // Comparing generations limits the search to one per registry change. The generation is stored
  // before the search, so a miss waits for the next change.
  if (mTextureTaken || !mMaterial || texture.empty() || SpriteAtlas::generation() == mTextureGeneration) return;
  mTextureGeneration = SpriteAtlas::generation();
  if (const Texture2D* picture = SpriteAtlas::FindTexture(texture)) {
    // The material gets a texture object of its own, so it keeps no pointer into the atlas
    // registry.
    mMaterial->SetTexture("_MainTex", std::make_shared<Texture2D>(*picture));
    mTextureTaken = true;
  }
}

void RainSplats::SetupParticles() {
  for (Particle& p : mParticles) p = Particle{};
  // The triangle list is built once; ticks rewrite only positions, texture coordinates and
  // colours.
  SpriteQuads::Build(maxParticles, mVertices, mColors, mUVs, mTriangles);
  mMesh = std::make_shared<Mesh>(gameObject().name() + " splats");
  mMesh->MarkDynamic();
  mMeshVertices.reserve(kVertexCount);
  mMeshUVs.reserve(kVertexCount);
  mMeshColors.reserve(kVertexCount);
  mMeshTriangles.reserve(mTriangles.size());
  // A tick of no time gives the mesh valid geometry, with every quad collapsed, before the first
  // draw.
  TickParticleMesh(0.0f);
}

void RainSplats::Update() {
  if (!mMesh) return;
  TakeTexture();
  const float dt = Time::deltaTime();
  // Runs before the emission below, so a new splash enters the mesh in the next frame.
  TickParticleMesh(dt);
  mEmitCount += dt * rate;
  if (mEmitCount > 1.0f) {
    // With 2.5 owed, two attempts are made and 0.5 carries over. The whole part is subtracted even
    // when the attempts are capped, so no backlog grows after a long frame.
    const float owed = std::floor(mEmitCount);
    mEmitCount -= owed;
    // More attempts than slots in one frame would only cast rays for splashes with no room.
    const int n = static_cast<int>(std::min(owed, static_cast<float>(maxParticles)));
    for (int i = 0; i < n; ++i) EmitParticle();
  }
  // A sheet still on its way would show bare quads: nothing is drawn until it is there.
  if (texture.empty() || mTextureTaken)
    Graphics::DrawMesh(mMesh, glm::mat4(1.0f), mMaterial.get(), gameObject().layer());
}

void RainSplats::TickParticleMesh(float deltaTime) {
  glm::vec3 right(1.0f, 0.0f, 0.0f), up(0.0f, 1.0f, 0.0f);
  if (const GameObject* camera = mCameraTransform.Get()) {
    right = camera->transform().right();
    up = camera->transform().up();
  }
  const int cells = tileX * tileY;
  const float w = 1.0f / static_cast<float>(tileX);
  const float h = 1.0f / static_cast<float>(tileY);
  for (std::size_t k = 0; k < mParticles.size(); ++k) {
    Particle& p = mParticles[k];
    const std::size_t v = 4 * k;
    if (!p.mActive) {
      // Four equal corners give a quad without area, which hides the slot while the triangle list
      // keeps its length.
      for (std::size_t i = 0; i < 4; ++i) mVertices[v + i] = glm::vec3(0.0f);
      continue;
    }
    p.mRemainingLifetime -= deltaTime;
    // A splash of no life shows its last cell.
    const float tau = p.mLifetime > 0.0f ? std::clamp(1.0f - p.mRemainingLifetime / p.mLifetime, 0.0f, 1.0f) : 1.0f;
    const glm::vec3 r = right * p.mHalfSize;
    const glm::vec3 u = up * p.mHalfSize;
    // On a sheet of 4 x 2 tiles, tau 0.7 gives 5.6, so cell 5: column 1, row 0. Rows are counted
    // down because cell 0 lies in the row of highest v. The clamp turns the 8 that tau 1 gives
    // into 7, the last cell.
    const int frame = std::clamp(static_cast<int>(tau * static_cast<float>(cells)), 0, cells - 1);
    const int column = frame % tileX;
    const int row = tileY - 1 - frame / tileX;
    const float u0 = static_cast<float>(column) * w;
    const float v0 = static_cast<float>(row) * h;
    SpriteQuads::Put(&mVertices[v], &mUVs[v], p.mPosition, r, u, u0, v0, w, h);
    for (std::size_t i = 0; i < 4; ++i) mColors[v + i] = p.mColor;
    // Freed only after its quad is written, so the splash is still in this mesh and collapses at
    // the next tick.
    if (p.mRemainingLifetime < 0.0f) p.mActive = false;
  }
  // Copies go to the mesh, so the working arrays stay intact whatever the swap leaves in the
  // copies; the next tick refills them completely.
  mMeshVertices.assign(mVertices.begin(), mVertices.end());
  mMeshUVs.assign(mUVs.begin(), mUVs.end());
  mMeshColors.assign(mColors.begin(), mColors.end());
  mMeshTriangles.assign(mTriangles.begin(), mTriangles.end());
  mMesh->SwapGeometry(mMeshVertices, mMeshUVs, mMeshColors, mMeshTriangles, SpriteQuads::NeverCulled());
}

void RainSplats::EmitParticle() {
  // Looked for first, so a full pool costs neither a ray nor a random draw.
  auto slot = std::find_if(mParticles.begin(), mParticles.end(), [](const Particle& p) { return !p.mActive; });
  if (slot == mParticles.end()) return;
  Camera* camera = mCamera.Get();
  if (!camera) return;
  const float x = Value();
  const float y = Value();
  RaycastHit hit;
  // A miss uses up the attempt without a retry, and the slot stays free because it is written only
  // after all tests pass.
  if (!Physics::Raycast(camera->ViewportPointToRay(glm::vec3(x, y, 0.0f)), hit, rayDistance, mLayerMask)) return;
  if (dependOnNormal && glm::dot(hit.normal, glm::vec3(0.0f, 1.0f, 0.0f)) <= kUpFacing) return;
  // Places the hit between the two caps: with caps 5 and 25, a hit at 15 gives 0.5.
  const float d = std::clamp((hit.distance - minDistanceCap) / (maxDistanceCap - minDistanceCap), 0.0f, 1.0f);
  Particle& p = *slot;
  p.mActive = true;
  // The draws for lifetime, size and alpha come in this order; changing it changes the rain a seed
  // gives.
  p.mLifetime = p.mRemainingLifetime = Between(lifetime);
  p.mPosition = hit.point + glm::vec3(0.0f, kHitLift, 0.0f);
  // The second multiplier is added on top of the first. With 1 and 2, d 0.5 gives a factor of 2,
  // so a drawn size of 0.4 becomes a half size of 0.4.
  p.mHalfSize = (minSizeMultiplier + d * maxSizeMultiplier) * Between(startSize) * 0.5f;
  p.mColor = Color32{255, 255, 255, Color32::Channel(Between(alpha))};
}

// In [0, 1], both ends reachable, from one word of the rain's generator.
float RainSplats::Value() { return static_cast<float>(mRandom->NextUInt32() >> 9) / 8388607.0f; }

// A reversed pair works too, and equal ends give that value but still use up a draw.
float RainSplats::Between(const glm::vec2& range) { return range.x + (range.y - range.x) * Value(); }

// Without a mesh, Update returns at once.
void RainSplats::OnDestroy() { mMesh.reset(); }

void RainSplats::Register() {
  ComponentRegistry::Register<RainSplats>("RainSplats")
      .Property("seed", &RainSplats::seed)
      .Property("rate", &RainSplats::rate)
      .Property("material", &RainSplats::material)
      .Property("texture", &RainSplats::texture)
      .Property("lifetime", &RainSplats::lifetime)
      .Property("startSize", &RainSplats::startSize)
      .Property("tileX", &RainSplats::tileX)
      .Property("tileY", &RainSplats::tileY)
      .Property("alpha", &RainSplats::alpha)
      .Property("dependOnNormal", &RainSplats::dependOnNormal);
}
