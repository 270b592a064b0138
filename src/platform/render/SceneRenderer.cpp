/*
 * Draws the loaded scenes into a framebuffer, camera by camera, and replays recorded graphics
 * commands around that. Draw gathers the enabled renderers once through Collect; DrawCamera then
 * filters that list by layer, draws the opaque items, sorts and blends the others and runs the
 * camera's post-process passes. Draw and RunCommands share Replay, which sends quads and meshes
 * through the effect and glint programs. The methods hand work to each other through the fields of
 * State and OpenGL state, so the order of binds, masks and stencil steps matters. A current OpenGL
 * context is needed throughout.
 */
#include "platform/render/SceneRenderer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include <epoxy/gl.h>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/Camera.h"
#include "platform/CameraRenderHook.h"
#include "platform/DebugDraw.h"
#include "platform/GameObject.h"
#include "platform/Light.h"
#include "platform/LineRenderer.h"
#include "platform/Log.h"
#include "platform/Material.h"
#include "platform/Mesh.h"
#include "platform/MeshFilter.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleSystem.h"
#include "platform/PostProcessPass.h"
#include "platform/RenderSettings.h"
#include "platform/RenderTexture.h"
#include "platform/Shader.h"
#include "platform/TrailRenderer.h"
#include "platform/Transform.h"
#include "platform/render/MeshCache.h"
#include "platform/render/RenderTargetCache.h"
#include "platform/render/SceneGeometry.h"
#include "platform/render/SceneShaders.h"
#include "platform/render/TextureCache.h"

namespace render {

namespace {

bool IsDecal(Shader::Kind kind) {
  return kind == Shader::Kind::DecalVolume || kind == Shader::Kind::DecalVolumeAdditive;
}

// The range check comes first because a shift by a negative count or by 32 and more is undefined.
// With mask 5, layers 0 and 2, layer 2 gives 4 and passes while layer 1 gives 2 and does not.
bool InCullingMask(int mask, int layer) { return layer >= 0 && layer < 32 && (mask & (1 << layer)) != 0; }

glm::mat4 ProjectionFor(const Camera& camera, float aspect) {
  float n = camera.nearClipPlane();
  float f = camera.farClipPlane();
  // The negated comparison catches NaN as well as zero and negative values. The far plane is
  // checked against the repaired near plane, so near 5 with far 2 becomes 5 to 1005.
  if (!(n > 0.0f) || !std::isfinite(n)) n = 0.01f;
  if (!(f > n) || !std::isfinite(f)) f = n + 1000.0f;
  if (camera.orthographic()) {
    // The orthographic size is half the view's height: size 5 at aspect 2 spans -10 to 10 across
    // and -5 to 5 up.
    const float h = camera.orthographicSize();
    return glm::ortho(-h * aspect, h * aspect, -h, h, n, f);
  }
  return glm::perspective(glm::radians(camera.fieldOfView()), aspect, n, f);
}

}  // namespace

// What the scene pass keeps between calls. The OpenGL objects, caches and named materials last as
// long as the State, items and lights are rebuilt by each Collect, and the camera fields are
// overwritten by each DrawCamera. The target cache frees its objects in its destructor, after
// Release has run, so the context has to stay current until the State is gone.
struct SceneRenderer::State {
  explicit State(TextureCache& t) : textures(t) {}

  // Borrowed, so the cache has to outlive this State.
  TextureCache& textures;
  ShaderProgram scene;
  ShaderProgram colorMatrix;
  ShaderProgram effect;
  ShaderProgram glint;
  GLuint effectArray = 0, effectVertices = 0, effectIndices = 0;
  // Has no attributes enabled. The core profile still demands a bound vertex array for the
  // three-vertex draws of post-process passes and quads.
  GLuint postVertexArray = 0;
  MeshCache meshes;
  RenderTargetCache targets;
  SceneGeometry geometry;

  // Where the geometry built each draw goes: skinned meshes, particles, lines, trails.
  GLuint streamArray = 0, streamVertices = 0, streamIndices = 0;

  // The picture a post-process pass reads.
  GLuint scratchFramebuffer = 0, scratchTexture = 0;
  int scratchWidth = 0, scratchHeight = 0;

  // Materials that particle systems, lines and trails name by path or shader name.
  std::map<std::string, std::shared_ptr<Material>, std::less<>> namedMaterials;
  std::set<std::string, std::less<>> unknownShaders;  // logged once

  // One renderer's part of the frame.
  enum class ItemKind { Mesh, Skinned, Particles, Line, Trail, Drawn };
  // Holds bare pointers into components, materials and pending scene draws and owns none of them,
  // so a list serves just the drawing that follows its Collect. The transparent list points into
  // items in turn, so items must not grow while a camera is drawn.
  struct Item {
    ItemKind kind;
    const Component* source;            // none for a mesh drawn by code
    const std::shared_ptr<Mesh>* mesh;  // meshes: the filter's, the skinned renderer's or the blob quad
    const Material* material;
    Shader::Kind shader;
    int subMesh;
    int layer;
    int sortingOrder;
    // The order of collection. std::sort is not stable, so this settles ties between blended items
    // and keeps them from swapping places between frames.
    int sequence;
    glm::vec3 center;
    const Graphics::SceneDraw* drawn = nullptr;  // a mesh drawn by code
  };
  std::vector<Item> items;
  std::vector<const Item*> transparent;
  std::vector<Camera*> cameras;
  // What a mesh renderer without a mesh draws its blob shadows on: a unit square on the ground.
  std::shared_ptr<Mesh> blobQuad = Mesh::Plane(1.0f);

  // The frame's light.
  glm::vec3 lightDir{0.0f, -1.0f, 0.0f};
  glm::vec4 lightColor{0.0f};
  struct DirectionalLight {
    glm::vec3 dir;
    glm::vec4 color;
    int mask;
  };
  std::vector<DirectionalLight> lights;  // the enabled directional lights, in scene order
  // Layers carrying character shadow volumes: their opaque surfaces never receive them.
  int characterShadowLayers = 0;
  bool markShadowReceivers = false;  // set while such a surface is drawn

  // The camera being drawn.
  glm::mat4 view{1.0f}, viewProjection{1.0f};
  glm::vec3 cameraPosition{0.0f}, cameraRight{1, 0, 0}, cameraUp{0, 1, 0};
  int64_t frame = 0;
  SceneFrameStats stats;

