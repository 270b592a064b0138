#pragma once
// ExpeditionStatus: whether an expedition slot is gathering.

#include <cstdint>

enum class ExpeditionStatus : int32_t {
  Suspended = 0,
  Ongoing = 1,
};
