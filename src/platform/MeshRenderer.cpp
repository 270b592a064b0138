/*
 * Registers two renderer components: how their materials and mesh are read from JSON, written back
 * and carried over when an object is copied. Reading passes through ReadMaterial entry by entry.
 * Copying takes another path: the materials property is marked as copied by state, and
 * ShareMaterials hands the same material pointers to the copy, so nothing is rebuilt from names.
 */
#include "platform/MeshRenderer.h"

#include <nlohmann/json.hpp>

#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "platform/Material.h"
#include "platform/Mesh.h"

namespace {

// A string is loaded as a resource path. An object makes a new Material on each call, so two
// inline entries with the same name give two separate materials.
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
ComponentRegistration<T> RegisterWithMaterials(const char* name) {
  return ComponentRegistry::Register<T>(name)
      .template Property<nlohmann::ordered_json>(
          "materials",
          [](T& r, const nlohmann::ordered_json& list) {
            // Null results are kept, so entry 2 stays material 2 when entry 1 fails to load. A
            // value that is not a list warns and leaves the renderer with no materials.
            std::vector<std::shared_ptr<Material>> materials;
            if (list.is_array())
              for (const auto& entry : list) materials.push_back(ReadMaterial(entry));
            else Log::Warning("MeshRenderer {0}: materials is not a list", r.gameObject().name());
            r.SetMaterials(std::move(materials));
          },
          [](const T& r) {
            nlohmann::ordered_json list = nlohmann::ordered_json::array();
            // A null material is written as JSON null, which keeps the positions of those after
            // it.
            for (const auto& m : r.materials())
              list.push_back(m ? nlohmann::ordered_json{{"name", m->name()}, {"shader", m->shaderName()}}
                               : nlohmann::ordered_json());
            return list;
          })
      .CopiedByState();  // a copy shares the materials themselves
}

// The shared materials themselves, not new ones rebuilt from their names.
void ShareMaterials(const MeshRenderer& from, MeshRenderer& to) { to.SetMaterials(from.materials()); }

}  // namespace

void MeshRenderer::Register() {
  RegisterWithMaterials<MeshRenderer>("MeshRenderer")
      .CopiesState([](const MeshRenderer& from, MeshRenderer& to, const auto&) { ShareMaterials(from, to); });
  RegisterWithMaterials<SkinnedMeshRenderer>("SkinnedMeshRenderer")
      .Property<std::string>(
          "mesh",
          [](SkinnedMeshRenderer& r, const std::string& name) {
            if (!name.empty()) r.SetSharedMesh(Mesh::Load(name));
          },
          [](const SkinnedMeshRenderer&) { return std::string(); })
      .CopiesState(
          [](const SkinnedMeshRenderer& from, SkinnedMeshRenderer& to, const std::function<Object*(Object*)>& remap) {
            ShareMaterials(from, to);
            to.SetSharedMesh(from.sharedMesh());
            // The root bone goes through the same remap as the list. The cast relies on remap
            // answering a GameObject with a GameObject.
            auto mapped = [&](const Ref<GameObject>& bone) {
              return Ref<GameObject>(static_cast<GameObject*>(remap(bone.Get())));
            };
            std::vector<Ref<GameObject>> bones;
            bones.reserve(from.bones().size());
            for (const auto& bone : from.bones()) bones.push_back(mapped(bone));
            to.SetBones(std::move(bones));
            to.SetRootBone(mapped(from.rootBone()));
          });
}
