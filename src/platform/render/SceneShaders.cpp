/*
 * Holds the GLSL source of four programs (scene, colour matrix, effect, glint) and turns each pair
 * of sources into a linked ShaderProgram. Linking also asks GL which uniforms are active and files
 * their locations by name, with those beginning in an underscore listed a second time as material
 * properties. ApplyMaterial later walks that list for a draw and fills each entry from the
 * material or from a default, so a new material property needs nothing here beyond its declaration
 * in the GLSL, as long as its type is handled there and its default suits. Uniforms beginning with
 * "u" are left to the drawing code, which finds them through Location.
 */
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
enum class FragmentMode : int { Unlit = 0, Lit = 1, FlatShadow = 2, SoftDisc = 3, BlobShadow = 4, CharacterShadow = 5 };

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
// The main texture's scale (xy) and offset (zw); (1, 1, 0, 0) when the material sets none.
uniform vec4 _MainTex_ST;
out vec3 vNormal;
out vec3 vWorld;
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
  vWorld = world.xyz;
  vUv = aUv * _MainTex_ST.xy + _MainTex_ST.zw;
  vColor = aColor;
  vDepth = -(uView * world).z;
  gl_Position = uViewProjection * world;
}
)";

// The numbers compared with uMode must match FragmentMode. Fog keeps the surface colour in full up
// to uFogRange.x and drops it at uFogRange.y: with a range of 10 to 50, a depth of 20 keeps 30 /
// 40 = 0.75. The character shadow leaves before both fog and the discard. Its start point is a
// fraction of the viewport, its radius a fraction of the viewport's width: on 1600 x 800, a radius
// of 0.1 times the aspect of 2 gives 0.2 heights, which is 160 pixels.
const char* const kSceneFragmentShader = R"(#version 330 core
uniform int uMode;
uniform int uFog;
uniform vec3 uLightDir;
uniform vec4 uLightColor;
uniform vec4 uAmbient;
uniform int uHemisphere;
uniform vec4 uAmbientEquator;
uniform vec4 uAmbientGround;
uniform vec3 uCameraPosition;
uniform vec4 uFogColor;
uniform vec2 uFogRange;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _ShadowColor;
uniform mat4 _ColorShift;
uniform vec4 _SpecularColor;
uniform float _SpecularIntensity;
uniform vec4 uViewport;
uniform vec4 _Start;
uniform vec4 _DirAndLen;
uniform vec4 _RadiusAndAlpha;
in vec3 vNormal;
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
in float vDepth;
out vec4 fragColor;
void main() {
  vec4 c = texture(_MainTex, vUv) * vColor * _Color;
  // A zone's hue turn (identity unless the material sets it); alpha passes unchanged.
  c.rgb = mat3(_ColorShift) * c.rgb;
  float disc = 1.0 - smoothstep(0.55, 1.0, length(vUv * 2.0 - 1.0));
  if (uMode == 1) {
    vec3 n = normalize(vNormal);
    float lambert = max(dot(n, -uLightDir), 0.0);
    vec3 ambient = uAmbient.rgb;
    if (uHemisphere != 0) {
      // Sky above, equator at the horizon, ground below, by the normal's height.
      ambient = n.y >= 0.0 ? mix(uAmbientEquator.rgb, uAmbient.rgb, n.y)
                           : mix(uAmbientEquator.rgb, uAmbientGround.rgb, -n.y);
    }
    c.rgb *= ambient + uLightColor.rgb * lambert;
    if (_SpecularIntensity > 0.0 && lambert > 0.0) {
      // Blinn-Phong highlight of the directional light.
      vec3 h = normalize(normalize(uCameraPosition - vWorld) - uLightDir);
      float spec = pow(max(dot(n, h), 0.0), 32.0) * _SpecularIntensity;
      c.rgb += _SpecularColor.rgb * uLightColor.rgb * spec;
    }
  } else if (uMode == 2) {
    c = _ShadowColor;
  } else if (uMode == 3) {
    // A soft glow: full at the centre, fading smoothly to nothing at the rim.
    float r = clamp(length(vUv * 2.0 - 1.0), 0.0, 1.0);
    c.a *= pow(1.0 - r * r, 2.0);
  } else if (uMode == 4) {
    c = vec4(_ShadowColor.rgb, _ShadowColor.a * disc);
  } else if (uMode == 5) {
    // The nearest point of the segment from S to E, measured in screen heights so the
    // capsule stays round on a wide screen; radius and strength run along it.
    float aspect = uViewport.z / max(uViewport.w, 1.0);
    vec2 scale = vec2(aspect, 1.0);
    vec2 p = (gl_FragCoord.xy - uViewport.xy) / max(uViewport.zw, vec2(1.0)) * scale;
    vec2 s = _Start.xy * scale;
    vec2 axis = _DirAndLen.xy * scale;
    float len = _DirAndLen.z * length(axis);
    axis = len > 0.0 ? normalize(axis) : vec2(1.0, 0.0);
    float t = clamp(dot(p - s, axis), 0.0, len);
    float f = len > 0.0 ? t / len : 0.0;
    float radius = max(abs(mix(_RadiusAndAlpha.x, _RadiusAndAlpha.y, f)) * aspect, 1e-5);
    float strength = clamp(mix(_RadiusAndAlpha.z, _RadiusAndAlpha.w, f), 0.0, 1.0);
    float edge = length(p - (s + axis * t)) / radius;
    c = vec4(_ShadowColor.rgb, _ShadowColor.a * strength * (1.0 - smoothstep(0.35, 1.0, edge)));
    // Never discarded: this fragment also clears the pixel's shadow mark.
    fragColor = c;
    return;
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

// Runs with the vertex shader above, which takes no attributes: vertex numbers 0, 1 and 2 become
// uv (0,0), (2,0) and (0,2), hence clip corners (-1,-1), (3,-1) and (-1,3), one triangle that
// covers the whole viewport without a diagonal seam. The matrix works on alpha too. With the
// default matrix and offset the picture passes through, clamped to 0..1.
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

// Drawing by code (Graphics): full-screen passes and effect meshes. uEffect picks
// the pass: 0 copy; 1 bokeh prepare (a soft 3x3 copy); 2 bokeh blur (a disc of
// golden-angle taps, _ApertureSize texels across at full strength); 3 bokeh finish
// (a tighter disc, lifted highlights); 4 compose (bend _MainTex by _PreComposeTex's
// offsets); 5 compose feedback (fade _BlendTex toward neutral, add _MainTex's
// offsets); 6 touch particle (a ripple ring of offsets, intensity from the vertex z).
const char* const kEffectVertexShader = R"(#version 330 core
uniform int uMesh;
uniform int uEffect;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
out vec2 vUv;
out float vIntensity;
void main() {
  if (uMesh == 0) {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    vUv = p;
    vIntensity = 1.0;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
  } else {
    vUv = aUv;
    vIntensity = aPosition.z;
    // Touch quads count their rows from the top of the screen; clip space counts up.
    gl_Position = vec4(aPosition.x, uEffect == 6 ? -aPosition.y : aPosition.y, 0.0, 1.0);
  }
}
)";

// Offsets travel in red and green around a neutral 0.5. Effect 5 pulls the old value 12% toward
// neutral on each pass, so 0.8 becomes 0.764, and a fresh 0.5 adds nothing. Effect 4 turns the
// stored value into a shift of at most 0.03 of the picture either way. In Disc the square root
// spreads the taps evenly over the area instead of crowding the centre, and dividing by the summed
// weights keeps a flat colour unchanged. Without a texture, the ring of effect 6 peaks at 0.6 of
// the quad's half width.
const char* const kEffectFragmentShader = R"(#version 330 core
uniform int uEffect;
uniform sampler2D _MainTex;
uniform sampler2D _BlendTex;
uniform sampler2D _PreComposeTex;
uniform sampler2D _LightTex;
uniform int uHasMainTex;
uniform vec2 uTexel;
uniform float _ApertureSize;
in vec2 vUv;
in float vIntensity;
out vec4 fragColor;
vec4 Disc(vec2 uv, float radius) {
  vec4 sum = texture(_MainTex, uv);
  float weight = 1.0;
  for (int i = 1; i < 24; ++i) {
    float r = sqrt(float(i) / 24.0) * radius;
    float a = float(i) * 2.39996;
    vec4 c = texture(_MainTex, uv + vec2(cos(a), sin(a)) * r * uTexel);
    float w = 1.0 + dot(c.rgb, vec3(0.3, 0.59, 0.11));  // bright taps bloom into discs
    sum += c * w;
    weight += w;
  }
  return sum / weight;
}
void main() {
  if (uEffect == 1) {
    vec4 sum = vec4(0.0);
    for (int x = -1; x <= 1; ++x)
      for (int y = -1; y <= 1; ++y) sum += texture(_MainTex, vUv + vec2(x, y) * uTexel);
    fragColor = sum / 9.0;
  } else if (uEffect == 2) {
    fragColor = Disc(vUv, 1.0 + _ApertureSize * 1.5);
  } else if (uEffect == 3) {
    vec4 c = Disc(vUv, 1.0 + _ApertureSize * 0.5);
    fragColor = vec4(c.rgb * 0.85 + 0.05, 1.0);
  } else if (uEffect == 4) {
    vec2 offset = (texture(_PreComposeTex, vUv).rg - 0.5) * 0.06;
    fragColor = texture(_MainTex, vUv + offset);
  } else if (uEffect == 5) {
    vec4 previous = texture(_BlendTex, vUv);
    vec4 fresh = texture(_MainTex, vUv);
    vec2 offset = mix(previous.rg, vec2(0.5), 0.12) + (fresh.rg - 0.5);
    fragColor = vec4(clamp(offset, 0.0, 1.0), 0.0, 0.0);
  } else if (uEffect == 6) {
    vec2 d = vUv - 0.5;
    float r = length(d) * 2.0;
    float ring = uHasMainTex != 0 ? texture(_MainTex, vUv).a : smoothstep(0.3, 0.6, r) * (1.0 - smoothstep(0.6, 1.0, r));
    vec2 dir = r > 0.0001 ? d / length(d) : vec2(0.0);
    fragColor = vec4(0.5 + dir * 0.5 * ring * vIntensity, 0.0, ring * vIntensity);
  } else {
    fragColor = texture(_MainTex, vUv);
  }
}
)";

