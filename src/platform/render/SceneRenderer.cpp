#include "platform/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>
#include <set>
#include <vector>

#include <epoxy/gl.h>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/Camera.h"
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
#include "platform/Transform.h"
#include "platform/render/TextureCache.h"

namespace render {

namespace {

// GPU copies unseen for this many frames are freed.
constexpr int64_t kSceneReleaseAfterFrames = 600;

struct SceneVertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec2 uv;
  Color32 color;
};

// How the fragment shader colours: the uMode uniform.
enum class FragmentMode : int { Unlit = 0, Lit = 1, FlatShadow = 2, SoftDisc = 3, BlobShadow = 4 };

const char* const kSceneVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uView;
uniform mat4 uViewProjection;
uniform int uProjectShadow;
uniform vec3 uLightDir;
uniform float _PlaneHeight;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out float vDepth;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  if (uProjectShadow != 0) {
    // Along the light onto the plane; a light from below casts as if from just above.
    vec3 l = uLightDir;
    l.y = min(l.y, -0.05);
    float s = max((_PlaneHeight - world.y) / l.y, 0.0);
    world.xyz += l * s;
    world.y = _PlaneHeight + 0.01;
  }
  vNormal = uNormalMatrix * aNormal;
  vUv = aUv;
  vColor = aColor;
  vDepth = -(uView * world).z;
  gl_Position = uViewProjection * world;
}
)";

const char* const kSceneFragmentShader = R"(#version 330 core
uniform int uMode;
uniform int uFog;
uniform vec3 uLightDir;
uniform vec4 uLightColor;
uniform vec4 uAmbient;
uniform vec4 uFogColor;
uniform vec2 uFogRange;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _ShadowColor;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in float vDepth;
out vec4 fragColor;
void main() {
  vec4 c = texture(_MainTex, vUv) * vColor * _Color;
  float disc = 1.0 - smoothstep(0.55, 1.0, length(vUv * 2.0 - 1.0));
  if (uMode == 1) {
    vec3 n = normalize(vNormal);
    float lambert = max(dot(n, -uLightDir), 0.0);
    c.rgb *= uAmbient.rgb + uLightColor.rgb * lambert;
  } else if (uMode == 2) {
    c = _ShadowColor;
  } else if (uMode == 3) {
    c.a *= disc;
  } else if (uMode == 4) {
    c = vec4(_ShadowColor.rgb, _ShadowColor.a * disc);
  }
  if (uFog != 0) {
    float keep = clamp((uFogRange.y - vDepth) / max(uFogRange.y - uFogRange.x, 0.0001), 0.0, 1.0);
    c.rgb = mix(uFogColor.rgb, c.rgb, keep);
  }
  if (c.a <= 0.0) discard;
  fragColor = c;
}
)";

// A full-screen triangle sampling the picture so far.
const char* const kPostVertexShader = R"(#version 330 core
out vec2 vUv;
void main() {
  vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kColorMatrixFragmentShader = R"(#version 330 core
uniform sampler2D _MainTex;
uniform mat4 _ColorMatrix;
uniform vec4 _ColorOffset;
in vec2 vUv;
out vec4 fragColor;
void main() {
  fragColor = clamp(_ColorMatrix * texture(_MainTex, vUv) + _ColorOffset, 0.0, 1.0);
}
)";

