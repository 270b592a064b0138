/*
 * Registers the component's fields as template properties, with a hand-written reader that filters
 * the triangle list.
 */
#include "render/FresnelMeshInfo.h"

#include <nlohmann/json.hpp>

#include "platform/ComponentRegistry.h"
#include "platform/Light.h"

void FresnelMeshInfo::Register() {
  using F = FresnelMeshInfo;
  ComponentRegistry::Register<F>("FresnelMeshInfo")
      .Property<nlohmann::ordered_json>(
          "triangles",
          [](F& f, const nlohmann::ordered_json& list) {
            // Anything but whole numbers is skipped: the list is data for a later reader.
            f.triangles.clear();
            // The old list is already emptied here, so a value that is no array leaves no
            // triangles.
            if (!list.is_array()) return;
            // Skipped entries close up: [0, 1.5, "2", 3] becomes {0, 3}, so later indices shift
            // position.
            for (const auto& v : list)
              if (v.is_number_integer()) f.triangles.push_back(v.get<int>());
          },
          [](const F& f) { return nlohmann::ordered_json(f.triangles); })
      .Property("lightSrc", &F::lightSrc)
      .Property("lightSrc2", &F::lightSrc2)
      .Property("lightSrc3", &F::lightSrc3)
      .Property("color", &F::color)
      .Property("thinness", &F::thinness)
      .Property("intensity", &F::intensity);
}