  bool SetUp(std::string* error);
  void Release();
  void Collect();
  // False when the camera drew nothing (an empty rectangle, a refused target).
  bool DrawCamera(Camera& camera, unsigned screenFbo, int screenWidth, int screenHeight);
  void PickLight(int cameraMask);
  void DrawItem(const Item& item);
  void DrawDecal(const Item& item);
  void DrawCharacterShadow(const Item& item);
  void SetCommon(Shader::Kind shader, const Material* material, const glm::mat4& model);
  void DrawStream();
  // The developers' wire boxes and lines (DebugDraw), over the scene, depth ignored.
  void DrawDebugLines();
  std::vector<SceneVertex> debugVertices;
  void RunPostProcess(const Camera& camera, GLuint framebuffer, int x, int y, int w, int h);
  void PrepareScratch(int w, int h, GLint filter);
  void CopyScreenToScratch(GLuint screenFbo, int w, int h);
  void RunEffectDraw(const Graphics::Command& c, int targetWidth, int targetHeight, int screenWidth, int screenHeight);
  void RunGlintDraw(const Graphics::Command& c, Shader::Kind kind, int targetWidth, int targetHeight);
  GLuint SamplerPicture(const Material* m, const char* name);
  void DrawEffectGeometry(const Graphics::Command& c, const ShaderProgram& program);
  // Replays the drawing commands the filter takes (RunCommands).
  template <class Filter>
  void Replay(const std::vector<Graphics::Command>& commands, Filter&& take, unsigned screenFbo, int width, int height);
  const Material* NamedMaterial(const std::string& name, Shader::Kind fallback);
  Shader::Kind KindOf(const Material* material);
};

std::unique_ptr<SceneRenderer> SceneRenderer::Create(TextureCache& textures, std::string* error) {
  auto state = std::make_unique<State>(textures);
  if (!state->SetUp(error)) {
    // Some programs may exist already. The arrays and buffers not yet made have the name 0, which
    // OpenGL's delete calls ignore.
    state->Release();
    return nullptr;
  }
  return std::unique_ptr<SceneRenderer>(new SceneRenderer(std::move(state)));
}

SceneRenderer::SceneRenderer(std::unique_ptr<State> state) : mState(std::move(state)) {}

SceneRenderer::~SceneRenderer() { mState->Release(); }

bool SceneRenderer::State::SetUp(std::string* error) {
  if (!BuildSceneProgram(scene, error) || !BuildColorMatrixProgram(colorMatrix, error) ||
      !BuildEffectProgram(effect, error) || !BuildGlintProgram(glint, error))
    return false;
  glGenVertexArrays(1, &effectArray);
  glGenBuffers(1, &effectVertices);
  glGenBuffers(1, &effectIndices);
  glBindVertexArray(effectArray);
  glBindBuffer(GL_ARRAY_BUFFER, effectVertices);
  // The index buffer binding is stored in the vertex array, so it is made while effectArray is
  // bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, effectIndices);
  glEnableVertexAttribArray(0);
  // Five floats a vertex: position at byte 0, UV at byte 12, the next vertex at byte 20. Each
  // attribute remembers the array buffer bound at this call.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 5 * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 5 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
  glBindVertexArray(0);
  glGenVertexArrays(1, &postVertexArray);
  glGenVertexArrays(1, &streamArray);
  glGenBuffers(1, &streamVertices);
  glGenBuffers(1, &streamIndices);
  glBindVertexArray(streamArray);
  glBindBuffer(GL_ARRAY_BUFFER, streamVertices);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, streamIndices);
  SetSceneVertexLayout();
  glBindVertexArray(0);
  glGenFramebuffers(1, &scratchFramebuffer);
  glGenTextures(1, &scratchTexture);
  return true;
}

void SceneRenderer::State::Release() {
  glDeleteVertexArrays(1, &streamArray);
  glDeleteBuffers(1, &streamVertices);
  glDeleteBuffers(1, &streamIndices);
  glDeleteVertexArrays(1, &postVertexArray);
  glDeleteFramebuffers(1, &scratchFramebuffer);
  glDeleteTextures(1, &scratchTexture);
  DeleteProgram(scene);
  DeleteProgram(colorMatrix);
  DeleteProgram(effect);
  DeleteProgram(glint);
  glDeleteVertexArrays(1, &effectArray);
  glDeleteBuffers(1, &effectVertices);
  glDeleteBuffers(1, &effectIndices);
}

// A missing material or an unknown shader falls back to Lit, so the object still shows. The set is
// keyed by shader name: ten materials that share one unknown shader give one warning, naming the
// first of them.
Shader::Kind SceneRenderer::State::KindOf(const Material* material) {
  if (!material) return Shader::Kind::Lit;
  if (const Shader* shader = Shader::Find(material->shaderName())) return shader->kind();
  if (unknownShaders.insert(material->shaderName()).second)
    Log::Warning("Material {0}: shader \"{1}\" is not in the shader set; drawn lit", material->name(),
                 material->shaderName());
  return Shader::Kind::Lit;
}

// Looks a material up by name and keeps the answer. A name found in the shader set makes a plain
// material on that shader; any other non-empty name is loaded as a material. A failed load is kept
// as null, so it is tried once, and callers then use their own fallback kind. The map owns the
// result, so the pointer stays good as long as this State.
const Material* SceneRenderer::State::NamedMaterial(const std::string& name, Shader::Kind fallback) {
  auto it = namedMaterials.find(name);
  if (it == namedMaterials.end()) {
    std::shared_ptr<Material> m;
    if (name.empty()) {
      m = std::make_shared<Material>("Default",
                                     fallback == Shader::Kind::Line ? "Effects/Line" : "Particles/Alpha Blended");
    } else if (Shader::Find(name)) {
      m = std::make_shared<Material>(name, name);
    } else {
      m = Material::Load(name);  // warns when missing; remembered as null
    }
    it = namedMaterials.emplace(name, std::move(m)).first;
  }
  return it->second.get();
}