GLuint SceneCompile(GLenum type, const char* source, std::string* error) {
  GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    if (error) *error = std::string("scene shader compilation failed: ") + log;
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

// A program and the material properties it reads: its active uniforms named "_...".
struct Program {
  GLuint id = 0;
  struct MaterialUniform {
    std::string name;
    GLenum type;
    GLint location;
  };
  std::vector<MaterialUniform> materialUniforms;
  std::map<std::string, GLint, std::less<>> locations;

  GLint Location(std::string_view name) const {
    auto it = locations.find(name);
    return it != locations.end() ? it->second : -1;
  }
};

bool SceneLink(const char* vertex, const char* fragment, Program& out, std::string* error) {
  GLuint vs = SceneCompile(GL_VERTEX_SHADER, vertex, error);
  GLuint fs = vs ? SceneCompile(GL_FRAGMENT_SHADER, fragment, error) : 0;
  if (!fs) {
    glDeleteShader(vs);
    return false;
  }
  out.id = glCreateProgram();
  glAttachShader(out.id, vs);
  glAttachShader(out.id, fs);
  glLinkProgram(out.id);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint linked = 0;
  glGetProgramiv(out.id, GL_LINK_STATUS, &linked);
  if (!linked) {
    if (error) *error = "scene shader program link failed";
    return false;
  }
  GLint count = 0;
  glGetProgramiv(out.id, GL_ACTIVE_UNIFORMS, &count);
  for (GLint i = 0; i < count; ++i) {
    char name[128] = {};
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(out.id, static_cast<GLuint>(i), sizeof name, nullptr, &size, &type, name);
    const GLint location = glGetUniformLocation(out.id, name);
    out.locations[name] = location;
    if (name[0] == '_') out.materialUniforms.push_back({name, type, location});
  }
  return true;
}

// The value a material property takes when the material does not set it.
glm::vec4 DefaultVector(std::string_view name) {
  if (name == "_ShadowColor") return {0.0f, 0.0f, 0.0f, 0.5f};
  if (name == "_ColorOffset") return glm::vec4(0.0f);
  return glm::vec4(1.0f);
}

FragmentMode ModeFor(Shader::Kind kind, bool textured) {
  switch (kind) {
    case Shader::Kind::Unlit:
      return FragmentMode::Unlit;
    case Shader::Kind::ProjectedShadow:
      return FragmentMode::FlatShadow;
    case Shader::Kind::BlobShadow:
      return FragmentMode::BlobShadow;
    case Shader::Kind::ParticleAlpha:
    case Shader::Kind::ParticleAdditive:
      return textured ? FragmentMode::Unlit : FragmentMode::SoftDisc;
    case Shader::Kind::Line:
      return FragmentMode::Unlit;
    default:
      return FragmentMode::Lit;
  }
}

bool InCullingMask(int mask, int layer) { return layer >= 0 && layer < 32 && (mask & (1 << layer)) != 0; }

glm::mat4 ProjectionFor(const Camera& camera, float aspect) {
  float n = camera.nearClipPlane();
  float f = camera.farClipPlane();
  if (!(n > 0.0f) || !std::isfinite(n)) n = 0.01f;
  if (!(f > n) || !std::isfinite(f)) f = n + 1000.0f;
  if (camera.orthographic()) {
    const float h = camera.orthographicSize();
    return glm::ortho(-h * aspect, h * aspect, -h, h, n, f);
  }
  return glm::perspective(glm::radians(camera.fieldOfView()), aspect, n, f);
}

}  // namespace

struct SceneRenderer::State {
  explicit State(TextureCache& t) : textures(t) {}

  TextureCache& textures;
  Program scene;
  Program colorMatrix;
  GLuint postVertexArray = 0;

  // A mesh's GPU copy.
  struct MeshEntry {
    std::weak_ptr<Mesh> mesh;
    uint64_t version = 0;
    int64_t lastUsed = 0;
    GLuint vertexArray = 0, vertexBuffer = 0, indexBuffer = 0;
    struct Range {
      uint32_t first = 0, count = 0;
    };
    std::vector<Range> subMeshes;
  };
  std::map<uint64_t, MeshEntry> meshes;  // by Mesh::id()

  // A render texture's framebuffer.
  struct TargetEntry {
    int width = 0, height = 0, depth = 0;
    int64_t lastUsed = 0;
    GLuint framebuffer = 0, color = 0, depthBuffer = 0;
    bool hasPicture = false;
  };
  std::map<uint64_t, TargetEntry> targets;  // by RenderTexture::id()
  std::set<uint64_t> refusedTargets;        // logged once

  // Geometry made on the CPU each draw: skinned meshes, particles, lines.
  GLuint streamArray = 0, streamVertices = 0, streamIndices = 0;
  std::vector<SceneVertex> streamVertexData;
  std::vector<uint32_t> streamIndexData;

  // The picture a post-process pass reads.
  GLuint scratchFramebuffer = 0, scratchTexture = 0;
  int scratchWidth = 0, scratchHeight = 0;

  // Materials that particle systems and lines name by path or shader name.
  std::map<std::string, std::shared_ptr<Material>, std::less<>> namedMaterials;
  std::set<std::string, std::less<>> unknownShaders;  // logged once

  // One renderer's part of the frame.
  enum class ItemKind { Mesh, Skinned, Particles, Line };
  struct Item {
    ItemKind kind;
    const Component* source;
    const Material* material;
    Shader::Kind shader;
    int subMesh;
    int layer;
    int sortingOrder;
    int sequence;
    glm::vec3 center;
  };
  std::vector<Item> items;
  std::vector<const Item*> transparent;

  // The frame's light.
  glm::vec3 lightDir{0.0f, -1.0f, 0.0f};
  glm::vec4 lightColor{0.0f};

  // The camera being drawn.
  glm::mat4 view{1.0f}, viewProjection{1.0f};
  glm::vec3 cameraPosition{0.0f}, cameraRight{1, 0, 0}, cameraUp{0, 1, 0};
  int64_t frame = 0;
  SceneFrameStats stats;