// The scene post-process chain ("Glint Pass/Post Process/..."): uPass picks the step.
// Quads come from DrawFullscreenQuad (uMesh 0) or as meshes already in clip space.
const char* const kGlintVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
uniform int uMesh;
out vec2 vUv;
void main() {
  if (uMesh == 0) {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
  } else {
    vUv = aUv;
    gl_Position = vec4(aPosition.xy, 0.0, 1.0);
  }
}
)";

// The blur weights add up to 1 (0.2270 plus twice 0.3865), so blurring keeps the brightness;
// changed weights must still do so. Pass 5 expects a curve texture 64 texels wide and aims at
// texel centres: a luminance of 0.525 gives i = 31.5 and samples at 32 / 64 = 0.5. Scaling the
// colour by mapped / y changes its luminance but keeps the ratio between channels until the clamp.
// The output of pass 4 is already premultiplied, which is why pass 5 adds its rgb without
// multiplying by alpha.
const char* const kGlintFragmentShader = R"(#version 330 core
uniform int uPass;
uniform sampler2D _MainTex;
uniform sampler2D _BloomTex;
uniform sampler2D _PreComposeTex;
uniform sampler2D _LumaCurve;
uniform vec4 _LuminanceConst;
uniform vec4 _TexelSize;
uniform vec4 _VignetteShape;
uniform vec4 _VignetteColor;
uniform mat4 _ColorMatrix;
uniform float _BloomIntencity;
uniform float _GammaCompressionPower;
uniform float _GammaCompressionFactor;
in vec2 vUv;
out vec4 fragColor;
// Nine taps along the direction, Gaussian weights (sigma of about two taps).
vec3 Blur(vec2 step) {
  const float w[5] = float[](0.2270, 0.1946, 0.1216, 0.0541, 0.0162);
  vec3 sum = texture(_MainTex, vUv).rgb * w[0];
  for (int i = 1; i < 5; ++i) {
    sum += texture(_MainTex, vUv + step * float(i)).rgb * w[i];
    sum += texture(_MainTex, vUv - step * float(i)).rgb * w[i];
  }
  return sum;
}
// How much of the vignette colour covers this point: 0 inside the begin radius,
// growing with the square of the distance from the centre.
float Vignette() {
  vec2 d = vUv - 0.5;
  return clamp(_VignetteShape.x * dot(d, d) + _VignetteShape.y, 0.0, 1.0);
}
void main() {
  if (uPass == 0) {
    // Four bilinear taps of the full picture per quarter texel, kept where bright.
    vec2 o = _TexelSize.xy * 0.25;
    vec3 c = (texture(_MainTex, vUv + vec2(-o.x, -o.y)).rgb + texture(_MainTex, vUv + vec2(o.x, -o.y)).rgb +
              texture(_MainTex, vUv + vec2(-o.x, o.y)).rgb + texture(_MainTex, vUv + vec2(o.x, o.y)).rgb) * 0.25;
    float bright = clamp(dot(c, _LuminanceConst.xyz) + _LuminanceConst.w, 0.0, 1.0);
    fragColor = vec4(c * bright, 1.0);
  } else if (uPass == 1 || uPass == 2) {
    fragColor = vec4(Blur(vec2(_TexelSize.x * 1.5, 0.0)), 1.0);
  } else if (uPass == 3) {
    // The bloom fades where the vignette covers the picture.
    vec3 c = Blur(vec2(0.0, _TexelSize.y * 1.5));
    fragColor = vec4(c * (1.0 - Vignette() * _VignetteColor.a), 1.0);
  } else if (uPass == 4) {
    // The additive term of the compose (bloom, gently compressed, plus the premultiplied
    // vignette colour) in rgb; the vignette's cover in alpha.
    vec3 glow = texture(_BloomTex, vUv).rgb + texture(_MainTex, vUv).rgb * 0.25;
    vec3 bloom = _GammaCompressionFactor * pow(max(glow * _BloomIntencity, vec3(0.0)), vec3(1.0 - _GammaCompressionPower));
    float v = Vignette();
    fragColor = vec4(bloom + _VignetteColor.rgb * v, _VignetteColor.a * v);
  } else if (uPass == 5) {
    vec4 c = texture(_MainTex, vUv);
    vec3 g = clamp((_ColorMatrix * vec4(c.rgb, 1.0)).rgb, 0.0, 1.0);
    // Texel i holds the curve at 0.05 + i * 0.95 / 63; below 0.05 the curve runs
    // straight to black.
    float y = dot(g, _LuminanceConst.xyz);
    float i = clamp((y - 0.05) * 63.0 / 0.95, 0.0, 63.0);
    float mapped = texture(_LumaCurve, vec2((i + 0.5) / 64.0, 0.5)).a;
    if (y < 0.05) mapped *= y / 0.05;
    g = y > 0.0001 ? clamp(g * (mapped / y), 0.0, 1.0) : g;
    vec4 pre = texture(_PreComposeTex, vUv);
    fragColor = vec4(clamp(g * (1.0 - pre.a) + pre.rgb, 0.0, 1.0), c.a);
  } else {
    fragColor = texture(_MainTex, vUv);
  }
}
)";

