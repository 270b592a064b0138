#include "platform/MeshFilter.h"

#include "platform/ComponentRegistry.h"
#include "platform/Mesh.h"

void MeshFilter::Register() {
  // "mesh" is read from templates only: a copy shares the mesh itself (CopiesState)
  // rather than loading it again by name.
  ComponentRegistry::Register<MeshFilter>("MeshFilter")
      .Property<std::string>(
          "mesh",
          [](MeshFilter& f, const std::string& name) {
            if (!name.empty()) f.SetSharedMesh(Mesh::Load(name));
          },
          [](const MeshFilter&) { return std::string(); })
      .CopiesState([](const MeshFilter& from, MeshFilter& to, const auto&) { to.SetSharedMesh(from.sharedMesh()); });
}