  bool SetUp(std::string* error);
  void Release();
  void Collect();
  void DrawCamera(Camera& camera, unsigned screenFbo, int screenWidth, int screenHeight);
  void DrawItem(const Item& item);
  void BindMaterial(const Program& program, const Material* material);
  void SetCommon(Shader::Kind shader, const Material* material, const glm::mat4& model);
  MeshEntry* Upload(const std::shared_ptr<Mesh>& mesh);
  void DrawStream();
  void BuildSkinned(const SkinnedMeshRenderer& renderer, const Mesh& mesh, int subMesh);
  void BuildParticles(const ParticleSystem& system);
  void BuildLine(const LineRenderer& line);
  TargetEntry* TargetFor(const RenderTexture& texture);
  void RunPostProcess(const Camera& camera, GLuint framebuffer, int x, int y, int w, int h);
  const Material* NamedMaterial(const std::string& name, Shader::Kind fallback);
  Shader::Kind KindOf(const Material* material);
};

std::unique_ptr<SceneRenderer> SceneRenderer::Create(TextureCache& textures, std::string* error) {
  auto state = std::make_unique<State>(textures);
  if (!state->SetUp(error)) {
    state->Release();
    return nullptr;
  }
  return std::unique_ptr<SceneRenderer>(new SceneRenderer(std::move(state)));
}

SceneRenderer::SceneRenderer(std::unique_ptr<State> state) : mState(std::move(state)) {}

SceneRenderer::~SceneRenderer() { mState->Release(); }

bool SceneRenderer::State::SetUp(std::string* error) {
  if (!SceneLink(kSceneVertexShader, kSceneFragmentShader, scene, error)) return false;
  if (!SceneLink(kPostVertexShader, kColorMatrixFragmentShader, colorMatrix, error)) return false;
  glGenVertexArrays(1, &postVertexArray);
  glGenVertexArrays(1, &streamArray);
  glGenBuffers(1, &streamVertices);
  glGenBuffers(1, &streamIndices);
  glBindVertexArray(streamArray);
  glBindBuffer(GL_ARRAY_BUFFER, streamVertices);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, streamIndices);
  const auto stride = static_cast<GLsizei>(sizeof(SceneVertex));
  auto attributes = [stride] {
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(SceneVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(SceneVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(SceneVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(SceneVertex, color)));
  };
  attributes();
  glBindVertexArray(0);
  glGenFramebuffers(1, &scratchFramebuffer);
  glGenTextures(1, &scratchTexture);
  return true;
}

void SceneRenderer::State::Release() {
  for (auto& [id, m] : meshes) {
    glDeleteVertexArrays(1, &m.vertexArray);
    glDeleteBuffers(1, &m.vertexBuffer);
    glDeleteBuffers(1, &m.indexBuffer);
  }
  meshes.clear();
  for (auto& [id, t] : targets) {
    glDeleteFramebuffers(1, &t.framebuffer);
    glDeleteTextures(1, &t.color);
    glDeleteRenderbuffers(1, &t.depthBuffer);
  }
  targets.clear();
  glDeleteVertexArrays(1, &streamArray);
  glDeleteBuffers(1, &streamVertices);
  glDeleteBuffers(1, &streamIndices);
  glDeleteVertexArrays(1, &postVertexArray);
  glDeleteFramebuffers(1, &scratchFramebuffer);
  glDeleteTextures(1, &scratchTexture);
  if (scene.id) glDeleteProgram(scene.id);
  if (colorMatrix.id) glDeleteProgram(colorMatrix.id);
  scene.id = colorMatrix.id = 0;
}

Shader::Kind SceneRenderer::State::KindOf(const Material* material) {
  if (!material) return Shader::Kind::Lit;
  if (const Shader* shader = Shader::Find(material->shaderName())) return shader->kind();
  if (unknownShaders.insert(material->shaderName()).second)
    Log::Warning("Material {0}: shader \"{1}\" is not in the shader set; drawn lit", material->name(),
                 material->shaderName());
  return Shader::Kind::Lit;
}

const Material* SceneRenderer::State::NamedMaterial(const std::string& name, Shader::Kind fallback) {
  auto it = namedMaterials.find(name);
  if (it == namedMaterials.end()) {
    std::shared_ptr<Material> m;
    if (name.empty()) {
      m = std::make_shared<Material>("Default", fallback == Shader::Kind::Line ? "Effects/Line"
                                                                                : "Particles/Alpha Blended");
    } else if (Shader::Find(name)) {
      m = std::make_shared<Material>(name, name);
    } else {
      m = Material::Load(name);  // warns when missing; remembered as null
    }
    it = namedMaterials.emplace(name, std::move(m)).first;
  }
  return it->second.get();
}

