#pragma once
// The scene pass's GL programs: the mesh program (unlit, lit with one directional light,
// a flat or hemisphere ambient, a Blinn-Phong highlight where _SpecularIntensity is above
// 0, and fog; flat projected shadows, soft discs for untextured particles and blob
// shadows; chosen per draw by uMode; the surface colour first turned by the material's
// _ColorShift matrix) and the colour-matrix post-process program. A material reaches a
// program through its active uniforms named "_...": each takes the material's float,
// colour, matrix or texture of that name, or the uniform's default (floats 0, colours
// white but _ShadowColor half-transparent black and _ColorOffset 0, matrices identity,
// so _ColorShift leaves the colour as it is, textures plain white). Needs its GL
// context current.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Shader.h"

class Material;

namespace render {

class TextureCache;

struct ShaderProgram {
  unsigned id = 0;
  struct MaterialUniform {
    std::string name;
    unsigned type;  // GL type
    int location;
  };
  std::vector<MaterialUniform> materialUniforms;
  std::map<std::string, int, std::less<>> locations;

  int Location(std::string_view name) const {
    auto it = locations.find(name);
    return it != locations.end() ? it->second : -1;
  }
};

// A compiled shader of the GL type; 0, with the compiler's log in *error, on failure.
unsigned CompileShader(unsigned type, const char* source, std::string* error);

// False, with the reason, when a program does not build; out holds what was made.
bool BuildSceneProgram(ShaderProgram& out, std::string* error);
bool BuildColorMatrixProgram(ShaderProgram& out, std::string* error);
bool BuildEffectProgram(ShaderProgram& out, std::string* error);
// The scene post-process chain of the "Glint Pass/Post Process/..." shaders.
bool BuildGlintProgram(ShaderProgram& out, std::string* error);
void DeleteProgram(ShaderProgram& program);

// Sets the program's material uniforms from the material (null: every default).
// Textures bind from unit 0 up unless bindTextures is false (a pass that binds its own).
void ApplyMaterial(const ShaderProgram& program, const Material* material, TextureCache& textures, int64_t frame,
                   bool bindTextures = true);

// The mesh program's uMode for a shader of the set.
int FragmentModeFor(Shader::Kind kind, bool textured);

}  // namespace render
