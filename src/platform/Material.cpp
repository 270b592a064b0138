/*
 * Holds a material's shader name, keywords and named values, and builds materials from JSON. Load
 * reads the text and hands it to FromBytes, which checks the asset type and runs Parse on a new
 * material. Parse fills that material through the public setters and reports the first fault as
 * text, which FromBytes logs.
 */
#include "platform/Material.h"

#include <nlohmann/json.hpp>

#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "platform/Resources.h"

namespace {

// Upper bound on the properties of one document: materials carry a handful.
constexpr size_t kMaxProperties = 256;

// Reads one object of named values, converting each to V and passing it to store. An absent
// section succeeds. A fault stops the loop with an error that gives its place, such as
// "/floats/_Saturation: " and the reason, but values stored before it remain.
template <class V, class Store>
bool ReadSection(const nlohmann::ordered_json& json, const char* key, Store&& store, std::string& error) {
  auto it = json.find(key);
  if (it == json.end()) return true;
  if (!it->is_object() || it->size() > kMaxProperties) {
    error = std::string("/") + key + ": expects an object of at most 256 properties";
    return false;
  }
  for (auto& [name, value] : it->items()) {
    V v{};
    std::string why;
    if (!ReadPropertyValue(value, v, why)) {
      error = std::string("/") + key + "/" + name + ": " + why;
      return false;
    }
    store(name, v);
  }
  return true;
}

// Writes into the material as it reads, so a failure can leave it partly filled; the caller must
// discard it then. Keys other than the four read here are ignored.
bool Parse(Material& material, const std::string& text, std::string& error) {
  // With exceptions off, malformed text yields a discarded value, which is not an object and so
  // fails the next check.
  const auto json = nlohmann::ordered_json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!json.is_object()) {
    error = "expects a JSON object";
    return false;
  }
  if (auto it = json.find("shader"); it != json.end()) {
    if (!it->is_string()) {
      error = "/shader: expects a string";
      return false;
    }
    material.SetShaderName(it->get<std::string>());
  }
  if (auto it = json.find("keywords"); it != json.end()) {
    if (!it->is_array() || it->size() > 64) {
      error = "/keywords: expects an array of at most 64 strings";
      return false;
    }
    for (const auto& keyword : *it) {
      // Checked first because get<std::string> throws on any other JSON type.
      if (!keyword.is_string()) {
        error = "/keywords: expects strings";
        return false;
      }
      material.EnableKeyword(keyword.get<std::string>());
    }
  }
  // The && stops at a failed floats section, so its error is not overwritten by one from colors.
  return ReadSection<float>(
             json, "floats", [&](const std::string& n, float v) { material.SetFloat(n, v); }, error) &&
         ReadSection<glm::vec4>(
             json, "colors", [&](const std::string& n, const glm::vec4& v) { material.SetColor(n, v); }, error);
}

}  // namespace

Material::Material(std::string name, std::string shaderName)
    : Asset(std::move(name)), mShaderName(std::move(shaderName)) {}

bool Material::HasFloat(std::string_view property) const { return mFloats.find(property) != mFloats.end(); }

// Uses find rather than operator[], which would insert the missing property and cannot be called
// on a const map. The maps' std::less<> lets a string_view be looked up without building a string.
float Material::GetFloat(std::string_view property, float fallback) const {
  auto it = mFloats.find(property);
  return it != mFloats.end() ? it->second : fallback;
}

void Material::SetFloat(std::string property, float value) { mFloats[std::move(property)] = value; }

bool Material::HasColor(std::string_view property) const { return mColors.find(property) != mColors.end(); }

glm::vec4 Material::GetColor(std::string_view property, const glm::vec4& fallback) const {
  auto it = mColors.find(property);
  return it != mColors.end() ? it->second : fallback;
}

void Material::SetColor(std::string property, const glm::vec4& value) { mColors[std::move(property)] = value; }

bool Material::HasMatrix(std::string_view property) const { return mMatrices.find(property) != mMatrices.end(); }

glm::mat4 Material::GetMatrix(std::string_view property, const glm::mat4& fallback) const {
  auto it = mMatrices.find(property);
  return it != mMatrices.end() ? it->second : fallback;
}

void Material::SetMatrix(std::string property, const glm::mat4& value) { mMatrices[std::move(property)] = value; }

// A property set to a null texture reads the same as one never set.
std::shared_ptr<Texture2D> Material::GetTexture(std::string_view property) const {
  auto it = mTextures.find(property);
  return it != mTextures.end() ? it->second : nullptr;
}

void Material::SetTexture(std::string property, std::shared_ptr<Texture2D> texture) {
  mTextures[std::move(property)] = std::move(texture);
}

std::shared_ptr<RenderTexture> Material::GetRenderTexture(std::string_view property) const {
  auto it = mRenderTextures.find(property);
  return it != mRenderTextures.end() ? it->second : nullptr;
}

void Material::SetRenderTexture(std::string property, std::shared_ptr<RenderTexture> texture) {
  mRenderTextures[std::move(property)] = std::move(texture);
}

void Material::DisableKeyword(std::string_view keyword) {
  // Found first and erased by iterator, which lets a string_view serve as the key; an unknown
  // keyword changes nothing.
  if (auto it = mKeywords.find(keyword); it != mKeywords.end()) mKeywords.erase(it);
}

// The maps are copied, so later sets on either material leave the other alone. Textures are copied
// as shared pointers: both materials refer to the same texture objects.
std::shared_ptr<Material> Material::Copy(std::string name) const {
  auto copy = std::make_shared<Material>(std::move(name), mShaderName);
  copy->mFloats = mFloats;
  copy->mColors = mColors;
  copy->mMatrices = mMatrices;
  copy->mTextures = mTextures;
  copy->mRenderTextures = mRenderTextures;
  copy->mKeywords = mKeywords;
  return copy;
}

std::shared_ptr<Material> Material::FromBytes(const std::string& name, AssetType type, std::string bytes) {
  // Data assets and plain text are accepted too, as their payload can be the same JSON; other
  // types are refused before any parsing.
  if (type != AssetType::Material && type != AssetType::DataAsset && type != AssetType::Text) {
    Log::Warning("asset {0} is a {1}, not a material", name, AssetTypeName(type));
    return nullptr;
  }
  // Parse works on a fresh material that is returned only on success, so callers never receive a
  // half-read one.
  auto material = std::make_shared<Material>(name);
  std::string error;
  if (!Parse(*material, bytes, error)) {
    Log::Warning("material {0}: {1}", name, error);
    return nullptr;
  }
  return material;
}

std::shared_ptr<Material> Material::Load(std::string_view resourcePath) {
  if (!Resources::IsValidPath(resourcePath)) {
    Log::Warning("material path {0} is not a resource path", std::string(resourcePath));
    return nullptr;
  }
  // The extension is added here, so the caller's path must come without it: "Materials/A" reads
  // "Materials/A.json", while the material keeps the name "Materials/A".
  std::optional<std::string> text = Resources::LoadText(std::string(resourcePath) + ".json");
  if (!text) return nullptr;  // Resources warned
  return FromBytes(std::string(resourcePath), AssetType::Material, std::move(*text));
}
