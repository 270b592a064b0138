#include "platform/render/SceneShaders.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "platform/Material.h"
#include "platform/Texture2D.h"
#include "platform/render/TextureCache.h"

namespace render {

namespace {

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

bool SceneLink(const char* vertex, const char* fragment, ShaderProgram& out, std::string* error) {
  GLuint vs = CompileShader(GL_VERTEX_SHADER, vertex, error);
  GLuint fs = vs ? CompileShader(GL_FRAGMENT_SHADER, fragment, error) : 0;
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

}  // namespace

bool BuildSceneProgram(ShaderProgram& out, std::string* error) {
  return SceneLink(kSceneVertexShader, kSceneFragmentShader, out, error);
}

bool BuildColorMatrixProgram(ShaderProgram& out, std::string* error) {
  return SceneLink(kPostVertexShader, kColorMatrixFragmentShader, out, error);
}

unsigned CompileShader(unsigned type, const char* source, std::string* error) {
  GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    if (error) *error = std::string("shader compilation failed: ") + log;
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

void DeleteProgram(ShaderProgram& program) {
  if (program.id) glDeleteProgram(program.id);
  program = {};
}

void ApplyMaterial(const ShaderProgram& program, const Material* material, TextureCache& textures, int64_t frame,
                   bool bindTextures) {
  int unit = 0;
  for (const ShaderProgram::MaterialUniform& u : program.materialUniforms) {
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
        if (!bindTextures) break;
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

int FragmentModeFor(Shader::Kind kind, bool textured) {
  return static_cast<int>(ModeFor(kind, textured));
}

}  // namespace render
