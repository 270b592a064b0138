#pragma once
// RealmArtifactType: the artifacts of a Realm run.

#include <cstdint>

enum class RealmArtifactType : int32_t {
  Teleport = 0,
  EnergyRestore = 1,
  DropRateEnhance = 2,
};