// Rebuilds items and lights from the loaded scenes without regard to a camera; DrawCamera applies
// the layer masks later. For each scene root the particle systems follow the other renderers, and
// meshes drawn by code come last.
void SceneRenderer::State::Collect() {
  items.clear();
  int sequence = 0;
  auto add = [&](ItemKind kind, const Component& c, const Material* material, Shader::Kind shader, int subMesh,
                 int sortingOrder, const glm::vec3& center, const std::shared_ptr<Mesh>* mesh = nullptr) {
    // Neither kind belongs in the scene pass: ColorMatrix materials run as post-process passes
    // instead.
    if (shader == Shader::Kind::Invisible || shader == Shader::Kind::ColorMatrix) return;
    items.push_back(
        {kind, &c, mesh, material, shader, subMesh, c.gameObject().layer(), sortingOrder, sequence++, center});
  };
  // A mesh renderer's sub-meshes with their materials; extra materials redraw the last.
  auto addMesh = [&](ItemKind kind, const MeshRenderer& r, const std::shared_ptr<Mesh>& shared) {
    const Mesh& mesh = *shared;
    const int subMeshes = mesh.subMeshCount();
    if (subMeshes == 0) return;
    const auto& materials = r.materials();
    // With 2 sub-meshes and 3 materials there are 3 passes, and the third draws sub-mesh 1 again
    // with material 2. With fewer materials than sub-meshes the rest get a null material, drawn
    // lit.
    const int passes = std::max(subMeshes, static_cast<int>(materials.size()));
    const glm::vec3 center = r.transform().localToWorldMatrix() * glm::vec4(mesh.bounds().center(), 1.0f);
    for (int i = 0; i < passes; ++i) {
      const Material* m = i < static_cast<int>(materials.size()) ? materials[static_cast<size_t>(i)].get() : nullptr;
      add(kind, r, m, KindOf(m), std::min(i, subMeshes - 1), r.sortingOrder(), center, &shared);
    }
  };
  GameObject::ForEachSceneRoot([&](GameObject& root) {
    root.ForEachComponentInChildren<::Renderer>(false, [&](::Renderer& r) {
      if (!r.enabled()) return;
      if (auto* skinned = dynamic_cast<SkinnedMeshRenderer*>(&r)) {
        if (const auto& mesh = skinned->sharedMesh()) addMesh(ItemKind::Skinned, *skinned, mesh);
      } else if (auto* meshRenderer = dynamic_cast<MeshRenderer*>(&r)) {
        const MeshFilter* filter = r.gameObject().GetComponent<MeshFilter>();
        if (filter && filter->BuiltMesh()) {
          addMesh(ItemKind::Mesh, *meshRenderer, filter->sharedMesh());
        } else {
          // Without a mesh only blob shadows draw, on the ground square.
          for (const auto& m : meshRenderer->materials())
            if (m && KindOf(m.get()) == Shader::Kind::BlobShadow)
              add(ItemKind::Mesh, r, m.get(), Shader::Kind::BlobShadow, 0, r.sortingOrder(), r.transform().position(),
                  &blobQuad);
        }
      } else if (auto* line = dynamic_cast<LineRenderer*>(&r)) {
        // One point has no direction to make a strip from. The check also keeps the division below
        // from meeting zero.
        if (line->positionCount() < 2) return;
        const Material* m = NamedMaterial(line->material, Shader::Kind::Line);
        glm::vec3 center(0.0f);
        for (const glm::vec3& p : line->positions()) center += p;
        center /= static_cast<float>(line->positionCount());
        // The average is still in the line's own space here, while the depth sort compares world
        // positions.
        if (!line->useWorldSpace) center = line->transform().localToWorldMatrix() * glm::vec4(center, 1.0f);
        add(ItemKind::Line, *line, m, m ? KindOf(m) : Shader::Kind::Line, 0, line->sortingOrder(), center);
      } else if (auto* trail = dynamic_cast<TrailRenderer*>(&r)) {
        // One stored point is enough, as SceneGeometry::Trail starts from the object's own
        // position.
        if (trail->points().empty()) return;
        const Material* m = NamedMaterial(trail->material, Shader::Kind::Line);
        add(ItemKind::Trail, *trail, m, m ? KindOf(m) : Shader::Kind::Line, 0, trail->sortingOrder(),
            trail->transform().position());
      }
    });
    root.ForEachComponentInChildren<ParticleSystem>(false, [&](ParticleSystem& p) {
      if (!p.enabled() || p.particleCount() == 0) return;
      const Material* m =
          p.materialInstance() ? p.materialInstance().get() : NamedMaterial(p.material, Shader::Kind::ParticleAlpha);
      add(ItemKind::Particles, p, m, m ? KindOf(m) : Shader::Kind::ParticleAlpha, 0, p.sortingOrder,
          p.transform().position());
    });
    return true;
  });
  // Meshes drawn into the scene by code this frame.
  for (const Graphics::SceneDraw& d : Graphics::pendingSceneDraws()) {
    const Material* m = d.material.get();
    const Shader::Kind shader = KindOf(m);
    // These draws go straight into items, past the filter in add, so the same kinds are refused
    // here.
    if (shader == Shader::Kind::Invisible || shader == Shader::Kind::ColorMatrix || d.mesh->subMeshCount() == 0)
      continue;
    const glm::vec3 center = d.matrix * glm::vec4(d.mesh->bounds().center(), 1.0f);
    // No component stands behind such a draw, so source and mesh stay null and DrawItem reads the
    // mesh and matrix through drawn. Sub-mesh 0 is only a filler, as all sub-meshes are drawn. The
    // pointer to d holds while the pending list is unchanged.
    items.push_back({ItemKind::Drawn, nullptr, nullptr, m, shader, 0, d.layer, 0, sequence++, center, &d});
  }
  characterShadowLayers = 0;
  // Needs the complete list, because an opaque item may come before the volume that shares its
  // layer. Volumes on layers 3 and 5 give the mask 8 + 32 = 40.
  for (const Item& item : items)
    if (item.shader == Shader::Kind::CharacterShadow && item.layer >= 0 && item.layer < 32)
      characterShadowLayers |= 1 << item.layer;
  // The enabled directional lights; each camera picks its own (PickLight).
  lights.clear();
  GameObject::ForEachSceneRoot([&](GameObject& root) {
    root.ForEachComponentInChildren<Light>(false, [&](Light& l) {
      if (!l.enabled() || l.type() != LightType::Directional) return;
      const glm::vec3 f = l.transform().forward();
      lights.push_back({glm::dot(f, f) > 0.0f ? glm::normalize(f) : glm::vec3(0.0f, -1.0f, 0.0f),
                        l.color() * l.intensity(), l.cullingMask()});
    });
    return true;
  });
}

// A camera's light: among the lights whose layers hold every layer the camera draws, the
// one lighting the fewest layers (a light made for those layers wins over a scene-wide
// one); without such a light, the first. No light: dark, lit from above.
void SceneRenderer::State::PickLight(int cameraMask) {
  lightColor = glm::vec4(0.0f);
  lightDir = {0.0f, -1.0f, 0.0f};
  const DirectionalLight* best = nullptr;
  // One more than the 32 bits a mask can hold, so the first light that qualifies is taken. On a
  // tie the earlier light stays.
  int bestLayers = 33;
  for (const DirectionalLight& l : lights) {
    // The light must hold all of the camera's layers. For a camera mask of 3, a light with mask 7
    // (three layers) beats one with all 32, and a light with mask 1 is passed over, since 1 & 3 is
    // not 3.
    if ((l.mask & cameraMask) != cameraMask) continue;
    const int layers = std::popcount(static_cast<unsigned>(l.mask));
    if (layers < bestLayers) {
      best = &l;
      bestLayers = layers;
    }
  }
  if (!best && !lights.empty()) best = &lights.front();
  if (!best) return;
  lightDir = best->dir;
  lightColor = best->color;
}

// Sets the scene program's uniforms, the blend function and the stencil state for one draw.
// DrawCamera has made the program current and sent the uniforms shared by all the camera's draws.
// For kinds other than decals this may switch the stencil test off, so a caller with its own
// stencil passes sets them up afterwards.
void SceneRenderer::State::SetCommon(Shader::Kind shader, const Material* material, const glm::mat4& model) {
  ApplyMaterial(scene, material, textures, frame);
  const bool textured = material && material->GetTexture("_MainTex");
  glUniform1i(scene.Location("uMode"), FragmentModeFor(shader, textured));
  glUniform1i(scene.Location("uProjectShadow"), shader == Shader::Kind::ProjectedShadow ? 1 : 0);
  const bool fogged = RenderSettings::fog() && (shader == Shader::Kind::Lit || shader == Shader::Kind::Unlit ||
                                                shader == Shader::Kind::Line || shader == Shader::Kind::ParticleAlpha);
  glUniform1i(scene.Location("uFog"), fogged ? 1 : 0);
  glUniformMatrix4fv(scene.Location("uModel"), 1, GL_FALSE, glm::value_ptr(model));
  // The inverse transpose keeps normals at right angles to the surface under uneven scale: a
  // matrix that stretches x by 2 halves the normal's x.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
  glUniformMatrix3fv(scene.Location("uNormalMatrix"), 1, GL_FALSE, glm::value_ptr(normalMatrix));
  // Straight alpha; the target's alpha gathers coverage, so an opaque one stays opaque.
  if (shader == Shader::Kind::ParticleAdditive || shader == Shader::Kind::DecalVolumeAdditive)
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
  else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Shadows darken each pixel once, where the stencil is still clear. The top bit marks
  // the surfaces of layers that carry character shadow volumes (DrawCharacterShadow).
  if (shader == Shader::Kind::ProjectedShadow) {
    // The first fragment finds 0 in the low bits, darkens the pixel and raises the count to 1; a
    // second one over the same pixel finds 1 and is rejected. The mask 0x7F keeps the top bit out
    // of both the test and the count.
    glEnable(GL_STENCIL_TEST);
    glStencilMask(0x7F);
    glStencilFunc(GL_EQUAL, 0, 0x7F);
    glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
  } else if (markShadowReceivers) {
    glEnable(GL_STENCIL_TEST);
    glStencilMask(0x80);
    glStencilFunc(GL_ALWAYS, 0x80, 0x80);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
  } else if (!IsDecal(shader)) {
    // Decals are left out because DrawDecal sets its stencil state before it calls DrawItem, which
    // leads here. Switching the test off would undo both of its passes.
    glDisable(GL_STENCIL_TEST);
  }
}

