#pragma once
// The template registration of a walker type: MapAgent's settings under the type's name.
// Included by the registration code only (it pulls the component registry in).

#include "mapmode/MapAgent.h"
#include "platform/ComponentRegistry.h"
#include "platform/Material.h"
#include "platform/NavMeshAgent.h"

template <class T>
void MapAgent::RegisterAs(const char* name) {
  ComponentRegistry::Register<T>(name)
      .Property("maxSpeed", &MapAgent::maxSpeed)
      .Property("startMoveSpring", &MapAgent::startMoveSpring)
      .Property("stopMoveSpring", &MapAgent::stopMoveSpring)
      .Property("rotateSpring", &MapAgent::rotateSpring)
      .Property("recordFootprints", &MapAgent::recordFootprints)
      .Property("footprintDistance", &MapAgent::footprintDistance)
      .Property("pivotDistanceRatio", &MapAgent::pivotDistanceRatio)
      .template Property<std::string>(
          "statueMaterial",
          [](T& a, const std::string& path) { a.statueMaterial = path.empty() ? nullptr : Material::Load(path); },
          [](const T& a) { return a.statueMaterial ? a.statueMaterial->name() : std::string(); })
      .Property("navAgent", &MapAgent::navAgent);
}