void SceneRenderer::State::Collect() {
  items.clear();
  int sequence = 0;
  auto add = [&](ItemKind kind, const Component& c, const Material* material, Shader::Kind shader, int subMesh,
                 int sortingOrder, const glm::vec3& center) {
    if (shader == Shader::Kind::Invisible || shader == Shader::Kind::ColorMatrix) return;
    items.push_back({kind, &c, material, shader, subMesh, c.gameObject().layer(), sortingOrder, sequence++, center});
  };
  // A mesh renderer's sub-meshes with their materials; extra materials redraw the last.
  auto addMesh = [&](ItemKind kind, const MeshRenderer& r, const Mesh& mesh) {
    const int subMeshes = mesh.subMeshCount();
    if (subMeshes == 0) return;
    const auto& materials = r.materials();
    const int passes = std::max(subMeshes, static_cast<int>(materials.size()));
    const glm::vec3 center = r.transform().localToWorldMatrix() * glm::vec4(mesh.bounds().center(), 1.0f);
    for (int i = 0; i < passes; ++i) {
      const Material* m = i < static_cast<int>(materials.size()) ? materials[static_cast<size_t>(i)].get() : nullptr;
      add(kind, r, m, KindOf(m), std::min(i, subMeshes - 1), r.sortingOrder(), center);
    }
  };
  GameObject::ForEachSceneRoot([&](GameObject& root) {
    root.ForEachComponentInChildren<::Renderer>(false, [&](::Renderer& r) {
      if (!r.enabled()) return;
      if (auto* skinned = dynamic_cast<SkinnedMeshRenderer*>(&r)) {
        if (const auto& mesh = skinned->sharedMesh()) addMesh(ItemKind::Skinned, *skinned, *mesh);
      } else if (auto* meshRenderer = dynamic_cast<MeshRenderer*>(&r)) {
        const MeshFilter* filter = r.gameObject().GetComponent<MeshFilter>();
        if (filter && filter->sharedMesh()) addMesh(ItemKind::Mesh, *meshRenderer, *filter->sharedMesh());
      } else if (auto* line = dynamic_cast<LineRenderer*>(&r)) {
        if (line->positionCount() < 2) return;
        const Material* m = NamedMaterial(line->material, Shader::Kind::Line);
        glm::vec3 center(0.0f);
        for (const glm::vec3& p : line->positions()) center += p;
        center /= static_cast<float>(line->positionCount());
        if (!line->useWorldSpace) center = line->transform().localToWorldMatrix() * glm::vec4(center, 1.0f);
        add(ItemKind::Line, *line, m, m ? KindOf(m) : Shader::Kind::Line, 0, line->sortingOrder(), center);
      }
    });
    root.ForEachComponentInChildren<ParticleSystem>(false, [&](ParticleSystem& p) {
      if (!p.enabled() || p.particleCount() == 0) return;
      const Material* m = NamedMaterial(p.material, Shader::Kind::ParticleAlpha);
      add(ItemKind::Particles, p, m, m ? KindOf(m) : Shader::Kind::ParticleAlpha, 0, p.sortingOrder,
          p.transform().position());
    });
    return true;
  });
  // The light: the first enabled directional one.
  lightColor = glm::vec4(0.0f);
  lightDir = {0.0f, -1.0f, 0.0f};
  bool found = false;
  GameObject::ForEachSceneRoot([&](GameObject& root) {
    root.ForEachComponentInChildren<Light>(false, [&](Light& l) {
      if (found || !l.enabled() || l.type() != LightType::Directional) return;
      found = true;
      const glm::vec3 f = l.transform().forward();
      if (glm::dot(f, f) > 0.0f) lightDir = glm::normalize(f);
      lightColor = l.color() * l.intensity();
    });
    return !found;
  });
}