// A decal volume first marks, through the stencil, the pixels whose scene surface lies
// inside it: where the surface is nearer than a back face the mark counts up, nearer
// than a front face down, so only surfaces between the two keep a mark (the camera may
// stand inside). Then the volume tints every marked pixel once, clearing its mark, so
// the stencil is clear again for the next volume, the shadows and the canvases.
void SceneRenderer::State::DrawDecal(const Item& item) {
  // Both faces have to reach the stencil, since the mark is the difference between them.
  glDisable(GL_CULL_FACE);
  glEnable(GL_STENCIL_TEST);
  // The low bits count; the top bit marks the surfaces of character-shadow layers (the
  // pawns), which decals leave alone as the shadows do.
  glStencilMask(0x7F);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glStencilFunc(GL_EQUAL, 0, 0x80);
  // The count changes only where the depth test fails, that is, where the face lies behind the
  // surface. Wrapping makes the order of the faces irrelevant: a front face drawn first takes 0 to
  // 127 in the seven bits and the back face brings it round to 0, where a clamped count would end
  // at 1.
  glStencilOpSeparate(GL_BACK, GL_KEEP, GL_INCR_WRAP, GL_KEEP);
  glStencilOpSeparate(GL_FRONT, GL_KEEP, GL_DECR_WRAP, GL_KEEP);
  DrawItem(item);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glStencilFunc(GL_NOTEQUAL, 0, 0x7F);
  glStencilOp(GL_KEEP, GL_KEEP, GL_ZERO);
  // The volume's faces may lie behind the surface, so the depth test lets everything through for
  // the tint. The stencil count is zeroed as a pixel is shaded, so the other face does not shade
  // it again.
  glDepthFunc(GL_ALWAYS);
  DrawItem(item);
  glDepthFunc(GL_LEQUAL);
  glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
  glDisable(GL_STENCIL_TEST);
}

// Uploads the lists the geometry holds now and draws them with the uniforms SetCommon has set. The
// next build overwrites these lists and the next upload these buffers, so each item is built and
// drawn before another begins.
void SceneRenderer::State::DrawStream() {
  const std::vector<SceneVertex>& vertices = geometry.vertices();
  const std::vector<uint32_t>& indices = geometry.indices();
  if (indices.empty()) return;
  glBindVertexArray(streamArray);
  glBindBuffer(GL_ARRAY_BUFFER, streamVertices);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(SceneVertex)), vertices.data(),
               GL_STREAM_DRAW);
  // Goes into streamIndices, whose binding came with streamArray.
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
               GL_STREAM_DRAW);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
  ++stats.drawCalls;
  stats.triangles += static_cast<int>(indices.size() / 3);
}

// Sends the lines through the scene program as unlit vertices, reusing the stream array and its
// vertex buffer. Each pair of vertices is one segment, so an edge list of 24 points gives 12
// lines.
void SceneRenderer::State::DrawDebugLines() {
  debugVertices.clear();
  const auto add = [&](const glm::vec3& a, const glm::vec3& b, const glm::vec4& color) {
    const Color32 c = Color32::From(color);
    debugVertices.push_back({a, glm::vec3(0.0f, 1.0f, 0.0f), glm::vec2(0.0f), c});
    debugVertices.push_back({b, glm::vec3(0.0f, 1.0f, 0.0f), glm::vec2(0.0f), c});
  };
  for (const DebugBox& box : DebugDraw::boxes()) {
    const std::vector<glm::vec3> edges = DebugDraw::BoxEdges(box);
    for (size_t i = 0; i + 1 < edges.size(); i += 2) add(edges[i], edges[i + 1], box.color);
  }
  for (const DebugLine& line : DebugDraw::lines()) add(line.from, line.to, line.color);
  if (debugVertices.empty()) return;
  SetCommon(Shader::Kind::Unlit, nullptr, glm::mat4(1.0f));
  // SetCommon turns fog on for unlit draws when the scene has fog, so this has to follow it.
  glUniform1i(scene.Location("uFog"), 0);
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBindVertexArray(streamArray);
  glBindBuffer(GL_ARRAY_BUFFER, streamVertices);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(debugVertices.size() * sizeof(SceneVertex)),
               debugVertices.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(debugVertices.size()));
  ++stats.drawCalls;
  glEnable(GL_DEPTH_TEST);
}

// Draws one item with the camera fields and uniforms DrawCamera has set. Cached meshes are drawn
// from their own buffers with the object's matrix; the other kinds are built on the CPU in world
// space, streamed and drawn with the identity matrix. Collect stored kind and source together, so
// the static casts below match the component's type.
void SceneRenderer::State::DrawItem(const Item& item) {
  switch (item.kind) {
    case ItemKind::Mesh: {
      const MeshCache::Entry& e = meshes.Resolve(*item.mesh, frame);
      if (item.subMesh >= static_cast<int>(e.subMeshes.size())) return;
      const MeshCache::Range r = e.subMeshes[static_cast<size_t>(item.subMesh)];
      if (r.count == 0) return;
      SetCommon(item.shader, item.material, item.source->transform().localToWorldMatrix());
      glBindVertexArray(e.vertexArray);
      // The last argument is a byte offset into the index buffer: first = 300 gives 1200, at four
      // bytes an index.
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(r.count), GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(static_cast<uintptr_t>(r.first) * sizeof(uint32_t)));
      ++stats.drawCalls;
      stats.triangles += static_cast<int>(r.count / 3);
      return;
    }
    case ItemKind::Drawn: {
      const Graphics::SceneDraw& d = *item.drawn;
      const MeshCache::Entry& e = meshes.Resolve(d.mesh, frame);
      SetCommon(item.shader, item.material, d.matrix);
      // Both faces: effects build their quads facing either way.
      const bool culled = glIsEnabled(GL_CULL_FACE) == GL_TRUE;
      glDisable(GL_CULL_FACE);
      for (const MeshCache::Range& r : e.subMeshes) {
        if (r.count == 0) continue;
        glBindVertexArray(e.vertexArray);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(r.count), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(r.first) * sizeof(uint32_t)));
        ++stats.drawCalls;
        stats.triangles += static_cast<int>(r.count / 3);
      }
      // The opaque phase turns culling on once for all its items, so it has to be on again for the
      // next one.
      if (culled) glEnable(GL_CULL_FACE);
      return;
    }
    case ItemKind::Skinned: {
      const auto& r = static_cast<const SkinnedMeshRenderer&>(*item.source);
      geometry.Skinned(r, **item.mesh, item.subMesh);
      SetCommon(item.shader, item.material, glm::mat4(1.0f));
      DrawStream();
      return;
    }
    case ItemKind::Particles:
      geometry.Particles(static_cast<const ParticleSystem&>(*item.source), cameraRight, cameraUp);
      SetCommon(item.shader, item.material, glm::mat4(1.0f));
      DrawStream();
      return;
    case ItemKind::Line:
    case ItemKind::Trail:
      if (item.kind == ItemKind::Line)
        geometry.Line(static_cast<const LineRenderer&>(*item.source), cameraPosition, cameraUp);
      else geometry.Trail(static_cast<const TrailRenderer&>(*item.source), cameraPosition, cameraUp);
      SetCommon(item.shader, item.material, glm::mat4(1.0f));
      DrawStream();
      return;
  }
}