// Expects an empty out: the id is overwritten and the uniform lists are appended to, so a program
// built earlier must go through DeleteProgram first. A failed compile leaves out untouched, while
// a failed link leaves the program's id in it for the caller to delete.
bool SceneLink(const char* vertex, const char* fragment, ShaderProgram& out, std::string* error) {
  GLuint vs = CompileShader(GL_VERTEX_SHADER, vertex, error);
  // The fragment shader is not compiled after a vertex failure, so the error keeps the first
  // reason.
  GLuint fs = vs ? CompileShader(GL_FRAGMENT_SHADER, fragment, error) : 0;
  if (!fs) {
    // Covers both failures, since GL ignores the deletion of shader 0.
    glDeleteShader(vs);
    return false;
  }
  out.id = glCreateProgram();
  glAttachShader(out.id, vs);
  glAttachShader(out.id, fs);
  glLinkProgram(out.id);
  // Attached shaders are only marked here; GL frees them together with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint linked = 0;
  glGetProgramiv(out.id, GL_LINK_STATUS, &linked);
  if (!linked) {
    if (error) *error = "scene shader program link failed";
    return false;
  }
  // GL lists just the uniforms that survive linking. One that the shader declares but does not use
  // is missing here, Location then answers -1, and GL ignores a glUniform call at -1.
  GLint count = 0;
  glGetProgramiv(out.id, GL_ACTIVE_UNIFORMS, &count);
  for (GLint i = 0; i < count; ++i) {
    // Names longer than 127 characters would be cut off and then not found by their full name.
    char name[128] = {};
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(out.id, static_cast<GLuint>(i), sizeof name, nullptr, &size, &type, name);
    const GLint location = glGetUniformLocation(out.id, name);
    out.locations[name] = location;
    // The leading underscore is the whole contract with materials: _Color lands in both lists,
    // uMode only in locations. The order of this list also decides which texture unit each sampler
    // gets.
    if (name[0] == '_') out.materialUniforms.push_back({name, type, location});
  }
  return true;
}

