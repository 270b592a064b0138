#include "platform/MeshRenderer.h"

#include <nlohmann/json.hpp>

#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "platform/Material.h"

namespace {

std::shared_ptr<Material> ReadMaterial(const nlohmann::ordered_json& entry) {
  if (entry.is_string()) return Material::Load(entry.get<std::string>());  // warns when missing
  if (entry.is_object() && entry.contains("name") && entry["name"].is_string()) {
    std::string shader;
    if (entry.contains("shader") && entry["shader"].is_string()) shader = entry["shader"].get<std::string>();
    return std::make_shared<Material>(entry["name"].get<std::string>(), std::move(shader));
  }
  Log::Warning("MeshRenderer: material entry {0} is neither a path nor a named material", entry.dump());
  return nullptr;
}

template <class T>
void RegisterWithMaterials(const char* name) {
  ComponentRegistry::Register<T>(name).template Property<nlohmann::ordered_json>(
      "materials",
      [](T& r, const nlohmann::ordered_json& list) {
        std::vector<std::shared_ptr<Material>> materials;
        if (list.is_array())
          for (const auto& entry : list) materials.push_back(ReadMaterial(entry));
        else
          Log::Warning("MeshRenderer {0}: materials is not a list", r.gameObject().name());
        r.SetMaterials(std::move(materials));
      },
      [](const T& r) {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const auto& m : r.materials())
          list.push_back(m ? nlohmann::ordered_json{{"name", m->name()}, {"shader", m->shaderName()}}
                           : nlohmann::ordered_json());
        return list;
      });
}

}  // namespace

void MeshRenderer::Register() {
  RegisterWithMaterials<MeshRenderer>("MeshRenderer");
  RegisterWithMaterials<SkinnedMeshRenderer>("SkinnedMeshRenderer");
}