SceneRenderer::State::MeshEntry* SceneRenderer::State::Upload(const std::shared_ptr<Mesh>& mesh) {
  MeshEntry& e = meshes[mesh->id()];
  e.lastUsed = frame;
  if (e.vertexArray && e.version == mesh->version()) return &e;
  if (!e.vertexArray) {
    glGenVertexArrays(1, &e.vertexArray);
    glGenBuffers(1, &e.vertexBuffer);
    glGenBuffers(1, &e.indexBuffer);
    glBindVertexArray(e.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, e.vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.indexBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(SceneVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(SceneVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(SceneVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(SceneVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(SceneVertex, color)));
  }
  e.mesh = mesh;
  e.version = mesh->version();
  // Short streams pad with defaults; triangles naming missing vertices are left out.
  const auto& v = mesh->vertices();
  std::vector<SceneVertex> vertices(v.size());
  for (size_t i = 0; i < v.size(); ++i) {
    vertices[i].position = v[i];
    vertices[i].normal = i < mesh->normals().size() ? mesh->normals()[i] : glm::vec3(0.0f, 1.0f, 0.0f);
    vertices[i].uv = i < mesh->uv().size() ? mesh->uv()[i] : glm::vec2(0.0f);
    vertices[i].color = i < mesh->colors().size() ? mesh->colors()[i] : Color32{};
  }
  std::vector<uint32_t> indices;
  e.subMeshes.clear();
  for (int s = 0; s < mesh->subMeshCount(); ++s) {
    const auto& t = mesh->triangles(s);
    MeshEntry::Range range{static_cast<uint32_t>(indices.size()), 0};
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
      if (t[i] >= v.size() || t[i + 1] >= v.size() || t[i + 2] >= v.size()) continue;
      indices.insert(indices.end(), {t[i], t[i + 1], t[i + 2]});
    }
    range.count = static_cast<uint32_t>(indices.size()) - range.first;
    e.subMeshes.push_back(range);
  }
  glBindVertexArray(e.vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, e.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(SceneVertex)), vertices.data(),
               GL_STATIC_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  return &e;
}

void SceneRenderer::State::BindMaterial(const Program& program, const Material* material) {
  int unit = 0;
  for (const Program::MaterialUniform& u : program.materialUniforms) {
    switch (u.type) {
      case GL_FLOAT:
        glUniform1f(u.location, material ? material->GetFloat(u.name, 0.0f) : 0.0f);
        break;
      case GL_FLOAT_VEC4: {
        const glm::vec4 fallback = DefaultVector(u.name);
        const glm::vec4 c = material ? material->GetColor(u.name, fallback) : fallback;
        glUniform4f(u.location, c.x, c.y, c.z, c.w);
        break;
      }
      case GL_FLOAT_MAT4: {
        const glm::mat4 m = material ? material->GetMatrix(u.name) : glm::mat4(1.0f);
        glUniformMatrix4fv(u.location, 1, GL_FALSE, glm::value_ptr(m));
        break;
      }
      case GL_SAMPLER_2D: {
        // The post pass binds its own source picture on unit 0.
        if (&program == &colorMatrix) break;
        std::shared_ptr<Texture2D> t = material ? material->GetTexture(u.name) : nullptr;
        glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
        glBindTexture(GL_TEXTURE_2D, textures.Resolve(t.get(), frame));
        glUniform1i(u.location, unit);
        ++unit;
        break;
      }
      default:
        break;
    }
  }
  glActiveTexture(GL_TEXTURE0);
}

void SceneRenderer::State::SetCommon(Shader::Kind shader, const Material* material, const glm::mat4& model) {
  BindMaterial(scene, material);
  const bool textured = material && material->GetTexture("_MainTex");
  glUniform1i(scene.Location("uMode"), static_cast<int>(ModeFor(shader, textured)));
  glUniform1i(scene.Location("uProjectShadow"), shader == Shader::Kind::ProjectedShadow ? 1 : 0);
  const bool fogged = RenderSettings::fog() &&
                      (shader == Shader::Kind::Lit || shader == Shader::Kind::Unlit || shader == Shader::Kind::Line ||
                       shader == Shader::Kind::ParticleAlpha);
  glUniform1i(scene.Location("uFog"), fogged ? 1 : 0);
  glUniformMatrix4fv(scene.Location("uModel"), 1, GL_FALSE, glm::value_ptr(model));
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
  glUniformMatrix3fv(scene.Location("uNormalMatrix"), 1, GL_FALSE, glm::value_ptr(normalMatrix));
  // Straight alpha; the target's alpha gathers coverage, so an opaque one stays opaque.
  if (shader == Shader::Kind::ParticleAdditive)
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
  else
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Shadows darken each pixel once, where the stencil is still clear.
  if (shader == Shader::Kind::ProjectedShadow) {
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_EQUAL, 0, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
  } else {
    glDisable(GL_STENCIL_TEST);
  }
}

void SceneRenderer::State::DrawStream() {
  if (streamIndexData.empty()) return;
  glBindVertexArray(streamArray);
  glBindBuffer(GL_ARRAY_BUFFER, streamVertices);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(streamVertexData.size() * sizeof(SceneVertex)),
               streamVertexData.data(), GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(streamIndexData.size() * sizeof(uint32_t)),
               streamIndexData.data(), GL_STREAM_DRAW);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(streamIndexData.size()), GL_UNSIGNED_INT, nullptr);
  ++stats.drawCalls;
  stats.triangles += static_cast<int>(streamIndexData.size() / 3);
}

