#pragma once
// A material: a name, the name of its shader (one of Shader's set for the renderer) and
// named properties (floats, colours, matrices, textures), which the renderer hands to
// the shader as uniforms of the same names. Headless it is state: widgets swap
// materials and tests read which one a graphic carries.
// Materials are shared: whoever loads one holds a shared_ptr to it; Copy makes an
// independent one to change.
// Shader keywords switch variants of the shader on or off by name (the portraits enable
// "WITHOUT_LIGHT_PROBE"); our scene shaders take no probe lighting, so today a keyword is
// state the game sets and tests read.
//
// Resource or bundle payload (a data asset, or a material entry):
//   {"shader": "UI/Grayscale", "floats": {"_Saturation": 0}, "colors": {"_Tint": [1, 1, 1, 1]},
//    "keywords": ["WITHOUT_LIGHT_PROBE"]}
// every key optional; a colour is [r, g, b, a] or "#RRGGBB" / "#RRGGBBAA".
// Users: platform (graphics' default material), ui/framework (grey-out of buttons and
// widget trees).

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "platform/Asset.h"

class RenderTexture;
class Texture2D;

class Material : public Asset {
 public:
  explicit Material(std::string name, std::string shaderName = {});

  const std::string& shaderName() const { return mShaderName; }
  void SetShaderName(std::string shaderName) { mShaderName = std::move(shaderName); }

  bool HasFloat(std::string_view property) const;
  // The property's value, or fallback when the material has no such float.
  float GetFloat(std::string_view property, float fallback = 0.0f) const;
  void SetFloat(std::string property, float value);
  bool HasColor(std::string_view property) const;
  glm::vec4 GetColor(std::string_view property, const glm::vec4& fallback = glm::vec4(1.0f)) const;
  void SetColor(std::string property, const glm::vec4& value);

  // Matrices (a post-process colour matrix) and textures are set by code.
  bool HasMatrix(std::string_view property) const;
  glm::mat4 GetMatrix(std::string_view property, const glm::mat4& fallback = glm::mat4(1.0f)) const;
  void SetMatrix(std::string property, const glm::mat4& value);
  // The texture, or null when the material has none by that name.
  std::shared_ptr<Texture2D> GetTexture(std::string_view property) const;
  void SetTexture(std::string property, std::shared_ptr<Texture2D> texture);

  // Render textures (a camera's or a blit's picture) by name; null when none.
  std::shared_ptr<RenderTexture> GetRenderTexture(std::string_view property) const;
  void SetRenderTexture(std::string property, std::shared_ptr<RenderTexture> texture);

  // Shader keywords, by name; enabling one twice keeps it once.
  void EnableKeyword(std::string keyword) { mKeywords.insert(std::move(keyword)); }
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const { return mKeywords.find(keyword) != mKeywords.end(); }
  const std::set<std::string, std::less<>>& keywords() const { return mKeywords; }

  // An independent copy with the same shader, properties and keywords under another name.
  std::shared_ptr<Material> Copy(std::string name) const;

  // Null, with a warning naming the fault, for another asset type or a bad payload.
  static std::shared_ptr<Material> FromBytes(const std::string& name, AssetType type, std::string bytes);
  // The material at a resource path ("Materials/UI/M_ButtonGrayout" reads
  // Materials/UI/M_ButtonGrayout.json under the resource root), named by that path;
  // null, with a warning, when missing or faulty. Each call reads the file again.
  static std::shared_ptr<Material> Load(std::string_view resourcePath);

 private:
  std::string mShaderName;
  std::map<std::string, float, std::less<>> mFloats;
  std::map<std::string, glm::vec4, std::less<>> mColors;
  std::map<std::string, glm::mat4, std::less<>> mMatrices;
  std::map<std::string, std::shared_ptr<Texture2D>, std::less<>> mTextures;
  std::map<std::string, std::shared_ptr<RenderTexture>, std::less<>> mRenderTextures;
  std::set<std::string, std::less<>> mKeywords;
};