// The value a material property takes when the material does not set it.
glm::vec4 DefaultVector(std::string_view name) {
  if (name == "_ShadowColor") return {0.0f, 0.0f, 0.0f, 0.5f};
  // An offset is added to the colour, so its neutral value is zero and not white.
  if (name == "_ColorOffset") return glm::vec4(0.0f);
  // The general default of ones would shift the texture by a whole tile.
  if (name == "_MainTex_ST") return {1.0f, 1.0f, 0.0f, 0.0f};
  // Zeros give the character shadow no length and no strength, so an unset one draws fully
  // transparent.
  if (name == "_Start" || name == "_DirAndLen" || name == "_RadiusAndAlpha") return glm::vec4(0.0f);
  // This also reaches vectors that are not colours, such as _TexelSize. A new vector whose neutral
  // value is not all ones needs its own line above.
  return glm::vec4(1.0f);
}

// The textured flag matters to particles alone.
FragmentMode ModeFor(Shader::Kind kind, bool textured) {
  switch (kind) {
    case Shader::Kind::Unlit:
      return FragmentMode::Unlit;
    case Shader::Kind::ProjectedShadow:
      return FragmentMode::FlatShadow;
    case Shader::Kind::BlobShadow:
      return FragmentMode::BlobShadow;
    case Shader::Kind::CharacterShadow:
      return FragmentMode::CharacterShadow;
    case Shader::Kind::ParticleAlpha:
    case Shader::Kind::ParticleAdditive:
      // An untextured particle would otherwise show as a hard-edged plain square.
      return textured ? FragmentMode::Unlit : FragmentMode::SoftDisc;
    case Shader::Kind::Line:
      return FragmentMode::Unlit;
    case Shader::Kind::DecalVolume:
    case Shader::Kind::DecalVolumeAdditive:
      return FragmentMode::Unlit;
    // A kind added to Shader::Kind without a case here is drawn lit.
    default:
      return FragmentMode::Lit;
  }
}

}  // namespace