void SceneRenderer::State::BuildSkinned(const SkinnedMeshRenderer& renderer, const Mesh& mesh, int subMesh) {
  const auto& v = mesh.vertices();
  const glm::mat4 own = renderer.transform().localToWorldMatrix();
  // Bone i's matrix from mesh space to world; the renderer's own for a missing bone.
  std::vector<glm::mat4> bones(mesh.bindposes().size(), own);
  for (size_t i = 0; i < bones.size() && i < renderer.bones().size(); ++i)
    if (const GameObject* bone = renderer.bones()[i].Get())
      bones[i] = bone->transform().localToWorldMatrix() * mesh.bindposes()[i];
  const bool skinned = mesh.isSkinned();
  streamVertexData.resize(v.size());
  for (size_t i = 0; i < v.size(); ++i) {
    glm::mat4 m = own;
    if (skinned && i < mesh.boneWeights().size()) {
      const BoneWeight& w = mesh.boneWeights()[i];
      glm::mat4 sum(0.0f);
      float total = 0.0f;
      for (int k = 0; k < 4; ++k) {
        if (!(w.weight[k] > 0.0f) || w.index[k] >= bones.size()) continue;
        sum += bones[w.index[k]] * w.weight[k];
        total += w.weight[k];
      }
      if (total > 0.0f) m = sum * (1.0f / total);
    }
    SceneVertex& out = streamVertexData[i];
    out.position = glm::vec3(m * glm::vec4(v[i], 1.0f));
    const glm::vec3 n = i < mesh.normals().size() ? mesh.normals()[i] : glm::vec3(0.0f, 1.0f, 0.0f);
    out.normal = glm::mat3(m) * n;
    out.uv = i < mesh.uv().size() ? mesh.uv()[i] : glm::vec2(0.0f);
    out.color = i < mesh.colors().size() ? mesh.colors()[i] : Color32{};
  }
  streamIndexData.clear();
  const auto& t = mesh.triangles(subMesh);
  for (size_t i = 0; i + 2 < t.size(); i += 3)
    if (t[i] < v.size() && t[i + 1] < v.size() && t[i + 2] < v.size())
      streamIndexData.insert(streamIndexData.end(), {t[i], t[i + 1], t[i + 2]});
}

