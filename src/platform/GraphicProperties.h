#pragma once
// The template properties every graphic type registers: "color", "raycastTarget" and
// "material" (a resource path such as "Materials/UI/M_ButtonGrayout"; empty keeps the
// default material).

#include <string>

#include <glm/vec4.hpp>

#include "platform/ComponentRegistry.h"
#include "platform/Material.h"

template <class T>
ComponentRegistration<T>& GraphicProperties(ComponentRegistration<T>& r) {
  return r.template Property<glm::vec4>("color", &T::SetColor, &T::color)
      .template Property<bool>("raycastTarget", &T::SetRaycastTarget, &T::raycastTarget)
      .template Property<std::string>(
          "material",
          [](T& g, const std::string& path) { g.SetMaterial(path.empty() ? nullptr : Material::Load(path)); },
          [](const T& g) { return g.hasCustomMaterial() ? g.material()->name() : std::string(); });
}