// A shadow volume by the depth-fail count: where the picture's surface lies inside the
// volume, the volume's back faces behind it add one and its front faces behind it take
// one away, in the stencil's low bits, skipping surfaces of the volume layers (top bit).
// Then every counted pixel is shaded once, depth ignored, and its count cleared.
void SceneRenderer::State::DrawCharacterShadow(const Item& item) {
  const MeshCache::Entry* e = nullptr;
  glm::mat4 model(1.0f);
  if (item.kind == ItemKind::Mesh) {
    e = &meshes.Resolve(*item.mesh, frame);
    model = item.source->transform().localToWorldMatrix();
  } else if (item.kind == ItemKind::Drawn) {
    e = &meshes.Resolve(item.drawn->mesh, frame);
    model = item.drawn->matrix;
  } else {
    return;
  }
  // Comes before the stencil setup because it switches the stencil test off for this kind. For the
  // same reason the passes below do not go through DrawItem, which would call it again.
  SetCommon(item.shader, item.material, model);
  auto draw = [&] {
    for (const MeshCache::Range& r : e->subMeshes) {
      if (r.count == 0) continue;
      glBindVertexArray(e->vertexArray);
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(r.count), GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(static_cast<uintptr_t>(r.first) * sizeof(uint32_t)));
      ++stats.drawCalls;
      stats.triangles += static_cast<int>(r.count / 3);
    }
  };
  glDisable(GL_CULL_FACE);
  glEnable(GL_STENCIL_TEST);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glStencilMask(0x7F);
  glStencilFunc(GL_EQUAL, 0, 0x80);
  glStencilOpSeparate(GL_BACK, GL_KEEP, GL_INCR_WRAP, GL_KEEP);
  glStencilOpSeparate(GL_FRONT, GL_KEEP, GL_DECR_WRAP, GL_KEEP);
  // A surface inside the volume has just the back face behind it and counts 1. One in front of the
  // volume has both faces behind it, 1 - 1 = 0, and one beyond it has neither, so both stay
  // unshaded.
  draw();
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthFunc(GL_ALWAYS);
  glStencilFunc(GL_NOTEQUAL, 0, 0x7F);
  glStencilOp(GL_KEEP, GL_KEEP, GL_ZERO);
  draw();
  glDepthFunc(GL_LEQUAL);
  // glClear obeys this mask too, so all eight bits are opened again for what follows.
  glStencilMask(0xFF);
  glDisable(GL_STENCIL_TEST);
}