void SceneRenderer::State::BuildParticles(const ParticleSystem& system) {
  streamVertexData.clear();
  streamIndexData.clear();
  const float size = system.startSize * (system.sizeOverLifetimeEnabled() ? system.sizeMultiplier() : 1.0f);
  const glm::vec3 right = cameraRight * (size * 0.5f);
  const glm::vec3 up = cameraUp * (size * 0.5f);
  const glm::vec3 toCamera = glm::cross(cameraUp, cameraRight);
  for (const Particle& p : system.GetParticles()) {
    glm::vec4 c = system.startColor;
    // Fades out over the last fifth of its life.
    if (p.startLifetime > 0.0f) c.w *= std::clamp(5.0f * p.remainingLifetime / p.startLifetime, 0.0f, 1.0f);
    const Color32 color = Color32::From(c);
    const auto base = static_cast<uint32_t>(streamVertexData.size());
    streamVertexData.push_back({p.position - right - up, toCamera, {0, 0}, color});
    streamVertexData.push_back({p.position + right - up, toCamera, {1, 0}, color});
    streamVertexData.push_back({p.position + right + up, toCamera, {1, 1}, color});
    streamVertexData.push_back({p.position - right + up, toCamera, {0, 1}, color});
    streamIndexData.insert(streamIndexData.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
}

void SceneRenderer::State::BuildLine(const LineRenderer& line) {
  streamVertexData.clear();
  streamIndexData.clear();
  std::vector<glm::vec3> points = line.positions();
  if (!line.useWorldSpace) {
    const glm::mat4 m = line.transform().localToWorldMatrix();
    for (glm::vec3& p : points) p = glm::vec3(m * glm::vec4(p, 1.0f));
  }
  if (line.loop && points.size() > 2) points.push_back(points.front());
  const size_t n = points.size();
  for (size_t i = 0; i < n; ++i) {
    const float t = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
    const glm::vec3 along = points[std::min(i + 1, n - 1)] - points[i > 0 ? i - 1 : 0];
    glm::vec3 side = glm::cross(along, cameraPosition - points[i]);
    const float len = glm::length(side);
    side = len > 1e-6f ? side / len : cameraUp;
    side *= 0.5f * (line.startWidth + (line.endWidth - line.startWidth) * t);
    const Color32 color = Color32::From(line.startColor + (line.endColor - line.startColor) * t);
    const glm::vec3 normal = glm::normalize(cameraPosition - points[i] + glm::vec3(0.0f, 1e-6f, 0.0f));
    streamVertexData.push_back({points[i] - side, normal, {t, 0.0f}, color});
    streamVertexData.push_back({points[i] + side, normal, {t, 1.0f}, color});
    if (i + 1 < n) {
      const auto b = static_cast<uint32_t>(2 * i);
      streamIndexData.insert(streamIndexData.end(), {b, b + 1, b + 3, b, b + 3, b + 2});
    }
  }
}

void SceneRenderer::State::DrawItem(const Item& item) {
  switch (item.kind) {
    case ItemKind::Mesh: {
      const auto& mesh = item.source->gameObject().GetComponent<MeshFilter>()->sharedMesh();
      MeshEntry* e = Upload(mesh);
      if (!e || item.subMesh >= static_cast<int>(e->subMeshes.size())) return;
      const MeshEntry::Range r = e->subMeshes[static_cast<size_t>(item.subMesh)];
      if (r.count == 0) return;
      SetCommon(item.shader, item.material, item.source->transform().localToWorldMatrix());
      glBindVertexArray(e->vertexArray);
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(r.count), GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(static_cast<uintptr_t>(r.first) * sizeof(uint32_t)));
      ++stats.drawCalls;
      stats.triangles += static_cast<int>(r.count / 3);
      return;
    }
    case ItemKind::Skinned: {
      const auto& r = static_cast<const SkinnedMeshRenderer&>(*item.source);
      BuildSkinned(r, *r.sharedMesh(), item.subMesh);
      SetCommon(item.shader, item.material, glm::mat4(1.0f));
      DrawStream();
      return;
    }
    case ItemKind::Particles:
      BuildParticles(static_cast<const ParticleSystem&>(*item.source));
      SetCommon(item.shader, item.material, glm::mat4(1.0f));
      DrawStream();
      return;
    case ItemKind::Line:
      BuildLine(static_cast<const LineRenderer&>(*item.source));
      SetCommon(item.shader, item.material, glm::mat4(1.0f));
      DrawStream();
      return;
  }
}

SceneRenderer::State::TargetEntry* SceneRenderer::State::TargetFor(const RenderTexture& texture) {
  const int w = texture.width(), h = texture.height(), depth = texture.depth();
  if (w < 1 || h < 1 || w > RenderTexture::kMaxSize || h > RenderTexture::kMaxSize ||
      (depth != 0 && depth != 16 && depth != 24)) {
    if (refusedTargets.insert(texture.id()).second)
      Log::Warning("Render texture {0} x {1} with depth {2} is not drawn into", w, h, depth);
    return nullptr;
  }
  TargetEntry& e = targets[texture.id()];
  e.lastUsed = frame;
  if (e.framebuffer && e.width == w && e.height == h && e.depth == depth) return &e;
  if (!e.framebuffer) {
    glGenFramebuffers(1, &e.framebuffer);
    glGenTextures(1, &e.color);
  }
  if (e.depthBuffer) glDeleteRenderbuffers(1, &e.depthBuffer);
  e.depthBuffer = 0;
  e.width = w;
  e.height = h;
  e.depth = depth;
  e.hasPicture = false;
  glBindTexture(GL_TEXTURE_2D, e.color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindFramebuffer(GL_FRAMEBUFFER, e.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, e.color, 0);
  if (depth > 0) {
    glGenRenderbuffers(1, &e.depthBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, e.depthBuffer);
    // 24 bits come with a stencil, which projected shadows use.
    glRenderbufferStorage(GL_RENDERBUFFER, depth == 24 ? GL_DEPTH24_STENCIL8 : GL_DEPTH_COMPONENT16, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, depth == 24 ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
                              GL_RENDERBUFFER, e.depthBuffer);
  } else {
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
  }
  return &e;
}

void SceneRenderer::State::RunPostProcess(const Camera& camera, GLuint framebuffer, int x, int y, int w, int h) {
  bool any = false;
  camera.gameObject().ForEachComponent([&](Component* c) {
    auto* pass = dynamic_cast<PostProcessPass*>(c);
    if (!pass || !pass->enabled() || !pass->material()) return;
    if (KindOf(pass->material().get()) != Shader::Kind::ColorMatrix) return;
    if (!any) {
      any = true;
      if (scratchWidth != w || scratchHeight != h) {
        glBindTexture(GL_TEXTURE_2D, scratchTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindFramebuffer(GL_FRAMEBUFFER, scratchFramebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, scratchTexture, 0);
        scratchWidth = w;
        scratchHeight = h;
      }
      glDisable(GL_DEPTH_TEST);
      glDisable(GL_CULL_FACE);
      glDisable(GL_BLEND);
      glDisable(GL_STENCIL_TEST);
      glDepthMask(GL_FALSE);
    }
    // The picture so far into the scratch texture, then the pass over the rectangle.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, scratchFramebuffer);
    glBlitFramebuffer(x, y, x + w, y + h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(x, y, w, h);
    glUseProgram(colorMatrix.id);
    BindMaterial(colorMatrix, pass->material().get());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, scratchTexture);
    glUniform1i(colorMatrix.Location("_MainTex"), 0);
    glBindVertexArray(postVertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
    ++stats.triangles;
  });
}

void SceneRenderer::State::DrawCamera(Camera& camera, unsigned screenFbo, int screenWidth, int screenHeight) {
  GLuint framebuffer = screenFbo;
  int targetWidth = screenWidth, targetHeight = screenHeight;
  bool hasDepth = true, hasStencil = true;
  TargetEntry* target = nullptr;
  if (const auto& texture = camera.targetTexture()) {
    if (!texture->created()) return;
    target = TargetFor(*texture);
    if (!target) return;
    framebuffer = target->framebuffer;
    targetWidth = target->width;
    targetHeight = target->height;
    hasDepth = target->depth > 0;
    hasStencil = target->depth == 24;
  }
  const glm::vec4 rect = camera.rect();
  const int x = static_cast<int>(std::lround(rect.x * static_cast<float>(targetWidth)));
  const int y = static_cast<int>(std::lround(rect.y * static_cast<float>(targetHeight)));
  const int w = static_cast<int>(std::lround((rect.x + rect.z) * static_cast<float>(targetWidth))) - x;
  const int h = static_cast<int>(std::lround((rect.y + rect.w) * static_cast<float>(targetHeight))) - y;
  if (w <= 0 || h <= 0) return;

  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(x, y, w, h);
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, w, h);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  glStencilMask(0xFF);
  GLbitfield clear = GL_STENCIL_BUFFER_BIT;
  switch (camera.clearFlags()) {
    case CameraClearFlags::Skybox:
    case CameraClearFlags::SolidColor: {
      const glm::vec4 c = camera.backgroundColor();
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
  viewProjection = ProjectionFor(camera, static_cast<float>(w) / static_cast<float>(h)) * view;

  glUseProgram(scene.id);
  glUniformMatrix4fv(scene.Location("uView"), 1, GL_FALSE, glm::value_ptr(view));
  glUniformMatrix4fv(scene.Location("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniform3f(scene.Location("uLightDir"), lightDir.x, lightDir.y, lightDir.z);
  glUniform4f(scene.Location("uLightColor"), lightColor.x, lightColor.y, lightColor.z, lightColor.w);
  const glm::vec4 ambient = RenderSettings::ambientLight();
  glUniform4f(scene.Location("uAmbient"), ambient.x, ambient.y, ambient.z, ambient.w);
  const glm::vec4 fog = RenderSettings::fogColor();
  glUniform4f(scene.Location("uFogColor"), fog.x, fog.y, fog.z, fog.w);
  glUniform2f(scene.Location("uFogRange"), RenderSettings::fogStartDistance(), RenderSettings::fogEndDistance());

  if (hasDepth) {
    glEnable(GL_DEPTH_TEST);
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
    const bool blended = Shader::Kind::Unlit != item.shader && Shader::Kind::Lit != item.shader;
    if (blended) {
      if (item.shader == Shader::Kind::ProjectedShadow && !hasStencil) continue;
      transparent.push_back(&item);
    } else {
      DrawItem(item);
    }
  }
  // Shadows lie on the ground beneath everything else blended; the rest sort by order,
  // then back to front.
  auto distance = [&](const Item* i) { return glm::dot(i->center - cameraPosition, t.forward()); };
  std::sort(transparent.begin(), transparent.end(), [&](const Item* a, const Item* b) {
    const bool shadowA = a->shader == Shader::Kind::ProjectedShadow || a->shader == Shader::Kind::BlobShadow;
    const bool shadowB = b->shader == Shader::Kind::ProjectedShadow || b->shader == Shader::Kind::BlobShadow;
    if (shadowA != shadowB) return shadowA;
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    const float da = distance(a), db = distance(b);
    if (da != db) return da > db;
    return a->sequence < b->sequence;
  });
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  for (const Item* item : transparent) {
    // Particles and lines face the camera: both sides draw.
    if (item->kind == ItemKind::Particles || item->kind == ItemKind::Line)
      glDisable(GL_CULL_FACE);
    else
      glEnable(GL_CULL_FACE);
    DrawItem(*item);
  }
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  RunPostProcess(camera, framebuffer, x, y, w, h);
  glBindVertexArray(0);
}

SceneFrameStats SceneRenderer::Draw(unsigned screenFbo, int width, int height, int64_t frame) {
  State& s = *mState;
  s.frame = frame;
  s.stats = {};
  const std::vector<Camera*> cameras = Camera::allCameras();
  if (cameras.empty()) return s.stats;
  s.Collect();
  for (Camera* camera : cameras) s.DrawCamera(*camera, screenFbo, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, screenFbo);
  glViewport(0, 0, width, height);
  return s.stats;
}

unsigned SceneRenderer::PictureOf(const RenderTexture& texture) const {
  auto it = mState->targets.find(texture.id());
  return it != mState->targets.end() && it->second.hasPicture ? it->second.color : 0;
}

void SceneRenderer::ReleaseUnused(int64_t frame) {
  State& s = *mState;
  for (auto it = s.meshes.begin(); it != s.meshes.end();) {
    if (it->second.mesh.expired() || frame - it->second.lastUsed > kSceneReleaseAfterFrames) {
      glDeleteVertexArrays(1, &it->second.vertexArray);
      glDeleteBuffers(1, &it->second.vertexBuffer);
      glDeleteBuffers(1, &it->second.indexBuffer);
      it = s.meshes.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = s.targets.begin(); it != s.targets.end();) {
    if (frame - it->second.lastUsed > kSceneReleaseAfterFrames) {
      glDeleteFramebuffers(1, &it->second.framebuffer);
      glDeleteTextures(1, &it->second.color);
      glDeleteRenderbuffers(1, &it->second.depthBuffer);
      it = s.targets.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace render