bool BuildSceneProgram(ShaderProgram& out, std::string* error) {
  return SceneLink(kSceneVertexShader, kSceneFragmentShader, out, error);
}

// Draws without vertex attributes, though the core profile still wants a vertex array bound.
bool BuildColorMatrixProgram(ShaderProgram& out, std::string* error) {
  return SceneLink(kPostVertexShader, kColorMatrixFragmentShader, out, error);
}

// The effect and glint programs read uv at attribute location 1, where the scene program has its
// normal and takes uv at 2. A vertex array laid out for one therefore does not fit the other.
bool BuildEffectProgram(ShaderProgram& out, std::string* error) {
  return SceneLink(kEffectVertexShader, kEffectFragmentShader, out, error);
}

bool BuildGlintProgram(ShaderProgram& out, std::string* error) {
  return SceneLink(kGlintVertexShader, kGlintFragmentShader, out, error);
}

// The caller owns the returned shader. On success *error is left as it was, so the return value is
// the test for failure.
unsigned CompileShader(unsigned type, const char* source, std::string* error) {
  GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    // A longer compiler log is cut to 1023 characters.
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    if (error) *error = std::string("shader compilation failed: ") + log;
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

// Also cleans up after a failed link. Resetting the struct empties the uniform lists, which makes
// it ready for another build and turns a second call into a no-op.
void DeleteProgram(ShaderProgram& program) {
  if (program.id) glDeleteProgram(program.id);
  program = {};
}

// The program must already be in use, because glUniform writes to the current one. Unset
// properties are written as well as set ones, so values from the previous material do not leak
// into this draw.
void ApplyMaterial(const ShaderProgram& program, const Material* material, TextureCache& textures, int64_t frame,
                   bool bindTextures) {
  // Counts samplers only. A program with three of them takes units 0, 1 and 2 in the order GL
  // listed them, so no name has a fixed unit.
  int unit = 0;
  for (const ShaderProgram::MaterialUniform& u : program.materialUniforms) {
    switch (u.type) {
      case GL_FLOAT:
        glUniform1f(u.location, material ? material->GetFloat(u.name, 0.0f) : 0.0f);
        break;
      case GL_FLOAT_VEC4: {
        // All vec4 properties, including rectangles and directions, are read through the
        // material's colours.
        const glm::vec4 fallback = DefaultVector(u.name);
        const glm::vec4 c = material ? material->GetColor(u.name, fallback) : fallback;
        glUniform4f(u.location, c.x, c.y, c.z, c.w);
        break;
      }
      case GL_FLOAT_MAT4: {
        const glm::mat4 m = material ? material->GetMatrix(u.name) : glm::mat4(1.0f);
        // No transpose: glm stores matrices by column, as GLSL expects.
        glUniformMatrix4fv(u.location, 1, GL_FALSE, glm::value_ptr(m));
        break;
      }
      case GL_SAMPLER_2D: {
        // Neither the sampler uniform nor any binding is touched, so the caller must set both.
        if (!bindTextures) break;
        // Held in a local so the texture stays alive until it has been resolved and bound.
        std::shared_ptr<Texture2D> t = material ? material->GetTexture(u.name) : nullptr;
        glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
        glBindTexture(GL_TEXTURE_2D, textures.Resolve(t.get(), frame));
        glUniform1i(u.location, unit);
        ++unit;
        break;
      }
      // Other types, such as int or vec2, keep whatever value the program holds. An underscore
      // uniform of such a type needs a case here before a material can set it.
      default:
        break;
    }
  }
  // Later code that binds a texture without choosing a unit then lands on unit 0.
  glActiveTexture(GL_TEXTURE0);
}

// Gives the mode as a plain int, ready for uMode, because the enum is private to this source.
int FragmentModeFor(Shader::Kind kind, bool textured) { return static_cast<int>(ModeFor(kind, textured)); }

}  // namespace render