// Runs the camera's enabled ColorMatrix passes over its rectangle, in the order of its components,
// each reading the result of the one before.
void SceneRenderer::State::RunPostProcess(const Camera& camera, GLuint framebuffer, int x, int y, int w, int h) {
  bool any = false;
  auto run = [&](const Material* material) {
    if (!material || KindOf(material) != Shader::Kind::ColorMatrix) return;
    // The first pass that really runs sets the state up, so a camera without one leaves the
    // scratch texture and the OpenGL state alone.
    if (!any) {
      any = true;
      PrepareScratch(w, h, GL_NEAREST);
      glDisable(GL_DEPTH_TEST);
      glDisable(GL_CULL_FACE);
      glDisable(GL_BLEND);
      glDisable(GL_STENCIL_TEST);
      glDepthMask(GL_FALSE);
    }
    // The picture so far into the scratch texture, then the pass over the rectangle.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, scratchFramebuffer);
    // A texture must not be read while it is drawn into, so each pass reads a copy. The rectangle
    // moves to the scratch origin: x = 640 with w = 640 lands on 0 to 640.
    glBlitFramebuffer(x, y, x + w, y + h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(x, y, w, h);
    glUseProgram(colorMatrix.id);
    ApplyMaterial(colorMatrix, material, textures, frame, false);
    glActiveTexture(GL_TEXTURE0);
    // Bound after ApplyMaterial, so unit 0 holds the scratch copy when the triangle is drawn.
    glBindTexture(GL_TEXTURE_2D, scratchTexture);
    glUniform1i(colorMatrix.Location("_MainTex"), 0);
    glBindVertexArray(postVertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
    ++stats.triangles;
  };
  camera.gameObject().ForEachComponent([&](Component* c) {
    auto* pass = dynamic_cast<PostProcessPass*>(c);
    if (pass && pass->enabled()) run(pass->material().get());
  });
}

// Resolves the camera's target, clears its rectangle, sends its uniforms, draws the opaque items
// and then the sorted blended ones, and ends with post-processing. Collect must have filled items
// before. The masks, tests and culling it needs are set here, so it does not depend on what was
// drawn earlier.
bool SceneRenderer::State::DrawCamera(Camera& camera, unsigned screenFbo, int screenWidth, int screenHeight) {
  GLuint framebuffer = screenFbo;
  int targetWidth = screenWidth, targetHeight = screenHeight;
  bool hasDepth = true, hasStencil = true;
  RenderTargetCache::Target* target = nullptr;
  if (const auto& texture = camera.targetTexture()) {
    if (!texture->created()) return false;
    target = targets.Resolve(*texture, frame);
    if (!target) return false;
    framebuffer = target->framebuffer;
    targetWidth = target->width;
    targetHeight = target->height;
    hasDepth = target->depth > 0;
    hasStencil = target->depth == 24;
  }
  const glm::vec4 rect = camera.rect();
  const int x = static_cast<int>(std::lround(rect.x * static_cast<float>(targetWidth)));
  const int y = static_cast<int>(std::lround(rect.y * static_cast<float>(targetHeight)));
  // The far edge is rounded and the near edge taken off, rather than the width rounded, so
  // neighbouring cameras meet without a gap or an overlap. At width 1281 the halves become x 0, w
  // 641 and x 641, w 640.
  const int w = static_cast<int>(std::lround((rect.x + rect.z) * static_cast<float>(targetWidth))) - x;
  const int h = static_cast<int>(std::lround((rect.y + rect.w) * static_cast<float>(targetHeight))) - y;
  if (w <= 0 || h <= 0) return false;

  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(x, y, w, h);
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, w, h);
  // glClear obeys the scissor and the colour, depth and stencil masks, so all of them are set
  // before it.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  glStencilMask(0xFF);
  // The stencil is cleared whatever the flags say, as the marks and counts below start from 0.
  GLbitfield clear = GL_STENCIL_BUFFER_BIT;
  switch (camera.clearFlags()) {
    case CameraClearFlags::Skybox:
    case CameraClearFlags::SolidColor: {
      const glm::vec4 c = camera.backgroundColor();
      // The screen's picture starts opaque, while a texture keeps the background's alpha.
      glClearColor(c.x, c.y, c.z, target ? c.w : 1.0f);
      clear |= GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
      break;
    }
    case CameraClearFlags::Depth:
      clear |= GL_DEPTH_BUFFER_BIT;
      break;
    case CameraClearFlags::Nothing:
      break;
  }
  glClearStencil(0);
  glClear(clear);
  if (target) target->hasPicture = true;

  const Transform& t = camera.transform();
  cameraPosition = t.position();
  cameraRight = t.right();
  cameraUp = t.up();
  view = camera.worldToCameraMatrix();
  // The aspect is the rectangle's, not the target's: a half-width camera on a 1280 x 720 screen
  // gets 640 / 720.
  viewProjection = ProjectionFor(camera, static_cast<float>(w) / static_cast<float>(h)) * view;

  glUseProgram(scene.id);
  glUniformMatrix4fv(scene.Location("uView"), 1, GL_FALSE, glm::value_ptr(view));
  glUniformMatrix4fv(scene.Location("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
  // Overwrites lightDir and lightColor, so it has to run before they are sent.
  PickLight(camera.cullingMask());
  glUniform3f(scene.Location("uLightDir"), lightDir.x, lightDir.y, lightDir.z);
  glUniform4f(scene.Location("uLightColor"), lightColor.x, lightColor.y, lightColor.z, lightColor.w);
  const glm::vec4 ambient = RenderSettings::ambientLight();
  glUniform4f(scene.Location("uAmbient"), ambient.x, ambient.y, ambient.z, ambient.w);
  glUniform1i(scene.Location("uHemisphere"), RenderSettings::ambientHemisphere() ? 1 : 0);
  const glm::vec4 equator = RenderSettings::ambientEquatorColor();
  glUniform4f(scene.Location("uAmbientEquator"), equator.x, equator.y, equator.z, equator.w);
  const glm::vec4 ground = RenderSettings::ambientGroundColor();
  glUniform4f(scene.Location("uAmbientGround"), ground.x, ground.y, ground.z, ground.w);
  glUniform3f(scene.Location("uCameraPosition"), cameraPosition.x, cameraPosition.y, cameraPosition.z);
  glUniform4f(scene.Location("uViewport"), static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
              static_cast<float>(h));
  const glm::vec4 fog = RenderSettings::fogColor();
  glUniform4f(scene.Location("uFogColor"), fog.x, fog.y, fog.z, fog.w);
  glUniform2f(scene.Location("uFogRange"), RenderSettings::fogStartDistance(), RenderSettings::fogEndDistance());

  if (hasDepth) {
    glEnable(GL_DEPTH_TEST);
    // Less-or-equal, because an extra material draws the same sub-mesh again at the same depth,
    // which a strict less would reject.
    glDepthFunc(GL_LEQUAL);
  } else {
    glDisable(GL_DEPTH_TEST);
  }
  // Front faces wind clockwise on screen (Mesh.h).
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  glEnable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  transparent.clear();
  const int mask = camera.cullingMask();
  for (const Item& item : items) {
    if (!InCullingMask(mask, item.layer)) continue;
    // Kinds other than Lit and Unlit wait for the blended phase. The opaque ones are drawn at
    // once, so the depth that decals and shadows are counted against is complete by then.
    const bool blended = Shader::Kind::Unlit != item.shader && Shader::Kind::Lit != item.shader;
    if (blended) {
      const bool needsStencil = item.shader == Shader::Kind::ProjectedShadow ||
                                item.shader == Shader::Kind::CharacterShadow || IsDecal(item.shader);
      // Without stencil bits OpenGL lets every stencil test pass, so a volume would tint its whole
      // outline. Such items are left out on targets of depth 0 or 16.
      if (needsStencil && !hasStencil) continue;
      transparent.push_back(&item);
    } else {
      // SetCommon then writes the top stencil bit that DrawDecal and DrawCharacterShadow test. The
      // flag is dropped after the draw so that the blended phase marks nothing.
      markShadowReceivers = hasStencil && InCullingMask(characterShadowLayers, item.layer);
      DrawItem(item);
      markShadowReceivers = false;
    }
  }
  // Decals tint the ground first, shadows lie on it beneath everything else blended; the
  // rest sort by order, then back to front.
  auto distance = [&](const Item* i) { return glm::dot(i->center - cameraPosition, t.forward()); };
  // The shadow volumes count from a clear stencil, which the decals leave behind them.
  auto groundRank = [](const Item* i) {
    if (IsDecal(i->shader)) return 0;
    if (i->shader == Shader::Kind::CharacterShadow) return 1;
    if (i->shader == Shader::Kind::ProjectedShadow || i->shader == Shader::Kind::BlobShadow) return 2;
    return 3;
  };
  // Rank is compared first, so a particle with sorting order -5 still comes after a shadow with
  // order 0. At equal rank and order, centres 10 and 4 units ahead along the view direction draw
  // as 10, then 4.
  std::sort(transparent.begin(), transparent.end(), [&](const Item* a, const Item* b) {
    if (groundRank(a) != groundRank(b)) return groundRank(a) < groundRank(b);
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    const float da = distance(a), db = distance(b);
    if (da != db) return da > db;
    return a->sequence < b->sequence;
  });
  glEnable(GL_BLEND);
  // Blended items are tested against the opaque depth but do not write their own, so one does not
  // cut a hole into another.
  glDepthMask(GL_FALSE);
  bool volumes = false;
  for (const Item* item : transparent) {
    if (item->shader == Shader::Kind::CharacterShadow) {
      DrawCharacterShadow(*item);
      volumes = true;
      continue;
    }
    // Particles and lines face the camera: both sides draw.
    if (item->kind == ItemKind::Particles || item->kind == ItemKind::Line || item->kind == ItemKind::Trail)
      glDisable(GL_CULL_FACE);
    else glEnable(GL_CULL_FACE);
    if (IsDecal(item->shader)) DrawDecal(*item);
    else DrawItem(*item);
  }
  if (!target && DebugDraw::gizmosShown()) DrawDebugLines();
  // Canvases drawn over the camera expect a clear stencil.
  glStencilMask(0xFF);
  // The scissor test is still on, so the clear stays inside this camera's rectangle.
  if (volumes || characterShadowLayers != 0) {
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
  }
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);
  // Has to be off before RunPostProcess, whose copy starts at the scratch origin and would be
  // clipped by the camera's rectangle.
  glDisable(GL_SCISSOR_TEST);
  RunPostProcess(camera, framebuffer, x, y, w, h);
  glBindVertexArray(0);
  return true;
}

// Draws the cameras in the order GetAllCameras gives. For each, the pre-render hook, the scene and
// the post-render hook come first, then the effects recorded to run before canvases, then
// afterCamera when it draws to the screen. The post-render hook runs even if nothing was drawn,
// which keeps the hooks paired, while the later steps are skipped.
SceneFrameStats SceneRenderer::Draw(unsigned screenFbo, int width, int height, int64_t frame, AfterCamera afterCamera,
                                    void* context) {
  State& s = *mState;
  s.frame = frame;
  s.stats = {};
  Camera::GetAllCameras(s.cameras);
  if (s.cameras.empty()) return s.stats;
  // One list serves all cameras. It is taken before the hooks run, so a renderer that a hook
  // enables is not in it.
  s.Collect();
  for (Camera* camera : s.cameras) {
    CameraRenderHook::RunPreRender(*camera);
    const bool drawn = s.DrawCamera(*camera, screenFbo, width, height);
    CameraRenderHook::RunPostRender(*camera);
    if (!drawn) continue;
    // Effects on this camera's scene alone, before its canvases and the later cameras (and,
    // for a camera drawing into a texture, before anything shows that texture): their
    // source is a copy of the camera's picture, their null target that picture.
    GLuint pictureFbo = screenFbo;
    int pictureWidth = width, pictureHeight = height;
    if (const auto& texture = camera->targetTexture()) {
      RenderTargetCache::Target* target = s.targets.Resolve(*texture, frame);
      if (!target) continue;
      pictureFbo = target->framebuffer, pictureWidth = target->width, pictureHeight = target->height;
    }
    s.Replay(
        Graphics::pending(),
        [camera](const Graphics::Command& c) {
          return c.beforeCanvases && c.kind != Graphics::CommandKind::RenderCamera && c.camera.Get() == camera;
        },
        pictureFbo, pictureWidth, pictureHeight);
    if (camera->targetTexture() || !afterCamera) continue;
    glBindFramebuffer(GL_FRAMEBUFFER, screenFbo);
    glViewport(0, 0, width, height);
    afterCamera(*camera, context);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, screenFbo);
  glViewport(0, 0, width, height);
  return s.stats;
}

namespace {

// The effect program's pass for a material's shader and pass number (Shader.h).
int EffectFor(Shader::Kind kind, int pass) {
  // These are the values of the program's uEffect: for BackgroundBokeh, pass 2 gives 1, pass 1
  // gives 3 and another pass gives 2. Kinds without an entry get 0, and 6 is the one value
  // RunEffectDraw blends.
  switch (kind) {
    case Shader::Kind::BackgroundBokeh:
      return pass == 2 ? 1 : pass == 1 ? 3 : 2;
    case Shader::Kind::PostProcessCompose:
      return pass == 2 ? 5 : 4;
    case Shader::Kind::TouchDistortionParticle:
      return 6;
    default:
      return 0;
  }
}

}  // namespace

// Sizes the scratch texture (kept between frames while the size holds) and sets its
// filter for this use: post-process passes read it texel for texel, effects sample it.
void SceneRenderer::State::PrepareScratch(int w, int h, GLint filter) {
  glBindTexture(GL_TEXTURE_2D, scratchTexture);
  // A change of size leaves scratchFramebuffer bound, so callers bind their own framebuffers after
  // this call. Two uses of different sizes in one frame allocate the storage anew each time.
  if (scratchWidth != w || scratchHeight != h) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindFramebuffer(GL_FRAMEBUFFER, scratchFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, scratchTexture, 0);
    scratchWidth = w;
    scratchHeight = h;
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

// Takes the copy that effects read as the camera's picture. Source and copy have one size, so the
// nearest blit is exact; the linear filter is for effects that sample between texels.
void SceneRenderer::State::CopyScreenToScratch(GLuint screenFbo, int w, int h) {
  PrepareScratch(w, h, GL_LINEAR);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, screenFbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, scratchFramebuffer);
  glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

// Draws one quad or mesh command into the bound framebuffer.
void SceneRenderer::State::RunEffectDraw(const Graphics::Command& c, int targetWidth, int targetHeight, int screenWidth,
                                         int screenHeight) {
  const Material* m = c.material.get();
  const Shader::Kind kind = KindOf(m);
  // A range check on the enum: the glint kinds have to stay next to each other, from
  // GlintDownsample to GlintDisplayMain, with no other kind between them.
  if (kind >= Shader::Kind::GlintDownsample && kind <= Shader::Kind::GlintDisplayMain) {
    RunGlintDraw(c, kind, targetWidth, targetHeight);
    return;
  }
  const int pass = EffectFor(kind, c.pass);
  glViewport(0, 0, targetWidth, targetHeight);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_STENCIL_TEST);
  glDepthMask(GL_FALSE);
  if (pass == 6) {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  } else {
    glDisable(GL_BLEND);
  }
  glUseProgram(effect.id);
  glUniform1i(effect.Location("uEffect"), pass);
  glUniform1f(effect.Location("_ApertureSize"), m ? m->GetFloat("_ApertureSize") : 0.0f);
  // The samplers: render textures (the camera's picture is the scratch copy), else
  // pictures from the texture cache.
  glm::vec2 texel(1.0f / static_cast<float>(std::max(screenWidth, 1)),
                  1.0f / static_cast<float>(std::max(screenHeight, 1)));
  bool hasMain = false;
  const char* samplers[] = {"_MainTex", "_BlendTex", "_PreComposeTex", "_LightTex"};
  for (int unit = 0; unit < 4; ++unit) {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glUniform1i(effect.Location(samplers[unit]), unit);
    GLuint name = 0;
    if (m) {
      if (const auto rt = m->GetRenderTexture(samplers[unit])) {
        // The scratch copy has the screen's size, so texel keeps its starting value. Another
        // render texture on unit 0 replaces it, for example with 1/256 for a width of 256, and
        // counts as missing until something has been drawn into it.
        if (rt == Graphics::cameraPicture()) {
          name = scratchTexture;
        } else {
          name = targets.PictureOf(*rt);
          if (unit == 0)
            texel = {1.0f / static_cast<float>(std::max(rt->width(), 1)),
                     1.0f / static_cast<float>(std::max(rt->height(), 1))};
        }
        if (unit == 0) hasMain = name != 0;
      } else if (const auto picture = m->GetTexture(samplers[unit])) {
        name = textures.Resolve(picture.get(), frame);
        if (unit == 0) hasMain = true;
      }
    }
    // Bound even when it is 0, so a sampler without a picture does not read what an earlier draw
    // left on the unit.
    glBindTexture(GL_TEXTURE_2D, name);
  }
  glActiveTexture(GL_TEXTURE0);
  glUniform2f(effect.Location("uTexel"), texel.x, texel.y);
  glUniform1i(effect.Location("uHasMainTex"), hasMain ? 1 : 0);
  DrawEffectGeometry(c, effect);
  ++stats.drawCalls;
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

// The quad or the mesh of a drawing command, through the bound program.
void SceneRenderer::State::DrawEffectGeometry(const Graphics::Command& c, const ShaderProgram& program) {
  // A DrawMesh command without a mesh falls through to the quad branch. uMesh tells the program
  // which of the two it gets.
  if (c.kind == Graphics::CommandKind::DrawMesh && c.mesh) {
    const Mesh& mesh = *c.mesh;
    const auto& positions = mesh.vertices();
    const auto& uv = mesh.uv();
    std::vector<float> data;
    data.reserve(positions.size() * 5);
    for (size_t i = 0; i < positions.size(); ++i) {
      const glm::vec4 p = c.matrix * glm::vec4(positions[i], 1.0f);
      const glm::vec2 t = i < uv.size() ? uv[i] : glm::vec2(0.0f);
      data.insert(data.end(), {p.x, p.y, positions[i].z, t.x, t.y});
    }
    std::vector<uint32_t> indices;
    for (uint32_t index : mesh.triangles(0))
      if (index < positions.size()) indices.push_back(index);
    if (indices.size() < 3) return;
    glUniform1i(program.Location("uMesh"), 1);
    // Bound before the index buffer, because that binding is stored in whichever vertex array is
    // bound.
    glBindVertexArray(effectArray);
    glBindBuffer(GL_ARRAY_BUFFER, effectVertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, effectIndices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size() / 3 * 3), GL_UNSIGNED_INT, nullptr);
    stats.triangles += static_cast<int>(indices.size() / 3);
  } else {
    glUniform1i(program.Location("uMesh"), 0);
    glBindVertexArray(postVertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.triangles;
  }
}

// The GL picture a material's sampler reads: a render texture (the camera's picture is
// the scratch copy), else a picture from the texture cache; 0 when it has none.
GLuint SceneRenderer::State::SamplerPicture(const Material* m, const char* name) {
  if (!m) return 0;
  // A render texture wins over a plain picture of the same name. One that nothing has been drawn
  // into gives 0 and does not fall back to that picture.
  if (const auto rt = m->GetRenderTexture(name))
    return rt == Graphics::cameraPicture() ? scratchTexture : targets.PictureOf(*rt);
  if (const auto picture = m->GetTexture(name)) return textures.Resolve(picture.get(), frame);
  return 0;
}

// One step of the scene post-process chain into the bound framebuffer.
void SceneRenderer::State::RunGlintDraw(const Graphics::Command& c, Shader::Kind kind, int targetWidth,
                                        int targetHeight) {
  const Material* m = c.material.get();
  glViewport(0, 0, targetWidth, targetHeight);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_FALSE);
  glUseProgram(glint.id);
  // The pass number is the distance from the first glint kind: GlintDownsample is 0 and the kind
  // one above it is 1, so the enum's order has to match the program's pass numbers.
  glUniform1i(glint.Location("uPass"), static_cast<int>(kind) - static_cast<int>(Shader::Kind::GlintDownsample));
  ApplyMaterial(glint, m, textures, frame, false);
  const char* samplers[] = {"_MainTex", "_BloomTex", "_PreComposeTex", "_LumaCurve"};
  for (int unit = 0; unit < 4; ++unit) {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glUniform1i(glint.Location(samplers[unit]), unit);
    glBindTexture(GL_TEXTURE_2D, SamplerPicture(m, samplers[unit]));
  }
  glActiveTexture(GL_TEXTURE0);
  DrawEffectGeometry(c, glint);
  ++stats.drawCalls;
  glBindVertexArray(0);
  // glClear skips the depth buffer while depth writes are off, so they are turned on again.
  glDepthMask(GL_TRUE);
}

// Replays the commands in two halves. With after false it takes commands without a camera and
// RenderCamera for cameras that have a target texture; with after true it takes captures of the
// screen and the camera effects that Draw has not run.
void SceneRenderer::RunCommands(const std::vector<Graphics::Command>& commands, bool after, unsigned screenFbo,
                                int width, int height, int64_t frame) {
  if (commands.empty()) return;
  State& s = *mState;
  s.frame = frame;
  s.Replay(
      commands,
      [after](const Graphics::Command& c) {
        const Camera* camera = c.camera.Get();
        // RenderCamera for a camera on the screen means a copy of the finished screen, so it waits
        // for the second half. For a camera that is gone this is false, and Replay passes the
        // command over.
        const bool capture = c.kind == Graphics::CommandKind::RenderCamera && camera && !camera->targetTexture();
        const bool cameraEffect = camera && c.kind != Graphics::CommandKind::RenderCamera;
        // Effects before the canvases ran with their camera's scene (Draw).
        if (cameraEffect && c.beforeCanvases) return false;
        return (capture || cameraEffect) == after;
      },
      screenFbo, width, height);
}

// Walks the commands in order and keeps a current target: fbo and its size, with target null for
// the screen. valid turns false when SetRenderTarget names a texture that is not created or is
// refused; clears and draws are then dropped until the target is set again, instead of landing on
// the previous one. When Draw calls this, screenFbo may be the framebuffer of a camera's texture.
template <class Filter>
void SceneRenderer::State::Replay(const std::vector<Graphics::Command>& commands, Filter&& take, unsigned screenFbo,
                                  int width, int height) {
  State& s = *this;
  GLuint fbo = screenFbo;
  int tw = width, th = height;
  RenderTargetCache::Target* target = nullptr;
  bool valid = true;
  const Camera* effectCamera = nullptr;
  bool collected = false;
  for (const Graphics::Command& c : commands) {
    if (!take(c)) continue;
    Camera* camera = c.camera.Get();
    const bool capture = c.kind == Graphics::CommandKind::RenderCamera && camera && !camera->targetTexture();
    const bool cameraEffect = camera && c.kind != Graphics::CommandKind::RenderCamera;
    if (cameraEffect && camera != effectCamera) {
      // A camera's effects start on its picture: the screen, copied for them to read.
      effectCamera = camera;
      s.CopyScreenToScratch(screenFbo, width, height);
      fbo = screenFbo, tw = width, th = height, target = nullptr, valid = true;
    }
    switch (c.kind) {
      case Graphics::CommandKind::SetRenderTarget:
        if (!c.target) {
          fbo = screenFbo, tw = width, th = height, target = nullptr, valid = true;
        } else {
          target = c.target->created() ? s.targets.Resolve(*c.target, frame) : nullptr;
          valid = target != nullptr;
          if (target) fbo = target->framebuffer, tw = target->width, th = target->height;
        }
        break;
      case Graphics::CommandKind::Clear:
        if (!valid) break;
        // Bound again for each command, since copies, captures and camera renders in between leave
        // other framebuffers bound.
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glViewport(0, 0, tw, th);
        glDisable(GL_SCISSOR_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthMask(GL_TRUE);
        glClearColor(c.color.x, c.color.y, c.color.z, c.color.w);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (target) target->hasPicture = true;
        break;
      case Graphics::CommandKind::DrawQuad:
      case Graphics::CommandKind::DrawMesh:
        if (!valid) break;
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        s.RunEffectDraw(c, tw, th, width, height);
        if (target) target->hasPicture = true;
        break;
      case Graphics::CommandKind::RenderCamera: {
        if (!camera || !c.target || !c.target->created()) break;
        if (capture) {
          RenderTargetCache::Target* into = s.targets.Resolve(*c.target, frame);
          if (!into) break;
          glBindFramebuffer(GL_READ_FRAMEBUFFER, screenFbo);
          glBindFramebuffer(GL_DRAW_FRAMEBUFFER, into->framebuffer);
          // Scales the screen to the texture's size, so 1280 x 720 into 640 x 360 is halved on the
          // way. Linear filtering is allowed here because colour alone is copied.
          glBlitFramebuffer(0, 0, width, height, 0, 0, into->width, into->height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
          into->hasPicture = true;
        } else if (c.target == camera->targetTexture()) {
          // The scene is gathered when the first camera needs it and shared by later ones in this
          // replay. A camera renders here only into its own target texture; a command naming
          // another one is passed over.
          if (!collected) {
            s.Collect();
            collected = true;
          }
          CameraRenderHook::RunPreRender(*camera);
          (void)s.DrawCamera(*camera, screenFbo, width, height);
          CameraRenderHook::RunPostRender(*camera);
        }
        break;
      }
    }
  }
  // Callers carry on with the screen bound, whatever the last command used.
  glBindFramebuffer(GL_FRAMEBUFFER, screenFbo);
  glViewport(0, 0, width, height);
}

unsigned SceneRenderer::PictureOf(const RenderTexture& texture) const { return mState->targets.PictureOf(texture); }

// The texture cache is borrowed, so its pictures are not released here.
void SceneRenderer::ReleaseUnused(int64_t frame) {
  mState->meshes.ReleaseUnused(frame);
  mState->targets.ReleaseUnused(frame);
}

}  // namespace render
